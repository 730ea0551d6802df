/*
 * Checks the sign of CompareVersions for pairs of texts, both ways round, so that swapping the
 * sides must reverse the order.
 */
#include "app/VersionOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Ledgerwick {
namespace {

int Sign(int aOrder)
{
    return (aOrder > 0) - (aOrder < 0);
}

TEST(VersionOrder, DottedNumbersCompareAsNumbersAndOtherTextsAfterThem)
{
    struct TCase {
        std::string_view Left;
        std::string_view Right;
        int Order;
    };
    // Leading zeros do not count: 0010 is 10 and comes after 9. The two long numbers exceed 64
    // bits, so they cannot be compared as built-in integers.
    const TCase cases[] = {
        {"2.5", "2.10", -1},
        {"002", "10", -1},
        {"1.002.0", "1.2.0", 0},
        {"1.0010", "1.9", 1},
        {"0", "000", 0},
        {"37.0", "37.0.57242.3601", -1},
        {"99999999999999999999999", "100000000000000000000000", -1},
        {"37.0", "beta", -1},
        {"1.", "1", 1},
        {"Beta", "alpha", 1},
        {"RC", "rc", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Left) + " against " + std::string(c.Right));
        EXPECT_EQ(Sign(CompareVersions(c.Left, c.Right)), c.Order);
        EXPECT_EQ(Sign(CompareVersions(c.Right, c.Left)), -c.Order);
    }
}

}  // namespace
}  // namespace Ledgerwick
