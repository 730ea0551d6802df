#include "platform/TextDigest.h"

#include <random>

namespace Ledgerwick {

namespace {

constexpr std::uint64_t Rotated(std::uint64_t aValue, int aBits)
{
    return (aValue << aBits) | (aValue >> (64 - aBits));
}

void Round(std::array<std::uint64_t, 4>& v)
{
    v[0] += v[1];
    v[1] = Rotated(v[1], 13);
    v[1] ^= v[0];
    v[0] = Rotated(v[0], 32);
    v[2] += v[3];
    v[3] = Rotated(v[3], 16);
    v[3] ^= v[2];
    v[0] += v[3];
    v[3] = Rotated(v[3], 21);
    v[3] ^= v[0];
    v[2] += v[1];
    v[1] = Rotated(v[1], 17);
    v[1] ^= v[2];
    v[2] = Rotated(v[2], 32);
}

struct TKeys {
    std::array<std::uint64_t, 4> Words;
};

const TKeys& ProcessKeys()
{
    static const TKeys keys = [] {
        std::random_device source;
        TKeys drawn{};
        for (std::uint64_t& word : drawn.Words)
            word = (std::uint64_t{source()} << 32) ^ source();
        return drawn;
    }();
    return keys;
}

}  // namespace

TSipHash::TSipHash(std::uint64_t aKey0, std::uint64_t aKey1)
    : FState{aKey0 ^ 0x736f6d6570736575ULL, aKey1 ^ 0x646f72616e646f6dULL, aKey0 ^ 0x6c7967656e657261ULL,
             aKey1 ^ 0x7465646279746573ULL}
{
}

void TSipHash::Compress(std::uint64_t aWord)
{
    FState[3] ^= aWord;
    Round(FState);
    Round(FState);
    FState[0] ^= aWord;
}

void TSipHash::Add(std::string_view aBytes)
{
    std::size_t i = 0;
    const auto addByte = [&] {
        FPending |= std::uint64_t{static_cast<unsigned char>(aBytes[i++])} << (8 * (FLength % 8));
        if (++FLength % 8 == 0) {
            Compress(FPending);
            FPending = 0;
        }
    };
    while (i < aBytes.size() && FLength % 8 != 0)
        addByte();
    // Whole words are read little-endian, whatever the machine's order.
    for (; aBytes.size() - i >= 8; i += 8) {
        std::uint64_t word = 0;
        for (int k = 7; k >= 0; --k)
            word = (word << 8) | static_cast<unsigned char>(aBytes[i + static_cast<std::size_t>(k)]);
        Compress(word);
        FLength += 8;
    }
    while (i < aBytes.size())
        addByte();
}

std::uint64_t TSipHash::Value() const
{
    TSipHash last = *this;
    const std::uint64_t word = last.FPending | (std::uint64_t{last.FLength & 0xFF} << 56);
    last.Compress(word);
    last.FState[2] ^= 0xFF;
    for (int i = 0; i < 4; ++i)
        Round(last.FState);
    return last.FState[0] ^ last.FState[1] ^ last.FState[2] ^ last.FState[3];
}

TTextDigester::TTextDigester()
    : FFirst(ProcessKeys().Words[0], ProcessKeys().Words[1]), FSecond(ProcessKeys().Words[2], ProcessKeys().Words[3])
{
}

void TTextDigester::Add(std::string_view aBytes)
{
    FFirst.Add(aBytes);
    FSecond.Add(aBytes);
}

TTextDigest TTextDigester::Digest() const
{
    return {FFirst.Value(), FSecond.Value()};
}

TTextDigest DigestOf(std::string_view aBytes)
{
    TTextDigester digester;
    digester.Add(aBytes);
    return digester.Digest();
}

}  // namespace Ledgerwick
