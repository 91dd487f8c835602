// korvinet.dat against lines written out by hand from the documented layout.
#include "output/korvinet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "core/orders/items_fixture.h"
#include "core/output/output_fixture.h"
#include "output/compile.h"

namespace tavel::output {
namespace {

using base::sj;
using project::Project;
using test::addItems;
using test::addPart;
using test::addPieces;
using test::item;
using test::namedPart;
using test::piece;

// Expected file text from UTF-8 lines: each converted to CP932 and ended with CR LF.
std::string fileOf(const std::vector<std::string>& utf8Lines) {
    std::string out;
    for (const std::string& l : utf8Lines)
        out += sj(l) + "\r\n";
    return out;
}

// Splits text at each CR LF and converts every line to UTF-8, so a mismatch prints readably. Each
// line is expected to end with CR LF, as fileOf writes it.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        out.push_back(base::toUtf8(text.substr(start, end - start)));
        start = end + 2;
    }
    return out;
}

// Sets every header field. The detail lines show how values are normalised: the spaces inside the
// telephone are removed in &12, " 345 " becomes "00345", "12" becomes "00012", and "1234567" keeps
// its last five digits, "34567", in &09.
project::ProjectHeader sampleHeader() {
    project::ProjectHeader h;
    h.submissionDate = "261130";
    h.projectNumber = "0012";
    h.author = sj("山田太郎");
    h.projectName = sj("テスト物件");
    h.projectNameReading = sj("ﾃｽﾄﾌﾞｯｹﾝ");
    h.deliveryPlace = sj("東京都千代田区");
    h.telephone = "03    -1234-5678";
    h.postalCode = "100-0001";
    h.faxCode = "0001";
    h.designerCode = "12";
    h.contractorCode = " 345 ";
    h.builderCode = "1234567";
    h.designerName = sj("設計");
    h.contractorName = sj("元請");
    h.builderName = sj("工事店");
    h.personInChargeReading = sj("ﾀﾝﾄｳ");
    h.personInCharge = sj("担当");
    h.baseWindSpeed = "34";
    h.structureCode = "S";
    h.useCode = "01";
    h.fireResistance = "01";
    h.surfaceRoughness = "3";
    h.buildingHeight = "9";
    return h;
}

// A fixed time makes the HDR line ("261201 0905") and the submission dates predictable. The
// category chooses which part list the text is built for.
TransmissionSource sampleSource(int category) {
    TransmissionSource s;
    s.header = sampleHeader();
    s.dealer = DealerRecord{sj("代理店"), sj("取扱店"), "51", "0012", sj("ソレア株式会社")};
    s.provenance = {"KVJ", "1.0.0.0", "001122-334455-+c9c75"};
    s.orderIdSetting = "K123";
    s.now = {2026, 12, 1, 9, 5, 0};
    s.category = category;
    return s;
}

// Sets a panel part's delivery, truck, load and type fields. Its loads of 800 and 1500 appear as
// "0800" and "1500" in the detail lines.
project::PartRecord panelPart(const std::string& name, const std::string& code,
                              const std::string& productName, const std::string& orderId) {
    auto p = namedPart(name, orderId);
    p.productCode = code;
    p.productName = sj(productName);
    p.deliveryDate = "261209";
    p.deliveryTime = "08:30";
    p.truckClassFlatBed = "11";
    p.multipleUnloading = "2";
    p.unloadingBatten = "13";
    p.reversal = "00";
    p.condition = "0";
    p.projectCondition = "0";
    p.mountingHeight = "12";
    p.type1 = "VA";
    p.type2 = "VB";
    p.rules.reinforcement = "ST";
    p.allowablePositiveLoad = 800;
    p.allowableNegativeLoad = 1500;
    return p;
}

// Compiles every part of one category with a fixed clock and no master database. A failed compile
// is reported, and the table is returned as it stands.
LineTable compiled(Project& p, int category) {
    base::FakeClock clock({2026, 12, 1, 9, 5, 0});
    base::NullProgress progress;
    LineTable table;
    auto parts = partsToCompile(p.partCount(category), {}, p.partCount(category));
    auto done = compileLines(p, category, parts, table, {clock, progress, nullptr});
    EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.error());
    return table;
}

