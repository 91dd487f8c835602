/*
 * Shows the dealer master as a five-column grid and turns menu, popup, tool-bar, mouse and key
 * actions into calls on the DealerMaster, which holds the data and its rules. Each change is
 * followed by fillGrid, which redraws every row from the master and then calls refreshMenus, which
 * sets the enable states from the master's menu state for the current row. The master counts rows
 * from 1 while the grid counts from 0, so each crossing between them adds or subtracts one. The
 * entry, chooser, backup and paste dialogs are reached only through the replaceable Dialogs
 * callbacks. Escape and every close command pass through closeEvent, so the master can refuse the
 * close.
 */
#include "masters/MUnit012.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "masters/MUnit014.h"
#include "masters/MUnit015.h"
#include "masters/MUnit203.h"
#include "masters/MUnit204.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

namespace {

// Pixel widths of the five grid columns, in the order of the header captions set in the
// constructor; the last column still stretches to fill the width.
constexpr int kColumnWidths[] = {33, 44, 99, 227, 245};
constexpr int kRowHeight = 22;

// The edit commands: popup caption, main-menu caption, shortcut.
struct EditCommand {
    const char* popup;
    const char* menu;
    QKeySequence shortcut;
};

// A command's tag is its 1-based position in this list, so the order must match the cases of
// menuCommand and the enabled list in refreshMenus; for example コピー is fifth, so tag 5 calls
// copyMarked and is enabled by s.copy. A null main-menu caption, as for 参照, puts the command in
// the popup only.
const std::vector<EditCommand>& editCommands() {
    static const std::vector<EditCommand> commands = {
        {"入力", "入力(&A)", {}},
        {"修正", "修正(&E)", {}},
        {"挿入", "挿入(&I)", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"切り取り", "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"コピー", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"貼り付け", "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"削除", "削除(&D)", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"全て選択(&L)", "全て選択(&L)", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"全て解除(&U)", "全て解除(&U)", {}},
        {"参照", nullptr, {}},
    };
    return commands;
}

// Builds the callbacks that open the real dialogs. prompter is captured by reference and must
// outlive the window, while programFolder is captured by value for the backup window. The entry
// callback runs TMForm014 modally and returns only after it closes.
TMForm012::Dialogs realDialogs(base::Prompter& prompter, std::filesystem::path programFolder) {
    TMForm012::Dialogs d;
    d.entry = [](masters::DealerMaster& master, masters::EntryRequest request,
                 std::function<void(int)> stored, QWidget* parent) {
        TMForm014 dialog(master, request, std::move(stored), parent);
        dialog.exec();
    };
    d.chooser = [&prompter](const std::vector<masters::DealerRecord>& dealers, QWidget* parent) {
        return TMForm015::choose(dealers, prompter, parent);
    };
    d.backup = [&prompter, programFolder](masters::BackupMode mode, QWidget* parent) {
        TMForm204 window(mode, prompter, programFolder, parent);
        return window.exec() == QDialog::Accepted;
    };
    d.pasteQuestion = &TMForm203::ask;
    return d;
}

} // namespace

// The Dialogs start as the real ones; setDialogs can replace them after construction.
TMForm012::TMForm012(base::Prompter& prompter, masters::DealerMasterPaths paths, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_master(prompter, paths),
      m_dialogs(realDialogs(prompter, paths.programFolder)) {
    setObjectName(QStringLiteral("TMForm012"));
    setWindowTitle(QStringLiteral("代理店ﾃﾞｰﾀの登録"));
    resize(681, 378);

    m_grid = named(new QTableWidget(this), "DairiSG");
    m_grid->setColumnCount(5);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("＊"), QStringLiteral("▼選"),
                                       QStringLiteral("代理店ｺｰﾄﾞ"), QStringLiteral("代理店名"),
                                       QStringLiteral("取扱店名")});
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, kColumnWidths[c]);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; all changes go through the entry dialog and the edit
    // commands.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets Return and Enter on the grid reach eventFilter before the grid handles them.
    m_grid->installEventFilter(this);

    buildMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The bar is looked up by the object name buildMenus gave it, so buildMenus must run before
    // this line.
    layout->setMenuBar(findChild<QMenuBar*>(QStringLiteral("mM012")));
    layout->addWidget(buildToolBar());
    layout->addWidget(m_grid, 1);

    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // The click goes to the master with its 1-based row and its column, and the whole grid is
        // then redrawn from the master.
        m_master.clickCell(row + 1, column);
        fillGrid();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { refreshMenus(); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // rowAt gives -1 below the last row; the current row then stays as it is and the popup
        // still opens, with its items enabled for that row.
        const int row = m_grid->rowAt(at.y());
        if (row >= 0)
            setCurrentRow(row + 1);
        refreshMenus();
        m_popup->popup(m_grid->viewport()->mapToGlobal(at));
    });

    // The master is opened before the first fill, and row 1 is made current so that the commands
    // start with a current row; with an empty list setCurrentRow does nothing.
    m_master.open();
    fillGrid();
    setCurrentRow(1);
}

