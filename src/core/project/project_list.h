// The project list: the projects of a data folder as rows, their sort, the folder history and
// the operations on one project (open, delete, copy, move, pack, unpack, send by mail).
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompter.h"
#include "base/result.h"
#include "project/lifecycle_ports.h"

namespace tavel::project {

// The modes the caller sets before the list is shown; every other number is a management
// mode.
constexpr int kListOpenMode = 1;
constexpr int kListImportMode = 2;
constexpr int kListManagementMode = 3;

// Texts (UTF-8).
inline constexpr std::string_view kProjectListCaption = "工事名称一覧";
inline constexpr std::string_view kReadingStatus = "　デ－タ読み込み";
inline constexpr std::string_view kImportStatus = "　デ－タ取り込み";
inline constexpr std::string_view kManagementStatus = "　デ－タ管理";
inline constexpr std::string_view kDeleteStatus = "　  デ－タ削除";
inline constexpr std::string_view kChooseDataStatus = "　デ－タを選択して下さい。";
inline constexpr std::string_view kPathMissingMessage = "指定されたパスは存在しません";
inline constexpr std::string_view kProjectIsOpenMessage =
    "この物件は現在開いています。物件を閉じてから実行してください。";
inline constexpr std::string_view kHistoryDeleteQuestion =
    "これまでに参照したフォルダの履歴を削除しますか？";
inline constexpr std::string_view kFolderDeleteFailedMessage = "フォルダの削除に失敗しました。";
inline constexpr std::string_view kChooseProjectMessage = "物件データを選択して下さい。";

// Files of the program folder.
inline constexpr std::string_view kOpenHistoryFileName = "DataDir.Tmp";
inline constexpr std::string_view kOtherHistoryFileName = "DataDir2.Tmp";
inline constexpr std::string_view kMailTempFolderName = "Temp";
inline constexpr std::string_view kMailIniFileName = "Mmail.Ini";
// Section and keys of Mmail.Ini (UTF-8; written in CP932).
inline constexpr std::string_view kMailIniSection = "Mail";
inline constexpr std::string_view kMailIniProjectKey = "物件名";
inline constexpr std::string_view kMailIniAttachmentKey = "添付ファイル";

// What a mode shows.
struct ListLayout {
    bool openButtons = false; // "開く", "やめる"
    bool toolButtons = false; // PageScroller2: "複製", "移動", "圧縮", "解凍" and the destination
    bool importPanel = false; // Panel2
    bool sendButton = false;  // "送信"
    bool popupItems = false;
    bool growByImportGroup = false;
    bool operator==(const ListLayout&) const = default;
};
ListLayout listLayout(int mode);
// First status panel of a mode.
std::string_view modeStatus(int mode);
bool isManagementMode(int mode);

// DataDir.Tmp for the open mode and management mode 3, DataDir2.Tmp for the others.
std::filesystem::path folderHistoryFile(const std::filesystem::path& programFolder, int mode);
// History files: CP932 text, one folder a line ending in CR LF. Reading skips empty lines and
// takes a missing or unreadable file as an empty history.
std::vector<std::string> readFolderHistory(const std::filesystem::path& file);
base::Status writeFolderHistory(const std::filesystem::path& file,
                                const std::vector<std::string>& folders);
// Puts a folder not yet in the history at its top.
void rememberFolder(std::vector<std::string>& history, const std::string& folder);

// A folder text (CP932) as the list uses it: with its trailing separator. Drive letters have
// no meaning on this platform, so nothing else is completed.
std::string normaliseListFolder(std::string_view cp932);

// Columns of the list; the last one is not shown.
enum ListColumn {
    kNumberColumn,
    kNameColumn,
    kUpdatedColumn,
    kCreatedColumn,
    kProjectNumberColumn,
    kFolderColumn,
};
constexpr int kListColumnCount = 6;
constexpr int kShownListColumnCount = 5;
// Titles of the shown columns (UTF-8).
const std::array<std::string_view, kShownListColumnCount>& listColumnTitles();

// One row: the texts of the columns (CP932), the last one the project folder name.
struct ProjectRow {
    std::array<std::string, kListColumnCount> columns;

