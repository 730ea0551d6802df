#include "platform/Shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/Environment.h"

extern char** environ;

namespace Ledgerwick {

namespace {

// The first executable file of that name in the folders of $PATH, as a shell without builtins would find it.
std::optional<std::string> FindOnPath(const std::string& aName)
{
    const std::optional<std::string> path = EnvironmentVariable("PATH");
    if (!path)
        return std::nullopt;
    const std::string& folders = *path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + aName;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Children started here are never waited for by their callers; reaping the finished ones on each start keeps
// them from piling up as zombies in a long-running window.
std::vector<pid_t>& StartedChildren()
{
    static std::vector<pid_t> children;
    return children;
}

void ReapFinishedChildren()
{
    auto& children = StartedChildren();
    std::erase_if(children, [](pid_t aChild) { return ::waitpid(aChild, nullptr, WNOHANG) != 0; });
}

bool Spawn(const std::string& aProgram, const std::vector<std::string>& aArguments, const std::string& aWorkingDir)
{
    ReapFinishedChildren();
    std::vector<std::string> arguments{aProgram};
    arguments.insert(arguments.end(), aArguments.begin(), aArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return false;
    bool ready = true;
    if (!aWorkingDir.empty())
        ready = ::posix_spawn_file_actions_addchdir_np(&actions, aWorkingDir.c_str()) == 0;
    pid_t child = 0;
    const bool started = ready && ::posix_spawn(&child, aProgram.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    if (started)
        StartedChildren().push_back(child);
    return started;
}

}  // namespace

bool ShellStartElevated(const std::string& aExecutable, const std::vector<std::string>& aParameters,
                        const std::string& aWorkingDir)
{
    const std::optional<std::string> pkexec = FindOnPath("pkexec");
    if (!pkexec)
        return false;
    std::vector<std::string> arguments{aExecutable};
    arguments.insert(arguments.end(), aParameters.begin(), aParameters.end());
    return Spawn(*pkexec, arguments, aWorkingDir);
}

bool ShellOpenFolder(const std::string& aPath)
{
    const std::optional<std::string> opener = FindOnPath("xdg-open");
    return opener && Spawn(*opener, {aPath}, {});
}

}  // namespace Ledgerwick
