#pragma once

#include <string>
#include <string_view>

#include "json/Json.h"

namespace Ledgerwick {

/// How WriteJsonText lays a text out. Every member and element stands on a line of its own, indented by its
/// depth; the closing bracket of a container stands on a line at the container's own depth.
struct TJsonLayout {
    /// Ends every line; empty puts the whole text on one line without a single blank, ": " becoming ":".
    std::string_view LineBreak;
    /// Blanks per nesting level.
    int Indent = 0;
    /// An empty array or object spans two lines, its closing bracket indented, instead of reading [] or {}.
    bool EmptyOnTwoLines = false;
    /// A line break follows the root's last character.
    bool FinalLineBreak = false;

    /// No white space at all.
    static const TJsonLayout jlCompact;
    /// Line feeds, two blanks a level, [] and {} for empty containers and a final line feed.
    static const TJsonLayout jlIndented;
};

inline constexpr TJsonLayout TJsonLayout::jlCompact{};
inline constexpr TJsonLayout TJsonLayout::jlIndented{"\n", 2, false, true};

/// Appends a string in quotation marks, escaping exactly the quotation mark, the reverse solidus and the
/// characters below U+0020 (\b \t \n \f \r by name, the others as \u00XX with upper-case digits); every
/// other byte, UTF-8 sequences included, is written as it is.
void AppendJsonString(std::string& aOut, std::string_view aText);

/// The JSON text of a value in a layout: members in model order (repeated names included), numbers with their
/// literal text, strings escaped as AppendJsonString does, so strings must hold UTF-8 for the text to be read
/// back.
std::string WriteJsonText(const TJsonValue& aValue, const TJsonLayout& aLayout);

/// The JSON text of a whole document.
inline std::string WriteJsonText(const TJsonDocument& aDocument, const TJsonLayout& aLayout)
{
    return WriteJsonText(aDocument.Root(), aLayout);
}

}  // namespace Ledgerwick
