#include "elevation/Ledgerwick.Elevation.h"

#include "platform/ProcessToken.h"

namespace Ledgerwick {

bool TElevation::IsElevated()
{
    return ProcessIsElevated();
}

}  // namespace Ledgerwick
