/*
 * Shows the size list of one part in a table and edits it through an orders::SizeList working copy
 * that is created on the first show. Grid row i (0-based) is list row i, followed by four blank
 * rows; column 0 toggles a row's mark. Enter, the buttons and the popup menu lead to new, edit,
 * insert, cut, copy, paste, delete and mark operations, each of which changes the list and then
 * refills the grid and the menu states. The entry window TMForm301 is opened modally with this
 * window as its SizeListView, so it stores rows and moves the cursor through rowStored and
 * showRow. OK writes the copy back and sets the result to 1, while Cancel asks first when
 * something changed.
 */
#include "orders/MUnit300.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "orders/MUnit301.h"
#include "orders/size_joints.h"
#include "partentry/load_tables.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::ui {

namespace {

// Turns UTF-8 bytes, such as the literal captions here and the strings from orders, into a
// QString; the size is passed, so the view needs no terminating zero.
QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Background of column 0, the mark column, on rows that hold a record; the blank rows below keep
// the default.
const QColor kMarkBackground(255, 221, 255);
// Text colour of a cell whose rule flag in the row's marks is 1.
const QColor kRuleBroken(255, 0, 0);

// The grid's header row is the table's header: grid row r (1-based) is table row r − 1.
constexpr int kEmptyRowsBelow = 4;

// Sunken value box. fillLabels finds it again by the name given here, so the names in build and
// fillLabels must match.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(80);
    return label;
}

} // namespace

// choosePasteMode is left empty, so pasteRows falls back to the prompter's Yes/No/Cancel question.
// When the master has no joint check rows, the services get an empty JointTable, not a null
// pointer.
SizeWindowServices sizeWindowServices(base::Prompter& prompter,
                                      const std::filesystem::path& programFolder,
                                      const project::MasterDb& master) {
    SizeWindowServices services{prompter, programFolder, nullptr, {}, {}};
    auto rows = master.jointCheck();
    services.joints = std::make_shared<const orders::JointTable>(rows ? orders::JointTable(*rows)
                                                                      : orders::JointTable{});
    // Captures programFolder by value because the lookup outlives this call; the loads reach
    // bayWindowMaxLength as decimal text, e.g. 1200 becomes "1200".
    services.bayWindow = [programFolder](std::int32_t positive, std::int32_t negative,
                                         std::int32_t width) {
        return partentry::bayWindowMaxLength(programFolder, std::to_string(positive),
                                             std::to_string(negative), width);
    };
    return services;
}

// exec blocks until the window closes. resultValue is 1 only after a successful writeBack, so
// Cancel, No on the close question and a failed write all give false.
bool openPanelSizeList(QWidget* parent, project::Project& project, int category, int partIndex,
                       const SizeWindowServices& services) {
    TMForm300 window(project, category, partIndex, services, parent);
    window.exec();
    return window.resultValue() == 1;
}

TMForm300::TMForm300(project::Project& project, int category, int partIndex,
                     SizeWindowServices services, QWidget* parent)
    : QDialog(parent), m_project(project), m_category(category), m_partIndex(partIndex),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("MForm300"));
    setWindowTitle(qs(orders::sizeListCaption(category)));
    build();
}

TMForm300::~TMForm300() = default;

