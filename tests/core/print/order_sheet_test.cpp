// The order sheet: pages of ten rows, header and footer texts, "〃", the per-page summary and
// its volume classes.
#include <gtest/gtest.h>

#include "base/sjis.h"
#include "print/order_sheet.h"
#include "sheet_fixtures.h"

namespace tavel::print {
namespace {

using base::sj;
using output::CompiledLine;
using output::EndMark;
using test::FakeLookups;
using test::markPart;
using test::panelLine;
using test::textOf;

// Page y of the first two table rows in millimetres. Each further row is 8.499 lower.
constexpr double kRow1 = 101.859;
constexpr double kRow2 = 93.36; // 101.859 − 8.499

// Header values shared by the tests. The category selects how the table columns are filled; the
// tests below use 4 for corner lines, 1 for stock and 6 for fittings.
OrderSheetSource source(int category = 0) {
    OrderSheetSource s;
    s.category = category;
    s.header.projectName = sj("テスト物件");
    s.header.submissionDate = "240520";
    // The blanks after the area code are dropped on the sheet, which prints 03-1234-5678.
    s.header.telephone = "03    -1234-5678";
    s.header.postalCode = "123-4567";
    s.header.faxCode = "FX1";
    s.provenance = {"KVJ", "1.0.0.0", "ID0000000000000001"};
    s.dealer.dealerCode = "0012";
    return s;
}

// Builds pages the way callers must: the summaries come from pageSummaries over the same category
// and lines before orderSheetPages lays out the pages.
std::vector<std::vector<TPZA_Print>> pages(const OrderSheetSource& s,
                                           const std::vector<CompiledLine>& lines,
                                           const FakeLookups& lookups = {}) {
    return orderSheetPages(s, lines, pageSummaries(s.category, lines), lookups);
}

// Every record on a page must be a text in pen 0 with mark 99 and the sheet's one font. The
// function returns how many there are.
int textCount(const std::vector<TPZA_Print>& page) {
    int n = 0;
    for (const TPZA_Print& r : page) {
        EXPECT_EQ(r.kind, kText);
        EXPECT_EQ(r.pen, 0);
        EXPECT_EQ(r.mark, 99);
        EXPECT_EQ(r.font, sj("ＭＳ Ｐゴシック"));
        ++n;
    }
    return n;
}

TEST(OrderSheet, TwentyThreeLinesMakeThreePagesWithPartTotals) {
    std::vector<CompiledLine> lines(23, panelLine("A0101", 600, 3000, 100, 1));
    markPart(lines, 0, 23);
    const auto p = pages(source(), lines);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(textCount(p[0]), 58 + 10 * 19 + 13);
    EXPECT_EQ(textCount(p[1]), 58 + 10 * 19 + 13);
    EXPECT_EQ(textCount(p[2]), 58 + 3 * 19 + 13);
    const char* pageNumbers[] = {"1", "2", "3"};
    const char* pageVolumes[] = {"1.8", "1.8", "0.54"};
    const char* pageSheets[] = {"10", "10", "3"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(textOf(p[i], 219.873, 17.368), pageNumbers[i]); // page within the part
        EXPECT_EQ(textOf(p[i], 226.872, 8.869), "3");             // page count of the part
        EXPECT_EQ(textOf(p[i], 121.461, 15.878), pageSheets[i]);
        EXPECT_EQ(textOf(p[i], 121.461, 7.389), "23"); // sheets of the part
        EXPECT_EQ(textOf(p[i], 270.718, 17.368), pageVolumes[i]);
        EXPECT_EQ(textOf(p[i], 270.718, 8.869), "4.14"); // 23 × 180 litres
        // These are the part totals by volume class in m³ with three decimals. All 23 panels are
        // 600 wide and fall in class A.
        EXPECT_EQ(textOf(p[i], 161.866, 17.357), "Ａ: 4.140 ");
        EXPECT_EQ(textOf(p[i], 186.866, 17.357), "Ｂ: 0.000 ");
        EXPECT_EQ(textOf(p[i], 161.866, 8.858), "Ｃ: 0.000 ");
    }
}

// Each row is compared with the row above it on the same page, so the first row of page 2 prints
// all its values in full again.
TEST(OrderSheet, RepeatedValuesPrintDittoUntilThePageEnds) {
    std::vector<CompiledLine> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back(panelLine("A0101", 600 + 10 * i, 3000, 100, 1));
    markPart(lines, 0, 12);
    const auto p = pages(source(), lines);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(textOf(p[0], 65.886, kRow1), "100");
    EXPECT_EQ(textOf(p[0], 65.886, kRow2), "〃");    // thickness repeated
    EXPECT_EQ(textOf(p[0], 77.885, kRow2), "610");   // width differs
    EXPECT_EQ(textOf(p[0], 41.889, kRow2), "〃");    // 24 = 2400 N/m² in hundreds
    EXPECT_EQ(textOf(p[0], 27.891, kRow2), "A0101"); // the marking code never repeats
    EXPECT_EQ(textOf(p[0], 160.879, kRow2), "");     // a blank border stays blank
    EXPECT_EQ(textOf(p[1], 65.886, kRow1), "100");   // a new page starts with its values
    EXPECT_EQ(textOf(p[1], 41.889, kRow1), "24");
    EXPECT_EQ(textOf(p[1], 65.886, kRow2), "〃");
}

// Volume per sheet prints right-justified with three decimals as "  0.180". The page volume counts
// every sheet: 5 × 180 = 900 litres, printed as 0.9.
TEST(OrderSheet, PanelVolumePerSheetAndPageVolume) {
    std::vector<CompiledLine> lines = {panelLine("A0101", 600, 3000, 100, 5)};
    markPart(lines, 0, 1);
    const auto summaries = pageSummaries(0, lines);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].volumeOnPage, 900);
    EXPECT_EQ(summaries[0].sheetsOnPage, 5);
    const auto p = pages(source(), lines);
    const TPZA_Print* volume = test::textAt(p[0], 260.868, kRow1);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->text, "  0.180");
    // x2 is the text height in thousandths, so the volume cell prints 4.5 mm high.
    EXPECT_EQ(volume->x2, 4500);
    EXPECT_EQ(volume->y2, kJustifyRight);
    EXPECT_EQ(textOf(p[0], 270.718, 17.368), "0.9");
}

