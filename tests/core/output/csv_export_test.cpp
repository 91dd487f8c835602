// The CSV export against files written out by hand, and the rules of its rows.
#include "output/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/sjis.h"
#include "config/folders.h"
#include "core/base/temp_folder.h"
#include "core/output/output_fixture.h"

namespace tavel::output {
namespace {

using base::sj;
using project::Project;
using test::addPart;
using test::addPieces;
using test::namedPart;
using test::piece;

// Builds the expected file bytes: each UTF-8 line is converted with sj and ended with CR LF, so
// the comparison covers encoding and line ends as well.
std::string fileOf(const std::vector<std::string>& utf8Lines) {
    std::string out;
    for (const std::string& l : utf8Lines)
        out += sj(l) + "\r\n";
    return out;
}

// A read failure is recorded as a test failure and yields an empty string, so the comparison after
// it still runs and fails visibly.
std::string readAll(const std::filesystem::path& file) {
    auto text = base::readFile(file);
    EXPECT_TRUE(text.ok()) << (text.ok() ? "" : text.error());
    return text.ok() ? *text : std::string();
}

// Sets only the fields the export reads. The product name is stored in CP932, the same form parts
// hold it in.
project::PartRecord exportPart(const std::string& name, int positive, int thickness) {
    auto p = namedPart(name);
    p.allowablePositiveLoad = positive;
    p.thickness = thickness;
    p.productName = sj("ソレアパネル");
    return p;
}

// The three category 0 parts cover a plain name, a name with a comma that must be quoted, and a
// 14-character name that is cut to 10 and has quotes in its product name. Pieces refer to their
// part by index: two belong to part 0, one to part 1 and none to part 2, which is why the third
// row is all zeros.
Project sampleProject() {
    Project p;
    p.setFolderName(sj("テスト物件"));
    auto first = exportPart("P0101", 700, 100);
    first.deliveryDate = "240531";
    first.deliveryTime = "08:30";
    first.truckClassFlatBed = "11";
    first.truckClassOther = "04";
    addPart(p, 0, first);
    auto second = exportPart("X0101,AB", 800, 125);
    second.truckClassOther = "04";
    addPart(p, 0, second);
    auto third = exportPart("VERYLONGNAME12", 0, 0);
    third.productName = sj("ソレア\"特注\"");
    addPart(p, 0, third);
    addPieces(p, 0, {piece(0, 900, 2400, 3), piece(1, 500, 1000, 1), piece(0, 500, 2400, 2)});
    addPart(p, 4, exportPart("C0101", 700, 100)); // corners are not exported
    addPieces(p, 4, {piece(0, 150, 3000, 9)});
    return p;
}

// Litres: 900 × 2400 × 100 → 216 × 3 = 648 (class A), 500 × 2400 × 100 → 120 × 2 = 240
// (class B, narrower than 600 in a P part); 500 × 1000 × 125 → 62.5 → 63 (class A: X).
// Areas: 2160 × 3 + 1200 × 2 = 8880, 500 × 1 = 500 thousandths.
const std::vector<std::string> kUsageLines = {
    "No,部位名,許容荷重,厚さ,数量,品種Ａ,品種Ｂ,品種Ｃ,枚数",
    "1,P0101,700,100,0.888,0.648,0.24,0.000,5",
    "2,\"X0101,AB\",800,125,0.063,0.063,0.000,0.000,1",
    "3,VERYLONGNA,0,0,0.000,0.000,0.000,0.000,0",
};
// Dates are written as yy/mm/dd, and an empty date still gives "//". The truck column prefers the
// flat-bed class: P0101 has both classes and shows ﾋﾗ11, while X0101 has only the other class and
// shows ﾎｺ04. Zero totals print as 0.000, and other totals drop trailing zeros, as in 8.88 and
// 0.5.
const std::vector<std::string> kManagementLines = {
    "No,部位名,品種,納入日,時間,車種,荷重,厚さ,数量[m3],数量[m2]",
    "1,P0101,ソレアパネル,24/05/31,08:30,ﾋﾗ11,700,100,0.888,8.88",
    "2,\"X0101,AB\",ソレアパネル,//,,ﾎｺ04,800,125,0.063,0.5",
    "3,VERYLONGNA,\"ソレア\"\"特注\"\"\",//,,,0,0,0.000,0.000",
};

// Both file names are the project folder name plus a fixed suffix, written inside exportFolder.
TEST(CsvExport, BothFilesByteForByte) {
    test::TempFolder folder;
    Project p = sampleProject();
    base::NullProgress progress;
    const std::string exportFolder = config::folderText(folder.path());
    ASSERT_TRUE(exportCsv(p, exportFolder, progress).ok());
    EXPECT_EQ(readAll(folder / "テスト物件-使用数量.CSV"), fileOf(kUsageLines));
    EXPECT_EQ(readAll(folder / "テスト物件-物件管理.CSV"), fileOf(kManagementLines));
}

// The area column follows the same path as the volume: 900 × 2400 is 2.16 m² per sheet, and 3
// sheets give 6.48. The sheet count is the piece quantity, 3.
TEST(CsvExport, TheDocumentedPiece) {
    Project p;
    addPart(p, 0, exportPart("V0101", 0, 100));
    addPieces(p, 0, {piece(0, 900, 2400, 3)});
    base::NullProgress progress;
    const auto usage = usageRows(p, progress);
    const auto management = managementRows(p, progress);
    ASSERT_EQ(usage.size(), 1u);
    EXPECT_EQ(usage[0].volume, "0.648");
    EXPECT_EQ(usage[0].sheets, "3");
    EXPECT_EQ(management[0].area, "6.48");
}

// Two equal pieces of 600 × 3000 × 100 with 2 sheets each: 0.18 m³ × 4 = 0.72, and 1.8 m² × 4 =
// 7.2 over 4 sheets. The sort flag may reorder or merge pieces, but these totals must stay the
// same.
TEST(CsvExport, SortFlagChangesThePiecesNotTheSums) {
    std::vector<std::string> results;
    for (int sortFlag : {0, 1}) {
        Project p;
        auto part = exportPart("V0101", 0, 100);
        part.sortFlag = sortFlag;
        addPart(p, 0, part);
        addPieces(p, 0, {piece(0, 600, 3000, 2), piece(0, 600, 3000, 2)});
        base::NullProgress progress;
        const auto u = usageRows(p, progress);
        const auto m = managementRows(p, progress);
        results.push_back(u[0].volume + " " + m[0].area + " " + u[0].sheets);
    }
    EXPECT_EQ(results[0], "0.72 7.2 4");
    EXPECT_EQ(results[1], results[0]);
}

// The first letter of the name picks the rule, and most cases sit just either side of a limit. A P
// part 500 wide is B, while an X part 500 wide is A. With a positive load of 700, a P part is A at
// a length of 4500 and B at 4501. An empty name gives A.
TEST(QualityClass, ByTheUseLetter) {
    struct Case {
        const char* name;
        int width, length, positive, negative;
        char expected;
    } cases[] = {
        {"P0101", 500, 3000, 0, 0, 'B'},
        {"X0101", 500, 3000, 0, 0, 'A'},
        {"P0101", 600, 999, 0, 0, 'B'},
        {"P0101", 600, 4501, 700, 0, 'B'},
        {"P0101", 600, 4500, 700, 0, 'A'},
        {"P0101", 600, 5501, 900, 0, 'B'},
        {"P0101", 600, 5000, 900, 0, 'A'},
        {"P0101", 600, 3000, 800, 1, 'B'},
        {"V0101", 600, 3000, 2401, 0, 'B'},
        {"H0101", 600, 3000, 2400, 1601, 'B'},
        {"V0101", 600, 3000, 2400, 1600, 'A'},
        {"R0101", 600, 3000, 9000, 3001, 'B'},
        {"F0101", 600, 3000, 9000, 3000, 'A'},
        {"G0101", 599, 3000, 0, 0, 'B'},
        {"B0101", 600, 1000, 9000, 9000, 'A'},
        {"B0101", 600, 900, 0, 0, 'B'},
        {"", 100, 100, 0, 0, 'A'},
    };
    // The streamed message names the failing case, because the table has no row numbers.
    for (const Case& c : cases)
        EXPECT_EQ(qualityClass(c.name, c.width, c.length, c.positive, c.negative), c.expected)
            << c.name << " " << c.width << "x" << c.length << " " << c.positive << "/"
            << c.negative;
}

TEST(CsvExport, FieldsTextsAndTheFolder) {
    // csvField quotes a value only when it holds a comma, a quote or a line break, and it doubles
    // any quote inside.
    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"x\""), "\"say \"\"x\"\"\"");
    EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
    // thousandthsText prints zero as "0.000" but drops trailing zeros otherwise, so 12000 gives
    // "12" and 800 gives "0.8".
    EXPECT_EQ(thousandthsText(0), "0.000");
    EXPECT_EQ(thousandthsText(12000), "12");
    EXPECT_EQ(thousandthsText(800), "0.8");
    // exportFolderOf adds a trailing slash only when one is missing, so both inputs give the same
    // folder.
    EXPECT_EQ(exportFolderOf("/data/out"), "/data/out/");
    EXPECT_EQ(exportFolderOf("/data/out/"), "/data/out/");

