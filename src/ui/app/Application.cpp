/*
 * Builds the program's top-level objects, wires them together and runs the Qt event loop.
 * Application owns a Parts record holding the shared services, the project, the master database,
 * the session, the list windows and the main window. run() claims the single instance, then builds
 * the session, the list windows and the ShellOperations table of callbacks. It moves that table
 * into the main window, attaches session and lists to the window, and fills the list host's
 * callbacks. Many callbacks capture Parts by reference and read mainWindow or session only when
 * they fire. The window is destroyed explicitly after the event loop ends, before the rest of
 * Parts.
 */
#include "app/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "app/MUnit001.h"
#include "app/ProjectSession.h"
#include "app/SingleInstance.h"
#include "base/clock.h"
#include "config/folders.h"
#include "config/shell_commands.h"
#include "import/DrawingImportWindows.h"
#include "masters/MasterWindows.h"
#include "orders/ItemWindows.h"
#include "orders/ListWindows.h"
#include "orders/MUnit300.h"
#include "orders/MUnit302.h"
#include "output/MUnitExp.h"
#include "output/SendCommand.h"
#include "output/SortArrange.h"
#include "output/compile.h"
#include "output/order_db.h"
#include "partentry/PartEntryWindows.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/QtProcesses.h"
#include "platform/QtProjectListDesktop.h"
#include "platform/QtPrompter.h"
#include "print/MUnit104.h"
#include "print/MUnit106.h"
#include "project/MUnit003.h"
#include "project/ProjectInfoEditor.h"
#include "project/master_db.h"
#include "project/project.h"
#include "project/project_files.h"

