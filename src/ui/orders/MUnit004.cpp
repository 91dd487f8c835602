// TMForm004: the order list window over the order list of the core.
#include "orders/MUnit004.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "orders/MUnit302.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

using orders::ListCommand;

namespace {

// The length is passed explicitly, so the view need not end in a terminator.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

const char* name(std::string_view n) {
    return n.data(); // the variant's names are literals
}

constexpr int kGridFontPixels = 15;

// The documented widths leave a pixel or two beside the text ("L1001" in 53 pixels, two digits
// in 27): the grid's cells keep one pixel on each side rather than the style's three.
class TightCells : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Only the horizontal focus-frame margin changes; every other metric comes from the
        // wrapped style.
        if (metric == PM_FocusFrameHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QColor colourOf(orders::Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Enter and Return, with or without the keypad.
bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Resets the wait cursor when it goes out of scope, if it was set.
class WaitCursor {
public:
    // The override cursor is pushed at most once, however often set() is called. This matches the
    // single restore in the destructor, since Qt stacks override cursors.
    void set() {
        if (!m_set)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
    ~WaitCursor() {
        if (m_set)
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_set = false;
};

} // namespace

TMForm004::TMForm004(const orders::ListVariant& variant, project::Project& project,
                     Services services, QWidget* parent)
    : QWidget(parent),
      m_list(variant, project, {services.prompter, services.clock}, services.programFolder),
      m_services(std::move(services)) {
    setObjectName(QString::fromLatin1(name(variant.formName)));
    setWindowTitle(text(variant.caption));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // From top to bottom: the top panel, the grid, which takes all spare height (stretch 1), and,
    // for variants that have one, the selection panel.
    layout->addWidget(buildTopPanel());
    buildGrid();
    layout->addWidget(m_grid, 1);
    if (variant.conditionSelection)
        layout->addWidget(buildSelectionPanel());
    // The popup must exist before refill: it fills m_actions, which updateEnabling walks over at
    // the end of each refill.
    buildPopup();

    // Opening a list window resets the common row the list windows share to the first row. Rows
    // are 1-based in the list and 0-based in the grid.
    m_services.shared.commonRow = 1;
    refill();
    // setCurrentRow also writes the row back into the shared common row and updates the enabling.
    setCurrentRow(1);
}

TMForm004::~TMForm004() {
    // The work files of the list are deleted when the window goes.
    orders::deleteWorkFiles(m_list.workFiles());
}

QWidget* TMForm004::buildTopPanel() {
    auto* panel = named(new QFrame, "Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 4);

    auto* big = named(new QLabel(text(m_list.variant().bigLabel)), "HinsyuL");
    QFont bigFont = big->font();
    bigFont.setPixelSize(27);
    bigFont.setBold(true);
    big->setFont(bigFont);
    big->setStyleSheet(QStringLiteral("color: #008080;"));
    big->setMinimumWidth(190);
    row->addWidget(big);

    // Each speed button is kept with its command, so updateEnabling can enable or disable it
    // together with the menu actions.
    for (const orders::SpeedButton& b : orders::speedButtons(m_list.variant())) {
        auto* button = named(new QToolButton, name(b.name));
        button->setText(text(b.caption));
        button->setToolTip(text(b.hint));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumSize(64, 40);
        button->setAutoRaise(true);
        const ListCommand command = b.command;
        // A click goes through run, which checks the command's enabling again before acting.
        connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
        m_speedButtons.emplace_back(command, button);
        row->addWidget(button);
    }
    row->addStretch(1);

    // Each counter is a group box holding one right-aligned label; the label is returned so
    // showCounters can fill it later.
    auto counter = [&](const char* title, const char* labelName) {
        auto* box = new QGroupBox(QString::fromUtf8(title));
        auto* boxLayout = new QHBoxLayout(box);
        auto* label = named(new QLabel, labelName);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(90);
        boxLayout->addWidget(label);
        row->addWidget(box);
        return label;
    };
    m_recordCounter = counter("データ登録数", "dMaxL");
    m_markCounter = counter("データ選択数", "cMaxL");
    return panel;
}

QWidget* TMForm004::buildSelectionPanel() {
    auto* panel = named(new QFrame, "PCheck");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(named(new QLabel(QStringLiteral("「選択項目」")), "Label2"));
    auto* all = named(new QRadioButton(QStringLiteral("全て選択")), "RBAll");
    // Only the "未発送のみ選択" button is kept, because select reads nothing but its state; "全て選択" is
    // just the checked alternative.
    all->setChecked(true);
    m_unsentOnly = named(new QRadioButton(QStringLiteral("未発送のみ選択")), "RBMihaso");
    row->addWidget(all);
    row->addWidget(m_unsentOnly);
    auto combo = [&](const char* label, const char* comboName,
                     const std::vector<std::string_view>& items) {
        row->addSpacing(12);
        row->addWidget(new QLabel(QString::fromUtf8(label)));
        auto* box = named(new QComboBox, comboName);
        for (std::string_view item : items)
            box->addItem(text(item));
        box->setMinimumWidth(56);
        row->addWidget(box);
        return box;
    };
    // Each combo is filled from the core's item lists, and select later reads its current text.
    m_first = combo("部位指定", "CmbBui", orders::partLetterItems());
    m_second = combo("2桁目", "CmbKai1", orders::secondCharItems());
    m_third = combo("3桁目", "CmbKai", orders::thirdCharItems());
    row->addSpacing(12);
    auto* choose = named(new QPushButton(QStringLiteral("選択")), "BtnSentaku");
    auto* cancel = named(new QPushButton(QStringLiteral("キャンセル")), "BtnKaijo");
    connect(choose, &QPushButton::clicked, this, &TMForm004::select);
    // Cancel unmarks every row, then redraws the grid and the counters.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_list.unmarkAll();
        refill();
    });
    row->addWidget(choose);
    row->addWidget(cancel);
    row->addStretch(1);
    return panel;
}

void TMForm004::buildGrid() {
    const orders::ListVariant& v = m_list.variant();
    // The grid starts with no rows; refill sets the row count.
    m_grid = named(new QTableWidget(0, orders::kColumnCount), name(v.gridName));
    // The documented face is 19 pixels high; its half-width letters and digits are narrower
    // than those of the IPA face that stands in for it. At 15 pixels they take the widths they
    // take there, so the documented column widths hold the same texts.
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(kGridFontPixels);
    m_grid->setFont(font);
    m_grid->horizontalHeader()->setFont(font);
    QStringList titles;
    for (std::string_view title : orders::columnTitles(v))
        titles << text(title);
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Header clicks do nothing, so the header never changes the current row or the order of the
    // rows.
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setMinimumSectionSize(8);
    for (int c = 0; c < orders::kColumnCount; ++c)
        m_grid->setColumnWidth(c, v.columnWidths[c]);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Tab navigation off, Tab moves the focus out of the grid instead of from cell to cell.
    m_grid->setTabKeyNavigation(false);
    // The proxy wraps a fresh instance of the current application style, found by its name. It is
    // parented to the grid so that it is deleted with it, because setStyle does not take
    // ownership.
    auto* cells = new TightCells(QStyleFactory::create(QApplication::style()->name()));
    cells->setParent(m_grid);
    m_grid->setStyle(cells);
    // Keys reach the grid itself and mouse presses reach its viewport, so both need the filter.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // Grid row 0 is list row 1. A negative row, meaning no current cell, is ignored.
        if (row >= 0)
            setCurrentRow(row + 1);
    });
}

void TMForm004::buildPopup() {
    m_popup = named(new QMenu(this), name(m_list.variant().popupName));
    addMenuItems(m_popup, orders::popupMenu(m_list.variant()));
}

// Submenus are built recursively. An item with children becomes a submenu and is stored as
// m_printMenu, the last such item winning. Its menu action joins m_actions as well, so it is
// enabled or disabled like any command.
void TMForm004::addMenuItems(QMenu* menu, const std::vector<orders::MenuItem>& items) {
    for (const orders::MenuItem& item : items) {
        QAction* action = nullptr;
        if (!item.children.empty()) {
            m_printMenu = named(menu->addMenu(text(item.caption)), name(item.name));
            addMenuItems(m_printMenu, item.children);
            action = m_printMenu->menuAction();
        } else {
            action = named(menu->addAction(text(item.caption)), name(item.name));
            if (!item.shortcut.empty()) {
                // Shown in the menu; the grid takes the keys itself (eventFilter), before the
                // main window's shortcuts of the same keys.
                action->setShortcut(QKeySequence(QString::fromLatin1(name(item.shortcut))));
                action->setShortcutContext(Qt::WidgetShortcut);
            }
            const ListCommand command = item.command;
            const int kind = item.printKind;
            // The print kind is captured with the command; it is only used by PrintKind.
            connect(action, &QAction::triggered, this,
                    [this, command, kind] { run(command, kind); });
        }
        m_actions.emplace_back(item.command, action);
        if (item.separatorAfter)
            menu->addSeparator();
    }
}

void TMForm004::refill() {
    // Rows going and coming move Qt's current cell; the list keeps its own current row.
    const QSignalBlocker block(m_grid);
    m_grid->setUpdatesEnabled(false);
    m_grid->clearContents();
    // The list counts an unshown row 0. With gridRowCount 5 the grid gets 4 rows, showing list
    // rows 1 to 4 at grid rows 0 to 3.
    m_grid->setRowCount(m_list.gridRowCount() - 1);
    for (int r = 1; r < m_list.gridRowCount(); ++r)
        fillRow(r);
    // The current row is clamped to the new row count: current row 7 after a delete down to 5 rows
    // becomes 5.
    m_list.setCurrentRow(std::min(m_list.currentRow(), m_grid->rowCount()));
    // The current column is kept, but never less than 0, since Qt reports -1 when there is none.
    m_grid->setCurrentCell(m_list.currentRow() - 1, std::max(0, m_grid->currentColumn()));
    m_grid->setUpdatesEnabled(true);
    showCounters();
    updateEnabling();
}

void TMForm004::fillRow(int row) {
    const orders::RowView view = m_list.row(row);
    for (int c = 0; c < orders::kColumnCount; ++c) {
        // Cell texts come from the core in CP932. The look gives the text colour, an optional
        // background and whether the cell is centred.
        auto* item = new QTableWidgetItem(fromCp932(view.texts[c]));
        const orders::CellLook look = orders::cellLook(view, c);
        item->setForeground(colourOf(look.text));
        if (look.background)
            item->setBackground(colourOf(*look.background));
        item->setTextAlignment((look.centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                               Qt::AlignVCenter);
        m_grid->setItem(row - 1, c, item);
    }
}

void TMForm004::showCounters() {
    m_recordCounter->setText(text(orders::counterText(m_list.count())));
    m_markCounter->setText(text(orders::counterText(m_list.markedCount())));
}

bool TMForm004::enabled(ListCommand command) const {
    // The enabling is worked out afresh from a snapshot of the list's current row, count, marked
    // count and whether paste is possible.
    const orders::ListState state{m_list.currentRow(), m_list.count(), m_list.markedCount(),
                                  m_list.pasteEnabled()};
    return orders::commandEnabled(m_list.variant(), command, state,
                                  m_services.host.provided(category()));
}

void TMForm004::updateEnabling() {
    for (auto& [command, action] : m_actions)
        action->setEnabled(enabled(command));
    for (auto& [command, button] : m_speedButtons)
        button->setEnabled(enabled(command));
}

void TMForm004::setCurrentRow(int row) {
    // The list may adjust the row, so the shared common row takes the value the list kept, not the
    // argument.
    m_list.setCurrentRow(row);
    m_services.shared.commonRow = m_list.currentRow();
    // The grid moves only when it is elsewhere and the row exists. The block stops the resulting
    // currentCellChanged from calling back here.
    if (m_grid->currentRow() != row - 1 && row - 1 < m_grid->rowCount()) {
        const QSignalBlocker block(m_grid);
        m_grid->setCurrentCell(row - 1, std::max(0, m_grid->currentColumn()));
    }
    updateEnabling();
}

void TMForm004::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_subWindowConnected)
        return;
    // The MDI sub-window is only the parent once the window is placed, so the connection is made
    // at the first show, and the flag keeps it to one connection.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &TMForm004::activated);
        m_subWindowConnected = true;
    }
}

