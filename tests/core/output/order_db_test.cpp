// The order database: its tables read back with the sqlite3 library and compared with rows
// worked out by hand from the parts, pieces and items below.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../base/temp_folder.h"
#include "base/atomic_file.h"
#include "base/clock.h"
#include "base/sjis.h"
#include "core/output/output_fixture.h"
#include "core/project/lifecycle_fakes.h"
#include "core/project/scripted_prompter.h"
#include "output/order_db.h"
#include "project/factories.h"
#include "project/file_project_store.h"
#include "project/lifecycle.h"
#include "project/project.h"

namespace tavel::output {
namespace {

namespace fs = std::filesystem;
using base::sj;
using test::addItems;
using test::addPart;
using test::addPieces;
using test::item;
using test::namedPart;
using test::piece;
using Rows = std::vector<std::vector<std::string>>;

// The program folder set by the build. The order database template, order.db, and the master
// database are opened from here.
const fs::path kProgramDir = TAVEL_TEST_PROGRAM_DIR;

// Every value as text (NULL as "<null>"), bytes as stored.
Rows query(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    Rows rows;
    // A failed open is recorded as a test failure and gives an empty result. The handle is still
    // closed, because sqlite3_open_v2 may allocate one even when it fails.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << db;
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* s = nullptr;
    // If prepare fails, s stays null, the loop is skipped and no rows come back.
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(h);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const auto* t = sqlite3_column_text(s, i);
            row.push_back(t ? std::string(reinterpret_cast<const char*>(t),
                                          static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
                            : "<null>");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(h);
    return rows;
}

// Each test gets a fresh temporary folder containing data/project, a fixed clock and a project
// with its identifier and header set. The database is written beside the project folder as
// project.KVL.
class OrderDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first 14 characters, "0A1B2C-3D4E5F-", are the prefix of every order key, as in
        // "0A1B2C-3D4E5F-ORD001". The whole identifier is the BukenID.
        project.provenance().identifier = "0A1B2C-3D4E5F-pq7a9b";
        // The apostrophe in the name checks that it is stored as given in BUKEN_TBL.
        project.header().projectName = sj("オブライエン's 邸");
        project.header().submissionDate = "261130";
        project.header().buildingHeight = "12";
        project.header().factoryName = project::factoryName(1);
        fs::create_directories(folder());
    }

    fs::path folder() const { return temp / "data" / "project"; }
    fs::path kvl() const { return temp / "data" / "project.KVL"; }

    base::Status rebuild(const project::MasterDb* master = nullptr) {
        RebuildContext context{kProgramDir, temp.path(), "1.2.3.4", master, clock};
        return rebuildOrderDb(project, folder(), context);
    }
    Rows rows(const std::string& sql) { return query(kvl(), sql); }

