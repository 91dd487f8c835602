// The item windows driven through their widgets on the sample master: opening, quantities
// entered and stored, the header sort, refusals that keep the window open, the narrowing
// window with its carry-back and calculator.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "base/sjis.h"
#include "fakes.h"
#include "orders/ItemWindows.h"
#include "orders/MUnit031.h"
#include "orders/MUnit033.h"
#include "orders/MUnit034.h"
#include "orders/StrSortGrid.h"
#include "project/master_db.h"
#include "project/project.h"

using namespace tavel;
using ui::TStrSortGrid;
using ui::test::ScriptedPrompter;

namespace {

project::PartRecord partOf(const char* code, const char* name, const char* type = "") {
    project::PartRecord p;
    p.partName = "L0001";
    p.productCode = code;
    p.productName = base::sj(name);
    p.type1 = type;
    return p;
}

// Joins a column's cells from top to bottom with commas, so one comparison checks both content and
// order; an empty cell leaves nothing between commas, so a trailing comma means an empty last row.
QString column(TStrSortGrid* grid, int c) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->cellText(r, c);
    return cells.join(QLatin1Char(','));
}

// Lists the category's stored records in storage order as "owner:marking=quantity " with a
// trailing space after each, so an empty category gives an empty string and the order of records
// is part of what a comparison checks.
std::string stored(const project::Project& p, int category) {
    std::string out;
    for (const auto& r : p.categoryDataOf(category))
        out += std::to_string(r.ownerPartIndex) + ":" + r.markingCode + "=" +
               std::to_string(r.quantity) + " ";
    return out;
}

// The row of a marking code, or -1.
int rowOf(TStrSortGrid* grid, int markingColumn, const QString& marking) {
    // Scans from the top and returns the first match, so with a repeated marking code the upper
    // row wins.
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->cellText(r, markingColumn) == marking)
            return r;
    }
    return -1;
}

