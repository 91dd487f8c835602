/*
 * Shares the list and button helpers of the master data dialogs. makeReportList sets a QTreeWidget
 * up as a flat, read-only, single-row-selection list with clickable headers and a stretched last
 * column. sortReportItems takes every item out, lets masters::sortedOrder order their CP932 texts,
 * and puts the same items back in that order. selectedRow and buttonRow give the selected index
 * and a right-aligned button row.
 */
#include "masters/ReportList.h"

#include <QHeaderView>

#include "masters/list_sort.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

QTreeWidget* makeReportList(const char* name, const std::vector<ReportColumn>& columns,
                            QWidget* parent) {
    auto* list = named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    QStringList captions;
    for (const ReportColumn& c : columns)
        captions << c.caption;
    list->setHeaderLabels(captions);
    // Widths are applied by position, so the i-th ReportColumn sizes column i.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        list->setColumnWidth(i, columns[static_cast<std::size_t>(i)].width);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(true);
    return list;
}

// Items are always taken from the front, so items[i] and rows[i] describe the same item and one
// index from sortedOrder serves both. Taken items are re-added, not deleted. With rows "B", "A"
// and an ascending sort, the order is 1, 0 and the list reads A, B.
void sortReportItems(QTreeWidget* list, int sortValue) {
    std::vector<std::vector<std::string>> rows;
    QList<QTreeWidgetItem*> items;
    while (list->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = list->takeTopLevelItem(0);
        std::vector<std::string> texts;
        for (int c = 0; c < item->columnCount(); ++c)
            texts.push_back(toCp932(item->text(c)));
        rows.push_back(std::move(texts));
        items << item;
    }
    for (std::size_t index : masters::sortedOrder(rows, sortValue))
        list->addTopLevelItem(items[static_cast<int>(index)]);
}

int selectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // With single selection, the first selected item is the only one.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge, in the order given.
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace tavel::ui
