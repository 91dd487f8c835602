// The quantity editing that the three item windows share: the quantity box follows the
// remembered grid row, Enter and "修正" write the box into that row, leaving the box writes it
// and shows the total.
#pragma once

#include <QObject>
#include <QPointer>

#include "base/prompter.h"
#include "orders/items.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace tavel::ui {

class TStrSortGrid;

class ItemQuantityEditor : public QObject {
    Q_OBJECT

public:
    ItemQuantityEditor(TStrSortGrid* grid, QLineEdit* box, QAbstractButton* editButton,
                       QLabel* totalLabel, const orders::ItemColumns& columns,
                       base::Prompter& prompter, QObject* parent = nullptr);

    int rememberedRow() const { return m_row; }
    // The box shows the quantity of the remembered row.
    void refreshBox();
    // The box's lenient number into the quantity of the remembered row, when it holds an item.
    void writeBox();
    // The sum of the quantities followed by "]"; a cell that is not a whole number is shown
    // as an error and leaves the label as it was. False then.
    bool showTotal();
    // Leaving the box: its value is written first, so that the total includes it.
    void leaveBox();

signals:
    // After Enter in the box or "修正" wrote the box into the grid.
    void quantityEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();

    QPointer<TStrSortGrid> m_grid;
    QPointer<QLineEdit> m_box;
    QPointer<QLabel> m_total;
    // The watched objects by identity only: an event may come while one of them is being
    // destroyed, when it must no longer be used as its own class.
    const QObject* m_gridObject;
    const QObject* m_viewportObject;
    const QObject* m_boxObject;
    orders::ItemColumns m_columns;
    base::Prompter& m_prompter;
    int m_row = 0;
};

} // namespace tavel::ui
