// TMForm001: the command table of KorviSBClick and the commands of the menu. A command whose
// operation belongs to a subsystem that is not provided stays disabled and does nothing.
#include <map>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "app/MUnit001.h"
#include "base/processes.h"
#include "base/prompter.h"
#include "config/MUnit011.h"
#include "config/folders.h"
#include "config/sibling_exports.h"
#include "platform/Desktop.h"
#include "platform/sibling_library.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/project.h"

namespace tavel::ui {

using config::Command;

// runTag: Looks the tag up in the command table and runs it only when that command is available.
// An unknown or unavailable tag changes nothing, so m_lastTag always holds the tag of the last
// command that actually ran.
void TMForm001::KorviSBClick() {
    runTag(tagOf(sender()));
}

void TMForm001::runTag(int tag) {
    auto entry = config::commandOfTag(tag);
    if (!entry || !available(*entry))
        return;
    m_lastTag = tag;
    runCommand(*entry);
}

// Asks the configuration whether the named program is found in the program folder. The available()
// checks use this for every command that starts a separate program.
bool TMForm001::installed(const char* program) const {
    return config::programInstalled(m_context.programFolder, program);
}

// Returns false for a tag that has no table entry. Otherwise it gives the same answer as the entry
// overload, which is what the menu items and buttons ask before they are enabled.
bool TMForm001::available(int tag) const {
    auto entry = config::commandOfTag(tag);
    return entry && available(*entry);
}

// The table's own flag is checked first, then the installation. A command served by a shell
// operation counts as available only while that operation is set. A command that starts a program
// needs that program installed, and an entry with no program is always available.
bool TMForm001::available(const config::CommandEntry& entry) const {
    if (!entry.available)
        return false;
    const ShellOperations& o = m_ops;
    switch (entry.command) {
    case Command::NewProject:
        return bool(o.newProject);
    case Command::OpenProject:
        return bool(o.openProject);
    case Command::SaveProject:
        return bool(o.saveProject);
    case Command::ImportDrawing:
        return bool(o.importDrawing);
    case Command::Print:
        return bool(o.choosePrintKind);
    case Command::AmountList:
        return bool(o.openPrintWindow);
    case Command::ProjectHeader:
        return bool(o.changeHeader);
    case Command::Dealer:
        return bool(o.dealerMaster);
    case Command::OpenCategory:
        return bool(o.createListWindow);
    case Command::TileWindows:
        return hasWindowsToArrange();
    case Command::Send:
        // With a project the sending workflow; without one the sender program on its own.
        return projectOpen() ? bool(o.sendOrder) : installed(entry.program);
    // All three project values must be set, because receptionCalendar copies them into the sources
    // it hands to the configuration. The calendar program must also be installed.
    case Command::ReceptionCalendar:
        return o.projectDealerOfficeCode && o.firstMasterDealerOfficeCode && o.projectFactoryName &&
               installed(entry.program);
    case Command::ControlPanel:
        return m_context.desktop.hasSystemSettings(SystemSettings::ControlPanel);
    case Command::UnitPrices:
        return bool(o.unitPrices);
    default:
        return !entry.program || installed(entry.program);
    }
}

// Only visibility is tested here. tileHorizontally additionally leaves out minimized windows, so
// this can be true when tiling moves nothing.
bool TMForm001::hasWindowsToArrange() const {
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (w->isVisible())
            return true;
    return false;
}

// Recomputes the enabled state of every command button and menu item from the project state and
// the set of operations. It then refreshes the document items and the status display, so it is the
// one place to call after the project, the windows or the busy flag change.
void TMForm001::updateCommandStates() {
    const ProjectState state = projectState();
    const project::CommandState& c = state.commands;
    // The project commands follow the lifecycle; the save button is held while a save runs.
    const std::map<int, bool> projectCommands = {
        {102, c.saveButton && !m_busy}, {104, c.printButton},     {106, c.headerButton},
        {108, c.categoryButtons},       {109, c.categoryButtons}, {110, c.categoryButtons},
        {111, c.categoryButtons},       {112, c.categoryButtons}};
    // A tag is enabled when it is available and, if it appears in projectCommands, its lifecycle
    // gate is on. For example, tag 108 with categoryButtons false stays grey even though it is
    // available. Tag 100 has no gate, so only its availability counts.
    auto enabled = [&](int tag) {
        auto gate = projectCommands.find(tag);
        return available(tag) && (gate == projectCommands.end() || gate->second);
    };
    const QString notAvailable = QString::fromUtf8(config::kNotAvailable);
    // Enabling uses the lifecycle gate, but the tooltip looks only at availability. A button
    // greyed by the project state alone therefore gets no tooltip.
    for (QToolButton* button : m_commandButtons) {
        button->setEnabled(enabled(tagOf(button)));
        // A command this installation cannot carry out says why it stays grey.
        button->setToolTip(available(tagOf(button)) ? QString() : notAvailable);
    }
    // This uses the same two operations oldKorvi requires before it does anything.
    m_oldKorviButton->setEnabled(m_ops.openProject && m_ops.saveProject);
    // "ﾒｰﾙ" has no command of its own, whatever the project.
    m_chuSB->setEnabled(false);
    // anyViewItem collects whether any category or arrange item ended up enabled, so that the menu
    // is greyed when none is.
    bool anyViewItem = false;
    for (const auto& [tag, action] : m_viewCategoryActions) {
        action->setEnabled(enabled(tag));
        anyViewItem = anyViewItem || action->isEnabled();
    }
    for (QAction* action : m_arrangeActions) {
        action->setEnabled(hasWindowsToArrange());
        anyViewItem = anyViewItem || action->isEnabled();
    }
    // A menu of disabled items is disabled as a whole.
    m_viewMenu->setEnabled(c.viewMenu && anyViewItem);
    // The menu's own action is set as well, so the title in the menu bar greys together with the
    // menu.
    m_viewMenu->menuAction()->setEnabled(m_viewMenu->isEnabled());
    m_newAction->setEnabled(available(100));
    m_openAction->setEnabled(available(101));
    m_importAction->setEnabled(available(103));
    m_closeAllAction->setEnabled(bool(m_ops.closeProject) && state.open);
    m_saveAsAction->setEnabled(c.saveAsItem && m_ops.saveProjectAs);
    m_exportAction->setEnabled(c.exportItem && m_ops.exportCsv);
    bool anyReopenItem = false;
    // The "all" item follows reopenAll. Every other item follows its per-category flag, and it
    // stays off while a list window of that category is already open. Every item needs both
    // reopenCategory and createListWindow, because the category windows are created through them.
    for (const auto& [category, action] : m_reopenItems) {
        const bool on = m_ops.reopenCategory && m_ops.createListWindow &&
                        config::reopenAvailable(category) &&
                        (category == project::kAllCategories
                             ? c.reopenAll
                             // An item never makes a second window of its category.
                             : c.reopenItems[category] && !listWindow(category));
        action->setEnabled(on);
        // Only visible items count. The hidden category-2 item can be enabled without keeping the
        // submenu enabled.
        anyReopenItem = anyReopenItem || (on && action->isVisible());
    }
    m_reopenMenu->setEnabled(c.reopenMenu && anyReopenItem);
    m_reopenMenu->menuAction()->setEnabled(m_reopenMenu->isEnabled());
    updateDocumentItems();
    showProjectStatus(state);
}

// A document item is offered only while its file is installed.
void TMForm001::updateDocumentItems() {
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing. Such an item is disabled and shows the not-available tooltip.
    for (const auto& [action, file] : m_documentActions) {
        std::error_code ec;
        action->setEnabled(std::filesystem::is_regular_file(file, ec));
        action->setToolTip(action->isEnabled() ? action->text()
                                               : QString::fromUtf8(config::kNotAvailable));
    }
    // Separators are ignored. A document menu whose files are all missing has its title greyed.
    for (QMenu* menu : m_documentMenus) {
        bool any = false;
        for (QAction* action : menu->actions())
            any = any || (!action->isSeparator() && action->isEnabled());
        menu->menuAction()->setEnabled(any);
    }
}

// For the commands whose availability depends on an operation, that operation is called without a
// further check. This relies on runTag having confirmed availability first.
void TMForm001::runCommand(const config::CommandEntry& entry) {
    const ShellOperations& o = m_ops;
    switch (entry.command) {
    case Command::JobManagement:
        startSibling(config::kJobfile);
        break;
    case Command::ProjectWork:
        projectWork();
        break;
    case Command::NetworkMode:
        // Network mode pairs tool bar 1 with settings page 1. Settings mode pairs tool bar 2 with
        // page 0.
        showOnly(m_toolBars[1]);
        showSettingsInside(1, config::kNetworkCaption);
        break;
    case Command::SettingsMode:
        showOnly(m_toolBars[2]);
        showSettingsInside(0, config::kSettingsCaption);
        break;
    case Command::Quit:
        // The master database is closed once the window really closes (closeEvent): a
        // refused close keeps the program running with its database.
        close();
        break;
    case Command::NewProject:
        o.newProject();
        break;
    case Command::OpenProject:
        o.openProject();
        break;
    case Command::SaveProject:
        o.saveProject();
        break;
    case Command::ImportDrawing: {
        // The wait cursor is held for the length of the import, which runs on this thread.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        o.importDrawing();
        QApplication::restoreOverrideCursor();
        break;
    }
    case Command::Print:
        printCommand();
        break;
    case Command::AmountList:
        amountList();
        break;
    case Command::ProjectHeader:
        o.changeHeader();
        break;
    case Command::Dealer:
        o.dealerMaster();
        break;
    case Command::OpenCategory:
        openCategoryWindow(entry.category);
        break;
    case Command::TileWindows:
        tileHorizontally();
        break;
    case Command::Send:
        sendCommand();
        break;
    case Command::GroupWebPage:
        openAddress(config::installation().groupWebPage);
        break;
    case Command::ReceptionCalendar:
        receptionCalendar();
        break;
    case Command::SendHistory:
        sendHistory();
        break;
    case Command::WebChange:
        startSibling(config::kKorviWeb);
        break;
    case Command::EnvironmentSettings:
        showSettingsPage0();
        break;
    case Command::ControlPanel:
        // A desktop that cannot open the control panel gives an error message naming the target.
        if (!m_context.desktop.openSystemSettings(SystemSettings::ControlPanel))
            m_context.prompter.error(config::openFailedMessage("ＰＣ設定"));
        break;
    case Command::UnitPrices:
        o.unitPrices();
        break;
    }
}

// The tool bar of a mode; the left bar's button of that mode shows it checked.
void TMForm001::showOnly(QToolBar* shown) {
    for (std::size_t i = 0; i < m_toolBars.size(); ++i) {
        m_toolBars[i]->setVisible(m_toolBars[i] == shown);
        m_modeButtons[i]->setChecked(m_toolBars[i] == shown);
    }
}

// Switches to project mode (tool bar 0) and returns the settings to their dock. With no project
// open, it goes straight into opening one.
void TMForm001::projectWork() {
    showOnly(m_toolBars[0]);
    dockSettingsBack();
    if (!projectOpen() && m_ops.openProject)
        m_ops.openProject();
}

// A cancelled choice (nullopt) leaves m_printKind and the marked rows untouched. Otherwise marks
// are cleared. Printing follows only when the active subwindow is the list window of m_activeList;
// any other active window stops after the choice.
void TMForm001::printCommand() {
    const std::optional<int> kind = m_ops.choosePrintKind();
    if (!kind)
        return;
    m_printKind = *kind;
    if (m_ops.clearMarkedRows)
        m_ops.clearMarkedRows();
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    if (m_activeList < 0 || !active || !listWindow(m_activeList) ||
        active->widget() != listWindow(m_activeList))
        return;
    printCategory(m_activeList, 1);
}

// Marked rows are collected whenever the category's list window exists, whatever printFlag is.
// Only a printFlag of 1 goes on to print. The target comes from the chosen print kind and the
// category: a Window target opens that print window, MapExport writes the map file, and any other
// target does nothing.
void TMForm001::printCategory(int category, int printFlag) {
    if (listWindow(category) && m_ops.collectMarkedRows)
        m_ops.collectMarkedRows(category);
    if (printFlag != 1)
        return;
    const config::PrintTarget target = config::printTargetOf(m_printKind, category);
    if (target.kind == config::PrintTarget::Window && m_ops.openPrintWindow)
        m_ops.openPrintWindow(target.windowTag);
    else if (target.kind == config::PrintTarget::MapExport)
        mapExport();
}

// Loads category 0 first when its list window is missing, so the print window has rows to show.
// Marks are cleared before it opens.
void TMForm001::amountList() {
    if (!projectOpen()) {
        m_context.prompter.warn(config::kOpenProjectFirst);
        return;
    }
    if (!listWindow(0) && m_ops.reloadCategory)
        m_ops.reloadCategory(0);
    if (m_ops.clearMarkedRows)
        m_ops.clearMarkedRows();
    m_ops.openPrintWindow(13);
}

// A nullopt from mapExportFields cancels the export. The sitemap program is started only after the
// ini file in the program folder was written, and a write error is shown instead.
void TMForm001::mapExport() {
    if (!m_ops.mapExportFields)
        return;
    const auto fields = m_ops.mapExportFields();
    if (!fields)
        return;
    const auto ini = m_context.programFolder / config::kSitemapIniFileName;
    if (auto written = config::writeMapExport(ini, *fields); !written) {
        m_context.prompter.error(written.error());
        return;
    }
    startSibling(config::kSitemap);
}

// Windows side by side horizontally: one above the other, each the full width.
void TMForm001::tileHorizontally() {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int height = area.height() / windows.size();
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(0, i * height, area.width(), height);
    }
}

