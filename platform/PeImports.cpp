#include "platform/PeImports.h"

#include <set>

#include "platform/Encoding.h"
#include "platform/PeFile.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// Sorting by folded ASCII letters and then by code point stands in for a locale's collation, so that the same
// installation gives the same order on every system.
struct TLessTextAscii {
    bool operator()(const std::string& aLeft, const std::string& aRight) const
    {
        return CompareTextAscii(aLeft, aRight) < 0;
    }
};

}  // namespace

std::vector<std::string> ReadPeImports(std::string_view aImage)
{
    // The set keeps the first of the names that differ only in letter case.
    std::set<std::string, TLessTextAscii> names;
    const auto file = TPeFile::Open(aImage);
    // The import table's address is the first half of data directory entry 1 of a PE32 optional header, read
    // whatever the header says about its own size.
    std::uint32_t importRva = 0;
    if (!file || !HasBytes(aImage, 0, std::uint64_t{file->HeaderOffset()} + 132) ||
        file->Magic() != TPeFile::MagicPe32 || !ReadU32(aImage, std::uint64_t{file->HeaderOffset()} + 128, importRva) ||
        importRva == 0)
        return {};
    const auto tableOffset = file->RvaToFileOffset(importRva);
    if (!tableOffset)
        return {};
    for (std::uint64_t descriptor = *tableOffset; HasBytes(aImage, descriptor, 20); descriptor += 20) {
        std::uint32_t originalFirstThunk = 0;
        std::uint32_t name = 0;
        std::uint32_t firstThunk = 0;
        ReadU32(aImage, descriptor, originalFirstThunk);
        ReadU32(aImage, descriptor + 12, name);
        ReadU32(aImage, descriptor + 16, firstThunk);
        if (originalFirstThunk == 0 && name == 0 && firstThunk == 0)
            break;
        if (name == 0)
            continue;
        const auto nameOffset = file->RvaToFileOffset(name);
        if (!nameOffset || *nameOffset >= aImage.size())
            continue;
        const std::string_view rest = aImage.substr(*nameOffset);
        const std::string_view text = rest.substr(0, rest.find('\0'));
        if (!text.empty())
            names.insert(AnsiToUtf8(text));
    }
    return {names.begin(), names.end()};
}

}  // namespace Ledgerwick
