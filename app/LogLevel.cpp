/*
 * Names the log levels for display; llInfo has no case of its own and shares the default.
 */
#include "app/LogLevel.h"

namespace Ledgerwick {

std::string LevelText(TLogLevel aLevel)
{
    switch (aLevel) {
    case TLogLevel::llOk:
        return "OK";
    case TLogLevel::llWarning:
        return "Warning";
    case TLogLevel::llError:
        return "Error";
    default:
        return "Info";
    }
}

}  // namespace Ledgerwick