// The common current row becomes this grid's row; other windows may have changed the tables.
void TMForm004::activated() {
    m_list.setCurrentRow(m_services.shared.commonRow);
    // refill redraws from the tables and clamps the adopted row to this list's row count.
    refill();
}

void TMForm004::collectMarks() {
    // Marks are added to the list shared by all list windows; clearing it is the main window's
    // clearMarkedRows.
    m_list.collectMarks(m_services.shared.markedRows);
}

bool TMForm004::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid) {
        // Accepting the override for a key that one of this window's actions owns stops the main
        // window's shortcut and delivers the key as a KeyPress instead.
        if (event->type() == QEvent::ShortcutOverride &&
            ownsShortcut(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            ListCommand command;
            if (ownsShortcut(key, &command)) {
                run(command);
                return true;
            }
            // Enter, Space and Shift+D are handled here; any other key keeps its default grid
            // behaviour, such as moving between rows.
            if (isEnter(key) || key->key() == Qt::Key_Space ||
                (key->key() == Qt::Key_D && key->modifiers() == Qt::ShiftModifier)) {
                gridKeyPress(key);
                return true;
            }
        }
    } else if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The pressed button is remembered, because the release decides between the popup and
            // a click on a row.
            m_pressed = static_cast<QMouseEvent*>(event)->button();
            // The right button only brings the popup menu; the row stays where it is.
            if (m_pressed == Qt::RightButton)
                return true;
        } else if (event->type() == QEvent::MouseButtonRelease)
            gridMouseRelease(static_cast<QMouseEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool TMForm004::ownsShortcut(const QKeyEvent* event, ListCommand* command) const {
    // The combination includes the modifiers, so Shift+Enter and Enter are different sequences.
    const QKeySequence pressed(event->keyCombination());
    for (const auto& [c, action] : m_actions) {
        // Actions without a shortcut are skipped. The first match gives the command, and the
        // pointer is optional when only ownership is asked.
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
            if (command)
                *command = c;
            return true;
        }
    }
    return false;
}