TMForm012::~TMForm012() = default;

void TMForm012::buildMenus() {
    auto* bar = named(new QMenuBar(this), "mM012");
    QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    m_saveMI = file->addAction(QStringLiteral("保存(&S)"), this, &TMForm012::save);
    file->addAction(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ(&B)"), this,
                    [this] { backupOrRestore(masters::BackupMode::Backup); });
    file->addAction(QStringLiteral("復元(&R)"), this,
                    [this] { backupOrRestore(masters::BackupMode::Restore); });
    file->addSeparator();
    file->addAction(QStringLiteral("閉じる(&C)"), this, &QWidget::close);
    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ppM012"));

    // The popup item and the main-menu item of one command share its tag, and both route to
    // menuCommand.
    int tag = 0;
    for (const EditCommand& c : editCommands()) {
        ++tag;
        QAction* popupItem = tagged(m_popup->addAction(QString::fromUtf8(c.popup)), tag);
        connect(popupItem, &QAction::triggered, this, [this, tag] { menuCommand(tag); });
        // refreshMenus walks both lists and reads each action's tag back, so neither list needs a
        // fixed length.
        m_popupActions << popupItem;
        if (!c.menu)
            continue;
        QAction* menuItem = tagged(edit->addAction(QString::fromUtf8(c.menu)), tag);
        // The main menu's items carry the shortcuts, for the whole window.
        menuItem->setShortcut(c.shortcut);
        connect(menuItem, &QAction::triggered, this, [this, tag] { menuCommand(tag); });
        m_menuActions << menuItem;
    }
}

// Lays out five tool buttons whose tags are the toolCommand tags, not the menu tags, followed by
// the two counters for the marked and the registered dealers.
QWidget* TMForm012::buildToolBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* name, const char* caption, int tag, const char* hint) {
        auto* b = tagged(named(new QToolButton(bar), name), tag);
        b->setText(QString::fromUtf8(caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setMinimumSize(56, 36);
        // A null hint leaves the button without a tool tip.
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QToolButton::clicked, this, [this, tag] { toolCommand(tag); });
        row->addWidget(b);
        return b;
    };
    button("SpeedButton1", "入力", 1, "新規入力");
    m_editSB = button("EditSB", "修正", 2, "内容修正");
    m_saveSB = button("SaveSB", "保存", 3, "ﾌｧｲﾙを保存");
    button("SpeedButton2", "参照", 4, "代理店の選択");
    button("SpeedButton4", "終了", 5, "閉じる");
    row->addStretch();
    auto counter = [&](const char* caption, const char* name) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), bar);
        auto* label = named(new QLabel(box), name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(90);
        (new QHBoxLayout(box))->addWidget(label);
        row->addWidget(box);
        return label;
    };
    m_cMaxL = counter("ﾃﾞｰﾀ選択数", "cMaxL");
    m_mMaxL = counter("ﾃﾞｰﾀ登録数", "mMaxL");
    return bar;
}

// Every item is rebuilt from the master, so nothing in the grid survives a refill. The previous
// current row is clamped into the new row count; for example, with row 9 current and only 7 rows
// after the change, row 7 becomes current.
void TMForm012::fillGrid() {
    const int current = currentRow();
    m_grid->setRowCount(m_master.gridRowCount());
    for (int r = 1; r <= m_master.gridRowCount(); ++r) {
        const masters::DealerGridRow row = m_master.gridRow(r);
        // The order of this array is the column order of the header.
        const std::string texts[] = {row.mark, row.choice, row.dealerCode, row.name, row.storeName};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(fromCp932(texts[c]));
            if (c < 2)
                item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r - 1, c, item);
        }
    }
    // The counters show markedCount and count as formatted by countText.
    m_cMaxL->setText(QString::fromStdString(masters::countText(m_master.markedCount())));
    m_mMaxL->setText(QString::fromStdString(masters::countText(m_master.count())));
    setCurrentRow(std::clamp(current, 1, m_master.gridRowCount()));
    refreshMenus();
}

// The enable states follow the master's menuState for the current row, with 入力 and 参照 (tags 1 and
// 10) always enabled. The edit and save tool buttons and the save menu item are set here too, so
// each path that changes the master ends by calling this.
void TMForm012::refreshMenus() {
    const masters::DealerMenuState s = m_master.menuState(currentRow());
    const bool enabled[] = {true,    s.edit,   s.insert,  s.cut,       s.copy,
                            s.paste, s.remove, s.markAll, s.unmarkAll, true};
    for (QAction* a : m_popupActions + m_menuActions)
        a->setEnabled(enabled[tagOf(a) - 1]);
    m_editSB->setEnabled(s.edit);
    m_saveSB->setEnabled(s.save);
    m_saveMI->setEnabled(s.save);
}

