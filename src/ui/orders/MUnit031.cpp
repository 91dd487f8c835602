// TMForm031: stock items of a light panel, spare order or board part.
#include "orders/MUnit031.h"

#include "orders/StrSortGrid.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/project.h"

namespace tavel::ui {

// The base window receives the stock-item column layout and takes over the owner, which the
// methods below read back as m_owner.
TMForm031::TMForm031(project::Project& project, const project::MasterDb& master,
                     base::Prompter& prompter, orders::ItemOwner owner, QWidget* parent)
    : ItemEntryWindow(project, master, prompter, std::move(owner), orders::kStockItemColumns,
                      parent) {
    setObjectName(QStringLiteral("MForm031"));
    setWindowTitle(fromCp932(orders::stockItemCaption(m_owner.category, project.displayName())));
    resize(722, 409);
    // Both sort orders are allowed, and the six widths pair up in order with the six column
    // captions.
    auto* grid = named(new TStrSortGrid, "Pelta1SG");
    grid->setSortOps(orders::SortOps::Both);
    grid->setColumns({QStringLiteral("  種類"), QStringLiteral("  寸法"),
                      QStringLiteral("  ｍ3/枚"), QStringLiteral(" タイプ"),
                      QStringLiteral("  割符"), QStringLiteral("  枚数")},
                     {141, 177, 85, 106, 79, 68});
    // No extra buttons go into the frame, unlike the fitting window.
    buildFrame(grid, QStringLiteral("枚数変更："), {});
}

// On a master-database error the grid is left unfilled and the error goes back unshown. An empty
// Status means success.
base::Status TMForm031::load() {
    auto list = orders::loadStockItems(m_master, m_project, m_owner);
    if (!list)
        return base::fail(list.error());
    showList(*list);
    return {};
}

void TMForm031::okClick() {
    if (!storeRows())
        return;
    // The category's item block is put in order only after the rows are stored, and the window
    // closes only after both steps.
    orders::sortItemBlock(m_project, m_owner.category);
    accept();
}

} // namespace tavel::ui
