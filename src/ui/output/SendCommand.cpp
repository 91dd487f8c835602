// The sending workflow's host on the main window and its list windows.
#include "output/SendCommand.h"

#include <QAction>
#include <QApplication>

#include "app/MUnit001.h"
#include "app/MUnit600.h"
#include "app/ProjectSession.h"
#include "config/folders.h"
#include "orders/ListWindows.h"
#include "orders/MUnit004.h"
#include "output/MUnit055.h"
#include "output/send_workflow.h"
#include "project/lifecycle.h"

namespace tavel::ui {

namespace {

// Adapts the workflow's host calls to the main window and the parts of one send run; it holds
// references only, so it lives just for the duration of runSendCommand.
class MainWindowSendHost : public output::SendHost {
public:
    MainWindowSendHost(TMForm001& window, const SendCommandParts& parts)
        : m_window(window), m_parts(parts) {}

    // With no project lifecycle in the session, saving counts as failed.
    bool saveProject() override {
        project::Lifecycle* lifecycle = m_parts.session.lifecycle();
        return lifecycle && lifecycle->saveProject();
    }
    int activeList() override { return m_window.activeList(); }
    bool listExists(int category) override { return m_parts.lists.window(category) != nullptr; }
    // The list window writes its marks into the shared markedRows; the table is cleared first so
    // marks of an earlier call or another category are not returned, and a category without a
    // window gives an empty list.
    std::vector<int> markedParts(int category) override {
        TMForm004* list = m_parts.lists.window(category);
        if (!list)
            return {};
        auto& marked = m_parts.lists.shared().markedRows;
        marked.clear();
        list->collectMarks();
        return marked.entries(category);
    }
    void switchToProjectWork() override { m_window.runTag(1); }
    // The main window's "代理店" command, when the dealer master window is there to open.
    void openDealerMaster() override {
        if (const auto& dealerMaster = m_window.context().operations.dealerMaster)
            dealerMaster();
    }
    void changeHeader() override {
        if (project::Lifecycle* lifecycle = m_parts.session.lifecycle())
            lifecycle->changeHeader();
    }
    // Runs the main window's own menu action looked up by its object name, so the workflow goes
    // through the same path as the menu; without that action nothing happens.
    void runVersionUp() override {
        if (auto* item = m_window.findChild<QAction*>(QStringLiteral("VersionUpMI")))
            item->trigger();
    }
    std::optional<output::SendChoice>
    chooseWhatToSend(const output::SendDialogInput& input) override {
        return TMForm055::ask(input, &m_window);
    }
    // The count itself is not used: the category's list window, if open, is refilled and so shows
    // what the project now holds.
    void showSendCount(int category, int) override {
        if (TMForm004* list = m_parts.lists.window(category))
            list->refill();
    }

private:
    TMForm001& m_window;
    const SendCommandParts& m_parts;
};

} // namespace

// Empty program paths in the settings become empty paths rather than being passed through
// config::pathOf; the host and the progress window live on the stack for exactly one run of the
// workflow.
void runSendCommand(TMForm001& window, const SendCommandParts& parts) {
    const config::Settings& s = window.settings();
    const output::SendSettings settings{
        parts.programFolder,
        s.korvinet.empty() ? std::filesystem::path() : config::pathOf(s.korvinet),
        s.terminal.empty() ? std::filesystem::path() : config::pathOf(s.terminal), s.orderId};
    MainWindowSendHost host(window, parts);
    TMForm600 progress(true, &window);
    output::runSendWorkflow(
        parts.project, host, settings,
        {parts.prompter, parts.clock, parts.processes, progress, &parts.master, [&](bool busy) {
             // The workflow's busy callback must alternate true and false, since each override
             // cursor set here is only removed by the matching false call.
             if (busy) {
                 QApplication::setOverrideCursor(Qt::WaitCursor);
                 progress.show();
             } else {
                 progress.hide();
                 QApplication::restoreOverrideCursor();
             }
         }});
}

} // namespace tavel::ui
