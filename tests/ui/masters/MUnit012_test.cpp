// The dealer master windows driven through their widgets: TMForm012 with its grid, menus, tool
// bar and close question (its dialogs scripted), and the dialogs TMForm014, TMForm015, TMForm203,
// TMForm204 and TMForm201 on their own.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "fakes.h"
#include "masters/MUnit012.h"
#include "masters/MUnit014.h"
#include "masters/MUnit015.h"
#include "masters/MUnit201.h"
#include "masters/MUnit203.h"
#include "masters/MUnit204.h"
#include "masters_ui_util.h"

using namespace tavel;
using namespace tavel::ui::test;
using base::Answer;
using masters::EntryMode;
namespace fs = std::filesystem;

namespace {

// Fixture folder under the build-defined TAVEL_FIXTURES_DIR; init copies the dealer master
// Dairiten.dat and the project dealer file BDairi.dat from it into each test's temporary folder.
const fs::path kFixtures = fs::path(TAVEL_FIXTURES_DIR) / "masters";

// Returns an empty QString when the cell has no item, so blank grid cells can be compared with
// QString() without a null check.
QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Clicks the centre of the cell's visual rectangle on the viewport, because the table's mouse
// handling receives events there, then settles so the window's reaction has run before the caller
// asserts.
void clickCell(QTableWidget* grid, int row, int column) {
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
}

// Looks through every action under the menu bar named mM012 and matches the full text, mnemonic
// ampersand included; qFatal stops the run when none matches, so a renamed item fails loudly
// instead of returning null.
QAction* menuAction(QWidget& window, const QString& text) {
    for (QAction* a :
         window.findChild<QMenuBar*>(QStringLiteral("mM012"))->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    qFatal("no menu item");
}

} // namespace

// QtTest runs init before each private slot, so every test starts from fresh copies of the
// fixtures and empty scripted answers.
class TestDealerWindows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_tmp;
    // Records each message shown in shown and answers prompts from the answers list that a test
    // fills before the prompt.
    ScriptedPrompter m_prompter;
    // What the scripted dialogs of TMForm012 were asked.
    std::vector<masters::EntryRequest> m_entries;
    // Returned unchanged by the scripted chooser; init resets it to empty.
    std::optional<int> m_chooserAnswer;
    // Counts calls to the scripted paste question, so a test can tell whether a paste asked or
    // appended without asking.
    int m_pasteQuestions = 0;

    fs::path program() const { return m_tmp->path() / "prog"; }
    fs::path project() const { return m_tmp->path() / "data" / "p"; }

    // Builds the master window on the temporary program and project folders, replaces its four
    // dialogs with the stubs below, shows it and settles before returning.
    std::unique_ptr<ui::TMForm012> openMaster() {
        auto w = std::make_unique<ui::TMForm012>(m_prompter,
                                                 masters::DealerMasterPaths{program(), project()});
        ui::TMForm012::Dialogs d;
        // The entry stub records the request, stores a dealer named "E" with four empty fields at
        // the requested slot and reports slot + 1 as the stored row.
        d.entry = [this](masters::DealerMaster& master, masters::EntryRequest request,
                         std::function<void(int)> stored, QWidget*) {
            m_entries.push_back(request);
            master.storeEntry(request.mode, request.slot, {"E", "", "", "", ""});
            stored(request.slot + 1);
        };
        d.chooser = [this](const std::vector<masters::DealerRecord>&, QWidget*) {
            return m_chooserAnswer;
        };
        // For Restore, the backup stub rewrites the master as one dealer, "復元済み", so a reload can
        // be seen in the grid; it reports success in both modes.
        d.backup = [this](masters::BackupMode mode, QWidget*) {
            if (mode == masters::BackupMode::Restore)
                writeSjis(program() / "Master" / "Dairiten.dat", "復元済み\r\n");
            return true;
        };
        // The paste stub always answers Insert and counts the call.
        d.pasteQuestion = [this](QWidget*) {
            ++m_pasteQuestions;
            return std::optional<masters::PasteMode>(masters::PasteMode::Insert);
        };
        w->setDialogs(d);
        w->show();
        settle();
        return w;
    }
    QTableWidget* grid(QWidget& w) { return widget<QTableWidget>(w, "DairiSG"); }

private slots:
    // Creates prog/Master and data/p, copies both fixtures and writes a 1028-byte zero-filled
    // BukenData.dat into the project folder.
    void init() {
        m_tmp = std::make_unique<TempFolder>();
        m_prompter = ScriptedPrompter();
        m_entries.clear();
        m_chooserAnswer.reset();
        m_pasteQuestions = 0;
        fs::create_directories(program() / "Master");
        fs::create_directories(project());
        fs::copy_file(kFixtures / "Dairiten.dat", program() / "Master" / "Dairiten.dat");
        fs::copy_file(kFixtures / "BDairi.dat", project() / "BDairi.dat");
        std::ofstream(project() / "BukenData.dat", std::ios::binary) << std::string(1028, '\0');
    }

