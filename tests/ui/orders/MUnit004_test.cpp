// TMForm004 and its variants, TMForm302 and the list windows' glue: the grid as the user sees
// it, mouse and keys, the popup menu and its enabling, and the operations handed to other
// windows.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/MUnit001.h"
#include "base/atomic_file.h"
#include "base/sjis.h"
#include "fakes.h"
#include "orders/ListWindows.h"
#include "orders/MUnit004.h"
#include "orders/MUnit302.h"
#include "project/project.h"

using namespace tavel;
using namespace tavel::ui;
using base::sj;
using orders::ListCommand;
using orders::PasteMode;
namespace fs = std::filesystem;

namespace {

// A part with a name, a product name and the number of its linked records.
void addPart(project::Project& p, int category, const char* name, int linked, int sendCount = 0,
             int status = 0, const char* condition = "") {
    // The product code repeats the name and the product name is the Shift-JIS prefix plus the
    // name, so grid cells can be compared against the name passed in.
    project::PartRecord part;
    part.partName = name;
    part.productCode = name;
    part.productName = sj("製品") + name;
    part.sendCount = sendCount;
    part.status = status;
    part.projectCondition = condition;
    // The dereferenced result is the new part's index, which every linked record below takes as
    // its owner.
    const int index = *p.addPart(category, part);
    for (int i = 0; i < linked; ++i) {
        // The category's size block picks the table that linked records go to; category 6 uses the
        // category data table, which is why the delete test reads categoryDataOf(6).
        if (project::sizeBlockOf(category).table == project::SizeTable::PanelSizes) {
            project::PanelSizeRecord r;
            r.ownerPartIndex = index;
            (void)p.appendPanelSize(category, r);
        } else {
            project::CategoryDataRecord r;
            r.ownerPartIndex = index;
            (void)p.appendCategoryData(category, r);
        }
    }
}

// Members are destroyed in reverse order, so the window goes first, before the host, shared state,
// project and temporary folder it refers to.
struct Harness {
    test::TempFolder program;
    project::Project project;
    test::ScriptedPrompter prompter;
    // The fixed clock records every sleep, which the paste test reads back through sleptMs.
    base::FakeClock clock{{2026, 5, 1, 12, 0, 0}};
    ListHost host;
    TMForm004::Shared shared;
    // Returned by the paste question callback; it defaults to Overwrite, and pasteAsked counts how
    // often the window asked.
    std::optional<PasteMode> pasteAnswer = PasteMode::Overwrite;
    int pasteAsked = 0;
    QStringList log;
    std::unique_ptr<TMForm004> window;

    // Each call replaces the previous window; the paste callback captures this, so the harness
    // must outlive the window, which member order guarantees.
    TMForm004* make(int category) {
        window = std::make_unique<TMForm004>(
            *orders::listVariantOf(category), project,
            TMForm004::Services{prompter, clock, program.path(), host, shared, [this] {
                                    ++pasteAsked;
                                    return pasteAnswer;
                                }});
        // The window is given a size and shown so visualItemRect returns real cell positions for
        // the mouse clicks.
        window->resize(1100, 700);
        window->show();
        return window.get();
    }
    // Every operation of other windows, noted in the log.
    void provideAll() {
        // For a new entry a part is written at that index, so the refilled list shows NEW;
        // returning true lets the window go on to open the data window.
        host.enterPart = [this](int category, int index, EntryMode mode) {
            log << QString("entry %1 %2 %3")
                       .arg(category)
                       .arg(index)
                       .arg(mode == EntryMode::New ? "new" : "edit");
            if (mode == EntryMode::New) {
                project::PartRecord part;
                part.partName = "N0001";
                part.productName = "NEW";
                project.part(category, index) = part;
            }
            return true;
        };
        host.openPanelSizes = [this](int category, int row) {
            log << QString("data %1 %2").arg(category).arg(row);
        };
        // Both data operations share one logger, so either writes "data category row"; a test that
        // must tell them apart replaces openItems.
        host.openItems = host.openPanelSizes;
        host.openPrintWindow = [this](int tag) { log << QString("print %1").arg(tag); };
        host.printCategory = [this](int category) {
            log << QString("shell print %1").arg(category);
        };
        host.tidyUp = [this](int category) { log << QString("tidy %1").arg(category); };
        host.mapExport = [this] { log << "map"; };
    }

