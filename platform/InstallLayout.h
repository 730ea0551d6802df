#pragma once

#include <string>

namespace Ledgerwick {

/// The folder in which an installed program keeps the data files it ships, found from the running executable's
/// folder: "../share/ledgerwick" from it where programs are installed by prefix (bin beside share). Empty on
/// Windows, where those files stay beside the executable. Never raises.
std::string InstalledDataFolder();

/// Where the installation puts the program's own SBOM, ledgerwick.cdx.json: beside the executable on Windows,
/// elsewhere in InstalledDataFolder, as a path without "..". Empty when the executable's path is not known; the
/// file need not be there (a build tree has none). Never raises.
std::string OwnSbomFile();

}  // namespace Ledgerwick
