// Menus, speed buttons and their enabling.
#include "orders/list_commands.h"

namespace tavel::orders {

namespace {

using C = ListCommand;

// Commands that are not print kinds get printKind -1, and none of them has children.
MenuItem item(C command, std::string_view name, std::string_view caption,
              std::string_view shortcut = {}, bool separatorAfter = false) {
    MenuItem m{command, name, caption, shortcut, -1, separatorAfter, {}};
    return m;
}

MenuItem kind(std::string_view name, std::string_view caption, int printKind) {
    MenuItem m = item(C::PrintKind, name, caption);
    m.printKind = printKind;
    return m;
}

// The panel window's print submenu: the print window's tag of each kind, and the map.
const std::vector<MenuItem>& printKinds() {
    // Built once and shared. The panel submenu copies it, and the submenu's enabling check reads
    // it.
    static const std::vector<MenuItem> kinds = {
        kind("Prn1MIp", "注文書", 0),      kind("Prn2MIp", "割符対応表", 10),
        kind("Prn3MIp", "使用数量", 11),   kind("Prn5MIp", "金額", 13),
        kind("Prn4MIp", "物件管理表", 12), item(C::MapExport, "N2", "搬入地図"),
    };
    return kinds;
}

std::vector<MenuItem> panelMenu() {
    // A separator follows the submenu, and its children are the print kinds and the map export.
    MenuItem submenu = item(C::PrintSubmenu, "PrintMIp", "印  刷", {}, true);
    submenu.children = printKinds();
    return {
        item(C::NewPart, "AddMIp", "部位の入力"),
        item(C::EditPart, "EditMip", "部位の修正", {}, true),
        item(C::Cut, "CutMIp", "部位の切り取り", "Ctrl+X"),
        item(C::Copy, "CopyMIp", "部位のコピー", "Ctrl+C"),
        item(C::Paste, "PasteMIp", "部位の貼り付け", "Ctrl+V", true),
        item(C::Delete, "DelMIp", "部位の削除", "Ctrl+Del", true),
        item(C::PartData, "pEditMIp", "パネルデータ編集", {}, true),
        submenu,
        item(C::TidyUp, "pArrangeMIp", "データ整理"),
    };
}

// The print entry is followed by a separator only when the tidy-up entry comes after it.
std::vector<MenuItem> otherMenu(const ListVariant& variant) {
    std::vector<MenuItem> items = {
        item(C::NewPart, "bAddMIp", "部位の入力"),
        item(C::EditPart, "bEditMIp", "部位の修正", {}, true),
        item(C::Cut, "bCutMIp", "部位の切り取り", "Ctrl+X"),
        item(C::Copy, "bCopyMIp", "部位のコピー", "Ctrl+C"),
        item(C::Paste, "bPasteMIp", "部位の貼り付け", "Ctrl+V", true),
        item(C::Delete, "bDelMIp", "部位の削除", "Ctrl+Del", true),
        item(C::MarkAll, "bSelMIp", "全て選択", "Ctrl+A"),
        item(C::UnmarkAll, "buSelMIp", "全て解除", {}, true),
        item(C::PartData, "dEditMIp", "データ登録・修正", {}, true),
        item(C::Print, "PrintMIp", "注文書印刷", "", variant.tidyUp),
    };
    if (variant.tidyUp)
        items.push_back(item(C::TidyUp, "pArrangeMIp", "データ整理"));
    return items;
}

// True as soon as one entry is enabled; an empty list gives false.
bool anyEnabled(const ListVariant& variant, const std::vector<MenuItem>& items,
                const ListState& state, const Provided& provided) {
    for (const MenuItem& item : items)
        if (commandEnabled(variant, item.command, state, provided))
            return true;
    return false;
}

} // namespace

std::vector<MenuItem> popupMenu(const ListVariant& variant) {
    return variant.panelItemNames ? panelMenu() : otherMenu(variant);
}

std::vector<SpeedButton> speedButtons(const ListVariant& variant) {
    return {
        {C::NewPart, "bInpSB", "入力", "部位データ入力"},
        {C::EditPart, "bEditSB", "修正", "部位データ修正"},
        variant.panelItemNames ? SpeedButton{C::PartData, "pEditSB", "編集", "パネルデータ編集"}
                               : SpeedButton{C::PartData, "dEditSB", "編集", "データ登録・修正"},
    };
}

bool commandEnabled(const ListVariant& variant, ListCommand command, const ListState& s,
                    const Provided& p) {
    // currentRow is 1-based among the parts, so row 0 and any row past count are not on a part.
    // For example, with count 5 only rows 1 to 5 are.
    const bool onPart = s.currentRow >= 1 && s.currentRow <= s.count;
    switch (command) {
    case C::NewPart:
        return p.partEntry;
    case C::EditPart:
        return p.partEntry && onPart;
    case C::PartData:
        return p.partData && onPart;
    case C::Cut:
    case C::Copy:
    case C::Delete:
    case C::UnmarkAll:
        // At least one part must be marked.
        return s.markedCount > 0;
    case C::MarkAll:
        // Enabled until every part is marked. With no parts and none marked, it is disabled.
        return s.markedCount != s.count;
    case C::Paste:
        return s.pasteEnabled;
    case C::PrintSubmenu:
        // The submenu is enabled when the print window or the map export is available to any of
        // its entries.
        return anyEnabled(variant, printKinds(), s, p);
    case C::PrintKind:
        return p.printWindow;
    case C::MapExport:
        return p.mapExport;
    case C::Print:
        // A list that prints through the shell needs printCategory; any other needs the print
        // window.
        return variant.printMenu == PrintMenu::ThroughShell ? p.printCategory : p.printWindow;
    case C::TidyUp:
        return p.tidyUp;
    }
    // Reached only for a value outside the listed commands.
    return false;
}

} // namespace tavel::orders
