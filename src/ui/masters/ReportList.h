// Parts of the master data windows: the report list, a read-only list with whole-row selection
// and the header-click sort that the dealer chooser and the address book share, and the row of
// buttons at the bottom of their dialogs.
#pragma once

#include <QHBoxLayout>
#include <QStringList>
#include <QTreeWidget>
#include <vector>

namespace tavel::ui {

// Columns by caption and width.
struct ReportColumn {
    QString caption;
    int width;
};

QTreeWidget* makeReportList(const char* name, const std::vector<ReportColumn>& columns,
                            QWidget* parent);

// Reorders the items by the core's sort of their texts (compared as CP932) with a sort value.
void sortReportItems(QTreeWidget* list, int sortValue);

// The index of the selected top-level item, or -1.
int selectedRow(const QTreeWidget* list);

// Buttons on the right of a row, in order (OK, then cancel).
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

} // namespace tavel::ui
