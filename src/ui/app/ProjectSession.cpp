// The lifecycle of the open project wired to the main window.
#include "app/ProjectSession.h"

#include <QString>

#include "app/MUnit001.h"
#include "base/clock.h"
#include "base/prompter.h"
#include "project/file_project_store.h"
#include "project/lifecycle.h"
#include "project/project_files.h"

namespace tavel::ui {

namespace {

// The main window as the lifecycle sees it. The commands are not copied: the window reads
// them from the lifecycle whenever it refreshes.
class MainWindowHost : public project::ProjectHost {
public:
    // Keeps its own copy of the master-tables callback, which may be empty.
    MainWindowHost(TMForm001& window, ProjectSession::OpenMasterTables openMasterTables)
        : m_window(window), m_openMasterTables(std::move(openMasterTables)) {}

    void setCaption(const std::string& utf8) override {
        m_window.setWindowTitle(QString::fromStdString(utf8));
    }
    void applyCommands(const project::CommandState&) override { m_window.updateCommandStates(); }
    void closeListWindows() override { m_window.closeListWindows(); }
    // kAllCategories opens every list window; any other value opens only that category's window.
    void openListWindow(int category) override {
        if (category == project::kAllCategories)
            m_window.openAllListWindows();
        else
            m_window.openCategoryWindow(category);
    }
    void setBusy(bool busy) override { m_window.setBusy(busy); }
    // Read from the window's settings on each call, so a folder changed in the settings window
    // after attach() is seen.
    std::string dataFolderSetting() override { return m_window.settings().dataFolder; }
    // An empty callback makes this a no-op.
    void openMasterTables(const project::Project& project) override {
        if (m_openMasterTables)
            m_openMasterTables(project);
    }

private:
    TMForm001& m_window;
    ProjectSession::OpenMasterTables m_openMasterTables;
};

// Both fields are zero-padded to two digits: hour 9 and minute 5 give 保存しました（09:05）.
QString savedStatus(const base::DateTime& now) {
    return QStringLiteral("保存しました（%1:%2）")
        .arg(now.hour, 2, 10, QLatin1Char('0'))
        .arg(now.minute, 2, 10, QLatin1Char('0'));
}

} // namespace

// The parts behind ProjectSession. The three references must outlive the session.
struct ProjectSession::Parts {
    Parts(project::Project& p, base::Prompter& pr, base::Clock& clock, LifecycleDialogs::Windows w,
          OpenMasterTables open)
        : project(p), prompter(pr), clock(clock), files(clock), windows(std::move(w)),
          openMasterTables(std::move(open)) {}

