/*
 * Checks the byte readers for the drawing system's order files, fittings files, delivery tables
 * and drawing headers, fed from the hand-built layouts in drawing_bytes.h, plus the helpers that
 * turn its dates and ID file into text. Each reader takes the bytes and a file name that it puts
 * into error messages. A file with an unknown magic or version reads as an empty, unrecognised
 * result. Counts over a limit, bad int counts and truncation fail with the file name and the
 * offending value. The summary readers take title, factory and link from the file's tail, even
 * past the count limit.
 */
#include "import/drawing_files.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "drawing_bytes.h"

namespace tavel::import {
namespace {

using base::sj;
using test::Bytes;
using test::OrderLine;

// Every field gets a value other than its default, so a reader looking at a wrong offset returns
// the default and fails here.
TEST(OrderFileReader, ReadsEveryUsedFieldAtItsOffset) {
    OrderLine l;
    l.kind = 2;
    l.series = "ＱＲＸ（深目地）";
    l.partCode = "H0203";
    l.width = 455;
    l.length = 2730;
    l.support = 2400;
    l.thickness = 120;
    l.sheets1 = 3;
    l.fashion = 1;
    l.delivery = 2;
    l.drawing = "4";
    l.joint = "TE";
    l.positive = "1500";
    l.fashionType = "YA-TT01";
    l.border1 = 60;
    l.border2 = 70;
    l.pitch1 = 150;
    l.pitch2 = 160;
    l.anchor1 = 110;
    l.anchor2 = 120;
    l.seriesByte = 7;
    l.last = true;
    l.la = 1;
    l.sheets2 = 5;
    l.piece = "KA";
    l.negative = "1300";
    l.height = "8.5";
    l.fixed = "600";
    // The last argument is the file name, used only in error messages.
    auto f = readOrderFile(test::orderFile({l}, "アサギ", 3, "01.00.01 ", "壁の注文"), "x");
    ASSERT_TRUE(f.ok()) << f.error();
    ASSERT_TRUE(f->recognised);
    EXPECT_EQ(f->version, DrawingVersion::V010001);
    EXPECT_EQ(f->title, sj("壁の注文"));
    // Dates come back as the stored serial numbers; drawingDateText below turns them into text.
    EXPECT_DOUBLE_EQ(f->created, 39177.5);
    EXPECT_DOUBLE_EQ(f->updated, 39178.25);
    EXPECT_EQ(f->factoryName, sj("アサギ"));
    EXPECT_EQ(f->fittingsFileNumber, 3);
    ASSERT_EQ(f->records.size(), 1u);
    const OrderRecord& r = f->records[0];
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.seriesName, sj("ＱＲＸ（深目地）"));
    EXPECT_EQ(r.partCode, "H0203");
    EXPECT_EQ(r.width, 455);
    EXPECT_EQ(r.length, 2730);
    EXPECT_EQ(r.support, 2400);
    EXPECT_EQ(r.thickness, 120);
    EXPECT_EQ(r.sheets1, 3);
    EXPECT_EQ(r.fashionFlag, 1);
    EXPECT_EQ(r.deliveryNumber, 2);
    EXPECT_EQ(r.drawingNumber, "4");
    EXPECT_EQ(r.jointCode, "TE");
    EXPECT_EQ(r.positiveLoad, "1500");
    EXPECT_EQ(r.fashionTypeName, "YA-TT01");
    EXPECT_EQ(r.border1, 60);
    EXPECT_EQ(r.border2, 70);
    EXPECT_EQ(r.pitch1, 150);
    EXPECT_EQ(r.pitch2, 160);
    EXPECT_EQ(r.anchor1, 110);
    EXPECT_EQ(r.anchor2, 120);
    EXPECT_EQ(r.seriesByte, 7);
    EXPECT_TRUE(r.lastOfGroup);
    EXPECT_EQ(r.flagLA, 1);
    EXPECT_EQ(r.sheets2, 5);
    EXPECT_EQ(r.pieceKind, "KA");
    EXPECT_EQ(r.negativeLoad, "1300");
    EXPECT_EQ(r.mountingHeight, "8.5");
    EXPECT_EQ(r.fixedLoad, "600");
}

// Version 01.00.00 records are 392 bytes. The reader widens each to 404 with zeros, so the fixed
// load written at 392 is lost and reads empty. The second record reading correctly shows the
// reader steps 392 bytes between records.
TEST(OrderFileReader, OldRecordsAreWidenedWithZeroBytes) {
    OrderLine a, b;
    a.partCode = "F0101";
    a.fixed = "600"; // not in a 392-byte record
    b.partCode = "F0102";
    b.height = "3";
    auto f = readOrderFile(test::orderFile({a, b}, "ミヤビ", 0, "01.00.00 "), "x");
    ASSERT_TRUE(f.ok()) << f.error();
    EXPECT_EQ(f->version, DrawingVersion::V010000);
    ASSERT_EQ(f->records.size(), 2u);
    EXPECT_EQ(f->records[0].fixedLoad, "");
    EXPECT_EQ(f->records[1].partCode, "F0102");
    EXPECT_EQ(f->records[1].mountingHeight, "3");
    EXPECT_EQ(f->factoryName, sj("ミヤビ"));
}

// Byte 10 lies inside the magic and byte 22 inside the version, and a fittings file has a
// different magic. All three succeed with recognised false and no data, so a caller can treat them
// as empty files.
TEST(OrderFileReader, UnknownMagicOrVersionCountsAsEmpty) {
    const std::string good = test::orderFile({OrderLine{}}, "アサギ");
    std::string otherMagic = good;
    otherMagic[10] = 'X'; // inside "SHF-PANEL Hchu"
    std::string otherVersion = good;
    otherVersion[22] = '9'; // "01.00.09 "
    for (const std::string& bytes : {otherMagic, otherVersion, test::fittingsFile({}, "", 0)}) {
        auto f = readOrderFile(bytes, "x");
        ASSERT_TRUE(f.ok()) << f.error();
        EXPECT_FALSE(f->recognised);
        EXPECT_TRUE(f->records.empty());
        EXPECT_TRUE(f->factoryName.empty());
    }
}

// The cases are: a count of 2001 over the limit of 2000; an int count of -1; an int count so large
// the ints would run past the end; and cuts in the trailer, inside the first record and inside the
// magic. Each error must name the given path and either the bad number or the truncation text.
TEST(OrderFileReader, RefusesWhatDoesNotFitWithTheFileName) {
    const std::string good = test::orderFile({OrderLine{}}, "アサギ");
    Bytes overLimit;
    overLimit.str(23, "SHF-PANEL Hchu01.00.01 ").str(100, "t").real(0).real(0).i32(0).i32(2001);
    overLimit.raw(std::string(2001 * 404, '\0')).str(10, "").i32(0);
    Bytes negativeIndex;
    negativeIndex.str(23, "SHF-PANEL Hchu01.00.01 ").str(100, "t").real(0).real(0).i32(-1);
    Bytes hugeIndex;
    hugeIndex.str(23, "SHF-PANEL Hchu01.00.01 ").str(100, "t").real(0).real(0).i32(0x7FFFFFFF);
    // The cut inside the record is 24 bytes for the magic, 101 for the title, 16 for the dates, 4
    // for the int count, 8 for its two ints and 4 for the record count, then 200 bytes into the
    // 404-byte record.
    struct Case {
        std::string bytes;
        std::string needle;
    } cases[] = {
        {overLimit, "2000"},
        {negativeIndex, "-1"},
        {hugeIndex, "途中で切れて"},
        {good.substr(0, good.size() - 1), "途中で切れて"}, // the fittings number cut
        {good.substr(0, 24 + 101 + 16 + 4 + 8 + 4 + 200), "途中で切れて"}, // inside the record
        {good.substr(0, 10), "途中で切れて"},
    };
    for (const Case& c : cases) {
        auto f = readOrderFile(c.bytes, "発注/Hachu4_1.dat");
        ASSERT_FALSE(f.ok());
        EXPECT_NE(f.error().find("発注/Hachu4_1.dat"), std::string::npos) << f.error();
        EXPECT_NE(f.error().find(c.needle), std::string::npos) << f.error();
    }
}

// A count of 2001 would stop the full reader, yet the summary still finds title, factory and link
// at the tail, counting 392 bytes per record for this version. Two bytes short fails, and the
// fittings summary refuses an order file.
TEST(OrderFileReader, SummaryReachesTheTailOfAFileBeyondTheLimit) {
    Bytes b;
    b.str(23, "SHF-PANEL Hchu01.00.00 ").str(100, sj("大きい")).real(39177).real(0).i32(1).i32(9);
    b.i32(2001).raw(std::string(2001 * 392, '\0')).str(10, sj("コハク")).i32(4);
    auto s = readOrderFileSummary(b.bytes());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->title, sj("大きい"));
    EXPECT_EQ(s->factoryName, sj("コハク"));
    EXPECT_EQ(s->link, 4);
    EXPECT_FALSE(readOrderFileSummary(b.bytes().substr(0, b.bytes().size() - 2)));
    EXPECT_FALSE(readFittingsFileSummary(b.bytes()));
}