    // truckText is empty when neither class is set and uses ﾎｺ with the other class. A flat-bed
    // class overrides it with ﾋﾗ, and a 9-digit class is cut to 8 digits.
    project::PartRecord part;
    EXPECT_EQ(truckText(part), "");
    part.truckClassOther = "04";
    EXPECT_EQ(truckText(part), sj("ﾎｺ04"));
    part.truckClassFlatBed = "20";
    EXPECT_EQ(truckText(part), sj("ﾋﾗ20"));
    part.truckClassFlatBed = "123456789";
    EXPECT_EQ(truckText(part), sj("ﾋﾗ12345678"));
}

// Without any category 0 part, each file holds only its header line. The second export then checks
// that a rerun overwrites the files instead of appending to them.
TEST(CsvExport, FolderTypedWithoutSeparatorRunTwiceAndNoPanels) {
    test::TempFolder folder;
    Project p;
    p.setFolderName(sj("空"));
    // A part in category 1 gives no row in either file.
    addPart(p, 1, exportPart("L0001", 0, 50));
    base::NullProgress progress;
    const std::string typed = folder.path().string(); // no trailing separator
    ASSERT_TRUE(exportCsv(p, exportFolderOf(typed), progress).ok());
    EXPECT_EQ(readAll(folder / "空-使用数量.CSV"), fileOf({kUsageLines[0]}));
    EXPECT_EQ(readAll(folder / "空-物件管理.CSV"), fileOf({kManagementLines[0]}));

    addPart(p, 0, exportPart("V0101", 0, 100));
    ASSERT_TRUE(exportCsv(p, exportFolderOf(typed), progress).ok());
    EXPECT_EQ(readAll(folder / "空-使用数量.CSV"),
              fileOf({kUsageLines[0], "1,V0101,0,100,0.000,0.000,0.000,0.000,0"}));
    // Exactly two entries must remain in the folder, so writing leaves no temporary or extra file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2);
}

