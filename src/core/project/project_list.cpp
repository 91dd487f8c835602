// The project list: rows of the project folders, sort, folder history and the operations on
// the selected project, each asking through the prompter before it changes anything.
#include "project/project_list.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <system_error>

#include "base/atomic_file.h"
#include "base/ini.h"
#include "base/sjis.h"
#include "base/system_error.h"
#include "config/folders.h"
#include "project/archive.h"
#include "project/lifecycle.h"
#include "project/project_files.h"

namespace tavel::project {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;

namespace {

// Lists the project folders of a folder as rows, sorts them, keeps a per-mode folder history, and
// runs the list's operations on the selected row. list() reads the rows, each from a subfolder
// that holds a header file, and clears the selection, the sort and the folder. Every operation
// needs that state and a selected row. Operations that change folders ask through the prompter
// first, show failures as errors and call refresh() so rows and selection match the disk again.
// Copying runs a Lifecycle save-as on a separately loaded Project, with host and dialogs that only
// point it at the listed folder.
std::string utf8(std::string_view cp932) {
    return base::toUtf8(cp932);
}

// One character of a CP932 text as a number, letters folded to upper case: half-width a-z and
// the full-width forms ａ-ｚ (0x8281-0x829A to 0x8260-0x8279).
int foldedUnit(std::string_view s, std::size_t& i) {
    // Reads one unit and advances i past it. A lead byte with a following byte gives a two-byte
    // unit, and a lead byte at the very end counts as a single byte.
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (base::isLeadByte(c) && i < s.size()) {
        const unsigned char t = static_cast<unsigned char>(s[i++]);
        // The full-width lower-case trail bytes move down by 0x21, so 0x82 0x81 gives 0x8260, the
        // same value as full-width upper-case A.
        if (c == 0x82 && t >= 0x81 && t <= 0x9A)
            return (0x82 << 8) | (t - 0x21);
        return (c << 8) | t;
    }
    // Half-width letters fold, so "b" and "B" both give 66. Other single bytes, half-width kana
    // included, keep their value.
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    return c;
}

std::time_t fileTime(const fs::path& file, std::error_code& ec) {
    // On failure ec is set and the time is 0, and the caller decides whether that counts.
    const auto t = fs::last_write_time(file, ec);
    if (ec)
        return 0;
    // Converts the file clock to the system clock, then to time_t, dropping the fraction of a
    // second.
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
}

// The time of the project's last save: the newest of its files, since a save that leaves the
// header alone writes the others.
std::time_t lastSaved(const fs::path& project, std::error_code& ec) {
    // Only the header's error reaches the caller. Each other file has its own error code, so a
    // missing parts file is skipped. For example, a header at 10:00 and a parts file at 10:05 give
    // 10:05.
    std::time_t newest = fileTime(project / kHeaderFileName, ec);
    for (std::string_view name : {kPartsFileName, kCategoryDataFileName, kPanelSizesFileName,
                                  kProvenanceFileName, kSortStateFileName}) {
        std::error_code missing;
        const std::time_t t = fileTime(project / name, missing);
        if (!missing && t > newest)
            newest = t;
    }
    return newest;
}

ProjectHeader readHeaderPrefix(const fs::path& file) {
    // Zero-filled so that a missing or short header file decodes from zeros past whatever was
    // read. The count fread returns is not checked.
    ProjectHeader::Bytes bytes{};
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        (void)std::fread(bytes.data(), 1, bytes.size(), in);
        std::fclose(in);
    }
    return ProjectHeader::fromBytes(bytes.data());
}

// Moves a folder into another one, copying when they lie on different file systems. A failed
// copy leaves nothing behind in the destination and the source as it was.
base::Status moveFolder(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link at the target refuses the
    // move, and rename never replaces anything.
    if (fs::exists(fs::symlink_status(target, ec)))
        return base::fail("「" + target.string() + "」はすでにあります。");
    fs::rename(source, target, ec);
    if (!ec)
        return {};
    // Only a move across file systems falls back to copying; any other rename error fails at once.
    if (ec != std::errc::cross_device_link)
        return base::fail(base::fileErrorMessage(source.string(), "を移動できません。", ec));
    fs::copy(source, target, fs::copy_options::recursive, ec);
    if (ec) {
        std::error_code ignored;
        // Removes the part of the copy already written, so the target is gone again and the source
        // stays untouched.
        fs::remove_all(target, ignored);
        return base::fail(base::fileErrorMessage(source.string(), "を移動できません。", ec));
    }
    // The source is removed only after a full copy. If that removal fails, the complete copy stays
    // in the target and the error names the source.
    fs::remove_all(source, ec);
    if (ec)
        return base::fail(base::fileErrorMessage(source.string(), "を削除できません。", ec));
    return {};
}

// Empties a folder, or makes it when it is missing.
base::Status freshFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // Each entry is removed, subfolders with their contents. The first entry that cannot be
        // removed stops the loop with its path in the message.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            fs::remove_all(entry.path(), ec);
            if (ec)
                return base::fail("「" + entry.path().string() + "」を削除できません。");
        }
    } else {
        // A missing folder is made together with any missing parents. An iterator or create error
        // falls through to the check below.
        fs::create_directories(folder, ec);
    }
    if (ec)
        return base::fail(base::fileErrorMessage(folder.string(), "を用意できません。", ec));
    return {};
}

