// Tests of MasterDb against databases built in a temporary folder: the shipped sample SQL
// and small hand-written tables whose order and contents the tests control.
#include "project/master_db.h"

#include "base/sjis.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavel::project {
namespace {

namespace fs = std::filesystem;
using base::sj;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The sample SQL of the source tree (the fixtures folder lies in tests/ of the same tree).
const fs::path kMasterSqlDir =
    fs::path(TAVEL_FIXTURES_DIR).parent_path().parent_path() / "data" / "master";

// Reads the whole file in binary mode, so its bytes reach SQLite unchanged.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects every .sql file of the sample folder, sorted by path so that a numbered prefix such as
// "00_schema.sql" decides the run order. A newline is added after each file so statements of
// adjacent files stay apart.
std::string sampleSql() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kMasterSqlDir)) {
        if (entry.path().extension() == ".sql")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::string sql;
    for (const auto& file : files)
        sql += readText(file) + "\n";
    return sql;
}

// The schema alone, for tests that insert their own rows into empty tables.
std::string schemaSql() {
    return readText(kMasterSqlDir / "00_schema.sql");
}

class MasterDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test, named from the run's random seed and the test name. It is removed
        // first, in case an earlier run left it behind.
        m_dir =
            fs::temp_directory_path() /
            ("tavel_master_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The database file shared by all factories, inside the test's folder.
    fs::path dbPath() const { return m_dir / std::string(kMasterFileName); }

    // Runs the whole script inside one transaction. The error text is copied before sqlite3_free,
    // and the connection is closed before the assertion, so the file is released for MasterDb and
    // nothing leaks when the assertion fails.
    void build(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const std::string script = "BEGIN;\n" + sql + "\nCOMMIT;";
        const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message);
        const std::string error = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << error;
    }

    // Uses EXPECT rather than ASSERT because the helper returns a value, and reads the error only
    // when the status is not ok.
    MasterDb openSample() {
        build(sampleSql());
        MasterDb db;
        auto status = db.open(m_dir, 3, 3);
        EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.error());
        return db;
    }

    fs::path m_dir;
};

// Every factory number, 0 and 9 included, maps to the same file name, and opening the same folder
// again keeps the path.
TEST_F(MasterDbTest, OpensTheSharedFileForAnyFactoryAndKeepsAnOpenConnection) {
    build(schemaSql());
    MasterDb db;
    ASSERT_TRUE(db.open(m_dir, 2, 3).ok());
    EXPECT_EQ(db.path(), dbPath());
    for (int factory : {1, 5, 0, 9}) {
        EXPECT_EQ(masterFileName(factory), kMasterFileName);
        ASSERT_TRUE(db.open(m_dir, factory, 3).ok());
        EXPECT_EQ(db.path(), dbPath());
    }

    // The same file is not opened again: removing it does not disturb the open connection.
    fs::remove(dbPath());
    EXPECT_TRUE(db.open(m_dir, 4, 3).ok());
    EXPECT_TRUE(db.isOpen());
    // Another folder names another file, which is then looked for.
    auto other = db.open(m_dir / "elsewhere", 4, 3);
    ASSERT_FALSE(other.ok());
    EXPECT_FALSE(db.isOpen());
}

TEST_F(MasterDbTest, OpensByTheFactoryNameOfAHeader) {
    build(schemaSql());
    MasterDb db;
    EXPECT_TRUE(db.openForFactory(m_dir, tavel::base::sj("ナギ"), 3).ok());
    // An unknown name (trailing blank) falls back to the current factory.
    EXPECT_TRUE(db.openForFactory(m_dir, tavel::base::sj("ナギ "), 3).ok());
    // An empty factory name in a folder without the file fails like any missing file.
    EXPECT_FALSE(db.openForFactory(m_dir / "elsewhere", "", 3).ok());
}

