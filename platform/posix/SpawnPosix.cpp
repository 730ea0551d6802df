/*
 * Launches a child process through posix_spawn and returns its id without waiting for it to end.
 */
#include "platform/posix/SpawnPosix.h"

extern char** environ;

namespace Ledgerwick {

std::optional<pid_t> SpawnProgram(const std::string& aProgram, const std::vector<std::string>& aArguments,
                                  const std::string& aWorkingDir, const TSpawnActions& aActions)
{
    std::vector<std::string> arguments{aProgram};
    arguments.insert(arguments.end(), aArguments.begin(), aArguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so that vector must stay unchanged until
    // the spawn call.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return std::nullopt;
    // File actions run in the order added: the caller's come first, so a relative path opened
    // there starts from this process's folder, not from aWorkingDir.
    bool ready = !aActions || aActions(actions);
    if (ready && !aWorkingDir.empty())
        ready = ::posix_spawn_file_actions_addchdir_np(&actions, aWorkingDir.c_str()) == 0;
    pid_t child = 0;
    const bool started = ready && ::posix_spawn(&child, aProgram.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return started ? std::optional<pid_t>(child) : std::nullopt;
}

}  // namespace Ledgerwick
