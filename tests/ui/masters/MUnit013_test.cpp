// The unit price window on a copy of the built sample master database: the grid, edits in
// place, OK and the backup and restore buttons.
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "fakes.h"
#include "masters/MUnit013.h"
#include "masters_ui_util.h"
#include "project/master_db.h"

using namespace tavel;
using namespace tavel::ui::test;
namespace fs = std::filesystem;

// Qt Test fixture where each slot works on its own copy of the program's master file. init copies
// that file into a fresh temporary folder and opens m_db on it. cleanup closes it, so price edits
// made by one test never reach the next.
class TestUnitPriceWindow : public QObject {
    Q_OBJECT

private:
    // Recreated in init for every slot, so backupFile() gives a valid path only after init has
    // run.
    std::unique_ptr<TempFolder> m_tmp;
    ScriptedPrompter m_prompter;
    project::MasterDb m_db;

    // OK and the HozonSB button write here. okWritesTheBackupOnce looks at this exact path to
    // check whether the file exists and what it holds.
    fs::path backupFile() const { return m_tmp->path() / "Master" / "Tanka.dat"; }
    // The grid row of a product code.
    static int rowOf(const QTableWidget* grid, const QString& code) {
        // Only column 1, the code column, is compared. The loop returns -1 if no row matches, and
        // callers index the grid with that result directly.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == code)
                return r;
        return -1;
    }
    void editCell(QTableWidget* grid, int row, int column, const QString& text) {
        // The cell is made current before its text changes, as a user edit would do. settle() then
        // runs before the caller looks at the grid or the database.
        grid->setCurrentCell(row, column);
        grid->item(row, column)->setText(text);
        settle();
    }

private slots:
    void init() {
        m_tmp = std::make_unique<TempFolder>();
        m_prompter = ScriptedPrompter();
        const std::string name(project::kMasterFileName);
        fs::copy_file(fs::path(TAVEL_TEST_PROGRAM_DIR) / name, m_tmp->path() / name);
        // A failed open stops the test here, before any window is built on a closed database.
        QVERIFY(m_db.open(m_tmp->path(), 1, 1).ok());
    }
    void cleanup() { m_db.close(); }

    void showsThePanelPricesWithEditablePrices() {
        ui::TMForm013 w(m_prompter, m_db, m_tmp->path());
        QCOMPARE(w.windowTitle(), QStringLiteral("パネル単価の設定"));
        auto* grid = widget<QTableWidget>(w, "TankaDB");
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("品種Ａ"));
        QCOMPARE(grid->columnWidth(0), 246);
        const int row = rowOf(grid, QStringLiteral("0001"));
        QVERIFY(row >= 0);
        QCOMPARE(grid->item(row, 0)->text(), QStringLiteral("ソレア"));
        QCOMPARE(grid->item(row, 2)->text(), QStringLiteral("26000"));
        // Column 1 holds the code and is read-only. The price columns, shown here with 4, are
        // editable, and column 3 is right-aligned.
        QVERIFY(!(grid->item(row, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(row, 4)->flags() & Qt::ItemIsEditable);
        QVERIFY(grid->item(row, 3)->textAlignment() & Qt::AlignRight);
        QCOMPARE(widget<QToolButton>(w, "HozonSB")->toolTip(),
                 QStringLiteral("Masterフォルダにバックアップします。"));
    }

    // Column 3 maps to priceB and column 4 to priceC. The valid 31500 is stored and stays shown.
    // The text "３万" is refused with exactly one Error message, and the cell goes back to the
    // stored 32000.
    void editsGoToTheDatabaseAndBadPricesAreRefused() {
        ui::TMForm013 w(m_prompter, m_db, m_tmp->path());
        auto* grid = widget<QTableWidget>(w, "TankaDB");
        const int row = rowOf(grid, QStringLiteral("0011"));
        editCell(grid, row, 3, QStringLiteral("31500"));
        QCOMPARE((*m_db.product(1, "0011"))->priceB, 31500);
        QCOMPARE(grid->item(row, 3)->text(), QStringLiteral("31500"));
        editCell(grid, row, 4, QStringLiteral("３万"));
        QCOMPARE(m_prompter.shown.size(), std::size_t(1));
        QCOMPARE(m_prompter.shown[0].kind, base::MessageKind::Error);
        QCOMPARE(grid->item(row, 4)->text(), QStringLiteral("32000"));
        QCOMPARE((*m_db.product(1, "0011"))->priceC, 32000);
    }

    // The first OK creates the backup file. Its contents are then replaced with "kept", and OK in
    // a second window leaves them untouched. So OK writes only when the file is missing, and it
    // never prompts.
    void okWritesTheBackupOnce() {
        ui::TMForm013 w(m_prompter, m_db, m_tmp->path());
        widget<QPushButton>(w, "Bok")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(fs::exists(backupFile()));
        writeSjis(backupFile(), "kept");
        ui::TMForm013 again(m_prompter, m_db, m_tmp->path());
        widget<QPushButton>(again, "Bok")->click();
        QCOMPARE(readFile(backupFile()), std::string("kept"));
        QVERIFY(m_prompter.shown.empty());
    }

    void backupThenRestorePutsThePricesBack() {
        ui::TMForm013 w(m_prompter, m_db, m_tmp->path());
        auto* grid = widget<QTableWidget>(w, "TankaDB");
        widget<QToolButton>(w, "HozonSB")->click();
        // One confirmation and one completion message, so the backup runs without a scripted
        // answer.
        QCOMPARE(m_prompter.shown.size(), std::size_t(2));
        QCOMPARE(m_prompter.shown[0].text,
                 std::string("データをMasterフォルダにバックアップしますか？"));
        QCOMPARE(m_prompter.shown[1].text, std::string("Masterフォルダに保存しました。"));
        const int row = rowOf(grid, QStringLiteral("0021"));
        // Column 2 is priceA. The sample value of 28000 is changed to 1 so the restore has
        // something to undo.
        editCell(grid, row, 2, QStringLiteral("1"));
        QCOMPARE(grid->item(row, 2)->text(), QStringLiteral("1"));
        widget<QToolButton>(w, "SA_copy")->click();
        // The click does not go through editCell, so the test settles here before reading the
        // grid.
        settle();
        QCOMPARE(m_prompter.shown.back().text,
                 std::string("Masterフォルダからデータを復元しました。"));
        QCOMPARE(grid->item(row, 2)->text(), QStringLiteral("28000"));
        // The restore updates both the grid and the database, not just what is shown.
        QCOMPARE((*m_db.product(1, "0021"))->priceA, 28000);
    }
};

QTEST_MAIN(TestUnitPriceWindow)
#include "MUnit013_test.moc"
