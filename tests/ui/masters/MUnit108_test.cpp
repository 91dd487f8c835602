// The address book windows: TMForm108 with a scripted entry dialog (add, insert, edit, delete,
// sort, save, choose, close), TMForm109 on its own, and the buttons of the other windows that
// open the master data windows.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "config/MUnit011.h"
#include "config/settings.h"
#include "fakes.h"
#include "masters/MUnit108.h"
#include "masters/MUnit109.h"
#include "masters/MasterWindows.h"
#include "masters_ui_util.h"
#include "project/master_db.h"
#include "project/project.h"

using namespace tavel;
using namespace tavel::ui::test;
using base::Answer;
using masters::AddressEntry;
namespace fs = std::filesystem;

namespace {

// Collects the column-0 codes in display order, so one comparison checks the order after an add,
// an insert, a delete or a sort.
QStringList codesOf(const QTreeWidget* list) {
    QStringList codes;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        codes << list->topLevelItem(i)->text(0);
    return codes;
}

} // namespace

// Fixture for the address book. A lambda replaces the entry dialog, taking its answers from
// m_entryAnswers and recording what it was shown. init writes a file whose codes are out of order
// (002 before 001), so the tests can tell file order from sorted order.
class TestAddressBook : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_tmp;
    ScriptedPrompter m_prompter;
    // The entry dialog's answers in order; an empty answer cancels.
    std::deque<std::optional<AddressEntry>> m_entryAnswers;
    // Records the prefill that each dialog call received: an empty entry for Add, the selected
    // entry for Edit.
    std::vector<AddressEntry> m_entriesShown;

    std::unique_ptr<ui::TMForm108> open(int kind) {
        auto w = std::make_unique<ui::TMForm108>(m_prompter, m_tmp->path(), kind);
        // Each call takes the front answer and removes it. A test must therefore queue exactly one
        // answer per dialog it triggers, in the order the dialogs appear.
        w->setEntryDialog([this](const AddressEntry& shown) {
            m_entriesShown.push_back(shown);
            std::optional<AddressEntry> answer = m_entryAnswers.front();
            m_entryAnswers.pop_front();
            return answer;
        });
        // The window is shown and settled so that focus checks such as QApplication::focusWidget()
        // have a live window to check.
        w->show();
        settle();
        return w;
    }
    void click(QWidget& w, const char* name) {
        widget<QPushButton>(w, name)->click();
        settle();
    }
    static AddressEntry entry(const char* code, const char* name) {
        // Both fields are passed through base::sj, the same conversion the file-content checks use
        // on their expected text.
        return {base::sj(code), base::sj(name)};
    }

