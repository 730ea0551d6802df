/*
 * Reads the headers of a PE image into memory and answers questions about them. Open checks the
 * signatures, keeps the bytes from the PE signature through the optional header, and collects the
 * section table; the lookups then work on those copies without reading the source again.
 * RvaToFileOffset maps addresses through the sections, and DataDirectory finds entries whose place
 * depends on the optional header's magic. Numbers are read through bounds-checked helpers, so a
 * short file yields a failure instead of a read past the end.
 */
#include "pe/PeFile.h"

#include <algorithm>
#include <limits>

namespace Ledgerwick {

namespace {

// Four bytes of signature and twenty of file header; the optional header begins here, counted from
// the signature.
constexpr std::uint64_t SignatureAndFileHeader = 24;
// The import table's entry of a PE32 optional header ends 132 bytes after the signature; that much is read even
// from a header that claims to be shorter.
constexpr std::uint64_t HeadersAlwaysRead = 132;
constexpr std::uint64_t SectionHeaderSize = 40;

}  // namespace

bool HasBytes(std::string_view aBytes, std::uint64_t aOffset, std::uint64_t aLength)
{
    // The first test keeps the subtraction from wrapping, and comparing the remainder avoids a sum
    // of offset and length that could overflow.
    return aOffset <= aBytes.size() && aBytes.size() - aOffset >= aLength;
}

bool ReadU16(std::string_view aBytes, std::uint64_t aOffset, std::uint16_t& aValue)
{
    if (!HasBytes(aBytes, aOffset, 2))
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(aBytes.data() + aOffset);
    aValue = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    return true;
}

bool ReadU32(std::string_view aBytes, std::uint64_t aOffset, std::uint32_t& aValue)
{
    if (!HasBytes(aBytes, aOffset, 4))
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(aBytes.data() + aOffset);
    // Each byte is widened to 32 unsigned bits before its shift, because shifting a promoted int
    // by 24 could reach the sign bit. The bytes 78 56 34 12 give 0x12345678.
    aValue = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
             (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return true;
}

std::optional<TPeFile> TPeFile::Open(const TByteSource& aSource)
{
    std::string dosHeader;
    std::uint32_t lfanew = 0;
    if (!aSource.Read(0, 64, dosHeader) || dosHeader.substr(0, 2) != "MZ" || !ReadU32(dosHeader, 60, lfanew))
        return std::nullopt;
    // e_lfanew is signed: a value with the top bit set is negative.
    if (lfanew == 0 || lfanew > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    TPeFile file(aSource);
    file.FHeaderOffset = lfanew;
    file.FHeaders = aSource.ReadUpTo(lfanew, SignatureAndFileHeader);
    std::uint16_t& sectionCount = file.FDeclaredSections;
    if (file.FHeaders.substr(0, 4) != std::string_view("PE\0\0", 4) || !ReadU16(file.FHeaders, 6, sectionCount) ||
        !ReadU16(file.FHeaders, 20, file.FSizeOfOptionalHeader))
        return std::nullopt;
    // An optional header of 224 bytes makes this 248; one that claims 0 bytes still gives 132.
    const std::uint64_t headersEnd = std::max(SignatureAndFileHeader + file.FSizeOfOptionalHeader, HeadersAlwaysRead);
    file.FHeaders = aSource.ReadUpTo(lfanew, headersEnd);
    if (!ReadU16(file.FHeaders, SignatureAndFileHeader, file.FMagic))
        return std::nullopt;

    // The table follows the optional header's declared size, not the possibly larger length read
    // above.
    const std::uint64_t table = std::uint64_t{lfanew} + SignatureAndFileHeader + file.FSizeOfOptionalHeader;
    const std::string headers = aSource.ReadUpTo(table, SectionHeaderSize * sectionCount);
    // A header cut off by the end of the file ends the loop, so with 100 bytes left of three
    // declared headers two are kept. The reads inside cannot fail, as the loop condition has
    // checked all 40 bytes.
    for (std::uint64_t at = 0; HasBytes(headers, at, SectionHeaderSize); at += SectionHeaderSize) {
        TSection section{};
        ReadU32(headers, at + 8, section.VirtualSize);
        ReadU32(headers, at + 12, section.VirtualAddress);
        ReadU32(headers, at + 16, section.SizeOfRawData);
        ReadU32(headers, at + 20, section.PointerToRawData);
        file.FSections.push_back(section);
    }
    return file;
}

bool TPeFile::IsTruncated() const
{
    if (FSections.size() < FDeclaredSections)
        return true;
    for (const TSection& section : FSections)
        if (section.SizeOfRawData != 0 &&
            std::uint64_t{section.PointerToRawData} + section.SizeOfRawData > FSource->Size())
            return true;
    return false;
}

bool TPeFile::HeaderU32(std::uint32_t aOffset, std::uint32_t& aValue) const
{
    return ReadU32(FHeaders, aOffset, aValue);
}

std::optional<std::uint32_t> TPeFile::RvaToFileOffset(std::uint32_t aRva) const
{
    for (const TSection& section : FSections) {
        // Widened to 64 bits so that the end of a section near the top of the address space does
        // not wrap.
        const std::uint64_t span = std::max(section.VirtualSize, section.SizeOfRawData);
        if (section.VirtualAddress <= aRva && aRva < section.VirtualAddress + span) {
            // With a section at 0x1000 whose raw data starts at 0x400, address 0x1234 becomes
            // 0x634. The result may lie past the section's raw data or the end of the file, so
            // callers must check it before use.
            const std::uint64_t offset = std::uint64_t{aRva} - section.VirtualAddress + section.PointerToRawData;
            if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return std::nullopt;
            return static_cast<std::uint32_t>(offset);
        }
    }
    return std::nullopt;
}

std::optional<TPeFile::TDataDirectory> TPeFile::DataDirectory(std::uint32_t aIndex) const
{
    std::uint64_t countField;
    std::uint64_t firstEntry;
    if (FMagic == MagicPe32) {
        countField = 92;
        firstEntry = 96;
    } else if (FMagic == MagicPe32Plus) {
        countField = 108;
        firstEntry = 112;
    } else {
        return std::nullopt;
    }
    const std::uint64_t entry = firstEntry + 8 * std::uint64_t{aIndex};
    std::uint32_t count = 0;
    TDataDirectory directory;
    // The declared size is tested as well as the bytes held, since those may run on past a short
    // optional header into what follows it. Entry 1 of a PE32 header ends at 96 + 8 + 8 = 112, so
    // a header of 111 bytes does not have it.
    if (entry + 8 > FSizeOfOptionalHeader || !ReadU32(FHeaders, SignatureAndFileHeader + countField, count) ||
        aIndex >= count || !ReadU32(FHeaders, SignatureAndFileHeader + entry, directory.Rva) ||
        !ReadU32(FHeaders, SignatureAndFileHeader + entry + 4, directory.Size))
        return std::nullopt;
    return directory;
}

}  // namespace Ledgerwick
