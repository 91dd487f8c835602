// The project list window under the offscreen platform: listing and sort, open and stop, the
// modes, delete, pack and unpack (by button and by drop), and the folder browser.
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/clock.h"
#include "base/sjis.h"
#include "platform/QtProjectListDesktop.h"
#include "project/MUnit003.h"
#include "project/archive.h"
#include "project/file_project_store.h"
#include "project/project_files.h"
#include "project_fakes.h"

namespace fs = std::filesystem;
using tavel::base::Answer;
using tavel::base::sj;
using tavel::project::ProjectChoice;
using tavel::ui::TMForm003;

namespace {

// Reads the whole file in binary mode. A missing file gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds a QString from UTF-8 bytes.
QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The folder text the form works with: the path with a trailing "/" in CP932. The tests compare it
// with DataDir.Tmp and choice()->dataFolder.
std::string folderText(const fs::path& p) {
    return tavel::base::toCp932(p.string() + "/");
}

class FakeDesktop : public tavel::project::ProjectListDesktop {
public:
    fs::path trash;
    std::vector<fs::path> trashed;
    tavel::base::Status moveToTrash(const fs::path& folder) override {
        trashed.push_back(folder);
        // std::filesystem::rename throws on failure, so a failed move throws here instead of
        // returning an error status.
        fs::rename(folder, trash / folder.filename());
        return {};
    }
    tavel::base::Status mailAttachment(const fs::path&) override { return {}; }
};

} // namespace

// init rebuilds every member before each test and cleanup deletes the temporary root after it, so
// no state carries over between tests.
class TestTMForm003 : public QObject {
    Q_OBJECT

    std::unique_ptr<tavel::ui::test::TempFolder> m_root;
    // m_data is the listed folder, m_dest receives archives and shows in HozonE, and m_program
    // receives DataDir.Tmp and the folder-browser library.
    fs::path m_data, m_dest, m_program;
    std::unique_ptr<tavel::base::FakeClock> m_clock;
    std::unique_ptr<tavel::project::ProjectFiles> m_files;
    std::unique_ptr<tavel::project::FileProjectStore> m_store;
    std::unique_ptr<tavel::ui::test::ScriptedPrompter> m_prompter;
    std::unique_ptr<FakeDesktop> m_desktop;
    // m_archivesToChoose is what the archive chooser hook returns, and m_archiveStart records the
    // start folder the form passed to it.
    QStringList m_archivesToChoose;
    QString m_archiveStart;

    // Saves a project's header and body into m_data/name with submission text "070315", which the
    // list shows as 07/03/15. It then stamps every file in the folder with the same local
    // modification time so the list's time column is predictable.
    void makeProject(const std::string& name, const std::string& number, int hour, int minute) {
        tavel::project::Project p;
        p.header().projectName = sj(name);
        p.header().projectNumber = number;
        p.header().submissionDate = "070315";
        const fs::path folder = m_data / name;
        fs::create_directory(folder);
        QVERIFY(m_files->saveHeader(p, folder).ok());
        QVERIFY(m_files->saveProject(p, folder).ok());
        // std::tm counts years from 1900 and months from zero. tm_isdst of -1 lets mktime decide
        // daylight saving, so the local time shown matches hour and minute.
        std::tm t{};
        t.tm_year = 107;
        t.tm_mon = 3;
        t.tm_mday = 5;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        for (const auto& file : fs::directory_iterator(folder))
            fs::last_write_time(file.path(),
                                std::chrono::file_clock::from_sys(
                                    std::chrono::system_clock::from_time_t(std::mktime(&t))));
    }

    // Opens the list window in the given mode over the data, drawing and destination folders. The
    // drawing folder exists only once a test creates it. The window is shown so that isVisible
    // checks and key clicks reach it.
    std::unique_ptr<TMForm003> open(int mode = tavel::project::kListOpenMode) {
        tavel::project::ProjectListFolders folders{m_program,
                                                   folderText(m_data),
                                                   folderText(m_root->path() / "drawing"),
                                                   folderText(m_dest),
                                                   {}};
        TMForm003::Services services{*m_prompter, *m_store, *m_desktop, {}, {}, {}, {}};
        // The archive chooser is replaced so unpack tests need no file dialog.
        services.chooseArchives = [this](const QString& start, QWidget*) {
            m_archiveStart = start;
            return m_archivesToChoose;
        };
        auto window = std::make_unique<TMForm003>(mode, folders, services);
        window->show();
        return window;
    }

    // The project list is the tree widget named KojiLV.
    static QTreeWidget* listOf(TMForm003& w) { return w.findChild<QTreeWidget*>("KojiLV"); }

