// What the main window is given: the folders, the ports, and the operations of the other
// subsystems it calls. An operation that is not provided leaves its commands disabled.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "config/shell_commands.h"
#include "project/lifecycle_ports.h"

class QWidget;

namespace tavel::base {
class Prompter;
class Processes;
} // namespace tavel::base

namespace tavel::ui {

class Desktop;

// The open project as the main window shows it. The project lifecycle keeps it; the window
// holds no copy, so its commands cannot drift from the project.
struct ProjectState {
    bool open = false;          // the project-open flag
    bool folderPending = false; // a project built in memory whose folder is still to be made
    project::CommandState commands;
};

struct ShellOperations {
    // Project lifecycle. Without projectState no project is ever open.
    std::function<ProjectState()> projectState;
    // The window shows a list window on its own; a list window was created or closed.
    std::function<void()> listWindowShown;
    std::function<void(int category, bool exists)> listWindowChanged;
    std::function<void()> newProject;
    std::function<void()> openProject;
    std::function<void()> saveProject;
    std::function<void()> saveProjectAs;
    std::function<void()> changeHeader;
    std::function<bool()> closeProject;               // true when the close was refused
    std::function<void(int category)> reopenCategory; // -1: all categories
    std::function<void(int sortState)> setProjectSortState;
    // The program's current factory number: the factory of the open project (a project's header
    // sets it), else the one chosen in the factory lists.
    std::function<int()> currentFactory;
    std::function<void(int factory)> setCurrentFactory;
    std::function<std::filesystem::path()> projectFolder;
    std::function<std::string()> projectFactoryName; // CP932, from the header
    std::function<std::string()> projectDisplayName; // CP932

    // The list window of a category (0, 1, 3, 4, 6), shown inside the main window.
    std::function<QWidget*(int category)> createListWindow;
    std::function<void(int category)> reloadCategory;

    // Drawing-data import
    std::function<void()> importDrawing;

    // Printing: the print kind dialog (nothing when cancelled), the marked rows of the list
    // windows, the print window with its window tag.
    std::function<std::optional<int>()> choosePrintKind;
    std::function<void()> clearMarkedRows;
    std::function<void(int category)> collectMarkedRows;
    std::function<void(int windowTag)> openPrintWindow;
    std::function<std::optional<config::MapExportFields>()> mapExportFields;

    // Output and sending
    std::function<void()> exportCsv;
    std::function<void()> sendOrder;

    // Master data
    std::function<void()> dealerMaster;
    std::function<void()> unitPrices;
    std::function<void(QWidget* parent)> fireResistanceList;  // address book kind 6, maintenance
    std::function<std::string()> projectDealerOfficeCode;     // of BDairi.dat
    std::function<std::string()> firstMasterDealerOfficeCode; // of the dealer master
    std::function<void(int factory)> openMasterTables;
    std::function<void()> closeMasterDatabase;
};

struct ShellContext {
    std::filesystem::path programFolder;
    std::filesystem::path perUserFolder;
    std::filesystem::path homeFolder;
    QString version;     // four numbers joined by points
    QString programFile; // whose date the version labels show
    base::Prompter& prompter;
    base::Processes& processes;
    Desktop& desktop;
    ShellOperations operations;
};

} // namespace tavel::ui
