// The print compilation and the four ruled tables: marking correspondence table, usage
// quantities, project management table and amounts.
#include <gtest/gtest.h>

#include "base/progress.h"
#include "base/sjis.h"
#include "core/output/output_fixture.h"
#include "output/print_compilation.h"
#include "print/table_sheets.h"
#include "sheet_fixtures.h"

namespace tavel::print {
namespace {

using base::sj;
using output::ExportRow;
using output::PrintLine;
using project::Project;
using tavel::test::addPart;
using tavel::test::addPieces;
using tavel::test::namedPart;
using tavel::test::piece;
using test::textOf;

// A progress sink shared by every test that needs one.
base::NullProgress progress;

// Passing true with an empty marked list selects the parts; the returned part indices then drive
// printCompilation.
std::vector<PrintLine> compileAll(const Project& p) {
    const auto parts = output::printCompilationParts(p, true, {});
    return output::printCompilation(p, parts, progress);
}

// The body row texts of the marking table: x of the "No" column's right-justified anchor
// is 24.681 − 2.114 mm; rows are 8 mm from 248 down, texts 2.1 mm above the row bottom.
constexpr double kNoX = 22.567;
// Row 1 gives 248 − 8 + 2.1 = 242.1 mm. Row 27 gives 248 − 216 + 2.1 = 34.1 mm, whose row bottom
// of 32 mm is the footer's top rule, so a page holds 27 body rows.
double markingRowY(int row) {
    return 248 - 8 * row + 2.1;
}

// One part with three records, the third a copy of the first with its own quantity and row number.
// The compilation appends a closing line that has no marking and reports a part start.
TEST(PrintCompilation, LinesFollowTheRecordsWithTheirPiecesCodes) {
    Project p;
    project::PartRecord part = namedPart("A0101");
    part.allowablePositiveLoad = 2400;
    addPart(p, 0, part);
    project::PanelSizeRecord wide = piece(0, 900, 3000, 3);
    wide.rowNumber = 1;
    project::PanelSizeRecord narrow = piece(0, 600, 3000, 2);
    narrow.rowNumber = 2;
    project::PanelSizeRecord again = wide;
    again.quantity = 4;
    again.rowNumber = 3;
    addPieces(p, 0, {wide, narrow, again});
    const auto lines = compileAll(p);
    ASSERT_EQ(lines.size(), 4u); // three records and the closing line
    // Pieces sort by width: 600 is A0101, 900 is A0102; identical records share a code.
    EXPECT_EQ(lines[0].line.markingCode, "A0102");
    EXPECT_EQ(lines[0].line.quantity, 3);
    EXPECT_EQ(lines[1].line.markingCode, "A0101");
    EXPECT_EQ(lines[2].line.markingCode, "A0102");
    EXPECT_EQ(lines[2].line.quantity, 4);
    EXPECT_EQ(lines[2].rowNumber, 3);
    EXPECT_EQ(lines[0].partName(), "A0101");
    EXPECT_EQ(lines[0].line.positiveLoad, "2400");
    EXPECT_FALSE(lines[0].partStart());
    EXPECT_TRUE(lines[3].partStart());
    EXPECT_EQ(lines[3].line.markingCode, "");

    // The row number and the part name take their bytes.
    const auto bytes = lines[2].toBytes();
    EXPECT_EQ(bytes[380], 3);
    EXPECT_EQ(bytes[396], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[397]), 5), "A0101");
    EXPECT_EQ(bytes[372], 0);
    EXPECT_EQ(lines[3].toBytes()[372], 1);
}

