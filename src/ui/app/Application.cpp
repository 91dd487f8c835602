#include "app/Application.h"

#include <QApplication>
#include <QCoreApplication>

#include "app/MUnit001.h"
#include "app/SingleInstance.h"
#include "config/folders.h"
#include "config/shell_commands.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/QtProcesses.h"
#include "platform/QtPrompter.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::ui {

struct Application::Parts {
    QtPrompter prompter;
    QtProcesses processes;
    QtDesktop desktop;
    project::Project project;
    project::MasterDb master;
    std::unique_ptr<TMForm001> mainWindow;
};

namespace {

// The operations of the subsystems that exist; the others leave their commands disabled.
ShellOperations operationsOf(project::Project& project, project::MasterDb& master,
                             base::Prompter& prompter, std::filesystem::path programFolder) {
    ShellOperations o;
    o.openMasterTables = [&master, &prompter, programFolder](int factory) {
        if (auto opened = master.open(programFolder, factory, factory); !opened)
            prompter.error(opened.error());
    };
    o.closeMasterDatabase = [&master] { master.close(); };
    o.setProjectSortState = [&project](int state) { project.setSortState(state); };
    return o;
}

} // namespace

Application::Application() : m_parts(std::make_unique<Parts>()) {}
Application::~Application() = default;

int Application::run() {
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    QApplication::setApplicationDisplayName(QString::fromUtf8(config::kApplicationTitle));
    installFontSubstitutions();
    QApplication::setFont(formFont());

    const auto programFolder = config::programFolder();
    ShellContext context{
        programFolder,
        config::perUserFolder(),
        config::homeFolder(),
        QStringLiteral(TAVEL_VERSION),
        QCoreApplication::applicationFilePath(),
        m_parts->prompter,
        m_parts->processes,
        m_parts->desktop,
        operationsOf(m_parts->project, m_parts->master, m_parts->prompter, programFolder)};
    m_parts->mainWindow = std::make_unique<TMForm001>(std::move(context));
    TMForm001* window = m_parts->mainWindow.get();
    m_parts->project.setCurrentFactory(window->settings().factory);
    m_parts->project.setDataFolder(window->settings().dataFolder);
    m_parts->prompter.setParent(window);
    // A second start brings this one to the front: the dialog in use, else the main window.
    QObject::connect(&instance, &SingleInstance::activationRequested, window, [window] {
        if (window->isMinimized())
            window->showMaximized();
        QWidget* front = QApplication::activeModalWidget();
        if (!front)
            front = window;
        front->raise();
        front->activateWindow();
    });
    window->showMaximized();
    const int code = QApplication::exec();
    m_parts->mainWindow.reset();
    return code;
}

} // namespace tavel::ui
