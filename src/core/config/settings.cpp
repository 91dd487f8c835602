/*
 * Holds one table of every key of the main settings file, each tied to a Settings member through a
 * member pointer, and drives reading, writing and listing from it. readSettings walks the table
 * and fills each field from a base::IniFile. Each default is built from a literal, the drive or
 * program folder text, or an installation value. writeApplied and applyToFiles write back the keys
 * of one settings page, while saveStartPanelSettings writes three keys directly. Names are UTF-8
 * in the table and are converted to CP932 at each file call.
 */
#include "config/settings.h"

#include "base/numbers.h"
#include "base/sjis.h"
#include "config/folders.h"
#include "project/factories.h"

namespace tavel::config {

namespace {

constexpr const char* kEnvironment = "動作環境";
constexpr const char* kSmtp = "SMTP_Server";
// Both names carry a full-width hyphen-minus (U+FF0D) where a long-vowel mark would be; other
// programs of the installation read the same names.
constexpr const char* kDataPath = "デ\uFF0Dタパス";
constexpr const char* kStartUpFolderKey = "パネルデ\uFF0Dタ用フォルダ";

using S = Settings;
using I = Installation;
constexpr auto kNo = ApplyPage::None;
constexpr auto kFolders = ApplyPage::Folders;
constexpr auto kOrdering = ApplyPage::Ordering;

// Entries follow SettingKey's field order, and a trailing number is the unreadable value: a
// present "Internet" text that is no number reads as 1. Only SortCheck uses the integer calls.
std::vector<SettingKey> buildTable() {
    return {
        {kEnvironment, "Internet", &S::internet, DefaultFrom::Literal, "1", nullptr, false,
         kOrdering, 1},
        {kEnvironment, "問い合わせ先", &S::contact, DefaultFrom::Installed, "", &I::contactAddress,
         false, kFolders},
        {kEnvironment, "転送形式", &S::sendMode, DefaultFrom::Literal, "1", nullptr, false,
         kOrdering, 1},
        {kEnvironment, "転送ログ数", &S::logCount, DefaultFrom::Literal, "30", nullptr, false,
         kFolders},
        {kEnvironment, "terminal", &S::terminal, DefaultFrom::Drive, "WLISTDAT/", nullptr, false,
         kFolders},
        {kEnvironment, "korvinet", &S::korvinet, DefaultFrom::Drive, "WLISTDAT/", nullptr, false,
         kFolders},
        {kEnvironment, "パネルデータ", &S::drawingOrderFolder, DefaultFrom::Drive, "LDDATA/",
         nullptr, false, kFolders},
        {kEnvironment, "注文書データ", &S::dataFolder, DefaultFrom::Drive, "WLISTDAT/", nullptr,
         false, kFolders},
        {kEnvironment, "発注ＩＤ", &S::orderId, DefaultFrom::Literal, "NoOderID", nullptr, false,
         kOrdering},
        {kEnvironment, "ＰＯＰユーザ", &S::popUser, DefaultFrom::Literal, "usr001", nullptr, false,
         kOrdering},
        {kEnvironment, "ＰＯＰパス", &S::popPassword, DefaultFrom::Literal, "qelmo295", nullptr,
         false, kOrdering},
        {kEnvironment, "ホームページ", &S::homePage, DefaultFrom::Installed, "", &I::homePage,
         false, kFolders},
        {kEnvironment, "データ管理", &S::dataManagementFolder, DefaultFrom::Drive, "WLISTDAT/",
         nullptr, false, kFolders},
        // An unreadable factory counts as 0, which start-up turns into 3.
        {kEnvironment, "工場初期値", &S::factory, DefaultFrom::Literal, "1", nullptr, false,
         kFolders, 0},
        {kEnvironment, "SortCheck", &S::sortCheck, DefaultFrom::Literal, "1", nullptr, true,
         kFolders},
        {kSmtp, "ＳＭＴＰ", &S::smtp, DefaultFrom::Installed, "", &I::mailHost, false, kNo},
        {kSmtp, "ＰＯＰ認証", &S::popAuth, DefaultFrom::Literal, "0", nullptr, false, kNo},
        {kSmtp, "ユーザＩＤ", &S::userId, DefaultFrom::Literal, "user001", nullptr, false, kNo},
        {kSmtp, "ユーザＰＷ", &S::userPassword, DefaultFrom::Literal, "tkzane408", nullptr, false,
         kNo},
        {kDataPath, kStartUpFolderKey, &S::startUpProjectFolder, DefaultFrom::ProgramFolder, "",
         nullptr, false, kNo},
    };
}

// CP932 default of a key.
std::string defaultText(const SettingKey& key, const Locations& where) {
    // With drive "/home/u/" and text "WLISTDAT/", a Drive default is "/home/u/WLISTDAT/". A
    // ProgramFolder default with an empty text is the program folder text itself.
    switch (key.from) {
    case DefaultFrom::Literal:
        return base::toCp932(key.text);
    case DefaultFrom::Drive:
        return where.drive + base::toCp932(key.text);
    case DefaultFrom::ProgramFolder:
        return where.programFolder + base::toCp932(key.text);
    case DefaultFrom::Installed:
        return base::toCp932(installation().*key.installed);
    }
    // Reached only by a value outside the enum's four cases.
    return {};
}

int wholeNumber(const std::string& text, int fallback) {
    std::int64_t n = 0;
    // Parsing into 64 bits and then checking the 32-bit range sends an overflowing text such as
    // "99999999999" to the fallback.
    if (!base::parseInt(text, n) || n < INT32_MIN || n > INT32_MAX)
        return fallback;
    return static_cast<int>(n);
}

std::string cp932(const char* utf8) {
    return base::toCp932(utf8);
}

} // namespace

const Installation& installation() {
    static const Installation values{
        "support@korvi.example.jp",        "https://www.korvi.example.jp/",
        "mail.korvi.example.jp",           "order@korvi.example.jp",
        "https://group.korvi.example.jp/", "https://www.korvi.example.jp/download/updlist.html",
    };
    return values;
}

Locations Locations::of(const std::filesystem::path& home, const std::filesystem::path& program) {
    return {folderText(home), folderText(program)};
}

const std::vector<SettingKey>& settingKeys() {
    // Built on the first call; the returned reference stays valid for the whole run.
    static const std::vector<SettingKey> table = buildTable();
    return table;
}

Settings defaultSettings(const Locations& where) {
    // Reuses readSettings, so the defaults come from the same table instead of a second list.
    return readSettings(base::IniFile(std::filesystem::path()), where);
}

Settings readSettings(const base::IniFile& ini, const Locations& where) {
    Settings s;
    for (const SettingKey& key : settingKeys()) {
        const std::string section = cp932(key.section);
        const std::string name = cp932(key.key);
        const std::string fallback = defaultText(key, where);
        // The variant holds either a text member or a number member; a text member takes the
        // file's text or the default text.
        if (auto text = std::get_if<std::string Settings::*>(&key.field)) {
            s.*(*text) = ini.readString(section, name, fallback);
        } else {
            auto number = std::get<int Settings::*>(key.field);
            // The default text gives the number default: "1" gives 1, and a text that is no number
            // gives 0.
            const int defaultNumber = wholeNumber(fallback, 0);
            // Integer keys use readInt. Others read text and parse it, so a missing key gets its
            // parsed default and a present non-number gets key.unreadable. For example, 工場初期値 "x"
            // gives 0, which startUpFactory turns into 3.
            s.*number = key.integer
                            ? ini.readInt(section, name, defaultNumber)
                            : wholeNumber(ini.readString(section, name, fallback), key.unreadable);
        }
    }
    return s;
}

int startUpFactory(int factory) {
    // For example, 0 and 6 become 3, and 5 stays 5.
    return factory >= 1 && factory <= 5 ? factory : 3;
}

Settings readStartUpSettings(const std::filesystem::path& mainSettingsFile,
                             const Locations& where) {
    Settings s = readSettings(base::IniFile(mainSettingsFile), where);
    // The factory rule is applied only here, not in readSettings.
    s.factory = startUpFactory(s.factory);
    return s;
}

std::string valueText(const Settings& s, const SettingKey& key) {
    if (auto text = std::get_if<std::string Settings::*>(&key.field))
        return s.*(*text);
    // Number fields are written as decimal text.
    return std::to_string(s.*std::get<int Settings::*>(key.field));
}

void writeApplied(base::IniFile& ini, const Settings& s, ApplyPage page) {
    if (page == ApplyPage::None)
        return;
    for (const SettingKey& key : settingKeys()) {
        if (key.page != page)
            continue;
        // Only integer keys use writeInt. The other number fields, such as Internet and 工場初期値, are
        // written as decimal text.
        if (key.integer)
            ini.writeInt(cp932(key.section), cp932(key.key),
                         s.*std::get<int Settings::*>(key.field));
        else
            ini.writeString(cp932(key.section), cp932(key.key), valueText(s, key));
    }
}

base::Status applyToFiles(const std::filesystem::path& mainSettingsFile,
                          const std::filesystem::path& programSettingsFile, const Settings& s,
                          ApplyPage page) {
    if (page == ApplyPage::None)
        return {};
    // The per-user file is saved first. A failed save stops the loop, so a failure on the program
    // folder copy leaves the per-user file already written.
    for (const std::filesystem::path& file : {mainSettingsFile, programSettingsFile}) {
        base::IniFile ini(file);
        writeApplied(ini, s, page);
        if (auto saved = ini.save(); !saved)
            return saved;
    }
    return {};
}

base::Status saveStartPanelSettings(const std::filesystem::path& mainSettingsFile,
                                    const Settings& s) {
    base::IniFile ini(mainSettingsFile);
    const std::string section = cp932(kEnvironment);
    ini.writeString(section, cp932("パネルデータ"), s.drawingOrderFolder);
    ini.writeString(section, cp932("注文書データ"), s.dataFolder);
    ini.writeString(section, cp932("工場初期値"), std::to_string(s.factory));
    return ini.save();
}

std::string startPanelSavedMessage(const Settings& s) {
    // Lines are separated by "\r". The folders are converted from CP932 to UTF-8, and the factory
    // appears by its name rather than its number.
    return std::string(kAppliedMessage) + "\r作図注文書フォルダ：" +
           base::toUtf8(s.drawingOrderFolder) + "\rデータ保存フォルダ：" +
           base::toUtf8(s.dataFolder) + "\r基本工場：" +
           base::toUtf8(project::factoryName(s.factory));
}

std::vector<std::string> settingLines(const Settings& s) {
    std::vector<std::string> lines;
    for (const SettingKey& key : settingKeys())
        lines.push_back(std::string(key.section) + "/" + key.key + "=" +
                        base::toUtf8(valueText(s, key)));
    return lines;
}

} // namespace tavel::config
