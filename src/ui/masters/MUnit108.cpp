/*
 * Shows one kind of address-book list in a dialog where entries are added, inserted, edited,
 * deleted, sorted, saved and chosen. Each command first copies the list's selection into the
 * AddressBook with takeSelection, then calls the book, then rebuilds every row from the book with
 * fillList. The book therefore holds the entries, the selection and the changed flag, and the
 * widget only mirrors it. Entry editing goes through m_editEntry, which is TMForm109 unless
 * replaced, wrapped by m_editEntryShown. Closing by cancel, by the window's close button or by
 * choosing always passes the book's mayClose check, which can keep the window open.
 */
#include "masters/MUnit108.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "masters/MUnit109.h"
#include "masters/ReportList.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm108::TMForm108(base::Prompter& prompter, std::filesystem::path programFolder, int kind,
                     QWidget* parent)
    : QDialog(parent), m_book(prompter, std::move(programFolder), kind) {
    setObjectName(QStringLiteral("TMForm108"));
    resize(625, 488);
    const masters::AddressKind& k = m_book.kindInfo();
    setWindowTitle(QString::fromUtf8(k.caption));
    // The default editor opens TMForm109 for the book's kind with this window as parent, so it
    // lands on this window's bottom-right corner.
    m_editEntry = [this](const masters::AddressEntry& entry) {
        return TMForm109::edit(m_book.kind(), entry, this);
    };
    // The wrapper looks up m_editEntry when it is called, not when it is built, so an editor set
    // later with setEntryDialog still takes effect.
    m_editEntryShown = [this](const masters::AddressEntry& entry) {
        // An entry being added is shown, selected, while its dialog is open.
        fillList();
        return m_editEntry(entry);
    };

    m_list = makeReportList(
        "DataLV",
        {{QString::fromUtf8(k.firstColumn), 100}, {QString::fromUtf8(k.secondColumn), 500}}, this);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
    } commands[] = {
        {"AddB", "追加"}, {"InsB", "挿入"}, {"EditB", "編集"}, {"DelB", "削除"}, {"SaveB", "保存"}};
    // Tags count from 1 in array order (AddB 1, InsB 2, EditB 3, DelB 4, SaveB 5), matching
    // buttonCommand's switch; reordering the array changes what each button runs.
    int tag = 0;
    for (const auto& c : commands) {
        auto* b = tagged(named(new QPushButton(QString::fromUtf8(c.caption), this), c.name), ++tag);
        connect(b, &QPushButton::clicked, this, [this, tag] { buttonCommand(tag); });
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // Tag 5 is SaveB, kept so fillList can enable it only while the book has unsaved changes.
        if (tag == 5)
            m_saveB = b;
    }
    buttons->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("選択"), this), "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelBB");
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TMForm108::chooseClick);
    connect(cancel, &QPushButton::clicked, this, &TMForm108::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("DataPM"));
    // Each action is also added to the dialog itself so its shortcut works without the menu open;
    // WidgetWithChildrenShortcut limits the key to this dialog and its children.
    auto item = [&](const char* name, const char* caption, QKeySequence key, auto handler) {
        QAction* a = popup->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // Actions that need a row go into m_selectionActions, which refreshPopup enables only while a
    // row is selected; AddMI stays out because adding needs no row.
    m_selectionActions << item("SelectMI", "選択", QKeySequence(Qt::Key_Return),
                               [this] { chooseClick(); });
    item("AddMI", "追加", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { buttonCommand(1); });
    m_selectionActions << item("InstMI", "挿入", QKeySequence(Qt::CTRL | Qt::Key_Insert),
                               [this] { buttonCommand(2); });
    m_selectionActions << item("EditMI", "編集", QKeySequence(Qt::SHIFT | Qt::Key_Return),
                               [this] { buttonCommand(3); });
    m_selectionActions << item("DeleteMI", "削除", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                               [this] { buttonCommand(4); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TMForm108::refreshPopup);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TMForm108::chooseClick);
    // The selection is handed to the book before sorting. Header sections are 0-based and the
    // book's columns 1-based, so a click on the first column sorts by 1.
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        takeSelection();
        m_book.sortByColumn(section + 1);
        fillList();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // The entries must be loaded before the first fill, or the list would open empty.
    m_book.load();
    fillList();
}

// Rows are rebuilt in the book's order, so a row index equals an entry index; this lets the book's
// selected index pick the top-level item directly.
void TMForm108::fillList() {
    m_list->clear();
    for (const masters::AddressEntry& e : m_book.entries())
        m_list->addTopLevelItem(new QTreeWidgetItem({fromCp932(e.code), fromCp932(e.name)}));
    if (m_book.selected()) {
        QTreeWidgetItem* item = m_list->topLevelItem(static_cast<int>(*m_book.selected()));
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
    }
    m_saveB->setEnabled(m_book.changed());
    refreshPopup();
}

void TMForm108::takeSelection() {
    // selectedRow's -1 for no selection becomes an empty optional for the book.
    const int row = selectedRow(m_list);
    m_book.select(row < 0 ? std::nullopt : std::optional<std::size_t>(row));
}

void TMForm108::refreshPopup() {
    const bool selected = selectedRow(m_list) >= 0;
    for (QAction* a : m_selectionActions)
        a->setEnabled(selected);
}

// Tags 1 to 3 get the showing editor; an unknown tag changes nothing but still refills the list.
void TMForm108::buttonCommand(int tag) {
    takeSelection();
    switch (tag) {
    case 1:
        m_book.add(m_editEntryShown);
        break;
    case 2:
        m_book.insert(m_editEntryShown);
        break;
    case 3:
        m_book.edit(m_editEntryShown);
        break;
    case 4:
        m_book.remove();
        break;
    case 5:
        m_book.save();
        break;
    default:
        break;
    }
    fillList();
    m_list->setFocus();
}

// When the book has no choice or refuses to close, the window stays open with the list redrawn and
// focused.
void TMForm108::chooseClick() {
    takeSelection();
    // Closing with the choice asks about unsaved changes like any other closing.
    if (m_book.choose() && m_book.mayClose()) {
        accept();
        return;
    }
    fillList();
    m_list->setFocus();
}

// Routing cancel and Esc through close() sends them through closeEvent's unsaved-changes check.
void TMForm108::reject() {
    close();
}

// When closing is refused, the event is ignored and the list is redrawn from the book. Otherwise
// the base QDialog::reject sets the Rejected result; calling the override here would loop back
// into close().
void TMForm108::closeEvent(QCloseEvent* event) {
    if (!m_book.mayClose()) {
        event->ignore();
        fillList();
        return;
    }
    event->accept();
    QDialog::reject();
}

// Returns nothing unless the dialog ends Accepted, which only chooseClick does; the entry then
// comes from the book's chosen().
std::optional<masters::AddressEntry> TMForm108::choose(base::Prompter& prompter,
                                                       const std::filesystem::path& programFolder,
                                                       int kind, QWidget* caller) {
    TMForm108 window(prompter, programFolder, kind, caller);
    placeAtBottomRightOf(&window, caller);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.book().chosen();
}

} // namespace tavel::ui
