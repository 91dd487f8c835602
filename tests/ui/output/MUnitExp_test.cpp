// The export dialog and the export command driven through their widgets: the names shown, the
// folder choice through Postool, OK and Cancel, the files written and the end message.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <filesystem>

#include "base/sjis.h"
#include "fakes.h"
#include "output/MUnitExp.h"
#include "output/csv_export.h"
#include "project/project.h"

using namespace tavel;
using ui::TMFormExp;
using ui::test::ScriptedPrompter;

namespace {

// Same lookup as in the item window tests: a missing widget ends the whole run.
template <typename W> W* child(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Widget text is UTF-8 while the project keeps cp932, so expected values go through this
// conversion before comparison.
QString text(const std::string& cp932) {
    return QString::fromStdString(base::toUtf8(cp932));
}

} // namespace

class TestTMFormExp : public QObject {
    Q_OBJECT

    ScriptedPrompter m_prompter;
    QTemporaryDir m_dir;
    project::Project m_project;

    // Keeps the trailing "/" and converts to cp932, the form in which the project and the dialog
    // take folders.
    std::string dataFolder() const { return base::toCp932(m_dir.path().toStdString() + "/"); }

    // Runs the export command; `drive` works the dialog once it is shown.
    void runExport(std::function<void(QWidget*)> drive) {
        // exportProject blocks in its modal dialog, so the timer is armed first and drive runs
        // inside that loop on the active modal widget.
        QTimer::singleShot(0, [drive] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            drive(dialog);
        });
        // The fake directory stands where the tool folder goes, so a browse runs the fake Postool
        // found there.
        TMFormExp::exportProject(m_project, m_prompter, TAVEL_OUTPUT_FAKE_DIR);
    }

private slots:
    // The project gets one part of thickness 100 and one piece of 900 by 2400, quantity 3;
    // clearing the environment variable keeps a folder scripted by an earlier test out of this
    // one.
    void init() {
        m_prompter.shown.clear();
        m_project.clear();
        m_project.setFolderName(base::sj("テスト物件"));
        m_project.setDataFolder(dataFolder());
        project::PartRecord part;
        part.partName = "V0101";
        part.thickness = 100;
        QVERIFY(m_project.addPart(0, part).ok());
        project::PanelSizeRecord piece;
        piece.width = 900;
        piece.length = 2400;
        piece.quantity = 3;
        QVERIFY(m_project.appendPanelSize(0, piece).ok());
        unsetenv("TAVEL_FAKE_SETFOLDER_OUT");
    }

