/*
 * Tests the rules behind the settings dialog: cleaning the typed log count, adding a trailing
 * separator to folders, and asking before a missing folder is created. It also covers mapping a
 * connection kind to radio buttons and back, each send mode's help lines, and mail settings kept
 * in Korvi.Ini with program-wide defaults.
 */
#include "config/settings_rules.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "config/folders.h"
#include "config/mail_settings.h"
#include "config/settings.h"
#include "core/config/config_test_util.h"

namespace tavel::config {
namespace {

using base::sj;
using test::TempFolder;

TEST(SettingsRules, LogCountKeepsOnlyTheNumber) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Non-digits are dropped and leading zeros go, but a leading minus makes the count 0: "-5"
    // shows "0", while "3a0" shows "30".
    const Case cases[] = {{"3a0", "30"}, {"30", "30"}, {"a", "0"},  {"", "0"},
                          {"05", "5"},   {"-", "0"},   {"-5", "0"}, {"9x", "9"}};
    for (const Case& c : cases)
        EXPECT_EQ(logCountText(c.typed), c.shown) << c.typed;
}

TEST(SettingsRules, TrailingSeparator) {
    EXPECT_EQ(withTrailingSeparator("/data"), "/data/");
    EXPECT_EQ(withTrailingSeparator("/data/"), "/data/");
    EXPECT_EQ(withTrailingSeparator(sj("/受注")), sj("/受注/"));
    // An empty folder stays empty rather than becoming the root.
    EXPECT_EQ(withTrailingSeparator(""), "");
}

TEST(SettingsRules, FolderEditAsksOnlyForMissingFolders) {
    TempFolder tmp;
    const std::string existing = base::toCp932(tmp.path().string());
    // An existing folder gets its separator added and raises no question.
    FolderEditCheck check = checkFolderEdit(existing, kDataFolderEdit);
    EXPECT_EQ(check.text, existing + "/");
    EXPECT_FALSE(check.missing);

    const std::string missing = base::toCp932((tmp.path() / "受注" / "二").string());
    // The question names the folder after the edit box the text came from.
    check = checkFolderEdit(missing, kDrawingFolderEdit);
    EXPECT_TRUE(check.missing);
    EXPECT_EQ(check.text, missing + "/");
    EXPECT_EQ(check.question, "作図フォルダが存在しません？\n作成しますか？");
    EXPECT_EQ(missingFolderQuestion(kDataFolderEdit),
              "注文書フォルダが存在しません？\n作成しますか？");
    EXPECT_EQ(missingFolderQuestion(kDataManagementEdit),
              "データ管理フォルダが存在しません？\n作成しますか？");

    ASSERT_TRUE(createFolder(check.text).ok());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "受注" / "二"));
    // Once created, the same text no longer counts as missing.
    EXPECT_FALSE(checkFolderEdit(missing, kDrawingFolderEdit).missing);
}

TEST(SettingsRules, FolderThatCannotBeCreatedReportsTheSystemError) {
    TempFolder tmp;
    test::writeBytes(tmp.path() / "file", "x");
    auto status = createFolder(base::toCp932((tmp.path() / "file" / "sub").string()));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("file/sub"), std::string::npos);
}

TEST(SettingsRules, ConnectionKindOnTheRadioButtons) {
    // kDialUp enables only the dial button. kPermanent checks the soreaServer box and enables the
    // mail button. kPermanentOwnServer leaves that box unchecked but enabled.
    ConnectionView dial = connectionViewOf(kDialUp);
    EXPECT_TRUE(dial.dialUp);
    EXPECT_FALSE(dial.permanent);
    EXPECT_TRUE(dial.dialButtonEnabled);
    EXPECT_FALSE(dial.mailButtonEnabled);
    EXPECT_FALSE(dial.soreaServerEnabled);

    ConnectionView maker = connectionViewOf(kPermanent);
    EXPECT_TRUE(maker.permanent);
    EXPECT_TRUE(maker.soreaServerChecked);
    EXPECT_FALSE(maker.dialButtonEnabled);
    EXPECT_TRUE(maker.mailButtonEnabled);

    ConnectionView own = connectionViewOf(kPermanentOwnServer);
    EXPECT_TRUE(own.permanent);
    EXPECT_FALSE(own.dialUp);
    EXPECT_FALSE(own.soreaServerChecked);
    EXPECT_TRUE(own.soreaServerEnabled);

    // The first flag decides alone when set, giving 0; otherwise the second picks 1 or 2.
    EXPECT_EQ(internetOf(true, true), 0);
    EXPECT_EQ(internetOf(true, false), 0);
    EXPECT_EQ(internetOf(false, true), 1);
    EXPECT_EQ(internetOf(false, false), 2);
}

TEST(SettingsRules, SendModeHelpTexts) {
    EXPECT_EQ(sendModeHelp(kSendTransfer).front(), "●転送：");
    EXPECT_EQ(sendModeHelp(kSendTest).size(), 5u);
    EXPECT_EQ(sendModeHelp(kSendTest)[4], "　実際に発注される分けではありません。");
    EXPECT_EQ(sendModeHelp(kSendDirect)[2], "　正常に送信できれば、”済” or ”再”マークがつきます。");
    // An unknown mode such as 7 has no help lines.
    EXPECT_TRUE(sendModeHelp(7).empty());
}

TEST(MailSettings, DefaultsComeFromTheProgramWideValues) {
    TempFolder tmp;
    Settings wide = defaultSettings({"/h/", "/p/"});
    wide.smtp = "smtp.dealer.jp";
    wide.userId = "u7";
    wide.popAuth = "1";
    // With no Korvi.Ini, the mail values come from the program-wide settings, and the popAuth text
    // "1" becomes true.
    MailSettings m = readMailSettings(tmp.path() / "Korvi.Ini", wide);
    EXPECT_EQ(m.smtp, "smtp.dealer.jp");
    EXPECT_EQ(m.userId, "u7");
    EXPECT_EQ(m.userPassword, "tkzane408");
    EXPECT_EQ(m.mailAddress, installation().orderMailAddress);
    EXPECT_TRUE(m.popAuth);
}

TEST(MailSettings, RoundTripThroughKorviIni) {
    TempFolder tmp;
    const auto file = tmp.path() / "Korvi.Ini";
    // Fields in order: SMTP host, mail address, user id, password, POP authentication.
    MailSettings m{"smtp.a.jp", "me@a.jp", sj("利用者"), "pw", false};
    ASSERT_TRUE(writeMailSettings(file, m).ok());
    const std::string bytes = test::readBytes(file);
    // Written with CRLF under [SMTP_Server], with these three keys in this order and the flag as
    // 0.
    EXPECT_NE(bytes.find("[SMTP_Server]\r\n" + sj("ＳＭＴＰ") + "=smtp.a.jp\r\n" +
                         sj("メールアドレス") + "=me@a.jp\r\n" + sj("ＰＯＰ認証") + "=0\r\n"),
              std::string::npos);
    MailSettings back = readMailSettings(file, defaultSettings({"/h/", "/p/"}));
    EXPECT_EQ(back.smtp, "smtp.a.jp");
    EXPECT_EQ(back.mailAddress, "me@a.jp");
    EXPECT_EQ(back.userId, sj("利用者"));
    EXPECT_EQ(back.userPassword, "pw");
    EXPECT_FALSE(back.popAuth);
}

} // namespace
} // namespace tavel::config
