#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pe/PeResources.h"
#include "platform/ByteSource.h"
#include "platform/Registry.h"

namespace Ledgerwick {

/// What the program learns about an installation and its files. Nothing here raises for a missing or
/// unreadable file; the empty string or list means the fact is not available. The readers that take a path read
/// the file as named, with no boundary; the files of a scanned installation are read through TInstallation, which
/// opens each once inside its boundary and hands it to the readers that take an open file.
class TBdsInfo {
public:
    TBdsInfo() = delete;

    static std::string DetectStudioRoot();
    static std::string FindStudioRootIn(TRegHive aHive);
    static int MajorVersionOf(const std::string& aName);

    static std::string GetFileVersion(const std::string& aFilePath);
    static std::string GetVersionInfoString(const std::string& aFilePath, const std::string& aKey);
    static std::string GetLegalCopyright(const std::string& aFilePath);
    static std::string GetFileDescription(const std::string& aFilePath);
    static std::string GetBplDescription(const std::string& aFilePath);
    static std::string GetVersionLabel(const std::string& aStudioRoot);
    static std::string GetPackageSuffix(const std::string& aStudioRoot);
    static std::vector<std::string> GetPeImports(const std::string& aFilePath);

    /// The same facts from a file that is open already, so that one opening serves them all; each fact that
    /// cannot be read is missing on its own.
    static std::optional<TVersionInfo> ReadVersionInfo(const TByteSource& aFile);
    static std::string FileVersionOf(const std::optional<TVersionInfo>& aInfo);
    static std::string VersionInfoStringOf(const std::optional<TVersionInfo>& aInfo, const std::string& aKey);
    static std::string BplDescriptionOf(const TByteSource& aFile);
    static std::vector<std::string> PeImportsOf(const TByteSource& aFile);
};

}  // namespace Ledgerwick
