#include "platform/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

std::string ReadTextFile(const std::string& aPath, const TInstallationBoundary* aBoundary)
{
    return DecodeText(ReadFileBytes(aPath, aBoundary));
}

namespace {

// The byte or the UTF-16 code unit at the offset.
unsigned UnitAt(std::string_view aBytes, std::size_t aOffset, TTextEncoding aEncoding)
{
    const auto first = static_cast<unsigned char>(aBytes[aOffset]);
    if (aEncoding != TTextEncoding::teUtf16Le && aEncoding != TTextEncoding::teUtf16Be)
        return first;
    const auto second = static_cast<unsigned char>(aBytes[aOffset + 1]);
    return aEncoding == TTextEncoding::teUtf16Le ? first | second << 8 : first << 8 | second;
}

}  // namespace

std::string ReadFirstNonBlankLine(const std::string& aPath, std::uint64_t aMaxBytes,
                                  const TInstallationBoundary* aBoundary)
{
    const TReadOnlyFile file(aPath, aBoundary);
    const TByteOrderMark mark = FindByteOrderMark(file.ReadUpTo(0, std::min<std::uint64_t>(3, aMaxBytes)));
    const TTextEncoding encoding = mark.Encoding;
    std::uint64_t offset = mark.Length;
    const std::size_t unit = encoding == TTextEncoding::teUtf16Le || encoding == TTextEncoding::teUtf16Be ? 2 : 1;

    // Blank characters (up to U+0020) are single bytes or single units in every encoding here, so the line is
    // kept only from its first other character on, and a file of blank lines takes no memory.
    std::string line;
    std::string bytes;
    for (;;) {
        if (offset >= aMaxBytes)
            break;
        std::string chunk = file.ReadUpTo(offset, std::min<std::uint64_t>(4096, aMaxBytes - offset));
        if (chunk.empty())
            break;
        offset += chunk.size();
        bytes += chunk;
        std::size_t i = 0;
        for (; i + unit <= bytes.size(); i += unit) {
            const unsigned value = UnitAt(bytes, i, encoding);
            if (value == '\r' || value == '\n') {
                if (!line.empty())
                    return Trim(DecodeAs(line, encoding));
            } else if (!line.empty() || value > 0x20) {
                line.append(bytes, i, unit);
            }
        }
        // A unit split between two chunks waits for its second byte.
        bytes.erase(0, i);
    }
    return Trim(DecodeAs(line, encoding));
}

}  // namespace Ledgerwick
