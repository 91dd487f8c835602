/*
 * Builds and runs a modal table dialog for picking one row, and returns that row's index or
 * nothing. Typing in the search field runs a filter that hides rows that do not match and moves
 * the selection to the first visible row. Selection changes then enable OK and pass the row to
 * rowChosen. Every widget is a child of the dialog, which lives on the stack, so the pointers
 * captured by the lambdas and the connections end when choose returns.
 */
#include "chooser.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace siblings {

namespace {

// This is the matching key: hyphens, ASCII spaces and ideographic spaces (U+3000) are dropped. So
// a typed "060 0001" matches a row joined as "060-0001 ...", because both become "0600001...".
QString searchable(QString text) {
    return text.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QChar(0x3000));
}

} // namespace

std::optional<int> choose(const ChooserContent& content) {
    // Without a QApplication no dialog can be shown, so nothing is chosen.
    if (!QApplication::instance())
        return std::nullopt;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(content.objectName);
    dialog.setWindowTitle(content.title);
    auto* layout = new QVBoxLayout(&dialog);

    auto* searchRow = new QHBoxLayout;
    auto* search = new QLineEdit(content.search, &dialog);
    search->setObjectName(QStringLiteral("SearchE"));
    searchRow->addWidget(new QLabel(QStringLiteral("検索："), &dialog));
    searchRow->addWidget(search, 1);
    layout->addLayout(searchRow);
    if (!content.searchable) {
        search->hide();
        // itemAt(0) is the label, which was added before the field, so it is hidden along with the
        // field.
        searchRow->itemAt(0)->widget()->hide();
    }

    auto* table = new QTableWidget(static_cast<int>(content.rows.size()),
                                   static_cast<int>(content.headers.size()), &dialog);
    table->setObjectName(QStringLiteral("ChoiceList"));
    table->setHorizontalHeaderLabels(content.headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(content.rows.size()); ++r)
        for (int c = 0; c < content.rows[r].size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(content.rows[r][c]));
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table, 1);
    if (content.extra)
        layout->addWidget(content.extra(&dialog));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-clicking a row accepts the dialog with that row as the choice.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);

    auto chosenRow = [table]() -> int {
        const auto rows = table->selectionModel()->selectedRows();
        // -1 means no row is selected; with single selection the first selected row is the only
        // one.
        return rows.isEmpty() ? -1 : rows.front().row();
    };
    // The rows that match the search; the first of them is chosen when the chosen one is
    // hidden, none when nothing matches.
    auto filter = [&content, table, search, ok, chosenRow] {
        const QString wanted = searchable(search->text());
        for (int r = 0; r < table->rowCount(); ++r)
            table->setRowHidden(r, !searchable(content.rows[r].join(QLatin1Char(' ')))
                                        .contains(wanted, Qt::CaseInsensitive));
        const auto selected = table->selectionModel()->selectedRows();
        // A selection that is still visible is kept, and OK keeps the state that the selection
        // handler last gave it.
        if (!selected.isEmpty() && !table->isRowHidden(selected.front().row()))
            return;
        table->clearSelection();
        for (int r = 0; r < table->rowCount(); ++r)
            if (!table->isRowHidden(r)) {
                table->selectRow(r);
                break;
            }
        ok->setEnabled(chosenRow() >= 0);
    };
    QObject::connect(search, &QLineEdit::textChanged, &dialog, filter);
    QObject::connect(table, &QTableWidget::itemSelectionChanged, &dialog, [&, ok] {
        const int row = chosenRow();
        ok->setEnabled(row >= 0);
        if (row >= 0 && content.rowChosen)
            content.rowChosen(row);
    });
    // The order matters: OK starts disabled, and preselecting fires the selection handler, which
    // enables OK and calls rowChosen. filter then applies the starting search and may replace the
    // preselected row with the first match.
    ok->setEnabled(false);
    if (content.preselected >= 0)
        table->selectRow(content.preselected);
    filter();
    dialog.resize(560, content.searchable ? 360 : 220);
    // An accepted dialog with no selected row also yields nothing.
    if (dialog.exec() != QDialog::Accepted || chosenRow() < 0)
        return std::nullopt;
    return chosenRow();
}

} // namespace siblings
