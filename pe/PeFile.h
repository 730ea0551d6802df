#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace Ledgerwick {

/// Little-endian numbers at an offset of bytes in memory; false when they do not lie wholly inside. Offsets are
/// 64-bit so that a 32-bit offset plus a 32-bit length never wraps.
bool ReadU16(std::string_view aBytes, std::uint64_t aOffset, std::uint16_t& aValue);
bool ReadU32(std::string_view aBytes, std::uint64_t aOffset, std::uint32_t& aValue);

/// True when the bytes from the offset on hold at least aLength bytes.
bool HasBytes(std::string_view aBytes, std::uint64_t aOffset, std::uint64_t aLength);

/// The headers of a PE image, read by position from its source, which must outlive the object. Only the headers
/// and the section table are read here; the readers built on it fetch the few parts they need, so the cost of a
/// file does not grow with the size of its code. Nothing here loads or runs the image.
class TPeFile {
public:
    static constexpr std::uint16_t MagicPe32 = 0x10B;
    static constexpr std::uint16_t MagicPe32Plus = 0x20B;

    /// The headers, or nothing unless the source holds at least 64 bytes starting with "MZ", an e_lfanew greater
    /// than 0, the signature "PE\0\0" there and a file header with the optional header's magic. A source that
    /// fails to read raises its own error.
    static std::optional<TPeFile> Open(const TByteSource& aSource);

    const TByteSource& Source() const { return *FSource; }
    /// File offset of the PE signature.
    std::uint32_t HeaderOffset() const { return FHeaderOffset; }
    std::uint16_t Magic() const { return FMagic; }
    /// The 32-bit number at an offset counted from the PE signature, within the signature, the file header and
    /// the optional header (at least its first 108 bytes, whatever it says about its own size); false when the
    /// file ends before it.
    bool HeaderU32(std::uint32_t aOffset, std::uint32_t& aValue) const;

    /// The file offset of a relative virtual address: the first section in table order whose range (the larger of
    /// its virtual and raw sizes) holds it, looking only at the section headers before the first one that does not
    /// lie wholly inside the file. Nothing when no section holds it or the offset does not fit a non-negative
    /// 32-bit signed number.
    std::optional<std::uint32_t> RvaToFileOffset(std::uint32_t aRva) const;

    /// Address and size of data directory entry aIndex of a PE32 or PE32+ optional header; nothing when the
    /// header does not hold that entry.
    struct TDataDirectory {
        std::uint32_t Rva = 0;
        std::uint32_t Size = 0;
    };
    std::optional<TDataDirectory> DataDirectory(std::uint32_t aIndex) const;

    /// True when the file holds its whole section table and the raw data of every section: of a file cut short
    /// the readers would find only part, and take what is missing for absent.
    bool IsWhole() const;

private:
    struct TSection {
        std::uint32_t VirtualSize;
        std::uint32_t VirtualAddress;
        std::uint32_t SizeOfRawData;
        std::uint32_t PointerToRawData;
    };

    explicit TPeFile(const TByteSource& aSource) : FSource(&aSource) {}

    const TByteSource* FSource;
    std::uint32_t FHeaderOffset = 0;
    /// The bytes from the PE signature to the end of the optional header, as far as the file holds them.
    std::string FHeaders;
    std::uint16_t FMagic = 0;
    std::uint16_t FSizeOfOptionalHeader = 0;
    std::uint16_t FSectionsDeclared = 0;
    std::vector<TSection> FSections;
};

}  // namespace Ledgerwick
