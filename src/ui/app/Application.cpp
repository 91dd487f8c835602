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

namespace tavel::ui {

struct Application::Parts {
    QtPrompter prompter;
    QtProcesses processes;
    QtDesktop desktop;
    std::unique_ptr<TMForm001> mainWindow;
};

Application::Application() : m_parts(std::make_unique<Parts>()) {}
Application::~Application() = default;

int Application::run() {
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    QApplication::setApplicationDisplayName(QString());
    installFontSubstitutions();
    QApplication::setFont(formFont());

    ShellContext context{config::programFolder(),
                         config::perUserFolder(),
                         config::homeFolder(),
                         QStringLiteral(TAVEL_VERSION),
                         QCoreApplication::applicationFilePath(),
                         m_parts->prompter,
                         m_parts->processes,
                         m_parts->desktop,
                         {}};
    m_parts->mainWindow = std::make_unique<TMForm001>(std::move(context));
    TMForm001* window = m_parts->mainWindow.get();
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
