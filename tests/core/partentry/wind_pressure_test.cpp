/*
 * Tests design wind pressure, computed from height, roughness category and base wind speed, and
 * the conversion of pressures into allowable loads. Loads are rounded to hundreds and raised to a
 * minimum per use letter. The file also covers a path that starts from the mounting height, fixed
 * partition loads by thickness, and load overrides for special products.
 */
#include "partentry/wind_pressure.h"

#include <gtest/gtest.h>

namespace tavel::partentry {
namespace {

// A mid-height case with roughness 3 and Vo 34 should give a mean velocity pressure near 674.
TEST(DesignWindPressure, WorkedExampleOfRoughnessThree) {
    auto p = designWindPressures(29.5, 3, 34);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->meanVelocityPressure, 674.0, 0.5);
    EXPECT_NEAR(p->positive, 2049.0, 0.5);
    EXPECT_NEAR(p->negative, 1483.0, 0.5);
}

// Each case covers another branch of the gust factor or height rule, as its comment says.
// Roughness outside 1 to 4 and a zero Vo give no result.
TEST(DesignWindPressure, OneCasePerRoughnessCategory) {
    // q = 0.6 (1.7 (max(H, Zb) / ZG)^a)^2 Vo^2; positive (Gpe + 0.5) q; suction 2.2 q.
    struct Case {
        double h;
        int roughness;
        double vo;
        double q, positive, negative;
    } cases[] = {
        {3, 1, 30, 713.67, 1926.91, 1570.07},  // Z <= 5: Gpe 2.2, H below Zb
        {40, 2, 32, 926.29, 2408.35, 2037.84}, // Z >= 40: Gpe 2.1
        {12, 3, 36, 527.28, 1813.84, 1160.02}, // Gpe 3.1 - 0.8 * 7 / 35 = 2.94
        {50, 4, 38, 685.91, 1920.54, 1691.90}, // H between 45 and 60: Cpe -2.4667
        {5, 4, 34, 230.26, 828.92, 506.56},    // H below Zb = 10
    };
    for (const auto& c : cases) {
        auto p = designWindPressures(c.h, c.roughness, c.vo);
        ASSERT_TRUE(p) << c.roughness;
        EXPECT_NEAR(p->meanVelocityPressure, c.q, 0.1) << c.roughness;
        EXPECT_NEAR(p->positive, c.positive, 0.2) << c.roughness;
        EXPECT_NEAR(p->negative, c.negative, 0.2) << c.roughness;
    }
    EXPECT_FALSE(designWindPressures(10, 0, 34));
    EXPECT_FALSE(designWindPressures(10, 5, 34));
    EXPECT_FALSE(designWindPressures(10, 3, 0));
}

// Per the comments, 0.5 is added to pressure / 100 before rounding half to even, so exact hundreds
// fall on a half. 1200 gives 12.5, which rounds to 12, but 1300 gives 13.5, which rounds to 14.
TEST(AllowableLoads, RoundingOfPressuresHalvesToEven) {
    struct Case {
        const char* pressure;
        const char* load;
    } cases[] = {
        {"1200", "1200"},                      // round(12.5) = 12
        {"1300", "1400"},                      // round(13.5) = 14
        {"1250", "1300"},                      // round(13.0) = 13
        {"2049.1", "2100"}, {"-1250", "1200"}, // round(-12) taken as its magnitude
    };
    for (const auto& c : cases)
        EXPECT_EQ(allowableLoadsFromPressures(c.pressure, "0", 'P', LoadMode::Auto).positive,
                  c.load)
            << c.pressure;
}

// V loads rise to at least 1000/800, while the H case is above any minimum. B loads never drop
// below 3000 and their negative load is 0. R gives no positive load in Auto mode but does with
// Button. Corner loads rise to at least 2400.
TEST(AllowableLoads, MinimumsByUseLetter) {
    auto loads = allowableLoadsFromPressures("640", "450", 'V', LoadMode::Auto);
    EXPECT_EQ(loads.positive, "1000");
    EXPECT_EQ(loads.negative, "800");
    loads = allowableLoadsFromPressures("1640", "1450", 'H', LoadMode::Auto);
    EXPECT_EQ(loads.positive, "1700");
    EXPECT_EQ(loads.negative, "1500");

    struct Case {
        const char* positive;
        const char* load;
    } baseSlab[] = {{"640", "3000"},  {"3000", "3000"}, {"3100", "3300"},
                    {"3150", "3300"}, {"3250", "3300"}, {"3350", "3400"}};
    for (const auto& c : baseSlab) {
        loads = allowableLoadsFromPressures(c.positive, "900", 'B', LoadMode::Auto);
        EXPECT_EQ(loads.positive, c.load) << c.positive;
        EXPECT_EQ(loads.negative, "0");
    }

    loads = allowableLoadsFromPressures("1640", "1450", 'R', LoadMode::Auto);
    EXPECT_EQ(loads.positive, "0");
    EXPECT_EQ(loads.negative, "1500");
    loads = allowableLoadsFromPressures("1640", "1450", 'R', LoadMode::Button);
    EXPECT_EQ(loads.positive, "1700");

    loads = cornerAllowableLoadsFromPressures("640", "2450");
    EXPECT_EQ(loads.positive, "2400");
    EXPECT_EQ(loads.negative, "2500");
}

// The height is taken as whole metres before the pressure is computed. An empty roughness or Vo
// gives no result.
TEST(AllowableLoads, DerivedFromTheMountingHeight) {
    EXPECT_EQ(wholeMetres("2.01"), 2); // 2.5 rounds to even
    EXPECT_EQ(wholeMetres("2.6"), 3);
    EXPECT_EQ(wholeMetres("29"), 29);

    // 29.01 m → 29 m, roughness 3, Vo 34: positive 2042.6 → 2100, suction 1472.7 → 1500.
    auto loads = deriveAllowableLoads("29.01", "3", "34", 'V', LoadMode::Auto);
    ASSERT_TRUE(loads);
    EXPECT_EQ(loads->positive, "2100");
    EXPECT_EQ(loads->negative, "1500");

    // Roofs are taken at height 0 (that is Zb).
    auto roof = deriveAllowableLoads("29", "3", "34", 'R', LoadMode::Button);
    auto low = deriveAllowableLoads("0", "3", "34", 'V', LoadMode::Auto);
    ASSERT_TRUE(roof && low);
    EXPECT_EQ(roof->negative, low->negative);

    EXPECT_FALSE(deriveAllowableLoads("10", "", "34", 'V', LoadMode::Auto));
    EXPECT_FALSE(deriveAllowableLoads("10", "3", "", 'V', LoadMode::Auto));
}

// Loads step up with thickness; 180 has no fixed load.
TEST(PartitionLoads, FixedByThickness) {
    EXPECT_EQ(partitionFixedPositiveLoad(75), 600);
    EXPECT_EQ(partitionFixedPositiveLoad(80), 600);
    EXPECT_EQ(partitionFixedPositiveLoad(100), 700);
    EXPECT_EQ(partitionFixedPositiveLoad(120), 900);
    EXPECT_EQ(partitionFixedPositiveLoad(125), 900);
    EXPECT_EQ(partitionFixedPositiveLoad(150), 1000);
    EXPECT_FALSE(partitionFixedPositiveLoad(180));
}

// 0041 on a wall takes 2400/2400 whatever the input. 0019 on a wall raises a negative load of 800
// to 2000 but keeps its positive load, and neither H nor 0001 changes.
TEST(SpecialProducts, LoadsOnVerticalWalls) {
    auto l = specialProductLoads("0041", 'V', {1000, 800});
    EXPECT_EQ(l.positive, 2400);
    EXPECT_EQ(l.negative, 2400);
    l = specialProductLoads("0019", 'V', {2500, 800});
    EXPECT_EQ(l.positive, 2500);
    EXPECT_EQ(l.negative, 2000);
    l = specialProductLoads("0019", 'H', {1000, 800});
    EXPECT_EQ(l.positive, 1000);
    l = specialProductLoads("0001", 'V', {1000, 800});
    EXPECT_EQ(l.negative, 800);
}

} // namespace
} // namespace tavel::partentry
