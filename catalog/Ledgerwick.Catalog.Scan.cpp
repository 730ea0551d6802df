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

bool TRadLibCatalog::ReadsInside(const TInstallationBoundary& aBoundary, const std::string& aItem,
                                 const std::string& aPath)
{
    if (aBoundary.LeadsInside(aPath))
        return true;
    FWarnings.push_back({aItem, "File not read - " + std::string(OutsideLinkReason) + ": " + EscapeInvalidUtf8(aPath)});
    return false;
}

// The first plain file whose name ends in ".cdx.json" in any letter case, in enumeration order, of those whose
// names Windows could hold. One that a link leads outside is still the library's SBOM file, and reading it fails.
std::string TRadLibCatalog::FindSbomFile(const TInstallationBoundary& aBoundary, const std::string& aLibFolder,
                                         const std::string& aFolder)
{
    for (const TDirEntry& entry : ListDirectory(aFolder)) {
        if (entry.IsDirectory || !EndsWith(AsciiLower(entry.Name), ".cdx.json"))
            continue;
        const std::string reason = NoWindowsNameReason(entry.Name);
        if (reason.empty()) {
            const std::string path = PathJoin(aFolder, entry.Name);
            ReadsInside(aBoundary, aLibFolder, path);
            return path;
        }
        FWarnings.push_back(
            {aLibFolder, "SBOM file left out - its name " + reason + ": " + ShownPath(aFolder, entry.Name)});
    }
    return {};
}

void TRadLibCatalog::Scan(const TInstallation& aInstallation)
{
    Clear();
    const TInstallationBoundary& boundary = aInstallation.Boundary();
    const std::string& studioRoot = aInstallation.Root();
    const std::string sourceFolder = ResolveInFolder(studioRoot, "source");
    if (!DirectoryExists(sourceFolder))
        throw EDirectoryNotFound("Source directory not found: " + sourceFolder);
    const std::string ownCatalog = ResolveInFolder(sourceFolder, "catalog.json");
    if (FileExists(ownCatalog))
        ReadsInside(boundary, {}, ownCatalog);
    UseCatalog(LoadCatalog(studioRoot, &boundary));

    const std::string& binFolder = aInstallation.BinFolder();
    const std::string& packageSuffix = aInstallation.PackageSuffix();
    const TIdeFacts& ide = aInstallation.Ide();
    if (FileExists(ide.Path))
        ReadsInside(boundary, {}, ide.Path);
    const std::string& ideVersion = ide.FileVersion;
    // The package names looked for, once each, for the warning about a root that is no version label.
    std::vector<std::string> packageNames;

    for (const TDirEntry& folder : ListDirectory(sourceFolder)) {
        if (!folder.IsDirectory)
            continue;
        const std::string reason = NoWindowsNameReason(folder.Name);
        if (!reason.empty()) {
            FWarnings.push_back({EscapeInvalidUtf8(folder.Name),
                                 "Folder left out - its name " + reason + ": " + ShownPath(sourceFolder, folder.Name)});
            continue;
        }
        const std::string libraryFolder = PathJoin(sourceFolder, folder.Name);
        if (!boundary.LeadsInside(libraryFolder)) {
            FWarnings.push_back(
                {folder.Name, "Folder left out - " + std::string(OutsideLinkReason) + ": " + libraryFolder});
            continue;
        }
        TRadLib& lib = Add({});
        lib.FFolder = folder.Name;
        lib.FSourcePath = libraryFolder;

        TCatalogEntry entry;
        std::size_t row = 0;
        const bool listed = FindEntry(FEntries, lib.FFolder, entry, &row);
        if (listed) {
            lib.FDisplayName = entry.Display;
            lib.FBplPrefix = entry.BplPrefix;
            lib.FDescription = entry.Description;
            lib.FIsExternal = entry.IsExternal;
            lib.FPersonality = entry.Personality;
            lib.FNote = entry.Note;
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
                                     entry.Folder + "\"): " + FCatalogSource + ")");
            }
            const TPackageFacts& package = aInstallation.Package(packageFile);
            // A package that a link leads out of has its warning already; one warning a file and cause.
            const bool inside = !package.Exists || ReadsInside(boundary, lib.FFolder, packageFile);
            packageExists = package.Exists;
            packageUnread = inside && !package.IsPeFile;
            const std::string name = PackageFileName(lib.FBplPrefix, packageSuffix);
            if (std::find(packageNames.begin(), packageNames.end(), name) == packageNames.end())
                packageNames.push_back(name);
            if (!package.Description.empty())
                lib.FDescription = package.Description;
            lib.FBplVersion = package.FileVersion;
        }

        const std::string versionTxt = ResolveInFolder(lib.FSourcePath, "version.txt");
        if (FileExists(versionTxt))
            ReadsInside(boundary, lib.FFolder, versionTxt);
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
