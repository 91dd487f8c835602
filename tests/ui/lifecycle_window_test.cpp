// The project lifecycle behind the main window: new, save, close and exit from TMForm001 with
// the real project files in a temporary data folder, the project information window scripted.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "app/MUnit001.h"
#include "app/ProjectSession.h"
#include "base/clock.h"
#include "base/sjis.h"
#include "config/MUnit011.h"
#include "fakes.h"
#include "project/lifecycle.h"
#include "project/project.h"
#include "project/project_files.h"

using namespace tavel;
using namespace tavel::ui;
using base::sj;
namespace fs = std::filesystem;

namespace {

// Stands in for the project information window: closes with OK or not, and on store copies
// the name and factory into the header as the window would.
class ScriptedHeaderEditor : public project::HeaderEditor {
public:
    ScriptedHeaderEditor(project::Project& project, bool ok, std::string name)
        : m_project(project), m_ok(ok), m_name(std::move(name)) {}
    // The window's outcome is fixed when the editor is built; the harness always passes true.
    bool run() override { return m_ok; }
    std::string enteredName() const override { return m_name; }
    // The factory is always set to the same name whatever was entered, so saved headers carry a
    // known factory.
    void storeFields() override {
        m_project.header().projectName = m_name;
        m_project.header().factoryName = sj("ミヤビ");
    }

private:
    project::Project& m_project;
    bool m_ok;
    std::string m_name;
};

// session and window are declared last, so they are destroyed before the project, prompter and
// other members they were given.
struct Harness {
    test::TempFolder tmp;
    fs::path data;
    test::ScriptedPrompter prompter;
    test::FakeProcesses processes;
    test::FakeDesktop desktop;
    // A fixed clock keeps any dates the project files write the same on every run.
    base::FakeClock clock{base::DateTime{2024, 5, 17, 9, 30, 0}};
    project::Project project;
    std::vector<project::HeaderMode> editorModes;
    std::string enteredName = sj("ABC邸");
    int masterOpens = 0;
    // The dialogs the scripted windows stood in for, in order.
    QStringList dialogs;
    // Left empty, the project list reports that nothing was chosen.
    std::optional<project::ProjectChoice> listChoice; // what the project list chooses
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<TMForm001> window;

    // Builds the per-user folder and its settings file before the window, which reads that file
    // when it is constructed. The file points the order data at the temporary data folder.
    explicit Harness(bool withProjectList = false) {
        data = tmp.path() / "data";
        fs::create_directories(data);
        const fs::path perUser = tmp.path() / "Documents" / "SOREA" / "KORVI" / "";
        fs::create_directories(perUser);
        // Written in binary with CRLF line ends, so the text reaches the file byte for byte, and
        // the section and key names are converted by sj.
        std::ofstream(perUser / "Tavel.INI", std::ios::binary)
            << "[" + sj("動作環境") + "]\r\n" + sj("注文書データ") + "=" + data.string() + "/\r\n";

        LifecycleDialogs::Windows windows;
        // Each request records its mode and the name "header" in dialogs, then returns an editor
        // that accepts with enteredName.
        windows.headerEditor = [this](project::HeaderMode mode, QWidget*) {
            editorModes.push_back(mode);
            dialogs << "header";
            return std::make_unique<ScriptedHeaderEditor>(project, true, enteredName);
        };
        // Without this hook the window has no way to choose a project, which the first test
        // expects to leave the open commands disabled.
        if (withProjectList)
            windows.chooseProject = [this](QWidget*) {
                dialogs << "list";
                return listChoice;
            };
        session = std::make_unique<ProjectSession>(
            project, prompter, clock, windows, [this](const project::Project&) { ++masterOpens; });
        // The session fills the operations before the window takes them by move; reversing the two
        // steps would give the window an empty table.
        ShellOperations operations;
        session->addOperations(operations);
        window = std::make_unique<TMForm001>(
            ShellContext{tmp.path() / "prog", perUser, tmp.path(), QStringLiteral("1.2.3.4"),
                         QCoreApplication::applicationFilePath(), prompter, processes, desktop,
                         std::move(operations)});
        // Attaching needs the finished window, so it comes after construction.
        session->attach(*window);
    }

