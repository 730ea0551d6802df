#include "platform/Display.h"

#include "platform/Environment.h"

namespace Ledgerwick {

bool DisplayNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const auto value = EnvironmentVariable(name); value && !value->empty())
            return true;
    }
    return false;
}

}  // namespace Ledgerwick
