// The size list TMForm300 and the size entry TMForm301 under the offscreen platform: loading,
// marks, the row commands, the write-back and its questions, and the entry's modes, keys,
// defaults and checks with their messages and the field that gets the cursor.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "../../core/orders/size_test_util.h"
#include "base/sjis.h"
#include "fakes.h"
#include "orders/MUnit300.h"
#include "orders/MUnit301.h"
#include "orders/size_joints.h"
#include "project/project.h"

using tavel::base::Answer;
using tavel::base::MessageKind;
using tavel::base::sj;
using tavel::project::PanelSizeRecord;
using tavel::project::PartRecord;
using tavel::ui::TMForm300;
using tavel::ui::TMForm301;

namespace {

// The wall part of the rule tests, its pieces numbered in the list (sort flag 1), joints
// of type T2.
PartRecord wallPart() {
    PartRecord p = tavel::orders::sizetest::wallPart();
    p.sortFlag = 1;
    p.rules.jointType = "T2";
    return p;
}

using tavel::orders::sizetest::sized;

// Column T2 matches the part's joint type, giving four shapes; the combo box shows these four, and
// the entry turns "c2" into BB.
tavel::project::MasterRows jointRows() {
    tavel::project::MasterRows rows;
    rows.columns = {"ID", "T2"};
    rows.rows = {{"1", "TT"}, {"2", "TE"}, {"3", "BB"}, {"4", "EE"}};
    return rows;
}

} // namespace

// QtTest calls init before every slot, so each test starts with a new folder, prompter, and a
// project holding the wall part in category 0 and a corner part in category 4.
class TestSizeWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<tavel::ui::test::TempFolder> m_program;
    std::unique_ptr<tavel::ui::test::ScriptedPrompter> m_prompter;
    std::unique_ptr<tavel::project::Project> m_project;
    std::unique_ptr<tavel::ui::SizeWindowServices> m_services;
    // Counts calls of choosePasteMode, which init sets to always answer Insert.
    int m_pasteChoices = 0;

    std::unique_ptr<TMForm300> openList(int category = 0, int part = 0) {
        auto w = std::make_unique<TMForm300>(*m_project, category, part, *m_services);
        w->show();
        return w;
    }

    // The entry is bound to its list window and made active, so its focus changes and key clicks
    // take effect.
    std::unique_ptr<TMForm301> openEntry(TMForm300& list, int mode, int index, int category = 0,
                                         int part = 0) {
        auto w =
            std::make_unique<TMForm301>(list, *m_project, category, part, *m_services, mode, index);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

    static QTableWidget* grid(QWidget& w) { return w.findChild<QTableWidget*>("DataSCG"); }
    template <typename T = QLineEdit> static T* field(QWidget& w, const char* name) {
        return w.findChild<T*>(QLatin1String(name));
    }
    static QString label(QWidget& w, const char* name) {
        return w.findChild<QLabel*>(QLatin1String(name))->text();
    }
    static void trigger(QWidget& w, const char* action) {
        w.findChild<QAction*>(QLatin1String(action))->trigger();
    }
    static void click(QWidget& w, const char* button) {
        w.findChild<QPushButton*>(QLatin1String(button))->click();
    }
    static QString cell(QWidget& w, int row, int column) {
        auto* item = grid(w)->item(row, column);
        return item ? item->text() : QString();
    }

    // Types a row into the entry (the joint is the combo box's text).
    static void type(TMForm301& e, std::initializer_list<std::pair<const char*, const char*>> v) {
        for (const auto& [name, text] : v) {
            // The joint field is a combo box, so its edit text is set; every other name is a line
            // edit.
            if (QLatin1String(name) == QLatin1String("MejiE"))
                e.findChild<QComboBox*>("MejiE")->setEditText(QString::fromUtf8(text));
            else
                field(e, name)->setText(QString::fromUtf8(text));
        }
    }

    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& s : m_prompter->shown)
            out.push_back(s.text);
        return out;
    }