    QTableWidget* grid() const { return window->grid(); }
    // Rows here are 1-based, as the list counts them, while the QTableWidget is 0-based; a row
    // without an item reads as an empty string.
    QString cell(int row, int column) const {
        QTableWidgetItem* item = grid()->item(row - 1, column);
        return item ? item->text() : QString();
    }
    QColor colour(int row, int column) const {
        // Reads the foreground brush of an item that must exist; only part rows are asked for.
        return grid()->item(row - 1, column)->foreground().color();
    }
    QAction* action(const char* name) const {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
        if (!a)
            qFatal("no action %s", name);
        return a;
    }
    template <typename W = QWidget> W* find(const char* name) const {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QString counter(const char* name) const { return find<QLabel>(name)->text(); }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        // Clicks the centre of the cell in viewport coordinates, which is where the table receives
        // mouse events.
        const QRect rect = grid()->visualItemRect(grid()->item(row - 1, column));
        QTest::mouseClick(grid()->viewport(), button, {}, rect.center());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Keys go to the grid itself, not to whichever widget has focus.
        QTest::keyClick(grid(), key, modifiers);
    }
    std::vector<std::string> texts() const {
        // The prompter's messages in the order they were shown, so tests can compare the whole
        // sequence.
        std::vector<std::string> out;
        for (const auto& s : prompter.shown)
            out.push_back(s.text);
        return out;
    }
};

} // namespace

class ListWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each case gives a category, the expected window and grid names, the caption, the category
    // label and all eleven column widths; a fresh harness per case keeps the windows apart.
    void eachVariantHasItsNamesWidthsAndHeaders() {
        struct Case {
            int category;
            const char* form;
            const char* grid;
            const char* caption;
            const char* label;
            QList<int> widths;
        };
        const Case cases[] = {
            {0,
             "MForm004",
             "PanelSCGrid1",
             "パネル",
             "パネル",
             {53, 62, 245, 45, 50, 86, 67, 27, 28, 46, 86}},
            {1,
             "MForm005",
             "Pelta1SCGrid",
             "ｿﾚｱﾗｲﾄ",
             "ライト",
             {53, 54, 244, 46, 50, 86, 66, 28, 28, 45, 86}},
            {2,
             "MForm006",
             "Pelta2SCGrid",
             "予備注文",
             "予備",
             {60, 78, 257, 46, 45, 89, 84, 30, 29, 47, 64}},
            {3,
             "MForm007",
             "SboadSCGrid",
             "ルナボード",
             "ルナボード",
             {56, 51, 245, 47, 48, 86, 68, 27, 28, 45, 86}},
            {4,
             "MForm008",
             "ConaSCGrid",
             "ソレアコーナー",
             "コーナー",
             {56, 53, 245, 44, 50, 86, 67, 27, 28, 46, 86}},
            {6,
             "MForm010",
             "KanaSCGrid",
             "金具　・　他",
             "金具・その他",
             {52, 56, 244, 46, 46, 87, 68, 27, 28, 45, 86}},
        };
        for (const Case& c : cases) {
            Harness h;
            TMForm004* w = h.make(c.category);
            QCOMPARE(w->objectName(), QString(c.form));
            QCOMPARE(w->windowTitle(), QString::fromUtf8(c.caption));
            QCOMPARE(h.find<QLabel>("HinsyuL")->text(), QString::fromUtf8(c.label));
            QTableWidget* grid = h.find<QTableWidget>(c.grid);
            QCOMPARE(grid->columnCount(), 11);
            QList<int> widths;
            for (int col = 0; col < 11; ++col)
                widths << grid->columnWidth(col);
            QCOMPARE(widths, c.widths);
            // Column 1 is headed 部位 only for categories 0 and 4, and 製品 for the others.
            QCOMPARE(grid->horizontalHeaderItem(1)->text(),
                     c.category == 0 || c.category == 4 ? QString("部位") : QString("製品"));
            QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("製  品  名"));
            QCOMPARE(grid->font().family(), QString("ＭＳ Ｐゴシック"));
            // Only the panel window selects by conditions; the others mark all.
            QCOMPARE(w->findChild<QWidget*>("PCheck") != nullptr, c.category == 0);
            QCOMPARE(w->findChild<QAction*>("bSelMIp") != nullptr, c.category != 0);
        }
    }

    void anEmptyCategoryShowsFourEmptyRowsAndEnterOnRowOneMakesAPart() {
        Harness h;
        h.make(1);
        // Zero parts still give four empty rows; each part adds one row, so one part gives 5 and
        // three parts give 7.
        QCOMPARE(h.grid()->rowCount(), 4);
        QCOMPARE(h.counter("dMaxL"), QString("0 件"));
        QCOMPARE(h.counter("cMaxL"), QString("0 件"));
        QVERIFY(!h.find<QToolButton>("bEditSB")->isEnabled());
        // The entry button follows host.enterPart, which is still unset here.
        QVERIFY(!h.find<QToolButton>("bInpSB")->isEnabled()); // no part entry yet
        // Without the part entry Enter says so instead of doing nothing.
        h.key(Qt::Key_Return);
        QCOMPARE(h.texts(), std::vector<std::string>{"この機能はまだ使用できません。"});

        h.provideAll();
        // The operations are set after the window exists, so refill is needed for the buttons to
        // pick them up.
        h.window->refill();
        QVERIFY(h.find<QToolButton>("bInpSB")->isEnabled());
        QVERIFY(!h.find<QToolButton>("bEditSB")->isEnabled());
        h.prompter.shown.clear();
        h.key(Qt::Key_Return);
        // Enter on the first empty row creates part index 0 in category 1, then the data window
        // opens for list row 1, which is 1-based.
        QCOMPARE(h.log, QStringList({"entry 1 0 new", "data 1 1"}));
        QCOMPARE(h.texts(), std::vector<std::string>{"データの入力・修正を行いますか?"});
        QCOMPARE(h.grid()->rowCount(), 5);
        QCOMPARE(h.cell(1, 2), QString("NEW"));
        QCOMPARE(h.counter("dMaxL"), QString("1 件"));
        QVERIFY(h.find<QToolButton>("bEditSB")->isEnabled());
        QVERIFY(h.project.changed().parts);

        // Enter further down than the first empty row.
        h.prompter.shown.clear();
        // With one part, row 2 is the first empty row; row 3 lies beyond it, so Enter there is
        // refused.
        h.click(3, 2);
        // Key_Enter is handled like Key_Return.
        h.key(Qt::Key_Enter);
        QCOMPARE(h.texts(), std::vector<std::string>{"ここには入力できません！"});
    }

    void rowsShowTheirColoursAndTheSendStatus() {
        Harness h;
        // Arguments after the linked count are the send count, the status and the project
        // condition.
        addPart(h.project, 0, "V1201", 0, 1);
        addPart(h.project, 0, "R1101", 0, 0, 1);
        addPart(h.project, 0, "F1A01", 0, 2, 1, "12");
        h.make(0);
        QCOMPARE(h.grid()->rowCount(), 7);
        QCOMPARE(h.cell(1, 3), QString("01"));
        // A send count of 1 shows as "01" in column 3 and 済 in blue in column 4.
        QCOMPARE(h.cell(1, 4), QString("済"));
        QCOMPARE(h.colour(1, 4), QColor(0, 0, 255));
        QCOMPARE(h.colour(1, 3), QColor(255, 0, 0));
        QCOMPARE(h.colour(2, 1), QColor(255, 0, 0));
        QCOMPARE(h.colour(3, 2), QColor(0, 128, 0));
        // The third part has send count 2, status 1 and condition "12"; its status cell reads 再(1)
        // and column 2 is green.
        QCOMPARE(h.cell(3, 4), QString("再(1)"));
        QCOMPARE(h.grid()->item(0, 0)->background().color(), QColor(255, 221, 255));
        // Row index 4 is the fifth row, the first empty one after three parts, and it has no
        // background brush, unlike the pink marks column of a part row.
        QCOMPARE(h.grid()->item(4, 0)->background().style(), Qt::NoBrush);
        QCOMPARE(h.counter("dMaxL"), QString("3 件"));
    }

    void clickingColumnZeroMarksAndTheMenusFollow() {
        Harness h;
        for (const char* name : {"P1", "P2", "P3"})
            addPart(h.project, 3, name, 1);
        h.make(3);
        // Copy needs a mark; select-all needs at least one unmarked part.
        QVERIFY(!h.action("bCopyMIp")->isEnabled());
        QVERIFY(h.action("bSelMIp")->isEnabled());
        h.click(2, 0);
        QCOMPARE(h.cell(2, 0), QString("∨"));
        QCOMPARE(h.counter("cMaxL"), QString("1 件"));
        // The list's current row is 1-based like the helper's rows, and the shared common row
        // follows it.
        QCOMPARE(h.window->list().currentRow(), 2);
        QCOMPARE(h.shared.commonRow, 2);
        QVERIFY(h.action("bCopyMIp")->isEnabled());
        QVERIFY(h.action("buSelMIp")->isEnabled());
        h.click(2, 1); // another column only moves the row
        QCOMPARE(h.cell(2, 0), QString("∨"));
        h.click(2, 0);
        QCOMPARE(h.cell(2, 0), QString());
        // Row 5 is empty with three parts, so the click leaves it unmarked; row 2 was unmarked
        // above, so the count falls to zero.
        h.click(5, 0); // an empty row takes no mark
        QCOMPARE(h.counter("cMaxL"), QString("0 件"));
        // The right button brings the popup menu and leaves the row.
        h.click(1, 2, Qt::RightButton);
        // QTRY_VERIFY polls because the popup is shown through the event loop; the current row
        // stays 5 after the right click.
        QTRY_VERIFY(h.window->popup()->isVisible());
        h.window->popup()->close();
        QCOMPARE(h.window->list().currentRow(), 5);

        h.action("bSelMIp")->trigger();
        QCOMPARE(h.counter("cMaxL"), QString("3 件"));
        // With all three parts marked, select-all has nothing left and turns off.
        QVERIFY(!h.action("bSelMIp")->isEnabled());
        h.action("buSelMIp")->trigger();
        QCOMPARE(h.counter("cMaxL"), QString("0 件"));

        h.click(1, 2);
        // Space toggles the mark of the current row, like a click in column 0.
        h.key(Qt::Key_Space);
        QCOMPARE(h.cell(1, 0), QString("∨"));
    }

    // The list takes its keys before a main window's shortcuts of the same keys.
    void copyCutAndPasteKeysReachTheList() {
        QMainWindow main; // made first, so the list goes before it
        Harness h;
        for (const char* name : {"A1", "A2", "A3"})
            addPart(h.project, 6, name, 1);
        // A competing Ctrl+X on the main window; exits staying 0 shows the list handled the key
        // first.
        auto* exit = new QAction("exit", &main);
        exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
        main.addAction(exit);
        int exits = 0;
        connect(exit, &QAction::triggered, [&] { ++exits; });
        main.setCentralWidget(h.make(6));
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Keys go to the grid, which holds focus after the window becomes active.
        h.grid()->setFocus();

        h.click(1, 0);
        h.key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(exits, 0);
        // Ctrl+X on marked row 1 removes A1 (3 to 2 parts) and leaves the clipboard file in the
        // program folder, which enables paste.
        QCOMPARE(h.project.partCount(6), 2);
        QVERIFY(fs::exists(h.program.path() / "Past010B.Tmp"));
        QVERIFY(h.action("bPasteMIp")->isEnabled());

        // Row 2 now holds A3; pasting A1 with Insert puts it before A3 and asks once.
        h.click(2, 2);
        h.pasteAnswer = PasteMode::Insert;
        h.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.pasteAsked, 1);
        QCOMPARE(h.project.partCount(6), 3);
        QCOMPARE(h.cell(2, 1), QString("A1"));
        QCOMPARE(h.cell(3, 1), QString("A3"));
        // The paste path sleeps 1100 ms in total on the fake clock.
        QCOMPARE(h.clock.sleptMs(), 1100);

        // Copy marks nothing new and clears the marks, so the counter returns to zero.
        h.click(3, 0);
        h.key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(h.counter("cMaxL"), QString("0 件"));
        // Three parts fill rows 1 to 3, so row 7 lies below them; that paste appends A3 as row 4
        // and the question count stays at 1.
        h.click(7, 2); // below the parts: appended without asking
        h.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.pasteAsked, 1);
        QCOMPARE(h.cell(4, 1), QString("A3"));

        h.click(1, 0);
        h.click(4, 0);
        // Marks rows 1 and 4, so Ctrl+Delete removes two of the four parts after the question.
        h.key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(h.texts(), std::vector<std::string>{"チェックされているデータを削除します。"});
        QCOMPARE(h.project.partCount(6), 2);
        // Linked records follow their parts through cut, paste and delete, so two remain; their
        // owner indices add up to 1, that is parts 0 and 1 after renumbering.
        QCOMPARE(h.project.sizeCount(6), 2);
        QCOMPARE(h.project.categoryDataOf(6)[0].ownerPartIndex +
                     h.project.categoryDataOf(6)[1].ownerPartIndex,
                 1);
    }

    void shiftDResetsTheSendCountOfTheRow() {
        Harness h;
        addPart(h.project, 4, "L0001", 0, 0);
        addPart(h.project, 4, "C0002", 0, 2);
        h.make(4);
        h.click(1, 2);
        h.key(Qt::Key_D, Qt::ShiftModifier);
        // Row 1 has send count 0, so Shift+D asks nothing and changes nothing.
        QVERIFY(h.prompter.shown.empty());
        h.click(2, 2);
        h.key(Qt::Key_D, Qt::ShiftModifier);
        QCOMPARE(h.texts(),
                 (std::vector<std::string>{"送信カウントを初期化しますか?",
                                           "送信済がキャンセルされるわけではありません！"}));
        // Row 2 had count 2; after the question and the notice the count shows "00" and the status
        // cell is empty.
        QCOMPARE(h.cell(2, 3), QString("00"));
        QCOMPARE(h.cell(2, 4), QString());
    }

    void commandsOfOtherWindowsGoToTheHost() {
        Harness h;
        for (const char* name : {"V0001", "V0002"})
            addPart(h.project, 0, name, 0);
        h.make(0);
        // Without host operations every command that hands work to another window is disabled, as
        // is the print submenu.
        for (const char* name : {"AddMIp", "EditMip", "pEditMIp", "Prn1MIp", "N2", "pArrangeMIp"})
            QVERIFY2(!h.action(name)->isEnabled(), name);
        QVERIFY(!h.find<QMenu>("PrintMIp")->menuAction()->isEnabled());
        // Operations given later reach a window that is already open.
        h.provideAll();
        h.window->refill();
        QVERIFY(h.action("EditMip")->isEnabled());
        QVERIFY(h.find<QMenu>("PrintMIp")->menuAction()->isEnabled());

        h.click(2, 0);
        h.action("Prn2MIp")->trigger();
        // Marked rows are stored 0-based: grid row 2 becomes entry 1 for category 0, and the print
        // window is asked for tag 10.
        QCOMPARE(h.shared.markedRows.entries(0), std::vector<int>{1});
        h.action("Prn3MIp")->trigger();
        // This print command clears the collected marks before asking for tag 11.
        QCOMPARE(h.shared.markedRows.count(), 0);
        h.action("N2")->trigger();
        h.click(1, 0);
        h.action("pArrangeMIp")->trigger();
        // Marks on rows 1 and 2 are collected as 0 and 1 before tidy is called for category 0.
        QCOMPARE(h.shared.markedRows.entries(0), (std::vector<int>{0, 1}));
        h.click(1, 2);
        h.action("pEditMIp")->trigger();
        h.key(Qt::Key_Return, Qt::ShiftModifier);
        h.find<QToolButton>("bEditSB")->click();
        // pEditMIp and Shift+Enter each open the data window for current row 1, while the edit
        // button first opens part entry for index 0 and then the data window.
        QCOMPARE(h.log, QStringList({"print 10", "print 11", "map", "tidy 0", "data 0 1",
                                     "data 0 1", "entry 0 0 edit", "data 0 1"}));
        // Shift+Enter on an empty row names what is missing.
        h.click(4, 2);
        h.key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(h.texts().back(), std::string("処理するデータを指示して下さい。"));
    }

    // The panel size list serves the panel and corner lists, the item windows the others.
    void eachListHasItsOwnDataWindow() {
        for (int category : {0, 1, 4, 6}) {
            Harness h;
            addPart(h.project, category, "X0001", 0);
            h.host.openItems = [&](int c, int row) {
                h.log << QString("items %1 %2").arg(c).arg(row);
            };
            h.make(category);
            const bool items = category == 1 || category == 6;
            // Category 0 has its own data button named pEditSB; the others share dEditSB, enabled
            // only where openItems serves them.
            auto* button = h.find<QToolButton>(category == 0 ? "pEditSB" : "dEditSB");
            QCOMPARE(button->isEnabled(), items);
            // Only openItems is set here, so panel and corner lists report that the function is
            // not available yet.
            h.key(Qt::Key_Return, Qt::ShiftModifier);
            QCOMPARE(h.log,
                     items ? QStringList(QString("items %1 1").arg(category)) : QStringList());
            if (!items)
                QCOMPARE(h.texts(), std::vector<std::string>{"この機能はまだ使用できません。"});
        }
    }

    void otherWindowsPrintTheirCategory() {
        for (int category : {1, 4}) {
            Harness h;
            addPart(h.project, category, "X0001", 0);
            h.provideAll();
            h.make(category);
            h.click(1, 0);
            // Category 4 prints through the host's printCategory; category 1 collects its marks
            // (row 1 as entry 0) and opens print window 1.
            h.action("PrintMIp")->trigger();
            QCOMPARE(h.log, QStringList(category == 4 ? "shell print 4" : "print 1"));
            if (category == 1)
                QCOMPARE(h.shared.markedRows.entries(1), std::vector<int>{0});
        }
    }

    void theSelectionPanelMarksByConditions() {
        Harness h;
        addPart(h.project, 0, "V1201", 0);
        addPart(h.project, 0, "V1301", 0, 0, 1); // red
        addPart(h.project, 0, "H1201", 0, 1);
        h.make(0);
        // Of the three parts, two match this choice; narrowing further with the radio button
        // leaves one, the first row.
        h.find<QComboBox>("CmbKai")->setCurrentText("2");
        h.find<QPushButton>("BtnSentaku")->click();
        QCOMPARE(h.counter("cMaxL"), QString("2 件"));
        h.find<QRadioButton>("RBMihaso")->setChecked(true);
        h.find<QPushButton>("BtnSentaku")->click();
        QCOMPARE(h.counter("cMaxL"), QString("1 件"));
        QCOMPARE(h.cell(1, 0), QString("∨"));
        h.find<QPushButton>("BtnKaijo")->click();
        QCOMPARE(h.counter("cMaxL"), QString("0 件"));
    }

    void workFilesGoWithTheWindow() {
        Harness h;
        addPart(h.project, 2, "S1", 0);
        fs::create_directories(h.program.path());
        (void)base::writeFileAtomic(h.program.path() / "Past006B.Tmp", "left over");
        h.make(2);
        QVERIFY(!fs::exists(h.program.path() / "Past006B.Tmp"));
        h.click(1, 0);
        h.action("bCopyMIp")->trigger();
        QVERIFY(fs::exists(h.program.path() / "Past006S.Tmp"));
        // Destroying the window removes both of its clipboard files.
        h.window.reset();
        QVERIFY(!fs::exists(h.program.path() / "Past006B.Tmp"));
        QVERIFY(!fs::exists(h.program.path() / "Past006S.Tmp"));
    }

    void pasteDialogOffersOverwriteFirst() {
        for (bool insert : {false, true}) {
            // A zero timer fires only once ask's modal dialog runs its own event loop, so the
            // lambda finds the dialog as the active modal widget.
            QTimer::singleShot(0, [insert] {
                auto* dialog = qobject_cast<TMForm302*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), QString("確認"));
                QVERIFY(dialog->findChild<QRadioButton*>("owRB")->isChecked());
                if (insert)
                    dialog->findChild<QRadioButton*>("inRB")->setChecked(true);
                dialog->findChild<QPushButton*>("OkBB")->click();
                // The dialog's tag is 1 for Overwrite and 2 for Insert, which ask turns into the
                // returned mode.
                QCOMPARE(dialog->property("tag").toInt(), insert ? 2 : 1);
            });
            QCOMPARE(TMForm302::ask(nullptr), insert ? PasteMode::Insert : PasteMode::Overwrite);
        }
        QTimer::singleShot(0, [] {
            QApplication::activeModalWidget()->findChild<QPushButton*>("CanBB")->click();
        });
        // Cancel gives no mode at all.
        QCOMPARE(TMForm302::ask(nullptr), std::nullopt);
    }

    // The main window's operations: a list window per category, and its marks collected into
    // the marked-row lists.
    void listWindowsServeTheMainWindow() {
        test::TempFolder program;
        project::Project project;
        test::ScriptedPrompter prompter;
        base::FakeClock clock{{2026, 5, 1, 12, 0, 0}};
        addPart(project, 4, "L0001", 0);
        addPart(project, 4, "C0002", 0);
        ListWindows lists(project, prompter, clock, program.path());
        ShellOperations o;
        lists.addOperations(o);
        // No list window is made for category 5.
        QVERIFY(o.createListWindow(5) == nullptr);
        std::unique_ptr<QWidget> window(o.createListWindow(4));
        QCOMPARE(window->objectName(), QString("MForm008"));
        QCOMPARE(lists.window(4), window.get());
        // Marks list row 2, 1-based; collecting for category 4 stores it as entry 1 and leaves
        // category 0's earlier entry 5 gone.
        lists.window(4)->list().markRows({2});
        lists.shared().markedRows.add(0, 5);
        o.collectMarkedRows(4);
        QCOMPARE(lists.shared().markedRows.entries(4), std::vector<int>{1});
        QCOMPARE(lists.shared().markedRows.entries(0), std::vector<int>{});
        o.clearMarkedRows();
        QCOMPARE(lists.shared().markedRows.count(), 0);
        // Destroying the window unregisters it, so lists.window(4) returns null afterwards.
        window.reset();
        QVERIFY(lists.window(4) == nullptr);
        project.header().projectName = sj("青葉邸");
        // The export fields read the project header when called, so a name set afterwards is seen.
        QCOMPARE(o.mapExportFields()->projectName, sj("青葉邸"));
    }

    // A category button of the main window makes its list window once; closing it leaves no
    // active list.
    void theMainWindowOpensAndForgetsListWindows() {
        test::TempFolder tmp;
        project::Project project;
        test::ScriptedPrompter prompter;
        test::FakeProcesses processes;
        test::FakeDesktop desktop;
        base::FakeClock clock{{2026, 5, 1, 12, 0, 0}};
        addPart(project, 4, "L0001", 0);
        ListWindows lists(project, prompter, clock, tmp.path());
        ProjectState state;
        state.open = true;
        state.commands.categoryButtons = true;
        ShellOperations o;
        o.projectState = [&] { return state; };
        o.listWindowChanged = [&](int category, bool exists) {
            // The main window's state is kept in this local struct, so the callback's flag can be
            // checked after the list closes.
            state.commands.reopenItems[category] = !exists;
        };
        lists.addOperations(o);
        // The program folder named in the context exists before the main window is built.
        fs::create_directories(tmp.path() / "prog");
        TMForm001 main(ShellContext{
            tmp.path() / "prog", tmp.path() / "user", tmp.path(), QStringLiteral("1.0.0.0"),
            QCoreApplication::applicationFilePath(), prompter, processes, desktop, o});
        // Attached after the main window exists, using the operations from its context.
        lists.attach(main, main.context().operations);

        main.runTag(111);
        // A second request for the same category reuses the existing window, so one subwindow
        // remains.
        main.runTag(111);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(main.listWindow(4)->objectName(), QString("MForm008"));
        QCOMPARE(main.activeList(), 4);
        QVERIFY(lists.window(4)->findChild<QAction*>("bSelMIp")->isEnabled());
        QVERIFY(lists.window(4)->findChild<QAction*>("PrintMIp") != nullptr);
        main.mdiArea()->subWindowList().first()->close();
        // QTRY_VERIFY polls because the window is removed through the event loop after close.
        QTRY_VERIFY(lists.window(4) == nullptr);
        QCOMPARE(main.activeList(), -1);
        QVERIFY(state.commands.reopenItems[4]);
    }
};

QTEST_MAIN(ListWindowTest)
#include "MUnit004_test.moc"