// The first part keeps record order because of its sort flag, so 900 stays before 600. The second
// part, with condition "3" and a top piece, gets its marking letter changed. Two parts yield three
// lines plus the closing line.
TEST(PrintCompilation, SortFlagTopPiecesAndConditions) {
    Project p;
    project::PartRecord unsorted = namedPart("B0201");
    unsorted.sortFlag = 1;
    addPart(p, 0, unsorted);
    project::PartRecord walled = namedPart("V0301");
    walled.condition = "3";
    addPart(p, 0, walled);
    project::PanelSizeRecord top = piece(1, 600, 2000, 1);
    top.pieceKind = "1";
    addPieces(p, 0, {piece(0, 900, 1000, 1), piece(0, 600, 1000, 1), top});
    const auto lines = compileAll(p);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].line.markingCode, "B0201"); // sort flag 1: record order
    EXPECT_EQ(lines[1].line.markingCode, "B0202");
    EXPECT_EQ(lines[2].line.markingCode, "W0301"); // "F" of the top piece, then "W"
    EXPECT_TRUE(lines[2].partStart());             // the second part starts here

    // Only the marked parts, in list order.
    const int marked[] = {1, -1, 7};
    EXPECT_EQ(output::printCompilationParts(p, false, marked), std::vector<int>{1});
    EXPECT_TRUE(output::printCompilation(p, std::vector<int>{}, progress).empty());
}

// Thirty distinct lengths give thirty rows. With 27 rows a page this is 27 + 3, and the sheet sums
// are 27 × 2 = 54 and 3 × 2 = 6.
TEST(MarkingTable, ThirtyRecordsMakeTwoPages) {
    Project p;
    addPart(p, 0, namedPart("A0101"));
    for (int i = 0; i < 30; ++i)
        addPieces(p, 0, {piece(0, 600, 1000 + 10 * i, 2)});
    const auto pages = markingTablePages(sj("物件"), compileAll(p));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(textOf(pages[0], kNoX, markingRowY(27)), "27");
    EXPECT_EQ(textOf(pages[1], kNoX, markingRowY(1)), "28");
    EXPECT_EQ(textOf(pages[1], kNoX, markingRowY(3)), "30");
    EXPECT_EQ(textOf(pages[1], kNoX, markingRowY(4)), "<none>");
    // The part name and the page number sit in the heading of every page; the title and project
    // name are checked on the first.
    EXPECT_EQ(textOf(pages[1], 15.8, 260), "部位名：　A0101");
    EXPECT_EQ(textOf(pages[1], 194.2, 260), "No.2");
    EXPECT_EQ(textOf(pages[0], 15.8, 276), "割符対応表");
    EXPECT_EQ(textOf(pages[0], 15.8, 266), "物件名：　物件");
    // "合計" in the length column, the page's sheets in the quantity column (24 + 2.1 mm).
    const TableGeometry g(markingTableLayout());
    // Only column 7's x is used. The y of 26.1 mm is the footer band 24 plus the 2.1 mm text
    // offset.
    const TPZA_Print sum = g.cell(7, 24, "");
    EXPECT_EQ(textOf(pages[0], sum.x1 / 1000.0, 26.1), "54");
    EXPECT_EQ(textOf(pages[1], sum.x1 / 1000.0, 26.1), "6");
}

// The middle piece belongs to the second part. The two identical pieces of the first part still
// take a row each, and each part opens its own page.
TEST(MarkingTable, EachPartOnItsOwnPages) {
    Project p;
    addPart(p, 0, namedPart("A0101"));
    addPart(p, 0, namedPart("B0101"));
    addPieces(p, 0, {piece(0, 600, 1000, 1), piece(1, 600, 1000, 1), piece(0, 600, 1000, 1)});
    const auto pages = markingTablePages("", compileAll(p));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(textOf(pages[0], 15.8, 260), "部位名：　A0101");
    EXPECT_EQ(textOf(pages[0], kNoX, markingRowY(2)), "2"); // identical pieces: two rows
    EXPECT_EQ(textOf(pages[1], 15.8, 260), "部位名：　B0101");
    EXPECT_EQ(textOf(pages[1], kNoX, markingRowY(1)), "1");
    EXPECT_EQ(textOf(pages[1], kNoX, markingRowY(2)), "<none>");
}