private slots:
    void init() {
        m_program = std::make_unique<tavel::ui::test::TempFolder>();
        m_prompter = std::make_unique<tavel::ui::test::ScriptedPrompter>();
        m_project = std::make_unique<tavel::project::Project>();
        m_project->header().projectName = sj("サイズ邸");
        m_project->header().factoryName = sj("アサギ");
        QVERIFY(m_project->addPart(0, wallPart()).ok());
        PartRecord corner = wallPart();
        corner.partName = "C2001";
        corner.productCode = "0301";
        corner.productName = sj("ＢＳコーナー");
        corner.rules.jointType.clear();
        QVERIFY(m_project->addPart(4, corner).ok());
        // The services hold the prompter, the program folder, a joint table built from jointRows,
        // and a length callback returning "2500" for any arguments; choosePasteMode is filled in
        // below.
        m_services = std::make_unique<tavel::ui::SizeWindowServices>(
            tavel::ui::SizeWindowServices{*m_prompter,
                                          m_program->path(),
                                          std::make_shared<const tavel::orders::JointTable>(
                                              tavel::orders::JointTable(jointRows())),
                                          [](int, int, int) { return std::string("2500"); },
                                          {}});
        m_pasteChoices = 0;
        m_services->choosePasteMode = [this] {
            ++m_pasteChoices;
            return std::optional(tavel::orders::PasteMode::Insert);
        };
    }

    void listShowsThePartAndItsRows() {
        // The third argument is the count: part 0's rows hold 2 and 5, giving the 7 枚 total, while
        // the category 4 row holds 3.
        QVERIFY(m_project->appendPanelSize(0, sized(0, 600, 2)).ok());
        QVERIFY(m_project->appendPanelSize(4, sized(0, 500, 3)).ok());
        QVERIFY(m_project->appendPanelSize(0, sized(0, 400, 5)).ok());
        auto w = openList();
        QCOMPARE(w->windowTitle(), QStringLiteral("パネル データ"));
        QCOMPARE(label(*w, "biNameL"), QStringLiteral("V1001"));
        QCOMPARE(label(*w, "shNameL"), QStringLiteral("ソレア"));
        QCOMPARE(label(*w, "pWL"), QStringLiteral("100"));
        QVERIFY(w->findChild<QLabel*>("MkajyuL")->isVisibleTo(w.get()));
        // Only the two rows of category 0 are listed, plus four empty rows.
        QCOMPARE(grid(*w)->rowCount(), 2 + 4);
        // Column 1 numbers the rows, so the second row reads 2.
        QCOMPARE(cell(*w, 1, 1), QStringLiteral("2"));
        QCOMPARE(cell(*w, 1, 2), QStringLiteral("400"));
        QCOMPARE(cell(*w, 1, 6), QString()); // a zero border is an empty cell
        QCOMPARE(cell(*w, 0, 14), QStringLiteral("0.18"));
        QCOMPARE(label(*w, "RuikeiL"), QStringLiteral("7 枚"));
        QCOMPARE(label(*w, "VolumL"), QStringLiteral("0.960  m3"));
        QCOMPARE(label(*w, "dMaxL"), QStringLiteral("2 件"));

        auto corner = openList(4);
        QCOMPARE(corner->windowTitle(), QStringLiteral("ソレアコーナー データ"));
        // Corner lists hide this label, head their columns differently and give totals in 本 and m.
        QVERIFY(!corner->findChild<QLabel*>("MkajyuL")->isVisibleTo(corner.get()));
        QCOMPARE(grid(*corner)->horizontalHeaderItem(5)->text(), QStringLiteral("本数"));
        QCOMPARE(grid(*corner)->horizontalHeaderItem(13)->text(), QStringLiteral("巾②"));
        QCOMPARE(label(*corner, "RuikeiL"), QStringLiteral("3 本"));
        QCOMPARE(label(*corner, "VolumL"), QStringLiteral("9.000  m"));
        QVERIFY(m_prompter->shown.empty());
    }

    void threeHundredRowsWarnOnOpening() {
        for (int i = 0; i < 300; ++i)
            QVERIFY(m_project->appendPanelSize(0, sized(0, 600)).ok());
        auto w = openList();
        // With 300 rows the list warns on opening and then refuses to add more.
        QCOMPARE(shown(), std::vector<std::string>{"データは300件までしか読み込めません。"});
        trigger(*w, "AddMIp");
        QCOMPARE(shown().back(), std::string("これ以上、パネルデータを登録できません。"));
    }

    void marksMenusAndEnterBelowTheRows() {
        QVERIFY(m_project->appendPanelSize(0, sized(0, 600)).ok());
        QVERIFY(m_project->appendPanelSize(0, sized(0, 500)).ok());
        auto w = openList();
        auto* cut = w->findChild<QAction*>("CutMIp");
        auto* paste = w->findChild<QAction*>("PasteMIp");
        QVERIFY(!cut->isEnabled());
        QVERIFY(!paste->isEnabled());
        // The signal is emitted directly instead of clicking, so the column 0 handler runs without
        // any mouse position.
        emit grid(*w)->cellClicked(1, 0);
        QCOMPARE(cell(*w, 1, 0), QStringLiteral("∨"));
        QCOMPARE(label(*w, "cMaxL"), QStringLiteral("1 件"));
        QVERIFY(cut->isEnabled());
        trigger(*w, "SelMIp");
        QVERIFY(!w->findChild<QAction*>("SelMIp")->isEnabled());
        trigger(*w, "uSelMIp");
        QCOMPARE(cell(*w, 1, 0), QString());

        grid(*w)->setCurrentCell(4, 1); // two rows below the last record
        // Editing and Enter are allowed only on a record or on the first empty row.
        QVERIFY(!w->findChild<QAction*>("EditMIp")->isEnabled());
        QTest::keyClick(grid(*w), Qt::Key_Return);
        QCOMPARE(shown().back(), std::string("ここには入力できません！"));
    }

    void copyInsertPasteAndDelete() {
        for (int width : {300, 400, 500})
            QVERIFY(m_project->appendPanelSize(0, sized(0, width)).ok());
        auto w = openList();
        emit grid(*w)->cellClicked(2, 0);
        trigger(*w, "CopyMIp");
        // Copying writes the list's clipboard file, which enables paste.
        QVERIFY(std::filesystem::exists(m_program->path() / "Past_300.Tmp"));
        QVERIFY(w->findChild<QAction*>("PasteMIp")->isEnabled());
        QCOMPARE(cell(*w, 2, 0), QString()); // copying clears the marks

        grid(*w)->setCurrentCell(1, 1);
        trigger(*w, "PasteMIp");
        QCOMPARE(m_pasteChoices, 1);
        // Insert paste at row 1 gives 300, 500, 400, 500, so the third row is renumbered 4.
        QCOMPARE(cell(*w, 1, 2), QStringLiteral("500"));
        QCOMPARE(cell(*w, 2, 2), QStringLiteral("400"));
        QCOMPARE(cell(*w, 3, 1), QStringLiteral("4"));

        grid(*w)->setCurrentCell(3, 1);
        // Rows are now 300, 500, 400, 500; inserting at row 3 copies the 400 above it, making five
        // rows.
        trigger(*w, "InstMIp");
        QCOMPARE(cell(*w, 3, 2), QStringLiteral("400")); // a copy of the row above
        QCOMPARE(cell(*w, 3, 5), QStringLiteral("0"));   // without a count

        emit grid(*w)->cellClicked(0, 0);
        // The first delete is answered Cancel and removes nothing; the second removes row 0,
        // leaving 4 of the 5 rows.
        m_prompter->answers = {Answer::Cancel};
        trigger(*w, "DelMIp");
        QCOMPARE(shown().back(), std::string("チェックされているデータを削除します。"));
        QCOMPARE(cell(*w, 0, 2), QStringLiteral("300"));
        trigger(*w, "DelMIp");
        QCOMPARE(cell(*w, 0, 2), QStringLiteral("500"));
        QCOMPARE(label(*w, "dMaxL"), QStringLiteral("4 件"));
    }

    void okWritesBackAndCancelAsks() {
        QVERIFY(m_project->appendPanelSize(0, sized(0, 300)).ok());
        // Status 2 is set so the write-back can be seen resetting it to 0.
        m_project->part(0, 0).status = 2;
        {
            auto w = openList();
            grid(*w)->setCurrentCell(0, 1);
            trigger(*w, "InstMIp");
            // Cancel with changes asks; answering Cancel keeps the window open, and No closes it
            // with result 2 without writing.
            m_prompter->answers = {Answer::Cancel};
            click(*w, "CancelBB");
            QCOMPARE(shown().back(),
                     std::string("データは変更されています。変更内容を登録しますか？"));
            QVERIFY(w->isVisible());
            m_prompter->answers = {Answer::No};
            click(*w, "CancelBB");
            QVERIFY(!w->isVisible());
            QCOMPARE(w->resultValue(), 2);
            QCOMPARE(m_project->sizeCount(0), 1);
        }
        auto w = openList();
        grid(*w)->setCurrentCell(0, 1);
        trigger(*w, "InstMIp");
        // OK writes the inserted row back (result 1, two records), clears the part's status and
        // removes the clipboard file.
        click(*w, "OkBB");
        QVERIFY(!w->isVisible());
        QCOMPARE(w->resultValue(), 1);
        QCOMPARE(m_project->sizeCount(0), 2);
        QCOMPARE(m_project->part(0, 0).status, 0);
        QVERIFY(!std::filesystem::exists(m_program->path() / "Past_300.Tmp"));
    }

    void writeBackBeyondTheTableKeepsTheListOpen() {
        PartRecord other = wallPart();
        // A second part at index 1 owns every record from the eleventh on, so part 0 lists 10 of
        // the 2000.
        QVERIFY(m_project->addPart(0, other).ok());
        for (int i = 0; i < 2000; ++i)
            QVERIFY(m_project->appendPanelSize(0, sized(i < 10 ? 0 : 1, 600)).ok());
        auto w = openList();
        grid(*w)->setCurrentCell(0, 1);
        trigger(*w, "InstMIp");
        // With the project already holding 2000 records, writing back 11 rows for part 0 is
        // refused; the list stays open with its 11 rows and the project keeps 2000.
        click(*w, "OkBB");
        QCOMPARE(shown().back(), std::string("これ以上パネルデータを登録できません"));
        QVERIFY(w->isVisible());
        QCOMPARE(label(*w, "dMaxL"), QStringLiteral("11 件"));
        QCOMPARE(m_project->sizeCount(0), 2000);
    }

    void newModeRegistersAndMovesOn() {
        auto list = openList();
        auto e = openEntry(*list, TMForm301::kNewMode, 0);
        QCOMPARE(e->windowTitle(), QStringLiteral("データ 入力"));
        QCOMPARE(field<QPushButton>(*e, "OkBB")->text(), QStringLiteral("登録"));
        QCOMPARE(field<QPushButton>(*e, "CancelBB")->text(), QStringLiteral("完了"));
        QVERIFY(!field<QPushButton>(*e, "BackB")->isVisible());
        QVERIFY(!field<QPushButton>(*e, "CHKB")->isVisible());
        QVERIFY(field<QRadioButton>(*e, "TRB1")->isChecked());
        QCOMPARE(label(*e, "NoL"), QStringLiteral("1"));
        QCOMPARE(label(*e, "BuiL"), QStringLiteral("(V1001)"));
        QCOMPARE(e->findChild<QComboBox*>("MejiE")->count(), 4);

        // The entry's name label moves on to V1002 after the registration because the part numbers
        // its pieces.
        type(*e, {{"HabaE", "600"}, {"Nagasa1E", "3000"}, {"MejiE", "TT"}, {"KazuE", "4"}});
        click(*e, "OkBB");
        QCOMPARE(list->sizeList().count(), 1);
        QCOMPARE(list->sizeList().row(0).quantity, 4);
        QCOMPARE(cell(*list, 0, 2), QStringLiteral("600"));
        QCOMPARE(e->findChild<QStatusBar*>("MsgSB")->currentMessage(),
                 QStringLiteral("1件目の登録が完了しました"));
        QCOMPARE(label(*e, "NoL"), QStringLiteral("2"));
        QCOMPARE(label(*e, "BuiL"), QStringLiteral("(V1002)"));
        // Previous values stay, the count is 1, drawn as defaults in green.
        QCOMPARE(field(*e, "HabaE")->text(), QStringLiteral("600"));
        // After registering, the count resets to 1 while the other values stay, drawn green as
        // defaults.
        QCOMPARE(field(*e, "KazuE")->text(), QStringLiteral("1"));
        QCOMPARE(field(*e, "HabaE")->palette().color(QPalette::Text), QColor(0, 128, 0));
        QCOMPARE(grid(*list)->currentRow(), 1);

        // Default values of the second page.
        field<QRadioButton>(*e, "TRB2")->setChecked(true);
        field(*e, "SHabaE")->setText("500");
        field(*e, "SNagasa1E")->setText("2000");
        e->findChild<QComboBox*>("SMejiE")->setEditText("TE");
        field(*e, "SKazuE")->setText("3");
        click(*e, "OkBB");
        QCOMPARE(list->sizeList().count(), 2);
        QCOMPARE(field(*e, "HabaE")->text(), QStringLiteral("500"));
        QCOMPARE(e->findChild<QComboBox*>("MejiE")->currentText(), QStringLiteral("TE"));
        QVERIFY(list->sizeList().changed());
    }

    void registeringAfterThe300thRowReplacesIt() {
        for (int i = 0; i < 299; ++i)
            QVERIFY(m_project->appendPanelSize(0, sized(0, 600)).ok());
        auto list = openList();
        // Index 299 is the 300th slot; after registering there the index stays 299, so the next
        // registration overwrites that row instead of adding one.
        auto e = openEntry(*list, TMForm301::kNewMode, 299);
        type(*e, {{"HabaE", "300"}, {"Nagasa1E", "3000"}, {"MejiE", "TT"}, {"KazuE", "1"}});
        click(*e, "OkBB");
        QCOMPARE(list->sizeList().count(), 300);
        QCOMPARE(e->rowIndex(), 299);
        type(*e, {{"HabaE", "400"}});
        click(*e, "OkBB");
        QCOMPARE(list->sizeList().count(), 300);
        QCOMPARE(list->sizeList().row(299).width, 400);
    }

    void enterFollowsTheRouteAndTranslatesTheJoint() {
        auto list = openList();
        auto e = openEntry(*list, TMForm301::kNewMode, 0);
        // The letter is rejected, so "6a0" becomes 60.
        QTest::keyClicks(field(*e, "HabaE"), "6a0");
        QTest::keyClick(field(*e, "HabaE"), Qt::Key_Return);
        QCOMPARE(field(*e, "HabaE")->text(), QStringLiteral("60"));
        QCOMPARE(e->focusWidget(), field(*e, "Nagasa1E"));
        QTest::keyClick(field(*e, "Nagasa1E"), Qt::Key_Return);
        auto* joint = e->findChild<QComboBox*>("MejiE");
        // Focus may land on the combo box or its line edit.
        QCOMPARE(e->focusWidget() == joint || e->focusWidget() == joint->lineEdit(), true);
        joint->setEditText("c2");
        QTest::keyClick(joint->lineEdit(), Qt::Key_Return);
        QCOMPARE(joint->currentText(), QStringLiteral("BB"));
        QCOMPARE(e->focusWidget(), field(*e, "KazuE"));
        QTest::keyClick(field(*e, "KazuE"), Qt::Key_Return);
        QCOMPARE(e->focusWidget(), e->findChild<QPushButton*>("OkBB"));
    }

    // The rules give each field a range or pitch; good fills every field validly, and each case
    // spoils one to see its message and where the cursor goes.
    void eachCheckShowsItsMessageAndPlacesTheCursor() {
        struct Case {
            const char* name;
            std::initializer_list<std::pair<const char*, const char*>> fields;
            const char* message;
            const char* focus;
        };
        auto& part = m_project->part(0, 0);
        part.rules.borderMode = 1;
        part.rules.minBorder = 50;
        part.rules.maxBorder = 300;
        part.rules.borderVariable = 10;
        part.rules.pitchMode = 1;
        part.rules.minHorizontalPitch = 50;
        part.rules.horizontalPitchFixedLength = 910;
        part.rules.anchorMode = 2;
        part.rules.anchorMin = 100;
        part.rules.anchorMax = 600;
        const std::initializer_list<std::pair<const char*, const char*>> good = {
            {"HabaE", "600"},    {"Nagasa1E", "3000"}, {"MejiE", "TT"},    {"KazuE", "1"},
            {"BkijyunE", "100"}, {"BkahenE", "100"},   {"YkijyunE", ""},   {"YkahenE", ""},
            {"ZumenE", ""},      {"AkijyunE", "300"},  {"AkahenE", "300"}, {"Nagasa2E", ""}};
        const Case cases[] = {
            {"width", {{"HabaE", "455"}}, "巾の寸法が不正です\r300～600  ﾋﾟｯﾁ[100]", "HabaE"},
            {"length",
             {{"Nagasa1E", "3005"}},
             "長さ①の寸法が不正です\r1000～4000  ﾋﾟｯﾁ[10]",
             "Nagasa1E"},
            {"joint", {{"MejiE", ""}}, "目地を入力してください", "MejiE"},
            {"joint shape", {{"MejiE", "ZZ"}}, "目地形状エラー\rTT, TE, BB, EE, ", "MejiE"},
            {"count", {{"KazuE", "-1"}}, "枚数を入力してください", "KazuE"},
            {"border",
             {{"BkahenE", "40"}},
             "ボーダーは 50～300 の範囲で入力してください",
             "BkahenE"},
            {"pitch",
             {{"YkijyunE", "40"}},
             "横ピッチの最小は、50 mmになるように入力して下さい",
             "YkijyunE"},
            {"drawing", {{"ZumenE", "7"}}, "図面は 0～6 の範囲で入力してください", "ZumenE"},
            {"anchor", {{"AkahenE", ""}}, "アンカー寸法をどちらも必ず入力してください", "AkijyunE"},
        };
        auto list = openList();
        for (const auto& c : cases) {
            auto e = openEntry(*list, TMForm301::kNewMode, 0);
            type(*e, good);
            type(*e, c.fields);
            m_prompter->shown.clear();
            click(*e, "OkBB");
            QVERIFY2(m_prompter->shown.size() == 1, c.name);
            QCOMPARE(m_prompter->shown[0].text, std::string(c.message));
            QWidget* expected = e->findChild<QWidget*>(QLatin1String(c.focus));
            QWidget* focus = e->focusWidget();
            // A combo box takes focus in its line edit, whose parent is the expected widget.
            QVERIFY2(focus == expected || focus->parentWidget() == expected, c.name);
            QCOMPARE(list->sizeList().count(), 0);
        }
        // The corner's second width.
        m_project->part(4, 0).productCode = "0371";
        auto corner = openList(4);
        auto e = openEntry(*corner, TMForm301::kNewMode, 0, 4);
        type(*e, {{"HabaE", "600"},
                  {"Nagasa1E", "3000"},
                  {"MejiE", "BB"},
                  {"KazuE", "1"},
                  {"Nagasa2E", "140"}});
        m_prompter->shown.clear();
        click(*e, "OkBB");
        QCOMPARE(shown(), std::vector<std::string>{"巾②の寸法が不正です"});
        QCOMPARE(e->focusWidget(), e->findChild<QWidget*>("Nagasa2E"));
    }

    void pitchQuestionDecidesTheRegistration() {
        auto& part = m_project->part(0, 0);
        part.rules.pitchMode = 1;
        part.rules.borderMode = 2;
        part.rules.minHorizontalPitch = 50;
        part.rules.horizontalPitchFixedLength = 910;
        part.rules.minHorizontalPitchLessBorder = 60;
        auto list = openList();
        auto e = openEntry(*list, TMForm301::kNewMode, 0);
        type(*e, {{"HabaE", "600"},
                  {"Nagasa1E", "1800"},
                  {"MejiE", "TT"},
                  {"KazuE", "1"},
                  {"BkijyunE", "50"},
                  {"YkijyunE", "100"}});
        // The pitch question is Yes/No: No keeps the row out and puts the cursor on the pitch, Yes
        // registers it.
        m_prompter->answers = {Answer::No};
        click(*e, "OkBB");
        QCOMPARE(m_prompter->shown.size(), 1u);
        QCOMPARE(m_prompter->shown[0].buttons, tavel::base::Buttons::YesNo);
        QCOMPARE(list->sizeList().count(), 0);
        QCOMPARE(e->focusWidget(), field(*e, "YkijyunE"));
        m_prompter->answers = {Answer::Yes};
        click(*e, "OkBB");
        QCOMPARE(list->sizeList().count(), 1);
    }

    void editModeBackNextAndCheckAll() {
        auto& part = m_project->part(0, 0);
        part.partName = "R1001"; // roofs warn about the support span
        for (int length : {2000, 3500, 2500}) {
            PanelSizeRecord r = sized(0, 600);
            r.length = length;
            QVERIFY(m_project->appendPanelSize(0, r).ok());
        }
        auto list = openList();
        auto e = openEntry(*list, TMForm301::kEditMode, 0);
        QCOMPARE(e->windowTitle(), QStringLiteral("データ 修正"));
        // Edit mode starts at index 0 with Back disabled and the page choice locked; a zero border
        // shows as an empty field.
        QVERIFY(!field<QPushButton>(*e, "BackB")->isEnabled());
        QVERIFY(field<QPushButton>(*e, "NextB")->isEnabled());
        QVERIFY(!field<QRadioButton>(*e, "TRB1")->isEnabled());
        QCOMPARE(field(*e, "Nagasa1E")->text(), QStringLiteral("2000"));
        QCOMPARE(field(*e, "BkijyunE")->text(), QString());

        click(*e, "NextB");
        QCOMPARE(e->rowIndex(), 1);
        QCOMPARE(grid(*list)->currentRow(), 1);
        QCOMPARE(field(*e, "Nagasa1E")->text(), QStringLiteral("3500"));

        // Check all: the span warning is skipped, every row registered, the last one shown.
        m_prompter->shown.clear();
        // Check all runs the checks over every row without showing the span warning, sets the skip
        // flag and ends on the last row, which disables Next.
        click(*e, "CHKB");
        QVERIFY(m_prompter->shown.empty());
        QVERIFY(e->skipFlag());
        QCOMPARE(e->rowIndex(), 2);
        QVERIFY(!field<QPushButton>(*e, "NextB")->isEnabled());
        // Page Up steps back one row, like Back.
        QTest::keyClick(field(*e, "HabaE"), Qt::Key_PageUp);
        QCOMPARE(e->rowIndex(), 1);
        // OK checks it again.
        click(*e, "OkBB");
        QCOMPARE(shown(),
                 std::vector<std::string>{"支点間距離注意！\rパネルの取り付けを確認し、支"
                                          "点間を入力して下さい\r【持ち出し： 1000 mm以下】"});
        QVERIFY(e->isVisible());
        QCOMPARE(e->focusWidget(), field(*e, "Nagasa2E"));
        field(*e, "Nagasa2E")->setText("3000");
        click(*e, "OkBB");
        QVERIFY(!e->isVisible());
        QCOMPARE(list->sizeList().row(1).supportSpanOrWidth2, 3000);
    }

    void topBoardSetsTheAnchorsAndTheLabel() {
        auto& part = m_project->part(0, 0);
        part.productCode = "0019";
        auto list = openList();
        auto e = openEntry(*list, TMForm301::kNewMode, 0);
        // This product code enables the top board box; ticking it fills both anchors with 90 and
        // renames the part label to F1001.
        auto* top = e->findChild<QCheckBox*>("CheckBox1");
        QVERIFY(top->isEnabled());
        top->click();
        QCOMPARE(field(*e, "AkijyunE")->text(), QStringLiteral("90"));
        QCOMPARE(field(*e, "AkahenE")->text(), QStringLiteral("90"));
        QCOMPARE(label(*e, "BuiL"), QStringLiteral("(F1001)"));
        // The bay-window maximum (2500 here) limits the length of a top board.
        type(*e, {{"HabaE", "600"}, {"Nagasa1E", "2600"}, {"MejiE", "TT"}, {"KazuE", "1"}});
        click(*e, "OkBB");
        // The length callback's 2500 caps the top board, so 2600 is refused.
        QCOMPARE(shown().back(), std::string("最大長さを超えています。\r\r[ 2500 ] 以下"));
        m_project->part(0, 0).productCode = "0001";
        auto other = openEntry(*list, TMForm301::kNewMode, 0);
        // Another product code leaves the box disabled.
        QVERIFY(!other->findChild<QCheckBox*>("CheckBox1")->isEnabled());
    }
};

QTEST_MAIN(TestSizeWindows)
#include "MUnit300_test.moc"
