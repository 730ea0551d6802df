#include "platform/Shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/posix/FindOnPathPosix.h"
#include "platform/posix/SpawnPosix.h"

namespace Ledgerwick {

namespace {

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

std::optional<pid_t> Spawn(const std::string& aProgram, const std::vector<std::string>& aArguments,
                           const std::string& aWorkingDir)
{
    ReapFinishedChildren();
    const std::optional<pid_t> child = SpawnProgram(aProgram, aArguments, aWorkingDir);
    if (child)
        StartedChildren().push_back(*child);
    return child;
}

}  // namespace

bool ShellOpenFolder(const std::string& aPath)
{
    const std::optional<std::string> opener = FindOnPath("xdg-open");
    if (!opener)
        return false;
    const std::optional<pid_t> child = Spawn(*opener, {aPath}, {});
    if (!child)
        return false;
    // xdg-open hands the folder to the desktop's file browser and ends, at once when it finds none; one that is
    // still busy after a moment is taken to have opened it.
    for (int i = 0; i < 20; ++i) {
        int status = 0;
        if (::waitpid(*child, &status, WNOHANG) == *child) {
            std::erase(StartedChildren(), *child);
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace Ledgerwick
