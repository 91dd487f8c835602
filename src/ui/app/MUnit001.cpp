#include "app/MUnit001.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MUnit600.h"
#include "app/MUnitBajon.h"
#include "app/MUnitTitle.h"
#include "base/prompter.h"
#include "config/MUnit011.h"
#include "config/folders.h"
#include "platform/DirectoryListBox.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/lifecycle.h"
#include "project/project.h"

namespace tavel::ui {

TMForm001::TMForm001(ShellContext context, QWidget* parent)
    : QMainWindow(parent), m_context(std::move(context)), m_ops(m_context.operations) {
    setObjectName(QStringLiteral("MForm001"));
    setWindowTitle(QString::fromUtf8(project::kApplicationTitle));
    setMinimumSize(400, 100);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdi = named(new QMdiArea(central), "MDIClient");
    m_mdi->hide();
    // The start panel keeps the size its widgets need and scrolls in a smaller window, so that
    // they never lie over each other when the tool bars take their room.
    m_startArea = named(new QScrollArea(central), "StartArea");
    m_startArea->setFrameShape(QFrame::NoFrame);
    m_startArea->setWidgetResizable(true);
    m_startArea->setWidget(buildStartPanel());
    layout->addWidget(m_startArea, 1);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TMForm001::subWindowActivated);

    buildToolBars();
    buildLeftBar();
    buildMenus();
    statusBar()->setObjectName(QStringLiteral("FormSBar"));
    m_projectL = named(new QLabel(statusBar()), "ProjectL");
    statusBar()->addPermanentWidget(m_projectL);

    startUp();
}

TMForm001::~TMForm001() {
    // Children are destroyed after this part of the window: none may call back into it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // The settings window may be a window of its own; it belongs to this window either way.
    if (m_settingsWindow && m_settingsWindow->parent() != this)
        m_settingsWindow->setParent(this);
}

// The steps of the main window's creation, in their order.
void TMForm001::startUp() {
    if (auto clean = config::startUpCleanUp(m_context.perUserFolder); !clean)
        m_context.prompter.error(clean.error());
    fillLabels();
    m_splash = new TMFormTitle(m_context.programFolder, m_context.version, this);

    const auto where = config::Locations::of(m_context.homeFolder, m_context.programFolder);
    // The factory rule is part of reading: a factory outside 1..5 is 3 from here on.
    m_settings =
        config::readStartUpSettings(config::mainSettingsFile(m_context.perUserFolder), where);
    m_projectFolderBase = m_settings.startUpProjectFolder;
    if (auto made = config::ensureDataFolder(m_settings.dataFolder); !made)
        m_context.prompter.error(made.error());

    m_kojoCmb->setCurrentIndex(m_settings.factory - 1);
    setCurrentFactory(m_settings.factory);
    m_dirList1->setDirectory(fromCp932(m_settings.drawingOrderFolder));
    m_dirList2->setDirectory(fromCp932(m_settings.dataFolder));

    QDir::setCurrent(QString::fromStdString(m_context.programFolder.string()));
    updateCommandStates();

    if (m_ops.openMasterTables)
        m_ops.openMasterTables(m_settings.factory);
    if (m_settings.sortCheck == 1) {
        m_sortState = 1;
        if (m_ops.setProjectSortState)
            m_ops.setProjectSortState(1);
    }

    m_settingsWindow = new TMForm011(
        m_settings, {m_context.programFolder, m_context.homeFolder, m_context.perUserFolder},
        m_context.prompter, m_context.desktop, this);
    m_settingsWindow->setWindowFlag(Qt::Window);
    m_settingsWindow->hide();
    m_settingsWindow->setSortStateHandler([this](int state) {
        m_sortState = state;
        if (m_ops.setProjectSortState)
            m_ops.setProjectSortState(state);
    });
    m_settingsWindow->setFactoryHandler([this](int factory) { setCurrentFactory(factory); });
    m_settingsWindow->setFireResistanceList(m_ops.fireResistanceList);
    connect(m_settingsWindow, &TMForm011::closeRequested, this, &TMForm001::dockSettingsBack);
}

void TMForm001::fillLabels() {
    m_verL->setText(QString::fromStdString(config::versionLabel(m_context.version.toStdString())));
    const QDate date = QFileInfo(m_context.programFile).lastModified().date();
    if (date.isValid())
        m_dateL->setText(
            QString::fromStdString(config::dateLabel(date.year(), date.month(), date.day())));
}

void TMForm001::showOnScreen() {
    // Without a window manager the window cannot maximise itself: it takes the screen's
    // working area first, which a window manager then maximises as usual.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

void TMForm001::showStatusMessage(const QString& text) {
    statusBar()->showMessage(text);
}

// The open project is named in the status bar; a project that has just been opened or created
// brings the tool bar of the project work.
void TMForm001::showProjectStatus(const ProjectState& state) {
    const std::string name =
        state.open && m_ops.projectDisplayName ? m_ops.projectDisplayName() : std::string();
    m_projectL->setText(state.open ? QStringLiteral("物件：") + fromCp932(name)
                                   : QStringLiteral("物件を開いていません"));
    if (state.open && !m_shownOpen && !m_firstShow)
        showOnly(m_toolBars[0]);
    if (!state.open && m_shownOpen)
        statusBar()->clearMessage();
    m_shownOpen = state.open;
}

void TMForm001::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        firstShow();
    }
}

void TMForm001::firstShow() {
    m_splash->start();
    m_activeList = -1;
    for (QToolBar* bar : m_toolBars)
        bar->hide();
    dockSettingsBack();
    m_settingsWindow->setPage(1);
}

