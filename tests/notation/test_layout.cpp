// Horizontal layout: square-root spacing spread over the sheet, unfilled bars, double bars.
#include <gtest/gtest.h>

#include <cmath>

#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "notation/position_grid.h"

using testhilfe::grundzustand;
using testhilfe::nimmTakt;

namespace {
float x(int tick) { return PosTyp::PosFeld[tick].X; }
}  // namespace

TEST(Layout, FourQuartersLieAtTheCappedSpacing) {
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"});
    const float abstand = std::sqrt(2880.0f) * 1.5f;  // 80.5: the factor is capped at 1.5
    for (int k = 0; k <= 4; ++k) EXPECT_NEAR(x(24 * k), 220 + k * abstand, 0.01) << k;
    EXPECT_NEAR(x(12), 220 + abstand / 2, 0.01);  // empty ticks lie evenly between
    EXPECT_NEAR(x(97), 220, 0.01);                // the slot after the end keeps raw x 0
}

TEST(Layout, SpacingGrowsWithTheSquareRootOfTheLength) {
    grundzustand();
    std::vector<std::string> noten;
    for (int t = 0; t < 96; t += 6) noten.push_back(std::to_string(t) + "|1|6|1|0|1");
    nimmTakt("4|0|4", 24, 0, noten);
    EXPECT_NEAR(x(6) - x(0), std::sqrt(720.0f) * 1.5f, 0.01);  // 40.2
    EXPECT_NEAR(x(96) - x(90), std::sqrt(720.0f) * 1.5f, 0.01);

    grundzustand();
    nimmTakt("4|0|4", 24, 1, {"0|1|48|1|0|1", "0|1|24|1|0|2", "24|1|24|1|0|2", "48|1|48|1|0|1", "48|1|48|1|0|2"});
    EXPECT_NEAR(x(24) - x(0), std::sqrt(2880.0f) * 1.5f, 0.01);  // the shorter staff decides
}

TEST(Layout, AFullBarReachesFourUnitsShortOfTheSheetsEdge) {
    grundzustand();
    std::vector<std::string> noten;
    for (int t = 0; t < 192; t += 12) noten.push_back(std::to_string(t) + "|1|12|1|0|1");
    nimmTakt("4|0|8", 24, 0, noten);
    // Sixteen eighths need a factor below 1.5: the bar's end lies at 60 + 1050 - 40.
    EXPECT_NEAR(x(192), 1070, 0.05);
    EXPECT_NEAR(x(0), 220, 0.001);
}

TEST(Layout, UnfilledBarsSpreadTheirEmptyTicks) {
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {});
    for (int t : {0, 1, 50, 96}) EXPECT_NEAR(x(t), 220 + 3 * t * 1.5f, 0.01) << t;  // raw x = 3 x tick

    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1"});
    const float q = std::sqrt(2880.0f);
    const float ende = 2 * q + 72 * 2;  // 107.3 + 72 ticks of int(107.3 / 48) = 2
    EXPECT_NEAR(x(96), 220 + ende * 1.5f, 0.01);
    EXPECT_NEAR(x(60), 220 + (q + 36 * (ende - q) / 72) * 1.5f, 0.01);
}

TEST(Layout, DoubleBarOpensAGapInItsMiddle) {
    const std::vector<std::string> viertel = {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"};
    grundzustand();
    nimmTakt("4|0|4", 24, 0, viertel);
    float einfach[98];
    for (int t = 0; t <= 97; ++t) einfach[t] = x(t);
    nimmTakt("4|1|4", 24, 0, viertel);
    // Ticks from the middle on move 6 units right; the empty ticks after the last note before
    // the middle (25 to 47) spread over the gap.
    for (int t = 0; t <= 24; ++t) EXPECT_NEAR(x(t), einfach[t], 0.01) << t;
    for (int t = 25; t < 48; ++t) EXPECT_NEAR(x(t), einfach[t] + (t - 24) * 60.0f / 23, 0.01) << t;
    for (int t = 48; t <= 97; ++t) EXPECT_NEAR(x(t), einfach[t] + 60, 0.01) << t;

    // The spread starts after the last note before the middle, here the eighth at 36.
    nimmTakt("4|1|4", 24, 0, {"0|1|36|1|0|1", "36|1|12|1|0|1", "48|1|48|1|0|1"});
    float doppelt36 = x(36), doppelt42 = x(42), doppelt47 = x(47);
    nimmTakt("4|0|4", 24, 0, {"0|1|36|1|0|1", "36|1|12|1|0|1", "48|1|48|1|0|1"});
    EXPECT_NEAR(doppelt36, x(36), 0.01);
    EXPECT_NEAR(doppelt42, x(42) + 6 * 60.0f / 11, 0.01);
    EXPECT_NEAR(doppelt47, x(47) + 60, 0.01);
}