void TMForm004::gridKeyPress(QKeyEvent* event) {
    const int row = m_list.currentRow();
    if (isEnter(event)) {
        if (event->modifiers() & Qt::ShiftModifier) {
            // Shift+Enter opens the pieces or items of the current row, or tells the user that the
            // function is not available when that window is not plugged in.
            if (m_services.host.partData(category()))
                openPartData(row);
            else
                m_services.prompter.inform(std::string(orders::kNotAvailableMessage));
            return;
        }
        // The core decides whether Enter on this row edits it, adds a new part or does nothing.
        const orders::EnterAction action = m_list.enterAction(row);
        if (action == orders::EnterAction::Refused)
            return;
        if (!m_services.host.enterPart) {
            m_services.prompter.inform(std::string(orders::kNotAvailableMessage));
            return;
        }
        // run checks the enabling once more, so a disabled command does nothing without a message.
        run(action == orders::EnterAction::Edit ? ListCommand::EditPart : ListCommand::NewPart);
    } else if (event->key() == Qt::Key_Space) {
        // A toggled mark redraws only its own row, then the counters and the enabling.
        if (m_list.toggleMark(row)) {
            fillRow(row);
            showCounters();
            updateEnabling();
        }
    } else if (m_list.resetSendCount(row)) {
        refill();
    }
}

