#include "catalog/Ledgerwick.Catalog.h"

#include <algorithm>
#include <vector>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.Guesses.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// A name as it stands in the folder, for a message: the join would refuse it.
std::string ShownPath(const std::string& aFolder, const std::string& aName)
{
    return EscapeInvalidUtf8(aFolder + PathDelim + aName);
}

}  // namespace

bool TRadLibCatalog::WarnIfLink(const TInstallationBoundary& aBoundary, const std::string& aItem,
                                const std::string& aPath)
{
    if (aBoundary.KindOf(aPath) != TBelowKind::bkLink)
        return false;
    FWarnings.push_back({aItem, "File not read - " + std::string(LinkReason) + ": " + EscapeInvalidUtf8(aPath)});
    return true;
}

// The first plain file whose name ends in ".cdx.json" in any letter case, in enumeration order, of those whose
// names Windows could hold. With administrator rights one that is a link is not read and counts as no SBOM.
std::string TRadLibCatalog::FindSbomFile(const TInstallationBoundary& aBoundary, const std::string& aLibFolder,
                                         const std::string& aFolder)
{
    for (const TDirEntry& entry : ListDirectory(aFolder, &aBoundary)) {
        if (entry.IsDirectory || !EndsWith(AsciiLower(entry.Name), ".cdx.json"))
            continue;
        const std::string reason = NoWindowsNameReason(entry.Name);
        if (!reason.empty()) {
            FWarnings.push_back(
                {aLibFolder, "SBOM file left out - its name " + reason + ": " + ShownPath(aFolder, entry.Name)});
            continue;
        }
        const std::string path = PathJoin(aFolder, entry.Name);
        if (entry.IsLink || aBoundary.KindOf(path) == TBelowKind::bkLink) {
            FWarnings.push_back({aLibFolder, "File not read - " + std::string(LinkReason) + ": " + path});
            continue;
        }
        return path;
    }
    return {};
}

