#pragma once

#include <string_view>

namespace Ledgerwick {

/// The bytes of one of the program's own resources, found by name; they stay valid until the program ends. On
/// Windows these are RCDATA resources of the executable; elsewhere the build embeds them as a table. A name
/// that is not there raises EResourceNotFound naming it.
std::string_view ResourceBytes(std::string_view aName);

}  // namespace Ledgerwick