TEST_F(MasterDbTest, MissingCorruptOrForeignFilesGiveAnErrorNamingTheFile) {
    struct Case {
        const char* what;
        std::string content; // empty: no file at all
        bool sqlite;         // content is SQL to run instead of raw bytes
    };
    // Three kinds of unusable file: none at all, plain text padded to 2000 extra bytes, and a real
    // SQLite file without the expected tables.
    const std::vector<Case> cases = {
        {"missing", "", false},
        {"not a database",
         std::string("This is not a database file at all, just text.\n") + std::string(2000, 'x'),
         false},
        {"lacks the tables", "CREATE TABLE other(a);", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed at the start of each case so a file from the previous case cannot be opened
        // instead.
        fs::remove(dbPath());
        if (c.sqlite)
            build(c.content);
        else if (!c.content.empty())
            std::ofstream(dbPath(), std::ios::binary) << c.content;
        MasterDb db;
        auto status = db.open(m_dir, 1, 1);
        ASSERT_FALSE(status.ok());
        // Each error contains the full path of the file, and reads fail afterwards because the
        // database is not open.
        EXPECT_THAT(status.error(), HasSubstr(dbPath().string()));
        EXPECT_FALSE(db.isOpen());
        EXPECT_FALSE(db.products(1).ok());
    }
}

// Before any open, the list read, the free query and the price update all return errors instead of
// results.
TEST_F(MasterDbTest, ReadsGiveAClearErrorWhenNothingIsOpen) {
    MasterDb db;
    auto products = db.products(1);
    ASSERT_FALSE(products.ok());
    EXPECT_THAT(products.error(), HasSubstr("開かれていません"));
    EXPECT_FALSE(db.query("SELECT 1").ok());
    EXPECT_FALSE(db.updateUnitPrices("0001", "1", "2", "3").ok());
}

TEST_F(MasterDbTest, RowsComeInTheOrderOfTheIndexFields) {
    // Rows go in out of order, so each list shows its own sort. Products and stock items come back
    // by code (then marking); fittings of one code by name then marking descending, with code 2220
    // left out. Panel types of type 1 come back by NO, without the row with NO 0; designs by name;
    // joint shapes by joint code.
    build(schemaSql() + R"(
        INSERT INTO "製品名" ("種類番号", "製品番号", "製品名") VALUES
            (1, '0021', 'ソレアＰＡ'), (2, '0001', 'ライト'), (1, '0003', 'ソレアファッション'),
            (1, '0001', 'ソレア');
        INSERT INTO "常備品" ("種類番号", "製品番号", "割符", "Ｍ３／枚") VALUES
            (3, '0103', 'B2', 0.5), (3, '0101', 'Z9', 0.25), (3, '0103', 'A1', 0.125),
            (2, '0103', 'A0', 1.0);
        INSERT INTO "金物" ("製品番号", "金物名称", "割符") VALUES
            ('2210', 'ボルト', '01'), ('2210', 'アンカー', '01'), ('2210', 'アンカー', '03'),
            ('2220', 'アンカー', '09'), ('2210', 'アンカー', '02');
        INSERT INTO "パネル" ("タイプ", "NO", "製品名") VALUES
            (1, 2, 'A02'), (2, 1, 'HS-01'), (1, 0, 'クレセル'), (1, 1, 'A01');
        INSERT INTO "デザイン" ("製品名", "①") VALUES ('YA-01', 1), ('MA-05', 2), ('DW-01', 9);
        INSERT INTO "目地形状" ("目地形状", "ツバキ", "カエデ") VALUES
            ('TT', 'ﾃｰﾊﾟｰ', 'ﾃｰﾊﾟｰ'), ('ET', 'ｴﾝﾄﾞ', 'ﾃｰﾊﾟｰ');
    )");
    MasterDb db;
    ASSERT_TRUE(db.open(m_dir, 1, 1).ok());

    auto products = db.products(1);
    ASSERT_TRUE(products.ok()) << products.error();
    std::vector<std::string> codes;
    for (const auto& p : *products)
        codes.push_back(p.code);
    EXPECT_THAT(codes, ElementsAre("0001", "0003", "0021"));
    EXPECT_EQ((*products)[1].name, sj("ソレアファッション"));

    auto items = db.stockItems(3);
    ASSERT_TRUE(items.ok()) << items.error();
    std::vector<std::string> markings;
    for (const auto& item : *items)
        markings.push_back(item.code + "/" + item.marking);
    EXPECT_THAT(markings, ElementsAre("0101/Z9", "0103/A1", "0103/B2"));
    // Index 1 is "0103/A1", the row inserted with volume 0.125.
    EXPECT_DOUBLE_EQ((*items)[1].volume, 0.125);

    auto fittings = db.fittings("2210");
    ASSERT_TRUE(fittings.ok()) << fittings.error();
    std::vector<std::string> fittingKeys;
    for (const auto& f : *fittings)
        fittingKeys.push_back(base::toUtf8(f.name) + "/" + f.marking);
    EXPECT_THAT(fittingKeys, ElementsAre("アンカー/03", "アンカー/02", "アンカー/01", "ボルト/01"));

    auto coatings = db.coatingTypes(1);
    ASSERT_TRUE(coatings.ok()) << coatings.error();
    ASSERT_EQ(coatings->size(), 2u);
    EXPECT_EQ((*coatings)[0].name, "A01");
    EXPECT_EQ((*coatings)[1].name, "A02");

    auto designs = db.designs();
    ASSERT_TRUE(designs.ok()) << designs.error();
    ASSERT_EQ(designs->size(), 3u);
    EXPECT_EQ((*designs)[0].name, "DW-01");
    EXPECT_EQ((*designs)[0].typeKind, 9);
    EXPECT_EQ((*designs)[2].name, "YA-01");

    auto shapes = db.jointShapes();
    ASSERT_TRUE(shapes.ok()) << shapes.error();
    ASSERT_EQ(shapes->size(), 2u);
    EXPECT_EQ((*shapes)[0].joint, "ET");
    EXPECT_EQ((*shapes)[0].tsubaki, sj("ｴﾝﾄﾞ"));
}

TEST_F(MasterDbTest, LookupsBindTheirValuesSoQuotesAreJustCharacters) {
    build(schemaSql() + R"(
        INSERT INTO "製品名" ("種類番号", "製品番号", "製品名") VALUES
            (1, '0001', 'ソレア'), (1, 'a''b', 'クォート');
        INSERT INTO "常備品" ("種類番号", "製品番号", "割符") VALUES (2, '0101', 'X''1');
    )");
    MasterDb db;
    ASSERT_TRUE(db.open(m_dir, 1, 1).ok());

    // Values are bound rather than pasted into SQL, so a code containing a single quote matches
    // its own row.
    auto quoted = db.product(1, "a'b");
    ASSERT_TRUE(quoted.ok()) << quoted.error();
    ASSERT_TRUE(quoted->has_value());
    EXPECT_EQ((*quoted)->name, sj("クォート"));

    // Strings that would change the statement if they were pasted in only fail to match any code.
    for (const char* hostile : {"' OR '1'='1", "0001' --", "x\"); DROP TABLE \"製品名\"; --"}) {
        SCOPED_TRACE(hostile);
        auto none = db.product(1, hostile);
        ASSERT_TRUE(none.ok()) << none.error();
        EXPECT_FALSE(none->has_value());
    }
    auto item = db.stockItemByMarking(2, "X'1");
    ASSERT_TRUE(item.ok()) << item.error();
    ASSERT_TRUE(item->has_value());
    EXPECT_EQ((*item)->code, "0101");

    // The free query takes its values for the ? placeholders in order, from the list.
    auto rows = db.query(R"(SELECT "製品名" FROM "製品名" WHERE "製品番号" = ?)", {"a'b"});
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows->rows.size(), 1u);
    EXPECT_EQ(rows->value(0, "製品名"), sj("クォート"));

    // The free query runs one read statement only, with as many values as it asks for.
    EXPECT_FALSE(db.query(R"(SELECT 1; DELETE FROM "製品名")").ok());
    EXPECT_FALSE(db.query(R"(SELECT 1 WHERE ? = ?)", {"1"}).ok());
    EXPECT_FALSE(db.query(R"(DELETE FROM "製品名")").ok());
    auto still = db.products(1);
    ASSERT_TRUE(still.ok());
    EXPECT_EQ(still->size(), 2u);
}

