// Quantity editing of the item windows over the core's quantity rules.
#include "orders/ItemQuantityEditor.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "orders/StrSortGrid.h"
#include "platform/text.h"

namespace tavel::ui {

// The grid, its viewport and the box are each watched through an event filter, and each signal
// connection uses this object as its context, so the connections end when the editor is destroyed.
ItemQuantityEditor::ItemQuantityEditor(TStrSortGrid* grid, QLineEdit* box,
                                       QAbstractButton* editButton, QLabel* totalLabel,
                                       const orders::ItemColumns& columns, base::Prompter& prompter,
                                       QObject* parent)
    : QObject(parent), m_grid(grid), m_box(box), m_total(totalLabel), m_gridObject(grid),
      m_viewportObject(grid->viewport()), m_boxObject(box), m_columns(columns),
      m_prompter(prompter) {
    // Qt passes -1 when the grid loses its current cell; that case is ignored, so m_row keeps the
    // last real row and the box keeps showing its quantity.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0)
            return;
        m_row = row;
        refreshBox();
    });
    // Enter writes the box and signals quantityEntered. Moving the focus back to the grid then
    // gives the box a FocusOut with OtherFocusReason, which eventFilter does not exclude, so
    // leaveBox writes again and refreshes the total.
    connect(box, &QLineEdit::returnPressed, this, [this] {
        enter();
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    // The button is optional: with a null editButton only Enter in the box writes the quantity.
    if (editButton)
        connect(editButton, &QAbstractButton::clicked, this, &ItemQuantityEditor::enter);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    box->installEventFilter(this);
}

void ItemQuantityEditor::refreshBox() {
    // m_row starts at 0, so before any current-cell change the box shows the quantity of grid row
    // 0.
    m_box->setText(m_grid->cellText(m_row, m_columns.quantity));
}

void ItemQuantityEditor::writeBox() {
    // A row without an item gets no quantity: it would count as a row of the list when sorted.
    if (m_row < 0 || m_row >= m_grid->rowCount() ||
        m_grid->cellText(m_row, m_columns.walk).isEmpty())
        return;
    // The box text goes to the core as CP932 and the result comes back the same way, so the cell
    // holds the core's reading of the box rather than the raw typed text.
    m_grid->setCellText(m_row, m_columns.quantity,
                        fromCp932(orders::quantityFromBox(toCp932(m_box->text()))));
}

bool ItemQuantityEditor::showTotal() {
    // The sum is taken over the grid's item rows. On an error the label keeps its old text.
    auto total = orders::quantityTotal(m_grid->itemRows(), m_columns);
    if (!total) {
        m_prompter.error(total.error());
        return false;
    }
    m_total->setText(fromCp932(orders::totalText(*total)));
    return true;
}

void ItemQuantityEditor::leaveBox() {
    // The write comes first, so a value typed but not yet entered is already in the grid when the
    // total is taken.
    writeBox();
    showTotal();
}

void ItemQuantityEditor::enter() {
    writeBox();
    // No total is shown here: that happens only when the box is left.
    emit quantityEntered();
}

bool ItemQuantityEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_boxObject && event->type() == QEvent::FocusOut) {
        // Only a move to another control of the window leaves the box; a message box or
        // another window taking the focus does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveBox();
    } else if (watched == m_viewportObject && event->type() == QEvent::MouseButtonPress) {
        refreshBox();
    } else if (watched == m_gridObject && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter in the grid moves into the box with its text selected, so typed digits
        // replace the old quantity.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_box->setFocus(Qt::OtherFocusReason);
            m_box->selectAll();
            return true;
        }
    }
    // Each event is passed on, except Return or Enter in the grid, which is consumed so the grid
    // does not act on it as well.
    return QObject::eventFilter(watched, event);
}

} // namespace tavel::ui
