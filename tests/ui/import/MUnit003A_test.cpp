// The order-file choice of the import under the offscreen platform: the listed files of the
// factory, the captions, OK without a line, double click and the column sort.
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "base/sjis.h"
#include "drawing_sample.h"
#include "import/MUnit003A.h"
#include "ui/project/project_fakes.h"

using tavel::base::sj;
using tavel::ui::TMForm003A;

// Each slot gets a new temporary folder holding the sample project from init, so every test sees
// the same file lists. The prompter lives as long as the test object, so init empties it instead.
class TestTMForm003A : public QObject {
    Q_OBJECT

    std::unique_ptr<tavel::ui::test::TempFolder> m_folder;
    tavel::ui::test::ScriptedPrompter m_prompter;

    // The project folder inside the temporary folder; it is only valid after init has created
    // m_folder.
    std::filesystem::path project() const { return m_folder->path() / "サンプル邸"; }

    // Collects the text of column c from each top-level line in the order the tree shows them, so
    // after a header sort the list follows the sorted order. It assumes the form has a tree named
    // DataLV.
    static QStringList column(TMForm003A& w, int c) {
        QStringList out;
        auto* lv = w.findChild<QTreeWidget*>("DataLV");
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            out << lv->topLevelItem(i)->text(c);
        return out;
    }

private slots:
    // The folder must exist before the sample is written into it, and clearing the recorded
    // messages leaves texts() with only what the current test caused.
    void init() {
        m_folder = std::make_unique<tavel::ui::test::TempFolder>();
        tavel::drawingsample::writeSampleProject(project());
        m_prompter.shown.clear();
    }

    void listsTheFilesOfTheFactory() {
        // The same project and factory give the panel list when the flag is true and the fittings
        // list when it is false, each with its own caption.
        TMForm003A panels(project(), sj("アサギ"), true, m_prompter);
        QCOMPARE(panels.windowTitle(), QStringLiteral("パネルデータ取込"));
        auto* lv = panels.findChild<QTreeWidget*>("DataLV");
        QCOMPARE(lv->headerItem()->text(0), QStringLiteral("No"));
        QCOMPARE(lv->headerItem()->text(1), QStringLiteral("名称"));
        QCOMPARE(lv->headerItem()->text(2), QStringLiteral("更新日"));
        QCOMPARE(lv->headerItem()->text(3), QStringLiteral("作成日"));
        QCOMPARE(column(panels, 0), (QStringList{"   1", "   2", "   3"}));
        QCOMPARE(column(panels, 1), (QStringList{"外壁 1階・2階", "附属棟 外壁", "2階 床"}));
        // Dates show year/month/day and hour:minute, without seconds.
        QCOMPARE(column(panels, 2).front(), QStringLiteral("2007/04/06 16:30"));
        QCOMPARE(column(panels, 3).front(), QStringLiteral("2007/04/05 09:45"));

        TMForm003A fittings(project(), sj("アサギ"), false, m_prompter);
        QCOMPARE(fittings.windowTitle(), QStringLiteral("金物データ取込"));
        QCOMPARE(column(fittings, 1), (QStringList{"外壁 取付金物", "別棟 取付金物"}));
        // A factory with no order files in the project leaves the list empty.
        TMForm003A other(project(), sj("ミヤビ"), true, m_prompter);
        QCOMPARE(column(other, 0), QStringList{});
    }

    void okNeedsALine() {
        TMForm003A w(project(), sj("アサギ"), true, m_prompter);
        w.show();
        // With no current line, OK only shows an information message: the window stays up and no
        // file is chosen.
        w.findChild<QPushButton*>("OkBB")->click();
        QCOMPARE(m_prompter.texts(), std::vector<std::string>{"データを選択して下さい"});
        QCOMPARE(m_prompter.shown.front().kind, tavel::base::MessageKind::Information);
        QVERIFY(w.isVisible());
        QVERIFY(!w.chosenFile());
        auto* lv = w.findChild<QTreeWidget*>("DataLV");
        // The second line in file order maps to Hachu4_3.dat, so the chosen name comes from the
        // line's own file and not from its number.
        lv->setCurrentItem(lv->topLevelItem(1));
        w.findChild<QPushButton*>("OkBB")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(*w.chosenFile(), std::string("Hachu4_3.dat"));
    }

    void doubleClickAccepts() {
        TMForm003A w(project(), sj("アサギ"), true, m_prompter);
        w.show();
        auto* lv = w.findChild<QTreeWidget*>("DataLV");
        lv->setCurrentItem(lv->topLevelItem(2));
        // The signal is emitted directly instead of simulating a mouse double click, and it is
        // expected to accept the current third line as OK would.
        emit lv->itemDoubleClicked(lv->topLevelItem(2), 0);
        QCOMPARE(*w.chosenFile(), std::string("YHachu4_2.dat"));
    }

    void headerClicksSortBothWays() {
        TMForm003A w(project(), sj("アサギ"), true, m_prompter);
        auto* header = w.findChild<QTreeWidget*>("DataLV")->header();
        // The first click on the name column sorts ascending, and a second click on the same
        // column reverses the order.
        emit header->sectionClicked(1);
        QCOMPARE(column(w, 1), (QStringList{"2階 床", "外壁 1階・2階", "附属棟 外壁"}));
        emit header->sectionClicked(1);
        QCOMPARE(column(w, 1), (QStringList{"附属棟 外壁", "外壁 1階・2階", "2階 床"}));
        // The chosen line is the one shown, not the one of the file order.
        auto* lv = w.findChild<QTreeWidget*>("DataLV");
        lv->setCurrentItem(lv->topLevelItem(0));
        w.findChild<QPushButton*>("OkBB")->click();
        // After the descending sort the top line is the one that was second in file order, so it
        // gives the same file as in okNeedsALine.
        QCOMPARE(*w.chosenFile(), std::string("Hachu4_3.dat"));
    }
};

QTEST_MAIN(TestTMForm003A)
#include "MUnit003A_test.moc"
