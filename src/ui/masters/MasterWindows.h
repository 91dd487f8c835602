// The master data windows as the rest of the program opens them: the dealer master (main window,
// new-project flow, project information window), the unit prices (main window) and the address
// book (project information window, settings window).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/ShellServices.h"
#include "project/MUnit105.h"

class QWidget;

namespace tavel::base {
class Prompter;
}
namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::ui {

struct MasterWindowServices {
    base::Prompter& prompter;
    project::MasterDb& master;
    const project::Project& project;
    std::filesystem::path programFolder;
    // The window the main window's commands open over (made after these services).
    std::function<QWidget*()> mainWindow;
};

// The dealer master window over the open project (none: only the master is saved).
std::function<void(QWidget* parent)> dealerMasterOpener(const MasterWindowServices& s);
// The address book of a kind; the chosen entry.
std::function<std::optional<AddressBookChoice>(int kind, QWidget* parent)>
addressBookOpener(const MasterWindowServices& s);

// The main window's master data operations: "代理店", "単価", the fire-resistance list of the
// settings window and the office codes the reception calendar reads.
void addMasterOperations(ShellOperations& o, const MasterWindowServices& s);

// Gives the project information window its dealer button and address-book buttons.
void equipProjectInfoWindow(TMForm105& window, const MasterWindowServices& s);

} // namespace tavel::ui
