#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Ledgerwick {

/// Adds what a caller needs to the child's file actions (a redirected output, say); false when that fails.
using TSpawnActions = std::function<bool(posix_spawn_file_actions_t& aActions)>;

/// Starts the program with the arguments, each one argument of its own and never seen by a shell, in the working
/// folder unless that is empty, with this process's environment; the child's id, or nothing when it could not
/// be started.
std::optional<pid_t> SpawnProgram(const std::string& aProgram, const std::vector<std::string>& aArguments,
                                  const std::string& aWorkingDir, const TSpawnActions& aActions = {});

}  // namespace Ledgerwick
