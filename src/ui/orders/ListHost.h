// What the order list windows are given by the windows around them: one operation per command
// that leads to another window. A command whose operation is not given stays disabled, so a
// window of a later subsystem plugs in here and its commands come alive.
#pragma once

#include <functional>

#include "orders/list_commands.h"

namespace tavel::ui {

enum class EntryMode { New, Edit };

struct ListHost {
    // The part entry of a category (TMForm020 panels, TMForm021 light panels, spare orders,
    // boards and fittings, TMForm022 corners) for a 0-based record index; true when it was
    // closed with OK, which means it wrote the part record.
    std::function<bool(int category, int index, EntryMode mode)> enterPart;
    // The pieces of the part at a 1-based row: the panel size list TMForm300 (categories 0
    // and 4).
    std::function<void(int category, int row)> openPanelSizes;
    // The items of the part at a 1-based row: the stock-item window TMForm031 (categories 1 to
    // 3) or the fitting window TMForm033 (6).
    std::function<void(int category, int row)> openItems;
    // The print window TMForm104 with its tag (a print kind or a category number).
    std::function<void(int windowTag)> openPrintWindow;
    // The main window's print of a category with the print kind chosen last.
    std::function<void(int category)> printCategory;
    // The data tidy-up of the marked parts of a category (compiled and sorted size records).
    std::function<void(int category)> tidyUp;
    // The delivery map: Sitemap.Ini written and the map program started.
    std::function<void()> mapExport;

    // The window of a category's pieces or items.
    const std::function<void(int category, int row)>& partData(int category) const {
        return category == 0 || category == 4 ? openPanelSizes : openItems;
    }
    orders::Provided provided(int category) const {
        return {bool(enterPart),       bool(partData(category)),
                bool(openPrintWindow), bool(printCategory),
                bool(tidyUp),          bool(mapExport)};
    }
};

} // namespace tavel::ui
