/*
 * Builds the callbacks through which other windows open the master data windows. Each lambda
 * copies the MasterWindowServices struct, whose prompter, master and project are references, so
 * those objects must outlive the callbacks. mainWindow is called only when a command runs, so the
 * main window can be created after these callbacks. Address-book choices are returned to callers
 * as AddressBookChoice code and name pairs.
 */
#include "masters/MasterWindows.h"

#include "masters/MUnit012.h"
#include "masters/MUnit013.h"
#include "masters/MUnit108.h"
#include "project/project.h"
#include "project/project_files.h"

namespace tavel::ui {

namespace {

// The fire-resistance list is address-book kind 6.
constexpr int kFireResistanceKind = 6;

// The open project's folder; empty when no project is open.
std::filesystem::path projectFolderOf(const project::Project& project) {
    return project.isOpen() ? project::projectFolderPath(project) : std::filesystem::path();
}

} // namespace

std::function<void(QWidget*)> dealerMasterOpener(const MasterWindowServices& s) {
    return [s](QWidget* parent) {
        // The dealer window gets the program folder and the project folder, which is empty when no
        // project is open.
        TMForm012::run(s.prompter, {s.programFolder, projectFolderOf(s.project)}, parent);
    };
}

std::function<std::optional<AddressBookChoice>(int, QWidget*)>
addressBookOpener(const MasterWindowServices& s) {
    return [s](int kind, QWidget* parent) -> std::optional<AddressBookChoice> {
        std::optional<masters::AddressEntry> chosen =
            TMForm108::choose(s.prompter, s.programFolder, kind, parent);
        if (!chosen)
            return std::nullopt;
        return AddressBookChoice{chosen->code, chosen->name};
    };
}

void addMasterOperations(ShellOperations& o, const MasterWindowServices& s) {
    // The opener is built once, when the operation is made, and reused on every call.
    o.dealerMaster = [s, open = dealerMasterOpener(s)] { open(s.mainWindow()); };
    o.unitPrices = [s] { TMForm013::run(s.prompter, s.master, s.programFolder, s.mainWindow()); };
    o.fireResistanceList = [s](QWidget* parent) {
        (void)TMForm108::choose(s.prompter, s.programFolder, kFireResistanceKind, parent);
    };
    o.projectDealerOfficeCode = [s] {
        // An empty string stands for a project with no stored dealer.
        auto dealer = masters::readProjectDealer(projectFolderOf(s.project));
        return dealer ? dealer->record.officeCode : std::string();
    };
    o.firstMasterDealerOfficeCode = [s] {
        // Takes the master's first dealer; an empty string comes back when loading fails or the
        // master has no dealers.
        auto list = masters::loadDealerMaster(s.programFolder);
        return list && !list->dealers.empty() ? list->dealers.front().officeCode : std::string();
    };
}

void equipProjectInfoWindow(TMForm105& window, const MasterWindowServices& s) {
    window.setDealerChooser(dealerMasterOpener(s));
    window.setAddressBook(addressBookOpener(s));
}

} // namespace tavel::ui
