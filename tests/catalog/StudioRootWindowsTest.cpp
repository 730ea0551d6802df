/*
 * Runs DetectStudioRoot against the real Windows registry, once with a key of the current user and
 * once with one of the machine.
 */
#include <gtest/gtest.h>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "tests/fixtures/RealRegistry.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// A version above any real installation's, so that it wins whatever else the machine has registered.
const std::string Version = "2147483647.0";
const std::string Key = "Software\\Embarcadero\\BDS\\" + Version;

TEST(DetectStudioRootInTheRegistry, ARootRegisteredForTheCurrentUser)
{
    Testing::TTempDir dir;
    const std::string root = dir.MakeDir("Studio/" + Version);
    const Testing::TRealRegistryKey key(TRegHive::rhCurrentUser, Key);
    // The trailing backslash must not come back in the result.
    key.SetString("RootDir", root + "\\");
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), root);
}

TEST(DetectStudioRootInTheRegistry, ARootRegisteredForTheMachineInThe32BitView)
{
    Testing::TTempDir dir;
    const std::string root = dir.MakeDir("Studio/" + Version);
    // The current user's installations are looked at first and would hide the machine's key.
    const Testing::TEmptyCurrentUser noUserKeys;
    const Testing::TRealRegistryKey key(TRegHive::rhLocalMachine, Key);
    key.SetString("RootDir", root);
    // From the 64-bit view, a machine key of the 32-bit view appears below WOW6432Node, and the
    // detection has to find it there.
    EXPECT_TRUE(key.In64BitViewAt("Software\\WOW6432Node\\Embarcadero\\BDS\\" + Version));
    EXPECT_FALSE(key.In64BitViewAt(Key)) << "the key of 64-bit programs";
    EXPECT_EQ(TBdsInfo::DetectStudioRoot(), root);
}

}  // namespace
}  // namespace Ledgerwick
