/*
 * Tests reading and writing numbers. lenientNumber and lenientInt pull a number out of any text,
 * and the rounding helpers round halves up or to even. parseInt accepts only a whole integer with
 * optional blanks and sign, and formatNumber gives the shortest decimal text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/numbers.h"
#include "base/sjis.h"

using namespace tavel::base;

TEST(Numbers, LenientReadingKeepsDigitsFirstPointAndLeadingMinus) {
    struct Case {
        std::string text;
        double value;
    };
    // From the table: a minus counts only before the first digit ("5-3" gives 53), only the first
    // point counts ("1.2.3" gives 1.23), and every other byte, e and comma included, is skipped
    // ("1e3" gives 13).
    const Case cases[] = {
        {"12a3", 123}, {"-1.5x", -1.5}, {"", 0},       {"abc", 0},        {"1.2.3", 1.23},
        {"--5", -5},   {"5-3", 53},     {"x-5", -5},   {"-", 0},          {".", 0},
        {"-.5", -0.5}, {".25", 0.25},   {"7.", 7},     {" 1 000 ", 1000}, {"¥1,200", 1200},
        {"1e3", 13},   {"+4", 4},       {"00012", 12},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(lenientNumber(sj(c.text)), c.value) << c.text;
}

TEST(Numbers, LenientReadingSkipsDoubleByteCharacters) {
    // Full-width digits are not digits here; the second byte of a character never counts.
    EXPECT_EQ(lenientNumber(sj("１２")), 0);
    EXPECT_EQ(lenientNumber(sj("高さ12.5ｍ")), 12.5);
}

TEST(Numbers, LenientReadingOfHugeAndTinyTexts) {
    // 400 nines exceed the double range, so lenientNumber clamps to the largest double and
    // lenientInt to the int32 limit of its sign.
    std::string huge(400, '9');
    EXPECT_EQ(lenientNumber(huge), std::numeric_limits<double>::max());
    EXPECT_EQ(lenientInt(huge), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(lenientInt("-" + huge), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(lenientNumber("0." + std::string(400, '0') + "1"), 0);
}

TEST(Numbers, LenientIntRoundsHalfUp) {
    // Half up means toward plus infinity, so -2.5 goes to -2, not -3.
    EXPECT_EQ(lenientInt("2.5"), 3);
    EXPECT_EQ(lenientInt("-2.5"), -2);
    EXPECT_EQ(lenientInt("12a3.4"), 123);
}

TEST(Numbers, Rounding) {
    struct Case {
        double x, halfUp, halfEven;
    };
    const Case cases[] = {
        {2.5, 3, 2}, {3.5, 4, 4}, {-2.5, -2, -2}, {-3.5, -3, -4}, {-2.6, -3, -3},
        {2.4, 2, 2}, {0.5, 1, 0}, {1.5, 2, 2},    {-0.5, 0, 0},   {2.6, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfUp(c.x), c.halfUp) << c.x;
        EXPECT_EQ(roundHalfEven(c.x), c.halfEven) << c.x;
    }
    // Values beyond int32 clamp to its maximum, and NaN becomes 0.
    EXPECT_EQ(roundHalfUpInt(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(roundHalfUpInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Numbers, RoundingToDecimalsUsesTheDecimalValue) {
    EXPECT_DOUBLE_EQ(roundHalfUpTo(1.0005, 3), 1.001);
    // 2.675 is stored slightly below itself in binary, yet it rounds to 2.68 because the decimal
    // digits are what gets rounded.
    EXPECT_DOUBLE_EQ(roundHalfUpTo(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfUpTo(1.2344, 3), 1.234);
    EXPECT_DOUBLE_EQ(roundHalfUpTo(-1.0005, 3), -1.0);
    EXPECT_DOUBLE_EQ(roundHalfUpTo(1234.5, 0), 1235);
}

TEST(Numbers, StrictIntegerReading) {
    std::int64_t v = 0;
    EXPECT_TRUE(parseInt(" 42 ", v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(parseInt("-7", v));
    EXPECT_EQ(v, -7);
    EXPECT_TRUE(parseInt("+7", v));
    EXPECT_EQ(v, 7);
    for (const char* bad :
         {"", " ", "4 2", "12a", "--5", "+-5", "-", "1.0", "99999999999999999999"})
        EXPECT_FALSE(parseInt(bad, v)) << bad;
}

TEST(Numbers, ShortestDecimalText) {
    struct Case {
        double x;
        const char* text;
    };
    // Numbers print plainly up to 15 integer digits and down to 0.00001; 1e15 and 0.000001 switch
    // to E notation with a bare exponent. Negative zero prints as 0.
    const Case cases[] = {
        {123, "123"},
        {1.5, "1.5"},
        {-0.25, "-0.25"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {0.18, "0.18"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.5e20, "1.5E20"},
        {1000000, "1000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.x), c.text) << c.x;
}