void TMForm004::gridMouseRelease(QMouseEvent* event) {
    // m_pressed is reset on each release, so a release without a press seen in the viewport does
    // nothing.
    const Qt::MouseButton pressed = std::exchange(m_pressed, Qt::NoButton);
    if (pressed == Qt::RightButton) {
        // The enabling is refreshed just before the popup, so its items match the current state.
        updateEnabling();
        m_popup->popup(event->globalPosition().toPoint());
        return;
    }
    if (pressed != Qt::LeftButton)
        return;
    const QModelIndex index = m_grid->indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // A release outside any cell is ignored. A click in column 0 also toggles the mark, besides
    // moving the current row.
    const int row = index.row() + 1;
    setCurrentRow(row);
    if (index.column() == 0 && m_list.toggleMark(row)) {
        fillRow(row);
        showCounters();
        updateEnabling();
    }
}

void TMForm004::run(ListCommand command, int printKind) {
    if (!enabled(command))
        return;
    // Commands that open windows return directly, because their handlers refill the grid
    // themselves. PrintSubmenu only stands for the submenu and does nothing.
    switch (command) {
    case ListCommand::NewPart:
        newPart();
        return;
    case ListCommand::EditPart:
        editPart();
        return;
    case ListCommand::PartData:
        openPartData(m_list.currentRow());
        return;
    case ListCommand::Cut:
        m_list.cut();
        break;
    case ListCommand::Copy:
        m_list.copy();
        break;
    case ListCommand::Paste:
        paste();
        break;
    case ListCommand::Delete:
        m_list.deleteMarked();
        break;
    case ListCommand::MarkAll:
        m_list.markAll();
        break;
    case ListCommand::UnmarkAll:
        m_list.unmarkAll();
        break;
    case ListCommand::PrintSubmenu:
        return;
    case ListCommand::PrintKind:
    case ListCommand::Print:
    case ListCommand::MapExport:
    case ListCommand::TidyUp:
        print(command, printKind);
        return;
    }
    // Cut, copy, paste, delete and the mark commands change the table, so the grid is redrawn
    // after them.
    refill();
}