void TMForm001::closeEvent(QCloseEvent* event) {
    if (m_ops.closeProject && m_ops.closeProject()) {
        event->ignore();
        return;
    }
    if (m_ops.closeMasterDatabase)
        m_ops.closeMasterDatabase();
    m_activeList = -1;
    if (m_splash)
        m_splash->close();
    if (m_settingsWindow && !m_settingsSub)
        m_settingsWindow->hide();
    event->accept();
}

bool TMForm001::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_verL && event->type() == QEvent::MouseButtonRelease) {
        showVersion();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMForm001::showVersion() {
    auto* version = new TMFormBajon(m_settings, m_context.desktop, m_context.version, this);
    version->setWindowFlag(Qt::Window);
    version->show();
}

ProjectState TMForm001::projectState() const {
    return m_ops.projectState ? m_ops.projectState() : ProjectState{};
}

QWidget* TMForm001::listWindow(int category) const {
    auto it = m_listWindows.find(category);
    return it != m_listWindows.end() && it->second ? it->second->widget() : nullptr;
}

// Open category window (n): the list window is created once and shown maximised.
void TMForm001::openCategoryWindow(int category) {
    if (m_ops.listWindowShown)
        m_ops.listWindowShown();
    updateCommandStates();
    if (!config::hasListWindow(category))
        return;
    QMdiSubWindow* sub = ensureListWindow(category);
    if (!sub)
        return;
    sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
    m_activeList = static_cast<short>(category);
    updateCommandStates();
}

QMdiSubWindow* TMForm001::ensureListWindow(int category) {
    if (!listWindow(category)) {
        if (!m_ops.createListWindow)
            return nullptr;
        QWidget* window = m_ops.createListWindow(category);
        if (!window)
            return nullptr;
        addListWindow(category, window);
    }
    return m_listWindows[category];
}

// Re-opening every category makes the list windows of all six categories, the spare order's
// too, which has no command of its own; the panel list comes to the front.
void TMForm001::openAllListWindows() {
    for (int category : config::listWindowCategories()) {
        if (category == project::kPanelCategory)
            continue;
        if (config::hasListWindow(category)) {
            openCategoryWindow(category);
        } else if (QMdiSubWindow* sub = ensureListWindow(category)) {
            sub->showMaximized();
        }
    }
    openCategoryWindow(project::kPanelCategory);
}

void TMForm001::addListWindow(int category, QWidget* window) {
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_listWindows[category] = sub;
    connect(sub, &QObject::destroyed, this, [this, category, sub] {
        // A window closed by the user goes later than one closed with the project: never
        // forget a newer window of the same category.
        auto it = m_listWindows.find(category);
        if (it != m_listWindows.end() && it->second == sub)
            m_listWindows.erase(it);
        if (m_activeList == category && !listWindow(category))
            m_activeList = -1;
        listWindowsChanged(category);
    });
    listWindowsChanged(category);
}

void TMForm001::listWindowsChanged(int category) {
    if (m_ops.listWindowChanged)
        m_ops.listWindowChanged(category, listWindow(category) != nullptr);
    updateCommandStates();
    const bool nothingInside = !m_settingsSub && m_listWindows.empty();
    m_startArea->setVisible(nothingInside);
    m_mdi->setVisible(!nothingInside);
}

void TMForm001::closeListWindows() {
    const auto windows = m_listWindows;
    m_listWindows.clear();
    for (const auto& [category, sub] : windows) {
        sub->close();
        // Gone now, not at the next turn of the event loop: a project opened next makes
        // windows of the same categories.
        delete sub;
    }
    if (m_activeList >= 0 && !listWindow(m_activeList))
        m_activeList = -1;
}

void TMForm001::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    updateCommandStates();
}

void TMForm001::subWindowActivated(QMdiSubWindow* window) {
    for (const auto& [category, sub] : m_listWindows)
        if (sub == window)
            m_activeList = category;
}

TMForm600* TMForm001::showProgress(bool onlyOneBar) {
    hideProgress();
    m_progress = new TMForm600(onlyOneBar, this);
    m_progress->show();
    return m_progress;
}

void TMForm001::hideProgress() {
    if (m_progress)
        delete m_progress.data();
}

void TMForm001::showSettingsInside(int page, const char* caption) {
    if (!m_settingsSub) {
        m_settingsWindow->setWindowFlag(Qt::Window, false);
        m_settingsSub = m_mdi->addSubWindow(m_settingsWindow);
        m_settingsSub->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_settingsWindow->setPage(page);
    m_settingsWindow->setWindowTitle(QString::fromUtf8(caption));
    m_settingsSub->setWindowTitle(QString::fromUtf8(caption));
    m_settingsWindow->setSaveIniVisible(true);
    m_settingsWindow->show();
    m_startArea->hide();
    m_mdi->show();
    m_settingsSub->showMaximized();
    m_mdi->setActiveSubWindow(m_settingsSub);
    updateCommandStates();
}

void TMForm001::showSettingsPage0() {
    m_settingsWindow->setPage(0);
    m_settingsWindow->setSaveIniVisible(true);
    if (m_settingsSub) {
        m_settingsSub->show();
        m_mdi->setActiveSubWindow(m_settingsSub);
    } else {
        m_settingsWindow->show();
        m_settingsWindow->raise();
    }
}

void TMForm001::dockSettingsBack() {
    m_settingsWindow->hide();
    if (m_settingsSub) {
        QMdiSubWindow* sub = m_settingsSub;
        m_settingsSub = nullptr;
        m_settingsWindow->setParent(this, Qt::Window);
        m_mdi->removeSubWindow(sub);
        sub->deleteLater();
    }
    m_settingsWindow->setPage(1);
    m_settingsWindow->hide();
    const bool nothingInside = m_listWindows.empty();
    m_startArea->setVisible(nothingInside);
    m_mdi->setVisible(!nothingInside);
    updateCommandStates();
}

} // namespace tavel::ui
