#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// The first plain file whose name ends in ".cdx.json" in any letter case, in enumeration order.
std::string FindSbomFile(const std::string& aFolder)
{
    for (const TDirEntry& entry : ListDirectory(aFolder))
        if (!entry.IsDirectory && EndsWith(AsciiLower(entry.Name), ".cdx.json"))
            return PathJoin(aFolder, entry.Name);
    return {};
}

}  // namespace

void TRadLibCatalog::Scan(const std::string& aStudioRoot)
{
    FItems.clear();
    const std::string sourceFolder = ResolveInFolder(aStudioRoot, "source");
    if (!DirectoryExists(sourceFolder))
        throw EDirectoryNotFound("Source directory not found: " + sourceFolder);
    LoadCatalog(aStudioRoot);

    const std::string binFolder = ResolveInFolder(aStudioRoot, "bin");
    const std::string packageSuffix = TBdsInfo::GetPackageSuffix(aStudioRoot);
    const std::string ideVersion = TBdsInfo::GetFileVersion(ResolveInFolder(binFolder, "bds.exe"));

    for (const TDirEntry& folder : ListDirectory(sourceFolder)) {
        if (!folder.IsDirectory)
            continue;
        FItems.push_back(std::make_unique<TRadLib>());
        TRadLib& lib = *FItems.back();
        lib.FFolder = folder.Name;
        lib.FSourcePath = PathJoin(sourceFolder, folder.Name);

        TCatalogEntry entry;
        if (FindEntry(lib.FFolder, entry)) {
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
            packageFile = ResolveInFolder(binFolder, lib.FBplPrefix + packageSuffix + ".bpl");
            std::string description = TBdsInfo::GetBplDescription(packageFile);
            if (description.empty())
                description = TBdsInfo::GetFileDescription(packageFile);
            if (!description.empty())
                lib.FDescription = description;
        }

        lib.FTxtVersion = ReadVersionTxt(lib.FSourcePath);
        if (!packageFile.empty())
            lib.FBplVersion = TBdsInfo::GetFileVersion(packageFile);
        lib.FVersion = !lib.FTxtVersion.empty()   ? lib.FTxtVersion
                       : !lib.FBplVersion.empty() ? lib.FBplVersion
                                                  : ideVersion;
        if (lib.HasVersionConflict() && lib.FNote.empty())
            lib.FNote = "WARNING: version.txt (" + lib.FTxtVersion + ") differs from BPL version (" + lib.FBplVersion +
                        ") - using version.txt";

        lib.FSbomFile = FindSbomFile(lib.FSourcePath);
        lib.FStatus = !lib.FSbomFile.empty() ? TRadLibStatus::rsHasSbom
                      : lib.FIsExternal      ? TRadLibStatus::rsExternal
                                             : TRadLibStatus::rsNoSbom;
    }

    ResolveDependencies(binFolder, packageSuffix);
}

}  // namespace Ledgerwick
