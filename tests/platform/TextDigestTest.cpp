/*
 * Checks that the keyed hash and the text digest depend on the bytes alone and not on how they are
 * split between calls of Add.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/TextDigest.h"

namespace Ledgerwick {
namespace {

TEST(SipHash, GivesTheValuesOfItsReferenceInAnyParts)
{
    // The reference implementation's key 00..0f over the bytes 00, 01, ... (its vectors of length 0 and 15).
    const std::uint64_t key0 = 0x0706050403020100ULL;
    // The key is read little-endian: 00 is the lowest byte of key0 and 0F the highest of key1.
    const std::uint64_t key1 = 0x0F0E0D0C0B0A0908ULL;
    std::string bytes;
    for (char c = 0; c < 15; ++c)
        bytes += c;
    EXPECT_EQ(TSipHash(key0, key1).Value(), 0x726FDB47DD0E0E31ULL);
    // The first and last splits add an empty part, which must change nothing.
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        TSipHash hash(key0, key1);
        hash.Add(bytes.substr(0, split));
        hash.Add(bytes.substr(split));
        EXPECT_EQ(hash.Value(), 0xA129CA6149BE45E5ULL) << "split at " << split;
    }
}

TEST(TextDigest, TellsTextsApartWhateverPartsTheyComeIn)
{
    const std::string text(1000, 'x');
    TTextDigester digester;
    // 1000 is 142 times 7 plus 6, so the last part is shorter.
    for (std::size_t at = 0; at < text.size(); at += 7)
        digester.Add(std::string_view(text).substr(at, 7));
    EXPECT_EQ(digester.Digest(), DigestOf(text));
    EXPECT_NE(DigestOf(text), DigestOf(text + "y"));
    EXPECT_NE(DigestOf("a"), DigestOf(std::string("a\0", 2))) << "the length counts";
    EXPECT_NE(DigestOf(""), DigestOf(std::string(1, '\0')));
}

}  // namespace
}  // namespace Ledgerwick