// A folder that does not exist is not created: the export fails, and its message contains the
// write-failure text.
TEST(CsvExport, AMissingFolderStopsWithAMessage) {
    test::TempFolder folder;
    Project p = sampleProject();
    base::NullProgress progress;
    auto done = exportCsv(p, config::folderText(folder / "missing"), progress);
    ASSERT_FALSE(done.ok());
    EXPECT_NE(done.error().find("ファイルに書き込めませんでした。"), std::string::npos);
}

// Records every call as "1:" for setOverall and "2:" for setStep, so the exact order of updates
// can be compared.
TEST(CsvExport, ProgressCountsTheStagesOnTheSecondBar) {
    struct Recording : base::NullProgress {
        std::vector<std::string> seen;
        void setOverall(int position, int maximum) override {
            seen.push_back("1:" + std::to_string(position) + "/" + std::to_string(maximum));
        }
        void setStep(int position, int maximum) override {
            seen.push_back("2:" + std::to_string(position) + "/" + std::to_string(maximum));
        }
    } progress;
    test::TempFolder folder;
    Project p = sampleProject();
    ASSERT_TRUE(exportCsv(p, config::folderText(folder.path()), progress).ok());
    // The step bar counts three stages, 0/3 to 3/3. Between stage updates the overall bar runs
    // from 0/9 to 9/9 in steps of 3, once for each of the two files.
    const std::vector<std::string> expected = {"2:0/3", "1:0/9", "1:3/9", "1:6/9",
                                               "1:9/9", "2:1/3", "2:2/3", "1:0/9",
                                               "1:3/9", "1:6/9", "1:9/9", "2:3/3"};
    EXPECT_EQ(progress.seen, expected);
}

} // namespace
} // namespace tavel::output
