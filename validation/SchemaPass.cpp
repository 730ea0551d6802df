#include "validation/SchemaPass.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "validation/SchemaEvaluator.h"
#include "validation/SpecVersion.h"

namespace Ledgerwick {

namespace {

// FNV-1a over the bytes of the place.
std::uint64_t PlaceHash(std::string_view aPlace)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : aPlace)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

// The places where the rule pass has found errors, in the notation of the schema's places (the walk places of
// the bom-ref findings lose their leading "/"). A warning hides nothing: a value it is about may still break the
// schema, and that error must be told. They are looked up by a hash of their text and then compared with the
// text the findings make again, so that a document with a great many findings costs 16 bytes for each.
class TReportedPlaces {
public:
    explicit TReportedPlaces(const TFindings& aFindings) : FFindings(aFindings)
    {
        FEntries.reserve(aFindings.size());
        for (std::size_t i = 0; i < aFindings.size(); ++i) {
            if (aFindings[i].Level != TFindingLevel::flError)
                continue;
            FEntries.emplace_back(PlaceHash(Place(i)), i);
        }
        std::sort(FEntries.begin(), FEntries.end());
    }

    /// True when the place, or a place above it, has been reported.
    bool Covers(std::string_view aPlace) const
    {
        if (FEntries.empty())
            return false;
        for (std::size_t end = 1; end < aPlace.size(); ++end) {
            if ((aPlace[end] == '/' || aPlace[end] == '[') && Contains(aPlace.substr(0, end)))
                return true;
        }
        return Contains(aPlace);
    }

private:
    std::string Place(std::size_t aIndex) const
    {
        std::string place = FFindings[aIndex].PlaceText;
        if (place.starts_with('/'))
            place.erase(0, 1);
        return place;
    }

    bool Contains(std::string_view aPlace) const
    {
        const std::uint64_t hash = PlaceHash(aPlace);
        auto entry = std::lower_bound(FEntries.begin(), FEntries.end(), std::make_pair(hash, std::size_t(0)));
        for (; entry != FEntries.end() && entry->first == hash; ++entry) {
            if (Place(entry->second) == aPlace)
                return true;
        }
        return false;
    }

    const TFindings& FFindings;
    std::vector<std::pair<std::uint64_t, std::size_t>> FEntries;
};

std::string SpecVersionMessage(const TJsonValue* aVersion)
{
    const std::string known = "; the known versions are " + KnownVersionsText();
    if (aVersion == nullptr)
        return "no specVersion" + known;
    if (!aVersion->IsString())
        return "specVersion must be a string" + known;
    return "unknown specVersion \"" + CutForFinding(aVersion->Text()) + "\"" + known;
}

}  // namespace

void TSchemaPass::Run(TSchemaLibrary& aLibrary, const TJsonValue& aRoot, TFindings& aFindings)
{
    const TReportedPlaces reported(aFindings);
    // Every finding of the schema is made here, with the value it is about, which gives its position.
    const auto add = [&](TFindingKind aKind, const TJsonValue& aAbout, std::string_view aPlace,
                         std::string_view aPointer, std::string_view aMessage) {
        if (!reported.Covers(aPlace))
            aFindings.Add(TFindingLevel::flError, aKind, aPlace, aPointer, aAbout.Offset(), aMessage);
    };

    const std::optional<int> minor = DeclaredMinor(aRoot);
    if (!minor) {
        const TJsonValue* version = aRoot.Find("specVersion");
        add(TFindingKind::fkSpecVersion, version != nullptr ? *version : aRoot, "specVersion", "/specVersion",
            SpecVersionMessage(version));
        return;
    }
    const TSchemaNode* schema = nullptr;
    try {
        schema = &aLibrary.VersionSchema(*minor);
    } catch (const std::exception& failure) {
        aFindings.Error(TFindingKind::fkSchemaUnavailable, "<schema>", failure.what());
        return;
    }
    try {
        TSchemaEvaluator::Evaluate(*schema, aRoot, [&](TSchemaFinding&& aFinding) {
            add(aFinding.Kind, *aFinding.About, aFinding.Place, aFinding.Pointer, aFinding.Message);
        });
    } catch (const Exception& failure) {
        // The findings until then stay, as with a failure of the rule pass.
        aFindings.Error(TFindingKind::fkValidatorFailure, "<validator>",
                        std::string("internal error: ") + failure.ClassName() + " - " + failure.what());
    }
}

}  // namespace Ledgerwick
