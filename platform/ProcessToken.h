#pragma once

namespace Ledgerwick {

/// True when the process runs with administrator rights: an elevated token on Windows, the effective user root
/// elsewhere. Never raises; anything that cannot be asked answers false.
bool ProcessIsElevated();

/// True on Windows, where the system reads the program's manifest and its compatibility layers when it starts
/// it, so that a demand or a mark for administrator rights takes effect; elsewhere nothing reads either.
#ifdef _WIN32
inline constexpr bool SystemEnforcesElevationMarks = true;
#else
inline constexpr bool SystemEnforcesElevationMarks = false;
#endif

}  // namespace Ledgerwick
