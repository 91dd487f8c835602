// The order list windows of the main window: made when the main window asks for the list of a
// category, with what they share (the marked-row lists, the common current row) and the
// operations of other windows they are given (the host, where later windows plug in).
#pragma once

#include <QPointer>
#include <filesystem>
#include <map>

#include "app/ShellServices.h"
#include "orders/MUnit004.h"

namespace tavel::base {
class Clock;
class Prompter;
} // namespace tavel::base

namespace tavel::project {
class Project;
}

namespace tavel::ui {

class TMForm001;

class ListWindows {
public:
    ListWindows(project::Project& project, base::Prompter& prompter, base::Clock& clock,
                std::filesystem::path programFolder);

    // The operations the list windows call on other windows; each one given enables its
    // commands in every list window, those open already included.
    ListHost& host() { return m_host; }
    TMForm004::Shared& shared() { return m_shared; }
    // The list window of a category while it exists.
    TMForm004* window(int category) const;

    // The main window's list-window operations: making a list window, the marked-row lists
    // and the delivery map's fields.
    void addOperations(ShellOperations& operations);
    // The operations the main window itself performs for the lists (print of a category, the
    // delivery map); call once the main window is made.
    void attach(TMForm001& mainWindow, const ShellOperations& operations);

private:
    TMForm004* create(int category);

    project::Project& m_project;
    base::Prompter& m_prompter;
    base::Clock& m_clock;
    std::filesystem::path m_programFolder;
    ListHost m_host;
    TMForm004::Shared m_shared;
    std::map<int, QPointer<TMForm004>> m_windows;
};

} // namespace tavel::ui
