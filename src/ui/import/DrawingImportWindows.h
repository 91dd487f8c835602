// The drawing-data import command on the windows: the factory choice, the project list in
// import mode with TMForm003A, and the lifecycle and main window that show the result.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/prompter.h"
#include "base/result.h"
#include "import/import_command.h"
#include "project/lifecycle.h"
#include "project/project_list.h"

class QWidget;

namespace tavel::ui {

// What the command works with; every member outlives one run.
struct DrawingImportContext {
    project::Project& project;
    project::Lifecycle& lifecycle;
    base::Prompter& prompter;
    project::ProjectStore& store;             // the project list's copy needs it
    project::ProjectListDesktop& listDesktop; // likewise its trash and mail
    std::filesystem::path programFolder;
    QWidget* parent;
    // The settings' folders of the project list (drawing data folder, data folder, ...).
    project::ProjectListFolders folders;
    // Opens the master tables of the project's factory (the factory choice calls it).
    std::function<void(const project::Project&)> openMasterTables;
    // The master rows of the project's factory.
    std::function<base::Result<import::ImportMaster>()> importMaster;
    // Opens the panel list of a merged project, or shows it anew when it is open.
    std::function<void()> showPanelList;
};

// The import host on the windows. Dialogs and messages are shown with the normal cursor
// although the command runs under the hourglass.
class DrawingImportWindows : public import::ImportHost {
public:
    explicit DrawingImportWindows(DrawingImportContext context);

    bool projectOpen() override;
    bool closeProject() override;
    std::string drawingFolderSetting() override;
    std::string dataFolderSetting() override;
    bool chooseFactory() override;
    std::optional<import::ImportSelection> chooseDrawingData() override;
    base::Result<import::ImportMaster> importMaster() override;
    import::SnapshotFlags commandFlags() override;
    void showImportedProject(bool replaced) override;
    void saveProject() override;

    // The prompter to give the command: the context's, with the normal cursor.
    base::Prompter& prompter() { return *m_prompter; }

private:
    DrawingImportContext m_context;
    std::unique_ptr<base::Prompter> m_prompter;
};

// One run of the command ("作図ﾃﾞｰﾀ取込(&D)", "取込", "旧作図").
void runDrawingImport(DrawingImportContext context);

} // namespace tavel::ui
