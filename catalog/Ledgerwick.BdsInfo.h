#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

namespace Ledgerwick {

/// What the program learns about an installation and its files. Nothing here raises for a missing or
/// unreadable file; the empty string or list means the fact is not available.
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
    /// bds.exe in the bin folder of the Studio root, whether or not it exists. Characters not allowed in paths
    /// raise EArgumentError.
    static std::string IdeExecutablePath(const std::string& aStudioRoot);
    static std::vector<std::string> GetPeImports(const std::string& aFilePath);
};

}  // namespace Ledgerwick