    // qFatal stops the whole run at once, with the missing name, instead of failing later on a
    // null pointer.
    QToolButton* button(const char* name) {
        auto* b = window->findChild<QToolButton*>(QString::fromLatin1(name));
        if (!b)
            qFatal("no button %s", name);
        return b;
    }
    QAction* action(const char* name) {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
        if (!a)
            qFatal("no action %s", name);
        return a;
    }
    // True only when both tool buttons and the save-as action all match on; one mismatch gives
    // false.
    bool projectCommandsEnabled(bool on) {
        for (const char* name : {"HozonSB", "BukenSB"})
            if (button(name)->isEnabled() != on)
                return false;
        return action("SaveAsMI")->isEnabled() == on;
    }

    // What a user can see of the program, to tell whether a command did anything.
    struct Seen {
        // The number of messages shown so far, so a new message of any kind changes the snapshot.
        std::size_t messages;
        QStringList dialogs, opened, windows;
        std::size_t started, settings;
        QString title, status, project;
        bool visible;
        std::vector<bool> bars;
        int insideWindows;
        // The defaulted comparison checks every field, so a difference in any one of them counts
        // as a visible effect.
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const {
        // windows and bars start empty and are filled below, because they need loops over the live
        // widgets.
        Seen s{prompter.shown.size(),
               dialogs,
               desktop.opened,
               {},
               processes.calls.size(),
               desktop.settings.size(),
               window->windowTitle(),
               window->statusBar()->currentMessage(),
               window->findChild<QLabel*>("ProjectL")->text(),
               window->isVisible(),
               {},
               static_cast<int>(window->mdiArea()->subWindowList().size())};
        // Records every visible top-level window other than the main one. Sorting makes the list
        // independent of creation order.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != window.get())
                s.windows << w->objectName();
        s.windows.sort();
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            s.bars.push_back(bar->isVisible());
        return s;
    }
    // The expected folder name is the full-width form of the entered name.
    fs::path projectFolder() const { return data / base::toUtf8(sj("ＡＢＣ邸")); }
    // The panel parts saved in the project folder.
    int savedPanelParts() {
        // Reads the parts back from disk into a new project, so the count shows what was saved and
        // not what is held in memory.
        project::ProjectFiles files(clock);
        project::Project saved;
        const auto loaded = files.loadParts(saved, projectFolder());
        if (!loaded.ok())
            qFatal("%s", loaded.error().c_str());
        return saved.partCount(project::kPanelCategory);
    }
    void addPanelPart(const char* name) {
        project::PartRecord part;
        // The result of addPart is ignored. Setting the parts flag is what makes a later save or
        // close see an unsaved change.
        part.partName = name;
        (void)project.addPart(project::kPanelCategory, part);
        project.changed().parts = true;
    }
};

} // namespace

class LifecycleWindowTest : public QObject {
    Q_OBJECT

private slots:
    void newSaveCloseFromTheMainWindow() {
        Harness h;
        QCOMPARE(h.window->windowTitle(), QStringLiteral("ＫＯＲＶＩシステム"));
        QVERIFY(h.projectCommandsEnabled(false));
        QVERIFY(h.button("SinkiSB")->isEnabled());
        // Without the project list nothing can be opened.
        QVERIFY(!h.button("SpeedButton1")->isEnabled());
        QVERIFY(!h.action("OpenMI")->isEnabled());
        QVERIFY(!h.button("SpeedButton14")->isEnabled());

        // "新規": the folder of the full-width name, the header written, the project open.
        h.button("SinkiSB")->click();
        QCOMPARE(h.editorModes, std::vector<project::HeaderMode>{project::HeaderMode::New});
        QVERIFY(fs::is_directory(h.projectFolder()));
        // The new command is expected to write the header file into the project folder at once.
        QVERIFY(fs::exists(h.projectFolder() / "BukenData.dat"));
        QCOMPARE(h.window->windowTitle(), QStringLiteral("ＫＯＲＶＩシステム  -  ABC邸"));
        QVERIFY(h.window->projectOpen());
        QVERIFY(h.projectCommandsEnabled(true));
        // No list window is built yet: nothing to re-open.
        QVERIFY(!h.window->findChild<QMenu*>("ReopenMI")->isEnabled());
        QVERIFY(h.prompter.shown.empty());
        // Opening a new project is expected to open the master through the session's callback at
        // least once.
        QVERIFY(h.masterOpens > 0);

        // "保存" writes the parts and clears the changed flags.
        h.addPanelPart("V0001");
        h.button("HozonSB")->click();
        QCOMPARE(h.savedPanelParts(), 1);
        QVERIFY(!h.project.changed().any());
        QVERIFY(h.button("HozonSB")->isEnabled());

        // "すべて閉じる" answered No: the change is gone and nothing of the project is left
        // to save, to show or to guard.
        h.addPanelPart("V0002");
        // No answers the save question, so closing drops the second part instead of writing it.
        h.prompter.answers = {base::Answer::No};
        h.action("CloseAllMI")->trigger();
        QCOMPARE(h.prompter.shown.size(), std::size_t(1));
        QCOMPARE(h.prompter.shown[0].text, std::string("データを保存します。"));
        QVERIFY(!h.window->projectOpen());
        QVERIFY(!h.project.changed().any());
        QCOMPARE(h.window->windowTitle(), QStringLiteral("ＫＯＲＶＩシステム"));
        QVERIFY(h.projectCommandsEnabled(false));
        QVERIFY(!h.action("CloseAllMI")->isEnabled());
        QVERIFY(h.session->openProjectFolder().empty());
        // Runs the save tag after the close and compares the file's write time, so any write to
        // the closed project's folder would fail the test.
        const auto written = fs::last_write_time(h.projectFolder() / "Bui.dat");
        h.window->runTag(102);
        QCOMPARE(fs::last_write_time(h.projectFolder() / "Bui.dat"), written);
        QCOMPARE(h.savedPanelParts(), 1);
        QCOMPARE(h.project.partCount(project::kPanelCategory), 0);
    }

