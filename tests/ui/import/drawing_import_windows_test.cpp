// The import command through its windows under the offscreen platform: the factory choice, the
// project list in import mode and TMForm003A are answered as a user would, for a new project and
// for a merge into the open one.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <functional>

#include "base/sjis.h"
#include "core/project/lifecycle_fakes.h"
#include "core/project/scripted_prompter.h"
#include "drawing_sample.h"
#include "import/DrawingImportWindows.h"
#include "ui/project/project_fakes.h"

namespace fs = std::filesystem;
using tavel::base::Answer;
using tavel::base::sj;

namespace {

// Each desktop request returns a default Status and does nothing, so the project list can be built
// in import mode without the platform desktop.
class NoDesktop : public tavel::project::ProjectListDesktop {
public:
    tavel::base::Status moveToTrash(const fs::path&) override { return {}; }
    tavel::base::Status mailAttachment(const fs::path&) override { return {}; }
};

// Answers the modal windows in turn: each step acts on the window of its name.
class UserScript {
public:
    using Step = std::pair<QString, std::function<void(QWidget*)>>;
    // The first poll is queued at construction, so the script must exist before runImport, whose
    // modal windows hold the test until they close.
    explicit UserScript(std::deque<Step> steps) : m_steps(std::move(steps)) { schedule(); }
    // True once every step has run. If a named window never appears, its step stays queued and the
    // test's QVERIFY on done fails.
    bool done() const { return m_steps.empty(); }

private:
    // A new single shot each time: a timer does not fire again while its own slot runs, and
    // a step's click opens the next modal window from inside that slot.
    void schedule() {
        // m_context is the timer's context object, so Qt drops a poll still pending when the
        // script is destroyed instead of running it on a dead object.
        QTimer::singleShot(20, &m_context, [this] { poll(); });
    }
    void poll() {
        // Queuing the next poll before acting keeps polling alive while the step's click runs a
        // nested modal loop. A modal window with another name is skipped and looked at again 20 ms
        // later.
        schedule();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_steps.empty() || modal->objectName() != m_steps.front().first)
            return;
        // The step leaves the queue before it runs, so a poll fired from inside its nested modal
        // loop already sees the next step and not this one again.
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step.second(modal);
    }
    std::deque<Step> m_steps;
    QObject m_context;
};

void click(QWidget* w, const char* name) {
    // Dereferences the result unchecked, so a window without a push button of that name ends the
    // test run.
    w->findChild<QPushButton*>(name)->click();
}

// Chooses the line whose column holds the text, then the window's OK.
std::function<void(QWidget*)> chooseLine(const char* list, int column, QString text,
                                         const char* ok) {
    // Each matching line is made current in turn, so with duplicates the last one wins. With no
    // match, OK is clicked on whatever line was current before.
    return [=](QWidget* w) {
        auto* lv = w->findChild<QTreeWidget*>(list);
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->text(column) == text)
                lv->setCurrentItem(lv->topLevelItem(i));
        click(w, ok);
    };
}

} // namespace

class TestDrawingImportWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<tavel::ui::test::TempFolder> m_root;
    std::unique_ptr<tavel::test::FakeStore> m_store;
    std::unique_ptr<tavel::test::FakeDialogs> m_dialogs;
    std::unique_ptr<tavel::test::FakeHost> m_host;
    std::unique_ptr<tavel::test::ScriptedPrompter> m_prompter;
    std::unique_ptr<tavel::project::Project> m_project;
    // The lifecycle is built on references to the project, store, dialogs, host and prompter.
    // Declaring it after them makes it the first of them to be destroyed.
    std::unique_ptr<tavel::project::Lifecycle> m_lifecycle;
    NoDesktop m_desktop;
    // Counts calls of the context's last callback; the merge test expects exactly one.
    int m_panelListShown = 0;

    fs::path drawing() const { return m_root->path() / "LDDATA"; }
    fs::path program() const { return m_root->path() / "program"; }

    void runImport() {
        // The data and drawing folders are passed as CP932 text with a trailing slash, while the
        // program folder stays a path.
        tavel::project::ProjectListFolders folders{
            program(), tavel::base::toCp932((m_root->path() / "data").string() + "/"),
            tavel::base::toCp932(drawing().string() + "/"), "", {}};
        tavel::ui::runDrawingImport(tavel::ui::DrawingImportContext{
            *m_project, *m_lifecycle, *m_prompter, *m_store, m_desktop, program(), nullptr, folders,
            [](const tavel::project::Project&) {},
            [] {
                // The master callback returns a master built in memory with a single joint code
                // entry, so no master files are involved.
                tavel::import::ImportMaster master;
                master.jointCodes["NN"] = {"TT", "TE"};
                return tavel::base::Result<tavel::import::ImportMaster>(master);
            },
            [this] { ++m_panelListShown; }});
    }