// Without a dealer addressee the default addressee line is printed. The submission date 240520
// prints slashed as 24/05/20.
TEST(OrderSheet, AddresseeLineAndHeaderTexts) {
    std::vector<CompiledLine> lines = {panelLine("A0101", 600, 3000, 100, 1)};
    lines[0].fixedLoad = "1250";
    lines[0].orderId = "+c9c75";
    markPart(lines, 0, 1);
    OrderSheetSource s = source();
    auto p = pages(s, lines);
    EXPECT_EQ(textOf(p[0], 14.841, 197.9), "ソレア 株式会社 御中");
    EXPECT_EQ(textOf(p[0], 115.162, 171.005), "03-1234-5678");
    EXPECT_EQ(textOf(p[0], 46.889, 171.005), "24/05/31");
    EXPECT_EQ(textOf(p[0], 269.791, 196.589), "24/05/20");
    EXPECT_EQ(textOf(p[0], 39.518, 150.008), "+c9c75");
    EXPECT_EQ(textOf(p[0], 73.189, 119.951), "13"); // 1250 / 100, half up
    EXPECT_EQ(textOf(p[0], 188.887, 197.29), "ID0000000000000001");
    EXPECT_EQ(textOf(p[0], 70.887, 8.869), "FX1");
    // Software code, date code (31 May, 20 May), "V" and version.
    EXPECT_EQ(textOf(p[0], 30.891, 16.118), "KVJ51F514V1.0.0.0");
    // The postal code is split in two: the first three digits are a pitched text 4.312 mm apart,
    // and the last four are placed at their own position.
    const TPZA_Print* postal = test::textAt(p[0], 58.081, 163.565);
    ASSERT_NE(postal, nullptr);
    EXPECT_EQ(postal->text, "123");
    EXPECT_EQ(postal->pitch, 4312);
    EXPECT_EQ(textOf(p[0], 75.328, 163.565), "4567");
    // Without a handling store the dealer code goes to the upper cells.
    EXPECT_EQ(textOf(p[0], 204.094, 183.389), "0012");
    EXPECT_EQ(textOf(p[0], 204.094, 169.389), "");

    // Once the dealer has an addressee and a store, the addressee line uses the dealer's name and
    // the dealer code moves to the lower cells.
    s.dealer.addressee = sj("柊木商事");
    s.dealer.storeName = sj("港店");
    lines[0].condition = "2";
    lines[0].productCode = "0019";
    s.header.projectName = sj("あいうえおかきくけこさしす"); // 26 bytes
    p = pages(s, lines);
    EXPECT_EQ(textOf(p[0], 14.841, 197.9), "柊木商事 御中");
    EXPECT_EQ(textOf(p[0], 204.094, 183.389), "");
    EXPECT_EQ(textOf(p[0], 204.094, 169.389), "0012");
    // Only the first 20 bytes (ten double-byte characters) of the 26-byte project name are
    // printed, before the text that follows it.
    EXPECT_EQ(textOf(p[0], 75.888, 187.641), "あいうえおかきくけこ OS腰壁");
    EXPECT_EQ(textOf(p[0], 73.189, 119.951), "15");
    EXPECT_EQ(textOf(p[0], 27.891, kRow1), "W0101"); // condition 2
    lines[0].pieceKind = "1";
    p = pages(s, lines);
    EXPECT_EQ(textOf(p[0], 27.891, kRow1), "F0101"); // a top board piece wins
}

