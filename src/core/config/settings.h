// The program-wide settings: one typed struct and one table of every section, key and
// default, read once at start-up from the per-user main settings file and written back by the
// windows that change them.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "base/ini.h"
#include "base/result.h"

namespace tavel::config {

// Values of this installation that the defaults refer to (addresses of the maker).
struct Installation {
    std::string contactAddress;   // offered by "お問い合わせ"
    std::string homePage;         // opened by "ホームページ"
    std::string mailHost;         // outgoing mail server
    std::string orderMailAddress; // the maker's order mail box
    std::string groupWebPage;     // opened by "ﾈｯﾄ"
    std::string updatePage;       // download of the update program
};
const Installation& installation();

// Connection kinds ("Internet") and send modes ("転送形式").
enum ConnectionKind { kDialUp = 0, kPermanent = 1, kPermanentOwnServer = 2 };
enum SendMode { kSendTransfer = 0, kSendTest = 1, kSendDirect = 2 };

// Every text is CP932 as held in the files; folders end with "/".
struct Settings {
    // Section "動作環境"
    int internet = kPermanent;
    std::string contact;
    int sendMode = kSendTest;
    std::string logCount;
    std::string terminal;
    std::string korvinet;
    std::string drawingOrderFolder; // "パネルデータ"
    std::string dataFolder;         // "注文書データ"
    std::string orderId;            // "発注ＩＤ"
    std::string popUser;
    std::string popPassword;
    std::string homePage;
    std::string dataManagementFolder; // "データ管理"
    int factory = 1;                  // "工場初期値": the current factory number
    int sortCheck = 1;                // 1 not sorted, 0 sorted
    // Section "SMTP_Server"
    std::string smtp;
    std::string popAuth; // "1": read the mail box before sending
    std::string userId;
    std::string userPassword;
    // Section "デ－タパス"
    std::string startUpProjectFolder; // where the program looks for the project at start-up
};

// What the defaults are made of: the "drive" (the home folder here) and the program folder,
// both as folder texts ending with "/".
struct Locations {
    std::string drive;
    std::string programFolder;
    static Locations of(const std::filesystem::path& home, const std::filesystem::path& program);
};

// Which page of the settings window writes a key on "適用".
enum class ApplyPage { None, Folders, Ordering };

enum class DefaultFrom { Literal, Drive, ProgramFolder, Installed };

struct SettingKey {
    const char* section; // UTF-8
    const char* key;     // UTF-8
    std::variant<std::string Settings::*, int Settings::*> field;
    DefaultFrom from;
    const char* text;                     // the literal, or what follows drive/program folder
    std::string Installation::*installed; // for DefaultFrom::Installed
    bool integer;                         // read and written with the integer calls
    ApplyPage page;
    int unreadable = 0; // number of a present text that is not a whole number (text numbers)
};

// The table: every key of the main settings file in the order of its sections.
const std::vector<SettingKey>& settingKeys();

// The defaults alone (a missing file).
Settings defaultSettings(const Locations& where);

// Every key of the table, missing ones at their defaults.
Settings readSettings(const base::IniFile& ini, const Locations& where);

// A factory number outside 1..5 becomes 3.
int startUpFactory(int factory);

// The program-wide values as start-up takes them: the file read, then the factory rule.
Settings readStartUpSettings(const std::filesystem::path& mainSettingsFile, const Locations& where);

// The value of one key as written to the file.
std::string valueText(const Settings& s, const SettingKey& key);

// Writes the keys that the settings window's page writes on "適用", in the table's order.
void writeApplied(base::IniFile& ini, const Settings& s, ApplyPage page);

// "適用": writes the page's keys into the per-user main settings file, which start-up reads,
// and into its copy in the program folder, which other programs of the installation read.
base::Status applyToFiles(const std::filesystem::path& mainSettingsFile,
                          const std::filesystem::path& programSettingsFile, const Settings& s,
                          ApplyPage page);
inline constexpr const char* kAppliedMessage = "設定を保存しました。";

// The start panel's "設定保存": the drawing order folder, the data folder and the current
// factory number into the main settings file.
base::Status saveStartPanelSettings(const std::filesystem::path& mainSettingsFile,
                                    const Settings& s);
// What "設定保存" says it saved (UTF-8): the two folders and the factory by name.
std::string startPanelSavedMessage(const Settings& s);

// One "section/key=value" line per key (UTF-8), the program-wide values in table order.
std::vector<std::string> settingLines(const Settings& s);

} // namespace tavel::config
