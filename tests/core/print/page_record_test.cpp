// Page records and their lines in the print work files, and the files of a print run.
#include <gtest/gtest.h>

#include <fstream>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "print/page_files.h"
#include "print/page_record.h"

namespace tavel::print {
namespace {

using base::sj;

// The font and text fields of the empty record are left empty between commas, which still makes
// eighteen fields.
TEST(PageRecord, EmptyRecordHasMark99AndNothingElse) {
    const TPZA_Print empty;
    EXPECT_EQ(empty.mark, 99);
    EXPECT_EQ(formatRecordLine(empty), "99,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,,0");
}

// Fields are written in the order mark, kind, style, pen, flag4, value8, flag12, flag13, x1, y1,
// x2, y2, radius, angle1, angle2, font, text, pitch. Here kArc writes as 3 and kDashDot as 4.
TEST(PageRecord, LineHoldsTheEighteenFieldsInFileOrder) {
    TPZA_Print r;
    r.mark = 0;
    r.kind = kArc;
    r.lineStyle = kDashDot;
    r.pen = 10;
    r.flag4 = 4;
    r.value8 = -8;
    r.flag12 = 12;
    r.flag13 = 13;
    r.x1 = 1;
    r.y1 = 2;
    r.x2 = 3;
    r.y2 = 4;
    r.radius = 5;
    r.angle1 = 45.5;
    r.angle2 = 270;
    r.font = sj("ＭＳ ゴシック");
    r.text = "abc";
    r.pitch = 6;
    // The face name holds a half-width blank, so it is quoted.
    EXPECT_EQ(formatRecordLine(r),
              "0,3,4,10,4,-8,12,13,1,2,3,4,5,45.5,270,\"" + sj("ＭＳ ゴシック") + "\",abc,6");
}

// Quotes inside a text are doubled, and a CR LF becomes two blanks. That text no longer reads back
// unchanged, so the round trip is skipped for it.
TEST(PageRecord, TextsWithBlanksCommasOrQuotesAreQuoted) {
    struct Case {
        std::string text;
        std::string field;
    } cases[] = {
        {"a b", "\"a b\""},
        {"1,000", "\"1,000\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two  lines\""},
        {sj("全角　空白"), sj("全角　空白")}, // the full-width blank is no field separator
    };
    for (const Case& c : cases) {
        TPZA_Print r;
        r.text = c.text;
        const std::string line = formatRecordLine(r);
        EXPECT_EQ(line, "99,0,0,0,0,0,0,0,0,0,0,0,0,0,0,," + c.field + ",0") << c.text;
        if (c.text.find('\n') == std::string::npos) {
            EXPECT_EQ(parseRecordLine(line).text, c.text);
        }
    }
}

// textRecord stores millimetres as thousandths and the justification in y2, where centre is 2. Its
// formatted line parses back to an equal record.
TEST(PageRecord, ReadsBackWhatItWrites) {
    TPZA_Print r = textRecord(14.841, 197.9, 4.8, kJustifyCentre, sj("ＭＳ Ｐゴシック"),
                              sj("ソレア 株式会社 御中"), 4.312);
    EXPECT_EQ(r.x1, 14841);
    EXPECT_EQ(r.y1, 197900);
    EXPECT_EQ(r.x2, 4800);
    EXPECT_EQ(r.y2, 2);
    EXPECT_EQ(r.pitch, 4312);
    EXPECT_EQ(r.mark, 99);
    EXPECT_EQ(parseRecordLine(formatRecordLine(r)), r);
}

// A numeric field keeps only its sign and digits, so "1x2y3" reads 123, "-5mm" reads -5 and "abc"
// reads 0. A pen of 999 is capped at 255, and fields past the eighteenth are ignored.
TEST(PageRecord, NumbersAreReadLenientlyAndRoundedToWholeNumbers) {
    struct Case {
        std::string line;
        TPZA_Print expected;
    };
    TPZA_Print angles;
    angles.kind = kArc;
    angles.angle1 = 46; // 45.5 comes back as a whole degree, half up
    angles.angle2 = -90;
    TPZA_Print junk;
    junk.x1 = 123;
    junk.y1 = -5;
    junk.pen = 255;
    TPZA_Print partial;
    partial.mark = 0;
    partial.kind = kLine;
    partial.lineStyle = 2;
    Case cases[] = {
        {"99,3,0,0,0,0,0,0,0,0,0,0,0,45.5,-90.4,,,0", angles},
        {"99,0,0,999,0,0,0,0,1x2y3,-5mm,abc,,,,,,,,extra,fields", junk},
        {"0,1,2", partial}, // missing trailing fields keep the empty record's values
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseRecordLine(c.line), c.expected) << c.line;
}

// A value too small for fixed notation is written as 0 rather than in exponent form.
TEST(PageRecord, ExponentFormIsNeverWritten) {
    TPZA_Print r;
    r.angle1 = 1e-7;
    r.angle2 = 12.25;
    EXPECT_EQ(formatRecordLine(r), "99,0,0,0,0,0,0,0,0,0,0,0,0,0,12.25,,,0");
}

// Both CR LF and LF end lines, and the empty line between them gives no record. A quoted text may
// hold a comma.
TEST(PageRecord, PageOfCrLfAndLfLines) {
    const auto records = parsePage("99,1,1,7,0,0,0,0,0,0,10000,0,0,0,0,,,0\r\n\r\n"
                                   "99,4,0,0,0,0,0,0,1,2,3,1,0,0,0,F,\"a,b\",5000\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, kLine);
    EXPECT_EQ(records[0].x2, 10000);
    EXPECT_EQ(records[1].text, "a,b");
    EXPECT_EQ(records[1].pitch, 5000);
}

// The work folder is made under the program folder. Page files are counted from 1 and counting
// stops at the first missing number, so pages 1 to 3 count but page 5 does not.
TEST(PageFiles, NamesCountsAndClears) {
    test::TempFolder program;
    auto folder = printWorkFolder(program.path());
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(folder->filename(), "印刷作業");
    EXPECT_EQ(pageFilePath(*folder, 12).filename(), "Print_12.pza");
    EXPECT_EQ(countPages(*folder), 0);

    const TPZA_Print line = lineRecord(0, 0, 10, 0, 7);
    for (int page : {1, 2, 3, 5})
        ASSERT_TRUE(writePage(pageFilePath(*folder, page), std::span(&line, 1)).ok());
    EXPECT_EQ(countPages(*folder), 3);
    // A gap ends the run: with Print_2.pza gone only the first page counts.
    std::filesystem::remove(pageFilePath(*folder, 2));
    EXPECT_EQ(countPages(*folder), 1);
    // clearPages removes only the counted run, so page 3, beyond the gap, survives.
    clearPages(*folder);
    EXPECT_FALSE(std::filesystem::exists(pageFilePath(*folder, 1)));
    EXPECT_TRUE(std::filesystem::exists(pageFilePath(*folder, 3))); // beyond the gap
}

// Appending needs an existing file and adds its lines after the records already there. lineRecord
// stores 1 mm as 1000, and each line ends in CR LF, seen in the \r that getline leaves. A missing
// page reads as no records.
TEST(PageFiles, AppendGoesAfterTheRecordsAlreadyThere) {
    test::TempFolder folder;
    const auto page = pageFilePath(folder.path(), 1);
    const TPZA_Print a = lineRecord(0, 0, 1, 1, 0);
    const TPZA_Print b = textRecord(5, 5, 4, kJustifyLeft, "F", "x");
    EXPECT_FALSE(writePage(page, std::span(&b, 1), true).ok()); // nothing to append to
    ASSERT_TRUE(writePage(page, std::span(&a, 1)).ok());
    ASSERT_TRUE(writePage(page, std::span(&b, 1), true).ok());
    const auto records = readPage(page);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], a);
    EXPECT_EQ(records[1], b);
    std::ifstream in(page, std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "99,1,1,0,0,0,0,0,0,0,1000,1000,0,0,0,,,0\r");
    EXPECT_TRUE(readPage(folder / "Print_9.pza").empty());
}

} // namespace
} // namespace tavel::print
