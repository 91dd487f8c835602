// The table of the list windows' variants.
#include "orders/list_variants.h"

#include "project/project.h"

namespace tavel::orders {

namespace {

// Builds the panel window's variant, the only one that turns on the panel rules (status colours,
// kept work files, status rewrite, condition selection, panel item names) and the submenu of print
// kinds; its activeListNumber is 0 rather than its category.
ListVariant panelVariant() {
    ListVariant v;
    v.category = project::kPanelCategory;
    v.formName = "MForm004";
    v.caption = "パネル";
    v.bigLabel = "パネル";
    v.gridName = "PanelSCGrid1";
    v.popupName = "ppM004";
    v.menuItem = "Openfile1";
    v.workFileStem = "Past004";
    v.activeListNumber = 0;
    // One width per column, kColumnCount (11) in all, in the order of columnTitles.
    v.columnWidths = {53, 62, 245, 45, 50, 86, 67, 27, 28, 46, 86};
    v.nameColumn = NameColumn::PartName;
    v.statusColours = true;
    v.keepsWorkFilesWithoutMarks = true;
    v.rewritesStatusAfterEntry = true;
    v.conditionSelection = true;
    v.panelItemNames = true;
    v.printMenu = PrintMenu::Kinds;
    v.tidyUp = true;
    return v;
}

// The names that carry the window's number: "MForm005", "ppM005", "Past005".
struct Names {
    std::string_view form, popup, workFiles;
};

// Fills only the fields every non-panel window sets; the rest keep the struct's defaults (product
// code in column 1, order sheet printing, no tidy-up) unless the caller changes them afterwards,
// as makeVariants does for the corner list.
ListVariant otherVariant(int category, Names names, std::string_view caption,
                         std::string_view bigLabel, std::string_view grid,
                         std::string_view menuItem, std::array<int, kColumnCount> widths) {
    ListVariant v;
    v.category = category;
    v.formName = names.form;
    v.popupName = names.popup;
    v.workFileStem = names.workFiles;
    v.caption = caption;
    v.bigLabel = bigLabel;
    v.gridName = grid;
    v.menuItem = menuItem;
    // Unlike the panel variant, these windows use their category as the active list number.
    v.activeListNumber = category;
    v.columnWidths = widths;
    return v;
}

std::vector<ListVariant> makeVariants() {
    // The corner variant is built apart so its extra rules (part name column, collection stopping
    // at a blank name, print through the shell, tidy-up) can be set before it goes into the table.
    ListVariant corner = otherVariant(project::kCornerCategory, {"MForm008", "ppM008", "Past008"},
                                      "ソレアコーナー", "コーナー", "ConaSCGrid", "Openfile5",
                                      {56, 53, 245, 44, 50, 86, 67, 27, 28, 46, 86});
    corner.nameColumn = NameColumn::PartName;
    corner.collectionStopsAtBlankName = true;
    corner.printMenu = PrintMenu::ThroughShell;
    corner.tidyUp = true;
    // The order here is the order listVariants returns: panel, light panel, spare order, board,
    // corner, fittings.
    return {
        panelVariant(),
        otherVariant(project::kLightPanelCategory, {"MForm005", "ppM005", "Past005"}, "ｿﾚｱﾗｲﾄ",
                     "ライト", "Pelta1SCGrid", "Openfile2",
                     {53, 54, 244, 46, 50, 86, 66, 28, 28, 45, 86}),
        otherVariant(project::kSpareOrderCategory, {"MForm006", "ppM006", "Past006"}, "予備注文",
                     "予備", "Pelta2SCGrid", "Openfile3",
                     {60, 78, 257, 46, 45, 89, 84, 30, 29, 47, 64}),
        otherVariant(project::kBoardCategory, {"MForm007", "ppM007", "Past007"}, "ルナボード",
                     "ルナボード", "SboadSCGrid", "Openfile4",
                     {56, 51, 245, 47, 48, 86, 68, 27, 28, 45, 86}),
        corner,
        otherVariant(project::kFittingsCategory, {"MForm010", "ppM010", "Past010"}, "金具　・　他",
                     "金具・その他", "KanaSCGrid", "Openfile7",
                     {52, 56, 244, 46, 46, 87, 68, 27, 28, 45, 86}),
    };
}

} // namespace

// Built once on the first call and never changed afterwards, so the references and the pointers
// from listVariantOf stay valid for the rest of the run.
const std::vector<ListVariant>& listVariants() {
    static const std::vector<ListVariant> variants = makeVariants();
    return variants;
}

// Linear search over the table; the first variant with the category wins, and a category without
// one (such as 5) gives nullptr.
const ListVariant* listVariantOf(int category) {
    for (const ListVariant& v : listVariants())
        if (v.category == category)
            return &v;
    return nullptr;
}

// Only column 1's title depends on the variant; every other title is fixed.
std::array<std::string_view, kColumnCount> columnTitles(const ListVariant& variant) {
    return {"選択",       variant.nameColumn == NameColumn::PartName ? "部位" : "製品",
            "製  品  名", "送信",
            "発注",       "納入日",
            "時刻",       "ﾋﾗ",
            "ﾎｺ",         "反転",
            "愛　称"};
}

// Decided by the category's size block in the project, not by any flag of the variant.
bool ownsPanelSizes(const ListVariant& variant) {
    return project::sizeBlockOf(variant.category).table == project::SizeTable::PanelSizes;
}

} // namespace tavel::orders
