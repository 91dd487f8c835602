// World-to-device mapping, text placement and pitched texts.
#include <gtest/gtest.h>

#include "base/sjis.h"
#include "print/device_mapping.h"

namespace tavel::print {
namespace {

// The scale is world units per pixel, taken as the larger of paper width over viewport width and
// paper height over viewport height so the paper fits both ways. Device y grows downwards, so
// world y is subtracted from the height: 210000 / 250 = 840 pixels up from 1000 gives 160.
TEST(DeviceMapping, LargerRatioDecidesTheScale) {
    // Landscape A4 on 1188 x 1000 pixels: 297000/1188 = 250 beats 210000/1000 = 210.
    const DeviceMapping m(PaperSize::a4(Orientation::Landscape), 1188, 1000);
    EXPECT_DOUBLE_EQ(m.scale(), 250.0);
    EXPECT_EQ(m.point(0, 0), (DevicePoint{0, 1000}));
    EXPECT_EQ(m.point(10000, 0), (DevicePoint{40, 1000}));
    EXPECT_EQ(m.point(297000, 210000), (DevicePoint{1188, 160}));
    // 125 / 250 = 0.5 becomes 1 and 375 / 250 = 1.5 becomes 2, so y is 1000 − 2 = 998.
    EXPECT_EQ(m.point(125, 375), (DevicePoint{1, 998})); // 0.5 and 1.5 round up
    EXPECT_EQ(m.length(4800), 19);                       // 19.2
    EXPECT_EQ(m.length(4875), 20);                       // 19.5, half up
}

// A zero or negative width or height leaves the scale at 1, so a point is only mirrored against
// the height: (7, 3) in a viewport 100 high lands at (7, 97).
TEST(DeviceMapping, ViewportWithoutAreaKeepsScaleOne) {
    for (auto [w, h] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-3, 5}}) {
        const DeviceMapping m(PaperSize::a4(Orientation::Portrait), w, h);
        EXPECT_DOUBLE_EQ(m.scale(), 1.0);
        EXPECT_EQ(m.point(7, 3), (DevicePoint{7, h - 3}));
    }
}

// With centring the unused width is split on both sides: the paper is 210000 / 500 = 420 pixels
// wide, and (1000 − 420) / 2 = 290 puts its left edge at 290 and its right edge at 710.
TEST(DeviceMapping, CentringPutsThePaperInTheMiddle) {
    // Portrait A4 in 1000 x 594: scale 500 by the height, paper 420 pixels wide.
    const DeviceMapping m(PaperSize::a4(Orientation::Portrait), 1000, 594, true);
    EXPECT_DOUBLE_EQ(m.scale(), 500.0);
    EXPECT_EQ(m.point(0, 0), (DevicePoint{290, 594}));
    EXPECT_EQ(m.point(210000, 297000), (DevicePoint{710, 0}));
}

// For a text 7 by 5 pixels the centre and middle offsets are the negated half sizes, 3.5 and 2.5,
// cut towards zero to 3 and 2. The right and bottom offsets are the full negated sizes.
TEST(TextPlacement, NinePlacementsTruncateHalves) {
    struct Case {
        TextPlacement placement;
        DevicePoint offset;
    } cases[] = {
        {TextPlacement::TopLeft, {0, 0}},        {TextPlacement::MiddleLeft, {0, -2}},
        {TextPlacement::BottomLeft, {0, -5}},    {TextPlacement::TopCentre, {-3, 0}},
        {TextPlacement::MiddleCentre, {-3, -2}}, {TextPlacement::BottomCentre, {-3, -5}},
        {TextPlacement::TopRight, {-7, 0}},      {TextPlacement::MiddleRight, {-7, -2}},
        {TextPlacement::BottomRight, {-7, -5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placementOffset(c.placement, 7, 5), c.offset) << int(c.placement);
    // Codes 0, 1 and 2 select bottom left, right and centre, and an unknown code such as 9 falls
    // back to bottom left.
    EXPECT_EQ(placementOf(0), TextPlacement::BottomLeft);
    EXPECT_EQ(placementOf(1), TextPlacement::BottomRight);
    EXPECT_EQ(placementOf(2), TextPlacement::BottomCentre);
    EXPECT_EQ(placementOf(9), TextPlacement::BottomLeft);
}

// With right justification the characters are listed from the last one, each one pitch (5 mm =
// 5000) further left of x 100000. The double-byte "２" counts as one character, not two bytes.
TEST(PitchedText, RightJustifiedRunsFromTheLastCharacterLeftwards) {
    TPZA_Print r = textRecord(100, 20, 4, kJustifyRight, "F", base::sj("1２3"), 5);
    const auto placed = pitchedCharacters(r);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "3");
    EXPECT_EQ(placed[0].x, 100000);
    EXPECT_EQ(placed[1].text, base::sj("２"));
    EXPECT_EQ(placed[1].x, 95000);
    EXPECT_EQ(placed[2].text, "1");
    EXPECT_EQ(placed[2].x, 90000);
    EXPECT_EQ(placed[2].y, 20000);
}

// Left and centre justification both step rightwards from the first character: 58081 + 4312 =
// 62393, and + 4312 = 66705.
TEST(PitchedText, LeftAndCentreRunFromTheFirstCharacterRightwards) {
    for (Justification j : {kJustifyLeft, kJustifyCentre}) {
        TPZA_Print r = textRecord(58.081, 163.565, 4.8, j, "F", "123", 4.312);
        const auto placed = pitchedCharacters(r);
        ASSERT_EQ(placed.size(), 3u);
        EXPECT_EQ(placed[0].text, "1");
        EXPECT_EQ(placed[0].x, 58081);
        EXPECT_EQ(placed[1].x, 62393);
        EXPECT_EQ(placed[2].text, "3");
        EXPECT_EQ(placed[2].x, 66705);
    }
}

} // namespace
} // namespace tavel::print