    project::Project& project;
    base::Prompter& prompter;
    base::Clock& clock;
    // Built from clock, so clock must stay declared above files: members are initialised in
    // declaration order.
    project::ProjectFiles files;
    LifecycleDialogs::Windows windows;
    OpenMasterTables openMasterTables;
    // Made by attach(), in this order; the lifecycle refers to all of them.
    std::unique_ptr<project::FileProjectStore> store;
    std::unique_ptr<LifecycleDialogs> dialogs;
    std::unique_ptr<MainWindowHost> host;
    // Declared last so it is destroyed first, while the store, dialogs and host it refers to still
    // exist.
    std::unique_ptr<project::Lifecycle> lifecycle;
    // Null until attach(); the saved-status lambda checks it before writing to the status bar.
    TMForm001* window = nullptr;
};

ProjectSession::ProjectSession(project::Project& project, base::Prompter& prompter,
                               base::Clock& clock, LifecycleDialogs::Windows windows,
                               OpenMasterTables openMasterTables)
    : m_parts(std::make_unique<Parts>(project, prompter, clock, std::move(windows),
                                      std::move(openMasterTables))) {}

// Defined here, where Parts is complete, so that the unique_ptr can delete it.
ProjectSession::~ProjectSession() = default;

project::Lifecycle* ProjectSession::lifecycle() const {
    return m_parts->lifecycle.get();
}

project::ProjectStore* ProjectSession::store() const {
    return m_parts->store.get();
}

std::filesystem::path ProjectSession::openProjectFolder() const {
    const Parts& p = *m_parts;
    // Empty before attach(), when no project is open, or when the project has no folder name yet.
    if (!p.lifecycle || !p.lifecycle->projectOpen() || p.project.folderName().empty())
        return {};
    return project::projectFolderPath(p.project);
}

void ProjectSession::setOrderDatabaseRebuild(project::OrderDatabaseRebuild rebuild) {
    m_parts->store->setOrderDatabaseRebuild(std::move(rebuild));
}

// Every lambda captures the raw Parts pointer, so the operations may be called only while this
// session lives. Before attach() they find a null lifecycle and do nothing or return defaults.
void ProjectSession::addOperations(ShellOperations& o) {
    Parts* p = m_parts.get();
    // Until attach() the window is still being made and no project can be open.
    auto call = [p](auto operation) {
        return [p, operation] {
            if (p->lifecycle)
                operation(*p->lifecycle);
        };
    };
    // Before attach() this returns a default state: not open, no folder pending, default commands.
    o.projectState = [p] {
        ProjectState state;
        if (p->lifecycle) {
            state.open = p->lifecycle->projectOpen();
            state.folderPending = p->lifecycle->folderPending();
            state.commands = p->lifecycle->commands();
        }
        return state;
    };
    o.listWindowShown = call([](project::Lifecycle& l) { l.listWindowShown(); });
    o.listWindowChanged = [p](int category, bool exists) {
        if (p->lifecycle)
            p->lifecycle->listWindowChanged(category, exists);
    };
    o.newProject = call([](project::Lifecycle& l) { l.newProject(); });
    // The project list window is the only way to choose a project to open.
    if (p->windows.chooseProject)
        o.openProject = call([](project::Lifecycle& l) { l.openProject(); });
    // A save that went through says so in the status bar; a failed one has said why.
    auto saved = [p](bool done) {
        if (done && p->window)
            p->window->showStatusMessage(savedStatus(p->clock.now()));
    };
    o.saveProject = [p, saved] {
        if (p->lifecycle)
            saved(p->lifecycle->saveProject());
    };
    o.saveProjectAs = [p, saved] {
        if (p->lifecycle)
            saved(p->lifecycle->saveAs());
    };
    o.changeHeader = call([](project::Lifecycle& l) { l.changeHeader(); });
    o.closeProject = [p] {
        // True only when the lifecycle refused the close. With no lifecycle the answer is false,
        // so the window may close.
        return p->lifecycle && p->lifecycle->closeProject() == project::CloseResult::Refused;
    };
    o.reopenCategory = [p](int category) {
        if (p->lifecycle)
            p->lifecycle->reopen(category);
    };
    // These work on the Project directly and need no lifecycle, so they also work before attach().
    o.setProjectSortState = [p](int state) { p->project.setSortState(state); };
    o.currentFactory = [p] { return p->project.currentFactory(); };
    o.setCurrentFactory = [p](int factory) { p->project.setCurrentFactory(factory); };
    // Computed even when no project is open; openProjectFolder() is the guarded form.
    o.projectFolder = [p] { return project::projectFolderPath(p->project); };
    o.projectFactoryName = [p] { return p->project.header().factoryName; };
    o.projectDisplayName = [p] { return p->project.displayName(); };
}

// The order matters. The store, dialogs and host must exist before the Lifecycle constructor takes
// references to them. The command refresh comes last, once projectState can reach the lifecycle.
void ProjectSession::attach(TMForm001& window) {
    Parts& p = *m_parts;
    p.window = &window;
    p.store = std::make_unique<project::FileProjectStore>(
        p.files, [&window] { return window.settings().sortCheck; });
    p.dialogs = std::make_unique<LifecycleDialogs>(&window, p.prompter, p.windows);
    p.host = std::make_unique<MainWindowHost>(window, p.openMasterTables);
    p.lifecycle =
        std::make_unique<project::Lifecycle>(p.project, *p.store, *p.dialogs, *p.host, p.prompter);
    // Until a project is opened or created the program looks for it in the start-up folder.
    p.project.setDataFolder(window.settings().startUpProjectFolder);
    // Until this point projectState returned the default state; this refresh makes the window show
    // the lifecycle's commands.
    window.updateCommandStates();
}

} // namespace tavel::ui