TEST_F(MasterDbTest, FreeQueryReturnsCp932ValuesByColumnName) {
    MasterDb db = openSample();
    // Values come back as CP932 strings, looked up by column name. columnIndex gives the position
    // in the select list, so "品種Ａ" is 2, and an unknown column reads as an empty string.
    auto rows =
        db.query(R"(SELECT "製品名", "ファッションフラグ", "品種Ａ", "製品名２" FROM "製品名" )"
                 R"(WHERE "種類番号" = ? AND "製品番号" = ?)",
                 {"1", "0003"});
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows->rows.size(), 1u);
    EXPECT_EQ(rows->value(0, "製品名"), sj("ソレアファッション"));
    EXPECT_EQ(rows->value(0, "ファッションフラグ"), "1");
    EXPECT_EQ(rows->columnIndex("品種Ａ"), 2);
    EXPECT_EQ(rows->value(0, "no such column"), "");
}

TEST_F(MasterDbTest, FittingsNarrowByTheirConditionColumns) {
    MasterDb db = openSample();
    auto all = db.fittings("2210");
    ASSERT_TRUE(all.ok()) << all.error();

    // The three filter choices narrow the fittings of 2210. The hand-written query with the
    // columns DDD_H, t10 and n24 equal to '1', in the same order, must give the same markings one
    // for one.
    FittingFilter filter;
    filter.wall = FittingFilter::Wall::DddHorizontal;
    filter.thickness = FittingFilter::Thickness::T10;
    filter.load = FittingFilter::Load::N24;
    auto narrowed = db.fittings("2210", filter);
    ASSERT_TRUE(narrowed.ok()) << narrowed.error();
    ASSERT_FALSE(narrowed->empty());
    EXPECT_LT(narrowed->size(), all->size());

    auto rows = db.query(R"(SELECT "割符" FROM "金物" WHERE "製品番号" = ? AND "DDD_H" = '1' )"
                         R"(AND "t10" = '1' AND "n24" = '1' ORDER BY "金物名称", "割符" DESC)",
                         {"2210"});
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows->rows.size(), narrowed->size());
    for (std::size_t i = 0; i < narrowed->size(); ++i)
        EXPECT_EQ((*narrowed)[i].marking, rows->rows[i][0]);
    for (const auto& f : *narrowed)
        EXPECT_NE(f.name, sj("鋼棒アンカー")) << "anchors belong to the PA walls";

    // A code with no fittings gives an empty list, not an error.
    auto none = db.fittings("9999");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
}

