#pragma once

#include <cstdint>
#include <string>

namespace Ledgerwick {

enum class TLogLevel : std::uint8_t { llInfo = 0, llOk = 1, llWarning = 2, llError = 3 };

/// "Info", "OK", "Warning" or "Error"; a value outside the four gives "Info".
std::string LevelText(TLogLevel aLevel);

}  // namespace Ledgerwick
