// TMForm033: fittings of a fittings part.
#include "orders/MUnit033.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "orders/ItemQuantityEditor.h"
#include "orders/MUnit034.h"
#include "orders/StrSortGrid.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/project.h"

namespace tavel::ui {

// The base window receives the fitting column layout, the same layout the narrowing window
// TMForm034 uses for the grid it is handed.
TMForm033::TMForm033(project::Project& project, const project::MasterDb& master,
                     base::Prompter& prompter, orders::ItemOwner owner, QWidget* parent)
    : ItemEntryWindow(project, master, prompter, std::move(owner), orders::kFittingColumns,
                      parent) {
    setObjectName(QStringLiteral("MForm033"));
    setWindowTitle(fromCp932(orders::fittingCaption(project.displayName())));
    // The size of the screen as well, for a desktop whose window manager does not maximise.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    // The maximised state is set after the explicit resize, so the window fills the screen whether
    // or not the window manager honours the state.
    setWindowState(windowState() | Qt::WindowMaximized);
    auto* grid = named(new TStrSortGrid, "KanaSG");
    setUpFittingGrid(grid, 456);
    m_vButton = named(new QPushButton(QStringLiteral("おやじ")), "VButton");
    m_vButton->setAutoDefault(false);
    // The narrowing button is enabled only when the owner's product is kNarrowedFittingProduct.
    // For every other product it stays disabled.
    m_vButton->setEnabled(m_owner.productCode == orders::kNarrowedFittingProduct);
    buildFrame(grid, QStringLiteral("数変更："), {m_vButton});
    connect(m_vButton, &QPushButton::clicked, this, &TMForm033::narrowClick);
}

base::Status TMForm033::load() {
    auto list = orders::loadFittings(m_master, m_project, m_owner);
    if (!list)
        return base::fail(list.error());
    showList(*list);
    return {};
}

// The total and the quantity box are refreshed only once the window is shown, so they reflect the
// rows that load() put in before exec.
void TMForm033::showEvent(QShowEvent* event) {
    ItemEntryWindow::showEvent(event);
    m_editor->showTotal();
    m_editor->refreshBox();
}

// Unlike the stock-item window, nothing is re-sorted after storing.
void TMForm033::okClick() {
    if (storeRows())
        accept();
}

void TMForm033::narrowClick() {
    // The dialog is given this window's own grid. exec blocks until it closes, whichever way it is
    // closed.
    TMForm034 narrowing(m_grid, m_master, m_prompter, this);
    narrowing.exec();
    // The narrowing window wrote its quantities into this grid.
    m_editor->showTotal();
    m_editor->refreshBox();
}

} // namespace tavel::ui