// Each part becomes its own group: HDR, the tagged lines &01 to &21, one detail line per piece
// row, then END. The counts in &02 follow the pieces: 5 sheets on 2 lines for the first part, 4
// sheets on 1 line for the second. The first part's sendCount of 1 shows as "01" in &02 and &21,
// where the second part shows "00". The second part's condition "2" ends its &20.
TEST(Transmission, TwoPanelPartsByteForByte) {
    Project p;
    auto first = panelPart("V0101", "0011", "ソレアパネルＤＤＤ", "ABC123");
    first.sendCount = 1;
    addPart(p, 0, first);
    auto second = panelPart("P0201", "0001", "ソレアパネル", "DEF456");
    second.condition = "2";
    second.allowablePositiveLoad = 700;
    second.allowableNegativeLoad = 0;
    addPart(p, 0, second);
    auto topBoard = piece(0, 900, 2400, 3);
    topBoard.pieceKind = "1";
    auto full = piece(1, 600, 2000, 4, "T3");
    full.supportSpanOrWidth2 = 2800;
    full.drawingNumber = 12;
    full.borderReference = 100;
    full.borderVariable = 150;
    full.pitchReference = 600;
    full.pitchVariable = 650;
    full.anchorReference = 300;
    full.anchorVariable = 350;
    addPieces(p, 0, {topBoard, piece(0, 600, 3000, 2, "T2"), full});

    // The first part has code 0011, thickness 100 and loads of 800 and 1500, so the product rule
    // sends it as 0511 with a ＤＳ name, as &04 and &09 show.
    auto text = transmissionText(compiled(p, 0), sampleSource(0));
    ASSERT_TRUE(text.ok()) << text.error();
    // clang-format off
    const std::string expected = fileOf({
        "HDR 261201 0905 K123    [001]",
        "&01\"ソレア株式会社御中\",",
        "&02\"261130\",\"0\",\"0\",\"01\",\"261201\",\"C001\",\"000005\",\"002\",",
        "&03\"0000000396\",\"ﾃｽﾄﾌﾞｯｹﾝ\",",
        "&04\"ソレアパネルＤＳ\",\"0012\",",
        "&05\"テスト物件\",",
        "&06\"261209\",\"0830\",\"11\",\"\",\"0\",\"00\",\"13\",\"S\",\"01\",\"01\",",
        "&07\"代理店\",",
        "&08\"0\",\"2\",\"\",\"取扱店\",",
        "&09\"0511\",\"00012\",\"00345\",\"34567\",",
        "&10\"ﾀﾝﾄｳ\",",
        "&11\"山田太郎\",",
        "&12\"51\",\"100-0001\",\"03-1234-5678\",",
        "&13\"担当\",",
        "&14\"0012\",",
        "&15\"東京都千代田区\",",
        "&16\"設計\",",
        "&17\"VA\",\"0001\",",
        "&18\"元請\",",
        "&19\"VB\",\"000012\",\"09\",\"3\",\"34\",",
        "&20\"工事店\",\"0\",\"0\",",
        "&21\"KVJC09B1EV1.0.0.0\",\"001122-334455-+c9c75\",\"ABC123\",\"01\",",
        // marking, loads, thickness, width, second width, length, joint, quantity, reinforcement,
        // two spaces, borders, pitches, anchors, drawing, "0000", support span, type
        "$%&" "V0101" "0800" "1500" "100" "0600" "0000" "3000" "T2" "00002" "ST" "  "
            "0000" "0000" "0000" "0000" "0000" "0000" "0" "0000" "0000" "          ",
        "$%&" "F0102" "1500" "0000" "100" "0900" "0000" "2400" "  " "00003" "ST" "  "
            "0000" "0000" "0000" "0000" "0000" "0000" "0" "0000" "0000" "          ",
        "END     ",
        "HDR 261201 0905 K123    [002]",
        "&01\"ソレア株式会社御中\",",
        "&02\"261130\",\"0\",\"0\",\"00\",\"261201\",\"C001\",\"000004\",\"001\",",
        "&03\"0000000120\",\"ﾃｽﾄﾌﾞｯｹﾝ\",",
        "&04\"ソレアパネル\",\"0012\",",
        "&05\"テスト物件 OS腰壁\",",
        "&06\"261209\",\"0830\",\"11\",\"\",\"0\",\"00\",\"13\",\"S\",\"01\",\"01\",",
        "&07\"代理店\",",
        "&08\"0\",\"2\",\"\",\"取扱店\",",
        "&09\"0001\",\"00012\",\"00345\",\"34567\",",
        "&10\"ﾀﾝﾄｳ\",",
        "&11\"山田太郎\",",
        "&12\"51\",\"100-0001\",\"03-1234-5678\",",
        "&13\"担当\",",
        "&14\"0012\",",
        "&15\"東京都千代田区\",",
        "&16\"設計\",",
        "&17\"VA\",\"0001\",",
        "&18\"元請\",",
        "&19\"VB\",\"000012\",\"09\",\"3\",\"34\",",
        "&20\"工事店\",\"0\",\"2\",",
        "&21\"KVJC09B1EV1.0.0.0\",\"001122-334455-+c9c75\",\"DEF456\",\"00\",",
        "$%&" "W0201" "0700" "0000" "100" "0600" "0000" "2000" "T3" "00004" "ST" "  "
            "0100" "0150" "0600" "0650" "0300" "0350" "12" "0000" "2800" "          ",
        "END     ",
    });
    // clang-format on
    EXPECT_EQ(linesOf(*text), linesOf(expected));
    // Comparing lines first gives a readable diff. The whole-text check also covers the final CR
    // LF and the exact CP932 bytes.
    EXPECT_EQ(*text, expected);
}