// The same lines are written under two versions. Version 01.00.00 stores whole quantities that the
// reader scales to thousandths (2 becomes 2000), while 01.00.01 values are taken as stored (1500
// stays 1500). In this file type the int count comes before the dates.
TEST(FittingsFileReader, IndexBeforeDatesAndQuantitiesInThousandths) {
    const std::vector<std::string> lines = {test::fittingLine("K-01", "アンカー金物", 2, 1, false),
                                            test::fittingLine("K-02", "ボルト", 1500, 0, true)};
    auto old = readFittingsFile(test::fittingsFile(lines, "アサギ", 7, "01.00.00 "), "x");
    auto current = readFittingsFile(test::fittingsFile(lines, "アサギ", 7), "x");
    ASSERT_TRUE(old.ok()) << old.error();
    ASSERT_TRUE(current.ok()) << current.error();
    EXPECT_DOUBLE_EQ(old->created, 39177.5);
    EXPECT_DOUBLE_EQ(old->updated, 39178.25);
    EXPECT_EQ(old->wallOrderFileNumber, 7);
    EXPECT_EQ(old->factoryName, sj("アサギ"));
    ASSERT_EQ(old->records.size(), 2u);
    EXPECT_EQ(old->records[0].code, "K-01");
    EXPECT_EQ(old->records[0].name, sj("アンカー金物"));
    EXPECT_EQ(old->records[0].quantity1, 2000);
    EXPECT_EQ(old->records[0].quantity2, 1000);
    EXPECT_FALSE(old->records[0].lastOfGroup);
    EXPECT_TRUE(old->records[1].lastOfGroup);
    EXPECT_EQ(current->records[1].quantity1, 1500);
    EXPECT_EQ(current->records[1].quantity2, 0);
}