TEST_F(MasterDbTest, JointCodesOfAJointTypeComeFromItsColumn) {
    // The rows are inserted out of ID order. The column of a joint type yields its codes in ID
    // order, skipping NULLs and blank values. For T2 that is ID 1 TT, 2 TE, 3 blank skipped, 4 QQ.
    build(schemaSql() + R"(
        INSERT INTO "新目地形状ﾁｪｯｸ" ("ID", "T2", "T3", "N1") VALUES
            (2, 'TE', NULL, 'TE'), (1, 'TT', 'TT', NULL), (3, '  ', 'QQ', NULL), (4, 'QQ', NULL, NULL);
    )");
    MasterDb db;
    ASSERT_TRUE(db.open(m_dir, 1, 1).ok());

    auto t2 = db.jointCodesOfType("T2");
    ASSERT_TRUE(t2.ok()) << t2.error();
    EXPECT_THAT(*t2, ElementsAre("TT", "TE", "QQ"));
    // The type name matches its column regardless of case: "n1" reads column N1.
    auto n1 = db.jointCodesOfType("n1");
    ASSERT_TRUE(n1.ok());
    EXPECT_THAT(*n1, ElementsAre("TE"));
    // An empty name, an unknown type, the ID column and a fragment of SQL all give an empty list
    // rather than an error.
    for (const char* unknown : {"", "T99", "ID", "T2\" FROM x --"}) {
        SCOPED_TRACE(unknown);
        auto codes = db.jointCodesOfType(unknown);
        ASSERT_TRUE(codes.ok()) << codes.error();
        EXPECT_TRUE(codes->empty());
    }
    // The whole table is readable as rows by column name; T16 sits at index 7 and row 0 is the row
    // with ID 1.
    auto table = db.jointCheck();
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table->columnIndex("T16"), 7);
    EXPECT_EQ(table->value(0, "T2"), "TT");
}

