#include <gtest/gtest.h>

#include "elevation/Ledgerwick.Elevation.h"
#include "platform/FileSystem.h"
#include "tests/fixtures/RealRegistry.h"

namespace Ledgerwick {
namespace {

const std::string Layers = "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";

// The compatibility tab of 64-bit Windows writes the machine-wide mark where 64-bit programs see it; a 32-bit
// process that asked in its own view would read the redirected copy below WOW6432Node instead.
TEST(AlwaysAdminMarkOfTheMachine, IsReadWhereTheCompatibilityTabOf64BitWindowsWritesIt)
{
    const struct {
        const char* Name;
        TRegView View;
        TAlwaysAdminScope Scope;
    } cases[] = {
        {"the 64-bit view", TRegView::rv64, TAlwaysAdminScope::aasMachine},
        {"the redirected copy of 32-bit programs", TRegView::rv32, TAlwaysAdminScope::aasNone},
    };
    const Testing::TEmptyCurrentUser noUserMark;
    for (const auto& c : cases) {
        const Testing::TRealRegistryKey key(TRegHive::rhLocalMachine, Layers, c.View);
        key.SetString(OwnExecutablePath(), "~ RUNASADMIN");
        EXPECT_EQ(TElevation::AlwaysRunAsAdminScope(), c.Scope) << c.Name;
        key.DeleteValue(OwnExecutablePath());
    }
}

}  // namespace
}  // namespace Ledgerwick
