#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace Ledgerwick {

/// One string of a version resource's string table. Texts are UTF-8; Value runs up to the first zero character.
struct TVersionString {
    std::string Key;
    std::string Value;
    /// The length the resource declares for the value; 0 means the string has no value.
    std::uint16_t ValueLength = 0;
};

/// A string table of a version resource, named by language and code page in eight hexadecimal digits.
struct TVersionStringTable {
    std::string Key;
    std::vector<TVersionString> Strings;
};

struct TVersionTranslation {
    std::uint16_t Language = 0;
    std::uint16_t CodePage = 0;
};

/// What a version resource holds, in resource order.
struct TVersionInfo {
    bool HasFixedInfo = false;
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    /// The whole pairs of "\VarFileInfo\Translation".
    std::vector<TVersionTranslation> Translations;
    /// The tables below "\StringFileInfo".
    std::vector<TVersionStringTable> StringTables;
};

/// Resources of a PE32 or PE32+ image, read by position with every offset bounds-checked: only the headers, the
/// directories on the way and the one resource are fetched, and the image is never loaded or run. A resource is
/// looked up by type and name (names compare without regard to ASCII case); of its languages the neutral one is
/// taken when present, else the first listed. Nothing is raised for the content; anything missing or damaged
/// gives nothing. Only a source that fails to read raises its own error.

/// The version resource (type 16, id 1).
std::optional<TVersionInfo> ReadPeVersionInfo(const TByteSource& aImage);
std::optional<TVersionInfo> ReadPeVersionInfo(std::string_view aImage);

/// The bytes of the RCDATA resource (type 10) of that name.
std::optional<std::string> ReadPeRcData(const TByteSource& aImage, std::string_view aName);
std::optional<std::string> ReadPeRcData(std::string_view aImage, std::string_view aName);

/// The bytes of the manifest (type 24, id 1).
std::optional<std::string> ReadPeManifest(std::string_view aImage);

/// UTF-16 little-endian text up to its first zero character (or its end) as UTF-8.
std::string Utf16zToUtf8(std::string_view aBytes);

}  // namespace Ledgerwick
