#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// Removes every character up to U+0020 (blanks and control characters) from both ends.
std::string Trim(std::string_view aText);

/// Folds only the letters A to Z; every other byte, UTF-8 sequences included, stays as it is.
char AsciiLowerChar(char aChar);
std::string AsciiLower(std::string_view aText);

/// Equality with only A to Z folded.
bool SameTextAscii(std::string_view aLeft, std::string_view aRight);

/// Three-way comparison with only A to Z folded; the rest compares by byte, which for UTF-8 is code point order.
int CompareTextAscii(std::string_view aLeft, std::string_view aRight);

/// Whether aPart occurs anywhere in aText, with only A to Z folded.
bool ContainsTextAscii(std::string_view aText, std::string_view aPart);

bool EndsWith(std::string_view aText, std::string_view aSuffix);
bool StartsWith(std::string_view aText, std::string_view aPrefix);

/// The text cut after aMaxCharacters UTF-8 characters and followed by "…" (U+2026) when it has more; a byte that
/// is not UTF-8 counts as a character of its own. Quoted names and values stay one short line this way.
std::string CutToCharacters(std::string_view aText, std::size_t aMaxCharacters);

/// The text with every byte that aKeeps refuses written as "%" and two upper-case hexadecimal digits, as URIs
/// and package URLs take them.
std::string PercentEncode(std::string_view aText, bool (*aKeeps)(unsigned char));

/// Reads a whole text as a signed 32-bit decimal integer with an optional sign; false for anything else.
bool TryParseInt32(std::string_view aText, int& aValue);

}  // namespace Ledgerwick
