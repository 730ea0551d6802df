/*
 * Checks how the program starts an elevated copy of itself through pkexec, and how that copy
 * handles the user's files. Most tests place a shell script named pkexec in a temporary folder
 * that is the whole PATH, start the restart and then look at what the script recorded or how its
 * end was reported. The program and the scripts meet through environment variables and files in
 * that folder, and a script renames a finished file into place so that it is not read half
 * written. The test of file access with the user's credentials needs root and is skipped
 * otherwise.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "elevation/Ledgerwick.Elevation.h"
#include "elevation/StartupPrompt.h"
#include "platform/ElevatedStart.h"
#include "platform/ElevatingUserFiles.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Registry.h"
#include "tests/fixtures/Environment.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// What the elevated instance writes to the standard output it got from pkexec once it runs.
const std::string Handshake = "printf 'ledgerwick: elevated instance running\\n'\n";

// A PATH whose only pkexec is a script of the test's choice; the recording one writes its arguments and working
// folder, one a line, into a file.
class Restart : public ::testing::Test {
protected:
    // The new folder is the whole PATH and is still empty, so no pkexec is found until a test
    // installs one.
    void SetUp() override
    {
        FEnvironment.Set("PATH", FDir.MakeDir("bin"));
        FEnvironment.Set("LEDGERWICK_RESTART_RECORD", FRecord);
        FEnvironment.Set("LEDGERWICK_REGISTRY", FRegistry);
    }
    void InstallPkexec(const std::string& aBody) const
    {
        const std::string script = FDir.Write("bin/pkexec", "#!/bin/sh\n" + aBody);
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    }
    // The record is written under another name and then renamed, so a waiting reader sees it
    // complete or not at all. The commands in aThen run afterwards, which means that the record is
    // in place before the handshake is sent.
    void InstallRecordingPkexec(const std::string& aThen) const
    {
        InstallPkexec("{ printf '%s\\n' \"$@\"; pwd; } > \"$LEDGERWICK_RESTART_RECORD.part\"\n"
                      "/bin/mv \"$LEDGERWICK_RESTART_RECORD.part\" \"$LEDGERWICK_RESTART_RECORD\"\n" +
                      aThen);
    }
    // An empty record becomes a readable text, so that a failed comparison tells that the script
    // did not run.
    std::string Recorded() const
    {
        const std::string record = Testing::AwaitRenamedFile(FRecord);
        return record.empty() ? "(pkexec did not run)" : record;
    }

    // The folder must be declared first because the two paths below are built from it. It is also
    // destroyed last, after the environment that refers to it.
    Testing::TTempDir FDir;
    std::string FRecord = FDir / "record.txt";
    std::string FRegistry = FDir / "registry.json";
    Testing::TScopedEnvironment FEnvironment;
};

TEST_F(Restart, StartsTheOwnExecutableThroughPkexecWithTheSettingsFileAndWaitsForItsHandshake)
{
    InstallRecordingPkexec(Handshake);
    const std::string self = OwnExecutablePath();
    ASSERT_TRUE(TElevation::RestartElevated());
    // One line for each argument and then the working folder, which must be the folder of the
    // executable and not the one the test runs in.
    EXPECT_EQ(Recorded(), self + "\n--settings\n" + FRegistry + "\n" + ExtractFileDir(self) + "\n");
}

TEST_F(Restart, ASettingsFileNotWrittenYetIsMadeSoThatTheRestartedInstanceCanTakeIt)
{
    // A first start writes no settings before its restart; the restarted instance takes only a file that exists.
    const std::string registry = FDir / "config/ledgerwick/registry.json";
    // This replaces the path from SetUp with one whose folders do not exist yet either.
    FEnvironment.Set("LEDGERWICK_REGISTRY", registry);
    InstallRecordingPkexec(Handshake);
    const std::string self = OwnExecutablePath();
    ASSERT_TRUE(TElevation::RestartElevated());
    EXPECT_EQ(Recorded(), self + "\n--settings\n" + registry + "\n" + ExtractFileDir(self) + "\n");
    EXPECT_TRUE(FileExists(registry));
    // Set only after the restart, as the restarted instance would find it; the ownership check
    // compares the file with this user.
    FEnvironment.Set("PKEXEC_UID", std::to_string(::getuid()));
    EXPECT_TRUE(FileBelongsToElevatingUser(registry));
}

TEST_F(Restart, ParametersArriveAsSeparateArgumentsUntouchedByAnyShell)
{
    InstallRecordingPkexec(Handshake);
    // A shell would split the second argument, run the third and expand the last. All of them must
    // reach the script as they are.
    ASSERT_TRUE(TElevation::RestartElevated({"/noelevate", "two words", "$(touch pwned)", "*"}));
    const std::string self = OwnExecutablePath();
    EXPECT_EQ(Recorded(), self + "\n--settings\n" + FRegistry + "\n/noelevate\ntwo words\n$(touch pwned)\n*\n" +
                              ExtractFileDir(self) + "\n");
    // Had the command been run in the recorded working folder, the file would be here.
    EXPECT_FALSE(FileExists(ExtractFileDir(self) + "/pwned"));
}

TEST_F(Restart, AnEndOfPkexecBeforeTheHandshakeIsAFailureWithItsReason)
{
    // The exit codes 126 and 127 have reasons of their own. An exit code of 0 is no success by
    // itself: without the handshake on standard output the start has failed, and the right words
    // on standard error do not count.
    const struct {
        const char* Name;
        std::string Body;
        std::string Reason;
    } cases[] = {
        {"dismissed", "exit 126\n", "The authentication was dismissed."},
        {"not authorised", "exit 127\n", "The authentication failed or is not allowed for this program."},
        {"ended without a handshake", "printf 'something else\\n'\nexit 0\n", "pkexec could not start the program."},
        {"handshake on standard error", "printf 'ledgerwick: elevated instance running\\n' >&2\nexit 0\n",
         "pkexec could not start the program."},
    };
    for (const auto& c : cases) {
        InstallPkexec(c.Body);
        const TRestartOutcome outcome = TElevation::StartElevatedCopy();
        EXPECT_FALSE(outcome.Started) << c.Name;
        EXPECT_EQ(outcome.Reason, c.Reason) << c.Name;
    }
}

TEST_F(Restart, APkexecThatNeverAnswersIsStoppedAfterTheTimeOut)
{
    const std::string stopped = FDir / "stopped";
    // The script never ends by itself and leaves a file only when it receives SIGTERM.
    InstallPkexec("trap 'echo stopped > \"" + stopped + "\"; exit 1' TERM\nwhile :; do sleep 0.05; done\n");
    EXPECT_EQ(StartElevated(OwnExecutablePath(), {}, FDir.Path(), std::chrono::milliseconds(300)),
              TElevatedStart::esTimedOut);
    // Checked without waiting, so the script must have had the time to handle the signal before
    // StartElevated returned.
    EXPECT_TRUE(FileExists(stopped));
}

// A caller that waits on its own terms gets no answer while pkexec asks, and the answer once it has one; an
// attempt let go of does not stop pkexec.
TEST_F(Restart, AnAttemptAnswersAtOnceAndIsNotStoppedWhenLetGo)
{
    const std::string answered = FDir / "answered";
    const std::string ended = FDir / "ended";
    // The script asks until the file "answered" exists, then reports through "ended" and exits as
    // dismissed. A SIGTERM would write "stopped" into the same file, so its content tells how the
    // script came to its end.
    InstallPkexec("trap 'echo stopped > \"" + ended + "\"; exit 1' TERM\nwhile [ ! -e '" + answered +
                  "' ]; do /bin/sleep 0.05; done\necho answered > '" + ended + ".part'\n/bin/mv '" + ended +
                  ".part' '" + ended + "'\nexit 126\n");
    {
        TElevatedStartAttempt attempt(OwnExecutablePath(), {}, FDir.Path());
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(attempt.Poll(), std::nullopt);
        EXPECT_EQ(attempt.Wait(std::chrono::milliseconds(200)), std::nullopt);
        // The bound is far above the 200 milliseconds waited, so a slow machine passes, but a call
        // that blocks until pkexec answers does not.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
        std::ofstream(answered).put('\n');
        EXPECT_EQ(attempt.Wait(std::chrono::seconds(30)), TElevatedStart::esDismissed);
    }
    // Both files must go before the second attempt: the old answer would end the new script at
    // once, and the old "ended" would look like a signal received.
    std::filesystem::remove(answered);
    std::filesystem::remove(ended);
    {
        // The attempt is destroyed at the end of this block while the script is still asking.
        TElevatedStartAttempt attempt(OwnExecutablePath(), {}, FDir.Path());
        EXPECT_EQ(attempt.Wait(std::chrono::milliseconds(200)), std::nullopt);
    }
    // Gives a signal, had one been sent, the time to show itself as a file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(FileExists(ended));
    // The pkexec let go of still asks, and goes once answered.
    std::ofstream(answered).put('\n');
    // The content also proves that the script ended through its loop and not through the trap.
    EXPECT_EQ(Testing::AwaitRenamedFile(ended), "answered\n");
}

TEST_F(Restart, WithoutPkexecTheRestartFailsAndAnAlwaysMarkStays)
{
    // No script is installed in this test, so the search of the PATH finds nothing.
    const TRestartOutcome outcome = TElevation::StartElevatedCopy();
    EXPECT_FALSE(outcome.Started);
    EXPECT_EQ(outcome.Reason, "pkexec is not installed.");

    // The replaced services make the program believe that it is not elevated and answer the prompt
    // with "always" without showing it. The other services stay the standard ones.
    TStartupServices services = TStartupServices::Standard();
    services.IsElevated = [] { return false; };
    services.AskElevationOnStartup = [] { return true; };
    services.SetAskElevationOnStartup = [](bool) {};
    services.ShowPrompt = [](const TStartupPromptContent&) {
        return TStartupPromptResult{true, TStartupChoice::scAlwaysAdmin, false};
    };
    // The result is true although the restart could not happen, and the mark set by the choice is
    // not taken back.
    EXPECT_TRUE(TElevation::EnsureStartupElevation({}, services));
    EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), TAlwaysAdminScope::aasUser);
}

TEST_F(Restart, OnlyAFileOfTheUserPkexecNamesIsTheirs)
{
    const std::string file = FDir.Write("settings.json", "{}");
    const std::string link = FDir / "link.json";
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The owner is read from the file itself, so the rows hold whichever user runs the tests.
    const std::string owner = std::to_string(info.st_uid);
    // The link is refused although it leads to a file of the right user. The user must be a
    // complete number: an "x" behind the right one makes it invalid.
    const struct {
        const char* Name;
        std::optional<std::string> User;
        std::string File;
        bool Theirs;
    } cases[] = {
        {"their file", owner, file, true},
        {"another user's", std::to_string(info.st_uid + 1), file, false},
        {"a link to their file", owner, link, false},
        {"a folder", owner, FDir.Path(), false},
        {"missing", owner, FDir / "missing.json", false},
        {"no pkexec", std::nullopt, file, false},
        {"not a number", owner + "x", file, false},
    };
    for (const auto& c : cases) {
        FEnvironment.Set("PKEXEC_UID", c.User);
        EXPECT_EQ(FileBelongsToElevatingUser(c.File), c.Theirs) << c.Name;
    }
}

// The handed-over file is reached by a child with exactly the user's credentials: root's user and groups are gone,
// so a file that only root or root's group may read, swapped in or linked to after the check, is not read.
TEST(ElevatingUserFiles, AreReadAndWrittenWithExactlyTheUsersCredentials)
{
    // Changing owners and taking on another user's credentials both need root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root takes another user's credentials";
    const uid_t nobody = 65534;
    Testing::TTempDir dir;
    // Other users must be able to pass through this folder, or the reads below would fail on the
    // way and prove nothing about the files themselves.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string theirs = dir.MakeDir("theirs");
    ASSERT_EQ(::chown(theirs.c_str(), nobody, nobody), 0);
    const std::string own = dir.Write("theirs/settings.json", "{\"own\": 1}");
    ASSERT_EQ(::chown(own.c_str(), nobody, nobody), 0);
    const std::string groupRoot = dir.Write("group-root.json", "{\"secret\": 1}");
    // Readable by root and by root's group only. A child that changed its user but kept its groups
    // could still read it, and the test would notice.
    ASSERT_EQ(::chmod(groupRoot.c_str(), 0640), 0);
    ASSERT_EQ(::chown(groupRoot.c_str(), 0, 0), 0);
    // The link lies in the user's own folder, where that user could put one, and leads to root's
    // file.
    const std::string linked = theirs + "/linked.json";
    ASSERT_EQ(::symlink(groupRoot.c_str(), linked.c_str()), 0);
    Testing::TScopedEnvironment environment;
    environment.Set("PKEXEC_UID", std::to_string(nobody));
    ASSERT_TRUE(ActsForElevatingUser());

    EXPECT_EQ(ReadAsElevatingUser(own), std::optional<std::string>("{\"own\": 1}"));
    // A missing file is an ordinary answer without a value, whereas a file that cannot be read
    // throws.
    EXPECT_EQ(ReadAsElevatingUser(theirs + "/missing.json"), std::nullopt);
    const struct {
        const char* Case;
        std::string File;
        std::string Reason;
    } refused[] = {
        {"readable by group root", groupRoot, "Permission denied"},
        {"a link to it", linked, "Permission denied"},
        {"a folder", theirs, "not a regular file (a folder)"},
    };
    for (const auto& c : refused) {
        // Caught by hand because the message is compared as well, with the path and the reason in
        // it.
        try {
            ReadAsElevatingUser(c.File);
            ADD_FAILURE() << c.Case << " was read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + c.File + "\": " + c.Reason) << c.Case;
        }
    }

    WriteAsElevatingUser(theirs + "/made.json", "made");
    struct stat info {};
    ASSERT_EQ(::stat((theirs + "/made.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody) << "the file belongs to the user, not to root";
    EXPECT_EQ(Testing::ReadAll(theirs + "/made.json"), "made");
    // Writing to a link must replace the link itself. lstat looks at the entry without following
    // it, and the unchanged content of root's file shows that nothing was written through.
    WriteAsElevatingUser(linked, "replaced");
    ASSERT_EQ(::lstat(linked.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the link is replaced";
    EXPECT_EQ(Testing::ReadAll(groupRoot), "{\"secret\": 1}");
    // Root itself could create this file, so the exception shows that the write is made with the
    // user's rights.
    EXPECT_THROW(WriteAsElevatingUser(dir / "root-only.json", "x"), EFCreateError)
        << "a folder only root may write into";
    // The refused write must leave nothing behind, neither the file nor a temporary one.
    EXPECT_EQ(Testing::EntryNames(dir.Path()), (std::vector<std::string>{"group-root.json", "theirs"}));
}

}  // namespace
}  // namespace Ledgerwick
