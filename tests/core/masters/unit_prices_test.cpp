// The unit price window's commands on a master database of the shipped schema with three
// panel products: the backup text, OK, and the restore that changes all prices or none.
#include "masters/unit_prices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/project/scripted_prompter.h"
#include "masters_test_util.h"

namespace tavel::masters {
namespace {

using base::sj;
using test::kFixtures;
using test::readBytes;
using test::writeBytes;

const fs::path kSchema =
    fs::path(TAVEL_FIXTURES_DIR).parent_path().parent_path() / "data" / "master" / "00_schema.sql";

// Each test gets a fresh temporary program folder with its own master database built from the
// shipped schema.
class UnitPricesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3* db = nullptr;
        // The database file is created and filled here, before MasterDb opens the folder.
        ASSERT_EQ(sqlite3_open((m_tmp.path() / std::string(project::kMasterFileName)).c_str(), &db),
                  SQLITE_OK);
        // The three kind-1 products form the view, and the kind-2 row lets the tests check that
        // rows outside the view keep their prices.
        const std::string sql = readBytes(kSchema) + R"(
            INSERT INTO "製品名" ("種類番号", "製品番号", "製品名", "製品名２", "品種Ａ", "品種Ｂ",
                                  "品種Ｃ") VALUES
                (1, '0001', 'ソレア', 'SOREA', 100, 200, 300),
                (1, '0011', 'ソレアＤＤＤ', 'DDD', 110, 210, 310),
                (1, '0021', 'ソレアＰＡ', 'PA', 120, 220, 320),
                (2, '0001', 'ライト', 'LIGHT', 5, 6, 7);)";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(m_db.open(m_tmp.path(), 1, 1).ok());
        // The backup file is written to and restored from this Master folder.
        fs::create_directories(m_tmp.path() / "Master");
    }
    fs::path backupFile() const { return m_tmp.path() / "Master" / "Tanka.dat"; }
    // The three prices of a panel product as the view shows them.
    std::vector<std::string> pricesOf(const char* code) {
        // Column 1 of a view row is the product number and columns 4 to 6 hold the three prices;
        // an unknown code gives an empty list.
        auto rows = m_db.unitPrices();
        for (const auto& row : rows->rows)
            if (row[1] == code)
                return {row[4], row[5], row[6]};
        return {};
    }

    tavel::test::TempFolder m_tmp;
    project::MasterDb m_db;
    // Records every question and message. With no answer queued by then(), the commands go ahead,
    // as the first backup shows.
    tavel::test::ScriptedPrompter prompter;
};

// The file is text converted by sj with CRLF line ends: a line of field names, then one line per
// view row with name, number, kind, second name and the three prices.
TEST_F(UnitPricesTest, BackupHoldsFieldNamesThenEveryRow) {
    UnitPrices prices(prompter, m_db, m_tmp.path());
    prices.backup();
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"データをMasterフォルダにバックアップしま"
                                                          "すか？",
                                                          "Masterフォルダに保存しました。"}));
    EXPECT_EQ(readBytes(backupFile()),
              sj("製品名,製品番号,種類番号,製品名２,品種Ａ,品種Ｂ,品種Ｃ\r\n"
                 "ソレア,0001,1,SOREA,100,200,300\r\n"
                 "ソレアＤＤＤ,0011,1,DDD,110,210,310\r\n"
                 "ソレアＰＡ,0021,1,PA,120,220,320\r\n"));
    prompter.clear();
    // Answering No to the question writes nothing.
    prompter.then(base::Answer::No);
    fs::remove(backupFile());
    prices.backup();
    EXPECT_FALSE(fs::exists(backupFile()));
}