private slots:
    void init() {
        m_root = std::make_unique<tavel::ui::test::TempFolder>();
        fs::create_directories(program());
        fs::create_directories(m_root->path() / "data");
        // Two projects under the drawing folder give the project list more than one line, so
        // chooseLine has to pick by name.
        tavel::drawingsample::writeSampleProject(drawing() / "サンプル邸");
        tavel::drawingsample::writeOtherFactoryProject(drawing() / "ミヤビ倉庫");
        m_store = std::make_unique<tavel::test::FakeStore>();
        m_dialogs = std::make_unique<tavel::test::FakeDialogs>();
        m_host = std::make_unique<tavel::test::FakeHost>();
        m_prompter = std::make_unique<tavel::test::ScriptedPrompter>();
        m_project = std::make_unique<tavel::project::Project>();
        // The dialogs object must point at the project before the lifecycle is constructed on top
        // of them.
        m_dialogs->project = m_project.get();
        m_lifecycle = std::make_unique<tavel::project::Lifecycle>(*m_project, *m_store, *m_dialogs,
                                                                  *m_host, *m_prompter);
    }

    void newProjectFromTheWallsAndTheirFittings() {
        // The import is expected to raise these three modal windows in this order, each answered
        // by its step.
        UserScript user({{"TMForm00K", [](QWidget* w) { click(w, "OkBB"); }},
                         {"MForm003", chooseLine("KojiLV", 1, "サンプル邸", "Bok")},
                         {"MForm003A", chooseLine("DataLV", 1, "外壁 1階・2階", "OkBB")}});
        // Yes answers the first prompt and No the second, matching the two texts checked at the
        // end.
        m_prompter->then(Answer::Yes).then(Answer::No);
        runImport();
        QVERIFY(user.done());
        QCOMPARE(m_project->header().factoryName, sj("アサギ"));
        QCOMPARE(m_project->partCount(0), 3);
        QCOMPARE(m_project->sizeCount(0), 9); // V0103 filled in
        QCOMPARE(m_project->partCount(6), 2);
        QCOMPARE(m_project->displayName(), sj("サンプル邸　新築工事　外壁"));
        QVERIFY(m_lifecycle->projectOpen());
        QVERIFY(m_lifecycle->folderPending());
        // The host is expected to record exactly one window opened, described as "open 0".
        QCOMPARE(m_host->windows, std::vector<std::string>{"open 0"});
        QCOMPARE(m_host->caption, std::string("ＫＯＲＶＩシステム  -  サンプル邸　新築工事　外壁"));
        QCOMPARE(m_prompter->texts(),
                 (std::vector<std::string>{
                     "作図系と事務系の注文書内容が異なる場合があります。\r必ず確認して下さい。",
                     "データを保存しますか？"}));
    }

    void mergeTheFloorsIntoTheOpenProject() {
        {
            // The first import runs in its own block, so its script and pending timer are gone
            // before the second script starts polling.
            UserScript user({{"TMForm00K", [](QWidget* w) { click(w, "OkBB"); }},
                             {"MForm003", chooseLine("KojiLV", 1, "サンプル邸", "Bok")},
                             {"MForm003A", chooseLine("DataLV", 1, "外壁 1階・2階", "OkBB")}});
            m_prompter->then(Answer::Yes).then(Answer::No);
            runImport();
            QVERIFY(user.done());
        }
        // Clearing leaves asked() with only the prompts of the merge import.
        m_prompter->clear();
        // This script has no factory step: with a project open no factory window is expected, and
        // one that appeared would never be answered.
        UserScript user({{"MForm003",
                          [](QWidget* w) {
                              // Panel data only: the fittings stay out.
                              w->findChild<QCheckBox*>("KanamonoChk")->setChecked(false);
                              chooseLine("KojiLV", 1, "サンプル邸", "Bok")(w);
                          }},
                         {"MForm003A", chooseLine("DataLV", 1, "2階 床", "OkBB")}});
        // Three answers are queued, and the first one goes to the merge question checked below.
        m_prompter->then(Answer::Yes).then(Answer::Yes).then(Answer::No);
        runImport();
        QVERIFY(user.done());
        QCOMPARE(m_prompter->asked().front().text,
                 std::string("現在編集中のデータに取り込んだデータを追加しますか？"));
        // The first import left three panel parts and the floors add one, so there are four. The
        // new one sits at index 3, and the last panel size points back to it.
        QCOMPARE(m_project->partCount(0), 4);
        QCOMPARE(m_project->part(0, 3).partName, std::string("F0101"));
        QCOMPARE(m_project->panelSizesOf(0).back().ownerPartIndex, 3);
        // The fitting count stays at two because the cleared checkbox kept the fittings out of the
        // merge.
        QCOMPARE(m_project->partCount(6), 2);
        QCOMPARE(m_panelListShown, 1);
        // Each of the two imports leaves its own numbered temporary file in the program folder.
        QVERIFY(fs::exists(program() / "TORIKOMI_1.TMP"));
        QVERIFY(fs::exists(program() / "TORIKOMI_2.TMP"));
    }

    void fittingsDataListsTheFittingsFiles() {
        UserScript user({{"TMForm00K", [](QWidget* w) { click(w, "OkBB"); }},
                         {"MForm003",
                          [](QWidget* w) {
                              w->findChild<QRadioButton*>("KanamonoRB")->setChecked(true);
                              // Choosing fittings data is expected to disable the separate
                              // fittings checkbox.
                              QVERIFY(!w->findChild<QCheckBox*>("KanamonoChk")->isEnabled());
                              chooseLine("KojiLV", 1, "サンプル邸", "Bok")(w);
                          }},
                         {"MForm003A", chooseLine("DataLV", 1, "別棟 取付金物", "OkBB")}});
        runImport();
        QVERIFY(user.done());
        // Only fittings come in: there are no panel parts, and one fitting record carries quantity
        // 5 from the chosen file.
        QCOMPARE(m_project->partCount(0), 0);
        QCOMPARE(m_project->partCount(6), 1);
        QCOMPARE(m_project->categoryDataOf(6)[0].quantity, 5);
    }
};

QTEST_MAIN(TestDrawingImportWindows)
#include "drawing_import_windows_test.moc"
