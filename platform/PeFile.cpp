/*
 * Reads the headers of a Windows executable from a byte string, checking each read against the
 * string's length. Open verifies the signatures and collects the section headers. The file it
 * returns then maps memory addresses to file offsets through those sections and looks up data
 * directories in the optional header. What cannot be found or is malformed gives an empty
 * optional.
 */
#include "platform/PeFile.h"

#include <algorithm>
#include <limits>

namespace Ledgerwick {

bool HasBytes(std::string_view aBytes, std::uint64_t aOffset, std::uint64_t aLength)
{
    // Subtracting avoids the sum of offset and length, which could wrap round for large values. An
    // offset equal to the size passes only with length 0.
    return aOffset <= aBytes.size() && aBytes.size() - aOffset >= aLength;
}

// Leaves aValue as it was when the bytes are not there.
bool ReadU16(std::string_view aBytes, std::uint64_t aOffset, std::uint16_t& aValue)
{
    if (!HasBytes(aBytes, aOffset, 2))
        return false;
    // Unsigned bytes keep the sign from spreading into the result. The low byte comes first, so 34
    // 12 reads as 0x1234.
    const auto* p = reinterpret_cast<const unsigned char*>(aBytes.data() + aOffset);
    aValue = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    return true;
}

bool ReadU32(std::string_view aBytes, std::uint64_t aOffset, std::uint32_t& aValue)
{
    if (!HasBytes(aBytes, aOffset, 4))
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(aBytes.data() + aOffset);
    aValue = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
             (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return true;
}

std::optional<TPeFile> TPeFile::Open(std::string_view aBytes)
{
    std::uint32_t lfanew = 0;
    if (aBytes.size() < 64 || aBytes.substr(0, 2) != "MZ" || !ReadU32(aBytes, 60, lfanew))
        return std::nullopt;
    // e_lfanew is signed: a value with the top bit set is negative.
    if (lfanew == 0 || lfanew > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    TPeFile file(aBytes);
    file.FHeaderOffset = lfanew;
    std::uint16_t sectionCount = 0;
    // The signature's length is given because its zero bytes would otherwise end the literal
    // early. It takes 4 bytes and the file header 20, so the optional header starts at +24.
    if (!HasBytes(aBytes, lfanew, 4) || aBytes.substr(lfanew, 4) != std::string_view("PE\0\0", 4) ||
        !ReadU16(aBytes, std::uint64_t{lfanew} + 6, sectionCount) ||
        !ReadU16(aBytes, std::uint64_t{lfanew} + 20, file.FSizeOfOptionalHeader) ||
        !ReadU16(aBytes, std::uint64_t{lfanew} + 24, file.FMagic))
        return std::nullopt;
    // The section table follows the optional header, whose size the file itself states: with
    // lfanew 128 and a size of 224 it starts at 376.
    const std::uint64_t table = std::uint64_t{lfanew} + 24 + file.FSizeOfOptionalHeader;
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t header = table + 40 * i;
        // A table cut off by the end of the bytes keeps the sections read so far.
        if (!HasBytes(aBytes, header, 40))
            break;
        TSection section{};
        ReadU32(aBytes, header + 8, section.VirtualSize);
        ReadU32(aBytes, header + 12, section.VirtualAddress);
        ReadU32(aBytes, header + 16, section.SizeOfRawData);
        ReadU32(aBytes, header + 20, section.PointerToRawData);
        file.FSections.push_back(section);
    }
    return file;
}

std::optional<std::uint32_t> TPeFile::RvaToFileOffset(std::uint32_t aRva) const
{
    for (const TSection& section : FSections) {
        // Either size can be the larger, and the larger one bounds the section. It is held in 64
        // bits so that start plus span cannot wrap. A section at 0x1000 with raw data at 0x400
        // maps 0x1234 to 0x634.
        const std::uint64_t span = std::max(section.VirtualSize, section.SizeOfRawData);
        if (section.VirtualAddress <= aRva && aRva < section.VirtualAddress + span) {
            const std::uint64_t offset = std::uint64_t{aRva} - section.VirtualAddress + section.PointerToRawData;
            // The offset is not compared with the length of the bytes, so callers check it before
            // reading there.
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
        // PE32+ has wider fields ahead of the directories, so both positions lie 16 bytes further
        // on.
        countField = 108;
        firstEntry = 112;
    } else {
        return std::nullopt;
    }
    const std::uint64_t optionalHeader = std::uint64_t{FHeaderOffset} + 24;
    const std::uint64_t entry = firstEntry + 8 * std::uint64_t{aIndex};
    std::uint32_t count = 0;
    TDataDirectory directory;
    // An entry must lie inside the optional header and below the stated count. Entry 1 of a PE32
    // file starts at 104, so the header needs at least 112 bytes.
    if (entry + 8 > FSizeOfOptionalHeader || !ReadU32(FBytes, optionalHeader + countField, count) || aIndex >= count ||
        !ReadU32(FBytes, optionalHeader + entry, directory.Rva) ||
        !ReadU32(FBytes, optionalHeader + entry + 4, directory.Size))
        return std::nullopt;
    return directory;
}

}  // namespace Ledgerwick
