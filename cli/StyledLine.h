#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/Colors.h"

namespace Ledgerwick {

/// The colours the window's helpers are asked with when the tool colours its output: the terminal's own
/// background and text colour are unknown, so the colours that come back are only told apart, never shown.
inline constexpr TRgb TerminalText{255, 255, 255};
inline constexpr TRgb TerminalBackground{0, 0, 0};

/// The SGR sequence that shows a font change of the window in a terminal: the window's green, amber and red as
/// the terminal's own green, yellow and red, which its theme keeps readable on its background; any other colour
/// (a dimmed one) as faint; bold as bold. "" for no change.
std::string AnsiStyle(const TFontChange& aChange);

/// A piece of a line with the font change the window would show it in.
struct TStyledText {
    std::string Text;
    TFontChange Font;
};

/// The width of a text in a terminal, counted in code points of its UTF-8.
std::size_t DisplayWidth(std::string_view aText);

/// The pieces one after the other, each in its style when aColored is set. A line wider than aMaxWidth (0: no
/// limit) is cut after aMaxWidth - 3 characters and ends in "...".
std::string RenderLine(const std::vector<TStyledText>& aPieces, bool aColored, std::size_t aMaxWidth = 0);

}  // namespace Ledgerwick
