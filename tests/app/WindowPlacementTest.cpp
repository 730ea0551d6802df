#include <gtest/gtest.h>

#include <climits>

#include "app/WindowPlacement.h"

namespace Ledgerwick {
namespace {

// Two monitors side by side, the left one reaching into negative coordinates.
constexpr TScreenRect kVirtual{-1920, 0, 3840, 1080};
constexpr TScreenRect kWorkArea{0, 0, 1920, 1040};

TEST(WindowPlacement, VisibilityTestsAreStrictExceptAtTheTop)
{
    struct Case {
        int Left, Top, Width, Height;
        bool Visible;
    };
    const Case cases[] = {
        {100, 100, 1080, 700, true},
        {-1920 + 80 - 1080, 100, 1080, 700, false},  // Left + Width equal to VL + 80
        {-1920 + 81 - 1080, 100, 1080, 700, true},
        {1920 - 80, 100, 1080, 700, false},  // Left equal to VL + VW - 80
        {1920 - 81, 100, 1080, 700, true},
        {100, 0, 1080, 700, true},  // Top on the top edge
        {100, -1, 1080, 700, false},
        {100, 1080 - 60, 1080, 700, false},
        {100, 1080 - 61, 1080, 700, true},
        {4000, 2000, 1080, 700, false},  // a monitor no longer attached
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
        {INT_MIN, 0, INT_MAX, 700, true},  // reaches from far left to just left of 0
    };
    for (const Case& c : cases) {
        const TWindowGeometry placement{c.Left, c.Top, c.Width, c.Height, false};
        EXPECT_EQ(PlacementVisible(placement, kVirtual), c.Visible) << "case " << (&c - cases);
    }
}

TEST(WindowPlacement, OutOfSightIsCentredOnTheWorkAreaKeepingSizeAndMaximized)
{
    const TWindowGeometry lost{5000, 3000, 1001, 701, true};
    const TWindowGeometry centred = CorrectedPlacement(lost, kVirtual, TScreenRect{10, 20, 1920, 1040});
    EXPECT_EQ(centred.Left, (1920 - 1001) / 2 + 10);
    EXPECT_EQ(centred.Top, (1040 - 701) / 2 + 20);
    EXPECT_EQ(centred.Width, 1001);
    EXPECT_EQ(centred.Height, 701);
    EXPECT_TRUE(centred.Maximized);

    const TWindowGeometry seen{100, 100, 1080, 700, false};
    const TWindowGeometry kept = CorrectedPlacement(seen, kVirtual, kWorkArea);
    EXPECT_EQ(kept.Left, 100);
    EXPECT_EQ(kept.Top, 100);
}

TEST(WindowPlacement, CentringAWindowLargerThanTheWorkAreaTruncatesTowardZero)
{
    const TWindowGeometry big = CenteredOn({0, 0, 1083, 705, false}, TScreenRect{0, 0, 800, 600});
    EXPECT_EQ(big.Left, -141);  // (800 - 1083) / 2 = -141.5
    EXPECT_EQ(big.Top, -52);    // (600 - 705) / 2 = -52.5
}

}  // namespace
}  // namespace Ledgerwick
