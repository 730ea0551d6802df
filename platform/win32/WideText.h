#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// Helpers of the Windows backends, which talk to the system in UTF-16 while the program holds UTF-8.

/// UTF-8 to UTF-16; ill-formed sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view aText);

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view aText);

/// The path in the form the wide file functions take beyond 260 characters: made absolute and prefixed with
/// \\?\ (\\?\UNC\ for a share). A path that already has such a prefix, and one that cannot be made absolute,
/// is passed as it is.
std::wstring LongPath(const std::string& aPath);

/// The system's text for an error code of GetLastError, without the line break that ends it.
std::string SystemErrorText(unsigned long aError);

}  // namespace Ledgerwick
