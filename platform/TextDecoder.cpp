#include "platform/TextDecoder.h"

#include <algorithm>

namespace Ledgerwick {

namespace {

// How many of the bytes of a piece that is not the last end with a whole character, as the encoding reads them.
std::size_t WholeLength(std::string_view aBytes, TTextEncoding aEncoding)
{
    switch (aEncoding) {
    case TTextEncoding::teUtf8:
        return Utf8PieceLength(aBytes);
    case TTextEncoding::teUtf16Le:
    case TTextEncoding::teUtf16Be: {
        // A high surrogate at the end waits for the unit that may pair with it.
        std::size_t length = aBytes.size() & ~std::size_t{1};
        if (length >= 2) {
            const bool big = aEncoding == TTextEncoding::teUtf16Be;
            const auto high = static_cast<unsigned char>(aBytes[length - (big ? 2 : 1)]);
            if (high >= 0xD8 && high <= 0xDB)
                length -= 2;
        }
        return length;
    }
    case TTextEncoding::teUnmarked:
        break;
    }
    return AnsiPieceLength(aBytes);
}

}  // namespace

TTextDecoder::TTextDecoder(std::string_view aBytes, TTextEncoding aEncoding, std::size_t aPieceBytes)
    : FBytes(aBytes), FEncoding(aEncoding), FPieceBytes(std::max<std::size_t>(aPieceBytes, 1))
{
    FAsIs = (aEncoding == TTextEncoding::teUnmarked || aEncoding == TTextEncoding::teUtf8) && IsValidUtf8(aBytes);
}

std::string_view TTextDecoder::Next()
{
    while (FPos < FBytes.size()) {
        // A piece too short to hold one whole character grows until it does or reaches the end.
        std::string_view piece;
        std::size_t length = 0;
        for (std::size_t size = FPieceBytes;; size *= 2) {
            piece = FBytes.substr(FPos, size);
            const bool last = FPos + piece.size() == FBytes.size();
            length = FAsIs || last ? piece.size() : WholeLength(piece, FEncoding);
            if (length > 0 || last)
                break;
        }
        piece = piece.substr(0, length);
        FPos += length;
        const std::string_view decoded = Decode(piece);
        if (!decoded.empty())
            return decoded;
    }
    return {};
}

std::string_view TTextDecoder::Decode(std::string_view aBytes)
{
    if (FAsIs)
        return aBytes;
    // Unmarked bytes that are not UTF-8 are in the ANSI code page.
    FPiece = FEncoding == TTextEncoding::teUnmarked ? AnsiToUtf8(aBytes) : DecodeAs(aBytes, FEncoding);
    return FPiece;
}

}  // namespace Ledgerwick