    // Every command a user can reach, with and without a project, shows that it did something:
    // a message, a window or dialog, a started program, an opened document, or a changed state
    // of the main window. A command without its behaviour is disabled instead.
    void everyEnabledCommandDoesSomethingVisible() {
        // Walks every menu recursively, keeping leaf actions and skipping separators and submenu
        // entries. Then it adds each named tool button except Qt's own qt_ buttons and those
        // inside the settings window.
        auto commands = [](Harness& h) {
            QList<QObject*> found;
            std::function<void(QMenu*)> walk = [&](QMenu* menu) {
                for (QAction* a : menu->actions()) {
                    if (a->menu())
                        walk(a->menu());
                    else if (!a->isSeparator())
                        found << a;
                }
            };
            for (QAction* top : h.window->menuBar()->actions())
                if (top->menu())
                    walk(top->menu());
            for (QToolButton* b : h.window->findChildren<QToolButton*>())
                if (!b->objectName().isEmpty() && !b->objectName().startsWith("qt_") &&
                    !h.window->settingsWindow()->isAncestorOf(b))
                    found << b;
            return found;
        };
        auto enabled = [](QObject* command) {
            if (auto* a = qobject_cast<QAction*>(command))
                return a->isEnabled();
            // Only actions and tool buttons are collected, so anything that is not an action is a
            // widget.
            return static_cast<QWidget*>(command)->isEnabled();
        };
        auto run = [](QObject* command) {
            if (auto* a = qobject_cast<QAction*>(command))
                a->trigger();
            else
                static_cast<QToolButton*>(command)->click();
        };
        // Four runs: each mix of an open project or none and installed sibling programs or none.
        for (bool withProject : {false, true}) {
            for (bool installed : {false, true}) {
                // Each command gets a fresh window, so one command's effect cannot hide or cause
                // another's.
                auto make = [&] {
                    auto h = std::make_unique<Harness>(true);
                    if (installed)
                        for (const char* program : {"Jobfile", "Ordersend", "KorviWeb"})
                            test::installProgram(h->tmp.path() / "prog", program);
                    h->window->show();
                    if (withProject)
                        h->button("SinkiSB")->click();
                    h->window->updateCommandStates();
                    return h;
                };
                QStringList names;
                {
                    // The names are listed from a harness destroyed at the end of the block. Each
                    // later harness finds its own command by the same name.
                    auto listed = make();
                    for (QObject* command : commands(*listed))
                        if (enabled(command))
                            names << command->objectName();
                }
                // Over 15 enabled commands are expected in every combination, so an empty walk
                // cannot pass silently.
                QVERIFY(names.size() > 15);
                for (const QString& name : names) {
                    auto made = make();
                    Harness& h = *made;
                    QObject* command = h.window->findChild<QObject*>(name);
                    // A command may be missing or disabled in the fresh harness; it is skipped
                    // then.
                    if (!command || !enabled(command))
                        continue;
                    // The button of the mode in use is down: pressing it is no command.
                    if (auto* mode = qobject_cast<QToolButton*>(command);
                        mode && mode->isCheckable() && mode->isChecked())
                        continue;
                    const Harness::Seen before = h.seen();
                    // A real dialog that comes up is recorded and closed.
                    QTimer closer;
                    QObject::connect(&closer, &QTimer::timeout, [&h] {
                        if (QWidget* modal = QApplication::activeModalWidget()) {
                            h.dialogs << modal->objectName();
                            modal->close();
                        }
                    });
                    closer.start(0);
                    run(command);
                    closer.stop();
                    // The message names the command and whether a project was open, to tell which
                    // one showed nothing.
                    QVERIFY2(!(h.seen() == before),
                             qPrintable(name + (withProject ? " with a project" : "")));
                }
            }
        }
    }

