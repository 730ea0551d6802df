/*
 * Makes the link by which another document can point at the subject of a library's anchor SBOM.
 * AnchorLinkOf reads the file, checks that it still matches the installation, parses it and lets
 * BomLinkOfDocument build the URN from serial number, version and bom-ref. The result holds either
 * the link or the reason why there is none.
 */
#include "application/AnchorLinks.h"

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"
#include "sbom/SbomComparison.h"
#include "validation/Ledgerwick.CdxValidator.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

namespace {

constexpr std::string_view UuidPrefix = "urn:uuid:";

// True for the characters a URI fragment may hold as they are. The percent sign, the space, the
// hash and bytes above 127 are not among them and get encoded, so "a b#c" becomes "a%20b%23c".
bool StaysInFragment(unsigned char aByte)
{
    if ((aByte >= 'A' && aByte <= 'Z') || (aByte >= 'a' && aByte <= 'z') || (aByte >= '0' && aByte <= '9'))
        return true;
    return std::string_view("-._~!$&'()*+,;=:@/?").find(static_cast<char>(aByte)) != std::string_view::npos;
}

// 8-4-4-4-12 lower-case hexadecimal digits, as a BOM-Link holds a serial number.
bool IsUuidText(std::string_view aText)
{
    if (aText.size() != 36)
        return false;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char c = aText[i];
        // The hyphens of 8-4-4-4-12 stand at 8, 13, 18 and 23, counted from 0.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool IsPositiveInteger(std::string_view aText)
{
    // Accepts "1" and "12", rejects "0", "01", "1.0" and "1e1". The test for empty text comes
    // first because front() needs a character.
    return !aText.empty() && aText.front() != '0' && aText.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string PercentEncodeFragment(std::string_view aText)
{
    return PercentEncode(aText, StaysInFragment);
}

// Returns an empty string if any part is missing or malformed. Version 2 and the bom-ref "a b"
// give "urn:cdx:", the UUID without its prefix, then "/2#a%20b".
std::string BomLinkOfDocument(const TJsonValue& aRoot)
{
    const TJsonValue* serial = aRoot.Find("serialNumber");
    const TJsonValue* version = aRoot.Find("version");
    const TJsonValue* metadata = aRoot.Find("metadata");
    const TJsonValue* component = metadata != nullptr ? metadata->Find("component") : nullptr;
    const TJsonValue* ref = component != nullptr ? component->Find("bom-ref") : nullptr;
    // Each null test stands before the first use of its pointer, and the prefix test before the
    // substr that cuts the prefix off.
    if (serial == nullptr || !serial->IsString() || !serial->Text().starts_with(UuidPrefix) ||
        !IsUuidText(serial->Text().substr(UuidPrefix.size())) || version == nullptr || !version->IsNumber() ||
        !IsPositiveInteger(version->Text()) || ref == nullptr || !ref->IsString() || ref->Text().empty())
        return {};
    return "urn:cdx:" + std::string(serial->Text().substr(UuidPrefix.size())) + "/" + std::string(version->Text()) +
           "#" + PercentEncodeFragment(ref->Text());
}

TAnchorLink AnchorLinkOf(const TRadLib& aLib, const TInstallationFacts& aFacts, const TInstallationBoundary& aBoundary)
{
    if (aLib.SbomFile().empty())
        return {{}, "no anchor SBOM"};
    std::string bytes;
    try {
        // A failed read throws; the catch below turns that into a reason, so one unreadable file
        // does not end the caller's work.
        bytes = TCdxValidator::ReadFileBytes(aLib.SbomFile(), DefaultMaxSbomSize, &aBoundary);
    } catch (const std::exception& E) {
        return {{}, "anchor SBOM not read - " + ErrorMessage(E)};
    }
    // The comparison with the installation facts is left out for external libraries. For the
    // others the first difference is enough as the reason.
    if (!aLib.IsExternal()) {
        const std::vector<std::string> differences = CompareSbomText(bytes, aFacts, aLib);
        if (!differences.empty())
            return {{}, "anchor SBOM outdated (" + differences.front() + ")"};
    }
    // The bytes are moved away here, so the comparison above has to come first.
    const std::optional<TJsonDocument> document = ParseJson(DecodeText(std::move(bytes)));
    // Text that does not parse gives an empty link too, and so ends in the same message as a
    // document lacking one of the parts.
    const std::string url = document ? BomLinkOfDocument(document->Root()) : std::string();
    if (url.empty())
        return {{}, "anchor SBOM has no serial number, version or subject to link: " + aLib.SbomFile()};
    return {url, {}};
}

}  // namespace Ledgerwick