void TMForm004::newPart() {
    const std::optional<int> index = m_list.newPartIndex();
    // Without a free index nothing happens. The refill before the entry window shows the list as
    // the core has just prepared it.
    if (!index)
        return;
    refill();
    const bool ok = m_services.host.enterPart(category(), *index, EntryMode::New);
    afterEntry(*index, ok);
}

void TMForm004::editPart() {
    const int row = m_list.currentRow();
    if (!m_list.holdsPart(row))
        return;
    // List rows are 1-based and records 0-based: row 3 is record index 2.
    const bool ok = m_services.host.enterPart(category(), row - 1, EntryMode::Edit);
    afterEntry(row - 1, ok);
}

void TMForm004::afterEntry(int index, bool ok) {
    if (ok) {
        // On OK the list takes the new record and is redrawn before the question about pieces or
        // items, so the new row is already shown behind the window it leads to.
        m_list.entryAccepted(index);
        refill();
        // The question leads to the part's pieces or items: without their window it is not
        // asked.
        if (m_services.host.partData(category()) && m_list.askForPartData(index))
            openPartData(index + 1);
    }
    // This final refill also runs after Cancel, and again after any part-data window has closed.
    refill();
}

void TMForm004::openPartData(int row) {
    // The core may pick another row or none. The window is only opened when it picks one and a
    // part-data operation is given.
    const std::optional<int> chosen = m_list.partDataRow(row);
    if (chosen && m_services.host.partData(category()))
        m_services.host.partData(category())(category(), *chosen);
    refill();
}

void TMForm004::paste() {
    // When the current row holds no part, the wait cursor is set at once; otherwise only after the
    // paste-mode question gets an answer, so it never shows while the question is open. It is
    // restored when wait leaves scope.
    WaitCursor wait;
    const orders::AskPasteMode ask = [this, &wait]() -> std::optional<orders::PasteMode> {
        std::optional<orders::PasteMode> mode =
            m_services.askPasteMode ? m_services.askPasteMode() : TMForm302::ask(this);
        if (mode)
            wait.set();
        return mode;
    };
    if (!m_list.holdsPart(m_list.currentRow()))
        wait.set();
    m_list.paste(ask);
}

void TMForm004::print(ListCommand command, int printKind) {
    // Each case calls its host operation with no null check of its own. The command reaches here
    // only through run, after enabled() has passed the host's provided flags to the core.
    const ListHost& host = m_services.host;
    orders::MarkedRows& marks = m_services.shared.markedRows;
    switch (command) {
    case ListCommand::PrintKind:
        // The marks for the chosen print kind are collected into the shared list, and the print
        // window is opened with the kind as its tag.
        m_list.collectForPrintKind(printKind, marks);
        host.openPrintWindow(printKind);
        break;
    case ListCommand::Print:
        // ThroughShell variants print through the main window's printCategory. The others collect
        // their marks and open the print window with the category as tag.
        if (m_list.variant().printMenu == orders::PrintMenu::ThroughShell) {
            host.printCategory(category());
        } else {
            collectMarks();
            host.openPrintWindow(category());
        }
        break;
    case ListCommand::MapExport:
        host.mapExport();
        break;
    case ListCommand::TidyUp:
        collectMarks();
        host.tidyUp(category());
        break;
    default:
        break;
    }
    refill();
}

void TMForm004::select() {
    orders::Selection selection;
    selection.unsentOnly = m_unsentOnly->isChecked();
    // The combo texts go to the core as CP932, together with the unsent-only choice.
    selection.first = toCp932(m_first->currentText());
    selection.second = toCp932(m_second->currentText());
    selection.third = toCp932(m_third->currentText());
    m_list.select(selection);
    refill();
}

} // namespace tavel::ui