// For code 0011 at thickness 100, or 0013 at 120, with a positive load of at most 2400, the
// printed code swaps its leading 00 for 05 and the lookup name gives way to another. Any other
// thickness or a higher load keeps the lookup name and code. A code beginning 031 always takes the
// other name and keeps its code.
TEST(OrderSheet, ProductNameRule) {
    FakeLookups lookups;
    lookups.names["1:0011"] = sj("ＤＤＤパネル");
    lookups.names["1:0013"] = sj("ＤＤＤ厚形");
    lookups.names["1:0311"] = sj("DDD-X");
    struct Case {
        const char* code;
        int thickness;
        const char* positive;
        const char* name;
        const char* printedCode;
    } cases[] = {
        {"0011", 100, "2400", "ＤＳパネル", "0511"},
        {"0011", 100, "2500", "ＤＤＤパネル", "0011"}, // above 2400 N/m²
        {"0011", 120, "2400", "ＤＤＤパネル", "0011"},
        {"0013", 120, "2400", "ＤＳ厚形", "0513"},
        {"0013", 100, "2400", "ＤＤＤ厚形", "0013"},
        {"0311", 150, "9900", "DS-X", "0311"}, // always for codes beginning 031
    };
    for (const Case& c : cases) {
        CompiledLine line = panelLine("A0101", 600, 3000, c.thickness, 1);
        line.productCode = c.code;
        line.positiveLoad = c.positive;
        line.negativeLoad = "1600";
        const SheetProduct product = orderSheetProduct(0, line, lookups);
        // The product name is held in the sheet's encoding, so it is converted before it is
        // compared with these literals.
        EXPECT_EQ(base::toUtf8(product.name), c.name) << c.code << " " << c.thickness;
        EXPECT_EQ(product.code, c.printedCode) << c.code;
    }
}

// A 600-wide panel without negative load is class A. A width of 550 or a negative load of 800
// makes it B, and a W marking is class A at any width or load.
TEST(OrderSheet, VolumeClasses) {
    struct Case {
        const char* marking;
        int width;
        const char* negative;
        char expected;
    } cases[] = {
        {"P0101", 550, "0", 'B'},
        {"P0101", 600, "0", 'A'},
        {"P0101", 600, "800", 'B'},
        {"W0101", 500, "900", 'A'}, // "W" from the condition always counts in class A
    };
    for (const Case& c : cases) {
        CompiledLine line = panelLine(c.marking, c.width, 3000, 100, 1);
        line.positiveLoad = "1200";
        line.negativeLoad = c.negative;
        EXPECT_EQ(lineVolumeClass(line), c.expected) << c.marking << " " << c.width;
    }
    std::vector<CompiledLine> lines = {panelLine("P0101", 550, 3000, 100, 2),
                                       panelLine("P0102", 600, 3000, 100, 1)};
    markPart(lines, 0, 2);
    const auto summaries = pageSummaries(0, lines);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].classBOfPart, 330); // 2 × 165 litres
    EXPECT_EQ(summaries[0].classAOfPart, 180);
    EXPECT_EQ(summaries[0].classCOfPart, 0);
}

// Summaries come one per page, and the page numbers and totals restart in each part. The second
// part's single page is page 1 of 1 with 2 sheets and 360 litres, which are also the part's
// totals.
TEST(OrderSheet, SummaryRecordsPerPageAndPart) {
    std::vector<CompiledLine> lines(13, panelLine("A0101", 600, 3000, 100, 1));
    markPart(lines, 0, 11);  // part 1: pages of 10 and 1 lines
    markPart(lines, 11, 13); // part 2: one page of 2 lines
    const auto summaries = pageSummaries(0, lines);
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0], (PageSummary{1, 2, 10, 11, 1800, 1980, 1980, 0, 0}));
    EXPECT_EQ(summaries[1], (PageSummary{2, 2, 1, 11, 180, 1980, 1980, 0, 0}));
    EXPECT_EQ(summaries[2], (PageSummary{1, 1, 2, 2, 360, 360, 360, 0, 0}));

    // Only the second summary is written. Each field takes four bytes, low byte first, so one
    // summary is 36 bytes.
    const std::string bytes = summaryFileBytes(std::span(summaries).subspan(1, 1));
    // The length is passed because the literal holds zero bytes, which would end a plain C string
    // early.
    const std::string expected("\x02\0\0\0"
                               "\x02\0\0\0"
                               "\x01\0\0\0"
                               "\x0b\0\0\0"
                               "\xb4\0\0\0"
                               "\xbc\x07\0\0"
                               "\xbc\x07\0\0"
                               "\0\0\0\0"
                               "\0\0\0\0",
                               36);
    EXPECT_EQ(bytes, expected);
}