// The main window as a copy sees it: the copy is written beside the open project and touches
// nothing of the main window (caption, commands, master tables).
class CopyHost : public ProjectHost {
public:
    explicit CopyHost(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}
    void setCaption(const std::string&) override {}
    void applyCommands(const CommandState&) override {}
    void closeListWindows() override {}
    void openListWindow(int) override {}
    void setBusy(bool) override {}
    // The lifecycle asks this for its data folder, so the save-as copy is written into the listed
    // folder.
    std::string dataFolderSetting() override { return m_dataFolder; }
    void openMasterTables(const Project&) override {}

private:
    std::string m_dataFolder;
};

// The lifecycle's dialogs for a copy: of them save as uses only the save-as dialog, which is
// the list's (save as never opens the project information window).
class CopyDialogs : public ProjectDialogs {
public:
    // Keeps a reference only, so the dialog must outlive this object. In copySelected it is the
    // list's own port.
    explicit CopyDialogs(const SaveAsNameDialog& askName) : m_askName(askName) {}
    // Every header mode gets an editor that edits nothing, and chooseProject always answers that
    // no project was chosen.
    std::unique_ptr<HeaderEditor> headerEditor(HeaderMode) override {
        return std::make_unique<NoHeaderEditor>();
    }
    std::optional<ProjectChoice> chooseProject() override { return std::nullopt; }
    std::optional<std::string> askSaveAsName(const std::string& displayName) override {
        return m_askName(displayName);
    }
    void chooseDealer() override {}

private:
    const SaveAsNameDialog& m_askName;
};

} // namespace

// Any mode other than open and import lays the list out for management.
ListLayout listLayout(int mode) {
    ListLayout l;
    if (mode == kListOpenMode) {
        l.openButtons = l.toolButtons = l.popupItems = true;
    } else if (mode == kListImportMode) {
        l.openButtons = l.importPanel = true;
    } else {
        l.toolButtons = l.popupItems = l.sendButton = l.growByImportGroup = true;
    }
    return l;
}

std::string_view modeStatus(int mode) {
    if (mode == kListOpenMode)
        return kReadingStatus;
    if (mode == kListImportMode)
        return kImportStatus;
    return kManagementStatus;
}

bool isManagementMode(int mode) {
    return mode != kListOpenMode && mode != kListImportMode;
}

fs::path folderHistoryFile(const fs::path& programFolder, int mode) {
    // Open and management modes share one history file. Import and every other mode share the
    // other.
    const bool openHistory = mode == kListOpenMode || mode == kListManagementMode;
    return programFolder / (openHistory ? kOpenHistoryFileName : kOtherHistoryFileName);
}

