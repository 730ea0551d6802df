#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "validation/Finding.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace {

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

std::size_t Characters(std::string_view aText)
{
    std::size_t count = 0;
    for (const char byte : aText)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

void Check(bool aHolds)
{
    if (!aHolds)
        std::abort();
}

// The input is a name, made long by repeating it as often as its first byte says, quoted where findings quote
// names: as a member holding objects that repeat a bom-ref, and as the bom-ref and the dependency ref.
std::string Document(std::string_view aName, std::size_t aRepeats, std::size_t aPairs)
{
    std::string name;
    for (std::size_t i = 0; i < aRepeats; ++i)
        name.append(aName);
    std::string escaped;
    for (const char byte : name) {
        if (byte == '"' || byte == '\\')
            escaped += '\\';
        escaped += static_cast<unsigned char>(byte) < 0x20 ? ' ' : byte;
    }
    std::string text = R"({"bomFormat": "CycloneDX", "specVersion": "1.7", ")" + escaped + R"(": [)";
    for (std::size_t i = 0; i < aPairs; ++i)
        text +=
            std::string(i == 0 ? "" : ",") + R"({"bom-ref": ")" + escaped + R"("},{"bom-ref": ")" + escaped + R"("})";
    return text + R"(], "dependencies": [{"ref": ")" + escaped + R"(x", "dependsOn": [")" + escaped + R"(y"]}]})";
}

}  // namespace

// Whatever a document names, each finding's line is its level, place, " - " and message, and what it quotes of a
// name is at most 256 characters and "…": a line stays short however long the name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    if (aSize < 2)
        return 0;
    const std::size_t repeats = 1 + aData[0] % 64;
    const std::size_t pairs = 1 + aData[1] % 16;
    const std::string_view name(reinterpret_cast<const char*>(aData + 2), aSize - 2);

    const std::string cut = Ledgerwick::CutForFinding(name);
    Check(Characters(cut) <= Ledgerwick::MaxQuotedChars + 1);
    Check(cut == name || (cut.size() > Ellipsis.size() && cut.ends_with(Ellipsis) &&
                          name.starts_with(std::string_view(cut).substr(0, cut.size() - Ellipsis.size()))));

    const Ledgerwick::TFindings findings = Ledgerwick::TCdxValidator::CheckText(Document(name, repeats, pairs));
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Ledgerwick::TFinding finding = findings[i];
        const std::string line = finding.Line();
        const std::string level = finding.Level == Ledgerwick::TFindingLevel::flError ? "error: " : "warning: ";
        Check(line == level + finding.Place() + " - " + std::string(finding.Message));
        // A place quotes one name at most, a message one value and a fixed text.
        Check(line.size() < 4 * (Ledgerwick::MaxQuotedChars * 4 + 64));
    }
    return 0;
}