void TMForm300::build() {
    auto* top = new QVBoxLayout(this);

    // The part the sizes belong to.
    auto* info = new QGridLayout;
    // Category 0 shows every caption; other categories hide the two marked panelOnly (negative
    // load and type 2) together with their value boxes.
    const bool panel = m_category == 0;
    struct Caption {
        const char* caption;
        const char* name;
        int row, column;
        bool panelOnly;
    };
    const Caption captions[] = {
        {"物件名", "bkNameL", 0, 0, false},
        {"部位名", "biNameL", 0, 2, false},
        {"ﾊﾟﾈﾙ厚", "pWL", 0, 4, false},
        {"製品名", "shNameL", 1, 0, false},
        {"許容荷重（＋）", "PkajyuL", 1, 2, false},
        {"許容荷重（－）", "MkajyuL", 1, 4, true},
        {"タイプ１", "typ1L", 2, 0, false},
        {"タイプ２", "typ2L", 2, 2, true},
    };
    for (const auto& c : captions) {
        auto* caption = new QLabel(qs(c.caption), this);
        auto* value = valueLabel(c.name, this);
        info->addWidget(caption, c.row, c.column);
        info->addWidget(value, c.row, c.column + 1);
        caption->setVisible(panel || !c.panelOnly);
        value->setVisible(panel || !c.panelOnly);
    }
    // Only the value columns stretch, the first one twice as much as the other two.
    info->setColumnStretch(1, 2);
    info->setColumnStretch(3, 1);
    info->setColumnStretch(5, 1);
    top->addLayout(info);

    // Buttons and counters.
    auto* bar = new QHBoxLayout;
    m_inputButton = named(new QPushButton(QStringLiteral("入力"), this), "bInpSB");
    m_editButton = named(new QPushButton(QStringLiteral("修正"), this), "bEditSB");
    // With no focus and no auto-default, the buttons never take Enter away from the grid, where
    // eventFilter handles it.
    for (QPushButton* b : {m_inputButton, m_editButton}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    // label refers to the member pointer, so each call fills m_quantity, m_volume, m_rows or
    // m_marked.
    auto group = [this, bar](const char* title, QLabel*& label, const char* name) {
        auto* box = new QGroupBox(qs(title), this);
        auto* layout = new QHBoxLayout(box);
        label = named(new QLabel(box), name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(120);
        layout->addWidget(label);
        bar->addWidget(box);
    };
    group("数量累積", m_quantity, "RuikeiL");
    group("合計", m_volume, "VolumL");
    group("件数", m_rows, "dMaxL");
    group("選択", m_marked, "cMaxL");
    bar->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBB");
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    top->addLayout(bar);

    // Group captions over the border, pitch and anchor columns.
    auto* headers = new QWidget(this);
    // The caption strip has no layout: placeGroupHeaders sets each caption's geometry over its
    // columns and keeps it in step with scrolling and resizing.
    headers->setFixedHeight(20);
    const char* groupCaptions[] = {"ﾎﾞｰﾀﾞｰ寸法", "ﾖｺﾋﾟｯﾁ寸法", "ｱﾝｶｰ寸法"};
    for (std::size_t i = 0; i < m_groupHeaders.size(); ++i) {
        m_groupHeaders[i] = new QLabel(qs(groupCaptions[i]), headers);
        m_groupHeaders[i]->setAlignment(Qt::AlignCenter);
        m_groupHeaders[i]->setFrameShape(QFrame::Panel);
        m_groupHeaders[i]->setFrameShadow(QFrame::Raised);
    }
    top->addWidget(headers);

    m_grid = named(new QTableWidget(0, orders::kSizeGridColumns, this), "DataSCG");
    QStringList labels;
    for (const auto& h : orders::sizeGridHeaders(m_category))
        labels << qs(h);
    m_grid->setHorizontalHeaderLabels(labels);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; rows change only through TMForm301 and the list operations.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < orders::kSizeGridColumns; ++c)
        m_grid->setColumnWidth(c, orders::kSizeGridWidths[static_cast<std::size_t>(c)]);
    // Column 14 is shown only for category 0.
    if (!panel)
        m_grid->setColumnHidden(14, true);
    m_grid->installEventFilter(this);
    top->addWidget(m_grid, 1);

    // The popup menu; its shortcuts work in the whole window.
    m_menu = named(new QMenu(this), "ppM300");
    // Only actions that are given a key are also added to the dialog; the rest work from the menu
    // alone.
    auto item = [this](const char* name, const char* text, QKeySequence key = {}) {
        auto* a = named(m_menu->addAction(qs(text)), name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        return a;
    };
    m_add = item("AddMIp", "入力");
    m_edit = item("EditMIp", "修正");
    m_insert = item("InstMIp", "挿入", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    m_menu->addSeparator();
    m_cut = item("CutMIp", "切り取り", QKeySequence(Qt::CTRL | Qt::Key_X));
    m_copy = item("CopyMIp", "コピー", QKeySequence(Qt::CTRL | Qt::Key_C));
    m_paste = item("PasteMIp", "貼り付け", QKeySequence(Qt::CTRL | Qt::Key_V));
    m_delete = item("DelMIp", "削除", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_menu->addSeparator();
    m_selectAll = item("SelMIp", "全て選択", QKeySequence(Qt::CTRL | Qt::Key_A));
    m_unselectAll = item("uSelMIp", "全て解除");

    connect(m_add, &QAction::triggered, this, &TMForm300::newRow);
    connect(m_edit, &QAction::triggered, this, &TMForm300::editRow);
    connect(m_insert, &QAction::triggered, this, &TMForm300::insertRow);
    connect(m_cut, &QAction::triggered, this, &TMForm300::cutRows);
    connect(m_copy, &QAction::triggered, this, &TMForm300::copyRows);
    connect(m_paste, &QAction::triggered, this, &TMForm300::pasteRows);
    connect(m_delete, &QAction::triggered, this, &TMForm300::deleteRows);
    connect(m_selectAll, &QAction::triggered, this, [this] { markAll(true); });
    connect(m_unselectAll, &QAction::triggered, this, [this] { markAll(false); });
    connect(m_inputButton, &QPushButton::clicked, this, &TMForm300::newRow);
    connect(m_editButton, &QPushButton::clicked, this, &TMForm300::editRow);
    connect(ok, &QPushButton::clicked, this, &TMForm300::accept);
    connect(cancel, &QPushButton::clicked, this, &TMForm300::reject);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    // A click on column 0 of a record toggles its mark; clicks in other columns or on the blank
    // rows do nothing. Only that row, the totals and the menus are refreshed.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != 0 || !m_list || row >= m_list->count())
            return;
        m_list->toggleMark(row);
        fillRow(row);
        fillTotals();
        refreshMenus();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { refreshMenus(); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeGroupHeaders(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { placeGroupHeaders(); });
}

void TMForm300::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs once, on the first show: the window fills the screen's available area, the result
    // starts at 2, and a leftover work file is removed, so there is nothing to paste until the
    // user copies or cuts.
    if (m_loaded)
        return;
    m_loaded = true;
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    m_result = 2;
    removeWorkFile();
    load();
}

void TMForm300::load() {
    // The list is a working copy of the part's rows; the project changes only when writeBack
    // copies it back.
    m_list =
        std::make_unique<orders::SizeList>(m_project, m_category, m_partIndex, m_services.prompter);
    fillLabels();
    fillGrid();
    // Cleared after fillGrid, which renumbers the rows, so the close question reacts only to the
    // user's own changes.
    m_list->setChanged(false);
    // Column 1 rather than 0, so the cursor does not sit in the mark column.
    if (m_list->count() > 0)
        m_grid->setCurrentCell(0, 1);
    refreshMenus();
    placeGroupHeaders();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TMForm300::fillLabels() {
    const auto& part = m_project.part(m_category, m_partIndex);
    auto set = [this](const char* name, const QString& text) {
        // A name without a matching label is skipped.
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->setText(text);
    };
    set("bkNameL", fromCp932(m_project.header().projectName));
    set("biNameL", fromCp932(part.partName));
    set("pWL", QString::number(part.thickness));
    set("shNameL", fromCp932(part.productName));
    set("PkajyuL", QString::number(part.allowablePositiveLoad));
    set("MkajyuL", QString::number(part.allowableNegativeLoad));
    set("typ1L", fromCp932(part.type1));
    set("typ2L", fromCp932(part.type2));
}

void TMForm300::fillGrid() {
    m_list->renumber();
    // Four blank rows always follow the records; e.g. 10 records give 14 table rows, of which rows
    // 10 to 13 are blank, and Enter on the first blank row starts a new record.
    m_grid->setRowCount(m_list->count() + kEmptyRowsBelow);
    for (int row = 0; row < m_grid->rowCount(); ++row)
        fillRow(row);
    fillTotals();
}

void TMForm300::fillRow(int index) {
    const bool holds = index < m_list->count();
    const std::int32_t thickness = m_project.part(m_category, m_partIndex).thickness;
    // Blank rows get an empty string in every column, so refilling after a delete clears their old
    // text.
    const auto cells = holds ? orders::sizeRowCells(m_list->row(index), m_category, thickness,
                                                    m_list->marked(index))
                             : std::array<std::string, orders::kSizeGridColumns>{};
    for (int c = 0; c < orders::kSizeGridColumns; ++c) {
        // Each call replaces all items of the row, which also drops colours from an earlier fill.
        auto* item = new QTableWidgetItem(fromCp932(cells[static_cast<std::size_t>(c)]));
        if (c == 0 || c == 4)
            item->setTextAlignment(Qt::AlignCenter);
        else
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 0 && holds)
            item->setBackground(kMarkBackground);
        m_grid->setItem(index, c, item);
    }
    if (!holds)
        return;
    const auto& marks = m_list->row(index).marks;
    // Each flag equal to 1 turns the text of its column red; ruleFlagColumn maps the flag's
    // position to that column.
    for (std::size_t flag = 0; flag < marks.size(); ++flag)
        if (marks[flag] == 1)
            m_grid->item(index, orders::ruleFlagColumn(static_cast<int>(flag)))
                ->setForeground(kRuleBroken);
}

void TMForm300::fillTotals() {
    const auto& part = m_project.part(m_category, m_partIndex);
    const auto totals =
        orders::sizeTotals(m_list->rows(), m_category, part.thickness, m_list->markedCount());
    m_quantity->setText(qs(totals.quantity));
    m_volume->setText(qs(totals.volume));
    m_rows->setText(qs(totals.rows));
    m_marked->setText(qs(totals.marked));
}

void TMForm300::placeGroupHeaders() {
    // First and last column under each caption: the border, pitch and anchor pairs.
    const int spans[][2] = {{6, 7}, {8, 9}, {11, 12}};
    // columnViewportPosition is measured in the viewport, which the frame insets, and already
    // subtracts the scroll; e.g. with a frame of 1, column 6 at 300 and a scroll of 100, the
    // caption starts at 1 + 200 = 201.
    const int offset = m_grid->frameWidth();
    for (std::size_t i = 0; i < m_groupHeaders.size(); ++i) {
        const int left = m_grid->columnViewportPosition(spans[i][0]);
        const int right =
            m_grid->columnViewportPosition(spans[i][1]) + m_grid->columnWidth(spans[i][1]);
        m_groupHeaders[i]->setGeometry(offset + left, 0, right - left, 20);
    }
}

int TMForm300::currentRow() const {
    // QTableWidget returns −1 when there is no current row, which becomes 0 here.
    return m_grid->currentRow() + 1;
}

void TMForm300::refreshMenus() {
    if (!m_list)
        return;
    // A record row is 1 to count; blank rows disable edit and insert. Cut, copy and delete need
    // marks, and select-all is off when every row is marked, which includes an empty list (0 of
    // 0). Add and the input button stay enabled because newRow checks canAddRow itself.
    const int row = currentRow();
    const bool onRecord = row >= 1 && row <= m_list->count();
    const int marked = m_list->markedCount();
    m_edit->setEnabled(onRecord);
    m_insert->setEnabled(onRecord);
    m_editButton->setEnabled(onRecord);
    m_cut->setEnabled(marked > 0);
    m_copy->setEnabled(marked > 0);
    m_delete->setEnabled(marked > 0);
    m_unselectAll->setEnabled(marked > 0);
    m_selectAll->setEnabled(marked != m_list->count());
    m_paste->setEnabled(m_list->pasteEnabled());
}

// The whole grid is refilled, since one stored row can change the numbering and the totals.
void TMForm300::rowStored(int) {
    fillGrid();
    refreshMenus();
}

void TMForm300::showRow(int index) {
    // Grows the grid so that four rows from index onward exist; e.g. with 14 rows, index 10 needs
    // nothing, while index 11 adds row 14, filled blank.
    if (m_grid->rowCount() < index + kEmptyRowsBelow) {
        const int from = m_grid->rowCount();
        m_grid->setRowCount(index + kEmptyRowsBelow);
        for (int row = from; row < m_grid->rowCount(); ++row)
            fillRow(row);
    }
    // Keeps the current column but never the mark column; with no current column (−1) the cursor
    // goes to column 1.
    m_grid->setCurrentCell(index, std::max(m_grid->currentColumn(), 1));
}

void TMForm300::newRow() {
    if (!m_list || !m_list->canAddRow())
        return;
    // The new record goes right after the last one, at the 0-based index equal to count.
    const int index = m_list->count();
    showRow(index);
    openEntry(index, TMForm301::kNewMode);
}

void TMForm300::editRow() {
    const int row = currentRow();
    if (!m_list || row < 1 || row > m_list->count())
        return;
    openEntry(row - 1, TMForm301::kEditMode);
}

void TMForm300::openEntry(int index, int mode) {
    // This window is the entry's SizeListView, through which the entry stores rows and moves the
    // cursor while it is open; the grid is refilled once more after it closes.
    TMForm301 entry(*this, m_project, m_category, m_partIndex, m_services, mode, index, this);
    entry.exec();
    fillGrid();
    refreshMenus();
}

void TMForm300::insertRow() {
    const int row = currentRow();
    if (!m_list || row < 1 || row > m_list->count())
        return;
    // insertRows takes the 1-based current row; the grid is refilled only when it reports an
    // insertion.
    if (m_list->insertRows(row, 1))
        fillGrid();
    refreshMenus();
}

std::filesystem::path TMForm300::workFile() const {
    return m_services.programFolder / std::string(orders::kSizePasteFileName);
}

void TMForm300::removeWorkFile() const {
    // The error_code overload keeps a missing file from throwing, and the error is ignored.
    std::error_code ec;
    std::filesystem::remove(workFile(), ec);
}

void TMForm300::copyRows() {
    try {
        // A failure to write the work file is shown as an error; the grid and the menus are
        // refreshed either way.
        m_list->copyMarked(workFile());
    } catch (const std::exception& e) {
        m_services.prompter.error(e.what());
    }
    fillGrid();
    refreshMenus();
}

void TMForm300::cutRows() {
    try {
        m_list->cutMarked(workFile());
    } catch (const std::exception& e) {
        m_services.prompter.error(e.what());
    }
    fillGrid();
    refreshMenus();
}

void TMForm300::pasteRows() {
    // A chooser supplied in the services takes precedence over the prompter question below.
    orders::AskPasteMode choose = m_services.choosePasteMode;
    if (!choose) {
        choose = [this]() -> std::optional<orders::PasteMode> {
            // Yes overwrites and No inserts; Cancel or any other answer returns no mode.
            switch (m_services.prompter.ask(base::MessageKind::Confirmation,
                                            base::Buttons::YesNoCancel,
                                            "選択された行には既にデータが登録されています。\r\r"
                                            "はい: 上書きする　いいえ: 挿入する")) {
            case base::Answer::Yes:
                return orders::PasteMode::Overwrite;
            case base::Answer::No:
                return orders::PasteMode::Insert;
            default:
                return std::nullopt;
            }
        };
    }
    const int row = currentRow();
    try {
        // With no current row, the rows go after the last record (count + 1, 1-based).
        m_list->paste(workFile(), row >= 1 ? row : m_list->count() + 1, choose);
    } catch (const std::exception& e) {
        m_services.prompter.error(e.what());
    }
    fillGrid();
    refreshMenus();
}

void TMForm300::deleteRows() {
    m_list->deleteMarked();
    fillGrid();
    refreshMenus();
}

void TMForm300::markAll(bool mark) {
    if (mark)
        m_list->markAll();
    else
        m_list->unmarkAll();
    fillGrid();
    refreshMenus();
}

void TMForm300::enterInGrid() {
    const int row = currentRow();
    // Enter on a record edits it, on the first blank row starts a new record, and further down
    // shows kEnterBelowMessage; e.g. with 10 records, rows 1–10 edit, row 11 adds and rows 12–14
    // warn.
    if (row >= 1 && row <= m_list->count())
        editRow();
    else if (row == m_list->count() + 1)
        newRow();
    else
        m_services.prompter.warn(std::string(orders::kEnterBelowMessage));
}

bool TMForm300::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter without Shift is taken, and only once the list is loaded; Shift+Enter and all
    // other keys go on to the grid.
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_list) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            enterInGrid();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TMForm300::writeBack() {
    // A failed write shows its message and leaves m_result at 2 and the window open.
    if (auto s = m_list->writeBack(m_project); !s) {
        m_services.prompter.warn(s.error());
        return false;
    }
    m_result = 1;
    return true;
}

bool TMForm300::mayClose() {
    // When nothing changed, or nothing was loaded, the window closes without asking.
    if (!m_list || !m_list->changed())
        return true;
    switch (m_services.prompter.ask(base::MessageKind::Confirmation, base::Buttons::YesNoCancel,
                                    std::string(orders::kSizeListChangedQuestion))) {
    // Yes closes only if the write succeeds, No discards the copy, and Cancel keeps the window
    // open.
    case base::Answer::Yes:
        return writeBack();
    case base::Answer::No:
        return true;
    default:
        return false;
    }
}

// OK writes back even when nothing changed, so a successful OK always gives result 1.
void TMForm300::accept() {
    if (!m_list || !writeBack())
        return;
    removeWorkFile();
    QDialog::accept();
}

// QDialog routes Escape and the title bar's close through reject as well, so all of them pass
// through the close question.
void TMForm300::reject() {
    if (!mayClose())
        return;
    removeWorkFile();
    QDialog::reject();
}

} // namespace tavel::ui
