/*
 * Maps the "specVersion" text of a document to a minor number and lists the accepted versions,
 * both bounded by FirstKnownMinor and LastKnownMinor.
 */
#include "validation/SpecVersion.h"

namespace Ledgerwick {

std::optional<int> DeclaredMinor(const TJsonValue& aRoot)
{
    const TJsonValue* version = aRoot.Find("specVersion");
    if (version == nullptr || !version->IsString())
        return std::nullopt;
    const std::string_view text = version->Text();
    if (text.size() != 3 || text[0] != '1' || text[1] != '.')
        return std::nullopt;
    // A character that is no digit lands outside the range: 'x' gives 72 and '/' gives -1.
    const int minor = text[2] - '0';
    if (minor < FirstKnownMinor || minor > LastKnownMinor)
        return std::nullopt;
    return minor;
}

std::string KnownVersionsText()
{
    std::string text;
    for (int minor = FirstKnownMinor; minor <= LastKnownMinor; ++minor) {
        if (!text.empty())
            text += ", ";
        text += "1." + std::to_string(minor);
    }
    return text;
}

}  // namespace Ledgerwick