// One part with 23 piece rows and another with one. The 23 detail lines fit into one group, and
// the next part starts group [002].
TEST(Transmission, TwentyThreeLinesAreOneGroup) {
    Project p;
    addPart(p, 0, panelPart("V0101", "0001", "ソレアパネル", "A1"));
    addPart(p, 0, panelPart("V0201", "0001", "ソレアパネル", "A2"));
    for (int i = 0; i < 23; ++i)
        addPieces(p, 0, {piece(0, 600, 1000 + i, 1)});
    addPieces(p, 0, {piece(1, 600, 3000, 1)});
    auto text = transmissionText(compiled(p, 0), sampleSource(0));
    ASSERT_TRUE(text.ok());
    const auto lines = linesOf(*text);
    // 1 HDR + 21 tagged + 23 details + 1 END for the first group, and 1 + 21 + 1 + 1 for the
    // second, which makes 70 lines.
    ASSERT_EQ(lines.size(), 1u + 21 + 23 + 1 + 1 + 21 + 1 + 1);
    EXPECT_EQ(lines[0], "HDR 261201 0905 K123    [001]");
    // Detail lines start at index 22, after HDR and &01 to &21. Each row of a different length
    // gets the next marking number, so the 23rd row is V0123 at index 44.
    EXPECT_EQ(lines[22].substr(0, 8), "$%&V0101");
    EXPECT_EQ(lines[44].substr(0, 8), "$%&V0123");
    EXPECT_EQ(lines[45], "END     ");
    EXPECT_EQ(lines[46], "HDR 261201 0905 K123    [002]");
    EXPECT_EQ(lines.back(), "END     ");
}

// A corner part in category 4 puts its second width in field 7. In category 0 the second width
// sits in field 21 until the first part coded 0371; that part and every later one use field 7,
// even when a later part goes back to code 0001.
TEST(Transmission, CornerLayoutForCornersAndFromTheFirst0371Group) {
    auto corner = [](const std::string& name, const std::string& code) {
        auto p = panelPart(name, code, "コーナー", "C1");
        return p;
    };
    auto secondWidth = [](int owner) {
        auto r = piece(owner, 150, 3000, 1);
        r.supportSpanOrWidth2 = 180;
        return r;
    };
    // Field 7 (after the width) and field 21 (before the type) of each detail line.
    auto fields = [](const std::string& detail) {
        // 3 + 5 + 4 + 4 + 3 + 4 = 23 is the start of field 7. Field 21 is the 4 characters just
        // before the 10-character type at the end.
        const std::size_t at = 3 + 5 + 4 + 4 + 3 + 4; // "$%&", marking, loads, thickness, width
        const std::size_t type = detail.size() - 10;
        return detail.substr(at, 4) + "|" + detail.substr(type - 4, 4);
    };
    {
        Project p;
        addPart(p, 4, corner("C0101", "0301"));
        addPieces(p, 4, {secondWidth(0)});
        auto text = transmissionText(compiled(p, 4), sampleSource(4));
        ASSERT_TRUE(text.ok());
        EXPECT_EQ(fields(linesOf(*text)[22]), "0180|0000");
    }
    {
        Project p;
        addPart(p, 0, corner("V0101", "0001"));
        addPart(p, 0, corner("V0201", "0371"));
        addPart(p, 0, corner("V0301", "0001"));
        addPieces(p, 0, {secondWidth(0), secondWidth(1), secondWidth(2)});
        auto text = transmissionText(compiled(p, 0), sampleSource(0));
        ASSERT_TRUE(text.ok());
        const auto lines = linesOf(*text);
        EXPECT_EQ(fields(lines[22]), "0000|0180");
        // Each part is a group of 24 lines, so the detail lines of the second and third parts are
        // at 46 and 70.
        EXPECT_EQ(fields(lines[23 + 23]), "0180|0000");
        EXPECT_EQ(fields(lines[23 + 24 + 23]), "0180|0000");
    }
}

