#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Ledgerwick {

/// The bytes of one of the program's own resources, found by name; they stay valid until the program ends. On
/// Windows these are RCDATA resources of the executable; elsewhere the build embeds them as a table. A name
/// that is not there raises EResourceNotFound naming it.
std::string_view ResourceBytes(std::string_view aName);

/// The bytes of the program's own application manifest (RT_MANIFEST 1 on Windows, the embedded APP_MANIFEST
/// elsewhere); nothing when it is missing, empty or cannot be loaded. Never raises.
std::optional<std::string> OwnManifestBytes();

}  // namespace Ledgerwick