TEST_F(MasterDbTest, UnitPricesAreReadAndUpdatedThroughTheView) {
    MasterDb db = openSample();
    auto prices = db.unitPrices();
    ASSERT_TRUE(prices.ok()) << prices.error();
    ASSERT_GE(prices->columns.size(), 7u);
    EXPECT_EQ(prices->columns[1], "製品番号");
    EXPECT_EQ(prices->columns[4], "品種Ａ");
    EXPECT_EQ(prices->columns[6], "品種Ｃ");
    ASSERT_FALSE(prices->rows.empty());
    EXPECT_EQ(prices->rows[0][1], "0001");

    // Update by product code: " 13000 " is read as 13000 once its spaces are trimmed, and an empty
    // price is stored as 0. The result counts the changed rows, 1 here.
    auto changed = db.updateUnitPrices("0011", "12000", " 13000 ", "");
    ASSERT_TRUE(changed.ok()) << changed.error();
    EXPECT_EQ(*changed, 1);
    auto product = db.product(1, "0011");
    ASSERT_TRUE(product.ok() && product->has_value());
    EXPECT_EQ((*product)->priceA, 12000);
    EXPECT_EQ((*product)->priceB, 13000);
    EXPECT_EQ((*product)->priceC, 0);
    EXPECT_EQ((*product)->name, sj("ソレアＤＤＤ")) << "only the prices change";

    // An unknown code changes no row, which is a success with count 0.
    auto unknown = db.updateUnitPrices("no such code", "1", "2", "3");
    ASSERT_TRUE(unknown.ok()) << unknown.error();
    EXPECT_EQ(*unknown, 0);

    // A non-numeric price fails with an error that names it, and the earlier prices stay as they
    // were.
    auto bad = db.updateUnitPrices("0011", "12a00", "1", "1");
    ASSERT_FALSE(bad.ok());
    EXPECT_THAT(bad.error(), HasSubstr("12a00"));
    auto unchanged = db.product(1, "0011");
    ASSERT_TRUE(unchanged.ok() && unchanged->has_value());
    EXPECT_EQ((*unchanged)->priceA, 12000);
}

TEST_F(MasterDbTest, SampleDataCarriesTheProductsTheRulesName) {
    MasterDb db = openSample();
    struct Expect {
        int kind;
        const char* code;
    };
    // Every listed code must be found under its kind in the sample data.
    const char* kind1[] = {"0001", "0002", "0003", "0004", "0005", "0006", "0011", "0012",
                           "0013", "0014", "0015", "0016", "0017", "0018", "0019", "0021",
                           "0022", "0023", "0024", "0025", "0026", "0027", "0028", "0041",
                           "0051", "0052", "0057", "0061", "0062", "0063", "0091"};
    std::vector<Expect> expected;
    for (const char* code : kind1)
        expected.push_back({1, code});
    for (const char* code : {"0243", "0244", "0313", "0314", "0323", "0324", "0361", "0362", "0363",
                             "0364", "0371", "1400"})
        expected.push_back({5, code});
    expected.push_back({3, "0103"});
    expected.push_back({3, "0104"});
    expected.push_back({7, "2210"});
    for (const auto& e : expected) {
        SCOPED_TRACE(e.code);
        auto product = db.product(e.kind, e.code);
        ASSERT_TRUE(product.ok()) << product.error();
        EXPECT_TRUE(product->has_value());
    }
    // Each of kinds 1 to 7 has between one and 51 products, and kinds 2 to 4 have stock items.
    for (int kind = 1; kind <= 7; ++kind) {
        auto products = db.products(kind);
        ASSERT_TRUE(products.ok());
        EXPECT_FALSE(products->empty()) << "kind " << kind;
        EXPECT_LE(products->size(), 51u) << "the entry windows list at most 51 products";
    }
    for (int kind = 2; kind <= 4; ++kind) {
        auto items = db.stockItems(kind);
        ASSERT_TRUE(items.ok());
        EXPECT_FALSE(items->empty()) << "kind " << kind;
    }
    // Patterned products are flagged, and the flag agrees with the name.
    auto panels = db.products(1);
    ASSERT_TRUE(panels.ok());
    // The fashion flag is 1 exactly when the name contains "ファッション".
    for (const auto& p : *panels) {
        const bool patterned = base::toUtf8(p.name).find("ファッション") != std::string::npos;
        EXPECT_EQ(p.fashionFlag, patterned ? 1 : 0) << base::toUtf8(p.name);
    }
    // Every type a coated product names has type names to choose from.
    for (const auto& p : *panels) {
        // A coating type of 0 names no type, so only nonzero types must have type names to choose
        // from.
        if (p.coatingType == 0)
            continue;
        auto types = db.coatingTypes(p.coatingType);
        ASSERT_TRUE(types.ok());
        EXPECT_FALSE(types->empty()) << base::toUtf8(p.name);
    }
}

} // namespace
} // namespace tavel::project