void TRadLibCatalog::Scan(const TInstallation& aInstallation)
{
    Clear();
    const TInstallationBoundary& boundary = aInstallation.Boundary();
    const std::string& studioRoot = aInstallation.Root();
    const std::string sourceFolder = ResolveInFolder(studioRoot, "source", &boundary);
    const TBelowKind sourceKind = boundary.KindOf(sourceFolder);
    if (sourceKind == TBelowKind::bkLink)
        throw EDirectoryNotFound("Source directory not found - " + std::string(LinkReason) + ": " + sourceFolder);
    if (sourceKind != TBelowKind::bkFolder)
        throw EDirectoryNotFound("Source directory not found: " + sourceFolder);
    const std::string ownCatalog = ResolveInFolder(sourceFolder, "catalog.json", &boundary);
    WarnIfLink(boundary, {}, ownCatalog);
    UseCatalog(LoadCatalog(studioRoot, &boundary));
    const TCatalogIndex catalogIndex(FEntries);

    const std::string& binFolder = aInstallation.BinFolder();
    const std::string& packageSuffix = aInstallation.PackageSuffix();
    const TIdeFacts& ide = aInstallation.Ide();
    WarnIfLink(boundary, {}, ide.Path);
    const std::string& ideVersion = ide.FileVersion;
    // The package names looked for, once each, for the warning about a root that is no version label.
    std::vector<std::string> packageNames;

    for (const TDirEntry& folder : ListDirectory(sourceFolder, &boundary)) {
        // A link is left out wherever it leads, the catalog's own name excepted, which has its warning.
        if (folder.IsLink && PathJoin(sourceFolder, folder.Name) != ownCatalog) {
            FWarnings.push_back({EscapeInvalidUtf8(folder.Name), "Folder left out - " + std::string(LinkReason) + ": " +
                                                                     ShownPath(sourceFolder, folder.Name)});
            continue;
        }
        if (!folder.IsDirectory)
            continue;
        const std::string reason = NoWindowsNameReason(folder.Name);
        if (!reason.empty()) {
            FWarnings.push_back({EscapeInvalidUtf8(folder.Name),
                                 "Folder left out - its name " + reason + ": " + ShownPath(sourceFolder, folder.Name)});
            continue;
        }
        const std::string libraryFolder = PathJoin(sourceFolder, folder.Name);
        TRadLib& lib = Add({});
        lib.FFolder = folder.Name;
        lib.FSourcePath = libraryFolder;

        std::size_t row = 0;
        const TCatalogEntry* const entry = catalogIndex.Find(lib.FFolder, &row);
        const bool listed = entry != nullptr;
        if (listed) {
            lib.FDisplayName = entry->Display;
            lib.FBplPrefix = entry->BplPrefix;
            lib.FDescription = entry->Description;
            lib.FIsExternal = entry->IsExternal;
            lib.FPersonality = entry->Personality;
            lib.FNote = entry->Note;
        } else {
            lib.FDescription = "RAD Studio library source folder \"" + lib.FFolder + "\"";
            lib.FPersonality = TRadPersonality::rpDelphi;
        }
        if (lib.FDisplayName.empty())
            lib.FDisplayName = "Delphi " + lib.FFolder;

        std::string packageFile;
        bool packageUnread = false;
        bool packageExists = false;
        if (!lib.FBplPrefix.empty()) {
            // The join would name only the file; the whole path and the row it came from say what to mend. The bin
            // folder passed the same check when it was joined, so only the package's name can be refused.
            try {
                packageFile = aInstallation.PackageFile(lib.FBplPrefix);
            } catch (const EArgumentError&) {
                throw EArgumentError("Illegal characters in path: \"" + binFolder + PathDelim +
                                     PackageFileName(lib.FBplPrefix, packageSuffix) +
                                     "\" (bplPrefix of catalog libraries[" + std::to_string(row) + "] (\"" +
                                     entry->Folder + "\"): " + FCatalogSource + ")");
            }
            // A package that is a link has its warning already; one warning a file and cause.
            const bool linked = WarnIfLink(boundary, lib.FFolder, packageFile);
            const TPackageFacts& package = aInstallation.Package(packageFile);
            packageExists = package.Exists;
            packageUnread = !linked && !package.IsPeFile;
            const std::string name = PackageFileName(lib.FBplPrefix, packageSuffix);
            if (std::find(packageNames.begin(), packageNames.end(), name) == packageNames.end())
                packageNames.push_back(name);
            if (!package.Description.empty())
                lib.FDescription = package.Description;
            lib.FBplVersion = package.FileVersion;
        }

        const std::string versionTxt = ResolveInFolder(lib.FSourcePath, "version.txt", &boundary);
        WarnIfLink(boundary, lib.FFolder, versionTxt);
        lib.FTxtVersion = ReadVersionTxt(lib.FSourcePath, &boundary);
        const TVersionText versionText = ClassifyVersionText(lib.FTxtVersion);
        const std::string versionWarning =
            versionText != TVersionText::vtPlain ? VersionTextWarning(lib.FTxtVersion, versionText) : std::string();
        // Control characters belong in no version: the package or the IDE says it instead, as for no version.txt.
        if (versionText == TVersionText::vtNoVersion)
            lib.FTxtVersion.clear();
        lib.FVersion = !lib.FTxtVersion.empty()   ? lib.FTxtVersion
                       : !lib.FBplVersion.empty() ? lib.FBplVersion
                                                  : ideVersion;
        if (!listed)
            lib.FWarnings.push_back(NotInCatalogWarning());
        if (packageUnread) {
            const TVersionSource source = !lib.FTxtVersion.empty() ? TVersionSource::vsoVersionTxt
                                          : !ideVersion.empty()    ? TVersionSource::vsoIde
                                                                   : TVersionSource::vsoNone;
            lib.FWarnings.push_back(PackageWarning(packageFile, packageExists, source, ideVersion));
        }
        if (!versionWarning.empty())
            lib.FWarnings.push_back(versionWarning);
        if (lib.HasVersionConflict() && lib.FNote.empty())
            lib.FNote = "WARNING: version.txt (" + lib.FTxtVersion + ") differs from BPL version (" + lib.FBplVersion +
                        ") - using version.txt";

        lib.FSbomFile = FindSbomFile(boundary, lib.FFolder, lib.FSourcePath);
        lib.FStatus = !lib.FSbomFile.empty() ? TRadLibStatus::rsHasSbom
                      : lib.FIsExternal      ? TRadLibStatus::rsExternal
                                             : TRadLibStatus::rsNoSbom;
    }

    if (!IsVersionLabel(aInstallation.VersionLabel()))
        FGuesses.push_back({{}, VersionLabelWarning(aInstallation.VersionLabel(), packageNames)});

    const auto dependencies = ResolveDependencies(*this, packageSuffix, PackageImports(aInstallation));
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->FDependencies = dependencies[i];
}

}  // namespace Ledgerwick