    // Collects column c of every top-level row, top to bottom, so tests can compare order as well
    // as content.
    static QStringList column(TMForm003& w, int c) {
        QStringList out;
        QTreeWidget* lv = listOf(w);
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            out << lv->topLevelItem(i)->text(c);
        return out;
    }

    // QVERIFY2 fails the test and returns from this helper only, so a missing button does not stop
    // the caller by itself.
    static void click(TMForm003& w, const char* name) {
        auto* b = w.findChild<QAbstractButton*>(name);
        QVERIFY2(b, name);
        b->click();
    }

private slots:
    // Two projects differ in number and modification time: ＡＡ邸 at 09:59 and ＢＢ邸 at 10:15.
    void init() {
        m_root = std::make_unique<tavel::ui::test::TempFolder>();
        m_data = m_root->path() / "data";
        m_dest = m_root->path() / "dest";
        m_program = m_root->path() / "program";
        for (const fs::path& p : {m_data, m_dest, m_program, m_root->path() / "trash"})
            fs::create_directory(p);
        m_clock = std::make_unique<tavel::base::FakeClock>(tavel::base::DateTime{2026, 1, 5});
        m_files = std::make_unique<tavel::project::ProjectFiles>(
            *m_clock, "1.0.0.0", [] { return tavel::project::MachineAddress{1, 2, 3, 4, 5, 6}; });
        m_store = std::make_unique<tavel::project::FileProjectStore>(*m_files, [] { return 1; });
        m_prompter = std::make_unique<tavel::ui::test::ScriptedPrompter>();
        m_desktop = std::make_unique<FakeDesktop>();
        m_desktop->trash = m_root->path() / "trash";
        m_archivesToChoose.clear();
        m_archiveStart.clear();
        makeProject("ＡＡ邸", "0001", 9, 59);
        makeProject("ＢＢ邸", "0002", 10, 15);
    }

    // Windows are test-local and already destroyed here, so removing the root folder does not pull
    // files from under an open form.
    void cleanup() { m_root.reset(); }

    // The list shows number, name, modified time and submission date, with column 5 hidden. The
    // most recently modified ＢＢ邸 starts as current. The path combo holds only the data folder with
    // a trailing slash.
    void listsTheProjectsWithTheLatestSelectedAndSortsOnHeaderClicks() {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("工事名称一覧"));
        QCOMPARE(w->findChild<QLabel*>("StatusPanel1")->text(), QStringLiteral("　デ－タ読み込み"));
        QCOMPARE(w->findChild<QLabel*>("StatusPanel2")->text(),
                 QStringLiteral("　デ－タを選択して下さい。"));
        QTreeWidget* lv = listOf(*w);
        QCOMPARE(lv->headerItem()->text(1), QStringLiteral("工事名称"));
        QVERIFY(lv->isColumnHidden(5));
        QCOMPARE(column(*w, 0), QStringList({"0001", "0002"}));
        QCOMPARE(column(*w, 1), QStringList({"ＡＡ邸", "ＢＢ邸"}));
        QCOMPARE(column(*w, 2), QStringList({"2007/04/05 09:59", "2007/04/05 10:15"}));
        QCOMPARE(column(*w, 3), QStringList({"07/03/15", "07/03/15"}));
        QCOMPARE(lv->currentItem()->text(1), QStringLiteral("ＢＢ邸"));
        auto* path = w->findChild<QComboBox*>("PathCmb");
        QCOMPARE(path->currentText(), q(m_data.string() + "/"));
        QCOMPARE(path->count(), 1);