    test::TempFolder temp;
    base::FakeClock clock{{2026, 12, 1, 9, 5, 7}};
    project::Project project;
};

// The dealer file has zero leading bytes and an unused fifth field. BUKEN_TBL still gets one row:
// DairitenC comes from the field at 153 and JigoC from the field at 102. The other three tables
// stay empty when there are no parts.
TEST_F(OrderDbTest, NoPartsGiveTheHeaderRowOnly) {
    std::ofstream(folder() / "BDairi.dat", std::ios::binary) << std::string(4, '\0') << [] {
        std::string record(255, '\0');
        auto put = [&](std::size_t at, const std::string& s) {
            record[at] = static_cast<char>(s.size());
            record.replace(at + 1, s.size(), s);
        };
        put(0, sj("北代理店"));
        put(51, sj("南取扱店"));
        put(102, "51");
        put(153, "0012");
        return record;
    }();
    ASSERT_TRUE(rebuild().ok());
    // The submission date 261130 becomes "2026/11/30 00:00:00". mail is stored as an empty string,
    // not NULL.
    EXPECT_EQ(rows("SELECT ID, SakuseiSoftC, SakuseiVersion, BukenID, KojoC, DairitenC, JigoC,"
                   " DairiName, ToriName, Teisyutsu, Bukenmei, Takasa, mail FROM BUKEN_TBL"),
              (Rows{{"1", "KVJ", "1.2.3.4", "0A1B2C-3D4E5F-pq7a9b", project::factoryCodeOfNumber(1),
                     "0012", "51", "北代理店", "南取扱店", "2026/11/30 00:00:00",
                     "オブライエン's 邸", "12", ""}}));
    EXPECT_TRUE(rows("SELECT * FROM PB_MKJUH_TBL").empty());
    EXPECT_TRUE(rows("SELECT * FROM MJUCHUD_TBL").empty());
    EXPECT_TRUE(rows("SELECT * FROM PB_MKJUD_TBL").empty());
}

// MJUCHUD_TBL gets one row per piece record in order, and MGROUPNO is the record's rowNumber.
// Record c equals a except for quantity, so it gets a's marking A0101 again. The longer record b
// gets A0102.
TEST_F(OrderDbTest, PanelRowsMergePerMarkingCodeAndTotalThePart) {
    project::PartRecord wall = namedPart("A0101", "ORD001");
    wall.type1 = sj("ＤＳ１");
    wall.allowablePositiveLoad = 1800;
    wall.allowableNegativeLoad = 1500;
    wall.fixedLoad = 700;
    addPart(project, 0, wall);
    project::PartRecord roof = namedPart("R0101", "ORD002");
    roof.allowablePositiveLoad = 1800;
    roof.fixedLoad = 700;
    addPart(project, 0, roof);
    // Two equal records of A0101 (one piece, two rows with one code) and a longer piece.
    project::PanelSizeRecord a = piece(0, 600, 3000, 3, "TT");
    a.rowNumber = 1;
    project::PanelSizeRecord b = piece(0, 600, 3500, 1, "TT");
    b.rowNumber = 2;
    project::PanelSizeRecord c = a;
    c.quantity = 2;
    c.rowNumber = 3;
    project::PanelSizeRecord d = piece(1, 600, 2000, 4, "TT");
    d.rowNumber = 1;
    addPieces(project, 0, {a, b, c, d});
    ASSERT_TRUE(rebuild().ok());

    const std::string key = "0A1B2C-3D4E5F-ORD001";
    // Per sheet, 600 × 3000 × 100 is 0.18 m³, 1.8 m² and 3 m, so 3 sheets total 0.54, 5.4 and 9.
    // For the wall, SEIKAJYUN, FUKAJYUN and JNAGA3 hold the positive, negative and fixed loads:
    // 1800, 1500 and 700.
    EXPECT_EQ(rows("SELECT MJUCHUID, MJUCHUDNO, MGROUPNO, MDEMADO, JHABA1, JHABA2, JNAGA1, JSU,"
                   " TYPENO1, SEIKAJYUN, FUKAJYUN, JNAGA3, JATU, M3PMAI, M2PMAI, MPMAI, JM3, JM2,"
                   " JM, MEJI, HAIKIN, WARIFU FROM MJUCHUD_TBL WHERE MJUCHUID = '" +
                   key + "' ORDER BY rowid"),
              (Rows{{key,          "<null>", "1",    "0",   "600", "0",    "3000", "3",
                     sj("ＤＳ１"), "1800",   "1500", "700", "100", "0.18", "1.8",  "3",
                     "0.54",       "5.4",    "9",    "TT",  "ST",  "A0101"},
                    {key,          "<null>", "2",    "0",   "600", "0",    "3500", "1",
                     sj("ＤＳ１"), "1800",   "1500", "700", "100", "0.21", "2.1",  "3.5",
                     "0.21",       "2.1",    "3.5",  "TT",  "ST",  "A0102"},
                    {key,          "<null>", "3",    "0",   "600", "0",    "3000", "2",
                     sj("ＤＳ１"), "1800",   "1500", "700", "100", "0.18", "1.8",  "3",
                     "0.36",       "3.6",    "6",    "TT",  "ST",  "A0101"}}));
    // A roof part carries its fixed load first.
    EXPECT_EQ(rows("SELECT SEIKAJYUN, JNAGA3 FROM MJUCHUD_TBL WHERE WARIFU = 'R0101'"),
              (Rows{{"700", "1800"}}));
    // PB_MKJUD_TBL merges rows per marking code: A0101 has 3 + 2 = 5 sheets, 0.9 m³, 9 m² and 15
    // m. It keeps the MGROUPNO of its first row.
    EXPECT_EQ(
        rows("SELECT WARIFU_MC8, JSU_MC8, MGROUPNO_MC8, JM3_MC8, JM2_MC8, JM_MC8 FROM"
             " PB_MKJUD_TBL WHERE MJUCHUID_MC8 = '" +
             key + "' ORDER BY rowid"),
        (Rows{{"A0101", "5", "1", "0.9", "9", "15"}, {"A0102", "1", "2", "0.21", "2.1", "3.5"}}));
    // PB_MKJUH_TBL totals each part: A0101 is 0.9 + 0.21 = 1.11 m³ over 6 sheets, and R0101 is 4 ×
    // 0.12 = 0.48 m³.
    EXPECT_EQ(rows("SELECT MSWARIFU_MC7, KJGOKEISU_MC7, KJGOKEIM3_MC7, KJGOKEIM2_MC7 FROM"
                   " PB_MKJUH_TBL ORDER BY rowid"),
              (Rows{{"A0101", "6", "1.11", "11.1"}, {"R0101", "4", "0.48", "4.8"}}));
}

// Checks every PB_MKJUH_TBL column for a part with each field set, and for a light part in
// category 1 with nearly nothing set.
TEST_F(OrderDbTest, PartRowsCarryTheDocumentedValues) {
    project::PartRecord p = namedPart("A0101", "ORD001");
    p.productCode = "0011";
    p.allowablePositiveLoad = 2000;
    p.allowableNegativeLoad = 1600;
    p.deliveryDate = "261224";
    p.deliveryTime = "13:30";
    p.mountingHeight = "5";
    p.projectCondition = "0";
    p.bareSurface = 1;
    p.unloadingBatten = "34";
    p.fixedLoad = 0;
    p.type1 = "T1";
    p.type2 = "T2";
    p.reversal = "01";
    p.truckClassFlatBed = "11";
    p.truckClassOther = "04";
    p.nickname = sj("北壁");
    p.condition = "1";
    p.multipleUnloading = "2";
    p.sendCount = 2;
    addPart(project, 0, p);
    project::PartRecord light = namedPart("L0101", "ORD003");
    light.truckClassOther = "04";
    addPart(project, 1, light);
    ASSERT_TRUE(rebuild().ok());
    // The code 0011 with loads of 2000 and 1600 becomes 0511. Date and time become 20261224 and
    // 1330, and unloadingBatten "34" shows as 3 and 4. The light part falls back to 20100101, 0900
    // and code 0001. The vehicle codes are 111 and 204. The timestamp comes from the fake clock.
    EXPECT_EQ(rows("SELECT * FROM PB_MKJUH_TBL ORDER BY rowid"), (Rows{{"0A1B2C-3D4E5F-ORD001",
                                                                        "0A1B2C-3D4E5F-pq7a9b",
                                                                        "0",
                                                                        "2",
                                                                        "A0101",
                                                                        "0511",
                                                                        "20261224",
                                                                        "1330",
                                                                        "12",
                                                                        "5",
                                                                        "0",
                                                                        "1",
                                                                        "3",
                                                                        "4",
                                                                        "0",
                                                                        "2000",
                                                                        "1600",
                                                                        "T1",
                                                                        "T2",
                                                                        "100",
                                                                        "01",
                                                                        "111",
                                                                        "北壁",
                                                                        "1",
                                                                        "1",
                                                                        "2026-12-01 09:05:07",
                                                                        "2",
                                                                        "<null>",
                                                                        "<null>",
                                                                        "<null>"},
                                                                       {"0A1B2C-3D4E5F-ORD003",
                                                                        "0A1B2C-3D4E5F-pq7a9b",
                                                                        "1",
                                                                        "0",
                                                                        "L0101",
                                                                        "0001",
                                                                        "20100101",
                                                                        "0900",
                                                                        "12",
                                                                        "",
                                                                        "",
                                                                        "0",
                                                                        "",
                                                                        "",
                                                                        "0",
                                                                        "0",
                                                                        "0",
                                                                        "",
                                                                        "",
                                                                        "50",
                                                                        "",
                                                                        "204",
                                                                        "",
                                                                        "",
                                                                        "0",
                                                                        "2026-12-01 09:05:07",
                                                                        "",
                                                                        "<null>",
                                                                        "<null>",
                                                                        "<null>"}}));
}

// A corner in category 4, a light board with items in category 1 and fittings in category 6. The
// items' sizes come from the master database opened from the program folder.
TEST_F(OrderDbTest, CornerLightBoardAndFittingRows) {
    addPart(project, 4, namedPart("C0103", "ORD004"));
    project::PanelSizeRecord corner = piece(0, 150, 3000, 2, "TT");
    corner.rowNumber = 2;
    addPieces(project, 4, {corner});
    addPart(project, 1, namedPart("L0101", "ORD005"));
    addItems(project, 1, {item(0, "0101", "LA182", 10), item(0, "0101", "LA200", 0)});
    addPart(project, 6, namedPart("K0101", "ORD006"));
    addItems(project, 6, {item(0, "9001", "KN01", 0), item(0, "9001", "KN02", 8)});
    project::MasterDb master;
    ASSERT_TRUE(master.open(kProgramDir, 1, 1).ok());
    ASSERT_TRUE(rebuild(&master).ok());
    // The corner piece has 150 in both width columns. Its area of 0.9 m² per sheet is (150 + 150)
    // × 3000, and its totals double the rounded per-sheet values: 0.068 × 2 = 0.136 and 0.9 × 2 =
    // 1.8.
    EXPECT_EQ(rows("SELECT MGROUPNO, MDEMADO, JHABA1, JHABA2, JNAGA1, STENKNKYRI, JSU, M3PMAI,"
                   " M2PMAI, MPMAI, JM3, JM2, JM, HAIKIN, WARIFU FROM MJUCHUD_TBL"
                   " WHERE MJUCHUID LIKE '%ORD004'"),
              (Rows{{"2", "0", "150", "150", "3000", "0", "2", "0.068", "0.9", "3", "0.136", "1.8",
                     "6", "", "C0104"}}));
    // The zero-quantity item LA200 gives no row. LA182 totals 0.546 m³ for 10 sheets, 0.0546 each,
    // which shows per sheet as 0.055. 10 × 0.6 × 1.82 gives 10.92 m², and 10 × 1.82 gives 18.2 m.
    EXPECT_EQ(rows("SELECT MJUCHUDNO, MGROUPNO, WARIFU, JSU, JATU, JHABA1, JHABA2, JNAGA1, MEJI,"
                   " JM3, JM2, JM, M3PMAI, TYPENO1 FROM MJUCHUD_TBL WHERE MJUCHUID LIKE '%ORD005'"),
              (Rows{{"<null>", "1", "LA182", "10", "50", "600", "0", "1820", "TT", "0.546", "10.92",
                     "18.2", "0.055", "FL"}}));
    // The fitting with quantity 0 gives no row, the one with 8 gets MGROUPNO 2, and JATU is NULL
    // for fittings.
    EXPECT_EQ(rows("SELECT MGROUPNO, WARIFU, JSU, JATU FROM MJUCHUD_TBL"
                   " WHERE MJUCHUID LIKE '%ORD006'"),
              (Rows{{"2", "KN02", "8", "<null>"}}));
}

// The rebuild gives each part without an order ID a six-character one, writes it back to the part,
// and makes the two IDs distinct.
TEST_F(OrderDbTest, PartsWithoutOrderIdGetFreeOnes) {
    addPart(project, 0, namedPart("A0101", ""));
    addPart(project, 0, namedPart("A0201", ""));
    ASSERT_TRUE(rebuild().ok());
    const std::string first = project.part(0, 0).orderId;
    EXPECT_EQ(first.size(), 6u);
    EXPECT_NE(first, project.part(0, 1).orderId);
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT MJUCHUID_MC7) FROM PB_MKJUH_TBL"), (Rows{{"2"}}));
}

