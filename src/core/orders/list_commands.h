// The commands of an order list window as data: its popup menu (names, captions, shortcuts,
// separators), its speed buttons, and the rule that enables each command from the list's state
// and from which operations of other windows the list has been given.
#pragma once

#include <string_view>
#include <vector>

#include "orders/list_variants.h"

namespace tavel::orders {

enum class ListCommand {
    NewPart,
    EditPart,
    Cut,
    Copy,
    Paste,
    Delete,
    MarkAll,
    UnmarkAll,
    PartData,     // the part's pieces (panel size list) or items (category data window)
    PrintSubmenu, // the panel window's "印  刷"
    PrintKind,    // one print kind of that submenu
    MapExport,    // "搬入地図"
    Print,        // "注文書印刷"
    TidyUp,       // "データ整理"
};

struct MenuItem {
    ListCommand command;
    std::string_view name;
    std::string_view caption;  // UTF-8
    std::string_view shortcut; // portable key text ("Ctrl+X"), empty for none
    int printKind = -1;        // PrintKind: the print window's tag
    bool separatorAfter = false;
    std::vector<MenuItem> children; // PrintSubmenu
};

// The popup menu of a variant, top to bottom.
std::vector<MenuItem> popupMenu(const ListVariant& variant);

struct SpeedButton {
    ListCommand command;
    std::string_view name;
    std::string_view caption;
    std::string_view hint;
};
// The three speed buttons of the top panel.
std::vector<SpeedButton> speedButtons(const ListVariant& variant);

// What other windows have given the list: each command that leads to one stays disabled
// without it.
struct Provided {
    bool partEntry = false;     // the part entry windows
    bool partData = false;      // the panel size list or the category data windows
    bool printWindow = false;   // the print window
    bool printCategory = false; // the main window's print of a category
    bool tidyUp = false;        // the data tidy-up
    bool mapExport = false;     // the delivery map
};

// The list's own state that the enabling reads.
struct ListState {
    int currentRow = 1;
    int count = 0;
    int markedCount = 0;
    bool pasteEnabled = false;
};

bool commandEnabled(const ListVariant& variant, ListCommand command, const ListState& state,
                    const Provided& provided);

} // namespace tavel::orders
