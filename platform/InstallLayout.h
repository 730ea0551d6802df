#pragma once

#include <string>

namespace Ledgerwick {

/// The folder in which an installed program keeps the data files it ships, found from the running executable's
/// folder: "../share/ledgerwick" from it where programs are installed by prefix (bin beside share). Empty on
/// Windows, where those files stay beside the executable. Never raises.
std::string InstalledDataFolder();

}  // namespace Ledgerwick