// 2001 lines exceed the limit of 2000, and the error names both the file and the limit. Cutting
// three bytes from the trailing int fails as well.
TEST(FittingsFileReader, LimitAndTruncation) {
    Bytes over;
    over.str(23, "SHF-PANEL Ksyu01.00.01 ").str(100, "").i32(0).real(0).real(0).i32(2001);
    auto f = readFittingsFile(over.bytes(), "発注/KanaSyu4_2.dat");
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().find("KanaSyu4_2.dat"), std::string::npos);
    EXPECT_NE(f.error().find("2000"), std::string::npos);
    const std::string good = test::fittingsFile({test::fittingLine("a", "b", 1, 1, true)}, "x", 1);
    EXPECT_FALSE(readFittingsFile(good.substr(0, good.size() - 3), "f").ok());
}

// The reader rebuilds rows from the columns and keeps each text as written, long and short dates
// alike.
TEST(DeliveryTableReader, ColumnsOneAfterTheOther) {
    auto t = readDeliveryTable(
        test::deliveryTable({{"2007/04/05", "08:30", "11", "04"}, {"070410", "13:00", "20", ""}}),
        "x");
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_EQ(t->size(), 2u);
    EXPECT_EQ((*t)[0], (Delivery{"2007/04/05", "08:30", "11", "04"}));
    EXPECT_EQ((*t)[1], (Delivery{"070410", "13:00", "20", ""}));
}

// 21 entries is the most a table may hold. 22 fails naming the file and the limit 21, a negative
// count fails, one byte short fails, and a count of 0 gives an empty table.
TEST(DeliveryTableReader, CountLimitsAndTruncation) {
    const std::vector<test::DeliveryEntry> full(21, {"070405", "08:00", "11", "04"});
    EXPECT_EQ(readDeliveryTable(test::deliveryTable(full), "x")->size(), 21u);
    auto over = readDeliveryTable(Bytes().i16(22).raw(std::string(22 * 42, '\0')), "pelta_1.dat");
    ASSERT_FALSE(over.ok());
    EXPECT_NE(over.error().find("pelta_1.dat"), std::string::npos);
    EXPECT_NE(over.error().find("21"), std::string::npos);
    EXPECT_FALSE(readDeliveryTable(Bytes().i16(-1), "x").ok());
    const std::string one = test::deliveryTable({{"070405", "08:00", "11", "04"}});
    EXPECT_FALSE(readDeliveryTable(one.substr(0, one.size() - 1), "x").ok());
    EXPECT_TRUE(readDeliveryTable(Bytes().i16(0), "x")->empty());
}

