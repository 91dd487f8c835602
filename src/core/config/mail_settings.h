// The mail settings file Korvi.Ini in the program folder (section "SMTP_Server"), read and
// written by the mail settings window; missing keys fall back to the program-wide values.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"
#include "config/settings.h"

namespace tavel::config {

// Texts are CP932.
struct MailSettings {
    std::string smtp;
    std::string mailAddress;
    std::string userId;
    std::string userPassword;
    bool popAuth = false;
};

MailSettings readMailSettings(const std::filesystem::path& korviIni, const Settings& programWide);

// Writes "ＳＭＴＰ", "メールアドレス", "ＰＯＰ認証", "ユーザＩＤ", "ユーザＰＷ" in this order.
base::Status writeMailSettings(const std::filesystem::path& korviIni, const MailSettings& mail);

} // namespace tavel::config