private slots:
    void init() {
        m_tmp = std::make_unique<TempFolder>();
        m_prompter = ScriptedPrompter();
        m_entryAnswers.clear();
        m_entriesShown.clear();
        // The quoted "佐藤,花子" tests that a comma inside quotes stays part of the name instead of
        // splitting the field.
        writeSjis(m_tmp->path() / "Master" / "代理_作成者.DAT",
                  "002,\"佐藤,花子\"\r\n001,\"山田 太郎\"\r\n");
    }

    void showsTheKindsList() {
        auto w = open(5);
        QCOMPARE(w->windowTitle(), QStringLiteral("作成者/担当者"));
        auto* list = widget<QTreeWidget>(*w, "DataLV");
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("名称"));
        QCOMPARE(list->columnWidth(0), 100);
        QCOMPARE(codesOf(list), (QStringList{"002", "001"}));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("佐藤,花子"));
        // With no selection yet, Save and Edit are disabled while Add stays available.
        QVERIFY(!widget<QPushButton>(*w, "SaveB")->isEnabled());
        QVERIFY(!w->findChild<QAction*>(QStringLiteral("EditMI"))->isEnabled());
        QVERIFY(w->findChild<QAction*>(QStringLiteral("AddMI"))->isEnabled());
        auto mail = open(7);
        QCOMPARE(mail->windowTitle(), QStringLiteral("メール"));
        QCOMPARE(widget<QTreeWidget>(*mail, "DataLV")->headerItem()->text(1),
                 QStringLiteral("メールアドレス"));
    }

    void addCancelledLeavesEverythingAsItWas() {
        auto w = open(1);
        // The first Add consumes the nullopt and cancels, so the list and Save stay unchanged. The
        // second Add appends 003 at the end, makes it current, enables Save and returns focus to
        // the list.
        m_entryAnswers = {std::nullopt, entry("003", "鈴木")};
        click(*w, "AddB");
        QCOMPARE(m_entriesShown.size(), std::size_t(1));
        QCOMPARE(m_entriesShown[0], AddressEntry{});
        auto* list = widget<QTreeWidget>(*w, "DataLV");
        QCOMPARE(list->topLevelItemCount(), 2);
        QVERIFY(!widget<QPushButton>(*w, "SaveB")->isEnabled());
        click(*w, "AddB");
        QCOMPARE(codesOf(list), (QStringList{"002", "001", "003"}));
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("003"));
        QVERIFY(widget<QPushButton>(*w, "SaveB")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    }

    void insertEditAndDeleteWorkOnTheSelection() {
        auto w = open(1);
        auto* list = widget<QTreeWidget>(*w, "DataLV");
        // Edit with nothing selected only shows a message.
        click(*w, "EditB");
        QCOMPARE(m_prompter.shown.back().text, std::string("編集を行いたいデータを選択して下さい"));
        list->setCurrentItem(list->topLevelItem(1));
        m_entryAnswers = {entry("001", "山田 太郎")};
        // Answering with an entry equal to the prefill counts as no change.
        click(*w, "EditB");
        QCOMPARE(m_entriesShown.back(), entry("001", "山田 太郎"));
        // Nothing changed.
        QVERIFY(!widget<QPushButton>(*w, "SaveB")->isEnabled());
        m_entryAnswers = {entry("000", "先頭")};
        // Insert places 000 before the current item at index 1, giving 002, 000, 001. The inserted
        // item becomes current, so the following Delete removes it and the selection moves on to
        // 001.
        click(*w, "InsB");
        QCOMPARE(codesOf(list), (QStringList{"002", "000", "001"}));
        m_prompter.answers = {Answer::Ok};
        click(*w, "DelB");
        QCOMPARE(m_prompter.shown.back().text,
                 std::string("選択中のデータを削除します。よろしいですか？"));
        QCOMPARE(codesOf(list), (QStringList{"002", "001"}));
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("001"));
        click(*w, "SaveB");
        QVERIFY(!widget<QPushButton>(*w, "SaveB")->isEnabled());
        // After the insert and delete cancel out, Save writes the file byte for byte as it was and
        // disables Save again.
        QCOMPARE(readFile(m_tmp->path() / "Master" / "代理_作成者.DAT"),
                 base::sj("002,\"佐藤,花子\"\r\n001,\"山田 太郎\"\r\n"));
    }

    void sortingAsksToSaveOnClose() {
        auto w = open(1);
        auto* list = widget<QTreeWidget>(*w, "DataLV");
        // Clicking header 0 sorts the codes ascending and marks the list as changed.
        emit list->header()->sectionClicked(0);
        QCOMPARE(codesOf(list), (QStringList{"001", "002"}));
        QVERIFY(widget<QPushButton>(*w, "SaveB")->isEnabled());
        m_prompter.answers = {Answer::Cancel};
        // Cancel at the save prompt keeps the window open. Yes saves the sorted order and then
        // closes with Rejected.
        click(*w, "CancelBB");
        QVERIFY(w->isVisible());
        m_prompter.answers = {Answer::Yes};
        click(*w, "CancelBB");
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(readFile(m_tmp->path() / "Master" / "代理_作成者.DAT"),
                 base::sj("001,\"山田 太郎\"\r\n002,\"佐藤,花子\"\r\n"));
    }

    void chooseNeedsASelectionAndHandsBackTheEntry() {
        auto w = open(1);
        auto* list = widget<QTreeWidget>(*w, "DataLV");
        // OkBB with no current item only shows a message and leaves the window open.
        click(*w, "OkBB");
        QCOMPARE(m_prompter.shown.back().text, std::string("選択をしたいデータを指定して下さい"));
        QVERIFY(w->isVisible());
        list->setCurrentItem(list->topLevelItem(0));
        emit list->itemDoubleClicked(list->topLevelItem(0), 0);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The double-click accepts the window, and the chosen entry keeps its comma-containing
        // name intact.
        QCOMPARE(*w->book().chosen(), entry("002", "佐藤,花子"));
    }

    void entryDialogMovesOnWithEnter() {
        ui::TMForm109 dialog(1, entry("1", "a"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("入力して下さい"));
        QCOMPARE(widget<QLabel>(dialog, "codeL")->text(), QStringLiteral("コード"));
        // Enter does not accept the dialog: it moves focus from codeE to nameE and then to OkBB.
        // Typed text is appended to the existing "a".
        pressEnter(widget<QLineEdit>(dialog, "codeE"));
        QCOMPARE(focusedName(), QStringLiteral("nameE"));
        typeText(widget<QLineEdit>(dialog, "nameE"), QStringLiteral("名 前,"));
        pressEnter(widget<QLineEdit>(dialog, "nameE"));
        QCOMPARE(focusedName(), QStringLiteral("OkBB"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.entry(), entry("1", "a名 前,"));
        // Kind 7 relabels both fields.
        ui::TMForm109 mail(7, {});
        QCOMPARE(widget<QLabel>(mail, "codeL")->text(), QStringLiteral("名前"));
        QCOMPARE(widget<QLabel>(mail, "nameL")->text(), QStringLiteral("メールアドレス"));
    }

    void otherWindowsOpenTheMasterWindows() {
        config::Settings settings;
        FakeDesktop desktop;
        ui::TMForm011 settingsWindow(settings, {m_tmp->path(), m_tmp->path()}, m_prompter, desktop);
        // TaikaB stays disabled until a fire-resistance callback is set. Clicking it then calls
        // the callback exactly once.
        QVERIFY(!widget<QPushButton>(settingsWindow, "TaikaB")->isEnabled());
        int opened = 0;
        settingsWindow.setFireResistanceList([&](QWidget*) { ++opened; });
        QVERIFY(widget<QPushButton>(settingsWindow, "TaikaB")->isEnabled());
        widget<QPushButton>(settingsWindow, "TaikaB")->click();
        QCOMPARE(opened, 1);

        project::MasterDb db;
        project::Project project;
        ui::ShellOperations o;
        ui::addMasterOperations(o,
                                {m_prompter, db, project, m_tmp->path(), [] { return nullptr; }});
        QVERIFY(o.dealerMaster && o.unitPrices && o.fireResistanceList);
        // The file is written after addMasterOperations, so the dealer code is read when the
        // operation is called, not when it is registered. The expected 72 is the third field of
        // the first line.
        writeSjis(m_tmp->path() / "Master" / "Dairiten.dat", "A,,72,0001,\r\nB,,51,0002,\r\n");
        QCOMPARE(o.firstMasterDealerOfficeCode(), std::string("72"));
        // No project is open.
        QCOMPARE(o.projectDealerOfficeCode(), std::string());
    }
};

QTEST_MAIN(TestAddressBook)
#include "MUnit108_test.moc"