// Clicks 5 pixels inside the section's left edge instead of calling a sort method, so the grid's
// own header-click handling runs; sectionViewportPosition already accounts for any horizontal
// scroll.
void pressHeader(TStrSortGrid* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

// qFatal ends the whole run instead of failing one test, because every caller dereferences the
// result at once and a null widget would crash later anyway.
template <typename W> W* child(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

} // namespace

// initTestCase opens the master once for every test, while init rebuilds the project before each
// one, so tests may change the project freely but share the master.
class TestItemWindows : public QObject {
    Q_OBJECT

private:
    project::MasterDb m_master;
    project::Project m_project;
    ScriptedPrompter m_prompter;

    // Waits for activation so that focus and synthetic key presses reach this window; a window
    // that never activates only gives a warning, and the later checks then show the failure.
    void showActive(QWidget* w) {
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
    }

    // Types into the quantity box for a row and presses Enter there.
    void enterQuantity(QWidget* window, TStrSortGrid* grid, int row, const QString& text) {
        // The current row must be set before typing, because pressing Enter in the shared quantity
        // box applies the text to whichever row is current.
        grid->setCurrentCell(row, 0);
        auto* box = child<QLineEdit>(window, "KazuE");
        box->setFocus();
        box->setText(text);
        // The Return key, not setText, commits the quantity, so the grid cell and the total change
        // only after this line.
        QTest::keyClick(box, Qt::Key_Return);
    }

private slots:
    void initTestCase() { QVERIFY(m_master.open(TAVEL_TEST_PROGRAM_DIR, 1, 1).ok()); }

    // Leaves category 1 with one part, category 3 with one and category 6 with three; the third
    // part in category 6 has an empty product name.
    void init() {
        m_project.clear();
        m_project.setFolderName(base::sj("現場"));
        m_project.setDisplayName(base::sj("現場"));
        QVERIFY(m_project.addPart(1, partOf("0101", "ソレアライト")).ok());
        QVERIFY(m_project.addPart(3, partOf("0402", "ルナボード化粧")).ok());
        QVERIFY(m_project.addPart(6, partOf("2210", "ソレア取付金物")).ok());
        QVERIFY(m_project.addPart(6, partOf("2220", "ソレア副資材")).ok());
        QVERIFY(m_project.addPart(6, partOf("2230", "")).ok());
        // Adding parts sets change flags, so they are cleared here, letting each test tell whether
        // a window itself marked category data as changed.
        m_project.changed() = {};
        // Clears both the recorded messages and any scripted answers left over from the previous
        // test.
        m_prompter = ScriptedPrompter{};
    }

    void openingNeedsAPartWithAProductName() {
        // Category 1 holds only index 0, so index 1 has no part and gives the one warning.
        QVERIFY(!ui::openItemWindow(nullptr, m_project, m_master, m_prompter, 1, 1));
        QCOMPARE(m_prompter.shown.size(), size_t(1));
        QCOMPARE(m_prompter.shown[0].kind, base::MessageKind::Warning);
        QCOMPARE(m_prompter.shown[0].text, std::string("処理するデータを指示して下さい。"));
        // Index 2 is the part with the empty product name and index 7 does not exist; both are
        // refused without a second message, as the unchanged count of 1 shows.
        QVERIFY(!ui::openItemWindow(nullptr, m_project, m_master, m_prompter, 6, 2));
        QVERIFY(!ui::openItemWindow(nullptr, m_project, m_master, m_prompter, 6, 7));
        QCOMPARE(m_prompter.shown.size(), size_t(1));
    }

    void openedWindowStoresOnOk() {
        // openItemWindow blocks in its modal loop, so the check has to run from a zero-delay timer
        // that fires inside that loop; a failing QVERIFY there only leaves the lambda.
        QTimer::singleShot(0, [] {
            QWidget* window = QApplication::activeModalWidget();
            QVERIFY(window);
            QCOMPARE(window->windowTitle(),
                     QStringLiteral("ソレアライト常備データの登録・修正－現場"));
            child<QPushButton>(window, "Bok")->click();
        });
        QVERIFY(ui::openItemWindow(nullptr, m_project, m_master, m_prompter, 1, 0));
        // OK stores one record per listed row even when every quantity is zero, so five rows give
        // 5.
        QCOMPARE(m_project.sizeCount(1), 5);
        QVERIFY(m_project.changed().categoryData);
    }

    void stockWindowShowsStoredQuantitiesAndPutsTheBlockInOrder() {
        project::CategoryDataRecord r;
        r.productCode = "0101";
        r.markingCode = "LA242";
        r.quantity = 7;
        // The record is added before load, so the window has to read it back into the LA242 row
        // rather than start every row at zero.
        QVERIFY(m_project.appendCategoryData(1, r).ok());
        ui::TMForm031 w(m_project, m_master, m_prompter, *orders::itemOwnerAt(m_project, 1, 0));
        QVERIFY(w.load().ok());
        showActive(&w);
        // Rows come in marking order whatever order the stored records had.
        QCOMPARE(column(w.grid(), 4), QStringLiteral("LA182,LA200,LA242,LA300,LAK182"));
        QCOMPARE(column(w.grid(), 5), QStringLiteral("0,0,7,0,0"));
        QCOMPARE(w.grid()->cellText(4, 1), QStringLiteral("50x600(300)x1820"));
        QCOMPARE(child<QLabel>(&w, "GokeiL")->text(), QStringLiteral("7]"));
        QCOMPARE(child<QLabel>(&w, "SeihinMeiL")->text(), QStringLiteral("ソレアライト"));

        // "3枚" is read as 3: the text after the digits is dropped, and the total goes from 7 to
        // 10.
        enterQuantity(&w, w.grid(), 0, QStringLiteral("3枚"));
        QCOMPARE(w.grid()->cellText(0, 5), QStringLiteral("3"));
        QCOMPARE(child<QLabel>(&w, "GokeiL")->text(), QStringLiteral("10]"));
        child<QPushButton>(&w, "Bok")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The record that was there first is now in key order among the new ones.
        QCOMPARE(stored(m_project, 1),
                 std::string("0:LA182=3 0:LA200=0 0:LA242=7 0:LA300=0 0:LAK182=0 "));
        QVERIFY(m_project.changed().categoryData);
    }

    // The block for category 3 lists three markings and one empty row, which the column shows as a
    // trailing comma.
    void headerSortKeepsEmptyRowsLastSoOkStoresEveryItem() {
        ui::TMForm031 w(m_project, m_master, m_prompter, *orders::itemOwnerAt(m_project, 3, 0));
        QVERIFY(w.load().ok());
        showActive(&w);
        QCOMPARE(column(w.grid(), 4), QStringLiteral("BD182,BD242,BE182,"));
        // The first click sorts descending; the empty row stays last in both directions.
        pressHeader(w.grid(), 4);
        QCOMPARE(w.grid()->direction(), orders::SortDirection::Descending);
        QCOMPARE(column(w.grid(), 4), QStringLiteral("BE182,BD242,BD182,"));
        pressHeader(w.grid(), 4);
        QCOMPARE(w.grid()->direction(), orders::SortDirection::Ascending);
        QCOMPARE(column(w.grid(), 4), QStringLiteral("BD182,BD242,BE182,"));
        QCOMPARE(w.grid()->sortedTitle(), QStringLiteral("  割符"));
        child<QPushButton>(&w, "Bok")->click();
        // OK stores the three filled rows but not the empty one.
        QCOMPARE(m_project.sizeCount(3), 3);
    }

    void quantityThatIsNotWholeKeepsTheWindowOpen() {
        ui::TMForm031 w(m_project, m_master, m_prompter, *orders::itemOwnerAt(m_project, 1, 0));
        QVERIFY(w.load().ok());
        showActive(&w);
        // Row index 1 is the second row, which is why the message says 2行目; the rejected text
        // stays in the cell.
        enterQuantity(&w, w.grid(), 1, QStringLiteral("1.5"));
        QCOMPARE(w.grid()->cellText(1, 5), QStringLiteral("1.5"));
        const std::string message = "2行目の枚数「1.5」は整数ではありません。";
        QVERIFY(!m_prompter.shown.empty());
        QCOMPARE(m_prompter.shown.back().kind, base::MessageKind::Error);
        QCOMPARE(m_prompter.shown.back().text, message);
        // Pressing OK while the bad value is still there repeats the same error, keeps the window
        // open, stores nothing and leaves the change flag unset.
        child<QPushButton>(&w, "Bok")->click();
        QCOMPARE(m_prompter.shown.back().text, message);
        QVERIFY(w.isVisible());
        QCOMPARE(m_project.sizeCount(1), 0);
        QVERIFY(!m_project.changed().categoryData);
    }

    void fittingWindowOffersNarrowingOnlyFor2210() {
        // Part 0 has product code 2210 and part 1 has 2220; only the first enables VButton.
        for (int part : {0, 1}) {
            ui::TMForm033 w(m_project, m_master, m_prompter,
                            *orders::itemOwnerAt(m_project, 6, part));
            QVERIFY(w.load().ok());
            QCOMPARE(child<QPushButton>(&w, "VButton")->isEnabled(), part == 0);
            QCOMPARE(w.windowTitle(), QStringLiteral("金具データ登録・修正-現場"));
        }
    }

    void narrowingCarriesQuantitiesBackAndFollowsTheChoice() {
        ui::TMForm033 w(m_project, m_master, m_prompter, *orders::itemOwnerAt(m_project, 6, 0));
        QVERIFY(w.load().ok());
        showActive(&w);
        // The narrowing window is built on the fitting window's own grid, which is how the
        // quantities it takes can travel back.
        ui::TMForm034 n(w.grid(), m_master, m_prompter, &w);
        showActive(&n);
        QCOMPARE(n.grid()->rowCount(), w.grid()->rowCount());

        // Choosing RadioButton9 or RadioButton7 changes the label of RadioButton12, so that label
        // depends on the choice in another group.
        child<QRadioButton>(&n, "RadioButton9")->click();
        QCOMPARE(child<QRadioButton>(&n, "RadioButton12")->text(),
                 QStringLiteral("正圧2000、負圧1300N/m2以下"));
        child<QRadioButton>(&n, "RadioButton7")->click();
        QCOMPARE(child<QRadioButton>(&n, "RadioButton12")->text(),
                 QStringLiteral("正圧2400、負圧1600N/m2以下"));

        // RadioButton2 shows Edit3, while RadioButton3 hides it and shows Image2 instead of
        // Image1.
        child<QRadioButton>(&n, "RadioButton2")->click();
        QVERIFY(!child<QLineEdit>(&n, "Edit3")->isHidden());
        child<QRadioButton>(&n, "RadioButton3")->click();
        QVERIFY(child<QLineEdit>(&n, "Edit3")->isHidden());
        QVERIFY(!child<QLabel>(&n, "Image2")->isHidden());
        QVERIFY(child<QLabel>(&n, "Image1")->isHidden());

        const int row = rowOf(n.grid(), 2, QStringLiteral("221091"));
        QVERIFY(row >= 0);
        // A quantity entered in the narrowing grid appears in the fitting grid's column 3 right
        // away, without closing either window.
        enterQuantity(&n, n.grid(), row, QStringLiteral("6"));
        QCOMPARE(w.grid()->cellText(rowOf(w.grid(), 2, QStringLiteral("221091")), 3),
                 QStringLiteral("6"));
        // A new choice lists the rows again with the quantities of the fitting window.
        child<QRadioButton>(&n, "RadioButton5")->click();
        QCOMPARE(n.grid()->cellText(rowOf(n.grid(), 2, QStringLiteral("221091")), 3),
                 QStringLiteral("6"));
    }

    void calculatorWritesTheConfirmedQuantities() {
        ui::TMForm033 w(m_project, m_master, m_prompter, *orders::itemOwnerAt(m_project, 6, 0));
        QVERIFY(w.load().ok());
        showActive(&w);
        ui::TMForm034 n(w.grid(), m_master, m_prompter, &w);
        showActive(&n);
        // VButton hides itself while the calculator panel is open and appears again when Button1
        // closes the panel.
        auto* super = child<QPushButton>(&n, "VButton");
        QVERIFY(!super->isHidden());
        super->click();
        QVERIFY(super->isHidden());
        QVERIFY(!child<QWidget>(&n, "CalcPanel")->isHidden());
        // Opening the panel checks the first button of each group and disables the buttons that
        // RadioButton5, RadioButton10 and RadioButton13 stand for until the panel closes.
        for (const char* first : {"RadioButton1", "RadioButton6", "RadioButton11"})
            QVERIFY(child<QRadioButton>(&n, first)->isChecked());
        for (const char* all : {"RadioButton5", "RadioButton10", "RadioButton13"})
            QVERIFY(!child<QRadioButton>(&n, all)->isEnabled());

        const char* counts[] = {"3", "2", "4", "5"};
        for (int i = 0; i < 4; ++i)
            child<QLineEdit>(&n, ("Edit" + std::to_string(i + 1)).c_str())
                ->setText(QString::fromLatin1(counts[i]));
        // The scripted answer replies to the next prompt; with Cancel the calculator changes
        // nothing, so 221001 still shows 0.
        m_prompter.answers = {base::Answer::Cancel};
        child<QToolButton>(&n, "SpeedButton5")->click();
        QCOMPARE(n.grid()->cellText(rowOf(n.grid(), 2, QStringLiteral("221001")), 3),
                 QStringLiteral("0"));
        m_prompter.answers = {base::Answer::Ok};
        child<QToolButton>(&n, "SpeedButton5")->click();
        // With Ok the prompt offers OkCancel and lists each item as old value, tab, "=>", tab, new
        // value, ending in "\r".
        QCOMPARE(m_prompter.shown.back().buttons, base::Buttons::OkCancel);
        QVERIFY(m_prompter.shown.back().text.find("ライゴウプレート(RGP-10) ：\t0\t=>\t5\r") !=
                std::string::npos);
        // DDD vertical, 100, 1800/1100: plates A + B, upper and lower plates C, joints D.
        const std::pair<const char*, const char*> expected[] = {
            {"221001", "5"}, {"221041", "4"}, {"221051", "4"}, {"221061", "4"},
            {"221071", "5"}, {"221081", "3"}, {"221011", "0"}, {"221111", "0"}};
        for (auto [marking, quantity] : expected)
            QCOMPARE(n.grid()->cellText(rowOf(n.grid(), 2, QString::fromLatin1(marking)), 3),
                     QString::fromLatin1(quantity));
        // The total is the sum of the expected column: 5+4+4+4+5+3+0+0 = 25.
        QCOMPARE(child<QLabel>(&n, "GokeiL")->text(), QStringLiteral("25]"));

        child<QToolButton>(&n, "SpeedButton1")->click();
        QCOMPARE(
            m_prompter.shown.back().text,
            std::string("※基礎部：\r\r　ライゴウプレート\r　セットボルト\r　ロッキングスペーサ\r"));

        // Closing the panel enables RadioButton5 again.
        child<QPushButton>(&n, "Button1")->click();
        QVERIFY(child<QWidget>(&n, "CalcPanel")->isHidden());
        QVERIFY(!super->isHidden());
        QVERIFY(child<QRadioButton>(&n, "RadioButton5")->isEnabled());

        // SpeedButton10 carries the calculated quantities back to the fitting grid, and OK there
        // then stores 21 records for category 6.
        child<QToolButton>(&n, "SpeedButton10")->click();
        QCOMPARE(w.grid()->cellText(rowOf(w.grid(), 2, QStringLiteral("221071")), 3),
                 QStringLiteral("5"));
        child<QPushButton>(&w, "Bok")->click();
        QCOMPARE(m_project.sizeCount(6), 21);
    }
};

QTEST_MAIN(TestItemWindows)
#include "item_windows_test.moc"
