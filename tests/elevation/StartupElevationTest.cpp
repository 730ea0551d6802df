/*
 * Drives EnsureStartupElevation with scripted services and checks both its answer and the exact
 * order of the calls it makes. TScript holds the answers and logs each call as a short string, so
 * a test sets the answers, runs the function and compares the log. An answer of true means the
 * current process goes on; false means an elevated copy has taken over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "elevation/Ledgerwick.Elevation.h"
#include "elevation/StartupPrompt.h"

namespace Ledgerwick {
namespace {

// Services that record every call, with the answers a test gives them.
struct TScript {
    // The defaults describe an ordinary start: not elevated, still asking, and a user who picks
    // continue. A test changes only what matters to it.
    bool Elevated = false;
    bool Ask = true;
    std::optional<TStartupPromptResult> Prompt = TStartupPromptResult{true, TStartupChoice::scContinue, false};
    bool RestartAccepted = true;

    std::vector<std::string> Calls;

    // The callbacks keep a pointer to this script, so it must stay alive and in place while the
    // services are used.
    TStartupServices Services()
    {
        TStartupServices s;
        s.IsElevated = [this] {
            Calls.push_back("IsElevated");
            return Elevated;
        };
        // The question mark sets reading the setting apart in the log from writing it, which is
        // logged as "Ask=true" or "Ask=false".
        s.AskElevationOnStartup = [this] {
            Calls.push_back("Ask?");
            return Ask;
        };
        s.SetAskElevationOnStartup = [this](bool aValue) { Calls.push_back(aValue ? "Ask=true" : "Ask=false"); };
        s.ShowPrompt = [this](const TStartupPromptContent&) {
            Calls.push_back("Prompt");
            return Prompt.value_or(TStartupPromptResult{});
        };
        s.SetAlwaysRunAsAdmin = [this](bool aValue) { Calls.push_back(aValue ? "Mark" : "Unmark"); };
        s.RestartElevated = [this] {
            Calls.push_back("Restart");
            return RestartAccepted;
        };
        return s;
    }
};

using TCalls = std::vector<std::string>;

TEST(StartupElevation, AnElevatedProcessReadsNothingElse)
{
    TScript script;
    script.Elevated = true;
    EXPECT_TRUE(TElevation::EnsureStartupElevation({"/x"}, script.Services()));
    // One logged call shows that neither the setting nor the prompt was touched.
    EXPECT_EQ(script.Calls, TCalls{"IsElevated"});
}

TEST(StartupElevation, OnlyASingleDashOrSlashMakesTheNoElevateSwitch)
{
    const struct {
        const char* Parameter;
        bool Suppresses;
    } cases[] = {
        {"/NOELEVATE", true}, {"-noelevate", true},    {"/NoElevate", true},   {"--noelevate", false},
        {"noelevate", false}, {"/noelevate=1", false}, {"-no-elevate", false}, {"/", false},
    };
    for (const auto& c : cases) {
        TScript script;
        // The switch comes second, so a search that looked only at the first parameter would miss
        // it.
        EXPECT_TRUE(TElevation::EnsureStartupElevation({"first", c.Parameter}, script.Services()));
        const bool prompted = std::find(script.Calls.begin(), script.Calls.end(), "Prompt") != script.Calls.end();
        EXPECT_EQ(prompted, !c.Suppresses) << c.Parameter;
        if (c.Suppresses) {
            // The switch ends the decision before the setting is read, not just before the prompt
            // is shown.
            EXPECT_EQ(script.Calls, TCalls{"IsElevated"}) << c.Parameter;
        }
    }
}

TEST(StartupElevation, EachOutcomeOfThePrompt)
{
    // Builds the result of a prompt that did appear; aVerified stands for the ticked "do not ask
    // again".
    const auto shown = [](TStartupChoice aChoice, bool aVerified) {
        return std::optional(TStartupPromptResult{true, aChoice, aVerified});
    };
    // GoesOn is false only where a restart was asked for and accepted. The prompt that can't be
    // shown carries a restart choice and a tick, yet neither is acted on. A tick counts even with
    // cancel, and it is stored before the mark and the restart, since an accepted restart leaves
    // this process no later chance.
    const struct {
        const char* Name;
        bool Ask;
        std::optional<TStartupPromptResult> Prompt;
        bool RestartAccepted;
        bool GoesOn;
        TCalls AfterAsking;
    } cases[] = {
        {"not asked any more", false, std::nullopt, true, true, {}},
        {"cannot be shown", true, TStartupPromptResult{false, TStartupChoice::scRestart, true}, true, true, {"Prompt"}},
        {"continue", true, shown(TStartupChoice::scContinue, false), true, true, {"Prompt"}},
        {"cancel", true, shown(TStartupChoice::scCancel, false), true, true, {"Prompt"}},
        {"do not ask again, then cancel",
         true,
         shown(TStartupChoice::scCancel, true),
         true,
         true,
         {"Prompt", "Ask=false"}},
        {"restart accepted", true, shown(TStartupChoice::scRestart, false), true, false, {"Prompt", "Restart"}},
        {"restart declined", true, shown(TStartupChoice::scRestart, false), false, true, {"Prompt", "Restart"}},
        {"always, declined",
         true,
         shown(TStartupChoice::scAlwaysAdmin, false),
         false,
         true,
         {"Prompt", "Mark", "Restart"}},
        {"always, do not ask again, accepted",
         true,
         shown(TStartupChoice::scAlwaysAdmin, true),
         true,
         false,
         {"Prompt", "Ask=false", "Mark", "Restart"}},
    };
    for (const auto& c : cases) {
        TScript script;
        script.Ask = c.Ask;
        script.Prompt = c.Prompt;
        script.RestartAccepted = c.RestartAccepted;
        EXPECT_EQ(TElevation::EnsureStartupElevation({}, script.Services()), c.GoesOn) << c.Name;
        // These two calls open every case, because the script is not elevated and no parameters
        // are given.
        TCalls expected{"IsElevated", "Ask?"};
        expected.insert(expected.end(), c.AfterAsking.begin(), c.AfterAsking.end());
        EXPECT_EQ(script.Calls, expected) << c.Name;
    }
}

}  // namespace
}  // namespace Ledgerwick