// Date characters 1-2, 5-6 and 9-10 give "070405", and the project number keeps its spaces. Wind
// speed is read at the drawing system's place rather than the header's, and the header supplies no
// factory name. A base flag of "1" gives true and "2" gives false. 1027 bytes, one short, fail
// with the file name.
TEST(DrawingHeaderReader, SharedFieldsInPlaceMovedFieldsFromTheirOwn) {
    test::DrawingHeaderFields fields;
    auto h = readDrawingHeader(fields.bytes(), "x");
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_EQ(h->header.submissionDate, "070405");
    EXPECT_EQ(h->header.projectNumber, " 12 ");
    EXPECT_EQ(h->header.projectName, sj("ABC邸"));
    EXPECT_EQ(h->header.deliveryPlace, sj("東京都"));
    EXPECT_EQ(h->header.structureCode, "S");
    EXPECT_EQ(h->header.buildingHeight, "9");
    EXPECT_EQ(h->header.surfaceRoughness, "3");
    EXPECT_EQ(h->header.baseWindSpeed, "34"); // not the "99" at the header's own place
    EXPECT_TRUE(h->header.factoryName.empty());
    EXPECT_TRUE(h->baseFlag);
    fields.baseFlag = "2";
    EXPECT_FALSE(readDrawingHeader(fields.bytes(), "x")->baseFlag);
    auto cut = readDrawingHeader(fields.bytes().substr(0, 1027), "Dairi4.dat");
    ASSERT_FALSE(cut.ok());
    EXPECT_NE(cut.error().find("Dairi4.dat"), std::string::npos);
}

// headerDate takes the characters at 0-1, 4-5 and 8-9. In the CP932 form of the first case each
// kanji is two bytes, so the digits sit there just as in "07//04//05"; shorter texts come back
// unchanged. shortDeliveryDate drops the century of a ten-character date and leaves other forms
// alone. partDeliveryDate turns "07/04/05", "20070405" and "H19.070405" all into "070405" and
// leaves "0405" alone, so both forms of one day meet.
TEST(DrawingTexts, DatesAsTheImportTakesThem) {
    struct Case {
        std::string in, out;
    } headerDates[] = {
        {sj("07年04月05日"), "070405"}, {"07//04//05", "070405"}, {"07", "07"}, {"", ""}};
    for (const Case& c : headerDates)
        EXPECT_EQ(headerDate(c.in), c.out) << c.in;
    Case shortDates[] = {{"2007/04/05", "07/04/05"},
                         {"07/04/05", "07/04/05"},
                         {"070405", "070405"},
                         {"1/2/3", "1/2/3"}};
    for (const Case& c : shortDates)
        EXPECT_EQ(shortDeliveryDate(c.in), c.out) << c.in;
    Case partDates[] = {
        {"07/04/05", "070405"}, {"20070405", "070405"}, {"H19.070405", "070405"}, {"0405", "0405"}};
    for (const Case& c : partDates)
        EXPECT_EQ(partDeliveryDate(c.in), c.out) << c.in;
    // Both forms of the same day give the same date text.
    EXPECT_EQ(partDeliveryDate(shortDeliveryDate("2007/04/05")), partDeliveryDate("20070405"));
}

TEST(DrawingTexts, FileDates) {
    EXPECT_EQ(drawingDateText(0), "???");
    EXPECT_EQ(drawingDateText(39177.5), "2007/04/05 12:00");
    EXPECT_EQ(drawingDateText(45351 + 0.75), "2024/02/29 18:00");
    EXPECT_EQ(drawingDateText(2), "1900/01/01 00:00");
    EXPECT_EQ(drawingDateText(1e300), "???");
}

// The text splits on CRLF or LF into three fields in order, and any missing line leaves its field
// empty.
TEST(DrawingTexts, DrawingIdLines) {
    EXPECT_EQ(readDrawingId("SHF\r\n2.1\r\nID-1\r\n"), (project::Provenance{"SHF", "2.1", "ID-1"}));
    EXPECT_EQ(readDrawingId("SHF\n2.1"), (project::Provenance{"SHF", "2.1", ""}));
    EXPECT_EQ(readDrawingId(""), project::Provenance{});
}

} // namespace
} // namespace tavel::import
