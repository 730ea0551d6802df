#pragma once

#include <cstdint>
#include <string>

namespace Ledgerwick {

/// The bytes of the process's standard input up to its end, at most aLimit of them (the rest is left unread),
/// as they come: no line-break translation. No standard input at all reads as empty. Raises EInOutError with
/// the system's reason when reading fails.
std::string ReadStandardInput(std::uint64_t aLimit);

}  // namespace Ledgerwick
