#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace Ledgerwick {

/// Bytes read by position from something of a known size, so that a reader fetches only the parts it uses and
/// never more than there is.
class TByteSource {
public:
    virtual ~TByteSource() = default;

    virtual std::uint64_t Size() const = 0;

    /// The aLength bytes at the offset, or false when they do not lie wholly inside. A source that fails to read
    /// raises its own error.
    bool Read(std::uint64_t aOffset, std::uint64_t aLength, std::string& aBytes) const
    {
        if (aOffset > Size() || Size() - aOffset < aLength || aLength > std::numeric_limits<std::size_t>::max())
            return false;
        aBytes = Fetch(aOffset, static_cast<std::size_t>(aLength));
        return true;
    }

    /// Up to aLength bytes at the offset: fewer where the source ends, none from an offset at or past its end.
    std::string ReadUpTo(std::uint64_t aOffset, std::uint64_t aLength) const
    {
        if (aOffset >= Size())
            return {};
        std::uint64_t length = Size() - aOffset;
        if (aLength < length)
            length = aLength;
        if (length > std::numeric_limits<std::size_t>::max())
            length = std::numeric_limits<std::size_t>::max();
        return Fetch(aOffset, static_cast<std::size_t>(length));
    }

protected:
    /// Exactly aLength bytes at the offset, which the callers above have checked against Size.
    virtual std::string Fetch(std::uint64_t aOffset, std::size_t aLength) const = 0;
};

/// Bytes held in memory, which must outlive the object.
class TMemoryBytes : public TByteSource {
public:
    explicit TMemoryBytes(std::string_view aBytes) : FBytes(aBytes) {}
    std::uint64_t Size() const override { return FBytes.size(); }

protected:
    std::string Fetch(std::uint64_t aOffset, std::size_t aLength) const override
    {
        return std::string(FBytes.substr(static_cast<std::size_t>(aOffset), aLength));
    }

private:
    std::string_view FBytes;
};

}  // namespace Ledgerwick
