// The order list windows as data: one design for the categories 0, 1, 2, 3, 4 and 6, and the
// points in which each window differs (names, widths, work files, looks and menus).
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace tavel::orders {

constexpr int kColumnCount = 11;

// What column 1 of a list shows.
enum class NameColumn { PartName, ProductCode };

// How a list prints: the panel window's submenu of print kinds, the order sheet of the
// category, or the main window's print of the category with the kind chosen last.
enum class PrintMenu { Kinds, OrderSheet, ThroughShell };

struct ListVariant {
    int category = 0;
    std::string_view formName;     // object name of the window, "MForm004"
    std::string_view caption;      // window caption
    std::string_view bigLabel;     // HinsyuL
    std::string_view gridName;     // "PanelSCGrid1"
    std::string_view popupName;    // "ppM004"
    std::string_view menuItem;     // the main window's item of the category, "Openfile1"
    std::string_view workFileStem; // "Past004": "Past004B.Tmp" and "Past004S.Tmp"
    int activeListNumber = 0;
    std::array<int, kColumnCount> columnWidths{};
    NameColumn nameColumn = NameColumn::ProductCode;
    // The panel window's own rules.
    bool statusColours = false;              // red for a part status, green for conditions 10..13
    bool keepsWorkFilesWithoutMarks = false; // a copy with nothing marked leaves the files
    bool rewritesStatusAfterEntry = false;   // 2 or 3 stays 2, anything else becomes 0
    bool conditionSelection = false;         // the bottom panel PCheck instead of mark-all items
    bool panelItemNames = false;             // AddMIp, EditMip, ...; else bAddMIp, bEditMIp, ...
    // The corner list's collection of marks stops at the first row without a part name.
    bool collectionStopsAtBlankName = false;
    PrintMenu printMenu = PrintMenu::OrderSheet;
    bool tidyUp = false; // "データ整理"
};

// The variants in the order of the categories; category 5 has none.
const std::vector<ListVariant>& listVariants();
// The variant of a category, or nullptr.
const ListVariant* listVariantOf(int category);

// The header texts (UTF-8) of a variant, columns 0..10.
std::array<std::string_view, kColumnCount> columnTitles(const ListVariant& variant);

// Whether the category's linked records are panel size records (categories 0 and 4); the
// others own category data records.
bool ownsPanelSizes(const ListVariant& variant);

} // namespace tavel::orders
