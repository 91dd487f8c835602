/*
 * Lists the given dealers in a sortable report list and lets the user pick one by double click or
 * by the popup's 決定. The pick is the dealer's 1-based position in the given vector, read back from
 * the number column, so sorting does not change which dealer it names. choose runs the dialog
 * modally and gives no value when the dialog is not accepted.
 */
#include "masters/MUnit015.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/numbers.h"
#include "masters/ReportList.h"
#include "platform/text.h"

namespace tavel::ui {

TMForm015::TMForm015(const std::vector<masters::DealerRecord>& dealers, base::Prompter& prompter,
                     QWidget* parent)
    : QDialog(parent), m_prompter(prompter) {
    setObjectName(QStringLiteral("TMForm015"));
    setWindowTitle(QStringLiteral("代理店データの参照"));
    resize(780, 400);
    m_list = makeReportList("DataLV",
                            {{QStringLiteral("No"), 40},
                             {QStringLiteral("代理店名"), 180},
                             {QStringLiteral("取扱店名"), 180},
                             {QStringLiteral("事務所ｺｰﾄﾞ"), 86},
                             {QStringLiteral("代理店ｺｰﾄﾞ"), 86},
                             {QStringLiteral("提出先"), 180}},
                            this);
    // Numbers start at 1, so the third dealer shows as "  3".
    int slot = 0;
    for (const masters::DealerRecord& d : dealers) {
        // Padded so that the text order of the numbers is their numeric order.
        auto* item = new QTreeWidgetItem({QStringLiteral("%1").arg(++slot, 3), fromCp932(d.name),
                                          fromCp932(d.storeName), fromCp932(d.officeCode),
                                          fromCp932(d.dealerCode), fromCp932(d.addressee)});
        m_list->addTopLevelItem(item);
    }
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    connect(popup->addAction(QStringLiteral("決定")), &QAction::triggered, this,
            &TMForm015::chooseSelected);
    connect(popup->addAction(QStringLiteral("ｷｬﾝｾﾙ")), &QAction::triggered, this, &QDialog::reject);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TMForm015::chooseSelected);
    // Header sections are 0-based, while the sort state counts columns from 1.
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortReportItems(m_list, m_sort.click(section + 1)); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

void TMForm015::chooseSelected() {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // With no selection the user is told so, and the dialog stays open.
    if (selected.isEmpty()) {
        m_prompter.inform("データを選択してください");
        return;
    }
    // lenientNumber reads the padded number text back, so the row is the dealer's 1-based position
    // in the list as it was given.
    m_chosenRow = static_cast<int>(base::lenientNumber(toCp932(selected.first()->text(0))));
    accept();
}

std::optional<int> TMForm015::choose(const std::vector<masters::DealerRecord>& dealers,
                                     base::Prompter& prompter, QWidget* parent) {
    TMForm015 dialog(dealers, prompter, parent);
    // Any close other than accept, including the popup's ｷｬﾝｾﾙ, gives no value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenRow();
}

} // namespace tavel::ui
