#include "delivery/DebianCopyright.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// One field of a paragraph. Name is stored in lower case, so lookups must pass lower-case names.
struct TField {
    std::string Name;
    std::string FirstLine;
};

using TParagraph = std::vector<TField>;

bool IsBlank(std::string_view aLine)
{
    return Trim(aLine).empty();
}

// Continuation lines begin with a blank and belong to the field above; only a field's first line is needed here.
std::vector<TParagraph> ReadParagraphs(std::string_view aText)
{
    // Starting with one empty paragraph means the result has at least one element, so the caller
    // may take front() even for empty text.
    std::vector<TParagraph> paragraphs(1);
    std::size_t start = 0;
    while (start < aText.size()) {
        // The last line may lack a newline: find() then gives npos, min() cuts it to the text's
        // size, and start becomes size + 1, which ends the loop.
        const std::size_t end = std::min(aText.find('\n', start), aText.size());
        const std::string_view line = aText.substr(start, end - start);
        start = end + 1;
        // This test must come before line.front() below, which is undefined for an empty line.
        if (IsBlank(line)) {
            // A new paragraph is opened only when the current one has fields, so leading or
            // repeated blank lines neither push the header from first place nor add empty
            // paragraphs in between. Trailing blank lines may leave one empty paragraph at the
            // end, in which no field is found.
            if (!paragraphs.back().empty())
                paragraphs.emplace_back();
            continue;
        }
        if (line.front() == ' ' || line.front() == '\t' || line.front() == '#')
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            continue;
        paragraphs.back().push_back({AsciiLower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1))});
    }
    return paragraphs;
}

// Gives the first field of that name when a paragraph repeats it, or nullptr. The pointer points
// into the paragraph and holds only as long as that does.
const std::string* FindField(const TParagraph& aParagraph, std::string_view aName)
{
    for (const TField& field : aParagraph)
        if (field.Name == aName)
            return &field.FirstLine;
    return nullptr;
}

// Debian's short names (compared without regard to ASCII case) and the SPDX identifiers they stand for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> SpdxIds{{
    {"apache-2.0", "Apache-2.0"},
    {"apache-2", "Apache-2.0"},
    {"artistic-2.0", "Artistic-2.0"},
    {"bsd-2-clause", "BSD-2-Clause"},
    {"bsd-3-clause", "BSD-3-Clause"},
    {"bsd-4-clause", "BSD-4-Clause"},
    {"bsl-1.0", "BSL-1.0"},
    {"cc0-1.0", "CC0-1.0"},
    {"curl", "curl"},
    {"expat", "MIT"},
    {"mit", "MIT"},
    {"ftl", "FTL"},
    {"isc", "ISC"},
    {"libpng", "Libpng"},
    {"libpng-2.0", "libpng-2.0"},
    {"mpl-1.1", "MPL-1.1"},
    {"mpl-2.0", "MPL-2.0"},
    {"openldap-2.8", "OLDAP-2.8"},
    {"x11", "X11"},
    {"zlib", "Zlib"},
    {"gpl-1", "GPL-1.0-only"},
    {"gpl-1+", "GPL-1.0-or-later"},
    {"gpl-2", "GPL-2.0-only"},
    {"gpl-2+", "GPL-2.0-or-later"},
    {"gpl-2.0", "GPL-2.0-only"},
    {"gpl-2.0+", "GPL-2.0-or-later"},
    {"gpl-3", "GPL-3.0-only"},
    {"gpl-3+", "GPL-3.0-or-later"},
    {"gpl-3.0", "GPL-3.0-only"},
    {"gpl-3.0+", "GPL-3.0-or-later"},
    {"lgpl-2", "LGPL-2.0-only"},
    {"lgpl-2+", "LGPL-2.0-or-later"},
    {"lgpl-2.0", "LGPL-2.0-only"},
    {"lgpl-2.0+", "LGPL-2.0-or-later"},
    {"lgpl-2.1", "LGPL-2.1-only"},
    {"lgpl-2.1+", "LGPL-2.1-or-later"},
    {"lgpl-3", "LGPL-3.0-only"},
    {"lgpl-3+", "LGPL-3.0-or-later"},
    {"lgpl-3.0", "LGPL-3.0-only"},
    {"lgpl-3.0+", "LGPL-3.0-or-later"},
    {"agpl-3", "AGPL-3.0-only"},
    {"agpl-3+", "AGPL-3.0-or-later"},
    {"unlicense", "Unlicense"},
    {"wtfpl", "WTFPL"},
    {"0bsd", "0BSD"},
    {"python-2.0", "Python-2.0"},
}};

// The name must already be in lower case, as the table's keys are. An empty result means the name
// is unknown.
std::string_view SpdxId(std::string_view aFoldedName)
{
    for (const auto& [debian, spdx] : SpdxIds)
        if (debian == aFoldedName)
            return spdx;
    return {};
}

}  // namespace

TDebianCopyright ParseDebianCopyright(std::string_view aText)
{
    const std::vector<TParagraph> paragraphs = ReadParagraphs(aText);
    TDebianCopyright copyright;
    const TParagraph& header = paragraphs.front();
    // The Format field marks the machine-readable form; without it nothing else in the text is
    // interpreted.
    if (FindField(header, "format") == nullptr)
        return copyright;
    if (const std::string* name = FindField(header, "upstream-name"))
        copyright.UpstreamName = *name;
    if (const std::string* source = FindField(header, "source");
        source != nullptr && (StartsWith(*source, "https://") || StartsWith(*source, "http://")) &&
        source->find_first_of(" \t") == std::string::npos)
        copyright.SourceUrl = *source;
    // This is the fallback; a "Files: *" paragraph found below overwrites it.
    if (const std::string* licence = FindField(header, "license"))
        copyright.Licence = *licence;
    for (const TParagraph& paragraph : paragraphs) {
        const std::string* files = FindField(paragraph, "files");
        const std::string* licence = FindField(paragraph, "license");
        // "Files: *" may go on with other patterns on the next lines; its first pattern makes it the whole.
        if (files != nullptr && licence != nullptr && StartsWith(*files, "*") &&
            (files->size() == 1 || files->at(1) == ' ' || files->at(1) == '\t')) {
            copyright.Licence = *licence;
            // The first such paragraph wins, and later ones are not looked at.
            break;
        }
    }
    return copyright;
}

std::string SpdxFromDebianLicence(std::string_view aDebian)
{
    // Names and the words "or" and "and" alternate; anything else (such as "with ... exception") has no form here.
    std::string spdx;
    // True where a licence name must come next and false where "or" or "and" must. "GPL-2+ or MIT"
    // passes name, operator, name and gives "GPL-2.0-or-later OR MIT"; "GPL-2+ or Artistic" gives
    // nothing, because "artistic" is not in the table.
    bool expectName = true;
    std::size_t start = aDebian.find_first_not_of(" \t");
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(aDebian.find_first_of(" \t", start), aDebian.size());
        const std::string word = AsciiLower(aDebian.substr(start, end - start));
        start = aDebian.find_first_not_of(" \t", end);
        if (expectName) {
            const std::string_view id = SpdxId(word);
            if (id.empty())
                return {};
            spdx += id;
        } else if (word == "or" || word == "and") {
            spdx += word == "or" ? " OR " : " AND ";
        } else {
            return {};
        }
        expectName = !expectName;
    }
    // Still expecting a name means the text was empty or ended in an operator, so there is no
    // complete expression to return.
    return expectName ? std::string() : spdx;
}

}  // namespace Ledgerwick
