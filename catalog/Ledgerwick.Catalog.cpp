#include "catalog/Ledgerwick.Catalog.h"

#include "platform/Path.h"

namespace Ledgerwick {

bool TRadLib::HasVersionConflict() const
{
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

}  // namespace Ledgerwick
