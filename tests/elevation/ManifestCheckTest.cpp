#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "elevation/Ledgerwick.Elevation.h"
#include "elevation/ManifestCheck.h"
#include "platform/ProcessToken.h"
#include "platform/Resources.h"

#ifdef _WIN32
#include "pe/PeResources.h"
#include "platform/FileSystem.h"
#endif

namespace Ledgerwick {
namespace {

// Puts the given text where a manifest keeps its requested level, so the table's manifests differ
// only in that part.
std::string WithLevel(const std::string& aTrustInfo)
{
    return "<?xml version=\"1.0\"?><assembly><trustInfo><security><requestedPrivileges>" + aTrustInfo +
           "</requestedPrivileges></security></trustInfo></assembly>";
}

TEST(ManifestCheck, AnswersFromTheManifestTextAndReadsItOnce)
{
    const struct {
        const char* Name;
        std::optional<std::string> Manifest;
        bool Requires;
    } cases[] = {
        {"requireAdministrator", WithLevel(R"(<requestedExecutionLevel level="requireAdministrator"/>)"), true},
        {"upper case", WithLevel(R"(<requestedExecutionLevel level="REQUIREADMINISTRATOR"/>)"), true},
        {"mixed case", WithLevel(R"(<requestedExecutionLevel level="RequireAdministrator"/>)"), true},
        {"only in a comment", WithLevel(R"(<!-- requireAdministrator --><requestedExecutionLevel level="asInvoker"/>)"),
         true},
        {"asInvoker", WithLevel(R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"), false},
        {"highestAvailable", WithLevel(R"(<requestedExecutionLevel level="highestAvailable"/>)"), false},
        {"no manifest", std::nullopt, false},
        {"empty manifest", std::string(), false},
    };
    for (const auto& c : cases) {
        int reads = 0;
        TManifestCheck check([&] {
            ++reads;
            return c.Manifest;
        });
        EXPECT_EQ(check.RequiresAdministrator(), c.Requires) << c.Name;
        EXPECT_EQ(check.RequiresAdministrator(), c.Requires) << c.Name;
        EXPECT_EQ(reads, 1) << c.Name;
    }
}

#ifdef _WIN32
// On Windows each executable carries its own manifest: the test program runs as invoked, like the command-line
// tool, and the window's asks for the highest rights its user has without demanding administrator rights, so
// that a standard user can start it and reach the start-up prompt and the restart panel.
TEST(ManifestCheck, TheWindowsManifestAsksForTheHighestRightsWithoutDemandingThem)
{
    EXPECT_FALSE(TElevation::RequiresAdministrator());
    const std::optional<std::string> window = ReadPeManifest(ReadFileBytes(LEDGERWICK_WINDOW_EXE));
    ASSERT_TRUE(window);
    EXPECT_NE(window->find(R"(level="highestAvailable")"), std::string::npos);
    TManifestCheck check([&window] { return window; });
    EXPECT_FALSE(check.RequiresAdministrator());
}
#else
TEST(ManifestCheck, TheProgramsOwnManifestAsksForTheHighestRightsWithoutDemandingThem)
{
    const std::optional<std::string> manifest = OwnManifestBytes();
    ASSERT_TRUE(manifest);
    EXPECT_NE(manifest->find(R"(level="highestAvailable")"), std::string::npos);
    EXPECT_FALSE(TManifestCheck(OwnManifestBytes).RequiresAdministrator());
    // Only Windows acts on the manifest; elsewhere the program never counts as started elevated by it.
    EXPECT_EQ(TElevation::RequiresAdministrator(), SystemEnforcesElevationMarks);
}
#endif

}  // namespace
}  // namespace Ledgerwick