// Splits on LF, drops a CR at each line's end and skips empty lines, so "A\r\n\r\nB" gives {"A",
// "B"}. A missing or unreadable file gives an empty history.
std::vector<std::string> readFolderHistory(const fs::path& file) {
    std::vector<std::string> folders;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return folders;
    auto bytes = base::readFile(file);
    if (!bytes)
        return folders;
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t end = bytes->find('\n', start);
        if (end == std::string::npos)
            end = bytes->size();
        std::string line = bytes->substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            folders.push_back(std::move(line));
        start = end + 1;
    }
    return folders;
}

base::Status writeFolderHistory(const fs::path& file, const std::vector<std::string>& folders) {
    std::string text;
    // Each folder ends in CRLF, the form readFolderHistory reads back.
    for (const std::string& folder : folders)
        text += folder + "\r\n";
    return base::writeFileAtomic(file, text);
}

void rememberFolder(std::vector<std::string>& history, const std::string& folder) {
    // The newest goes first, and a folder already present keeps its place. With {B, A},
    // remembering A changes nothing and remembering C gives {C, B, A}.
    if (folder.empty() || std::find(history.begin(), history.end(), folder) != history.end())
        return;
    history.insert(history.begin(), folder);
}

std::string normaliseListFolder(std::string_view cp932) {
    // The trailing separator makes the same folder typed with and without it one history entry.
    return config::withTrailingSeparator(cp932);
}

const std::array<std::string_view, kShownListColumnCount>& listColumnTitles() {
    static const std::array<std::string_view, kShownListColumnCount> titles{
        "番号", "工事名称", "更新日時", "作成日", "物件No"};
    return titles;
}