void TMForm001::startSibling(const char* program, const std::vector<std::string>& arguments) {
    // A sibling that cannot be started shows nothing and changes nothing.
    (void)m_context.processes.start(base::resolveProgram(m_context.programFolder, program),
                                    arguments);
}

// Unlike startSibling, this blocks until the program ends. It gives nullopt when runAndWait fails.
std::optional<int> TMForm001::runSibling(const char* program,
                                         const std::vector<std::string>& arguments) {
    auto result = m_context.processes.runAndWait(
        base::resolveProgram(m_context.programFolder, program), arguments);
    if (!result)
        return std::nullopt;
    return *result;
}

// With a project open, the send operation handles everything. Without one, the window is minimized
// while the sender program runs with argument "0" and is waited for. Afterwards the window is
// shown maximized, whatever its earlier state.
void TMForm001::sendCommand() {
    if (projectOpen()) {
        if (m_ops.sendOrder)
            m_ops.sendOrder();
        return;
    }
    showMinimized();
    runSibling(config::kOrdersend, {"0"});
    showMaximized();
}

// The project folder comes from the operation when it is set, otherwise from the stored base
// folder. A failure to check BDairi.dat counts as the file being absent. The configuration picks
// the calendar number from these sources. With no number, nothing is started; otherwise the number
// is passed as a decimal argument.
void TMForm001::receptionCalendar() {
    const std::filesystem::path folder =
        m_ops.projectFolder ? m_ops.projectFolder() : config::pathOf(m_projectFolderBase);
    std::error_code ec;
    config::ReceptionSources sources;
    sources.dealerFileExists = std::filesystem::exists(folder / "BDairi.dat", ec);
    sources.projectOpen = projectOpen();
    sources.currentFactory = currentFactory();
    sources.projectFactoryName = m_ops.projectFactoryName;
    sources.projectDealerOfficeCode = m_ops.projectDealerOfficeCode;
    sources.firstMasterDealerOfficeCode = m_ops.firstMasterDealerOfficeCode;
    if (auto calendar = config::receptionCalendar(sources))
        runSibling(config::kCalfetch, {std::to_string(*calendar)});
}