    const std::string& text(int column) const { return columns.at(column); }
    const std::string& folderName() const { return columns[kFolderColumn]; }
    const std::string& name() const { return columns[kNameColumn]; }
    const std::string& updated() const { return columns[kUpdatedColumn]; }
    bool operator==(const ProjectRow&) const = default;
};

// "yyyy/mm/dd hh:mm" of a file time in local time.
std::string updatedText(std::time_t time);
// A submission date yymmdd written yy/mm/dd; an empty date stays empty.
std::string createdText(std::string_view yymmdd);

// Every subfolder of the folder that holds a header file, in the order of their names, numbered
// from "0001", updated at the time of the newest project file. A header file shorter than its
// record is read as far as it goes.
base::Result<std::vector<ProjectRow>> readProjectRows(const std::filesystem::path& folder);
// The row with the latest update (the first of equal ones); nothing for an empty list.
std::optional<int> latestRow(const std::vector<ProjectRow>& rows);
// Compares two column texts (CP932) without regard to letter case, half- or full-width.
int compareListText(std::string_view a, std::string_view b);
// Sorts by one column, keeping the order of equal rows.
void sortRows(std::vector<ProjectRow>& rows, int column, bool ascending);

// Messages with their names (arguments CP932 or UTF-8 paths as noted; results UTF-8).
std::string trashQuestion(std::string_view projectNameCp932);
std::string packQuestion(std::string_view folderNameCp932);
std::string packNotice(std::string_view destinationCp932, std::string_view folderNameCp932);
std::string notLzhMessage(const std::filesystem::path& file);
std::string unpackQuestion(const std::filesystem::path& file);
std::string replaceQuestion(std::string_view folderNameCp932);
std::string moveQuestion(std::string_view folderNameCp932, std::string_view destinationCp932);
std::string sendQuestion(std::string_view folderNameCp932);
std::string sendNotice(std::string_view folderNameCp932);

// True when the file name's last three characters are "LZH" in any case.
bool hasLzhEnding(const std::filesystem::path& file);
// The project folder an archive restores (CP932): the one folder that holds all its files. An
// archive that is not one project's folder is refused (see projectArchiveFolder).
base::Result<std::string> archiveProjectName(const std::filesystem::path& archive);

// The desktop services the list hands work to: the trash for deleted projects and the mail
// program for sent archives.
class ProjectListDesktop {
public:
    virtual ~ProjectListDesktop() = default;
    // Moves a folder to the desktop's trash.
    virtual base::Status moveToTrash(const std::filesystem::path& folder) = 0;
    // Hands a file to the desktop's mail program as the attachment of a new mail.
    virtual base::Status mailAttachment(const std::filesystem::path& file) = 0;
};

// The folder settings the list starts from (CP932, ending with "/").
struct ProjectListFolders {
    std::filesystem::path program;
    std::string dataFolder;    // "注文書データ"
    std::string drawingFolder; // "パネルデータ", listed in import mode
    std::string destination;   // "データ管理": archives and moved projects go there
    // Folder of the project the main window holds open (empty when none): it is never
    // deleted, moved or replaced from under the open tables.
    std::filesystem::path openProject;
};

// Rows of the drawing projects of a folder, for the import mode.
using ImportRows =
    std::function<base::Result<std::vector<ProjectRow>>(const std::filesystem::path& folder)>;
// The order-file choice that follows opening a drawing project; true when it was confirmed.
using ImportChoice = std::function<bool(const ProjectChoice& choice)>;
// The save-as dialog preset with a display name (CP932); the entered text on OK.
using SaveAsNameDialog = std::function<std::optional<std::string>(const std::string& displayName)>;

// The state and operations behind the project list window: the folder listed, its rows and
// selection, the history and the destination. Every question and message goes through the
// prompter; file errors are shown as error messages and end the operation.
class ProjectList {
public:
    struct Ports {
        base::Prompter& prompter;
        // Reads the project to copy and writes the copy (with the order database hook).
        ProjectStore& store;
        ProjectListDesktop& desktop;
        SaveAsNameDialog askSaveAsName;
        ImportRows importRows;     // import mode; without it the import list stays empty
        ImportChoice importChoice; // import mode; without it opening is confirmed at once
    };

    ProjectList(int mode, ProjectListFolders folders, Ports ports);

    int mode() const { return m_mode; }
    ListLayout layout() const { return listLayout(m_mode); }
    const std::string& statusText() const { return m_status; }
    // SB_SEL and SB_DEL change the status text; the window deletes the chosen project under
    // the delete status and then shows the mode's status again.
    void readingMode();
    void deleteMode();
    void modeStatusBack();

    // The folder listed (CP932, ends with "/"), the history (CP932, newest first) and the
    // destination of archives and moves (CP932, ends with "/" unless empty).
    const std::string& folder() const { return m_folder; }
    const std::vector<std::string>& history() const { return m_history; }
    const std::string& destination() const { return m_destination; }
    void setDestination(std::string_view cp932);

    const std::vector<ProjectRow>& rows() const { return m_rows; }
    std::optional<int> selected() const { return m_selected; }
    // A row beyond the list selects nothing.
    void select(std::optional<int> row);
    // The column sorted by and its direction; nothing before the first header click.
    std::optional<int> sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }

    // Lists the folder of the mode's setting.
    bool listStartFolder();
    // Lists a folder: normalised, it must exist ("指定されたパスは存在しません" otherwise,
    // nothing listed); joins the history; the latest project is selected. false when missing.
    bool list(std::string_view folderText);
    bool refresh();
    // Header click: ascending first, then the other way on each click of the same column.
    void sortBy(int column);

    // The selected project; in import mode only once its order file was chosen. Nothing
    // without a selection.
    std::optional<ProjectChoice> open();
    // Each asks first and refreshes the list after doing its work; false when nothing was
    // done.
    bool deleteSelected();
    bool copySelected();
    bool moveSelected();
    bool packSelected();
    bool sendSelected();
    // Each file in turn with its own questions; true when any was restored.
    bool unpack(const std::vector<std::filesystem::path>& archives);
    // SF_DEL: deletes both history files and empties the history.
    bool deleteHistory();
    // Written when the window closes.
    base::Status saveHistory() const;

private:
    std::filesystem::path folderPath() const;
    std::filesystem::path destinationPath() const;
    const ProjectRow* selectedRow() const;
    bool showFailure(const base::Status& status);
    bool confirm(const std::string& text);
    bool destinationExists();
    bool refusedAsOpen(const std::filesystem::path& folder);
    bool unpackOne(const std::filesystem::path& archive);

    int m_mode;
    ProjectListFolders m_folders;
    Ports m_ports;
    std::string m_status;
    std::string m_folder;
    std::string m_destination;
    std::vector<std::string> m_history;
    std::vector<ProjectRow> m_rows;
    std::optional<int> m_selected;
    std::optional<int> m_sortColumn;
    bool m_ascending = true;
};

} // namespace tavel::project
