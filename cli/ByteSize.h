#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Ledgerwick {

/// A number of bytes as an option gives it: decimal digits, optionally followed by K, M or G (either case) for
/// 1024, 1024² or 1024³ bytes. Nothing for any other text or a number that does not fit 64 bits.
std::optional<std::uint64_t> ParseByteSize(std::string_view aText);

}  // namespace Ledgerwick