// Gives the 1-based master row, or 0 when the grid has no current row.
int TMForm012::currentRow() const {
    return m_grid->currentRow() + 1;
}

// Rows outside 1..rowCount are ignored; the current column is kept, or column 0 is used when none
// is current.
void TMForm012::setCurrentRow(int row) {
    if (row >= 1 && row <= m_grid->rowCount())
        m_grid->setCurrentCell(row - 1, std::max(m_grid->currentColumn(), 0));
}

// The entry and chooser commands return early because openEntry and chooseDealer redraw the grid
// themselves; the other commands change the master and fall through to one fillGrid. Unknown tags
// do nothing.
void TMForm012::menuCommand(int tag) {
    const int row = currentRow();
    switch (tag) {
    case 1:
        openEntry(m_master.requestNew());
        return;
    case 2:
        openEntry(m_master.requestEdit(row));
        return;
    case 3:
        m_master.insertOne(row);
        break;
    case 4:
        m_master.cutMarked();
        break;
    case 5:
        m_master.copyMarked();
        break;
    case 6:
        // The paste question is asked only if the master calls back for it, and its answer, which
        // may be empty, goes back to paste.
        m_master.paste(row, [this] { return m_dialogs.pasteQuestion(this); });
        break;
    case 7:
        m_master.removeMarked();
        break;
    case 8:
        m_master.markAll();
        break;
    case 9:
        m_master.unmarkAll();
        break;
    case 10:
        chooseDealer();
        return;
    default:
        return;
    }
    fillGrid();
}

// Tool tags 1 and 2 reuse the menu commands, but tags 3 to 5 mean something else here; for
// example, tool 3 saves while menu tag 3 inserts.
void TMForm012::toolCommand(int tag) {
    switch (tag) {
    case 1:
        menuCommand(1);
        break;
    case 2:
        menuCommand(2);
        break;
    case 3:
        save();
        break;
    case 4:
        chooseDealer();
        break;
    case 5:
        close();
        break;
    default:
        break;
    }
}

// An empty request opens nothing.
void TMForm012::openEntry(const std::optional<masters::EntryRequest>& request) {
    if (!request)
        return;
    // slot is 0-based, so slot 4 makes grid row 5 current before the dialog opens.
    setCurrentRow(request->slot + 1);
    m_dialogs.entry(
        m_master, *request,
        [this](int row) {
            // Called after each stored entry while the modal dialog is still open, so the grid
            // behind it follows the new data.
            fillGrid();
            setCurrentRow(row);
        },
        this);
    // entryClosed runs however the dialog was left, and the final refill shows its effect.
    m_master.entryClosed();
    fillGrid();
}

void TMForm012::chooseDealer() {
    // The chooser's row is passed to the master unchanged; an empty result leaves everything as it
    // is.
    std::optional<int> row = m_dialogs.chooser(m_master.dealers(), this);
    if (!row)
        return;
    m_master.chooseProjectDealer(*row);
    fillGrid();
}

void TMForm012::backupOrRestore(masters::BackupMode mode) {
    // Only an accepted restore reloads the master; a backup, or any window not closed with OK,
    // leaves the data in memory as it is.
    if (!m_dialogs.backup(mode, this) || mode != masters::BackupMode::Restore)
        return;
    m_master.reload();
    fillGrid();
}

void TMForm012::save() {
    // Only the enable states are refreshed; the grid is not redrawn.
    m_master.save();
    refreshMenus();
}

bool TMForm012::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed so that the grid does not also act on it; other keys and other
        // watched objects go to the default filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openEntry(m_master.enter(currentRow()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape lands here; routing it through close makes it pass the mayClose check in closeEvent.
void TMForm012::reject() {
    close();
}

void TMForm012::closeEvent(QCloseEvent* event) {
    // When mayClose refuses, the close is ignored, the window stays open and the enable states are
    // recomputed from the master.
    if (!m_master.mayClose()) {
        event->ignore();
        refreshMenus();
        return;
    }
    m_master.closed();
    event->accept();
    // QDialog::reject, not this class's override, ends the modal loop; calling the override would
    // call close again.
    QDialog::reject();
}

void TMForm012::run(base::Prompter& prompter, const masters::DealerMasterPaths& paths,
                    QWidget* parent) {
    // The window lives only for the modal exec, and nothing is returned.
    TMForm012 window(prompter, paths, parent);
    window.exec();
}

} // namespace tavel::ui
