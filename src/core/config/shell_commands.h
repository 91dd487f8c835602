// The shell's decisions, away from the main window: the command table of the tool-bar tags,
// the choice of the reception calendar, the print window of a print kind, the map export
// file, the order-form documents, and the shell's messages.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace tavel::config {

// Messages and captions of the shell (UTF-8).
inline constexpr const char* kOpenProjectFirst = "処理する物件データを開いて下さい。";
inline constexpr const char* kCheckSettings = "動作設定を確認して下さい。";
inline constexpr const char* kFileManagerFailed = "エクスプローラーが起動できません";
inline constexpr const char* kVersionUpNotice = "KORVIを終了し、バージョンアップを開始します";
inline constexpr const char* kUpdateNotInstalled =
    "更新プログラム（Updlist.exe）がインストールされていません。\r"
    "バージョンアップはできません。";
inline constexpr const char* kNotAvailable = "この機能はこのインストールでは使用できません。";
inline constexpr const char* kProgressCaption = "処理中";
inline constexpr const char* kProgressText = "只今、データ処理中です。　しばらくお待ち下さい・・・";
inline constexpr const char* kNetworkCaption = "ＫＯＲＶＩネット";
inline constexpr const char* kSettingsCaption = "環境設定";

enum class Command {
    JobManagement, // start Jobfile
    ProjectWork,   // tool bar 1
    NetworkMode,   // tool bar 2, settings window page 1
    SettingsMode,  // tool bar 3, settings window page 0
    Quit,          // close the master database, close the main window
    NewProject,
    OpenProject,
    SaveProject,
    ImportDrawing,
    Print,
    AmountList,
    ProjectHeader,
    Dealer,
    OpenCategory,
    TileWindows,
    Send,
    GroupWebPage,
    ReceptionCalendar,
    SendHistory,
    WebChange,
    EnvironmentSettings, // settings window page 0
    ControlPanel,
    UnitPrices,
};

struct CommandEntry {
    int tag;
    Command command;
    int category = -1; // for OpenCategory
    // Whether this program carries the command's behaviour. A command without it stays
    // disabled; the subsystem that brings the behaviour turns its entry on.
    bool available = true;
    // The sibling program the command starts (documented name): the command is disabled while
    // the program is not installed in the program folder.
    const char* program = nullptr;
};

const std::vector<CommandEntry>& commandTable();
std::optional<CommandEntry> commandOfTag(int tag);

// A re-open item of the menu follows the entry of its category's button; "すべて"
// (kAllCategories) follows the panel list's.
bool reopenAvailable(int category);

// True when the documented program ("Jobfile.exe") is installed in the program folder as a
// file that can be run.
bool programInstalled(const std::filesystem::path& programFolder, const std::string& name);

// Categories that have a list window the shell opens: 0, 1, 3, 4, 6.
bool hasListWindow(int category);
// Every category with a list window: those and the spare order (2), which only re-opening all
// categories makes. Category 5 has none.
const std::vector<int>& listWindowCategories();

// Sibling programs and libraries the shell calls.
inline constexpr const char* kJobfile = "Jobfile.exe";
inline constexpr const char* kKorviWeb = "KorviWeb.exe";
inline constexpr const char* kOrdersend = "Ordersend.exe";
inline constexpr const char* kCalfetch = "Calfetch.exe";
inline constexpr const char* kSitemap = "Sitemap.exe";
inline constexpr const char* kUpdlist = "Updlist.exe";
inline constexpr const char* kHistview = "Histview.dll";
inline constexpr const char* kHistviewExport = "HistviewV";

// Calendar number of "受付" for an open project with a dealer file: by the header's factory
// name (CP932) and, at "ミヤビ", the dealer's office code.
int calendarForProject(std::string_view factoryName, std::string_view officeCode);
// Calendar number without a dealer file: the current factory number, except that factory 3
// depends on the office code of the first dealer of the dealer master.
int calendarForFactory(int currentFactory, std::string_view officeCode);

// The whole choice; the readers are called only on the branch that needs them.
struct ReceptionSources {
    bool dealerFileExists = false;
    bool projectOpen = false;
    int currentFactory = 0;
    std::function<std::string()> projectFactoryName;      // CP932
    std::function<std::string()> projectDealerOfficeCode; // of BDairi.dat
    std::function<std::string()> firstMasterDealerOfficeCode;
};
// Nothing when a dealer file exists but no project is open.
std::optional<int> receptionCalendar(const ReceptionSources& sources);

// Where printing a category goes for a print kind chosen in the print kind dialog.
struct PrintTarget {
    enum Kind { Window, MapExport, Nothing } kind = Nothing;
    int windowTag = -1;
};
PrintTarget printTargetOf(int printKind, int category);

// Section "KORVI_MAP" of Sitemap.Ini, for the delivery map program. Texts are CP932.
struct MapExportFields {
    std::string dealerCode;
    std::string storeName; // handling store of the dealer record
    std::string dealerName;
    std::string person;    // person in charge
    std::string telephone; // contact telephone
    std::string postalCode;
    std::string projectName;
    std::string place; // delivery place
};
base::Status writeMapExport(const std::filesystem::path& sitemapIni, const MapExportFields& f);

// The order-form documents of the "注文用紙" menu, tags 0..8, in the folder "Pdf".
const std::vector<std::string>& orderFormFiles();
// Folder of the maker's documents, relative to the program folder.
std::filesystem::path makerPdfFolder(const std::filesystem::path& programFolder);
// The documents of the menus: the help contents, the maker's order-form menu and panel
// standard, and the order forms by tag.
std::filesystem::path helpContentsFile(const std::filesystem::path& programFolder);
std::filesystem::path orderFormMenuFile(const std::filesystem::path& programFolder);
std::filesystem::path panelStandardFile(const std::filesystem::path& programFolder);
std::filesystem::path orderFormFile(const std::filesystem::path& programFolder, int tag);

// The box of a document or address that the desktop could not open (UTF-8).
std::string openFailedMessage(std::string_view what);

// Labels of the version: "   Ver." + version, " " + yyyy/mm/dd + "版", "Version " + version.
std::string versionLabel(std::string_view version);
std::string dateLabel(int year, int month, int day);
std::string splashVersion(std::string_view version);

} // namespace tavel::config