    // The fixture has three dealers and the grid shows seven rows, four more than the dealers. The
    // ◎ on row 1 comes from BDairi.dat. Copy stays disabled until a row is marked, and save stays
    // disabled until something changes.
    void opensOnTheListWithTheProjectDealer() {
        auto w = openMaster();
        QCOMPARE(w->windowTitle(), QStringLiteral("代理店ﾃﾞｰﾀの登録"));
        QTableWidget* g = grid(*w);
        QCOMPARE(g->rowCount(), 7);
        QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("▼選"));
        QCOMPARE(g->columnWidth(3), 227);
        QCOMPARE(cell(g, 1, 1), QStringLiteral("◎"));
        QCOMPARE(cell(g, 0, 2), QStringLiteral("0012"));
        QCOMPARE(cell(g, 0, 3), QStringLiteral("山田建材"));
        QCOMPARE(cell(g, 1, 4), QStringLiteral("A,B"));
        QCOMPARE(widget<QLabel>(*w, "mMaxL")->text(), QStringLiteral("3 件"));
        QCOMPARE(widget<QLabel>(*w, "cMaxL")->text(), QStringLiteral("0 件"));
        QVERIFY(!widget<QToolButton>(*w, "SaveSB")->isEnabled());
        QVERIFY(widget<QToolButton>(*w, "EditSB")->isEnabled());
        QVERIFY(!menuAction(*w, QStringLiteral("コピー(&C)"))->isEnabled());
        QVERIFY(menuAction(*w, QStringLiteral("全て選択(&L)"))->isEnabled());
        QVERIFY(m_prompter.shown.empty());
    }

    // A click in column 0 toggles the ∨ mark and the marked count, but leaves save disabled. A
    // click in column 1 moves the ◎, which counts as a change and enables save.
    void clicksMarkRowsAndMoveTheProjectDealer() {
        auto w = openMaster();
        QTableWidget* g = grid(*w);
        clickCell(g, 2, 0);
        QCOMPARE(cell(g, 2, 0), QStringLiteral("∨"));
        QCOMPARE(widget<QLabel>(*w, "cMaxL")->text(), QStringLiteral("1 件"));
        QVERIFY(menuAction(*w, QStringLiteral("コピー(&C)"))->isEnabled());
        QVERIFY(!widget<QToolButton>(*w, "SaveSB")->isEnabled());
        clickCell(g, 0, 1);
        QCOMPARE(cell(g, 0, 1), QStringLiteral("◎"));
        QCOMPARE(cell(g, 1, 1), QString());
        QVERIFY(widget<QToolButton>(*w, "SaveSB")->isEnabled());
        // Rows without a dealer take no marks and cannot be edited.
        clickCell(g, 4, 0);
        QCOMPARE(cell(g, 4, 0), QString());
        QVERIFY(!widget<QToolButton>(*w, "EditSB")->isEnabled());
    }

    // Ctrl+C writes DairiPst.tmp into the program folder and clears the mark. The first paste at
    // row 1, inside the three dealers, asks the question and inserts there, pushing row 1's dealer
    // down to row 2. The second paste at row 5 falls below the four dealers now present (rows 0 to
    // 3), so no second question is asked, and the dealer is appended at row 4, giving 5.
    void shortcutsCopyAndPaste() {
        auto w = openMaster();
        QTableWidget* g = grid(*w);
        clickCell(g, 0, 0);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
        settle();
        QVERIFY(fs::exists(program() / "DairiPst.tmp"));
        QCOMPARE(cell(g, 0, 0), QString());
        QVERIFY(menuAction(*w, QStringLiteral("貼り付け(&P)"))->isEnabled());
        // Inside the list the question decides (insert); below it the dealers are appended.
        g->setCurrentCell(1, 2);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        settle();
        QCOMPARE(m_pasteQuestions, 1);
        QCOMPARE(cell(g, 1, 3), QStringLiteral("山田建材"));
        QCOMPARE(cell(g, 2, 3), QStringLiteral("有限会社 \"北斗\""));
        // The ◎ row keeps its number.
        QCOMPARE(cell(g, 1, 1), QStringLiteral("◎"));
        g->setCurrentCell(5, 2);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        settle();
        QCOMPARE(m_pasteQuestions, 1);
        QCOMPARE(widget<QLabel>(*w, "mMaxL")->text(), QStringLiteral("5 件"));
        QCOMPARE(cell(g, 4, 3), QStringLiteral("山田建材"));
        QVERIFY(widget<QToolButton>(*w, "SaveSB")->isEnabled());
    }

    // Ctrl+A marks all three dealers. With Cancel scripted, Ctrl+Delete shows the question and
    // removes nothing. The menu delete then runs with no scripted answer and empties the list, and
    // the grid shrinks from seven to four rows.
    void markAllAndDeleteAskFirst() {
        auto w = openMaster();
        QTableWidget* g = grid(*w);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
        settle();
        QCOMPARE(widget<QLabel>(*w, "cMaxL")->text(), QStringLiteral("3 件"));
        m_prompter.answers = {Answer::Cancel};
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        settle();
        QCOMPARE(m_prompter.shown.back().text,
                 std::string("チェックされているデータを削除します。"));
        QCOMPARE(widget<QLabel>(*w, "mMaxL")->text(), QStringLiteral("3 件"));
        menuAction(*w, QStringLiteral("削除(&D)"))->trigger();
        settle();
        QCOMPARE(widget<QLabel>(*w, "mMaxL")->text(), QStringLiteral("0 件"));
        QCOMPARE(g->rowCount(), 4);
        QVERIFY(!menuAction(*w, QStringLiteral("修正(&E)"))->isEnabled());
    }

    // Enter on a dealer row asks for Edit at that slot. Enter on row 3, the first empty row after
    // the three dealers, asks for New at slot 3, and the stored "E" grows the grid from seven to
    // eight rows. Enter on row 6, further down, is refused with a message and records no request.
    void enterEditsStartsANewDealerOrRefuses() {
        auto w = openMaster();
        QTableWidget* g = grid(*w);
        g->setCurrentCell(1, 3);
        pressEnter(g);
        QCOMPARE(m_entries.size(), std::size_t(1));
        QCOMPARE(int(m_entries[0].mode), int(EntryMode::Edit));
        QCOMPARE(m_entries[0].slot, 1);
        g->setCurrentCell(3, 3);
        pressEnter(g);
        QCOMPARE(int(m_entries[1].mode), int(EntryMode::New));
        QCOMPARE(m_entries[1].slot, 3);
        QCOMPARE(cell(g, 3, 3), QStringLiteral("E"));
        QCOMPARE(g->rowCount(), 8);
        g->setCurrentCell(6, 3);
        pressEnter(g);
        QCOMPARE(m_entries.size(), std::size_t(2));
        QCOMPARE(m_prompter.shown.back().text, std::string("ここには入力できません！"));
        // The tool bar's "入力" starts after the last dealer.
        widget<QToolButton>(*w, "SpeedButton1")->click();
        settle();
        QCOMPARE(m_entries.back().slot, 4);
        QCOMPARE(g->currentRow(), 4);
    }

    // The chooser's answer 3 puts the ◎ on grid row 2, and the saved file holds mark 3, so marks
    // count dealers from one. Saving writes BDairi.dat, disables save again and shows no prompt.
    void chooserAndSaveStoreTheProjectDealer() {
        auto w = openMaster();
        m_chooserAnswer = 3;
        widget<QToolButton>(*w, "SpeedButton2")->click();
        settle();
        QCOMPARE(cell(grid(*w), 2, 1), QStringLiteral("◎"));
        QVERIFY(widget<QToolButton>(*w, "SaveSB")->isEnabled());
        widget<QToolButton>(*w, "SaveSB")->click();
        settle();
        QVERIFY(!widget<QToolButton>(*w, "SaveSB")->isEnabled());
        const auto saved = masters::parseProjectDealer(readFile(project() / "BDairi.dat"));
        QCOMPARE(saved.mark, 3);
        QCOMPARE(saved.record.name, base::sj("川口商会"));
        QVERIFY(m_prompter.shown.empty());
    }

    // A cut writes the paste file and counts as a change. SpeedButton4 then asks the save
    // question, and the scripted Cancel keeps the window open. Escape with No closes the window
    // and deletes DairiPst.tmp. The master file still holds three dealers because nothing was
    // saved.
    void closeAsksWhenChangedAndDropsThePasteFile() {
        auto w = openMaster();
        clickCell(grid(*w), 0, 0);
        menuAction(*w, QStringLiteral("切り取り(&T)"))->trigger();
        settle();
        QVERIFY(fs::exists(program() / "DairiPst.tmp"));
        m_prompter.answers = {Answer::Cancel};
        widget<QToolButton>(*w, "SpeedButton4")->click();
        settle();
        QVERIFY(w->isVisible());
        QCOMPARE(m_prompter.shown.back().text,
                 std::string("データが変更されています。保存しますか？"));
        m_prompter.answers = {Answer::No};
        QTest::keyClick(w.get(), Qt::Key_Escape);
        settle();
        QVERIFY(!w->isVisible());
        QVERIFY(!fs::exists(program() / "DairiPst.tmp"));
        QCOMPARE(masters::parseDealerMasterText(readFile(program() / "Master" / "Dairiten.dat"))
                     .dealers.size(),
                 std::size_t(3));
    }

    // The ◎ moved here is discarded by the restore: the reloaded list shows the stub's single
    // dealer, and save is disabled again.
    void restoreReloadsTheList() {
        auto w = openMaster();
        clickCell(grid(*w), 0, 1);
        menuAction(*w, QStringLiteral("復元(&R)"))->trigger();
        settle();
        QCOMPARE(cell(grid(*w), 0, 3), QStringLiteral("復元済み"));
        QCOMPARE(widget<QLabel>(*w, "mMaxL")->text(), QStringLiteral("1 件"));
        QVERIFY(!widget<QToolButton>(*w, "SaveSB")->isEnabled());
    }

    // Runs the entry dialog on its own, with an empty master and no project folder. Enter moves
    // focus field by field. Office combo index 8 fills code 71. The dealer code "12" is
    // zero-padded to four digits. Enter on the addressee combo selects ソレア株式会社 and moves to OK. A
    // name containing a comma is stored as typed.
    void entryDialogRulesAndTheNewDealerSequence() {
        masters::DealerMaster master(m_prompter, {program(), {}});
        writeSjis(program() / "Master" / "Dairiten.dat", "");
        master.open();
        std::vector<int> storedRows;
        ui::TMForm014 dialog(master, {EntryMode::New, 0},
                             [&](int row) { storedRows.push_back(row); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("代理店ﾃﾞｰﾀ登録"));
        typeText(widget<QLineEdit>(dialog, "DairiE"), QStringLiteral("新 代理店,一"));
        pressEnter(widget<QLineEdit>(dialog, "DairiE"));
        QCOMPARE(focusedName(), QStringLiteral("ToriatukaiE"));
        pressEnter(widget<QLineEdit>(dialog, "ToriatukaiE"));
        QCOMPARE(focusedName(), QStringLiteral("JigyoE"));
        auto* offices = widget<QComboBox>(dialog, "CmbJigyo");
        QCOMPARE(offices->count(), 15);
        offices->setCurrentIndex(8);
        emit offices->activated(8);
        QCOMPARE(widget<QLineEdit>(dialog, "JigyoE")->text(), QStringLiteral("71"));
        pressEnter(widget<QLineEdit>(dialog, "JigyoE"));
        QCOMPARE(focusedName(), QStringLiteral("DairiCodeE"));
        QTest::keyClicks(widget<QLineEdit>(dialog, "DairiCodeE"), "12");
        pressEnter(widget<QLineEdit>(dialog, "DairiCodeE"));
        QCOMPARE(widget<QLineEdit>(dialog, "DairiCodeE")->text(), QStringLiteral("0012"));
        auto* addressee = widget<QComboBox>(dialog, "TeisyutuCmb");
        QCOMPARE(focusedName(), QStringLiteral("TeisyutuCmb"));
        pressEnter(addressee);
        QCOMPARE(addressee->currentText(), QStringLiteral("ソレア株式会社"));
        QCOMPARE(focusedName(), QStringLiteral("OkBB"));
        widget<QPushButton>(dialog, "OkBB")->click();
        settle();
        // New mode stays open for the next dealer, emptied, at the next row.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.slot(), 1);
        QCOMPARE(storedRows, std::vector<int>{2});
        QCOMPARE(widget<QLineEdit>(dialog, "DairiE")->text(), QString());
        QCOMPARE(master.dealer(0).name, base::sj("新 代理店,一"));
        QCOMPARE(master.dealer(0).officeCode, std::string("71"));
        QCOMPARE(master.dealer(0).dealerCode, std::string("0012"));
        QCOMPARE(master.dealer(0).addressee, base::sj("ソレア株式会社"));

        // Spaces only stay as typed.
        QTest::keyClicks(widget<QLineEdit>(dialog, "DairiCodeE"), "  ");
        pressEnter(widget<QLineEdit>(dialog, "DairiCodeE"));
        QCOMPARE(widget<QLineEdit>(dialog, "DairiCodeE")->text(), QStringLiteral("  "));
    }

    // Edit mode loads dealer 1: the contact field A,B, an empty addressee and an office combo
    // entry starting "71:". OK accepts the dialog and stores the new name.
    void entryDialogEditsOneDealerAndClosesAfterThe201st() {
        masters::DealerMaster master(m_prompter, {program(), project()});
        master.open();
        ui::TMForm014 edit(master, {EntryMode::Edit, 1}, {});
        QCOMPARE(widget<QLineEdit>(edit, "ToriatukaiE")->text(), QStringLiteral("A,B"));
        QCOMPARE(widget<QComboBox>(edit, "TeisyutuCmb")->currentText(), QString());
        QCOMPARE(widget<QComboBox>(edit, "CmbJigyo")->currentText().left(3), QStringLiteral("71:"));
        widget<QLineEdit>(edit, "DairiE")->setText(QStringLiteral("北斗"));
        widget<QPushButton>(edit, "OkBB")->click();
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        QCOMPARE(master.dealer(1).name, base::sj("北斗"));

        // Two hundred one-line dealers fill the master, so the New entry at slot 200 is the 201st.
        // Unlike New mode in the test above, it accepts and closes the dialog, and the master
        // count becomes 201.
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += "D\r\n";
        writeSjis(program() / "Master" / "Dairiten.dat", text);
        master.open();
        ui::TMForm014 last(master, {EntryMode::New, 200}, {});
        widget<QLineEdit>(last, "DairiE")->setText(QStringLiteral("最後"));
        widget<QPushButton>(last, "OkBB")->click();
        QCOMPARE(last.result(), int(QDialog::Accepted));
        QCOMPARE(master.count(), 201);
    }

    // Column 0 shows the one-based row number right-aligned to three characters. Two clicks on its
    // header leave the order descending, 3, 2, 1. The popup's first action, with no current item,
    // only prompts and leaves the dialog open. A double-click on position 1 after that sort picks
    // the dealer numbered 2, and chosenRow reports that number, 2.
    void chooserSortsAndChooses() {
        const std::vector<masters::DealerRecord> dealers = {{base::sj("あ"), "", "51", "0001", ""},
                                                            {base::sj("い"), "", "52", "0002", ""},
                                                            {base::sj("う"), "", "53", "0003", ""}};
        ui::TMForm015 dialog(dealers, m_prompter);
        dialog.show();
        auto* list = widget<QTreeWidget>(dialog, "DataLV");
        QCOMPARE(list->headerItem()->text(3), QStringLiteral("事務所ｺｰﾄﾞ"));
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("  1"));
        emit list->header()->sectionClicked(0);
        emit list->header()->sectionClicked(0);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("  3"));
        QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("あ"));
        dialog.findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions().at(0)->trigger();
        QCOMPARE(m_prompter.shown.back().text, std::string("データを選択してください"));
        QVERIFY(dialog.isVisible());
        list->setCurrentItem(list->topLevelItem(1));
        emit list->itemDoubleClicked(list->topLevelItem(1), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenRow(), 2);
    }

    // UwagakiRB is checked by default. Choosing SounyuRB and pressing OK gives tag 2.
    void pasteQuestionGivesItsTag() {
        ui::TMForm203 dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("確認"));
        QVERIFY(widget<QRadioButton>(dialog, "UwagakiRB")->isChecked());
        widget<QRadioButton>(dialog, "SounyuRB")->setChecked(true);
        widget<QPushButton>(dialog, "OkBB")->click();
        QCOMPARE(dialog.tag(), 2);
    }

    // Msg2L is shown in Restore mode and hidden in Backup mode, and pathE starts at the program
    // folder. SansyoB calls the browser in mode 3 from the Master folder, with a trailing slash.
    // The stub returns the backup file only for the Dairiten.dat mask, and OK copies that file
    // over the master.
    void backupWindowBrowsesAndRestores() {
        ui::TMForm204 window(masters::BackupMode::Restore, m_prompter, program());
        QCOMPARE(window.windowTitle(), QStringLiteral("代理店データ 復元"));
        QCOMPARE(widget<QPushButton>(window, "OkBB")->text(), QStringLiteral("復元開始"));
        QVERIFY(!widget<QLabel>(window, "Msg2L")->isHidden());
        QCOMPARE(widget<QLineEdit>(window, "pathE")->text(), QString::fromStdString(program()));
        const fs::path backup = m_tmp->path() / "bk" / "Dairiten.dat";
        writeSjis(backup, "戻す\r\n");
        int browsedMode = 0;
        QString start;
        window.setBrowser([&](int mode, const QString& folder, const QString& mask, QWidget*) {
            browsedMode = mode;
            start = folder;
            return mask == QStringLiteral("Dairiten.dat")
                       ? std::optional<QString>(QString::fromStdString(backup))
                       : std::nullopt;
        });
        widget<QPushButton>(window, "SansyoB")->click();
        QCOMPARE(browsedMode, 3);
        QCOMPARE(start, QString::fromStdString((program() / "Master").string() + "/"));
        widget<QPushButton>(window, "OkBB")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(readFile(program() / "Master" / "Dairiten.dat"), base::sj("戻す\r\n"));

        ui::TMForm204 backupWindow(masters::BackupMode::Backup, m_prompter, program());
        QCOMPARE(backupWindow.windowTitle(), QStringLiteral("代理店データ バックアップ"));
        QCOMPARE(widget<QPushButton>(backupWindow, "OkBB")->text(), QStringLiteral("ｺﾋﾟｰ開始"));
        QVERIFY(widget<QLabel>(backupWindow, "Msg2L")->isHidden());
    }

    // Mode 2 lists only files matching the mask, so other.txt is left out and the count is 1.
    // Selecting the file fills PathE with the full path, while path() drops the extension:
    // .../bk/Dairiten.dat becomes .../bk/Dairiten. Mode 1 labels the field パス名 and returns the
    // folder with a trailing slash.
    void browserHandsBackFolderOrFile() {
        const fs::path folder = m_tmp->path() / "bk";
        writeSjis(folder / "Dairiten.dat", "x\r\n");
        writeSjis(folder / "other.txt", "x\r\n");
        ui::TMForm201 files(2, QString::fromStdString(folder), QStringLiteral("Dairiten.dat"));
        QCOMPARE(files.windowTitle(), QStringLiteral("ﾌｫﾙﾀﾞ参照"));
        QCOMPARE(widget<QLabel>(files, "PathL")->text(), QStringLiteral("ﾌｧｲﾙ名"));
        auto* list = widget<QListWidget>(files, "FileLB");
        QCOMPARE(list->count(), 1);
        list->setCurrentRow(0);
        QCOMPARE(widget<QLineEdit>(files, "PathE")->text(),
                 QString::fromStdString((folder / "Dairiten.dat").string()));
        widget<QPushButton>(files, "OkBB")->click();
        QCOMPARE(files.path(), QString::fromStdString((folder / "Dairiten").string()));

        ui::TMForm201 folders(1, QString::fromStdString(folder), QStringLiteral("Dairiten.dat"));
        QCOMPARE(widget<QLabel>(folders, "PathL")->text(), QStringLiteral("パス名"));
        widget<QPushButton>(folders, "OkBB")->click();
        QCOMPARE(folders.path(), QString::fromStdString(folder.string() + "/"));
    }
};

// Creates the application and runs every private slot. The moc include that follows is needed
// because the Q_OBJECT test class is defined in this source file.
QTEST_MAIN(TestDealerWindows)
#include "MUnit012_test.moc"
