/*
 * Judges texts that stand in for firm facts, such as the line of a version.txt or the folder name
 * of a Studio root, and words the warnings about them. A caller classifies a text first and asks
 * for the matching warning only if the text is not plain. The functions keep no state and read no
 * files, so the same input gives the same message.
 */
#include "catalog/Ledgerwick.Catalog.Guesses.h"

#include <cstdio>

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// As findings quote a name or value: one short line, whatever a file holds.
constexpr std::size_t MaxQuotedCharacters = 256;
// The package names a warning lists before it counts the rest.
constexpr std::size_t MaxListedPackages = 5;

// Bytes from 0x80 up are not control characters here, so UTF-8 letters are shown as they are.
bool IsControl(unsigned char aChar)
{
    return aChar < 0x20 || aChar == 0x7F;
}

bool IsPlain(unsigned char aChar)
{
    return (aChar >= 'a' && aChar <= 'z') || (aChar >= 'A' && aChar <= 'Z') || (aChar >= '0' && aChar <= '9') ||
           aChar == '.' || aChar == '+' || aChar == '-' || aChar == '_';
}

// Escapes first and cuts afterwards, so the limit applies to what is shown: a tab becomes \x09 and
// counts as four characters. The five bytes of the buffer hold one such escape and its terminator.
std::string Quoted(std::string_view aText)
{
    std::string shown;
    for (const char c : aText) {
        if (IsControl(static_cast<unsigned char>(c))) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return "\"" + CutToCharacters(shown, MaxQuotedCharacters) + "\"";
}

}  // namespace

// One control character decides at once, whatever came before it, while an odd character only
// lowers the result and the search goes on. "12.0 beta" is odd because of its space; an empty text
// is plain.
TVersionText ClassifyVersionText(std::string_view aText)
{
    TVersionText kind = TVersionText::vtPlain;
    for (const char c : aText) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte))
            return TVersionText::vtNoVersion;
        if (!IsPlain(byte))
            kind = TVersionText::vtOdd;
    }
    return kind;
}

std::string VersionTextWarning(std::string_view aText, TVersionText aKind)
{
    std::string message = "version.txt holds " + Quoted(aText) +
                          ", which is no plain version (ASCII letters, digits, \".\", \"+\", \"-\" and \"_\")";
    // An odd text gets no such addition, since it is still used as the version.
    if (aKind == TVersionText::vtNoVersion)
        message += " - it holds control characters and is not taken as the version";
    return message;
}

// A dot needs a digit right before it and the text must end in a digit: "37.0" and "23" pass,
// while "", ".5", "37." and "3..7" do not.
bool IsVersionLabel(std::string_view aLabel)
{
    bool digitBefore = false;
    for (const char c : aLabel) {
        if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

std::string VersionLabelWarning(std::string_view aLabel, const std::vector<std::string>& aPackageNames)
{
    std::string message = "Studio root folder " + Quoted(aLabel) +
                          " is no version label (digits and dots, such as 37.0), yet it is taken as the RAD Studio "
                          "version - ";
    // Without names there is nothing to list, so the sentence ends differently instead of trailing
    // off after a colon.
    if (aPackageNames.empty())
        return message + "no packages were looked for";
    message += "packages looked for: ";
    for (std::size_t i = 0; i < aPackageNames.size() && i < MaxListedPackages; ++i)
        message += (i != 0 ? ", " : "") + CutToCharacters(aPackageNames[i], MaxQuotedCharacters);
    // Seven names show the first five, then "and 2 more"; exactly five show no count.
    if (aPackageNames.size() > MaxListedPackages)
        message += " and " + std::to_string(aPackageNames.size() - MaxListedPackages) + " more";
    return message;
}

// The version itself is shown only when it comes from the IDE; aVersion is ignored for the other
// sources.
std::string PackageWarning(const std::string& aPackageFile, bool aExists, TVersionSource aSource,
                           const std::string& aVersion)
{
    std::string message = aExists ? "Package cannot be read as a PE file: " : "Package not found: ";
    message += aPackageFile + " - ";
    switch (aSource) {
    case TVersionSource::vsoVersionTxt:
        message += "version taken from version.txt";
        break;
    case TVersionSource::vsoIde:
        message += "version taken from the IDE (" + aVersion + ")";
        break;
    default:
        message += "no version known";
        break;
    }
    return message + ", no dependencies read";
}

std::string NotInCatalogWarning()
{
    return "Not in the catalog - described as a RAD Studio library; to be added to the catalog, or marked "
           "external, if it comes from another vendor";
}

}  // namespace Ledgerwick