TEST(TableGeometry, UnitColumnsAndTextHeight) {
    // Marking table: s = 58 + 2 × 15 = 88, u = round(186000 / 44) = 4227, height capped 3.8.
    const TableGeometry marking(markingTableLayout());
    EXPECT_EQ(marking.unit(), 4227);
    EXPECT_EQ(marking.textHeight(), 3800);
    EXPECT_EQ(marking.left(0), 12000);
    EXPECT_EQ(marking.right(0), 24681);         // 3 × 4227
    EXPECT_EQ(marking.right(1), 24681 + 14795); // 3.5 × 4227 = 14794.5
    // Usage: s = 57 + 18 = 75, u = round(186000 / 37.5) = 4960, height capped 4.
    const TableGeometry usage(usageLayout());
    EXPECT_EQ(usage.unit(), 4960);
    EXPECT_EQ(usage.textHeight(), 4000);
    // 14880 is three units (the width of column 0) and 2480 is half a unit of inset. The y of 248
    // mm is 2 mm above the band, which is (8 − 4) / 2 for the capped 4 mm text.
    const TPZA_Print left = usage.cell(1, 246, "x"); // "部位名", left
    EXPECT_EQ(left.x1, 12000 + 14880 + 2480);
    EXPECT_EQ(left.y1, 248000);
    // The centred anchor is 1.5 units into column 0, and the justification is carried in y2.
    const TPZA_Print centre = usage.cell(0, 246, "x", kJustifyCentre);
    EXPECT_EQ(centre.x1, 12000 + 7440);
    EXPECT_EQ(centre.y2, kJustifyCentre);
    EXPECT_EQ(centre.font, sj("ＭＳ Ｐ明朝"));
}

TEST(TableGeometry, MarkingTableHeadingRules) {
    const TableGeometry g(markingTableLayout());
    const auto frame = g.frame();
    // A rule matches only if both ends and the pen agree exactly, so the same line drawn in the
    // opposite direction would not count.
    auto has = [&frame](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::uint8_t pen) {
        for (const TPZA_Print& r : frame)
            if (r.kind == kLine && r.x1 == x1 && r.y1 == y1 && r.x2 == x2 && r.y2 == y2 &&
                r.pen == pen)
                return true;
        return false;
    };
    EXPECT_TRUE(has(12000, 24000, g.right(14), 24000, kThickPen)); // outer box
    EXPECT_TRUE(has(12000, 248000, g.right(14), 248000, kThickPen));
    EXPECT_TRUE(has(12000, 32000, g.right(14), 32000, kThickPen)); // top of the footer
    EXPECT_TRUE(has(12000, 40000, g.right(14), 40000, kThinPen));  // between body rows
    // Between "枚数" and the first "基準" the rule rises to the top; inside the border group
    // it stops at 253 mm, where the group's own rule runs.
    EXPECT_TRUE(has(g.left(8), 248000, g.left(8), 258000, kThinPen));
    EXPECT_TRUE(has(g.left(9), 248000, g.left(9), 253000, kThinPen));
    EXPECT_TRUE(has(g.left(9), 24000, g.left(9), 248000, kThinPen));
    EXPECT_TRUE(has(g.left(8), 253000, g.right(9), 253000, kThinPen));
    const auto captions = g.captions();
    // Fifteen column captions come first, followed by the three group headings.
    ASSERT_EQ(captions.size(), 15u + 3u);
    EXPECT_EQ(captions[0].y1, 248000 + 3100); // ungrouped: (10 − 3.8) / 2
    EXPECT_EQ(captions[8].y1, 248000 + 600);  // grouped: (5 − 3.8) / 2
    EXPECT_EQ(captions[15].y1, 253000 + 600); // group heading
    EXPECT_EQ(captions[15].text, sj("ボーダー"));
}

// Load, thickness and class C are fixed, so class C sums to 0 in every footer.
ExportRow usageRow(const char* name, const char* volume, const char* a, const char* b,
                   const char* sheets) {
    ExportRow r;
    r.partName = name;
    r.load = "2400";
    r.thickness = "100";
    r.volume = volume;
    r.classA = a;
    r.classB = b;
    r.classC = "0.000";
    r.sheets = sheets;
    return r;
}