namespace tavel::ui {

// Members are destroyed in reverse order of declaration: mainWindow first, then lists and session,
// and the project and master database they were given after those.
struct Application::Parts {
    QtPrompter prompter;
    QtProcesses processes;
    QtDesktop desktop;
    QtProjectListDesktop listDesktop;
    base::SystemClock clock;
    project::Project project;
    project::MasterDb master;
    std::unique_ptr<ProjectSession> session; // outlives the main window, which calls into it
    std::unique_ptr<ListWindows> lists;      // as does what the list windows share
    std::unique_ptr<TMForm001> mainWindow;
};

namespace {

MasterWindowServices masterServices(Application::Parts& p,
                                    const std::filesystem::path& programFolder) {
    // The parent-window getter reads mainWindow only when it is called. run() builds these
    // services before the window exists, so the getter returns null until then.
    return {p.prompter, p.master, p.project, programFolder,
            [&p]() -> QWidget* { return p.mainWindow.get(); }};
}

// The windows the project lifecycle opens. The project list needs the session's project files
// and the main window's settings, so it looks them up when it is shown.
LifecycleDialogs::Windows lifecycleWindows(Application::Parts& p,
                                           const std::filesystem::path& programFolder) {
    // The services are copied into the header-editor callback, so that callback does not depend on
    // this local.
    const MasterWindowServices masters = masterServices(p, programFolder);
    LifecycleDialogs::Windows windows;
    windows.headerEditor = projectInfoEditors(
        p.project, p.prompter, p.clock, p.processes, programFolder,
        [masters](TMForm105& window) { equipProjectInfoWindow(window, masters); });
    // p is captured by reference and read at call time. The callback expects both mainWindow and
    // session to be set when the project list is shown.
    windows.chooseProject = [&p, programFolder](QWidget* parent) {
        project::ProjectListFolders folders =
            TMForm003::foldersOf(p.mainWindow->settings(), programFolder);
        folders.openProject = p.session->openProjectFolder();
        TMForm003::Services services{p.prompter, *p.session->store(), p.listDesktop, {}, {}, {},
                                     {}};
        return TMForm003::choose(project::kListOpenMode, folders, services, parent);
    };
    windows.chooseDealer = dealerMasterOpener(masters);
    return windows;
}

// The operations of the subsystems that exist; the others leave their commands disabled.
ShellOperations operationsOf(project::Project& project, project::MasterDb& master,
                             base::Prompter& prompter, std::filesystem::path programFolder,
                             ProjectSession& session, ListWindows& lists, base::Clock& clock,
                             const MasterWindowServices& masters) {
    ShellOperations o;
    addMasterOperations(o, masters);
    // programFolder is captured by value, because the parameter is a copy local to this call. The
    // project and prompter are captured by reference.
    o.exportCsv = [&project, &prompter, programFolder] {
        TMFormExp::exportProject(project, prompter, programFolder, QApplication::activeWindow());
    };
    // A failure to open is shown through the prompter; the callback itself returns nothing.
    o.openMasterTables = [&master, &prompter, programFolder](int factory) {
        if (auto opened = master.open(programFolder, factory, factory); !opened)
            prompter.error(opened.error());
    };
    o.closeMasterDatabase = [&master] { master.close(); };
    // The session and list windows add their own entries to the same table after the master ones.
    // A field assigned by more than one keeps the last assignment.
    session.addOperations(o);
    lists.addOperations(o);
    o.choosePrintKind = [] { return TMForm106::choose(QApplication::activeWindow()); };
    // The marked rows and the settings path are read each time a print window opens, so the window
    // sees the marks of that moment.
    o.openPrintWindow = [&project, &master, &prompter, &lists, &clock, programFolder](int tag) {
        TMForm104::open(tag,
                        {project, master, prompter, clock, programFolder,
                         config::mainSettingsFile(config::perUserFolder()),
                         lists.shared().markedRows},
                        QApplication::activeWindow());
    };
    return o;
}

// The drawing-data import ("作図ﾃﾞｰﾀ取込(&D)", "取込", "旧作図"): its windows look the main
// window, the lifecycle and the master database up when the command runs.
std::function<void()> drawingImportOperation(Application::Parts& p,
                                             const std::filesystem::path& programFolder) {
    // Does nothing when there is no main window yet or the session has no lifecycle.
    return [&p, programFolder] {
        TMForm001* window = p.mainWindow.get();
        project::Lifecycle* lifecycle = p.session->lifecycle();
        if (!window || !lifecycle)
            return;
        // Opens the master database for the project's factory name and current factory. The two
        // callbacks below differ only in how they report failure.
        auto openMaster = [&p, programFolder](const project::Project& project) {
            return p.master.openForFactory(programFolder, project.header().factoryName,
                                           project.currentFactory());
        };
        runDrawingImport(DrawingImportContext{
            p.project, *lifecycle, p.prompter, *p.session->store(), p.listDesktop, programFolder,
            window, TMForm003::foldersOf(window->settings(), programFolder),
            [&p, openMaster](const project::Project& project) {
                // This callback reports a failure through the prompter and goes on.
                if (auto opened = openMaster(project); !opened)
                    p.prompter.error(opened.error());
            },
            [&p, openMaster]() -> base::Result<import::ImportMaster> {
                // This callback returns the failure to the importer instead of showing it, and
                // reads the import master only after a successful open.
                if (auto opened = openMaster(p.project); !opened)
                    return base::fail(opened.error());
                return import::readImportMaster(p.master);
            },
            [window] {
                // A list window open before the merge shows the old tables: it is made anew.
                if (QWidget* list = window->listWindow(project::kPanelCategory))
                    delete list->parentWidget();
                // The list's parent widget is deleted, not the list alone, and the category window
                // is then opened fresh.
                window->openCategoryWindow(project::kPanelCategory);
            }});
    };
}

// The program's icon, drawn here: the windows inside the main window show it in their corner
// (Qt's own logo otherwise).
QIcon programIcon() {
    // A 32-pixel square filled with one colour, with a bold 24-pixel letter centred in white.
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0x1F, 0x4E, 0x8C));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(pixmap);
}

// Every save writes the project's order database (.KVL) and the manifest.
project::OrderDatabaseRebuild orderDatabaseRebuild(Application::Parts& p,
                                                   const std::filesystem::path& programFolder) {
    // The rebuild context is built on every save, so the per-user folder is looked up at each
    // call.
    return [&p, programFolder](project::Project& project, const std::filesystem::path& folder) {
        const output::RebuildContext context{programFolder, config::perUserFolder(), TAVEL_VERSION,
                                             &p.master, p.clock};
        return output::rebuildOrderDb(project, folder, context);
    };
}

} // namespace

// Parts is created with the Application. The destructor is defined here because std::unique_ptr
// needs the complete Parts type to delete it.
Application::Application() : m_parts(std::make_unique<Parts>()) {}
Application::~Application() = default;