    void showsTheFilesAndTheDataFolder() {
        TMFormExp dialog(dataFolder(), base::sj("テスト物件"), m_prompter, TAVEL_OUTPUT_FAKE_DIR);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("データのエクスポート"));
        QCOMPARE(child<QLabel>(&dialog, "BukenL")->text(),
                 QStringLiteral("テスト物件-物件管理.CSV"));
        QCOMPARE(child<QLabel>(&dialog, "SuuryouL")->text(),
                 QStringLiteral("テスト物件-使用数量.CSV"));
        QCOMPARE(child<QLineEdit>(&dialog, "mYouP")->text(), text(dataFolder()));
        QCOMPARE(child<QPushButton>(&dialog, "Button1")->text(), QStringLiteral("参照"));
        QCOMPARE(child<QPushButton>(&dialog, "BitBtn2")->text(), QStringLiteral("ｴｸｽﾎﾟｰﾄ"));
        QCOMPARE(child<QPushButton>(&dialog, "BitBtn1")->text(), QStringLiteral("中止"));
        QCOMPARE(child<QLabel>(&dialog, "StatusPanel1")->text(),
                 QStringLiteral("　フォルダ＆名称を確認して下さい。"));
    }

    void browseTakesPostoolsFolderOfAtMost100Bytes() {
        // The fake tool receives the current field text through TAVEL_FAKE_SETFOLDER_IN and
        // answers with TAVEL_FAKE_SETFOLDER_OUT.
        TMFormExp dialog(dataFolder(), "x", m_prompter, TAVEL_OUTPUT_FAKE_DIR);
        auto* field = child<QLineEdit>(&dialog, "mYouP");
        setenv("TAVEL_FAKE_SETFOLDER_OUT", "/srv/export/", 1);
        child<QPushButton>(&dialog, "Button1")->click();
        QCOMPARE(QString::fromUtf8(std::getenv("TAVEL_FAKE_SETFOLDER_IN")), text(dataFolder()));
        QCOMPARE(field->text(), QStringLiteral("/srv/export/"));

        setenv("TAVEL_FAKE_SETFOLDER_OUT", std::string(120, 'a').c_str(), 1);
        child<QPushButton>(&dialog, "Button1")->click();
        // A 120-character answer is cut to its first 100 characters.
        QCOMPARE(field->text(), QString(100, QLatin1Char('a')));

        setenv("TAVEL_FAKE_SETFOLDER_OUT", "   ", 1); // nothing chosen
        child<QPushButton>(&dialog, "Button1")->click();
        // An answer of only spaces leaves the field as it was.
        QCOMPARE(field->text(), QString(100, QLatin1Char('a')));
    }

    void browseWithoutPostoolSaysNothing() {
        QTemporaryDir empty;
        // With an empty directory as the tool folder no tool is found, the field keeps its text
        // and no message appears.
        TMFormExp dialog(dataFolder(), "x", m_prompter, empty.path().toStdString());
        child<QPushButton>(&dialog, "Button1")->click();
        QCOMPARE(child<QLineEdit>(&dialog, "mYouP")->text(), text(dataFolder()));
        QVERIFY(m_prompter.shown.empty());
    }

    void exportWritesBothFilesIntoTheTypedFolder() {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("out")));
        // The folder has no trailing separator, yet both files land inside it, so the export adds
        // the separator itself.
        const QString typed = m_dir.path() + QStringLiteral("/out"); // without the separator
        runExport([typed](QWidget* dialog) {
            child<QLineEdit>(dialog, "mYouP")->setText(typed);
            child<QPushButton>(dialog, "BitBtn2")->click();
        });
        QVERIFY(QFile::exists(typed + QStringLiteral("/テスト物件-使用数量.CSV")));
        QFile management(typed + QStringLiteral("/テスト物件-物件管理.CSV"));
        QVERIFY(management.open(QIODevice::ReadOnly));
        // The expected line holds 6.48, which is 0.9 × 2.4 × 3 from the piece in init, and 0.648,
        // a tenth of that.
        QVERIFY(management.readAll().contains("1,V0101,,//,,,0,100,0.648,6.48\r\n"));
        // A successful export ends with exactly one Information message that has a single Yes
        // button.
        QCOMPARE(m_prompter.shown.size(), std::size_t{1});
        QCOMPARE(m_prompter.shown[0].text, std::string("エクスポートが終了しました！"));
        QCOMPARE(m_prompter.shown[0].buttons, base::Buttons::Yes);
        QCOMPARE(m_prompter.shown[0].kind, base::MessageKind::Information);
    }

    void cancelWritesNothing() {
        // Cancel writes neither file and shows no message.
        runExport([](QWidget* dialog) { child<QPushButton>(dialog, "BitBtn1")->click(); });
        QVERIFY(!QFile::exists(m_dir.path() + QStringLiteral("/テスト物件-使用数量.CSV")));
        QVERIFY(m_prompter.shown.empty());
    }

    void aFolderThatDoesNotExistEndsWithTheErrorMessage() {
        const QString missing = m_dir.path() + QStringLiteral("/missing/");
        runExport([missing](QWidget* dialog) {
            child<QLineEdit>(dialog, "mYouP")->setText(missing);
            child<QPushButton>(dialog, "BitBtn2")->click();
        });
        // A folder that does not exist gives exactly one Error message, and its text starts with
        // the write failure notice.
        QCOMPARE(m_prompter.shown.size(), std::size_t{1});
        QCOMPARE(m_prompter.shown[0].kind, base::MessageKind::Error);
        QVERIFY(m_prompter.shown[0].text.find("ファイルに書き込めませんでした。") == 0);
    }
};

QTEST_MAIN(TestTMFormExp)
#include "MUnitExp_test.moc"
