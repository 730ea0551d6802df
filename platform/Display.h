#pragma once

namespace Ledgerwick {

/// False where windows need a display that the environment names and it names none: off Windows, when neither
/// DISPLAY nor WAYLAND_DISPLAY holds a value. Always true on Windows. Never raises.
bool DisplayNamed();

}  // namespace Ledgerwick
