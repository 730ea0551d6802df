#include "platform/Display.h"

namespace Ledgerwick {

bool DisplayNamed()
{
    return true;
}

}  // namespace Ledgerwick
