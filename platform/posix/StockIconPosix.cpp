/*
 * Answers with an empty icon on this platform.
 */
#include "platform/StockIcon.h"

namespace Ledgerwick {

TIconPixels StockShieldIcon()
{
    return {};
}

}  // namespace Ledgerwick
