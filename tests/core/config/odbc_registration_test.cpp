/*
 * Tests registering the four data sources in odbc.ini text. registerDataSources rewrites the korvi
 * sections and the sources list in a given file, and korviDataSources builds the source list from
 * the program folder and a drive folder. registerInOdbcIni works on text alone.
 */
#include "config/odbc_registration.h"

#include <gtest/gtest.h>

#include "core/config/config_test_util.h"

namespace tavel::config {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(OdbcRegistration, WritesFourSourcesAndKeepsOtherSections) {
    TempFolder tmp;
    const fs::path ini = tmp.path() / ".odbc.ini";
    // A user's own source, plus a korvi section with an old DBQ and an extra Stale key, to show
    // what is kept and what is replaced.
    test::writeBytes(ini, "[ODBC Data Sources]\nmine = PostgreSQL\n\n[mine]\nDriver = pg\n"
                          "Database = shop\n\n[korvi]\nDBQ = old\nStale = 1\n");
    const fs::path program = tmp.path() / "prog";
    ASSERT_TRUE(registerDataSources(ini, program, tmp.path()).ok());

    const std::string text = test::readBytes(ini);
    const std::string master = (program / "KORVI材料注文書作成ﾏｽﾀ.sqlite").string();
    // The korvi section is replaced rather than merged, so Stale does not survive.
    const std::string korvi = "[korvi]\nDBQ = " + master +
                              "\nDriver = libsqlite3odbc.so\nDriverId = 25\nFIL = MS Access;\n"
                              "SafeTransactions = 0\nUID = \n";
    EXPECT_NE(text.find(korvi), std::string::npos) << text;
    EXPECT_EQ(text.find("Stale"), std::string::npos);
    EXPECT_NE(text.find("[KORVI2]\nDBQ = " + master), std::string::npos);
    EXPECT_NE(text.find("[KORVI3]\nDBQ = " + master), std::string::npos);
    EXPECT_NE(text.find("[mine]\nDriver = pg\nDatabase = shop\n"), std::string::npos);
    // The new names follow the user's existing entry in the sources list.
    EXPECT_NE(text.find("[ODBC Data Sources]\nmine = PostgreSQL\n"
                        "KORVI = Microsoft Access Driver (*.mdb)\n"
                        "KORVI2 = Microsoft Access Driver (*.mdb)\n"
                        "KORVI3 = Microsoft Access Driver (*.mdb)\n"
                        "YUBIN = Microsoft Access Driver (*.mdb)\n"),
              std::string::npos)
        << text;
    // Without 住所ﾏｽﾀ.mdb in the program folder, the installation path under the drive.
    EXPECT_NE(text.find("[YUBIN]\nDBQ = " +
                        (tmp.path() / "Program Files/KORVI/PANEL/住所ﾏｽﾀ.mdb").string()),
              std::string::npos);

    // Registering again changes nothing.
    ASSERT_TRUE(registerDataSources(ini, program, tmp.path()).ok());
    EXPECT_EQ(test::readBytes(ini), text);
}

TEST(OdbcRegistration, AddressDatabaseOfTheProgramFolderWhenPresent) {
    TempFolder tmp;
    test::writeBytes(tmp.path() / "住所ﾏｽﾀ.mdb", "");
    // With the address database present in the program folder, the drive argument is not used for
    // YUBIN.
    const auto sources = korviDataSources(tmp.path(), "/home/x");
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources[3].name, "YUBIN");
    EXPECT_EQ(sources[3].keys[0].value, (tmp.path() / "住所ﾏｽﾀ.mdb").string());
}

TEST(OdbcRegistration, EmptyFileGetsTheSourcesList) {
    const std::string text = registerInOdbcIni("", korviDataSources("/p", "/h"));
    // rfind with position 0 matches only at the start, so this checks that the text begins with
    // the sources list.
    EXPECT_EQ(text.rfind("[ODBC Data Sources]\nKORVI = ", 0), 0u) << text;
    EXPECT_EQ(userOdbcIni("/home/k"), fs::path("/home/k/.odbc.ini"));
}

} // namespace
} // namespace tavel::config
