#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ProcessToken.h"

namespace Ledgerwick {

/// The answers the start-up prompt can give; each command link carries its own.
enum class TStartupChoice { scRestart, scAlwaysAdmin, scContinue, scCancel };

/// One command link: its caption, and the note shown on a second line below it.
struct TStartupCommandLink {
    TStartupChoice Choice = TStartupChoice::scContinue;
    std::string Caption;
    std::string Note;
    bool Shield = false;
};

/// Everything the start-up prompt shows. It has no owner window, can be cancelled with Esc and the close button,
/// and has no buttons other than its command links.
struct TStartupPromptContent {
    std::string Title;
    std::string MainInstruction;
    std::string Content;  ///< two paragraphs separated by CR LF CR LF
    std::vector<TStartupCommandLink> Links;
    TStartupChoice Default = TStartupChoice::scRestart;
    std::string VerificationText;  ///< the check box, initially not ticked
};

/// How the prompt was closed.
struct TStartupPromptResult {
    bool Shown = false;  ///< false when the dialog could not be shown at all
    TStartupChoice Choice = TStartupChoice::scCancel;
    bool Verified = false;  ///< the check box was ticked when the dialog closed
};

/// The start-up prompt's texts and buttons: as on Windows, or, for a system that reads no always-elevated mark,
/// without the link that sets one and with the rights named as root's.
TStartupPromptContent StartupPromptContent(bool aWindows = SystemEnforcesElevationMarks);

/// What the start-up decision reaches outside the elevation layer, so that the program entry can hand in the
/// window system's dialog and the settings store, and tests a script. Standard() fills the first three with the
/// real operations of TElevation; the last three are always the caller's.
struct TStartupServices {
    std::function<bool()> IsElevated;
    std::function<bool()> RestartElevated;
    std::function<void(bool aValue)> SetAlwaysRunAsAdmin;
    std::function<bool()> AskElevationOnStartup;
    std::function<void(bool aValue)> SetAskElevationOnStartup;
    std::function<TStartupPromptResult(const TStartupPromptContent& aContent)> ShowPrompt;

    static TStartupServices Standard();
};

}  // namespace Ledgerwick
