/*
 * Elevated means an effective user ID of 0, root.
 */
#include "platform/ProcessToken.h"

#include <unistd.h>

namespace Ledgerwick {

bool ProcessIsElevated()
{
    return geteuid() == 0;
}

}  // namespace Ledgerwick
