#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Encoding.h"

namespace Ledgerwick {

/// The bytes of a text file decoded to UTF-8 piece by piece, each piece what DecodeAs makes of the bytes in
/// turn, so that a reader of a long text in UTF-16 or the ANSI code page never holds all of it decoded.
/// Together the pieces are exactly DecodeAs of all the bytes.
class TTextDecoder {
public:
    /// About how many bytes each piece decodes.
    static constexpr std::size_t PieceBytes = std::size_t{64} << 10;

    /// aBytes: the bytes after the byte-order mark (FindByteOrderMark), which must outlive the decoder. Bytes
    /// without a mark, or after a UTF-8 mark, that are well-formed UTF-8 are handed out as they are.
    TTextDecoder(std::string_view aBytes, TTextEncoding aEncoding, std::size_t aPieceBytes = PieceBytes);

    /// True when the pieces are the bytes themselves.
    bool AsIs() const { return FAsIs; }
    /// The bytes as they were given.
    std::string_view Bytes() const { return FBytes; }

    /// The next piece, never empty; empty once the text is over. Valid until the next call.
    std::string_view Next();

private:
    std::string_view Decode(std::string_view aBytes);

    std::string_view FBytes;
    TTextEncoding FEncoding;
    std::size_t FPieceBytes;
    bool FAsIs = false;
    std::size_t FPos = 0;
    std::string FPiece;
};

}  // namespace Ledgerwick
