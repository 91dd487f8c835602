// The sheet template's conversion from DXF into page records.
#include <gtest/gtest.h>

#include <fstream>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "print/dxf_template.h"
#include "print/page_files.h"

namespace tavel::print {
namespace {

using base::sj;

// The face name that every converted text record carries; convertDxf takes it from its caller, not
// from the DXF.
const std::string kFont = sj("ＭＳ ゴシック");

std::vector<TPZA_Print> convert(const std::string& dxf) {
    return convertDxf(dxf, kFont);
}

// Coordinates are read as millimetres and stored as thousandths, half up: 12.5 gives 12500 and
// 100.0005 gives 100001. Without a colour (group 62) a LINE keeps pen 0, a thin pen, while a
// CIRCLE gets pen 10, a thick one, and its group 40 becomes the radius.
TEST(DxfTemplate, LineWithoutColourIsThinCircleIsThick) {
    const auto records = convert("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n12.5\r\n 20\r\n20\r\n"
                                 " 11\r\n100.0005\r\n 21\r\n20\r\n"
                                 "  0\r\nCIRCLE\r\n 10\r\n50\r\n 20\r\n60\r\n 40\r\n2.5\r\n"
                                 "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    ASSERT_EQ(records.size(), 2u);
    TPZA_Print line;
    line.mark = 0;
    line.kind = kLine;
    line.lineStyle = kSolid;
    line.pen = 0;
    line.x1 = 12500;
    line.y1 = 20000;
    line.x2 = 100001;
    line.y2 = 20000;
    EXPECT_EQ(records[0], line);
    EXPECT_TRUE(isThinPen(records[0].pen));
    TPZA_Print circle;
    circle.mark = 0;
    circle.kind = kCircle;
    circle.lineStyle = kSolid;
    circle.pen = 10;
    circle.x1 = 50000;
    circle.y1 = 60000;
    circle.radius = 2500;
    EXPECT_EQ(records[1], circle);
    EXPECT_FALSE(isThinPen(records[1].pen));
}

// A TEXT takes its group 40 height into x2, its group 1 string into text and its group 62 colour
// into pen. Its group 50 rotation is rounded to whole degrees, so 89.6 becomes 90. Plain LF line
// ends are read here, as CR LF is in the test above.
TEST(DxfTemplate, TextTakesHeightRotationStringAndFont) {
    const auto records = convert("  0\nTEXT\n 10\n15.8\n 20\n276\n 40\n6\n 50\n89.6\n"
                                 "  1\n" +
                                 sj("注 文 書") + "\n 62\n7\n 72\n1\n  0\nEOF\n");
    ASSERT_EQ(records.size(), 1u);
    const TPZA_Print& t = records[0];
    EXPECT_EQ(t.kind, kText);
    EXPECT_EQ(t.mark, 0);
    EXPECT_EQ(t.lineStyle, 0);
    EXPECT_EQ(t.pen, 7);
    EXPECT_EQ(t.x1, 15800);
    EXPECT_EQ(t.y1, 276000);
    EXPECT_EQ(t.x2, 6000);
    EXPECT_EQ(t.y2, kJustifyLeft); // alignment codes (72) are not read
    EXPECT_EQ(t.angle1, 90);
    EXPECT_EQ(t.text, sj("注 文 書"));
    EXPECT_EQ(t.font, kFont);
}

// Group 6 names the line type, and each pair of numbered names shares one style. A name not in the
// list, such as HIDDEN, keeps the record solid.
TEST(DxfTemplate, LineTypesGiveLineStyles) {
    struct Case {
        const char* name;
        std::uint8_t style;
    } cases[] = {
        {"CONTINUOUS", kSolid},    {"DASHED1", kDotted},      {"DASHED2", kDotted},
        {"DASHED3", kDashed},      {"CENTER1", kDashDot},     {"CENTER2", kDashDot},
        {"PHANTOM1", kDashDotDot}, {"PHANTOM2", kDashDotDot}, {"HIDDEN", kSolid},
    };
    for (const Case& c : cases) {
        const auto records =
            convert(std::string("  0\nLINE\n  6\n") + c.name + "\n 10\n1\n  0\nEOF\n");
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_EQ(records[0].lineStyle, c.style) << c.name;
    }
    // A known line type alone makes the record worth writing; an unknown one does not.
    EXPECT_EQ(convert("  0\nARC\n  6\nDASHED3\n  0\nEOF\n").size(), 1u);
    // Here the only code is an unknown line type, so nothing was taken and no record comes out.
    EXPECT_TRUE(convert("  0\nARC\n  6\nHIDDEN\n  0\nEOF\n").empty());
}

// Arc angles from groups 50 and 51 are kept as fractional degrees, unlike a text's rotation, and
// the radius of 5 mm becomes 5000. The input has no closing EOF, so the last entity is written
// when the input ends.
TEST(DxfTemplate, ArcKeepsItsAnglesAsRead) {
    const auto records = convert("  0\nARC\n 10\n10\n 20\n10\n 40\n5\n 50\n45.5\n 51\n180\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, kArc);
    EXPECT_EQ(records[0].pen, 10);
    EXPECT_DOUBLE_EQ(records[0].angle1, 45.5);
    EXPECT_DOUBLE_EQ(records[0].angle2, 180);
    EXPECT_EQ(records[0].radius, 5000);
}

TEST(DxfTemplate, LeftAlignedCodesAndForeignCodesAreSkipped) {
    // "10 " with the blank after the digits is no group code; neither is 40 on a LINE.
    const auto records = convert("  0\nLINE\n10 \n5\n 10\n7\n 40\n9\n 62\n3\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].x1, 7000);
    // The 40 on the LINE is dropped, so the radius keeps its zero while the later 62 still sets
    // the pen.
    EXPECT_EQ(records[0].radius, 0);
    EXPECT_EQ(records[0].pen, 3);
}

TEST(DxfTemplate, ZeroCodeClosesTheEntityButKeepsItsRecord) {
    // After "  0" the codes of an unknown entity are not taken; the line is still written.
    const auto records = convert("  0\nLINE\n 10\n1\n  0\nLWPOLYLINE\n 10\n99\n 62\n5\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].x1, 1000);
    // The 62 after LWPOLYLINE belongs to the unknown entity, so the line keeps pen 0.
    EXPECT_EQ(records[0].pen, 0);
    // An entity without any code taken writes nothing; unreadable numbers are 0.
    EXPECT_TRUE(convert("  0\nPOINT\n  0\nEOF\n").empty());
    // "abc" reads as 0, but the 10 code was still taken, so the POINT writes a record.
    EXPECT_EQ(convert("  0\nPOINT\n 10\nabc\n")[0].x1, 0);
}

// Any colour above 255 or below 0 falls back to a thin pen. A fractional colour with a leading
// blank, such as " 2.6", is rounded to pen 3.
TEST(DxfTemplate, ColoursOutsideTheByteDrawThin) {
    for (const char* colour : {"256", "-3", "1000"}) {
        const auto records = convert(std::string("  0\nCIRCLE\n 62\n") + colour + "\n");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(isThinPen(records[0].pen)) << colour;
    }
    EXPECT_EQ(convert("  0\nCIRCLE\n 62\n 2.6\n")[0].pen, 3);
}

// With the DXF missing, convertTemplate returns false and creates no page file. When the DXF
// exists, its records replace the page file's old content, so only the converted line is read
// back, its end at 2 mm stored as 2000.
TEST(DxfTemplate, MissingTemplateLeavesThePageFileAlone) {
    test::TempFolder folder;
    const auto page = pageFilePath(folder.path(), 1);
    EXPECT_FALSE(convertTemplate(folder / "none.dxf", page, kFont));
    EXPECT_FALSE(std::filesystem::exists(page));

    std::ofstream(folder / "t.dxf") << "  0\nLINE\n 10\n1\n 11\n2\n";
    std::ofstream(page) << "old\r\n";
    EXPECT_TRUE(convertTemplate(folder / "t.dxf", page, kFont));
    const auto records = readPage(page);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].x2, 2000);
}

} // namespace
} // namespace tavel::print