// A template without BUKEN_TBL makes the first statement fail, and the error names the table. The
// KVL must stay byte for byte as it was, with no .tmp file left beside it.
TEST_F(OrderDbTest, AFailedRebuildKeepsTheLastGoodDatabase) {
    addPart(project, 0, namedPart("A0101", "ORD001"));
    ASSERT_TRUE(rebuild().ok());
    const auto before = base::readFile(kvl());
    ASSERT_TRUE(before.ok());
    // A template without the tables: the first statement fails.
    const fs::path brokenProgram = temp / "broken";
    fs::create_directories(brokenProgram);
    sqlite3* h = nullptr;
    sqlite3_open((brokenProgram / "order.db").c_str(), &h);
    sqlite3_exec(h, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    RebuildContext context{brokenProgram, temp.path(), "1.2.3.4", nullptr, clock};
    const base::Status failed = rebuildOrderDb(project, folder(), context);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("BUKEN_TBL"), std::string::npos);
    EXPECT_EQ(*base::readFile(kvl()), *before);
    // The check uses the same path with .tmp appended, so no partial database is left next to the
    // good one.
    EXPECT_FALSE(fs::exists(kvl().string() + ".tmp"));
    // Without any template there is nothing to copy: the old database stays as well.
    context.programFolder = temp / "none";
    EXPECT_FALSE(rebuildOrderDb(project, folder(), context).ok());
    EXPECT_EQ(*base::readFile(kvl()), *before);
}

