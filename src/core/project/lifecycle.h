// The project lifecycle: new, open, re-open, save, save as, change header and close, the
// project folder and its duplicate check, the main window caption and project commands.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompter.h"
#include "base/result.h"
#include "project/lifecycle_ports.h"
#include "project/project.h"

namespace tavel::project {

// Messages and texts (UTF-8).
inline constexpr std::string_view kCaptionPrefix = "ＫＯＲＶＩシステム  -  ";
inline constexpr std::string_view kSaveChangesQuestion = "データを保存します。";
inline constexpr std::string_view kEnterProjectNameMessage = "物件名を入力して下さい。";
inline constexpr std::string_view kDuplicateNewMessage = "同一の物件データがあります！";
inline constexpr std::string_view kNoDataAreaNewMessage =
    "既にデータがあるため、データエリアが確保できません！\r環境設定を確認して下さい。";
inline constexpr std::string_view kOverwriteQuestion =
    "同一の物件データがあります。上書きしますか？";
inline constexpr std::string_view kChangeNameMessage = "物件名を変更して下さい。";
inline constexpr std::string_view kNoDataAreaMessage =
    "データエリアが確保できません！\r環境設定を確認して下さい。";
inline constexpr std::string_view kChooseFactoryMessage = "工場を選択して下さい";

// The save-as dialog: the edit takes at most this many characters; the header keeps the
// full-width form cut to this many bytes (16 full-width characters).
constexpr int kSaveAsNameMaxChars = 30;
constexpr std::size_t kHeaderNameBytes = 32;

// Main window caption for a display name (CP932): the title followed by the name, or the
// title alone when no project is open.
std::string captionFor(std::string_view displayName);
inline constexpr std::string_view kApplicationTitle = "ＫＯＲＶＩシステム";

// Path of a folder text (CP932, as held in settings and project values).
std::filesystem::path pathOfText(std::string_view cp932);

// True when a project folder of the data folder already carries the name (CP932): plain
// folders only, a name with a point compared without its last four characters (a copy such
// as "name.001"), the rest compared whole and case-sensitively.
bool isProjectNameTaken(const std::filesystem::path& dataFolder, std::string_view folderName);

// The header name that the save-as dialog stores for its text (CP932).
std::string saveAsHeaderName(std::string_view enteredText);

// The factory choice dialog: mode 1 offers only factories 1 and 3, any other mode all five.
// Names are CP932.
std::vector<std::string> factoryChoices(int mode);
// Index of the header's factory, or of the current factory when the header names none;
// nothing when that name is not offered.
std::optional<int> preselectedFactory(const std::vector<std::string>& choices,
                                      const Project& project);
// OK of the dialog: without a selection says so and keeps the dialog open (false); with one
// stores the name in the header, opens the master tables for it and closes (true).
bool acceptFactoryChoice(Project& project, const std::vector<std::string>& choices,
                         std::optional<int> selection, base::Prompter& prompter,
                         const std::function<void(const Project&)>& openMasterTables);

enum class CloseResult { Closed, Refused };

// The lifecycle of the one open project. It owns the main window's project-open and
// folder-pending flags and the current name last entered in the project information window;
// the Project and the ports are the application's and outlive it. File errors are shown
// through the prompter and end the operation; no method throws for them.
class Lifecycle {
public:
    Lifecycle(Project& project, ProjectStore& store, ProjectDialogs& dialogs, ProjectHost& host,
              base::Prompter& prompter);

    bool projectOpen() const { return m_open; }
    bool folderPending() const { return m_folderPending; }
    // Set by the drawing-data import, which builds a project before it has a folder.
    void setFolderPending(bool pending) { m_folderPending = pending; }
    // The project name last entered in the project information window (CP932).
    const std::string& currentName() const { return m_currentName; }
    void setCurrentName(std::string name) { m_currentName = std::move(name); }
    const CommandState& commands() const { return m_commands; }

    void newProject();
    void openProject();
    // Reloads a category (0..6) or, with kAllCategories, every category from the folder and
    // shows its list window(s). A project closed before is read again whole, header and all.
    void reopen(int category);
    // true when the project was written.
    bool saveProject();
    bool saveAs();
    void changeHeader();
    // Closing forgets the project (tables, names, commands); only its folder is kept, for the
    // re-open items.
    CloseResult closeProject();

    // The main window shows a list window on its own (a category button, the drawing-data
    // import): the project counts as open, with its header, save-as and export commands.
    void listWindowShown();
    // The drawing-data import replaced the project with one built in memory: it is open with
    // its folder still to be made, its panel list shown, its commands enabled.
    void showImportedProject();
    // A list window was created or closed: its re-open item follows it, and closing one
    // offers the re-open menu again.
    void listWindowChanged(int category, bool exists);

    // Asks whether to save when a changed flag is set. Opening saves the flagged files only,
    // closing all three. false when the save was refused or failed.
    enum class SaveReason { Opening, Closing };
    bool saveOnRequest(SaveReason reason);
    // Makes the project folder for the header's name, or with rename for the current name,
    // and makes it the project's folder. false (after saying why) when it cannot be had.
    bool createProjectFolder(bool rename);

    // Shows the caption for the display name.
    void updateCaption();

private:
    std::filesystem::path folder() const;
    bool hasFolder() const;
    bool showFailure(const base::Status& status);
    void showLoadWarnings();
    bool saveWithHeader(SaveSet files);
    bool storeHeader(HeaderEditor& editor, SaveSet files = {.header = true});
    bool rebuildOrderDatabase();
    bool saveFiles(SaveSet files);
    bool createPendingFolder(SaveSet files);
    bool leaveOpenProject();
    bool loadTables(int selector, bool provenance);
    bool loadChosenProject();
    void showOpenedProject();
    void forgetProject();
    void enableProjectCommands(bool on);
    void setReopenItems(bool on);
    void applyCommands();

    Project& m_project;
    ProjectStore& m_store;
    ProjectDialogs& m_dialogs;
    ProjectHost& m_host;
    base::Prompter& m_prompter;
    bool m_open = false;
    bool m_folderPending = false;
    std::string m_currentName;
    std::optional<ProjectChoice> m_closed; // the project closed last, which re-open reads
    CommandState m_commands;
};

} // namespace tavel::project
