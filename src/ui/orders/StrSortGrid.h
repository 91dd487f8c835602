// TStrSortGrid: the string grid of the item windows, which sorts its rows when a header cell
// is pressed and marks the sorted column with a direction arrow.
#pragma once

#include <QColor>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <vector>

#include "orders/items.h"
#include "orders/items_sort.h"

namespace tavel::ui {

// The colour of the fixed (header) row of the item grids and of the windows' sort sample.
inline QColor moneyGreen() {
    return QColor(192, 220, 192);
}

// Grid rows are numbered from 0 below the header (the documented row 1 is row 0 here). Cell
// texts cross into the core as CP932 rows.
class TStrSortGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TStrSortGrid(QWidget* parent = nullptr);

    orders::SortOps sortOps() const { return m_sortOps; }
    void setSortOps(orders::SortOps ops) { m_sortOps = ops; }
    // Pixels between the header text of the sorted column and its arrow.
    int spacing() const { return m_spacing; }
    void setSpacing(int pixels);

    void setColumns(const QStringList& titles, const std::vector<int>& widths);
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);

    // The rows as the core reads them, and a refill with at least minRows rows.
    std::vector<orders::ItemRow> itemRows() const;
    void setItemRows(const std::vector<orders::ItemRow>& rows, int minRows);
    // The quantities of a column written back from core rows of the same order.
    void setColumnFrom(const std::vector<orders::ItemRow>& rows, int column);

    // Sorts by a column as a press on its header does (nothing for soNon).
    void sortByColumn(int column);

    bool isSorted() const { return m_sorted; }
    int sortedColumn() const { return m_sortedColumn; }
    orders::SortDirection direction() const { return m_direction; }
    QString sortedTitle() const { return m_sortedTitle; }

private:
    orders::SortOps m_sortOps = orders::SortOps::Both;
    int m_spacing = 10;
    int m_sortedColumn = -1;
    bool m_sorted = false;
    QString m_sortedTitle;
    orders::SortDirection m_direction = orders::SortDirection::Ascending;
};

// The header row: money green cells with their titles, the sorted one with its arrow.
class SortGridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit SortGridHeader(TStrSortGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TStrSortGrid* m_grid;
};

} // namespace tavel::ui