// The master row gives item L182 its thickness 50, size 600 × 1820 and joint TT. The item has no
// loads and no reinforcement, so those fields are zeros or spaces, and its drawing number is a
// single "0". Its quantity of 7 is padded to "00007".
TEST(Transmission, ItemLinesWithTypesAndAnEmptyDrawingNumber) {
    test::ItemMaster master(R"sql(
INSERT INTO "常備品" ("種類番号", "製品番号", "割符", "種類", "タイプ番号", "タイプ", "厚み", "幅１", "幅２", "長さ", "目地", "Ｍ３／枚") VALUES
    (2, '0101', 'L182', '平板', 0, 'FL-LONGTYPE', 50, 600, 0, 1820, 'TT', 0.0546);)sql");
    Project p;
    auto part = panelPart("L0001", "0101", "ソレアライト", "L1");
    addPart(p, 1, part);
    addItems(p, 1, {item(0, "0101", "L182", 7), item(0, "0101", "L999", 1)});
    base::FakeClock clock({2026, 12, 1, 9, 5, 0});
    base::NullProgress progress;
    LineTable table;
    ASSERT_TRUE(
        compileLines(p, 1, std::vector<int>{0}, table, {clock, progress, &master.db()}).ok());

    for (int category : {1, kEveryCategory}) {
        auto source = sampleSource(category);
        source.master = &master.db();
        auto text = transmissionText(table, source);
        ASSERT_TRUE(text.ok()) << text.error();
        const auto lines = linesOf(*text);
        // The type comes out only for category 1, cut to 10 characters. For kEveryCategory it is
        // left as ten spaces.
        const std::string type = category == 1 ? "FL-LONGTYP" : "          ";
        // clang-format off
        EXPECT_EQ(lines[22], "$%&" "L182" "0000" "0000" "050" "0600" "0000" "1820" "TT" "00007"
                             "  " "  " "0000" "0000" "0000" "0000" "0000" "0000" "0" "0000" "0000"
                             + type);
        // clang-format on
        // Without its master row an item has no type.
        EXPECT_EQ(lines[23].substr(lines[23].size() - 10), "          ");
    }
}

// The cases mark the limits of the rule. Code 0011 at thickness 100 with loads up to 2400 and 1600
// becomes 0511. Code 0011 at 120 does not change, but 0013 at 120 becomes 0513. Codes 0014, 0019
// and 0021 do not change, and neither does a load one over either limit. Whenever the code
// changes, both the full-width ＤＤＤ and the ASCII DDD in the name become ＤＳ and DS.
TEST(ProductRule, WhichPanelsAreSentAsDs) {
    struct Case {
        const char* code;
        int thickness;
        const char* positive;
        const char* negative;
        const char* sentCode;
        const char* sentName;
    } cases[] = {
        {"0011", 100, "2400", "1600", "0511", "パネルＤＳ DS"},
        {"0011", 120, "800", "800", "0011", "パネルＤＤＤ DDD"},
        {"0013", 120, "800", "800", "0513", "パネルＤＳ DS"},
        {"0014", 100, "800", "800", "0014", "パネルＤＤＤ DDD"},
        {"0019", 100, "800", "800", "0019", "パネルＤＤＤ DDD"},
        {"0011", 100, "2401", "800", "0011", "パネルＤＤＤ DDD"},
        {"0011", 100, "800", "1601", "0011", "パネルＤＤＤ DDD"},
        {"0021", 100, "800", "800", "0021", "パネルＤＤＤ DDD"},
    };
    for (const Case& c : cases) {
        std::string name = sj("パネルＤＤＤ DDD");
        std::string code = c.code;
        applyProductRule(name, code, c.thickness, c.positive, c.negative);
        EXPECT_EQ(code, c.sentCode) << c.code << " " << c.thickness;
        EXPECT_EQ(base::toUtf8(name), c.sentName) << c.code << " " << c.thickness;
    }
}

