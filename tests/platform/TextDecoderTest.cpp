/*
 * Checks that decoding a text piece by piece gives the same UTF-8 as decoding it in one go.
 * DecodeAs supplies the expected text, so these tests hold the two ways together and do not spell
 * out the decoded text itself. The rest covers input handed out without a copy and the place where
 * a piece of UTF-8 may be cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/TextDecoder.h"

namespace Ledgerwick {
namespace {

// An empty piece means the end, so the decoder must not hand one out earlier, even when the bytes
// read so far make no whole character. The decoder comes by reference, so the caller can go on
// asking it afterwards.
std::string AllPieces(TTextDecoder& aDecoder)
{
    std::string text;
    for (std::string_view piece = aDecoder.Next(); !piece.empty(); piece = aDecoder.Next())
        text += piece;
    return text;
}

TEST(TextDecoder, PiecesOfAnySizeMakeWhatTheBytesDecodeToWhole)
{
    struct TCase {
        const char* Name;
        TTextEncoding Encoding;
        std::string Bytes;
    };
    const std::string letters = "K\xC3\xB6ln \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA6";
    // The UTF-16 rows give their lengths because a literal with zero bytes would otherwise end at
    // the first one. They hold surrogate pairs as well as halves without a partner.
    const std::vector<TCase> cases = {
        {"UTF-8 without a mark", TTextEncoding::teUnmarked, letters},
        {"Windows-1252", TTextEncoding::teUnmarked, "K\xF6ln \x80 \x85\x85\x85 \x9F \x81"},
        {"Windows-1252 beside UTF-8", TTextEncoding::teUnmarked, letters + "\x85" + letters},
        {"UTF-8 after a mark", TTextEncoding::teUtf8, letters},
        {"UTF-8 after a mark, broken", TTextEncoding::teUtf8,
         "\xE2\x82 \xF0\x9F\x98 \xC0\xAF \xED\xA0\x80 \xFF\xE2\xE2\x82\xAC \x80\x80 " + letters + "\xF0\x9F"},
        {"UTF-16 LE", TTextEncoding::teUtf16Le, std::string("K\0\xF6\0\x3D\xD8\x00\xDE\x3D\xD8x\0\x00\xDE!\0", 16)},
        {"UTF-16 LE ending in a high surrogate and an odd byte", TTextEncoding::teUtf16Le,
         std::string("K\0\x3D\xD8\x3D\xD8x", 7)},
        {"UTF-16 BE", TTextEncoding::teUtf16Be, std::string("\0K\0\xF6\xD8\x3D\xDE\x00\xDC\x00\xD8\x3D", 12)},
        {"nothing", TTextEncoding::teUtf16Be, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string whole = DecodeAs(c.Bytes, c.Encoding);
        // Size 1 cuts every sequence of several bytes, odd sizes split UTF-16 units, and 9 exceeds
        // two of the longest UTF-8 sequences.
        for (std::size_t size = 1; size <= 9; ++size) {
            TTextDecoder decoder(c.Bytes, c.Encoding, size);
            EXPECT_EQ(AllPieces(decoder), whole) << "pieces of " << size << " bytes";
        }
        TTextDecoder decoder(c.Bytes, c.Encoding);
        EXPECT_EQ(AllPieces(decoder), whole);
        EXPECT_TRUE(decoder.Next().empty()) << "the end stays the end";
    }
}

TEST(TextDecoder, UTF8IsHandedOutAsItIs)
{
    const std::string bytes = "K\xC3\xB6ln";
    for (const TTextEncoding encoding : {TTextEncoding::teUnmarked, TTextEncoding::teUtf8}) {
        TTextDecoder decoder(bytes, encoding);
        EXPECT_TRUE(decoder.AsIs());
        // Equal addresses prove that the piece is a view of the input and no copy, so the input
        // must outlive the decoder.
        EXPECT_EQ(decoder.Next().data(), bytes.data());
    }
    EXPECT_FALSE(TTextDecoder("K\xF6ln", TTextEncoding::teUnmarked).AsIs());
    EXPECT_FALSE(TTextDecoder(bytes, TTextEncoding::teUtf16Le).AsIs());
}

TEST(Utf8PieceLength, KeepsBackOnlyASequenceTheEndCuts)
{
    struct TCase {
        std::string Bytes;
        std::size_t Length;
    };
    // "a\xE2\x82" gives 1, as E2 announces three bytes and the third is still to come.
    // Continuation bytes without a lead byte are not kept back, because no later byte could
    // complete them.
    const std::vector<TCase> cases = {
        {"", 0},
        {"ab", 2},
        {"a\xC3\xB6", 3},
        {"a\xC3", 1},
        {"a\xE2\x82", 1},
        {"a\xF0\x9F\x98", 1},
        {"\xF0\x9F\x98\x80", 4},
        {"a\x80\x80\x80", 4},
        {"\xE2\x82\xAC\xE2", 3},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Utf8PieceLength(c.Bytes), c.Length) << c.Bytes;
}

}  // namespace
}  // namespace Ledgerwick