int Application::run() {
    // A second start returns 0 without creating any window. instance lives until run returns, so
    // activation requests keep reaching this process.
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    // The icon and fonts are set before any window is created, so every window picks them up.
    QApplication::setWindowIcon(programIcon());
    installFontSubstitutions();
    QApplication::setFont(formFont());

    const auto programFolder = config::programFolder();
    Parts& p = *m_parts;
    // The session comes first because the operations below need it. Its callback opens the master
    // database whenever a project is opened and reports a failure through the prompter.
    p.session = std::make_unique<ProjectSession>(
        p.project, p.prompter, p.clock, lifecycleWindows(p, programFolder),
        [&p, programFolder](const project::Project& project) {
            if (auto opened = p.master.openForFactory(programFolder, project.header().factoryName,
                                                      project.currentFactory());
                !opened)
                p.prompter.error(opened.error());
        });
    p.lists = std::make_unique<ListWindows>(p.project, p.prompter, p.clock, programFolder);
    ShellOperations operations =
        operationsOf(p.project, p.master, p.prompter, programFolder, *p.session, *p.lists,
                     p.clock, masterServices(p, programFolder));
    // Set after operationsOf, so these replace any value it left in these fields.
    operations.importDrawing = drawingImportOperation(p, programFolder);
    operations.sendOrder = [&p, programFolder] {
        // Does nothing before the main window exists.
        if (p.mainWindow)
            runSendCommand(*p.mainWindow, {p.project, p.master, p.prompter, p.clock, p.processes,
                                           *p.session, *p.lists, programFolder});
    };
    ShellContext context{programFolder,
                         config::perUserFolder(),
                         config::homeFolder(),
                         QStringLiteral(TAVEL_VERSION),
                         QCoreApplication::applicationFilePath(),
                         m_parts->prompter,
                         m_parts->processes,
                         m_parts->desktop,
                         std::move(operations)};
    // The operations are moved into the window's context. From here on they are read back through
    // window->context().operations.
    p.mainWindow = std::make_unique<TMForm001>(std::move(context));
    TMForm001* window = p.mainWindow.get();
    // The session and the order-database rebuild are attached only once the window exists.
    p.session->attach(*window);
    p.session->setOrderDatabaseRebuild(orderDatabaseRebuild(p, programFolder));
    p.lists->attach(*window, window->context().operations);
    // The list host uses the same print callback as the window's commands.
    p.lists->host().openPrintWindow = window->context().operations.openPrintWindow;
    p.lists->host().openItems = [&p, window](int category, int row) {
        // The item window receives row - 1, so row 1 opens index 0.
        openItemWindow(window, p.project, p.master, p.prompter, category, row - 1);
    };
    p.lists->host().enterPart = [&p, window, programFolder](int category, int index,
                                                            EntryMode mode) {
        PartEntryContext context{p.project, p.master, p.prompter, p.clock, programFolder,
                                 project::projectFolderPath(p.project)};
        // The index is passed only for EntryMode::Edit; any other mode passes no index.
        return openPartEntry(context, category,
                             mode == EntryMode::Edit ? std::optional<int>(index) : std::nullopt,
                             window);
    };
    // "データ整理" of the panel and corner lists: the marks were collected just before.
    p.lists->host().tidyUp = [&p, window](int category) {
        const orders::MarkedRows& marked = p.lists->shared().markedRows;
        // The parts are chosen from the category's part count, that category's marked entries and
        // the total number of marks.
        const std::vector<int> parts = output::partsToCompile(
            p.project.partCount(category), marked.entries(category), marked.count());
        sortAndArrangeMarked(p.project, category, parts, p.prompter, p.clock, window);
    };
    p.lists->host().openPanelSizes = [&p, window, programFolder](int category, int row) {
        SizeWindowServices services = sizeWindowServices(p.prompter, programFolder, p.master);
        // The paste-mode question is asked with the main window as its parent.
        services.choosePasteMode = [window] { return TMForm302::ask(window); };
        openPanelSizeList(window, p.project, category, row - 1, services);
    };
    // The prompter gets its parent only now that the window exists.
    p.prompter.setParent(window);
    // A second start brings this one to the front: the dialog in use, else the main window.
    QObject::connect(&instance, &SingleInstance::activationRequested, window, [window] {
        // A minimized window is shown again first, and a modal dialog, if one is open, is raised
        // instead of the main window.
        if (window->isMinimized())
            window->showOnScreen();
        QWidget* front = QApplication::activeModalWidget();
        if (!front)
            front = window;
        front->raise();
        front->activateWindow();
    });
    window->showOnScreen();
    const int code = QApplication::exec();
    // The main window goes while the session and list windows it calls into still exist, since
    // Parts destroys mainWindow first anyway but only when the Application is destroyed.
    m_parts->mainWindow.reset();
    return code;
}

} // namespace tavel::ui
