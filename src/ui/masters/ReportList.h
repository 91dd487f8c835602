// The report lists of the master data windows: a read-only list with whole-row selection and
// the header-click sort that the dealer chooser and the address book share.
#pragma once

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

} // namespace tavel::ui
