#include "platform/Encoding.h"

#include <array>

namespace Ledgerwick {

namespace {

// Windows-1252 code points for 0x80..0x9F; the five undefined positions map to the C1 controls, as
// MultiByteToWideChar does.
constexpr std::array<char16_t, 32> Cp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string AnsiToUtf8(std::string_view aBytes)
{
    std::string out;
    out.reserve(aBytes.size());
    for (const char c : aBytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            AppendUtf8(out, Cp1252High[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::size_t AnsiPieceLength(std::string_view aBytes)
{
    return aBytes.size();
}

}  // namespace Ledgerwick
