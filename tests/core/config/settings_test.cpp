/*
 * Tests the main settings. defaultSettings derives the folder keys from a drive and a program
 * folder, and readSettings reads an IniFile under its case and blank rules. readStartUpSettings
 * also checks the factory value, and applyToFiles writes one dialog page's keys to the per-user
 * and program-wide files. settingLines lists every key as UTF-8 text.
 */
#include "config/settings.h"

#include <gtest/gtest.h>

#include "base/ini.h"
#include "base/sjis.h"
#include "config/folders.h"
#include "core/config/config_test_util.h"

namespace tavel::config {
namespace {

using base::sj;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// The drive and program folder end with a separator, as Locations::of makes them.
const Locations kWhere{"/home/kaede/", "/opt/korvi/"};

TEST(Settings, DefaultsOfEveryKey) {
    // Folder defaults append WLISTDAT/ or LDDATA/ to the drive, and the start-up project folder is
    // the program folder itself.
    const Settings s = defaultSettings(kWhere);
    EXPECT_EQ(s.internet, 1);
    EXPECT_EQ(s.contact, installation().contactAddress);
    EXPECT_EQ(s.sendMode, 1);
    EXPECT_EQ(s.logCount, "30");
    EXPECT_EQ(s.terminal, "/home/kaede/WLISTDAT/");
    EXPECT_EQ(s.korvinet, "/home/kaede/WLISTDAT/");
    EXPECT_EQ(s.drawingOrderFolder, "/home/kaede/LDDATA/");
    EXPECT_EQ(s.dataFolder, "/home/kaede/WLISTDAT/");
    EXPECT_EQ(s.orderId, "NoOderID");
    EXPECT_EQ(s.popUser, "usr001");
    EXPECT_EQ(s.popPassword, "qelmo295");
    EXPECT_EQ(s.homePage, installation().homePage);
    EXPECT_EQ(s.dataManagementFolder, "/home/kaede/WLISTDAT/");
    EXPECT_EQ(s.factory, 1);
    EXPECT_EQ(s.sortCheck, 1);
    EXPECT_EQ(s.smtp, installation().mailHost);
    EXPECT_EQ(s.popAuth, "0");
    EXPECT_EQ(s.userId, "user001");
    EXPECT_EQ(s.userPassword, "tkzane408");
    EXPECT_EQ(s.startUpProjectFolder, "/opt/korvi/");
}

TEST(Settings, LocationsEndWithSeparator) {
    const Locations where = Locations::of("/home/kaede", "/opt/korvi");
    EXPECT_EQ(where.drive, "/home/kaede/");
    EXPECT_EQ(where.programFolder, "/opt/korvi/");
}

TEST(Settings, ReadsHandWrittenShiftJisFile) {
    TempFolder tmp;
    // Key names differ in case from the table and values carry blanks: profile semantics.
    std::string text = "[" + sj("動作環境") + "]\r\n" + "internet= 2 \r\n" + sj("注文書データ") +
                       "=" + sj("/data/受注/") + "\r\n" + "sortcheck=0\r\n" + sj("転送ログ数") +
                       "=15\r\n" + "[SMTP_Server]\r\n" + sj("ＰＯＰ認証") + "=1\r\n" +
                       // The section and key of the start-up folder use 0x817C where a
                       // long-vowel mark would be.
                       "[\x83\x66\x81\x7c\x83\x5e\x83\x70\x83\x58]\r\n" + sj("パネルデ") +
                       "\x81\x7c" + sj("タ用フォルダ") + "=/projects/\r\n";
    writeBytes(tmp.path() / "Tavel.INI", text);
    // " 2 " is trimmed to 2, and the lower-case sortcheck still matches its key.
    const Settings s = readSettings(base::IniFile(tmp.path() / "Tavel.INI"), kWhere);
    EXPECT_EQ(s.internet, 2);
    EXPECT_EQ(s.dataFolder, sj("/data/受注/"));
    EXPECT_EQ(s.sortCheck, 0);
    EXPECT_EQ(s.logCount, "15");
    EXPECT_EQ(s.popAuth, "1");
    EXPECT_EQ(s.startUpProjectFolder, "/projects/");
    EXPECT_EQ(s.drawingOrderFolder, "/home/kaede/LDDATA/"); // missing key: default
}

TEST(Settings, FactoryRuleAtStartUp) {
    struct Case {
        const char* text;
        int factory;
    };
    // Only 1 to 5 are kept; zero, larger, negative, non-numeric and empty values all become 3.
    const Case cases[] = {{"1", 1}, {"5", 5},  {"2", 2},   {"0", 3}, {"6", 3},
                          {"7", 3}, {"-1", 3}, {"abc", 3}, {"", 3}};
    TempFolder tmp;
    for (const Case& c : cases) {
        writeBytes(tmp.path() / "Tavel.INI",
                   "[" + sj("動作環境") + "]\r\n" + sj("工場初期値") + "=" + c.text + "\r\n");
        EXPECT_EQ(readStartUpSettings(tmp.path() / "Tavel.INI", kWhere).factory, c.factory)
            << "工場初期値=" << c.text;
    }
    // A missing file gives the default factory 1, which is valid.
    EXPECT_EQ(readStartUpSettings(tmp.path() / "none.INI", kWhere).factory, 1);
}

TEST(Settings, ApplyWritesOnlyThePageShownAndRoundTrips) {
    TempFolder tmp;
    const auto file = tmp.path() / "Tavel.INI";
    // A comment and an unrelated section that applying must leave in place.
    writeBytes(file, "; kept\r\n[Other]\r\nx=1\r\n");
    Settings s = defaultSettings(kWhere);
    s.contact = "info@example.jp";
    s.logCount = "12";
    s.dataFolder = sj("/データ/");
    s.factory = 4;
    s.sortCheck = 0;
    s.internet = 0;
    s.orderId = "ID9";
    const auto userFile = tmp.path() / "user" / "Tavel.INI";
    // Only the Folders page keys go out here: the contact, the folders, the factory and SortCheck.
    ASSERT_TRUE(applyToFiles(userFile, file, s, ApplyPage::Folders).ok());

    base::IniFile ini(file);
    const std::string env = sj("動作環境");
    EXPECT_EQ(ini.readString(env, sj("問い合わせ先")), "info@example.jp");
    EXPECT_EQ(ini.readString(env, sj("注文書データ")), sj("/データ/"));
    EXPECT_EQ(ini.readString(env, sj("工場初期値")), "4");
    EXPECT_EQ(ini.readString(env, "SortCheck"), "0");
    EXPECT_FALSE(ini.hasKey(env, "Internet")); // page 1 key: not written from page 0
    EXPECT_FALSE(ini.hasKey(env, sj("発注ＩＤ")));
    EXPECT_EQ(ini.readString("Other", "x"), "1");
    EXPECT_NE(readBytes(file).find("; kept"), std::string::npos);

    // A second apply, of the Ordering page, adds its keys without losing those written before.
    ASSERT_TRUE(applyToFiles(userFile, file, s, ApplyPage::Ordering).ok());
    // Both files hold the applied values; the per-user one is what the next start reads.
    for (const Settings& back :
         {readSettings(base::IniFile(file), kWhere), readStartUpSettings(userFile, kWhere)}) {
        EXPECT_EQ(back.internet, 0);
        EXPECT_EQ(back.orderId, "ID9");
        EXPECT_EQ(back.contact, "info@example.jp");
        EXPECT_EQ(back.dataFolder, sj("/データ/"));
        EXPECT_EQ(back.factory, 4);
        EXPECT_EQ(back.sortCheck, 0);
        EXPECT_EQ(back.logCount, "12");
    }
}

TEST(Settings, ApplyWritesPageKeysInDocumentedOrder) {
    TempFolder tmp;
    const auto file = tmp.path() / "Tavel.INI";
    ASSERT_TRUE(
        applyToFiles(tmp.path() / "user.INI", file, defaultSettings(kWhere), ApplyPage::Ordering)
            .ok());
    const std::string bytes = readBytes(file);
    const char* order[] = {"Internet", "転送形式", "発注ＩＤ", "ＰＯＰユーザ", "ＰＯＰパス"};
    // Each key must sit after the one before it. The section header comes first in the file, so
    // even the first key lies beyond position 0.
    std::size_t last = 0;
    for (const char* key : order) {
        auto at = bytes.find(sj(key) + "=");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    // The contact key belongs to another page, so a fresh file applied with Ordering lacks it.
    EXPECT_EQ(bytes.find(sj("問い合わせ先")), std::string::npos);
}

TEST(Settings, StartPanelSaveGoesToMainFile) {
    TempFolder tmp;
    const auto file = tmp.path() / "per" / "Tavel.INI";
    Settings s = defaultSettings(kWhere);
    s.drawingOrderFolder = "/cad/";
    s.dataFolder = "/orders/";
    s.factory = 5;
    // The start panel writes its folders and factory to the given file, even under a folder that
    // did not exist yet, but not the contact key.
    ASSERT_TRUE(saveStartPanelSettings(file, s).ok());
    const Settings back = readStartUpSettings(file, kWhere);
    EXPECT_EQ(back.drawingOrderFolder, "/cad/");
    EXPECT_EQ(back.dataFolder, "/orders/");
    EXPECT_EQ(back.factory, 5);
    EXPECT_FALSE(base::IniFile(file).hasKey(sj("動作環境"), sj("問い合わせ先")));
}

TEST(Settings, LinesNameSectionKeyAndValueInUtf8) {
    Settings s = defaultSettings(kWhere);
    s.dataFolder = sj("/受注/");
    const auto lines = settingLines(s);
    // One line per entry of settingKeys, each "section/key=value" converted from CP932 to UTF-8.
    ASSERT_EQ(lines.size(), settingKeys().size());
    EXPECT_EQ(lines.front(), "動作環境/Internet=1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "動作環境/注文書データ=/受注/"), lines.end());
    // The last key's value defaults to the program folder.
    EXPECT_EQ(lines.back(), "デ－タパス/パネルデ－タ用フォルダ=/opt/korvi/");
}

} // namespace
} // namespace tavel::config
