#include "validation/BomRefTable.h"

#include <gtest/gtest.h>

#include <string>

namespace Ledgerwick {
namespace {

// Enough bom-refs to make the table grow several times, with texts that are prefixes of each other.
TEST(BomRefTable, FindsEveryInsertedRefExactlyAcrossGrowth)
{
    TBomRefTable table;
    constexpr int Count = 5000;
    for (int i = 0; i < Count; ++i)
        ++table.Insert("lib" + std::to_string(i)).Count;
    table.Insert("lib7").IsDependencyRef = true;
    ++table.Insert("lib7").Count;

    for (int i = 0; i < Count; ++i) {
        const TBomRefTable::TUse* use = table.Find("lib" + std::to_string(i));
        ASSERT_NE(use, nullptr) << i;
        EXPECT_EQ(use->Count, i == 7 ? 2 : 1) << i;
        EXPECT_EQ(use->IsDependencyRef, i == 7) << i;
    }
    for (const char* missing : {"lib", "lib5000", "Lib1", "lib1 ", ""})
        EXPECT_EQ(table.Find(missing), nullptr) << missing;
}

TEST(BomRefTable, EmptyTableFindsNothing)
{
    TBomRefTable table;
    EXPECT_EQ(table.Find("root"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

}  // namespace
}  // namespace Ledgerwick
