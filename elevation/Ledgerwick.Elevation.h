#pragma once

namespace Ledgerwick {

/// The administrator rights of the running program.
class TElevation {
public:
    TElevation() = delete;

    /// True when the process runs elevated; asked anew on every call. Never raises.
    static bool IsElevated();
};

}  // namespace Ledgerwick
