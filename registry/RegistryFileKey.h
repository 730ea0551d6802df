#pragma once

#include <memory>
#include <string>

#include "platform/Registry.h"

namespace Ledgerwick {

/// The file that stands in for the registry off Windows: $LEDGERWICK_REGISTRY, else ledgerwick/registry.json in
/// the configuration folder of the XDG base directories (which ignore a relative $XDG_CONFIG_HOME); "" when there
/// is no home folder to put it in.
std::string StandInRegistryFile();

/// A key of the registry kept in the file, as OpenRegistryKey answers it: nullptr when the key does not exist
/// and is only read, or cannot be created. Every call of the key reads the file afresh, so that it sees what
/// other processes and hand edits put there; writes change only their own value and keep the rest of the file.
/// With aAsElevatingUser the file is reached with the rights of the user who asked for this elevated instance
/// (TRegistryDocument::Load).
std::unique_ptr<TRegistryKey> OpenFileRegistryKey(const std::string& aFile, TRegHive aHive, const std::string& aPath,
                                                  TRegAccess aAccess, bool aAsElevatingUser = false);

}  // namespace Ledgerwick
