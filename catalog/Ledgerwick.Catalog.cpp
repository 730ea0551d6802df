/*
 * Turns plain records into libraries and keeps them in the list that owns them. A record's values
 * are moved into a TRadLib, whose derived texts are worked out from its fields at each call. The
 * list holds its libraries by unique_ptr, so a reference from Add stays good while more are added,
 * until Clear.
 */
#include "catalog/Ledgerwick.Catalog.h"

#include <utility>

#include "platform/Path.h"

namespace Ledgerwick {

TRadLib::TRadLib(TRadLibRecord aRecord)
    : FFolder(std::move(aRecord.Folder)), FSourcePath(std::move(aRecord.SourcePath)),
      FDisplayName(std::move(aRecord.DisplayName)), FBplPrefix(std::move(aRecord.BplPrefix)),
      FDescription(std::move(aRecord.Description)), FIsExternal(aRecord.IsExternal), FNote(std::move(aRecord.Note)),
      FVersion(std::move(aRecord.Version)), FTxtVersion(std::move(aRecord.TxtVersion)),
      FBplVersion(std::move(aRecord.BplVersion)), FSbomFile(std::move(aRecord.SbomFile)), FStatus(aRecord.Status),
      FPersonality(aRecord.Personality), FDependencies(std::move(aRecord.Dependencies))
{
}

bool TRadLib::HasVersionConflict() const
{
    // Texts are compared as they stand: "1.2" against "1.2.0" is a conflict, and one missing
    // version is none.
    return !FTxtVersion.empty() && !FBplVersion.empty() && FTxtVersion != FBplVersion;
}

std::string TRadLib::PersonalityNamespace() const
{
    // A library of both personalities belongs to neither namespace.
    return FPersonality == TRadPersonality::rpBoth ? std::string() : PersonalityText();
}

std::string TRadLib::PersonalityText() const
{
    switch (FPersonality) {
    case TRadPersonality::rpDelphi:
        return "delphi";
    case TRadPersonality::rpCppBuilder:
        return "cppb";
    default:
        return "both";
    }
}

std::string TRadLib::TargetSbomFile() const
{
    return PathJoin(FSourcePath, FFolder + ".CDX.json");
}

void TRadLibCatalog::Clear()
{
    // The rows and CatalogSource stay, so a cleared catalog still knows what to match folders
    // against.
    FItems.clear();
    FWarnings.clear();
    FGuesses.clear();
}

void TRadLibCatalog::UseCatalog(TCatalogFile aFile)
{
    FEntries = std::move(aFile.Entries);
    FCatalogSource = std::move(aFile.Path);
}

TRadLib& TRadLibCatalog::Add(TRadLibRecord aRecord)
{
    FItems.push_back(std::make_unique<TRadLib>(std::move(aRecord)));
    return *FItems.back();
}

}  // namespace Ledgerwick
