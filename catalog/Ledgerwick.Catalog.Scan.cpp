#include "catalog/Ledgerwick.Catalog.h"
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
        if (FindEntry(FEntries, lib.FFolder, entry, &row)) {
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
            if (package.Exists)
                ReadsInside(boundary, lib.FFolder, packageFile);
            if (!package.Description.empty())
                lib.FDescription = package.Description;
            lib.FBplVersion = package.FileVersion;
        }

        const std::string versionTxt = ResolveInFolder(lib.FSourcePath, "version.txt");
        if (FileExists(versionTxt))
            ReadsInside(boundary, lib.FFolder, versionTxt);
        lib.FTxtVersion = ReadVersionTxt(lib.FSourcePath, &boundary);
        lib.FVersion = !lib.FTxtVersion.empty()   ? lib.FTxtVersion
                       : !lib.FBplVersion.empty() ? lib.FBplVersion
                                                  : ideVersion;
        if (lib.HasVersionConflict() && lib.FNote.empty())
            lib.FNote = "WARNING: version.txt (" + lib.FTxtVersion + ") differs from BPL version (" + lib.FBplVersion +
                        ") - using version.txt";

        lib.FSbomFile = FindSbomFile(boundary, lib.FFolder, lib.FSourcePath);
        lib.FStatus = !lib.FSbomFile.empty() ? TRadLibStatus::rsHasSbom
                      : lib.FIsExternal      ? TRadLibStatus::rsExternal
                                             : TRadLibStatus::rsNoSbom;
    }

    const auto dependencies = ResolveDependencies(*this, packageSuffix, PackageImports(aInstallation));
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->FDependencies = dependencies[i];
}

}  // namespace Ledgerwick
