// The order list windows and their place in the main window.
#include "orders/ListWindows.h"

#include "app/MUnit001.h"
#include "orders/delivery_map.h"
#include "project/project_files.h"

namespace tavel::ui {

// Only references are kept to project, prompter and clock, so they must outlive this object and
// every list window it makes.
ListWindows::ListWindows(project::Project& project, base::Prompter& prompter, base::Clock& clock,
                         std::filesystem::path programFolder)
    : m_project(project), m_prompter(prompter), m_clock(clock),
      m_programFolder(std::move(programFolder)) {}

TMForm004* ListWindows::window(int category) const {
    auto it = m_windows.find(category);
    // A window that has been deleted leaves a null QPointer behind, so it reads as nullptr while
    // its map entry stays.
    return it != m_windows.end() ? it->second.data() : nullptr;
}

TMForm004* ListWindows::create(int category) {
    const orders::ListVariant* variant = orders::listVariantOf(category);
    // A category without a list variant gets no window, and nullptr goes back to the main window.
    if (!variant)
        return nullptr;
    auto* window = new TMForm004(
        *variant, m_project,
        {m_prompter, m_clock, m_programFolder, m_host, m_shared, orders::AskPasteMode{}});
    // A second window of the same category replaces the map entry; the earlier window is not
    // closed here.
    m_windows[category] = window;
    return window;
}

void ListWindows::addOperations(ShellOperations& o) {
    o.createListWindow = [this](int category) -> QWidget* { return create(category); };
    // Clearing and collecting work together: the shared list is emptied, then each category's
    // marks are added, but only for a list window that exists.
    o.clearMarkedRows = [this] { m_shared.markedRows.clear(); };
    o.collectMarkedRows = [this](int category) {
        if (TMForm004* w = window(category))
            w->collectMarks();
    };
    o.mapExportFields = [this]() -> std::optional<config::MapExportFields> {
        // The dealer is read from the project folder each time the fields are asked for, so a
        // change there is picked up on the next export.
        return orders::mapExportFields(
            orders::readProjectDealer(project::projectFolderPath(m_project)), m_project.header());
    };
}

void ListWindows::attach(TMForm001& mainWindow, const ShellOperations& o) {
    // mainWindow is captured by reference, so it must outlive every list window that can still
    // call the host.
    m_host.mapExport = [&mainWindow] { mainWindow.mapExport(); };
    // The main window's print of a category ends in the print window: without it the command
    // would do nothing.
    if (o.openPrintWindow)
        m_host.printCategory = [&mainWindow](int category) {
            mainWindow.printCategory(category, 1);
        };
}

} // namespace tavel::ui