// Volumes 1.2 + 0.8 = 2, class A 1.2 + 0.3 = 1.5, which is 75 % of 2, class B 0.5, which is 25 %,
// and sheets 10 + 6 = 16.
TEST(UsageSheet, RunningSumsAndPercentages) {
    const std::vector<ExportRow> rows = {usageRow("V0101", "1.2", "1.2", "0.000", "10"),
                                         usageRow("P0101", "0.8", "0.3", "0.5", "6")};
    const auto pages = usagePages(sj("物件"), "2024.05.31", rows);
    ASSERT_EQ(pages.size(), 1u);
    const TableGeometry g(usageLayout());
    auto footer = [&](int column, int row) {
        // "累計" and "割合(%)" are centred in their column.
        const TPZA_Print c =
            g.cell(column, g.footerBottom(row), "", column == 3 ? kJustifyCentre : kJustifyRight);
        return textOf(pages[0], c.x1 / 1000.0, c.y1 / 1000.0);
    };
    EXPECT_EQ(footer(3, 1), "累計");
    EXPECT_EQ(footer(4, 1), "2");
    EXPECT_EQ(footer(5, 1), "1.5");
    EXPECT_EQ(footer(6, 1), "0.5");
    EXPECT_EQ(footer(7, 1), "0");
    EXPECT_EQ(footer(8, 1), "16");
    EXPECT_EQ(footer(3, 2), "割合(%)");
    EXPECT_EQ(footer(5, 2), "75");
    EXPECT_EQ(footer(6, 2), "25");
    EXPECT_EQ(footer(7, 2), "0");
    EXPECT_EQ(textOf(pages[0], 194, 264), "2024.05.31");
    EXPECT_EQ(textOf(pages[0], 16, 274), "使用数量");
}

// Page 1's footer shows 2.8, not 0.1, so the footer is a running total over all pages so far. Row
// numbers also continue: the first row of page 2 is numbered 28.
TEST(UsageSheet, PagesOfTwentySevenRowsAndSumsOverAllPages) {
    std::vector<ExportRow> rows(28, usageRow("V0101", "0.1", "0.1", "0.000", "1"));
    const auto pages = usagePages("", "", rows);
    ASSERT_EQ(pages.size(), 2u);
    const TableGeometry g(usageLayout());
    const TPZA_Print sum = g.cell(4, g.footerBottom(1), "");
    EXPECT_EQ(textOf(pages[0], sum.x1 / 1000.0, sum.y1 / 1000.0), "2.7");
    EXPECT_EQ(textOf(pages[1], sum.x1 / 1000.0, sum.y1 / 1000.0), "2.8");
    const TPZA_Print number = g.cell(0, g.rowBottom(1), "");
    EXPECT_EQ(textOf(pages[1], number.x1 / 1000.0, number.y1 / 1000.0), "28");
    // Exactly 27 rows fill one page and no empty page follows.
    EXPECT_EQ(usagePages("", "", std::span(rows).first(27)).size(), 1u);
    // No rows give no pages, not one empty page.
    EXPECT_TRUE(usagePages("", "", {}).empty());
}

TEST(UsageSheet, PercentagesOfAZeroVolumeAreZero) {
    // A zero total yields "0" rather than a division. Other results are rounded to two decimals:
    // 1/3 gives 33.33 and 2/3 gives 66.67.
    EXPECT_EQ(percentText(0, 0), "0");
    EXPECT_EQ(percentText(1, 3), "33.33");
    EXPECT_EQ(percentText(2, 3), "66.67");
}

