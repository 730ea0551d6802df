#include "catalog/Ledgerwick.Installation.h"

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "pe/PeFile.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/ProcessToken.h"
#include "platform/UserPath.h"

namespace Ledgerwick {

TInstallation::TInstallation(const std::string& aStudioRoot, TInstallationOpen aOpen)
    : TInstallation(aStudioRoot, ProcessIsElevated(), std::move(aOpen))
{
}

TInstallation::TInstallation(const std::string& aStudioRoot, bool aContained, TInstallationOpen aOpen)
    : FRoot(CanonicalRoot(aStudioRoot)), FBoundary(FRoot, aContained),
      FBinFolder(ResolveInFolder(FRoot, "bin", &FBoundary)), FVersionLabel(TBdsInfo::GetVersionLabel(FRoot)),
      FPackageSuffix(TBdsInfo::GetPackageSuffix(FRoot)), FOpen(std::move(aOpen))
{
}

namespace {

// A file to read is there as the boundary sees it: with administrator rights a link counts as no file, so
// whether the file it leads to exists never shows in what the scan tells.
bool FileThere(const TInstallationBoundary& aBoundary, const std::string& aPath)
{
    const TBelowKind kind = aBoundary.KindOf(aPath);
    return kind == TBelowKind::bkFile || kind == TBelowKind::bkOther;
}

}  // namespace

std::string TInstallation::CanonicalRoot(const std::string& aRoot)
{
    if (aRoot.empty())
        return aRoot;
    if (!IsValidUtf8(aRoot))
        throw EArgumentError("The RAD Studio root \"" + EscapeInvalidUtf8(aRoot) + "\" is not UTF-8 text");
    return AbsolutePath(aRoot);
}

std::unique_ptr<TByteSource> TInstallation::Open(const std::string& aPath) const
{
    if (FOpen)
        return FOpen(aPath, FBoundary);
    return std::make_unique<TReadOnlyFile>(aPath, &FBoundary);
}

const TIdeFacts& TInstallation::Ide() const
{
    const std::lock_guard lock(FLock);
    if (FIde)
        return *FIde;
    TIdeFacts facts;
    // Names inside the installation resolve as Windows finds them, whatever their letter case on disk.
    facts.Path = ResolveInFolder(FBinFolder, "bds.exe", &FBoundary);
    // A missing or unreadable executable has no facts, as the readers of TBdsInfo answer for it.
    if (FileThere(FBoundary, facts.Path)) {
        try {
            const std::unique_ptr<TByteSource> file = Open(facts.Path);
            const std::optional<TVersionInfo> info = TBdsInfo::ReadVersionInfo(*file);
            facts.FileVersion = TBdsInfo::FileVersionOf(info);
            facts.LegalCopyright = TBdsInfo::VersionInfoStringOf(info, "LegalCopyright");
        } catch (const std::exception&) {
            // As for a package that cannot be opened.
        }
    }
    return FIde.emplace(std::move(facts));
}

std::string TInstallation::PackageFile(const std::string& aBplPrefix) const
{
    return PackageFileOf(FBinFolder, aBplPrefix, FPackageSuffix, &FBoundary);
}

const TPackageFacts& TInstallation::Package(const std::string& aPackageFile) const
{
    const std::lock_guard lock(FLock);
    const auto known = FPackages.find(aPackageFile);
    if (known != FPackages.end())
        return known->second;
    TPackageFacts facts;
    facts.Exists = FileThere(FBoundary, aPackageFile);
    if (facts.Exists) {
        try {
            const std::unique_ptr<TByteSource> file = Open(aPackageFile);
            const std::optional<TPeFile> image = TPeFile::Open(*file);
            facts.IsPeFile = image && image->IsWhole();
            // What a part of a file cut short says would be taken for all it says: none of it is taken.
            if (facts.IsPeFile) {
                const std::optional<TVersionInfo> info = TBdsInfo::ReadVersionInfo(*file);
                facts.FileVersion = TBdsInfo::FileVersionOf(info);
                facts.Description = TBdsInfo::BplDescriptionOf(*file);
                if (facts.Description.empty())
                    facts.Description = TBdsInfo::VersionInfoStringOf(info, "FileDescription");
                facts.Imports = TBdsInfo::PeImportsOf(*file);
            }
        } catch (const std::exception&) {
            // A package that cannot be opened says nothing, as the readers of TBdsInfo answer for it; the readers
            // themselves never raise.
        }
    }
    return FPackages.emplace(aPackageFile, std::move(facts)).first->second;
}

}  // namespace Ledgerwick
