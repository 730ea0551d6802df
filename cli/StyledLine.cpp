/*
 * Builds terminal lines out of styled pieces and measures and cuts them by code points instead of
 * bytes. RenderLine first adds up the width of all pieces, then appends them one by one through
 * AppendPiece, which wraps each in the sequence from AnsiStyle and a reset. Escape sequences are
 * added after measuring, so they never count towards the width.
 */
#include "cli/StyledLine.h"

namespace Ledgerwick {

namespace {

constexpr char AnsiReset[] = "\x1b[0m";
constexpr char Ellipsis[] = "...";

bool IsContinuationByte(char aByte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx. In the two bytes C3 A9 only A9 matches, so
    // the pair counts as one.
    return (static_cast<unsigned char>(aByte) & 0xC0) == 0x80;
}

/// The bytes of the first aWidth code points.
std::size_t PrefixBytes(std::string_view aText, std::size_t aWidth)
{
    std::size_t counted = 0;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        if (IsContinuationByte(aText[i]))
            continue;
        // The test comes after continuation bytes are skipped, so a cut falls in front of a lead
        // byte and never splits a character. With width 2, the bytes 61 C3 A9 62 give 3.
        if (counted == aWidth)
            return i;
        ++counted;
    }
    return aText.size();
}

void AppendPiece(std::string& aLine, std::string_view aText, const TFontChange& aFont, bool aColored)
{
    const std::string style = aColored ? AnsiStyle(aFont) : std::string();
    if (style.empty() || aText.empty()) {
        aLine.append(aText);
        return;
    }
    aLine.append(style).append(aText).append(AnsiReset);
}

}  // namespace

std::string AnsiStyle(const TFontChange& aChange)
{
    // Codes are joined by semicolons into one sequence: bold with the error colour gives
    // "\x1b[1;31m".
    std::string codes;
    const auto add = [&codes](const char* aCode) {
        if (!codes.empty())
            codes += ';';
        codes += aCode;
    };
    if (aChange.AddBold)
        add("1");
    if (aChange.Color) {
        if (*aChange.Color == OkTextColor(TerminalBackground))
            add("32");
        else if (*aChange.Color == WarningTextColor(TerminalBackground))
            add("33");
        else if (*aChange.Color == ErrorTextColor(TerminalBackground))
            add("31");
        else
            add("2");
    }
    return codes.empty() ? std::string() : "\x1b[" + codes + "m";
}

std::size_t DisplayWidth(std::string_view aText)
{
    std::size_t width = 0;
    for (const char byte : aText)
        width += IsContinuationByte(byte) ? 0 : 1;
    return width;
}

std::string RenderLine(const std::vector<TStyledText>& aPieces, bool aColored, std::size_t aMaxWidth)
{
    std::size_t total = 0;
    for (const TStyledText& piece : aPieces)
        total += DisplayWidth(piece.Text);
    const bool cut = aMaxWidth != 0 && total > aMaxWidth;
    // Room for the dots is set aside only when the line is cut: a limit of 80 leaves 77 for text.
    // Uncut, the room equals the total, so every piece fits.
    std::size_t room = cut ? (aMaxWidth > 3 ? aMaxWidth - 3 : 0) : total;

    std::string line;
    for (const TStyledText& piece : aPieces) {
        const std::size_t width = DisplayWidth(piece.Text);
        if (width <= room) {
            AppendPiece(line, piece.Text, piece.Font, aColored);
            room -= width;
            continue;
        }
        AppendPiece(line, std::string_view(piece.Text).substr(0, PrefixBytes(piece.Text, room)), piece.Font, aColored);
        break;
    }
    if (cut)
        line.append(Ellipsis, aMaxWidth < 3 ? aMaxWidth : 3);
    return line;
}

}  // namespace Ledgerwick
