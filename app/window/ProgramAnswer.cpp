/*
 * Decides from the arguments and the environment whether the program answers with a text and ends,
 * or goes on to its window. The arguments are searched first, so --help and --version get their
 * answer even where no display exists. Only when neither is present does a missing display lead to
 * the error answer, and any sign of a usable window system leads to no answer at all.
 */
#include "app/window/ProgramAnswer.h"

#include "platform/Display.h"
#include "platform/Environment.h"
#include "platform/ProcessToken.h"
#include "platform/ProgramVersion.h"

namespace Ledgerwick {

namespace {

std::string Usage()
{
    const std::string rights = SystemEnforcesElevationMarks ? "administrator rights" : "administrator (root) rights";
    return "Usage: ledgerwick [-noelevate] [Qt's options]\n"
           "\n"
           "Makes and checks CycloneDX SBOMs for the source libraries of a RAD Studio installation, in a window.\n"
           "Started without " +
           rights +
           ", it asks whether to restart with them.\n"
           "\n"
           "  -noelevate   start without asking for " +
           rights +
           "\n"
           "  --help       show this text and exit\n"
           "  --version    show the version and exit\n"
           "\n"
           "The same commands without a window: ledgerwick-cli --help\n";
}

// Qt's own choice of window system on the command line, "-platform NAME" (or with two dashes).
bool ChoosesPlatform(const std::string& aArgument)
{
    return aArgument == "-platform" || aArgument == "--platform";
}

}  // namespace

std::optional<TProgramAnswer> AnswerWithoutWindow(const std::vector<std::string>& aArguments)
{
    bool platformChosen = false;
    for (std::size_t i = 0; i < aArguments.size(); ++i) {
        if (aArguments[i] == "--help")
            return TProgramAnswer{0, Usage(), false};
        if (aArguments[i] == "--version")
            return TProgramAnswer{0, "ledgerwick " + OwnFileVersion() + "\n", false};
        // The option counts only with a word after it: "-platform offscreen" sets the flag, a lone
        // "-platform" at the end does not. The search goes on, so a --help further along still
        // gets the usage.
        platformChosen = platformChosen || (ChoosesPlatform(aArguments[i]) && i + 1 < aArguments.size());
    }
    const std::optional<std::string> platform = EnvironmentVariable("QT_QPA_PLATFORM");
    // A variable that is set but empty counts as unset, so it does not hold back the error answer.
    if (DisplayNamed() || platformChosen || (platform && !platform->empty()))
        return std::nullopt;
    return TProgramAnswer{1,
                          "ledgerwick: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                          "set); start it in a desktop session, or use ledgerwick-cli\n",
                          true};
}

}  // namespace Ledgerwick