void TMForm001::sendHistory() {
    // This box names no library.
    callSibling<config::HistviewVFn>(
        m_context.prompter, m_context.programFolder, config::kHistview, config::kHistviewExport,
        [](auto* fn) { fn(1); }, SiblingErrors::Unnamed);
}

// An empty data folder means the start panel settings were never saved, so the user is pointed
// there instead of opening anything.
void TMForm001::fileOperations() {
    if (m_settings.dataFolder.empty()) {
        m_context.prompter.warn(config::kCheckSettings);
        return;
    }
    if (!m_context.desktop.openFolder(config::pathOf(m_settings.dataFolder)))
        m_context.prompter.error(config::kFileManagerFailed);
}

void TMForm001::openDocument(const std::filesystem::path& file) {
    if (!m_context.desktop.openFile(file))
        m_context.prompter.error(config::openFailedMessage(file.string()));
}

void TMForm001::openAddress(const std::string& address) {
    if (!m_context.desktop.openUrl(QUrl(QString::fromStdString(address))))
        m_context.prompter.error(config::openFailedMessage(address));
}

// The update program belongs to the installation: without it there is nothing to update, and
// the program keeps running.
void TMForm001::versionUp() {
    if (!installed(config::kUpdlist)) {
        m_context.prompter.inform(config::kUpdateNotInstalled);
        return;
    }
    m_context.prompter.inform(config::kVersionUpNotice);
    openAddress(config::installation().updatePage);
    if (projectOpen() && m_ops.saveProject)
        m_ops.saveProject();
    close();
}

// "旧KORVI": a project of an old file format is read, converted and written again.
void TMForm001::oldKorvi() {
    if (!m_ops.openProject || !m_ops.saveProject)
        return;
    m_ops.openProject();
    m_ops.saveProject();
}

} // namespace tavel::ui