TEST(ManagementSheet, AreaFromVolumeAndThickness) {
    // 0.648 × 1000 / 100 = 6.48, kept as 6480 thousandths. A zero thickness or an unparsable
    // volume yields 0.
    EXPECT_EQ(managementAreaThousandths("0.648", "100"), 6480);
    EXPECT_EQ(managementAreaThousandths("0.648", "0"), 0);
    EXPECT_EQ(managementAreaThousandths("x", "100"), 0);
    ExportRow row = usageRow("V0101", "0.648", "", "", "");
    row.productName = sj("ソレアパネル");
    row.deliveryDate = "240531";
    row.truck = sj("ﾋﾗ4");
    ExportRow flat = row;
    flat.thickness = "0";
    project::ProjectHeader header;
    header.projectName = sj("物件");
    header.deliveryPlace = sj("東京都");
    const auto pages = managementPages(header, std::vector<ExportRow>{row, flat});
    ASSERT_EQ(pages.size(), 1u);
    const TableGeometry g(managementLayout());
    auto cell = [&](int column, double band) {
        const TPZA_Print c = g.cell(column, band, "");
        return textOf(pages[0], c.x1 / 1000.0, c.y1 / 1000.0);
    };
    // The flat row's area is 0. The footer volume 1.296 is 2 × 0.648, and the area sum stays 6.48.
    // The delivery date "240531" is printed as "24/05/31".
    EXPECT_EQ(cell(10, g.rowBottom(1)), "6.48");
    EXPECT_EQ(cell(10, g.rowBottom(2)), "0");
    EXPECT_EQ(cell(4, g.rowBottom(1)), "24/05/31");
    EXPECT_EQ(cell(6, g.rowBottom(1)), "ﾋﾗ4");
    EXPECT_EQ(cell(9, g.footerBottom(1)), "1.296");
    EXPECT_EQ(cell(10, g.footerBottom(1)), "6.48");
    EXPECT_EQ(textOf(pages[0], 16, 174), "場　 所：　東京都");
    EXPECT_EQ(textOf(pages[0], 16, 190), "物件管理表");
}

// Only product "0001" has a price row, with class A 10000, class B 8000 and no class C price. The
// three 900 × 2400 pieces of the priced part give class A 0.648, so the amount is 0.648 × 10000 =
// 6480.
TEST(AmountsSheet, PricesAmountsAndTheGrandTotal) {
    Project p;
    project::PartRecord priced = namedPart("V0101");
    priced.productCode = "0001";
    priced.nickname = sj("愛称");
    addPart(p, 0, priced);
    project::PartRecord unpriced = namedPart("V0201");
    unpriced.productCode = "0099";
    addPart(p, 0, unpriced);
    addPieces(p, 0, {piece(0, 900, 2400, 3), piece(1, 900, 2400, 1)});
    test::FakeLookups lookups;
    lookups.prices["0001"] = {10000, 8000, std::nullopt};
    const auto rows = amountRows(p, lookups, progress);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].classA, "0.648");
    EXPECT_EQ(rows[0].further[0], "6480");
    // Class B has no volume, so 0 × 8000 gives "0". Class C has no price, so its amount is left
    // empty.
    EXPECT_EQ(rows[0].further[1], "0");
    EXPECT_EQ(rows[0].further[2], "");
    EXPECT_EQ(rows[0].nickname, sj("愛称"));
    EXPECT_EQ(rows[1].further[0], ""); // no price row: no amounts

    const auto pages = amountsPages(sj("物件"), rows);
    ASSERT_EQ(pages.size(), 1u);
    const TableGeometry g(amountsLayout());
    auto cell = [&](int column, double band) {
        const TPZA_Print c = g.cell(column, band, "");
        return textOf(pages[0], c.x1 / 1000.0, c.y1 / 1000.0);
    };
    // The unpriced row prints no amount, so the footer and the grand total both carry only the
    // 6,480.
    EXPECT_EQ(cell(7, g.rowBottom(1)), "6,480");
    EXPECT_EQ(cell(7, g.rowBottom(2)), "<none>");
    EXPECT_EQ(cell(7, g.footerBottom(1)), "6,480");
    EXPECT_EQ(cell(5, g.footerBottom(1)), "0.864"); // 0.648 + 0.216
    EXPECT_EQ(textOf(pages[0], 62, 17), "6,480");
    EXPECT_EQ(textOf(pages[0], 18, 17), "総金額：");
    EXPECT_EQ(textOf(pages[0], 16, 186), "物件名：　物件");
    // Thousands are grouped with commas, and zero prints as "0".
    EXPECT_EQ(groupedWhole(1234567890), "1,234,567,890");
    EXPECT_EQ(groupedWhole(0), "0");
}

} // namespace
} // namespace tavel::print