std::string updatedText(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[80];
    // Zero-padded "yyyy/mm/dd hh:mm" in local time, the form latestRow compares as text.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

// "240315" gives "24/03/15", and a short "2403" gives "24/03/" because the missing part is empty.
std::string createdText(std::string_view yymmdd) {
    if (yymmdd.empty())
        return {};
    auto part = [&](std::size_t at) {
        return at < yymmdd.size() ? std::string(yymmdd.substr(at, 2)) : std::string();
    };
    return part(0) + "/" + part(2) + "/" + part(4);
}

base::Result<std::vector<ProjectRow>> readProjectRows(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> folders;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return base::fail(base::fileErrorMessage(folder.string(), "を読めません。", ec));
    // increment(ec) sets ec instead of throwing, and the next pass turns it into a failure for the
    // whole listing.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return base::fail(base::fileErrorMessage(folder.string(), "を読めません。", ec));
        const std::string name = it->path().filename().string();
        // Hidden entries are work folders (an extraction in progress), never projects.
        if (name.empty() || name.front() == '.')
            continue;
        // An entry whose type or header check fails is skipped, not reported.
        std::error_code entryError;
        if (it->is_directory(entryError) &&
            fs::is_regular_file(it->path() / kHeaderFileName, entryError))
            folders.push_back(it->path());
    }
    // The directory gives its entries in no particular order; the names give a stable one.
    std::sort(folders.begin(), folders.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    std::vector<ProjectRow> rows;
    for (const fs::path& project : folders) {
        const fs::path headerFile = project / kHeaderFileName;
        const ProjectHeader header = readHeaderPrefix(headerFile);
        std::error_code timeError;
        const std::time_t modified = lastSaved(project, timeError);
        char number[24];
        // Rows are numbered in name order before any column sort, so the first is "0001". Sorting
        // by this column brings back name order.
        std::snprintf(number, sizeof number, "%04d", static_cast<int>(rows.size() + 1));
        ProjectRow row;
        row.columns[kNumberColumn] = number;
        row.columns[kNameColumn] = header.projectName;
        // An unreadable header time leaves the column empty rather than showing the epoch.
        row.columns[kUpdatedColumn] = timeError ? std::string() : updatedText(modified);
        row.columns[kCreatedColumn] = createdText(header.submissionDate);
        row.columns[kProjectNumberColumn] = header.projectNumber;
        // The folder name is kept as CP932, like the other columns.
        row.columns[kFolderColumn] = base::toCp932(project.filename().string());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<int> latestRow(const std::vector<ProjectRow>& rows) {
    if (rows.empty())
        return std::nullopt;
    // "yyyy/mm/dd hh:mm" orders as its digits do, so the text compares as yyyymmddhhnn.
    int latest = 0;
    // Only a strictly later text replaces the latest, so ties keep the first row. An empty updated
    // text sorts below every date.
    for (int i = 1; i < static_cast<int>(rows.size()); ++i)
        if (rows[i].updated() > rows[latest].updated())
            latest = i;
    return latest;
}

// Compares unit by unit with letters folded. When one text is a prefix of the other, the shorter
// comes first, so "ab" comes before "ABC" (-1) and "abc" against "ABD" gives -1 at C < D.
int compareListText(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int x = foldedUnit(a, i);
        const int y = foldedUnit(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

void sortRows(std::vector<ProjectRow>& rows, int column, bool ascending) {
    if (column < 0 || column >= kListColumnCount)
        return;
    // A stable sort, so rows with equal texts keep their previous order in both directions. A
    // descending sort flips the comparison, not the result.
    std::stable_sort(rows.begin(), rows.end(), [&](const ProjectRow& x, const ProjectRow& y) {
        const int c = compareListText(x.text(column), y.text(column));
        return ascending ? c < 0 : c > 0;
    });
}

// The question and notice builders turn CP932 names into UTF-8 before joining them to UTF-8 text.
std::string trashQuestion(std::string_view projectNameCp932) {
    return utf8(projectNameCp932) + "をゴミ箱に移動してもよろしいか？";
}

std::string packQuestion(std::string_view folderNameCp932) {
    return "”  " + utf8(folderNameCp932) + "　” を圧縮してもよろしいですか？";
}

std::string packNotice(std::string_view destinationCp932, std::string_view folderNameCp932) {
    // The destination already ends in a separator from normaliseListFolder, so it joins the folder
    // name directly into the archive path shown.
    return "圧縮ファイル名は： ”" + utf8(destinationCp932) + utf8(folderNameCp932) + ".lzh”です。 ";
}

std::string notLzhMessage(const fs::path& file) {
    return "”  " + file.string() + "　” はLZH形式の圧縮ファイルではありません";
}

std::string unpackQuestion(const fs::path& file) {
    return "”  " + file.string() + "　” を解凍してもよろしいですか？";
}

std::string replaceQuestion(std::string_view folderNameCp932) {
    return "同名の物件”  " + utf8(folderNameCp932) + "　”が存在します。" + "\r" +
           " 上書きしますか？";
}

std::string moveQuestion(std::string_view folderNameCp932, std::string_view destinationCp932) {
    return "”  " + utf8(folderNameCp932) + "　” を ” " + utf8(destinationCp932) +
           "  ”へ移動してもよろしいですか？";
}

std::string sendQuestion(std::string_view folderNameCp932) {
    return "”  " + utf8(folderNameCp932) + "　” をメールにて転送しますか？";
}

std::string sendNotice(std::string_view folderNameCp932) {
    return "転送するファイルは： ”" + utf8(folderNameCp932) + ".lzh”です。 ";
}

bool hasLzhEnding(const fs::path& file) {
    const std::string name = file.filename().string();
    // Only the last three characters are compared, ASCII case folded, so "x.LzH" passes and a name
    // shorter than three characters fails.
    if (name.size() < 3)
        return false;
    std::string ending = name.substr(name.size() - 3);
    for (char& c : ending)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return ending == "LZH";
}

base::Result<std::string> archiveProjectName(const fs::path& archive) {
    auto folder = projectArchiveFolder(archive);
    if (!folder)
        return base::fail(folder.error());
    return base::toCp932(*folder);
}

// ---------------------------------------------------------------------------------------------

ProjectList::ProjectList(int mode, ProjectListFolders folders, Ports ports)
    : m_mode(mode), m_folders(std::move(folders)), m_ports(std::move(ports)),
      m_status(modeStatus(mode)), m_destination(normaliseListFolder(m_folders.destination)),
      m_history(readFolderHistory(folderHistoryFile(m_folders.program, mode))) {}

void ProjectList::readingMode() {
    m_status = kReadingStatus;
}

void ProjectList::deleteMode() {
    m_status = kDeleteStatus;
}

void ProjectList::modeStatusBack() {
    m_status = modeStatus(m_mode);
}

void ProjectList::setDestination(std::string_view cp932) {
    m_destination = normaliseListFolder(cp932);
}

// nullopt or an index outside the rows clears the selection.
void ProjectList::select(std::optional<int> row) {
    if (row && *row >= 0 && *row < static_cast<int>(m_rows.size()))
        m_selected = row;
    else
        m_selected.reset();
}

fs::path ProjectList::folderPath() const {
    return config::pathOf(m_folder);
}

fs::path ProjectList::destinationPath() const {
    // With no destination, the listed folder is used.
    return config::pathOf(m_destination.empty() ? m_folder : m_destination);
}

const ProjectRow* ProjectList::selectedRow() const {
    // Checked again because m_rows can be replaced after the selection was set.
    if (!m_selected || *m_selected < 0 || *m_selected >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[*m_selected];
}

// Returns true on success. Otherwise it shows the error and returns false, so callers can chain it
// in conditions.
bool ProjectList::showFailure(const base::Status& status) {
    if (status.ok())
        return true;
    m_ports.prompter.error(status.error());
    return false;
}

bool ProjectList::confirm(const std::string& text) {
    // Only the OK answer confirms; Cancel or closing the box refuses.
    return m_ports.prompter.ask(MessageKind::Confirmation, Buttons::OkCancel, text) == Answer::Ok;
}

bool ProjectList::destinationExists() {
    std::error_code ec;
    if (fs::is_directory(destinationPath(), ec))
        return true;
    m_ports.prompter.error(std::string(kPathMissingMessage));
    return false;
}

bool ProjectList::listStartFolder() {
    return list(m_mode == kListImportMode ? m_folders.drawingFolder : m_folders.dataFolder);
}

bool ProjectList::list(std::string_view folderText) {
    // State is reset before the folder is checked, so a missing folder leaves an empty list with
    // no selection. m_folder still keeps the text.
    m_folder = normaliseListFolder(folderText);
    m_rows.clear();
    m_selected.reset();
    m_sortColumn.reset();
    m_ascending = true;
    std::error_code ec;
    if (m_folder.empty() || !fs::is_directory(folderPath(), ec)) {
        m_ports.prompter.error(std::string(kPathMissingMessage));
        return false;
    }
    // In import mode the rows come from the port, and without that port the list stays empty. A
    // read error is shown, yet the folder is still remembered and true returned.
    base::Result<std::vector<ProjectRow>> rows = std::vector<ProjectRow>{};
    if (m_mode != kListImportMode)
        rows = readProjectRows(folderPath());
    else if (m_ports.importRows)
        rows = m_ports.importRows(folderPath());
    if (!rows)
        m_ports.prompter.error(rows.error());
    else
        m_rows = std::move(*rows);
    rememberFolder(m_history, m_folder);
    // The most recently updated row is selected after each listing.
    m_selected = latestRow(m_rows);
    return true;
}

bool ProjectList::refresh() {
    // Before anything was listed, the start folder for the mode is listed instead.
    return m_folder.empty() ? listStartFolder() : list(m_folder);
}

void ProjectList::sortBy(int column) {
    if (column < 0 || column >= kListColumnCount)
        return;
    // A second click on the same column reverses the order, and a new column starts ascending.
    // Column 1 gives ascending, 1 again descending, then 2 ascending.
    m_ascending = m_sortColumn == column ? !m_ascending : true;
    m_sortColumn = column;
    const ProjectRow* row = selectedRow();
    // The folder name is copied before sorting because row points into m_rows, which the sort
    // reorders. The selection is then found again by that name.
    const std::string selectedFolder = row ? row->folderName() : std::string();
    sortRows(m_rows, column, m_ascending);
    if (!row)
        return;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
        if (m_rows[i].folderName() == selectedFolder)
            m_selected = i;
}

std::optional<ProjectChoice> ProjectList::open() {
    const ProjectRow* row = selectedRow();
    if (!row)
        return std::nullopt;
    ProjectChoice choice{m_folder, row->folderName()};
    // In import mode the port can refuse the choice, and then nothing opens.
    if (m_mode == kListImportMode && m_ports.importChoice && !m_ports.importChoice(choice))
        return std::nullopt;
    return choice;
}

bool ProjectList::refusedAsOpen(const fs::path& folder) {
    if (m_folders.openProject.empty())
        return false;
    std::error_code ec;
    // A failed comparison, such as a missing path, sets ec and returns false, so the folder is not
    // refused.
    if (!fs::equivalent(folder, m_folders.openProject, ec))
        return false;
    m_ports.prompter.warn(std::string(kProjectIsOpenMessage));
    return true;
}

bool ProjectList::deleteSelected() {
    const ProjectRow* row = selectedRow();
    if (!row || refusedAsOpen(folderPath() / config::pathOf(row->folderName())) ||
        !confirm(trashQuestion(row->name())))
        return false;
    // Saved before refresh, which resets the selection. Deleting row index 4 of 5 selects index 3,
    // the new last row.
    const int index = *m_selected;
    if (!showFailure(m_ports.desktop.moveToTrash(folderPath() / config::pathOf(row->folderName()))))
        return false;
    refresh();
    if (!m_rows.empty())
        select(std::min(index, static_cast<int>(m_rows.size()) - 1));
    return true;
}

bool ProjectList::copySelected() {
    const ProjectRow* row = selectedRow();
    if (!row || !m_ports.askSaveAsName)
        return false;
    // The copy is read into a project of its own, so that the project the main window holds
    // stays as it is whatever the copy asks or fails.
    auto copy = std::make_unique<Project>();
    copy->setDataFolder(m_folder);
    copy->setFolderName(row->folderName());
    const fs::path source = folderPath() / config::pathOf(row->folderName());
    ProjectStore& store = m_ports.store;
    if (!showFailure(store.loadParts(*copy, source)) ||
        !showFailure(store.loadSizeTables(*copy, source, kAllCategories)) ||
        !showFailure(store.loadProvenance(*copy, source)))
        return false;
    // false means the header file was missing, while an error means it could not be read.
    base::Result<bool> header = store.loadHeader(*copy, source);
    // Data the copy does not take stays in the original's files; say so before copying.
    for (const std::string& warning : store.takeLoadWarnings())
        m_ports.prompter.warn(warning);
    if (!header)
        return showFailure(base::fail(header.error()));
    if (!*header) {
        m_ports.prompter.warn(std::string(kHeaderMissingMessage));
        return false;
    }
    copy->setFolderName(row->folderName());
    // The display name comes from the loaded header. Clearing changed() makes save-as start from
    // an unchanged project.
    copy->setDisplayName(copy->header().projectName);
    copy->changed() = {};

    CopyHost host(m_folder);
    CopyDialogs dialogs(m_ports.askSaveAsName);
    // The lifecycle works on the copy only, with the host pointing it at the listed folder and the
    // list's dialog asking the new name.
    Lifecycle lifecycle(*copy, store, dialogs, host, m_ports.prompter);
    if (!lifecycle.saveAs())
        return false;
    refresh();
    return true;
}

bool ProjectList::moveSelected() {
    const ProjectRow* row = selectedRow();
    if (!row)
        return false;
    // Without a destination there is nowhere to move to.
    if (m_destination.empty()) {
        m_ports.prompter.error(std::string(kPathMissingMessage));
        return false;
    }
    // Checked after the emptiness test, which gives the same message, so that a set but vanished
    // destination is also refused.
    if (!destinationExists())
        return false;
    const std::string folderName = row->folderName();
    if (refusedAsOpen(folderPath() / config::pathOf(folderName)) ||
        !confirm(moveQuestion(folderName, m_destination)))
        return false;
    const fs::path name = config::pathOf(folderName);
    // The folder keeps its name in the destination, and moveFolder refuses when that name already
    // exists.
    if (!showFailure(moveFolder(folderPath() / name, destinationPath() / name)))
        return false;
    refresh();
    return true;
}

bool ProjectList::packSelected() {
    const ProjectRow* row = selectedRow();
    if (!row || !destinationExists())
        return false;
    const std::string folderName = row->folderName();
    if (!confirm(packQuestion(folderName)))
        return false;
    // The same fallback as destinationPath, so the notice names the folder the archive goes to.
    const std::string destination = m_destination.empty() ? m_folder : m_destination;
    m_ports.prompter.inform(packNotice(destination, folderName));
    return showFailure(packProject(folderPath() / config::pathOf(folderName),
                                   destinationPath() / config::pathOf(folderName + ".lzh")));
}

bool ProjectList::sendSelected() {
    const ProjectRow* row = selectedRow();
    if (!row)
        return false;
    const std::string folderName = row->folderName();
    if (!confirm(sendQuestion(folderName)))
        return false;
    m_ports.prompter.inform(sendNotice(folderName));
    const fs::path temp = m_folders.program / kMailTempFolderName;
    // The temporary folder is emptied each time, so it holds only this send's archive.
    if (!showFailure(freshFolder(temp)))
        return false;
    const fs::path archive = temp / config::pathOf(folderName + ".lzh");
    if (!showFailure(packProject(folderPath() / config::pathOf(folderName), archive)))
        return false;
    base::IniFile ini(m_folders.program / kMailIniFileName);
    const std::string section = base::toCp932(kMailIniSection);
    // The mail INI records the project's folder name and the archive path. It is saved before the
    // mail program is started with the attachment.
    ini.writeString(section, base::toCp932(kMailIniProjectKey), folderName);
    ini.writeString(section, base::toCp932(kMailIniAttachmentKey), base::toCp932(archive.string()));
    if (!showFailure(ini.save()))
        return false;
    return showFailure(m_ports.desktop.mailAttachment(archive));
}

bool ProjectList::unpackOne(const fs::path& archive) {
    if (!hasLzhEnding(archive)) {
        m_ports.prompter.inform(notLzhMessage(archive));
        return false;
    }
    if (!confirm(unpackQuestion(archive)))
        return false;
    base::Result<std::string> name = archiveProjectName(archive);
    if (!name)
        return showFailure(base::fail(name.error()));
    bool replace = false;
    std::error_code ec;
    // An empty name skips the replace question, and the archive is extracted without replacing.
    if (!name->empty() &&
        fs::exists(fs::symlink_status(folderPath() / config::pathOf(*name), ec))) {
        if (refusedAsOpen(folderPath() / config::pathOf(*name)) || !confirm(replaceQuestion(*name)))
            return false;
        // The project is replaced only once the archive was extracted in full, so a damaged
        // archive leaves it as it was.
        replace = true;
    }
    return showFailure(unpackProject(archive, folderPath(), replace));
}

bool ProjectList::unpack(const std::vector<fs::path>& archives) {
    bool restored = false;
    for (const fs::path& archive : archives)
        restored = unpackOne(archive) || restored;
    if (restored)
        refresh();
    return restored;
}

bool ProjectList::deleteHistory() {
    if (!confirm(std::string(kHistoryDeleteQuestion)))
        return false;
    std::error_code ec;
    // Both history files are removed whatever the mode, and removal errors are ignored. The
    // emptied m_history means a later saveHistory writes an empty history.
    fs::remove(m_folders.program / kOpenHistoryFileName, ec);
    fs::remove(m_folders.program / kOtherHistoryFileName, ec);
    m_history.clear();
    return true;
}

base::Status ProjectList::saveHistory() const {
    // Writes to the history file of this list's mode, which may differ from the file deleteHistory
    // also removed.
    return writeFolderHistory(folderHistoryFile(m_folders.program, m_mode), m_history);
}

} // namespace tavel::project