// OK leaves an existing backup alone, writes one when it is missing, and asks nothing either way.
TEST_F(UnitPricesTest, OkWritesTheBackupOnlyWhenThereIsNone) {
    UnitPrices prices(prompter, m_db, m_tmp.path());
    writeBytes(backupFile(), "kept");
    EXPECT_TRUE(prices.ok());
    EXPECT_EQ(readBytes(backupFile()), "kept");
    fs::remove(backupFile());
    EXPECT_TRUE(prices.ok());
    EXPECT_EQ(readBytes(backupFile()).substr(0, 6), sj("製品名"));
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(UnitPricesTest, RestoreChangesOnlyRowsNamedInTheFile) {
    // After the restore, 0001 has new prices, 0011 has an empty first price, and 0021 keeps its
    // own.
    fs::copy_file(kFixtures / "Tanka.dat", backupFile());
    UnitPrices prices(prompter, m_db, m_tmp.path());
    prices.restore();
    EXPECT_EQ(prompter.texts().back(), "Masterフォルダからデータを復元しました。");
    EXPECT_EQ(pricesOf("0001"), (std::vector<std::string>{"9100", "9200", "9300"}));
    EXPECT_EQ(pricesOf("0011"), (std::vector<std::string>{"", "8200", "8300"}));
    EXPECT_EQ(pricesOf("0021"), (std::vector<std::string>{"120", "220", "320"}));
    auto light = m_db.product(2, "0001");
    EXPECT_EQ((*light)->priceA, 5) << "rows outside the view keep their prices";
    EXPECT_EQ(prices.rows().rows.size(), 3u);
    EXPECT_EQ(prices.rows().rows[0][4], "9100") << "the view is read again";
}

TEST_F(UnitPricesTest, ABadLineChangesNothing) {
    writeBytes(backupFile(), sj("製品名,製品番号,種類番号,製品名２,品種Ａ,品種Ｂ,品種Ｃ\r\n"
                                "ソレア,0001,1,SOREA,1,2,3\r\n"
                                "ソレアＤＤＤ,0011,1,DDD,4,5\r\n"));
    UnitPrices prices(prompter, m_db, m_tmp.path());
    prices.restore();
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[1].kind, base::MessageKind::Error);
    EXPECT_NE(prompter.asked()[1].text.find("3 行目"), std::string::npos);
    EXPECT_EQ(pricesOf("0001"), (std::vector<std::string>{"100", "200", "300"}));

    // A price that is not a number also fails the whole restore, and line numbers count from the
    // file's first line.
    writeBytes(backupFile(), sj("a,0001,1,x,1,2,3\r\nb,0011,1,x,4,五,6\r\n"));
    prompter.clear();
    prices.restore();
    EXPECT_NE(prompter.texts().back().find("2 行目"), std::string::npos);
    EXPECT_EQ(pricesOf("0001"), (std::vector<std::string>{"100", "200", "300"}));
}

// With no file the restore still reports that it finished; with a file, answering No leaves the
// prices unchanged.
TEST_F(UnitPricesTest, RestoreWithoutAFileSaysDoneAndNoChangesNothing) {
    UnitPrices prices(prompter, m_db, m_tmp.path());
    prices.restore();
    EXPECT_EQ(prompter.texts().back(), "Masterフォルダからデータを復元しました。");
    fs::copy_file(kFixtures / "Tanka.dat", backupFile());
    prompter.then(base::Answer::No);
    prices.restore();
    EXPECT_EQ(pricesOf("0001"), (std::vector<std::string>{"100", "200", "300"}));
}

TEST_F(UnitPricesTest, RestoreTakes201Lines) {
    std::string text = "n,製品番号,k,n2,a,b,c\r\n";
    for (int i = 0; i < 199; ++i)
        text += "x,9999,1,x,1,1,1\r\n";
    text += "x,0011,1,x,7,7,7\r\n"; // line 201
    text += "x,0001,1,x,7,7,7\r\n"; // line 202: not taken
    text += "short\r\n";
    writeBytes(backupFile(), sj(text));
    UnitPrices prices(prompter, m_db, m_tmp.path());
    prices.restore();
    EXPECT_EQ(prompter.texts().back(), "Masterフォルダからデータを復元しました。");
    EXPECT_EQ(pricesOf("0011"), (std::vector<std::string>{"7", "7", "7"}));
    EXPECT_EQ(pricesOf("0001"), (std::vector<std::string>{"100", "200", "300"}));
}

// Row index 2 is the third view row, 0021. An empty text stores an empty price, and a non-number
// is refused with an error message and no change.
TEST_F(UnitPricesTest, GridEditsGoToTheDatabase) {
    UnitPrices prices(prompter, m_db, m_tmp.path());
    ASSERT_TRUE(prices.reload());
    ASSERT_TRUE(prices.setPrices(2, "1", "", "3"));
    EXPECT_EQ(pricesOf("0021"), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_FALSE(prices.setPrices(2, "x", "", "3"));
    EXPECT_EQ(prompter.asked().back().kind, base::MessageKind::Error);
    EXPECT_EQ(pricesOf("0021"), (std::vector<std::string>{"1", "", "3"}));
}

} // namespace
} // namespace tavel::masters