    void exitClosesTheProjectAndStaysWhenTheCloseIsRefused() {
        Harness h;
        h.window->show();
        h.button("SinkiSB")->click();
        QVERIFY(h.window->projectOpen());

        // A save that cannot be written refuses the close: the window stays open.
        h.addPanelPart("V0001");
        // A plain file put where the project folder was makes every write into it fail.
        fs::remove_all(h.projectFolder());
        std::ofstream(h.projectFolder()) << "in the way";
        // Yes asks for the save. The save fails with an error, so close returns false and the
        // project stays open.
        h.prompter.answers = {base::Answer::Yes};
        QVERIFY(!h.window->close());
        QVERIFY(h.window->isVisible());
        QVERIFY(h.window->projectOpen());
        QVERIFY(h.prompter.shown.back().kind == base::MessageKind::Error);

        // No drops the unsaved part, so the close goes through and closes the project.
        h.prompter.answers = {base::Answer::No};
        QVERIFY(h.window->close());
        QVERIFY(!h.window->projectOpen());
    }

    void newProjectOnATakenNameCreatesNothing() {
        Harness h;
        // An existing folder of the same name makes the new command show one message and create
        // neither a project nor its header file.
        fs::create_directories(h.projectFolder());
        h.button("SinkiSB")->click();
        QCOMPARE(h.prompter.shown.size(), std::size_t(1));
        QCOMPARE(h.prompter.shown[0].text, std::string("同一の物件データがあります！"));
        QVERIFY(!h.window->projectOpen());
        QVERIFY(h.projectCommandsEnabled(false));
        QVERIFY(!fs::exists(h.projectFolder() / "BukenData.dat"));
    }
};

QTEST_MAIN(LifecycleWindowTest)
#include "lifecycle_window_test.moc"