        QHeaderView* header = lv->header();
        // A point 10 pixels into the name column's header section, halfway down the header.
        const QPoint name(header->sectionViewportPosition(1) + 10, header->height() / 2);
        // The first click on the name header sorts ascending, which keeps the order. The second
        // sorts descending. The current item follows ＢＢ邸 itself rather than its row.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        QCOMPARE(column(*w, 1), QStringList({"ＡＡ邸", "ＢＢ邸"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        QCOMPARE(column(*w, 1), QStringList({"ＢＢ邸", "ＡＡ邸"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(lv->currentItem()->text(1), QStringLiteral("ＢＢ邸"));
        QVERIFY(m_prompter->shown.empty());
    }

    // Bok accepts with the current row as the choice and writes the data folder text plus CRLF to
    // DataDir.Tmp in the program folder.
    void openHandsBackTheChosenProjectAndStopNothing() {
        auto w = open();
        QTreeWidget* lv = listOf(*w);
        lv->setCurrentItem(lv->topLevelItem(0));
        click(*w, "Bok");
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(w->choice());
        QCOMPARE(w->choice()->dataFolder, folderText(m_data));
        QCOMPARE(w->choice()->folderName, sj("ＡＡ邸"));
        QCOMPARE(readBytes(m_program / "DataDir.Tmp"), folderText(m_data) + "\r\n");

        // Enter on the list opens as well.
        auto byKey = open();
        // Return on the list accepts the default current row, the latest project.
        QTest::keyClick(listOf(*byKey), Qt::Key_Return);
        QVERIFY(!byKey->isVisible());
        QCOMPARE(byKey->choice()->folderName, sj("ＢＢ邸"));

        // Only "やめる" closes the list without a choice.
        auto stopped = open();
        // In open mode close() is refused and returns false. Only Bcan rejects, and it leaves no
        // choice.
        QVERIFY(!stopped->close());
        QVERIFY(stopped->isVisible());
        click(*stopped, "Bcan");
        QVERIFY(!stopped->isVisible());
        QCOMPARE(stopped->result(), int(QDialog::Rejected));
        QVERIFY(!stopped->choice());
    }

    // Management mode hides Bok and Bcan, shows SoshinB and PageScroller2, hides Panel2, and fills
    // HozonE with the destination folder plus a slash.
    void eachModeShowsItsOwnButtons() {
        auto management = open(tavel::project::kListManagementMode);
        QCOMPARE(management->findChild<QLabel*>("StatusPanel1")->text(),
                 QStringLiteral("　デ－タ管理"));
        QVERIFY(!management->findChild<QPushButton*>("Bok")->isVisible());
        QVERIFY(!management->findChild<QPushButton*>("Bcan")->isVisible());
        QVERIFY(management->findChild<QPushButton*>("SoshinB")->isVisible());
        QVERIFY(management->findChild<QWidget*>("PageScroller2")->isVisible());
        QVERIFY(!management->findChild<QWidget*>("Panel2")->isVisible());
        QCOMPARE(management->findChild<QLineEdit*>("HozonE")->text(), q(m_dest.string() + "/"));
        // "データ削除" asks under the delete status, then shows the mode's status again.
        QString statusWhileAsked;
        m_prompter->answers = {Answer::Cancel};
        // onAsk runs while the question is open, so it captures the status shown during the delete
        // prompt.
        m_prompter->onAsk = [&] {
            statusWhileAsked = management->findChild<QLabel*>("StatusPanel1")->text();
        };
        click(*management, "SB_DEL");
        m_prompter->onAsk = nullptr;
        QCOMPARE(statusWhileAsked, QStringLiteral("　  デ－タ削除"));
        QCOMPARE(m_prompter->texts(),
                 std::vector<std::string>{"ＢＢ邸をゴミ箱に移動してもよろしいか？"});
        QCOMPARE(management->findChild<QLabel*>("StatusPanel1")->text(),
                 QStringLiteral("　デ－タ管理"));
        // Answering Cancel keeps the folder, and the mode's own status comes back afterwards.
        QVERIFY(fs::exists(m_data / "ＢＢ邸"));
        // Unlike open mode, the management window lets close() succeed.
        QVERIFY(management->close());

        // Import mode lists the drawing folder, which has to exist before the window opens.
        fs::create_directory(m_root->path() / "drawing");
        auto import = open(tavel::project::kListImportMode);
        QCOMPARE(import->findChild<QLabel*>("StatusPanel1")->text(),
                 QStringLiteral("　デ－タ取り込み"));
        QVERIFY(import->findChild<QWidget*>("Panel2")->isVisible());
        QVERIFY(!import->findChild<QWidget*>("PageScroller2")->isVisible());
        QVERIFY(import->findChild<QPushButton*>("Bok")->isVisible());
        QCOMPARE(import->findChild<QComboBox*>("PathCmb")->currentText(),
                 q((m_root->path() / "drawing").string() + "/"));
    }

    // Each Delete key asks the same question. Cancel changes nothing, while Ok moves the folder to
    // the desktop's trash, drops its row and makes the remaining project current.
    void deleteAsksAndMovesTheProjectToTheTrash() {
        auto w = open();
        QTreeWidget* lv = listOf(*w);
        m_prompter->answers = {Answer::Cancel};
        QTest::keyClick(lv, Qt::Key_Delete);
        QCOMPARE(lv->topLevelItemCount(), 2);
        QVERIFY(fs::exists(m_data / "ＢＢ邸"));

        m_prompter->answers = {Answer::Ok};
        QTest::keyClick(lv, Qt::Key_Delete);
        QCOMPARE(m_prompter->texts(),
                 std::vector<std::string>(2, "ＢＢ邸をゴミ箱に移動してもよろしいか？"));
        QCOMPARE(m_desktop->trashed.size(), size_t(1));
        QVERIFY(!fs::exists(m_data / "ＢＢ邸"));
        QVERIFY(fs::exists(m_root->path() / "trash" / "ＢＢ邸" / "BukenData.dat"));
        QCOMPARE(column(*w, 1), QStringList({"ＡＡ邸"}));
        QCOMPARE(lv->currentItem()->text(1), QStringLiteral("ＡＡ邸"));
    }

    // SB_DEL deletes the current row, and the read-mode status is shown again afterwards.
    void deleteButtonDeletesTheChosenProject() {
        auto w = open();
        QTreeWidget* lv = listOf(*w);
        lv->setCurrentItem(lv->topLevelItem(0));
        m_prompter->answers = {Answer::Ok};
        click(*w, "SB_DEL");
        QCOMPARE(m_prompter->texts(),
                 std::vector<std::string>{"ＡＡ邸をゴミ箱に移動してもよろしいか？"});
        QVERIFY(!fs::exists(m_data / "ＡＡ邸"));
        QCOMPARE(column(*w, 1), QStringList({"ＢＢ邸"}));
        QCOMPARE(w->findChild<QLabel*>("StatusPanel1")->text(), QStringLiteral("　デ－タ読み込み"));

        // Nothing left to choose: it says so.
        m_prompter->answers = {Answer::Ok};
        click(*w, "SB_DEL");
        m_prompter->shown.clear();
        click(*w, "SB_DEL");
        QCOMPARE(m_prompter->texts(), std::vector<std::string>{"物件データを選択して下さい。"});
    }

    void aTypedFolderIsListedByEnterAndKeptByRefresh() {
        const fs::path other = m_root->path() / "other";
        fs::create_directory(other);
        fs::rename(m_data / "ＡＡ邸", other / "ＡＡ邸");
        auto w = open();
        auto* path = w->findChild<QComboBox*>("PathCmb");
        // Enter where the focus is, on the list of folders: the folder is listed, no other
        // button is pressed.
        path->setEditText(q(other.string()));
        path->setFocus();
        QStringList dialogs;
        // A zero-interval timer closes any modal window other than the list itself and records its
        // name. An unintended button press that opens a dialog would then neither block the test
        // nor go unnoticed.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&dialogs] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->objectName() != QStringLiteral("MForm003")) {
                dialogs << modal->objectName();
                modal->close();
            }
        });
        closer.start(0);
        QTest::keyClick(path, Qt::Key_Return);
        closer.stop();
        QCOMPARE(dialogs, QStringList());
        QVERIFY(w->isVisible());
        QVERIFY(m_prompter->shown.empty());
        QCOMPARE(column(*w, 1), QStringList({"ＡＡ邸"}));

        // A folder typed is taken as typed, even where the history holds a longer one.
        QTest::keyClick(path->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(path->lineEdit(), q(m_root->path().string()));
        QCOMPARE(path->currentText(), q(m_root->path().string()));

        // Refresh lists the folder typed, not the one listed before.
        path->setEditText(q(m_data.string()));
        click(*w, "SB_UPDATE");
        QCOMPARE(column(*w, 1), QStringList({"ＢＢ邸"}));
        QCOMPARE(path->currentText(), q(m_data.string() + "/"));
    }

    void packedProjectsComeBackByTheUnpackButtonAndByDrop() {
        auto w = open();
        QTreeWidget* lv = listOf(*w);
        lv->setCurrentItem(lv->topLevelItem(0));
        auto* destination = w->findChild<QLineEdit*>("HozonE");
        // HozonE is given without a slash, and packing adds one. Two Ok answers are queued for the
        // pack prompts, and only the last message, naming the .lzh file, is checked.
        destination->setText(q(m_dest.string()));
        m_prompter->answers = {Answer::Ok, Answer::Ok};
        click(*w, "AssyukuB");
        QCOMPARE(destination->text(), q(m_dest.string() + "/"));
        const fs::path archive = m_dest / "ＡＡ邸.lzh";
        QVERIFY(fs::exists(archive));
        QCOMPARE(m_prompter->texts().back(),
                 "圧縮ファイル名は： ”" + m_dest.string() + "/ＡＡ邸.lzh”です。 ");

        const fs::path folder = m_data / "ＡＡ邸";
        const std::string header = readBytes(folder / "BukenData.dat");
        const std::string parts = readBytes(folder / "Bui.dat");
        // Once the project folder is gone, a refresh lists only ＢＢ邸.
        fs::remove_all(folder);
        click(*w, "SB_UPDATE");
        QCOMPARE(column(*w, 1), QStringList({"ＢＢ邸"}));

        m_archivesToChoose = {q(archive.string())};
        m_prompter->shown.clear();
        m_prompter->answers = {Answer::Ok};
        // Unpacking starts the chooser at the destination folder, asks one question and restores
        // both files byte for byte.
        click(*w, "KaitoB");
        QCOMPARE(m_archiveStart, q(m_dest.string() + "/"));
        QCOMPARE(m_prompter->texts(), std::vector<std::string>{"”  " + archive.string() +
                                                               "　” を解凍してもよろしいですか？"});
        QCOMPARE(readBytes(folder / "BukenData.dat"), header);
        QCOMPARE(readBytes(folder / "Bui.dat"), parts);
        QCOMPARE(column(*w, 1), QStringList({"ＡＡ邸", "ＢＢ邸"}));

        // Dropped onto the window, over the project that is there again: asked twice.
        fs::remove(folder / "Bui.dat");
        m_prompter->shown.clear();
        m_prompter->answers = {Answer::Ok, Answer::Ok};
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(q(archive.string()))});
        // The drag-enter event must be accepted, or the window would not take the drop. Because
        // ＡＡ邸 exists again, the drop asks to unpack and then to overwrite, and Bui.dat comes back.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        QCOMPARE(m_prompter->shown.size(), size_t(2));
        QCOMPARE(m_prompter->texts()[1],
                 std::string("同名の物件”  ＡＡ邸　”が存在します。\r 上書きしますか？"));
        QCOMPARE(readBytes(folder / "Bui.dat"), parts);
    }

    void aMissingFolderIsReportedAndTheBrowserListsAnother() {
        auto w = open();
        auto* path = w->findChild<QComboBox*>("PathCmb");
        path->setEditText(q((m_root->path() / "nowhere").string()));
        // Return on a folder that does not exist reports an error and leaves the list empty.
        QTest::keyClick(path->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_prompter->texts(), std::vector<std::string>{"指定されたパスは存在しません"});
        QCOMPARE(m_prompter->shown[0].kind, tavel::base::MessageKind::Error);
        QCOMPARE(listOf(*w)->topLevelItemCount(), 0);

        // The folder browser is Postool's SetFolder in the program folder.
        fs::copy_file(fs::path(TAVEL_PROJECT_FAKE_DIR) / "Postool.so", m_program / "Postool.so");
        const fs::path other = m_root->path() / "other";
        fs::create_directory(other);
        fs::rename(m_data / "ＡＡ邸", other / "ＡＡ邸");
        qputenv("TAVEL_FAKE_SETFOLDER_OUT", QByteArray::fromStdString(other.string()));
        click(*w, "PathB");
        QCOMPARE(qgetenv("TAVEL_FAKE_SETFOLDER_IN"),
                 QByteArray::fromStdString((m_root->path() / "nowhere").string() + "/"));
        // The returned folder is listed, becomes history item 0 and is what Bok hands back.
        QCOMPARE(path->currentText(), q(other.string() + "/"));
        QCOMPARE(column(*w, 1), QStringList({"ＡＡ邸"}));
        QCOMPARE(path->itemText(0), q(other.string() + "/"));

        click(*w, "Bok");
        QCOMPARE(w->choice()->dataFolder, folderText(other));
    }

    void theDesktopTrashIsMadeBeforeAFolderIsMovedIntoIt() {
        // XDG_DATA_HOME points at a folder that does not exist yet, so moveToTrash must create
        // Trash/files itself. The variable is restored before any check, because a failing QVERIFY
        // returns at once and would otherwise leave it changed.
        const fs::path dataHome = m_root->path() / "xdg" / "share";
        const QByteArray previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.string()));
        tavel::ui::QtProjectListDesktop desktop;
        const auto moved = desktop.moveToTrash(m_data / "ＡＡ邸");
        if (previous.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", previous);
        // The error text is read only when the move failed.
        QVERIFY2(moved.ok(), moved.ok() ? "" : moved.error().c_str());
        QVERIFY(!fs::exists(m_data / "ＡＡ邸"));
        QVERIFY(fs::exists(dataHome / "Trash" / "files" / "ＡＡ邸" / "BukenData.dat"));
        // Moving the now missing folder again must fail.
        QVERIFY(!desktop.moveToTrash(m_data / "ＡＡ邸").ok());
    }
};

// The moc include is needed because the Q_OBJECT test class lives in this file.
QTEST_MAIN(TestTMForm003)
#include "MUnit003_test.moc"
