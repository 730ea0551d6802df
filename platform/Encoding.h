#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Ledgerwick {

/// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view aBytes);

/// The bytes as UTF-8 text, each byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string Utf8WithReplacements(std::string_view aBytes);

/// The bytes as UTF-8 text, each byte that is not part of a well-formed sequence written as \xNN (two lower-case
/// hexadecimal digits), so that a name that is not UTF-8 can still be shown and told apart.
std::string EscapeInvalidUtf8(std::string_view aBytes);

/// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& aOut, char32_t aCodePoint);

/// UTF-16 code units (in the given byte order) to UTF-8; an unpaired surrogate becomes U+FFFD and a trailing
/// odd byte is dropped.
std::string Utf16ToUtf8(std::string_view aBytes, bool aBigEndian);
std::string Utf16ToUtf8(std::u16string_view aUnits);

/// Text in the system's ANSI code page to UTF-8. Off Windows the ANSI code page is Windows-1252.
std::string AnsiToUtf8(std::string_view aBytes);

/// How many of the bytes, from the first, end where a character of UTF-8 may end: a sequence that the end of
/// the bytes leaves incomplete (at most three bytes) is left for the bytes that follow, so that a text decoded
/// or checked piece by piece (Utf8WithReplacements, IsValidUtf8) gives what it gives whole. All of them when
/// nothing is left incomplete; fewer than all only when some of the last three bytes are kept back.
std::size_t Utf8PieceLength(std::string_view aBytes);

/// The same for text in the ANSI code page (AnsiToUtf8): how many of the bytes end with a whole character. Off
/// Windows, where a character is one byte, all of them.
std::size_t AnsiPieceLength(std::string_view aBytes);

/// How the bytes of a text file are decoded: as UTF-8 when valid, else in the ANSI code page (no byte-order mark);
/// or as what a byte-order mark names.
enum class TTextEncoding { teUnmarked, teUtf8, teUtf16Le, teUtf16Be };

/// The byte-order mark a text begins with: UTF-8, UTF-16 LE or UTF-16 BE, tested in this order; teUnmarked with
/// a length of 0 when there is none.
struct TByteOrderMark {
    TTextEncoding Encoding = TTextEncoding::teUnmarked;
    std::size_t Length = 0;
};
TByteOrderMark FindByteOrderMark(std::string_view aBytes);

/// Bytes that follow a mark (or have none) as UTF-8 text, decoded as the encoding says; what is not well-formed
/// after a UTF-8 mark becomes U+FFFD.
std::string DecodeAs(std::string_view aBytes, TTextEncoding aEncoding);

/// Decodes the bytes of a text file: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE (tested in this
/// order) and is dropped; without one the bytes are taken as UTF-8 when valid, else in the ANSI code page. What
/// is not well-formed after a UTF-8 mark becomes U+FFFD, so the result is always UTF-8.
std::string DecodeText(std::string_view aBytes);
/// As above, but valid UTF-8 without a mark is handed back as it is, without a copy.
std::string DecodeText(std::string&& aBytes);

}  // namespace Ledgerwick
