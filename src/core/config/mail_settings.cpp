/*
 * Reads and writes the SMTP_Server section of the mail settings file through base::IniFile,
 * converting the section and key names from UTF-8 to CP932 before each call.
 */
#include "config/mail_settings.h"

#include "base/ini.h"
#include "base/sjis.h"

namespace tavel::config {

namespace {
const std::string& section() {
    // Converted once, on first use.
    static const std::string name = base::toCp932("SMTP_Server");
    return name;
}
std::string key(const char* utf8) {
    return base::toCp932(utf8);
}
} // namespace

MailSettings readMailSettings(const std::filesystem::path& korviIni, const Settings& programWide) {
    base::IniFile ini(korviIni);
    MailSettings m;
    m.smtp = ini.readString(section(), key("ＳＭＴＰ"), programWide.smtp);
    // The mail address falls back to the installation's order mail address, converted to CP932,
    // instead of to a program-wide setting.
    m.mailAddress = ini.readString(section(), key("メールアドレス"),
                                   base::toCp932(installation().orderMailAddress));
    m.userId = ini.readString(section(), key("ユーザＩＤ"), programWide.userId);
    m.userPassword = ini.readString(section(), key("ユーザＰＷ"), programWide.userPassword);
    // Only the exact text "1" turns the flag on; "0", "" or any other text turns it off.
    m.popAuth = ini.readString(section(), key("ＰＯＰ認証"), programWide.popAuth) == "1";
    return m;
}

base::Status writeMailSettings(const std::filesystem::path& korviIni, const MailSettings& mail) {
    base::IniFile ini(korviIni);
    ini.writeString(section(), key("ＳＭＴＰ"), mail.smtp);
    ini.writeString(section(), key("メールアドレス"), mail.mailAddress);
    ini.writeString(section(), key("ＰＯＰ認証"), mail.popAuth ? "1" : "0");
    ini.writeString(section(), key("ユーザＩＤ"), mail.userId);
    ini.writeString(section(), key("ユーザＰＷ"), mail.userPassword);
    // The writes above only change the in-memory file until save, whose Status is returned.
    return ini.save();
}

} // namespace tavel::config
