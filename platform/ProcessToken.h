#pragma once

namespace Ledgerwick {

/// True when the process runs with administrator rights: an elevated token on Windows, the effective user root
/// elsewhere. Never raises; anything that cannot be asked answers false.
bool ProcessIsElevated();

}  // namespace Ledgerwick