// Tavel.xml is written into the user folder and names the KVL by its full path. Its lines end with
// CR LF.
TEST_F(OrderDbTest, ManifestNamesTheDatabase) {
    ASSERT_TRUE(rebuild().ok());
    EXPECT_EQ(*base::readFile(temp / "Tavel.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root>\r\n    <File>" +
                  kvl().string() + "</File>\r\n</root>\r\n");
    // An ampersand in the path is escaped as &amp; in the XML.
    EXPECT_EQ(manifestText("/d/A&B.KVL"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root>\r\n    <File>/d/A&amp;B.KVL"
              "</File>\r\n</root>\r\n");
}

// The lifecycle's save on real project files with the rebuild as its order database hook.
TEST(OrderDbOnSave, SavingTheProjectWritesTheKvlAndKeepsTheOrderIds) {
    // The store's save hook runs the rebuild, so saving the project writes the KVL named after the
    // project into the data folder.
    test::TempFolder data;
    base::FakeClock clock({2026, 12, 9, 12, 7, 5});
    project::ProjectFiles files(clock, "1.0.0.0",
                                [] { return project::MachineAddress{1, 2, 3, 4, 5, 6}; });
    const RebuildContext context{kProgramDir, data / "user", "1.0.0.0", nullptr, clock};
    project::FileProjectStore store(
        files, [] { return 1; },
        [&](project::Project& p, const fs::path& f) { return rebuildOrderDb(p, f, context); });
    project::Project project;
    test::FakeDialogs dialogs;
    test::FakeHost host;
    test::ScriptedPrompter prompter;
    project::Lifecycle lifecycle(project, store, dialogs, host, prompter);
    // The data folder is passed as CP932 text with a trailing slash.
    host.dataFolder = base::toCp932(data.path().string() + "/");
    project.setDataFolder(host.dataFolder);
    dialogs.project = &project;
    dialogs.editors.push_back(test::EditorScript{
        true, sj("田中邸"), [](project::ProjectHeader& h) { h.projectNumber = "0012"; }});
    lifecycle.newProject();
    ASSERT_TRUE(lifecycle.projectOpen());
    addPart(project, 0, namedPart("A0101", ""));
    addPieces(project, 0, {piece(0, 600, 3000, 2)});
    // The part has no order ID before saving, so the rebuild must give it one as part of the save.
    ASSERT_TRUE(lifecycle.saveProject());

    const std::string orderId = project.part(0, 0).orderId;
    ASSERT_FALSE(orderId.empty());
    const fs::path kvl = data / "田中邸.KVL";
    EXPECT_EQ(query(kvl, "SELECT Bukenmei, BukenNo FROM BUKEN_TBL"), (Rows{{"田中邸", "0012"}}));
    // The order key is the first 14 characters of the project identifier plus the part's order ID.
    const std::string key = project.provenance().identifier.substr(0, 14) + orderId;
    EXPECT_EQ(query(kvl, "SELECT MJUCHUID_MC7, MSWARIFU_MC7, KJGOKEISU_MC7 FROM PB_MKJUH_TBL"),
              (Rows{{key, "A0101", "2"}}));
    // The order ID given by the rebuild is the one saved with the part.
    project::Project reopened;
    ASSERT_TRUE(files.loadParts(reopened, data / "田中邸").ok());
    // Reloading the saved parts shows that the ID from the rebuild was stored with the part, so it
    // was set before the parts were written.
    EXPECT_EQ(reopened.part(0, 0).orderId, orderId);
    EXPECT_TRUE(fs::exists(data / "user" / "Tavel.xml"));
}

// A flat-bed class gives 1 plus its digits, as in 11 → 111. When it is empty or "0", the other
// class gives 2 plus its digits, as in 04 → 204. With neither class the code is 111, and a
// non-numeric flat-bed "x" falls through to the other class.
TEST(OrderDbValues, VehicleCodes) {
    struct Case {
        const char *flatBed, *other, *code;
    } cases[] = {{"11", "04", "111"}, {"", "04", "204"}, {"0", "04", "204"},
                 {"", "", "111"},     {"12", "", "112"}, {"x", "05", "205"}};
    for (const auto& c : cases)
        EXPECT_EQ(vehicleCode(c.flatBed, c.other), c.code) << c.flatBed << "/" << c.other;
}

// A six-digit yymmdd date is read as 20yy, so 200115 gives 2020/01/15. An eight-digit yyyymmdd
// date is taken as is, and an empty date gives 2001/01/01.
TEST(OrderDbValues, SubmissionTimestamps) {
    struct Case {
        const char *date, *stamp;
    } cases[] = {{"261130", "2026/11/30 00:00:00"},
                 {"", "2001/01/01 00:00:00"},
                 {"200115", "2020/01/15 00:00:00"},
                 {"20261130", "2026/11/30 00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(submissionTimestamp(c.date), c.stamp) << c.date;
}

} // namespace
} // namespace tavel::output
