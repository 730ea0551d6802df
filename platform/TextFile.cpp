#include "platform/TextFile.h"

#include <cstdint>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

std::string ReadTextFile(const std::string& aPath)
{
    return DecodeText(ReadFileBytes(aPath));
}

namespace {

enum class TLineEncoding { leBytes, leUtf8, leUtf16Le, leUtf16Be };

std::string DecodeLine(std::string_view aBytes, TLineEncoding aEncoding)
{
    switch (aEncoding) {
    case TLineEncoding::leUtf8:
        return Utf8WithReplacements(aBytes);
    case TLineEncoding::leUtf16Le:
        return Utf16ToUtf8(aBytes, false);
    case TLineEncoding::leUtf16Be:
        return Utf16ToUtf8(aBytes, true);
    case TLineEncoding::leBytes:
        break;
    }
    return IsValidUtf8(aBytes) ? std::string(aBytes) : AnsiToUtf8(aBytes);
}

// The byte or the UTF-16 code unit at the offset.
unsigned UnitAt(std::string_view aBytes, std::size_t aOffset, TLineEncoding aEncoding)
{
    const auto first = static_cast<unsigned char>(aBytes[aOffset]);
    if (aEncoding != TLineEncoding::leUtf16Le && aEncoding != TLineEncoding::leUtf16Be)
        return first;
    const auto second = static_cast<unsigned char>(aBytes[aOffset + 1]);
    return aEncoding == TLineEncoding::leUtf16Le ? first | second << 8 : first << 8 | second;
}

}  // namespace

std::string ReadFirstNonBlankLine(const std::string& aPath)
{
    const TReadOnlyFile file(aPath);
    const std::string mark = file.ReadUpTo(0, 3);
    TLineEncoding encoding = TLineEncoding::leBytes;
    std::uint64_t offset = 0;
    if (mark == "\xEF\xBB\xBF") {
        encoding = TLineEncoding::leUtf8;
        offset = 3;
    } else if (mark.substr(0, 2) == "\xFF\xFE") {
        encoding = TLineEncoding::leUtf16Le;
        offset = 2;
    } else if (mark.substr(0, 2) == "\xFE\xFF") {
        encoding = TLineEncoding::leUtf16Be;
        offset = 2;
    }
    const std::size_t unit = encoding == TLineEncoding::leUtf16Le || encoding == TLineEncoding::leUtf16Be ? 2 : 1;

    // Blank characters (up to U+0020) are single bytes or single units in every encoding here, so the line is
    // kept only from its first other character on, and a file of blank lines takes no memory.
    std::string line;
    std::string bytes;
    for (;;) {
        std::string chunk = file.ReadUpTo(offset, 4096);
        if (chunk.empty())
            break;
        offset += chunk.size();
        bytes += chunk;
        std::size_t i = 0;
        for (; i + unit <= bytes.size(); i += unit) {
            const unsigned value = UnitAt(bytes, i, encoding);
            if (value == '\r' || value == '\n') {
                if (!line.empty())
                    return Trim(DecodeLine(line, encoding));
            } else if (!line.empty() || value > 0x20) {
                line.append(bytes, i, unit);
            }
        }
        // A unit split between two chunks waits for its second byte.
        bytes.erase(0, i);
    }
    return Trim(DecodeLine(line, encoding));
}

}  // namespace Ledgerwick
