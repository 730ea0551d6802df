#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Ledgerwick {

/// SipHash-2-4 of bytes fed in any number of parts, under a 128-bit key.
class TSipHash {
public:
    TSipHash(std::uint64_t aKey0, std::uint64_t aKey1);

    void Add(std::string_view aBytes);
    /// The value of all the bytes added so far.
    std::uint64_t Value() const;

private:
    void Compress(std::uint64_t aWord);

    std::array<std::uint64_t, 4> FState;
    std::uint64_t FPending = 0;
    std::size_t FLength = 0;
};

/// What tells two texts apart without keeping them: SipHash-2-4 of the bytes under two keys that are drawn once
/// per process from the system's random source, so that no file can be made to give two of its texts one digest;
/// two different texts share one with a chance of about 2^-128.
using TTextDigest = std::array<std::uint64_t, 2>;

/// A digest of bytes fed in parts: the same as DigestOf of all of them at once. Raises std::system_error when the
/// system gives no random numbers for the keys.
class TTextDigester {
public:
    TTextDigester();

    void Add(std::string_view aBytes);
    TTextDigest Digest() const;

private:
    TSipHash FFirst;
    TSipHash FSecond;
};

TTextDigest DigestOf(std::string_view aBytes);

}  // namespace Ledgerwick
