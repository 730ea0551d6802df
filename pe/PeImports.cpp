#include "pe/PeImports.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "pe/PeFile.h"
#include "platform/Encoding.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

constexpr std::uint64_t DescriptorSize = 20;
// Descriptors and names are fetched in pieces of these sizes: a few reads for a real package, and a damaged
// one costs no more than the bytes it makes the reader walk.
constexpr std::uint64_t DescriptorsPerRead = 64;
constexpr std::uint64_t NameBytesPerRead = 256;
// Bounds that no real package comes near, so that the bytes read stay a small multiple of the import table's
// whatever its descriptors point at: a module name is a file name, which Windows keeps below 260 characters,
// and a package imports a few dozen modules.
constexpr std::uint64_t MaxNameBytes = 512;
constexpr std::uint64_t MaxDescriptors = 4096;

// Sorting by folded ASCII letters and then by code point stands in for a locale's collation, so that the same
// installation gives the same order on every system.
struct TLessTextAscii {
    bool operator()(const std::string& aLeft, const std::string& aRight) const
    {
        return CompareTextAscii(aLeft, aRight) < 0;
    }
};

// The bytes from the offset up to the first zero byte, the end of the file or MaxNameBytes, whichever comes
// first.
std::string ZeroTerminated(const TByteSource& aImage, std::uint64_t aOffset)
{
    std::string text;
    while (text.size() < MaxNameBytes) {
        const std::string piece = aImage.ReadUpTo(aOffset, std::min(NameBytesPerRead, MaxNameBytes - text.size()));
        const std::size_t zero = piece.find('\0');
        text.append(piece, 0, zero);
        if (zero != std::string::npos || piece.empty())
            break;
        aOffset += piece.size();
    }
    return text;
}

// The import table's address: for PE32 the first half of data directory entry 1, read whatever the optional
// header says about its own size; for PE32+, when asked for, the entry as the header declares it.
std::uint32_t ImportTableRva(const TByteSource& aImage, const TPeFile& aFile, bool aPe32PlusToo)
{
    std::uint32_t importRva = 0;
    if (aFile.Magic() == TPeFile::MagicPe32) {
        if (aImage.Size() < std::uint64_t{aFile.HeaderOffset()} + 132 || !aFile.HeaderU32(128, importRva))
            return 0;
        return importRva;
    }
    if (aPe32PlusToo && aFile.Magic() == TPeFile::MagicPe32Plus)
        if (const auto directory = aFile.DataDirectory(1))
            return directory->Rva;
    return 0;
}

std::vector<std::string> ReadImports(const TByteSource& aImage, bool aPe32PlusToo)
{
    // The set keeps the first of the names that differ only in letter case.
    std::set<std::string, TLessTextAscii> names;
    const auto file = TPeFile::Open(aImage);
    if (!file)
        return {};
    const std::uint32_t importRva = ImportTableRva(aImage, *file, aPe32PlusToo);
    if (importRva == 0)
        return {};
    const auto tableOffset = file->RvaToFileOffset(importRva);
    if (!tableOffset)
        return {};
    std::uint64_t descriptors = *tableOffset;
    // Descriptors that share a name are common in a damaged or crafted file; each name is read once.
    std::unordered_set<std::uint64_t> namesRead;
    std::uint64_t seen = 0;
    for (;;) {
        const std::string batch = aImage.ReadUpTo(descriptors, DescriptorSize * DescriptorsPerRead);
        for (std::uint64_t at = 0; HasBytes(batch, at, DescriptorSize); at += DescriptorSize) {
            if (++seen > MaxDescriptors)
                return {names.begin(), names.end()};
            std::uint32_t originalFirstThunk = 0;
            std::uint32_t name = 0;
            std::uint32_t firstThunk = 0;
            ReadU32(batch, at, originalFirstThunk);
            ReadU32(batch, at + 12, name);
            ReadU32(batch, at + 16, firstThunk);
            if (originalFirstThunk == 0 && name == 0 && firstThunk == 0)
                return {names.begin(), names.end()};
            if (name == 0)
                continue;
            const auto nameOffset = file->RvaToFileOffset(name);
            if (!nameOffset || *nameOffset >= aImage.Size() || !namesRead.insert(*nameOffset).second)
                continue;
            const std::string text = ZeroTerminated(aImage, *nameOffset);
            if (!text.empty())
                names.insert(AnsiToUtf8(text));
        }
        if (batch.size() < DescriptorSize * DescriptorsPerRead)
            return {names.begin(), names.end()};
        descriptors += batch.size();
    }
}

}  // namespace

std::vector<std::string> ReadPeImports(const TByteSource& aImage)
{
    return ReadImports(aImage, false);
}

std::vector<std::string> ReadModuleImports(const TByteSource& aImage)
{
    return ReadImports(aImage, true);
}

std::vector<std::string> ReadPeImports(std::string_view aImage)
{
    return ReadPeImports(TMemoryBytes(aImage));
}

}  // namespace Ledgerwick
