/*
 * Turns the shell's tool-bar tags, print kinds and project data into decisions that the main
 * window acts on, without touching any widget. One static command table maps each tag to a
 * Command, an optional category and an optional sibling program, and both commandOfTag and
 * reopenAvailable read it. receptionCalendar picks the calendar through calendarForProject or
 * calendarForFactory, depending on whether a dealer file exists. The remaining functions write the
 * map export file, build the paths of the menu documents and make the texts of the shell's labels.
 */
#include "config/shell_commands.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "base/ini.h"
#include "base/processes.h"
#include "project/factories.h"

namespace tavel::config {

namespace fs = std::filesystem;

const std::vector<CommandEntry>& commandTable() {
    using C = Command;
    // The table is built on the first call and kept for the program's life. Every tag is distinct,
    // so a lookup finds at most one entry. The OpenCategory entries cover categories 0, 1, 3, 4
    // and 6, the same set that hasListWindow accepts.
    static const std::vector<CommandEntry> table = {
        {0, C::JobManagement, -1, true, kJobfile},
        {1, C::ProjectWork},
        {2, C::NetworkMode},
        {3, C::SettingsMode},
        {4, C::Quit},
        {100, C::NewProject},
        {101, C::OpenProject},
        {102, C::SaveProject},
        {103, C::ImportDrawing},
        {104, C::Print},
        {105, C::AmountList},
        {106, C::ProjectHeader},
        {107, C::Dealer},
        {108, C::OpenCategory, 0},
        {109, C::OpenCategory, 1},
        {110, C::OpenCategory, 3},
        {111, C::OpenCategory, 4},
        {112, C::OpenCategory, 6},
        {113, C::TileWindows},
        // Without a project "発注" runs the sender program.
        {200, C::Send, -1, true, kOrdersend},
        {201, C::GroupWebPage},
        {202, C::ReceptionCalendar, -1, true, kCalfetch},
        {203, C::SendHistory},
        {204, C::WebChange, -1, true, kKorviWeb},
        {300, C::EnvironmentSettings},
        {301, C::ControlPanel},
        {302, C::UnitPrices},
    };
    return table;
}

// A linear search over the table. An unknown tag, such as 5, gives nothing, and the entry is
// returned by value.
std::optional<CommandEntry> commandOfTag(int tag) {
    const auto& table = commandTable();
    auto it = std::find_if(table.begin(), table.end(),
                           [tag](const CommandEntry& e) { return e.tag == tag; });
    if (it == table.end())
        return std::nullopt;
    return *it;
}

bool reopenAvailable(int category) {
    // Any negative category is looked up as category 0. Categories 2 and 5 have no OpenCategory
    // entry, so they give false.
    const int wanted = category < 0 ? 0 : category;
    for (const CommandEntry& e : commandTable())
        if (e.command == Command::OpenCategory && e.category == wanted)
            return e.available;
    return false;
}

bool programInstalled(const fs::path& programFolder, const std::string& name) {
    const fs::path program = base::resolveProgram(programFolder, name);
    std::error_code ec;
    // Both checks follow symbolic links, and access tests execute permission for the process's
    // real user. A filesystem error sets ec and makes is_regular_file false, so the result is
    // false.
    return fs::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0;
}

bool hasListWindow(int category) {
    return category == 0 || category == 1 || category == 3 || category == 4 || category == 6;
}

const std::vector<int>& listWindowCategories() {
    // Category 2 is listed here even though hasListWindow rejects it. Category 5 is in neither.
    static const std::vector<int> categories = {0, 1, 2, 3, 4, 6};
    return categories;
}

namespace {

// Office codes are short ASCII texts; blanks around them do not count.
std::string trimmed(std::string_view s) {
    // Only the space character is removed and tabs stay: " 72 " gives "72", and a text of spaces
    // only gives an empty string.
    auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

bool isMiyabiOfficeCode(const std::string& code) {
    return code == "71" || code == "72" || code == "73" || code == "74";
}

// Trims ASCII blanks and the CP932 ideographic space.
bool isBlank(std::string_view cp932) {
    // An empty text counts as blank. The scan returns false at the first byte that is not blank,
    // so it never reaches the trail byte of another double-byte character. A 0x81 in the last
    // position is not blank.
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp932[i]);
        if (c == ' ' || c == '\t')
            continue;
        if (c == 0x81 && i + 1 < cp932.size() && static_cast<unsigned char>(cp932[i + 1]) == 0x40) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

// The calendars of the factories are numbered like the factories, except that "ミヤビ" (3)
// keeps one calendar per group of offices.
int calendarForProject(std::string_view factoryName, std::string_view officeCode) {
    const int factory = project::factoryNumber(factoryName);
    // A factory name for which factoryNumber gives 0 uses calendar 1.
    if (factory == 0)
        return 1;
    if (factory != 3)
        return factory;
    // At factory 3, codes 71 to 73 give calendar 7, code 74 gives 5, and any other code, empty
    // included, gives 6. calendarForFactory differs here: it puts 74 together with 71 to 73 on
    // calendar 7.
    const std::string code = trimmed(officeCode);
    if (code == "71" || code == "72" || code == "73")
        return 7;
    if (code == "74")
        return 5;
    return 6;
}

int calendarForFactory(int currentFactory, std::string_view officeCode) {
    if (currentFactory != 3)
        return currentFactory;
    return isMiyabiOfficeCode(trimmed(officeCode)) ? 7 : 6;
}

std::optional<int> receptionCalendar(const ReceptionSources& s) {
    // The readers of the unused branch are never called, so they may be empty std::function
    // objects.
    if (s.dealerFileExists) {
        if (!s.projectOpen)
            return std::nullopt;
        return calendarForProject(s.projectFactoryName(), s.projectDealerOfficeCode());
    }
    return calendarForFactory(s.currentFactory, s.firstMasterDealerOfficeCode());
}

PrintTarget printTargetOf(int printKind, int category) {
    // Kinds 0 and 1 print into the category's own window. Kinds 2 to 5 go to window tags 10, 11,
    // 13 and 12, so kind 4 gives 13 and kind 5 gives 12. Any other kind gives the default target,
    // Nothing with tag -1.
    switch (printKind) {
    case 0:
    case 1:
        return {PrintTarget::Window, category};
    case 2:
        return {PrintTarget::Window, 10};
    case 3:
        return {PrintTarget::Window, 11};
    case 4:
        return {PrintTarget::Window, 13};
    case 5:
        return {PrintTarget::Window, 12};
    case 6:
        return {PrintTarget::MapExport, -1};
    }
    return {};
}

base::Status writeMapExport(const fs::path& sitemapIni, const MapExportFields& f) {
    base::IniFile ini(sitemapIni);
    const std::string section = "KORVI_MAP";
    ini.writeString(section, "CODE", f.dealerCode);
    // DIR takes the dealer name when the store name is empty or holds only spaces, tabs or
    // ideographic spaces.
    ini.writeString(section, "DIR", isBlank(f.storeName) ? f.dealerName : f.storeName);
    ini.writeString(section, "ANS", f.person);
    ini.writeString(section, "TEL", f.telephone);
    ini.writeString(section, "ZIPCODE", f.postalCode);
    ini.writeString(section, "BUKKEN", f.projectName);
    ini.writeString(section, "BASYO", f.place);
    return ini.save();
}

const std::vector<std::string>& orderFormFiles() {
    static const std::vector<std::string> files = {
        "ソレア注文書.pdf",
        "ソレアパネル常備品注文書.PDF",
        "ｿﾚｱﾗｲﾄ注文書.PDF",
        "ｿﾚｱﾗｲﾄｺｰﾅｰ注文書.PDF",
        "ﾙﾅﾎﾞｰﾄﾞ注文書.PDF",
        "ﾙﾅﾎﾞｰﾄﾞｺｰﾅｰ注文書.PDF",
        "ＱＲＸ金物注文書.PDF",
        "ｿﾚｱﾊﾟｳﾀﾞｰ・ﾌﾞﾛｯｸ・副資材注文書.PDF",
        "ｻﾝﾊﾞｲｻﾞｰ・ﾌｧﾂｼｮﾝﾎﾞｰﾀﾞｰ注文書.PDF",
    };
    return files;
}

fs::path makerPdfFolder(const fs::path& programFolder) {
    // lexically_normal folds the two ".." against the last two components of the program folder
    // without touching the disk: "/a/b/prog" gives "/a/SOREA/panel/" followed by the PDF folder.
    return (programFolder / ".." / ".." / "SOREA" / "panel" / "ＰＤＦフォルダ").lexically_normal();
}

fs::path helpContentsFile(const fs::path& programFolder) {
    return programFolder / "manual" / "index.html";
}

fs::path orderFormMenuFile(const fs::path& programFolder) {
    return makerPdfFolder(programFolder) / "ＰＤＦ注文書メニュー.pdf";
}

fs::path panelStandardFile(const fs::path& programFolder) {
    return makerPdfFolder(programFolder) / "index.pdf";
}

fs::path orderFormFile(const fs::path& programFolder, int tag) {
    const auto& files = orderFormFiles();
    // A tag outside 0..8 gives an empty path. These forms lie in the program folder's "Pdf", not
    // in makerPdfFolder.
    if (tag < 0 || tag >= static_cast<int>(files.size()))
        return {};
    return programFolder / "Pdf" / files[tag];
}

std::string openFailedMessage(std::string_view what) {
    return "「" + std::string(what) + "」を開けません。";
}

std::string versionLabel(std::string_view version) {
    return "   Ver." + std::string(version);
}

std::string dateLabel(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
    return " " + std::string(text) + "版";
}

std::string splashVersion(std::string_view version) {
    return "Version " + std::string(version);
}

} // namespace tavel::config
