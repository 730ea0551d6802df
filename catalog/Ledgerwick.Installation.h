#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/Containment.h"

namespace Ledgerwick {

/// Opens a file of the installation for reading, kept inside the boundary; raises when it cannot.
using TInstallationOpen =
    std::function<std::unique_ptr<TByteSource>(const std::string& aPath, const TInstallationBoundary& aBoundary)>;

/// What the IDE executable says of itself; "" for what it does not say or when it cannot be read.
struct TIdeFacts {
    /// bds.exe in the bin folder, in the letter case the folder holds it, whether or not it exists.
    std::string Path;
    std::string FileVersion;
    std::string LegalCopyright;
};

/// What a package file says of itself; empty for what it does not say or when it cannot be read.
struct TPackageFacts {
    /// A file exists at the package's path, readable or not.
    bool Exists = false;
    /// It could be opened and has the headers of a PE file, and the file is not cut short of its sections.
    bool IsPeFile = false;
    std::string FileVersion;
    /// Its DESCRIPTION resource, else the FileDescription of its version information.
    std::string Description;
    std::vector<std::string> Imports;
};

/// One RAD Studio installation as one scan sees it: the root in the one form every command uses, the boundary
/// that every read below it keeps, the names made from the root, and what its executable files say, each file
/// opened once however often it is asked for. Made for each scan and shared by what works on that scan's result
/// (the check of the SBOMs found, the writer, their validation); it can be read from several threads at once.
class TInstallation {
public:
    /// The root made canonical (CanonicalRoot); the boundary is active when the process runs with administrator
    /// rights. aOpen, when given, opens the files in place of TReadOnlyFile. Raises what CanonicalRoot raises, and
    /// EArgumentError for a root holding characters that no path may hold.
    explicit TInstallation(const std::string& aStudioRoot, TInstallationOpen aOpen = {});
    TInstallation(const std::string& aStudioRoot, bool aContained, TInstallationOpen aOpen = {});
    TInstallation(const TInstallation&) = delete;
    TInstallation& operator=(const TInstallation&) = delete;

    /// A root as the scan and the writer need it: absolute, without "." or ".." steps and without a separator at
    /// the end, so that its last part is the version label ("R/37.0//" and "R/37.0/." both give "R/37.0"), in
    /// the system's own form (AbsolutePath: on Windows "C:/R/37.0" gives "C:\R\37.0", UNC and \\?\ roots stay);
    /// links are not followed. "" stays "". Raises EArgumentError for a root that is not UTF-8 text, which no
    /// SBOM may hold, and EInOutError for one that cannot be made absolute.
    static std::string CanonicalRoot(const std::string& aRoot);

    /// The root as given, made canonical: the paths of the libraries, the reports and the SBOMs use it.
    const std::string& Root() const { return FRoot; }
    /// The root with every link followed, "" when nothing exists there.
    const std::string& ResolvedRoot() const { return FBoundary.ResolvedRoot(); }
    const TInstallationBoundary& Boundary() const { return FBoundary; }
    /// The bin folder, in the letter case the root holds it.
    const std::string& BinFolder() const { return FBinFolder; }
    /// The last part of the root, such as 37.0.
    const std::string& VersionLabel() const { return FVersionLabel; }
    /// The version label without its dots, which package names end in, such as 370.
    const std::string& PackageSuffix() const { return FPackageSuffix; }

    /// The IDE executable's facts, read on the first call.
    const TIdeFacts& Ide() const;
    /// The package file of a catalog prefix in the bin folder (PackageFileOf). Raises EArgumentError for a prefix
    /// with characters not allowed in paths.
    std::string PackageFile(const std::string& aBplPrefix) const;
    /// The facts of a package file of the bin folder, read on the first call for that path. Never raises.
    const TPackageFacts& Package(const std::string& aPackageFile) const;

private:
    std::unique_ptr<TByteSource> Open(const std::string& aPath) const;

    std::string FRoot;
    TInstallationBoundary FBoundary;
    std::string FBinFolder;
    std::string FVersionLabel;
    std::string FPackageSuffix;
    TInstallationOpen FOpen;

    mutable std::mutex FLock;
    mutable std::optional<TIdeFacts> FIde;
    mutable std::map<std::string, TPackageFacts> FPackages;
};

}  // namespace Ledgerwick
