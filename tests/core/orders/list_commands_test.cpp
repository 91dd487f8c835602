// The list windows as data: variants, menus, speed buttons and the enabling of the commands.
#include <gtest/gtest.h>

#include <string>

#include "orders/list_commands.h"

using namespace tavel::orders;
using C = ListCommand;

namespace {

// Renders a menu as one string: each name, its shortcut in parentheses, its children in brackets
// (built recursively), then " | " after a separator or a single space otherwise. The result always
// ends with a space.
std::string layout(const std::vector<MenuItem>& items) {
    std::string out;
    for (const MenuItem& item : items) {
        out += std::string(item.name);
        if (!item.shortcut.empty())
            out += "(" + std::string(item.shortcut) + ")";
        if (!item.children.empty())
            out += "[" + layout(item.children) + "]";
        out += item.separatorAfter ? " | " : " ";
    }
    return out;
}

} // namespace

// Category 5 has no list window, so listVariantOf(5) is null. The second column title is the same
// for categories 0 and 4 and different for category 3.
TEST(ListVariants, OnePerCategoryWithAWindow) {
    std::string names;
    for (const ListVariant& v : listVariants())
        names += std::string(v.formName) + ":" + std::to_string(v.category) + " ";
    EXPECT_EQ(names, "MForm004:0 MForm005:1 MForm006:2 MForm007:3 MForm008:4 MForm010:6 ");
    EXPECT_EQ(listVariantOf(5), nullptr);
    EXPECT_EQ(listVariantOf(4)->workFileStem, "Past008");
    EXPECT_EQ(listVariantOf(6)->activeListNumber, 6);
    EXPECT_EQ(columnTitles(*listVariantOf(0))[1], "部位");
    EXPECT_EQ(columnTitles(*listVariantOf(4))[1], "部位");
    EXPECT_EQ(columnTitles(*listVariantOf(3))[1], "製品");
}

// The category 0 menu uses unprefixed names and a print submenu. Categories 4 and 1 use b-prefixed
// items and add select-all, and category 1 has no arrange item.
TEST(ListCommands, PopupMenus) {
    EXPECT_EQ(layout(popupMenu(*listVariantOf(0))),
              "AddMIp EditMip | CutMIp(Ctrl+X) CopyMIp(Ctrl+C) PasteMIp(Ctrl+V) | "
              "DelMIp(Ctrl+Del) | pEditMIp | PrintMIp[Prn1MIp Prn2MIp Prn3MIp Prn5MIp Prn4MIp N2 ] "
              "| pArrangeMIp ");
    EXPECT_EQ(layout(popupMenu(*listVariantOf(4))),
              "bAddMIp bEditMIp | bCutMIp(Ctrl+X) bCopyMIp(Ctrl+C) bPasteMIp(Ctrl+V) | "
              "bDelMIp(Ctrl+Del) | bSelMIp(Ctrl+A) buSelMIp | dEditMIp | PrintMIp | pArrangeMIp ");
    EXPECT_EQ(layout(popupMenu(*listVariantOf(1))),
              "bAddMIp bEditMIp | bCutMIp(Ctrl+X) bCopyMIp(Ctrl+C) bPasteMIp(Ctrl+V) | "
              "bDelMIp(Ctrl+Del) | bSelMIp(Ctrl+A) buSelMIp | dEditMIp | PrintMIp ");
    std::string kinds;
    const auto panelMenu = popupMenu(*listVariantOf(0));
    // Item 7 is PrintMIp. The print kinds follow submenu order, so Prn5 carries 13 before Prn4's
    // 12, and N2 carries -1.
    for (const MenuItem& item : panelMenu[7].children)
        kinds += std::to_string(item.printKind) + " ";
    EXPECT_EQ(kinds, "0 10 11 13 12 -1 ");
    EXPECT_EQ(speedButtons(*listVariantOf(0))[2].name, "pEditSB");
    EXPECT_EQ(speedButtons(*listVariantOf(6))[2].hint, "データ登録・修正");
}

// The first state field is the current row: 0 and rows past the part count disable EditPart and
// PartData. Cut, Copy and Delete need a non-zero third field. MarkAll needs it below the part
// count. Paste follows the fourth field whatever the row.
TEST(ListCommands, Enabling) {
    const ListVariant& panel = *listVariantOf(0);
    const ListVariant& corner = *listVariantOf(4);
    Provided all{true, true, true, true, true, true};
    struct Case {
        C command;
        ListState state;
        bool enabled;
    };
    const Case cases[] = {
        {C::NewPart, {1, 0, 0, false}, true},
        {C::EditPart, {1, 0, 0, false}, false}, // empty category
        {C::EditPart, {3, 3, 0, false}, true},
        {C::EditPart, {4, 3, 0, false}, false},
        {C::PartData, {2, 3, 0, false}, true},
        {C::PartData, {0, 3, 0, false}, false},
        {C::Cut, {1, 3, 0, false}, false},
        {C::Copy, {1, 3, 1, false}, true},
        {C::Delete, {1, 3, 2, false}, true},
        {C::UnmarkAll, {1, 3, 0, false}, false},
        {C::MarkAll, {1, 3, 3, false}, false},
        {C::MarkAll, {1, 3, 2, false}, true},
        {C::MarkAll, {1, 0, 0, false}, false},
        {C::Paste, {1, 3, 0, false}, false},
        {C::Paste, {9, 3, 0, true}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandEnabled(panel, c.command, c.state, all), c.enabled)
            << int(c.command) << " row " << c.state.currentRow;

    // Commands that lead to other windows stay disabled until the list is given them.
    const ListState onPart{1, 3, 1, true};
    Provided none;
    for (C command : {C::NewPart, C::EditPart, C::PartData, C::PrintSubmenu, C::PrintKind,
                      C::MapExport, C::Print, C::TidyUp})
        EXPECT_FALSE(commandEnabled(corner, command, onPart, none)) << int(command);
    Provided mapOnly;
    mapOnly.mapExport = true;
    // Map export alone is enough to enable the print submenu, but not to enable PrintKind.
    EXPECT_TRUE(commandEnabled(panel, C::PrintSubmenu, onPart, mapOnly));
    EXPECT_FALSE(commandEnabled(panel, C::PrintKind, onPart, mapOnly));
    Provided shellPrint;
    shellPrint.printCategory = true;
    // A print category enables Print for category 4 but not for category 1, whose menu has no
    // print submenu.
    EXPECT_TRUE(commandEnabled(corner, C::Print, onPart, shellPrint));
    EXPECT_FALSE(commandEnabled(*listVariantOf(1), C::Print, onPart, shellPrint));
}
