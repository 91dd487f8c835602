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

void TMForm001::KorviSBClick() {
    runTag(tagOf(sender()));
}

void TMForm001::runTag(int tag) {
    auto entry = config::commandOfTag(tag);
    if (!entry || !available(entry->command))
        return;
    m_lastTag = tag;
    runCommand(*entry);
}

bool TMForm001::available(Command command) const {
    const ShellOperations& o = m_ops;
    switch (command) {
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
    case Command::Send:
        // Without a project the sender program runs on its own; with one, the sending workflow.
        return o.sendOrder || !projectOpen();
    case Command::ReceptionCalendar:
        return o.projectDealerOfficeCode && o.firstMasterDealerOfficeCode && o.projectFactoryName;
    case Command::UnitPrices:
        return bool(o.unitPrices);
    default:
        return true;
    }
}

void TMForm001::updateCommandStates() {
    const ProjectState state = projectState();
    const project::CommandState& c = state.commands;
    // The project commands follow the lifecycle; the save button is held while a save runs.
    const std::map<int, bool> projectCommands = {
        {102, c.saveButton && !m_busy}, {104, c.printButton},     {106, c.headerButton},
        {108, c.categoryButtons},       {109, c.categoryButtons}, {110, c.categoryButtons},
        {111, c.categoryButtons},       {112, c.categoryButtons}};
    for (const auto& [tag, button] : m_buttons) {
        auto entry = config::commandOfTag(tag);
        const bool ready = entry && available(entry->command);
        auto gate = projectCommands.find(tag);
        button->setEnabled(ready && (gate == projectCommands.end() || gate->second));
    }
    m_oldDrawingButton->setEnabled(available(Command::ImportDrawing));
    m_oldKorviButton->setEnabled(m_ops.openProject && m_ops.saveProject);
    m_chuSB->setEnabled(c.mailButton);
    m_viewMenu->setEnabled(c.viewMenu);
    m_newAction->setEnabled(available(Command::NewProject));
    m_openAction->setEnabled(available(Command::OpenProject));
    m_importAction->setEnabled(available(Command::ImportDrawing));
    m_closeAllAction->setEnabled(bool(m_ops.closeProject));
    m_saveAsAction->setEnabled(c.saveAsItem && m_ops.saveProjectAs);
    m_exportAction->setEnabled(c.exportItem && m_ops.exportCsv);
    m_reopenMenu->setEnabled(c.reopenMenu && m_ops.reopenCategory);
    m_reopenMenu->menuAction()->setEnabled(m_reopenMenu->isEnabled());
    for (const auto& [category, action] : m_reopenItems) {
        if (category == project::kAllCategories)
            action->setEnabled(c.reopenAll);
        else
            // An item never makes a second window of its category.
            action->setEnabled(c.reopenItems[category] && !listWindow(category));
    }
}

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
        m_context.desktop.openUrl(
            QUrl(QString::fromStdString(config::installation().groupWebPage)));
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
        m_context.desktop.openSystemSettings(SystemSettings::ControlPanel);
        break;
    case Command::UnitPrices:
        o.unitPrices();
        break;
    }
}

void TMForm001::showOnly(QToolBar* shown) {
    for (QToolBar* bar : m_toolBars)
        bar->setVisible(bar == shown);
}

void TMForm001::projectWork() {
    showOnly(m_toolBars[0]);
    dockSettingsBack();
    if (!projectOpen() && m_ops.openProject)
        m_ops.openProject();
}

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

std::optional<int> TMForm001::runSibling(const char* program,
                                         const std::vector<std::string>& arguments) {
    auto result = m_context.processes.runAndWait(
        base::resolveProgram(m_context.programFolder, program), arguments);
    if (!result)
        return std::nullopt;
    return *result;
}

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

void TMForm001::fileOperations() {
    if (m_settings.dataFolder.empty()) {
        m_context.prompter.warn(config::kCheckSettings);
        return;
    }
    if (!m_context.desktop.openFolder(config::pathOf(m_settings.dataFolder)))
        m_context.prompter.error(config::kFileManagerFailed);
}

void TMForm001::openHelpContents() {
    m_context.desktop.openFile(m_context.programFolder / "manual" / "index.html");
}

void TMForm001::openMakerDocument(const char* file) {
    m_context.desktop.openFile(config::makerPdfFolder(m_context.programFolder) / file);
}

void TMForm001::openOrderForm(int tag) {
    const auto& files = config::orderFormFiles();
    if (tag < 0 || tag >= static_cast<int>(files.size()))
        return;
    m_context.desktop.openFile(m_context.programFolder / "Pdf" / files[tag]);
}

void TMForm001::versionUp() {
    m_context.prompter.inform(config::kVersionUpNotice);
    m_context.desktop.openUrl(QUrl(QString::fromStdString(config::installation().updatePage)));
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
