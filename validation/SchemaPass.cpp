#include "validation/SchemaPass.h"

#include <string>
#include <unordered_set>

#include "validation/SchemaEvaluator.h"
#include "validation/SpecVersion.h"
#include "validation/Vocabulary.h"

namespace Ledgerwick {

namespace {

// The places the rule pass has reported, in the notation of the schema's places: the walk places of the
// bom-ref findings lose their leading "/".
class TReportedPlaces {
public:
    explicit TReportedPlaces(const TFindings& aFindings)
    {
        for (std::size_t i = 0; i < aFindings.size(); ++i) {
            std::string place = aFindings[i].Place();
            if (!place.empty() && place.front() == '/')
                place.erase(0, 1);
            FPlaces.insert(std::move(place));
        }
    }

    /// True when the place, or a place above it, has been reported.
    bool Covers(std::string_view aPlace) const
    {
        if (FPlaces.empty())
            return false;
        for (std::size_t end = 0; end < aPlace.size(); ++end) {
            if ((aPlace[end] == '/' || aPlace[end] == '[') && end > 0 && FPlaces.contains(aPlace.substr(0, end)))
                return true;
        }
        return FPlaces.contains(aPlace);
    }

private:
    std::unordered_set<std::string, TTextHash, std::equal_to<>> FPlaces;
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
    // Every finding of the schema is made here, with the value it is about.
    const auto add = [&](TFindingKind aKind, [[maybe_unused]] const TJsonValue& aAbout, std::string_view aPlace,
                         std::string_view aMessage) {
        if (!reported.Covers(aPlace))
            aFindings.Add(TFindingLevel::flError, aKind, aPlace, aMessage);
    };

    const std::optional<int> minor = DeclaredMinor(aRoot);
    if (!minor) {
        const TJsonValue* version = aRoot.Find("specVersion");
        add(TFindingKind::fkSpecVersion, version != nullptr ? *version : aRoot, "specVersion",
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
    std::vector<TSchemaFinding> findings;
    try {
        findings = TSchemaEvaluator::Evaluate(*schema, aRoot);
    } catch (const Exception& failure) {
        aFindings.Error(TFindingKind::fkValidatorFailure, "<validator>",
                        std::string("internal error: ") + failure.ClassName() + " - " + failure.what());
        return;
    }
    for (const TSchemaFinding& finding : findings)
        add(finding.Kind, *finding.About, finding.Place, finding.Message);
}

}  // namespace Ledgerwick
