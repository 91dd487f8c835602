// TStrSortGrid: header sort and arrow marks of the item grids.
#include "orders/StrSortGrid.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

#include "platform/text.h"

namespace tavel::ui {

namespace {

// "BBUP" and "BBDOWN": small filled triangles, made once on first use.
QPixmap arrow(bool up) {
    // The pixmap is 11x11 and transparent. The up triangle has its tip at (5.5,1) and its base on
    // y=9, and the down triangle is the mirror image with its base on y=2.
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (up) {
        path.moveTo(5.5, 1);
        path.lineTo(10, 9);
        path.lineTo(1, 9);
    } else {
        path.moveTo(1, 2);
        path.lineTo(10, 2);
        path.lineTo(5.5, 10);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 128));
    return pixmap;
}

const QPixmap& arrowOf(orders::SortDirection direction) {
    // These function-local statics are built on the first call, which needs a running
    // QGuiApplication for QPixmap to work.
    static const QPixmap up = arrow(true);
    static const QPixmap down = arrow(false);
    return direction == orders::SortDirection::Ascending ? up : down;
}

} // namespace

TStrSortGrid::TStrSortGrid(QWidget* parent) : QTableWidget(parent) {
    // The custom header is installed first, so the horizontalHeader() calls below configure it.
    setHorizontalHeader(new SortGridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setFixedHeight(24);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Qt's own sorting stays off. Rows are reordered only by sortByColumn, which runs on
    // sectionPressed, that is, on mouse press.
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, &TStrSortGrid::sortByColumn);
}

void TStrSortGrid::setSpacing(int pixels) {
    m_spacing = pixels;
    horizontalHeader()->viewport()->update();
}

void TStrSortGrid::setColumns(const QStringList& titles, const std::vector<int>& widths) {
    // Widths past the column count are ignored, and columns without a width keep the default
    // width.
    setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(titles);
    for (int c = 0; c < columnCount() && c < static_cast<int>(widths.size()); ++c)
        setColumnWidth(c, widths[c]);
}

QString TStrSortGrid::cellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    // A cell that has never been set has no item and reads as an empty string.
    return it ? it->text() : QString();
}

void TStrSortGrid::setCellText(int row, int column, const QString& text) {
    // A negative row or column, or a column past the end, is ignored. A row past the end grows the
    // grid, so row 5 on a 3-row grid makes it 6 rows.
    if (row < 0 || column < 0 || column >= columnCount())
        return;
    if (row >= rowCount())
        setRowCount(row + 1);
    if (QTableWidgetItem* it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

std::vector<orders::ItemRow> TStrSortGrid::itemRows() const {
    // Every grid row gives one ItemRow covering every column. Each cell is converted with toCp932,
    // and empty cells included.
    std::vector<orders::ItemRow> rows(rowCount());
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            rows[r].push_back(toCp932(cellText(r, c)));
    }
    return rows;
}

void TStrSortGrid::setItemRows(const std::vector<orders::ItemRow>& rows, int minRows) {
    // clearContents removes the items but keeps the headers. The row count then becomes
    // max(minRows, rows.size()), so minRows 20 with 3 rows leaves 17 empty rows. Values past
    // columnCount are dropped.
    clearContents();
    setRowCount(std::max(minRows, static_cast<int>(rows.size())));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columnCount() && c < static_cast<int>(rows[r].size()); ++c)
            setCellText(r, c, fromCp932(rows[r][c]));
    }
}

void TStrSortGrid::setColumnFrom(const std::vector<orders::ItemRow>& rows, int column) {
    // Only the given column is written, and only for rows present both in the grid and in rows.
    // Rows too short to reach that column are skipped.
    for (int r = 0; r < rowCount() && r < static_cast<int>(rows.size()); ++r) {
        if (column < static_cast<int>(rows[r].size()))
            setCellText(r, column, fromCp932(rows[r][column]));
    }
}

void TStrSortGrid::sortByColumn(int column) {
    // With SortOps::None or an out-of-range column, nothing changes, not even the header.
    if (m_sortOps == orders::SortOps::None || column < 0 || column >= columnCount())
        return;
    m_sortedColumn = column;
    // The title is taken at press time, and paintSection shows this stored title for the sorted
    // column.
    m_sortedTitle = model()->headerData(column, Qt::Horizontal).toString();
    // The direction moves on from the previous one whether or not the column changed, because
    // there is one m_direction per grid and not one per column.
    m_direction = orders::nextSortDirection(m_sortOps, m_direction);
    m_sorted = true;

    // order[r] is the old row index to place at new row r.
    const std::vector<int> order = orders::sortedRowOrder(itemRows(), column, m_direction);
    // takeItem detaches the items without deleting them. The same item objects are then moved to
    // their new rows, and empty cells stay empty.
    std::vector<std::vector<QTableWidgetItem*>> taken(rowCount());
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            taken[r].push_back(takeItem(r, c));
    }
    for (int r = 0; r < static_cast<int>(order.size()); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QTableWidgetItem* it = taken[order[r]][c])
                setItem(r, c, it);
        }
    }
    // The header is repainted so the arrow shows on the new column.
    horizontalHeader()->viewport()->update();
}

SortGridHeader::SortGridHeader(TStrSortGrid* grid)
    : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

void SortGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    // The save/restore pair keeps the fill, pen, font and clip from carrying over to other
    // sections.
    painter->save();
    painter->fillRect(rect, moneyGreen());
    painter->setPen(palette().color(QPalette::Mid));
    // The right and bottom edges are drawn in the Mid colour as cell borders.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::WindowText));
    painter->setFont(font());
    const bool sorted = m_grid->isSorted() && logicalIndex == m_grid->sortedColumn();
    const QString title = sorted ? m_grid->sortedTitle()
                                 : model()->headerData(logicalIndex, Qt::Horizontal).toString();
    // The text is inset 1px on the left and right, 2px at the top and 1px at the bottom.
    const QRect textRect(rect.left() + 1, rect.top() + 2, rect.width() - 2, rect.height() - 3);
    painter->setClipRect(rect.adjusted(0, 0, -1, -1));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
    if (sorted) {
        // For a title 40px wide with spacing 10, the arrow starts at left+51.
        const int x =
            rect.left() + QFontMetrics(font()).horizontalAdvance(title) + 1 + m_grid->spacing();
        // The arrow is centred on the text line: with a font height of 16 its top is at
        // +2+(16-11)/2 = +4.
        painter->drawPixmap(x, rect.top() + 2 + (QFontMetrics(font()).height() - 11) / 2,
                            arrowOf(m_grid->direction()));
    }
    painter->restore();
}

} // namespace tavel::ui