// A corner line (category 4) prints metres of length in the volume cell, 1500 mm × 2 sheets =
// 3.000 m. Its second width goes to the width cell and the unequal-sides note to the remarks.
TEST(OrderSheet, CornerStockAndFittingColumns) {
    FakeLookups lookups;
    lookups.types["2:L12"] = sj("タイプ1");
    lookups.symbols["0700:K1"] = sj("記号K");
    lookups.joints["J1"] = {"J1", sj("ツバキ形"), sj("カエデ形")};

    CompiledLine corner = panelLine("C0101", 300, 1500, 100, 2);
    corner.supportSpanOrWidth2 = 250;
    std::vector<CompiledLine> lines = {corner};
    markPart(lines, 0, 1);
    auto p = pages(source(4), lines, lookups);
    EXPECT_EQ(textOf(p[0], 260.868, kRow1), "  3.000m");
    EXPECT_EQ(test::textAt(p[0], 260.868, kRow1)->x2, 3800);
    EXPECT_EQ(textOf(p[0], 108.7, kRow1), "巾250");
    EXPECT_EQ(textOf(p[0], 263.867, kRow1), "注)不等辺");
    EXPECT_EQ(textOf(p[0], 270.718, 17.368), "3m");

    // A stock line (category 1) takes its type name from the lookup keyed by category and marking.
    // It prints the given volume per sheet rather than a computed one.
    CompiledLine stock = panelLine("L12", 600, 1800, 50, 4);
    stock.volumePerSheet = "0.054";
    stock.positiveLoad = stock.negativeLoad = "0";
    lines = {stock};
    markPart(lines, 0, 1);
    p = pages(source(1), lines, lookups);
    EXPECT_EQ(textOf(p[0], 52.887, kRow1), "タイプ1");
    EXPECT_EQ(textOf(p[0], 263.867, kRow1), "タイプ1");
    EXPECT_EQ(textOf(p[0], 260.868, kRow1), "  0.054");

    // A fitting (category 6) takes its symbol from the lookup keyed by product code and marking.
    // It prints its count of 30 but no thickness or volume.
    CompiledLine fitting = panelLine("K1", 0, 0, 0, 30);
    fitting.productCode = "0700";
    lines = {fitting};
    markPart(lines, 0, 1);
    p = pages(source(6), lines, lookups);
    EXPECT_EQ(textOf(p[0], 263.867, kRow1), "記号K");
    EXPECT_EQ(test::textAt(p[0], 263.867, kRow1)->x2, 4000);
    EXPECT_EQ(textOf(p[0], 65.886, kRow1), ""); // no thickness for fittings
    EXPECT_EQ(textOf(p[0], 129.88, kRow1), "30");
    EXPECT_EQ(textOf(p[0], 270.718, 17.368), ""); // no volume for fittings

    // A joint code fills two remark columns from the joint lookup, and the border reference and
    // drawing number print as given.
    CompiledLine panel = panelLine("A0101", 600, 3000, 100, 1);
    panel.jointCode = "J1";
    panel.borderReference = 150;
    panel.drawingNumber = "7";
    lines = {panel};
    markPart(lines, 0, 1);
    p = pages(source(0), lines, lookups);
    EXPECT_EQ(textOf(p[0], 263.867, kRow1), "ツバキ形");
    EXPECT_EQ(textOf(p[0], 274.867, kRow1), "カエデ形");
    EXPECT_EQ(textOf(p[0], 160.879, kRow1), "150");
    EXPECT_EQ(textOf(p[0], 212.874, kRow1), "7");
}

// Empty inputs still print their separators. slashedDate puts a slash after each pair of
// characters, and groupedThousandths turns a count of thousandths into grouped text: 1234567
// becomes 1,234.567. A blank-only addressee falls back to the default line.
TEST(OrderSheet, SmallTexts) {
    EXPECT_EQ(slashedDate(""), "//");
    EXPECT_EQ(slashedDate("2405"), "24/05/");
    EXPECT_EQ(telephoneText(""), "--");
    EXPECT_EQ(groupedThousandths(0), "0.000");
    EXPECT_EQ(groupedThousandths(1234567), "1,234.567");
    EXPECT_EQ(groupedThousandths(999999), "999.999");
    EXPECT_EQ(addresseeLine("  "), sj("ソレア 株式会社 御中"));
}

} // namespace
} // namespace tavel::print
