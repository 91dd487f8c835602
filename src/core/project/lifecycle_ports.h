// What the project lifecycle needs from around it: the project files, the dialogs it opens and
// the main window whose caption, commands and list windows it keeps in step with the project.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "project/project_files.h"
#include "project/records.h"

namespace tavel::project {

class Project;

// The project files of one project folder. Every operation works on the whole folder path
// (data folder + project folder name); a failed operation returns a message naming the file
// and leaves the files on disk as they were.
class ProjectStore {
public:
    virtual ~ProjectStore() = default;

    // BukenData.dat and SortChk.Dat. false (and nothing changed) when the folder holds no
    // header file.
    virtual base::Result<bool> loadHeader(Project& project,
                                          const std::filesystem::path& folder) = 0;
    // Bui.dat, all seven categories.
    virtual base::Status loadParts(Project& project, const std::filesystem::path& folder) = 0;
    // Pelta.dat and/or PanelCona.dat for a category, or both for kAllCategories.
    virtual base::Status loadSizeTables(Project& project, const std::filesystem::path& folder,
                                        int selector) = 0;
    // PeltaID.Dat with its defaults, without writing.
    virtual base::Status loadProvenance(Project& project, const std::filesystem::path& folder) = 0;
    // The warnings of the loads since the last call (a file holds data that the tables do not
    // take; it is kept as "<name>.bak" by the next save), each naming the file.
    virtual std::vector<std::string> takeLoadWarnings() { return {}; }
    // The files of the set (BukenData.dat and SortChk.Dat; Bui.dat and PeltaID.Dat; Pelta.dat;
    // PanelCona.dat) in one save: either all are replaced or none. The order database is
    // rebuilt by the caller, which decides the order and how a failed rebuild is reported.
    virtual base::Status save(Project& project, const std::filesystem::path& folder,
                              SaveSet files) = 0;
    // The order database and manifest of the project, beside its folder: the one call point
    // of the order output. It may give parts their order IDs, so it runs before they are
    // saved.
    virtual base::Status rebuildOrderDatabase(Project& project,
                                              const std::filesystem::path& folder) = 0;
};

// The two uses of the project information window.
enum class HeaderMode { New = 1, Change = 2 };

// One modal showing of the project information window. The window only shows and checks;
// the lifecycle decides whether and when its fields reach the header.
class HeaderEditor {
public:
    virtual ~HeaderEditor() = default;
    // Shows the window modally; true when it was closed with OK (its checks passed).
    virtual bool run() = 0;
    // The project name as last entered (after the window's name rule), CP932.
    virtual std::string enteredName() const = 0;
    // Copies every field into the header of the project it shows (each cut to its width, the
    // identifier into the provenance). Saving is the caller's.
    virtual void storeFields() = 0;
};

// A header editor where there is no window to show: it is always cancelled.
class NoHeaderEditor : public HeaderEditor {
public:
    bool run() override { return false; }
    std::string enteredName() const override { return {}; }
    void storeFields() override {}
};

// A project chosen in the project list: the folder that holds it and its folder name.
struct ProjectChoice {
    std::string dataFolder; // CP932, ends with "/"
    std::string folderName; // CP932
};

// The dialogs the lifecycle opens. Each shows modally and returns when it is closed.
class ProjectDialogs {
public:
    virtual ~ProjectDialogs() = default;
    // The project information window in a mode, for one showing.
    virtual std::unique_ptr<HeaderEditor> headerEditor(HeaderMode mode) = 0;
    // The project list in its open mode; nothing when it is closed without a choice.
    virtual std::optional<ProjectChoice> chooseProject() = 0;
    // The save-as dialog preset with the display name; the entered text (CP932) on OK.
    virtual std::optional<std::string> askSaveAsName(const std::string& displayName) = 0;
    // The dealer master window, in which the dealer of the open project is chosen.
    virtual void chooseDealer() = 0;
};

// The project commands of the main window whose enabled state follows the project.
struct CommandState {
    bool headerButton = false;    // BukenSB
    bool saveButton = false;      // HozonSB
    bool printButton = false;     // POutSB
    bool saveAsItem = false;      // "名前を付けて保存"
    bool exportItem = false;      // "エクスポート"
    bool categoryButtons = false; // the five category buttons
    bool mailButton = false;      // ChuSB
    bool viewMenu = false;        // "表示(&V)"
    bool reopenMenu = false;      // "開き直す"
    bool reopenAll = false;       // its "すべて" item
    // Its items per category (0..6); an item is enabled while its list window is closed.
    bool reopenItems[7] = {};
    bool operator==(const CommandState&) const = default;
};

// The main window as the lifecycle sees it, and the program-wide services it holds.
class ProjectHost {
public:
    virtual ~ProjectHost() = default;
    virtual void setCaption(const std::string& utf8) = 0;
    virtual void applyCommands(const CommandState& state) = 0;
    // Closes every category list window that exists.
    virtual void closeListWindows() = 0;
    // Creates the list window of a category when it does not exist, shows it and makes it the
    // active list; kAllCategories creates all of them and shows the panel list.
    virtual void openListWindow(int category) = 0;
    // Wait cursor (and the save button held down) while a save runs.
    virtual void setBusy(bool busy) = 0;
    // The data folder of the settings (CP932, ends with "/").
    virtual std::string dataFolderSetting() = 0;
    // Opens the master tables for the project's factory (the current one when it names none).
    virtual void openMasterTables(const Project& project) = 0;
};

} // namespace tavel::project
