#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "elevation/Ledgerwick.Elevation.h"
#include "tests/fixtures/Unprivileged.h"

namespace Ledgerwick {
namespace {

// The effective user as the kernel reports it, independently of the call the program makes.
int EffectiveUser()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Uid:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            int real = -1;
            int effective = -1;
            fields >> real >> effective;
            return effective;
        }
    }
    return -1;
}

TEST(Elevation, RootIsElevatedAndOtherUsersAreNot)
{
    const int user = EffectiveUser();
    ASSERT_GE(user, 0);
    EXPECT_EQ(TElevation::IsElevated(), user == 0);
    EXPECT_TRUE(Testing::RunUnprivileged([] { return !TElevation::IsElevated(); }));
}

}  // namespace
}  // namespace Ledgerwick