// Each yymmdd date gives one hex digit for the month and two for the day, delivery date first. So
// 261209 gives C and 09, and 261130 gives B and 1E. An empty date gives "000".
TEST(DateCode, MonthAndDayInHexadecimal) {
    EXPECT_EQ(dateCode("261209", "261130"), "C09B1E");
    EXPECT_EQ(dateCode("270101", "261231"), "101C1F");
    EXPECT_EQ(dateCode("", "261130"), "000B1E");
}

// taggedValue turns an ASCII double quote into a full-width one. CR LF, a lone LF and a lone CR
// each become one full-width space. The trail byte of a double-byte character is left alone even
// when it equals an ASCII code.
TEST(TaggedValue, QuotesAndLineBreaksBecomeFullWidth) {
    EXPECT_EQ(base::toUtf8(taggedValue(sj("a\"b"))), "a”b");
    EXPECT_EQ(base::toUtf8(taggedValue(sj("上\r\n下\n終\r"))), "上　下　終　");
    EXPECT_EQ(taggedValue(sj("ソ")), sj("ソ")); // a trail byte is never taken for ASCII
}

// With no lines the text is empty, and writing it still replaces the old korvinet.dat with an
// empty file. Writing into a folder that does not exist fails.
TEST(Transmission, NoLinesGiveAnEmptyFileReplacingTheOldOne) {
    test::TempFolder folder;
    {
        std::ofstream old(folder / "korvinet.dat");
        old << "old";
    }
    auto text = transmissionText({}, sampleSource(0));
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, "");
    ASSERT_TRUE(writeTransmissionFile(folder.path(), *text).ok());
    EXPECT_EQ(std::filesystem::file_size(folder / "korvinet.dat"), 0u);
    EXPECT_FALSE(writeTransmissionFile(folder / "missing", "x").ok());
}

// BDairi.dat holds 4 leading bytes and then a 255-byte record. The record has five length-prefixed
// fields at 0, 51, 102, 153 and 204. Without the file, readProjectDealer gives no value.
TEST(ProjectDealer, ReadAfterTheRowMark) {
    test::TempFolder folder;
    EXPECT_FALSE(readProjectDealer(folder.path()).has_value());
    std::string bytes(4 + 255, '\0');
    bytes[0] = 3; // the row mark
    // Writes the length byte and then the text, counting at from the end of the 4 leading bytes.
    auto put = [&](std::size_t at, const std::string& v) {
        bytes[4 + at] = static_cast<char>(v.size());
        bytes.replace(4 + at + 1, v.size(), v);
    };
    put(0, sj("代理店"));
    put(51, sj("取扱店"));
    put(102, "51");
    put(153, "0012");
    put(204, sj("ソレア株式会社"));
    std::ofstream(folder / "BDairi.dat", std::ios::binary) << bytes;
    auto dealer = readProjectDealer(folder.path());
    ASSERT_TRUE(dealer.has_value());
    EXPECT_EQ(*dealer,
              (DealerRecord{sj("代理店"), sj("取扱店"), "51", "0012", sj("ソレア株式会社")}));

    // 4 + 51 bytes end just before the store name's length byte. A record cut short still reads,
    // and the fields it lacks come out empty.
    std::ofstream(folder / "BDairi.dat", std::ios::binary)
        << bytes.substr(0, 4 + 51); // cut before the store name
    dealer = readProjectDealer(folder.path());
    ASSERT_TRUE(dealer.has_value());
    EXPECT_EQ(dealer->name, sj("代理店"));
    EXPECT_EQ(dealer->storeName, "");
}

// Without a dealer, &01 is an empty quoted value. In the first test &04 showed "0012", but here
// its second value is empty even though the header's projectNumber is still set.
TEST(Transmission, TaggedValuesKeepTheirForm) {
    Project p;
    addPart(p, 0, panelPart("V0101", "0001", "ソレア\"パネル\"", "A1"));
    addPieces(p, 0, {piece(0, 600, 3000, 1)});
    auto source = sampleSource(0);
    source.header.deliveryPlace = sj("東京都\r\n千代田区");
    source.dealer.reset();
    auto text = transmissionText(compiled(p, 0), source);
    ASSERT_TRUE(text.ok());
    const auto lines = linesOf(*text);
    EXPECT_EQ(lines[1], "&01\"\",");
    EXPECT_EQ(lines[4], "&04\"ソレア”パネル”\",\"\",");
    EXPECT_EQ(lines[15], "&15\"東京都　千代田区\",");
}

} // namespace
} // namespace tavel::output
