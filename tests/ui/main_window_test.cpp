// TMForm001: start-up, the command table of KorviSBClick, the shell's own commands and exit.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "app/MUnit001.h"
#include "app/MUnit600.h"
#include "app/MUnitTitle.h"
#include "base/ini.h"
#include "base/sjis.h"
#include "config/MUnit011.h"
#include "fakes.h"
#include "platform/DirectoryListBox.h"

using namespace tavel;
using namespace tavel::ui;
using base::sj;
namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders first and writes in binary, so CRLF and converted bytes reach
// the file as given.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Everything a main window needs, with every port faked and every call recorded in log.
struct Harness {
    test::TempFolder tmp;
    fs::path program;
    fs::path perUser;
    test::ScriptedPrompter prompter;
    test::FakeProcesses processes;
    test::FakeDesktop desktop;
    QStringList log;
    // The answer of the print kind dialog; an empty optional acts as a cancelled dialog.
    std::optional<int> printKind = 0;
    // Returned by closeProject; true makes the window refuse to close.
    bool refuseClose = false;
    std::string factoryName = sj("ミヤビ");
    std::string projectOffice = "74";
    std::string masterOffice = "71";
    // Starts at 0 and is changed only through setCurrentFactory, so the tests can see what the
    // window set.
    int projectFactory = 0; // the project's current factory number
    std::unique_ptr<TMForm001> window;
    // The project lifecycle's side, as far as the shell reads and reports it.
    ProjectState project;

    // The sibling programs the shell starts are installed, unless a program folder is given.
    explicit Harness(fs::path programFolder = {}) {
        // A given program folder is used as it is, with nothing installed. The temporary prog
        // folder is still created, because the harness wants it to exist.
        program = programFolder.empty() ? tmp.path() / "prog" : programFolder;
        perUser = tmp.path() / "Documents" / "SOREA" / "KORVI" / "";
        fs::create_directories(tmp.path() / "prog");
        if (programFolder.empty())
            for (const char* name : {"Jobfile", "Ordersend", "Calfetch", "KorviWeb", "Sitemap"})
                test::installProgram(program, name);
    }

    // The project as the lifecycle leaves it after opening one, or after closing it.
    void setProjectOpen(bool open) {
        // Sets every project-dependent command flag together with open, then asks the window to
        // refresh its command states, because the change happens in the harness and not through
        // the window.
        project.open = open;
        project::CommandState& c = project.commands;
        c.headerButton = c.saveButton = c.printButton = c.saveAsItem = c.exportItem =
            c.categoryButtons = c.mailButton = c.viewMenu = open;
        window->updateCommandStates();
    }

    void addProjectState(ShellOperations& o) {
        // The window gets a copy of the state on each call, so setting project fields here takes
        // effect at its next read.
        o.projectState = [this] { return project; };
        o.listWindowShown = [this] { project.open = true; };
        // A closed list window marks its category for reopening. The reopen menu stays enabled
        // once any category has been marked.
        o.listWindowChanged = [this](int category, bool exists) {
            project.commands.reopenItems[category] = !exists;
            project.commands.reopenMenu = project.commands.reopenMenu || !exists;
        };
    }

    ShellOperations allOperations() {
        ShellOperations o;
        addProjectState(o);
        // Each operation built here records its name in log and does nothing else.
        auto note = [this](const QString& what) { return [this, what] { log << what; }; };
        o.newProject = note("new");
        o.openProject = note("open");
        o.saveProject = note("save");
        o.saveProjectAs = note("saveAs");
        o.changeHeader = note("header");
        // Logs first and then reports whether the close is refused, so log shows the attempt even
        // when it is refused.
        o.closeProject = [this] {
            log << "close";
            return refuseClose;
        };
        o.reopenCategory = [this](int n) { log << QString("reopen %1").arg(n); };
        o.setProjectSortState = [this](int s) { log << QString("sort %1").arg(s); };
        o.projectFolder = [this] { return tmp.path() / "project"; };
        o.projectFactoryName = [this] { return factoryName; };
        o.currentFactory = [this] { return projectFactory; };
        o.setCurrentFactory = [this](int f) { projectFactory = f; };
        // Each list window is a plain named widget, and every creation is logged, so tests count
        // creations per category.
        o.createListWindow = [this](int n) {
            log << QString("create %1").arg(n);
            auto* w = new QWidget;
            w->setObjectName(QString("List%1").arg(n));
            return w;
        };
        o.reloadCategory = [this](int n) { log << QString("reload %1").arg(n); };
        o.importDrawing = note("import");
        o.choosePrintKind = [this] {
            log << "kind";
            return printKind;
        };
        o.clearMarkedRows = note("clearMarks");
        o.collectMarkedRows = [this](int n) { log << QString("collect %1").arg(n); };
        o.openPrintWindow = [this](int tag) { log << QString("print %1").arg(tag); };
        o.mapExportFields = [] {
            config::MapExportFields f;
            f.dealerCode = "D7";
            f.dealerName = sj("山田建材");
            f.projectName = sj("青葉邸");
            return std::optional<config::MapExportFields>(f);
        };
        o.exportCsv = note("export");
        o.sendOrder = note("send");
        o.dealerMaster = note("dealer");
        o.unitPrices = note("prices");
        o.projectDealerOfficeCode = [this] { return projectOffice; };
        o.firstMasterDealerOfficeCode = [this] { return masterOffice; };
        o.openMasterTables = [this](int f) { log << QString("master %1").arg(f); };
        o.closeMasterDatabase = note("closeMaster");
        return o;
    }

    // Building a new window replaces and destroys the previous one held by the harness.
    TMForm001* make(ShellOperations operations) {
        ShellContext context{program,
                             perUser,
                             tmp.path(),
                             QStringLiteral("1.2.3.4"),
                             QCoreApplication::applicationFilePath(),
                             prompter,
                             processes,
                             desktop,
                             std::move(operations)};
        window = std::make_unique<TMForm001>(std::move(context));
        return window.get();
    }
    TMForm001* make() { return make(allOperations()); }

    QToolButton* button(int tag) {
        // Returns the first button carrying the tag. Tags 103 and 204 are each carried by two
        // buttons, so which of the pair comes back depends on the order of findChildren.
        for (QToolButton* b : window->findChildren<QToolButton*>())
            if (b->property("tag").isValid() && b->property("tag").toInt() == tag)
                return b;
        qFatal("no button with tag %d", tag);
        return nullptr;
    }
    template <typename W = QWidget> W* find(const char* name) {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("widget %s not found", name);
        return w;
    }
    // Tool bars are found by the names ToolBar1 to ToolBar3.
    QToolBar* bar(int n) { return find<QToolBar>(QString("ToolBar%1").arg(n).toLatin1()); }
    QStringList calls() const {
        QStringList list;
        for (const auto& c : processes.calls) {
            // Each started program becomes its file stem, then its arguments, then " (waited)"
            // when the call waited. For example, a waited call with argument 5 reads "Calfetch 5
            // (waited)".
            QString line = QString::fromStdString(fs::path(c.program).stem().string());
            for (const auto& a : c.arguments)
                line += " " + QString::fromStdString(a);
            list << line + (c.waited ? " (waited)" : "");
        }
        return list;
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startUpReplacesAnInvalidFactoryWithThree() {
        // Each of these settings values is expected to be replaced by factory 3 at start-up, which
        // selects the matching combo entry and opens the master tables of factory 3.
        for (const char* factory : {"0", "6", "7"}) {
            Harness h;
            writeFile(h.perUser / "Tavel.INI",
                      "[" + sj("動作環境") + "]\r\n" + sj("工場初期値") + "=" + factory + "\r\n");
            TMForm001* w = h.make();
            QCOMPARE(w->settings().factory, 3);
            QCOMPARE(h.find<QComboBox>("kojoCMB")->currentText(), QStringLiteral("ミヤビ"));
            QVERIFY(h.log.contains("master 3"));
        }
    }

    void startUpCleansThePerUserFolderAndFillsTheWindow() {
        Harness h;
        // A leftover XML file in the per-user folder is expected to be deleted at start-up.
        writeFile(h.perUser / "Tavel.xml", "<stale/>");
        writeFile(h.perUser / "Tavel.INI", "[" + sj("動作環境") + "]\r\n" + sj("注文書データ") +
                                               "=" + sj(h.tmp.path().string() + "/受注/") +
                                               "\r\nSortCheck=1\r\n");
        fs::create_directories(h.tmp.path() / "受注");
        TMForm001* w = h.make();
        QVERIFY(!fs::exists(h.perUser / "Tavel.xml"));
        QCOMPARE(w->windowTitle(), QStringLiteral("ＫＯＲＶＩシステム"));
        QCOMPARE(w->minimumSize(), QSize(400, 100));
        QCOMPARE(h.find<QLabel>("VerL")->text(), QStringLiteral("   Ver.1.2.3.4"));
        // The date label is a space, a year/month/day date and a fixed suffix; only the form is
        // checked, so the test does not depend on the build date.
        QVERIFY(QRegularExpression("^ \\d{4}/\\d{2}/\\d{2}版$")
                    .match(h.find<QLabel>("DateL")->text())
                    .hasMatch());
        QCOMPARE(h.find<QLabel>("DirLbl2")->text(),
                 QString::fromStdString((h.tmp.path() / "受注").string()));
        // A drawing folder that does not exist shows the folder the list stands on.
        QVERIFY(!h.find<QLabel>("DirLbl1")->text().isEmpty());
        QCOMPARE(w->sortState(), 1);
        QVERIFY(h.log.contains("sort 1"));
        // Start-up is expected to make the program folder the working directory.
        QCOMPARE(QDir::currentPath(), QString::fromStdString(h.program.string()));

        w->show();
        // Before any mode command, none of the three tool bars is shown.
        for (int n = 1; n <= 3; ++n)
            QVERIFY(!h.bar(n)->isVisible());
        QVERIFY(h.find("Panel4")->isVisible());
        QVERIFY(h.find<QMenuBar>("MainMenu1")->isVisible());
        // The left bar with the mode buttons is offered.
        QVERIFY(h.find<QScrollArea>("ScrollBox1")->isVisible());
        QVERIFY(!w->settingsWindow()->isVisible());
        QCOMPARE(w->settingsWindow()->page(), 1);
        QCOMPARE(w->activeList(), -1);
        // The splash closes on its one-second timer or a click.
        TMFormTitle* splash = w->splash();
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->windowTitle(), QStringLiteral("KORVI"));
        QVERIFY(splash->timer()->isActive());
        QVERIFY(splash->timer()->isSingleShot());
        QCOMPARE(splash->timer()->interval(), 1000);
        QTest::mouseClick(splash, Qt::LeftButton);
        QVERIFY(!splash->isVisible());
    }

    void toolBarsCarryEveryButtonWithCaptionAndTag() {
        Harness h;
        h.make();
        struct B {
            const char* name;
            const char* text;
            int tag;
            const char* bar;
        };
        // Some tags appear twice: 103 and 204 each sit on two buttons in different bars, and the
        // table checks both of them.
        const B buttons[] = {
            {"SinkiSB", "新規", 100, "ToolBar1"},
            {"SpeedButton1", "開く", 101, "ToolBar1"},
            {"HozonSB", "保存", 102, "ToolBar1"},
            {"SpeedButton2", "取込", 103, "ToolBar1"},
            {"POutSB", "印刷", 104, "ToolBar1"},
            {"BukenSB", "物件", 106, "ToolBar1"},
            {"DairiSB", "代理店", 107, "ToolBar1"},
            {"PanelSB", "ﾊﾟﾈﾙ", 108, "ToolBar1"},
            {"JobiSB", "50mm", 109, "ToolBar1"},
            {"AceSB", "35mm", 110, "ToolBar1"},
            {"CorSB", "ｺｰﾅｰ", 111, "ToolBar1"},
            {"KanaSB", "金/他", 112, "ToolBar1"},
            {"SpeedButton4", "整列", 113, "ToolBar1"},
            {"TusinSB", "発注", 200, "ToolBar2"},
            {"UkeSB", "ﾈｯﾄ", 201, "ToolBar2"},
            {"SinJyohouSB", "Web変更", 204, "ToolBar2"},
            {"LogsViewSB", "履歴", 203, "ToolBar2"},
            {"SpeedButton5", "受付", 202, "ToolBar2"},
            {"SpeedButton8", "金額", 105, "ToolBar2"},
            {"SpeedButton11", "ＰＣ設定", 301, "ToolBar3"},
            {"SpeedButton13", "動作環境", 300, "ToolBar3"},
            {"SpeedButton10", "単価", 302, "ToolBar3"},
            {"KorviSB", "注文編集", 1, "ScrollBox1"},
            {"KorviNetSB", "KORVIネット", 2, "ScrollBox1"},
            {"PcEditSB", "環境設定", 3, "ScrollBox1"},
            {"CloseSB", "おわる", 4, "ScrollBox1"},
            {"SpeedButton6", "案件管理", 0, "ScrollBox1"},
            {"SpeedButton7", "Web変更", 204, "ScrollBox1"},
            {"SpeedButton9", "旧作図", 103, "Panel4"},
        };
        for (const B& b : buttons) {
            QWidget* parent = h.find(b.bar);
            auto* button = parent->findChild<QToolButton*>(b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.text));
            QCOMPARE(button->property("tag").toInt(), b.tag);
        }
        // The mail button carries no tag, so it is checked by name apart from the table.
        QCOMPARE(h.find<QToolButton>("ChuSB")->text(), QStringLiteral("ﾒｰﾙ"));
        h.window->show();
        // Mode 2 shows tool bar 2, yet some of its buttons stay hidden in that mode, and mode 3
        // does the same with one button of tool bar 3.
        h.window->runTag(2);
        QVERIFY(h.find("TusinSB")->isVisible());
        QVERIFY(!h.find("SinJyohouSB")->isVisible());
        QVERIFY(!h.find("SpeedButton8")->isVisible());
        QVERIFY(!h.find("ChuSB")->isVisible());
        h.window->runTag(3);
        QVERIFY(h.find("SpeedButton11")->isVisible());
        QVERIFY(!h.find("SpeedButton13")->isVisible());
    }

    void everyTagReachesItsAction() {
        struct Case {
            int tag;
            bool projectOpen;
            QStringList log;     // operations called
            QStringList started; // programs
        };
        // Tag 1 starts the open command only without a project. Tag 200 starts the sender program
        // without a project and sends the order with one.
        const Case cases[] = {
            {0, false, {}, {"Jobfile"}},
            {1, false, {"open"}, {}},
            {1, true, {}, {}},
            {100, false, {"new"}, {}},
            {101, false, {"open"}, {}},
            {102, true, {"save"}, {}},
            {103, false, {"import"}, {}},
            {104, true, {"kind", "clearMarks"}, {}},
            {105, true, {"reload 0", "clearMarks", "print 13"}, {}},
            {106, true, {"header"}, {}},
            {107, false, {"dealer"}, {}},
            {200, false, {}, {"Ordersend 0 (waited)"}},
            {200, true, {"send"}, {}},
            {202, false, {}, {"Calfetch 1 (waited)"}},
            {204, false, {}, {"KorviWeb"}},
            {302, false, {"prices"}, {}},
        };
        for (const Case& c : cases) {
            Harness h;
            h.make();
            // Clearing the log after setting the project state leaves only the calls the click
            // itself caused.
            h.setProjectOpen(c.projectOpen);
            h.log.clear();
            QToolButton* b = h.button(c.tag);
            // The button must be enabled first, because a click on a disabled button would do
            // nothing and the empty expectations would pass without testing anything.
            QVERIFY2(b->isEnabled(), qPrintable(QString::number(c.tag)));
            b->click();
            QCOMPARE(h.log, c.log);
            QCOMPARE(h.calls(), c.started);
            QCOMPARE(h.window->lastTag(), c.tag);
        }
    }

    void modeCommandsShowTheirToolBarAndTheSettingsWindow() {
        Harness h;
        TMForm001* w = h.make();
        w->show();
        h.button(2)->click();
        // Mode 2 is expected to show only tool bar 2, with the settings window maximized in the
        // MDI area on page 1.
        QVERIFY(h.bar(2)->isVisible() && !h.bar(1)->isVisible() && !h.bar(3)->isVisible());
        TMForm011* settings = w->settingsWindow();
        auto* sub = qobject_cast<QMdiSubWindow*>(settings->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(settings->page(), 1);
        QCOMPARE(sub->windowTitle(), QStringLiteral("ＫＯＲＶＩネット"));
        QVERIFY(settings->findChild<QWidget*>("SaveIni")->isVisible());
        QVERIFY(settings->findChild<QWidget*>("SaveIniLabel")->isVisible());

        // Mode 3 reuses the same sub-window, turned to page 0 with its own caption, so there is
        // still only one.
        h.button(3)->click();
        QVERIFY(h.bar(3)->isVisible() && !h.bar(2)->isVisible());
        QCOMPARE(settings->page(), 0);
        QCOMPARE(sub->windowTitle(), QStringLiteral("環境設定"));
        QCOMPARE(w->mdiArea()->subWindowList().size(), 1);

        // Closing it inside the main window puts it back, hidden, for the rest of the run.
        sub->close();
        QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
        QVERIFY(!settings->isVisible());
        // After the close the settings window is back under the main window, hidden and reset to
        // page 1, and the start panel shows again.
        QCOMPARE(settings->parentWidget(), w);
        QCOMPARE(settings->page(), 1);
        QVERIFY(h.find("Panel4")->isVisible());

        // Tag 300 is expected to show the settings window on page 0, even after its sub-window was
        // closed.
        h.button(300)->click();
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->page(), 0);

        h.button(2)->click();
        // Going back to mode 1 hides the settings window and leaves no sub-window.
        h.button(1)->click();
        QVERIFY(h.bar(1)->isVisible() && !h.bar(2)->isVisible());
        QVERIFY(!settings->isVisible());
        QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
    }

    void desktopCommands() {
        Harness h;
        h.make();
        h.button(201)->click();
        // Tag 201 opens a web address on the desktop, and tag 301 opens the control panel
        // settings.
        h.button(301)->click();
        QCOMPARE(h.desktop.opened, QStringList{"https://group.korvi.example.jp/"});
        QCOMPARE(h.desktop.settings.size(), std::size_t(1));
        QVERIFY(h.desktop.settings[0] == SystemSettings::ControlPanel);

        // A desktop that cannot open the address says so.
        h.desktop.succeed = false;
        h.button(201)->click();
        QCOMPARE(h.prompter.shown.back().text,
                 std::string("「https://group.korvi.example.jp/」を開けません。"));
        QVERIFY(h.prompter.shown.back().kind == base::MessageKind::Error);
    }

    void documentItemsAreOfferedOnlyWithTheirFiles() {
        Harness h;
        // The maker's documents lie two folders above the program folder.
        h.program = h.tmp.path() / "inst" / "bin" / "prog";
        TMForm001* w = h.make();
        for (const char* item : {"ContentsMI", "PdfMI2", "FormMenuMI", "PanelStdIndexMI"})
            QVERIFY2(!h.find<QAction>(item)->isEnabled(), item);
        QVERIFY(!h.find<QMenu>("FormsMI")->menuAction()->isEnabled());
        QVERIFY(!h.find<QMenu>("PanelStdMI")->menuAction()->isEnabled());

        const fs::path makerFolder =
            (h.program / ".." / ".." / "SOREA" / "panel" / "ＰＤＦフォルダ").lexically_normal();
        writeFile(h.program / "manual" / "index.html", "<html/>");
        writeFile(h.program / "Pdf" / "ｿﾚｱﾗｲﾄ注文書.PDF", "%PDF");
        writeFile(makerFolder / "ＰＤＦ注文書メニュー.pdf", "%PDF");
        // The document items are checked again only when the states are refreshed, so the files
        // written above count from here on. PdfMI1 and the panel standards menu stay disabled,
        // because their files are not written.
        w->updateCommandStates();
        QVERIFY(h.find<QMenu>("FormsMI")->menuAction()->isEnabled());
        QVERIFY(!h.find<QAction>("PdfMI1")->isEnabled());
        QVERIFY(!h.find<QMenu>("PanelStdMI")->menuAction()->isEnabled());
        h.find<QAction>("ContentsMI")->trigger();
        h.find<QAction>("PdfMI2")->trigger();
        h.find<QAction>("FormMenuMI")->trigger();
        const QString program = QString::fromStdString(h.program.string());
        // The desktop records local files with a "file:" prefix before the absolute path.
        QCOMPARE(h.desktop.opened[0], "file:" + program + "/manual/index.html");
        QCOMPARE(h.desktop.opened[1], "file:" + program + "/Pdf/ｿﾚｱﾗｲﾄ注文書.PDF");
        QVERIFY(
            h.desktop.opened[2].endsWith("/SOREA/panel/ＰＤＦフォルダ/ＰＤＦ注文書メニュー.pdf"));
    }

    void commandsOfMissingOperationsAreDisabledAndDoNothing() {
        Harness h;
        ShellOperations none;
        // Only the project-state hooks are given, so every operation the tags call is empty.
        h.addProjectState(none);
        TMForm001* w = h.make(none);
        h.setProjectOpen(true);
        for (int tag :
             {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 200, 202, 302}) {
            QVERIFY2(!h.button(tag)->isEnabled(), qPrintable(QString::number(tag)));
            // runTag is called directly as well, because a disabled button cannot be clicked: the
            // checks after the loop expect no started program, no message and no sub-window.
            w->runTag(tag);
        }
        QVERIFY(!h.find("SpeedButton14")->isEnabled());
        QVERIFY(!h.find<QAction>("NewMI")->isEnabled());
        QVERIFY(!h.find<QAction>("SaveAsMI")->isEnabled());
        QVERIFY(!h.find<QAction>("ExportMI")->isEnabled());
        QVERIFY(!h.find<QAction>("CloseAllMI")->isEnabled());
        QVERIFY(h.processes.calls.empty());
        QVERIFY(h.prompter.shown.empty());
        QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
        // These tags need no project operations, so they stay enabled even with an empty table.
        for (int tag : {0, 1, 2, 3, 4, 201, 203, 204, 300, 301})
            QVERIFY2(h.button(tag)->isEnabled(), qPrintable(QString::number(tag)));
        // Without a project "発注" runs the sender program, which needs nothing else.
        h.setProjectOpen(false);
        QVERIFY(h.button(200)->isEnabled());
    }

    void commandsWithoutTheirBehaviourOrProgramAreDisabled() {
        Harness h(TAVEL_FAKE_NOFUNC_DIR); // a program folder without the sibling programs
        // The desktop reports that it has no settings windows, which disables the control panel
        // command, tag 301.
        h.desktop.settingsWindows = false;
        TMForm001* w = h.make();
        h.setProjectOpen(true);
        // No list window is open to arrange; the programs and the control panel are missing.
        for (int tag : {113, 0, 202, 204, 301}) {
            QVERIFY2(!h.button(tag)->isEnabled(), qPrintable(QString::number(tag)));
            w->runTag(tag);
        }
        for (const char* item : {"CascadeMI", "TileMI", "ArrangeMI"})
            QVERIFY2(!h.find<QAction>(item)->isEnabled(), item);
        QVERIFY(!h.find<QToolButton>("ChuSB")->isEnabled());
        // They say why they stay grey; a command waiting for a project does not.
        QCOMPARE(h.button(204)->toolTip(),
                 QStringLiteral("この機能はこのインストールでは使用できません。"));
        h.setProjectOpen(false);
        QVERIFY(h.button(102)->toolTip().isEmpty());
        QVERIFY(!h.button(200)->isEnabled());
        QVERIFY(h.processes.calls.empty());
        // No list window was created, since tag 113 only arranges windows and none were opened.
        QVERIFY(h.log.filter("create").isEmpty());
        QVERIFY(h.prompter.shown.empty());
    }

    void projectCommandsFollowTheOpenProject() {
        Harness h;
        h.make();
        for (int tag : {102, 104, 106})
            QVERIFY(!h.button(tag)->isEnabled());
        QVERIFY(!h.find<QAction>("SaveAsMI")->isEnabled());
        QVERIFY(!h.find<QMenu>("ViewMI")->isEnabled());
        h.setProjectOpen(true);
        for (int tag : {102, 104, 106})
            QVERIFY(h.button(tag)->isEnabled());
        QVERIFY(h.find<QAction>("SaveAsMI")->isEnabled());
        // "表示" offers the list windows once a project is open, and arranging them once one is.
        QVERIFY(h.find<QMenu>("ViewMI")->menuAction()->isEnabled());
        QVERIFY(!h.find<QAction>("TileMI")->isEnabled());
        h.window->show();
        h.window->openCategoryWindow(0);
        QVERIFY(h.find<QAction>("TileMI")->isEnabled());
    }

    void printWithoutActiveListWindowDoesNothingAfterTheKindDialog() {
        Harness h;
        h.make();
        h.setProjectOpen(true);
        h.button(104)->click();
        // Without an active list window, print stops after clearing the marks: nothing is
        // collected and no print window opens.
        QCOMPARE(h.log.mid(h.log.indexOf("kind")), (QStringList{"kind", "clearMarks"}));

        h.log.clear();
        // A cancelled kind dialog ends print before the marks are cleared.
        h.printKind.reset(); // the kind dialog cancelled
        h.button(104)->click();
        QCOMPARE(h.log, QStringList{"kind"});
    }

    void printGoesToThePrintWindowOfTheKind() {
        Harness h;
        TMForm001* w = h.make();
        w->show();
        h.setProjectOpen(true);
        w->openCategoryWindow(3);
        QCOMPARE(w->activeList(), 3);
        h.log.clear();
        h.printKind = 2;
        h.button(104)->click();
        // With list 3 active, the marked rows of category 3 are collected, and kind 2 opens print
        // window 10.
        QCOMPARE(h.log, (QStringList{"kind", "clearMarks", "collect 3", "print 10"}));

        h.log.clear();
        h.printKind = 1;
        h.button(104)->click();
        // Kind 1 opens print window 3, so the print window number depends on the kind.
        QCOMPARE(h.log.last(), QStringLiteral("print 3"));

        // Kind 6: the map export instead of a print window.
        h.log.clear();
        h.printKind = 6;
        h.button(104)->click();
        QCOMPARE(h.log, (QStringList{"kind", "clearMarks", "collect 3"}));
        // Kind 6 writes the export fields into Sitemap.Ini in the program folder, under one
        // section, and then starts the map program without waiting.
        base::IniFile map(h.program / "Sitemap.Ini");
        QCOMPARE(map.readString("KORVI_MAP", "CODE"), std::string("D7"));
        QCOMPARE(map.readString("KORVI_MAP", "DIR"), sj("山田建材"));
        QCOMPARE(map.readString("KORVI_MAP", "BUKKEN"), sj("青葉邸"));
        QCOMPARE(h.calls(), QStringList{"Sitemap"});
    }

    void amountListNeedsAnOpenProject() {
        Harness h;
        h.make();
        // runTag bypasses the disabled button. Without a project the command only warns and opens
        // no print window.
        h.window->runTag(105);
        QCOMPARE(h.prompter.shown.size(), std::size_t(1));
        QCOMPARE(h.prompter.shown[0].text, std::string("処理する物件データを開いて下さい。"));
        QVERIFY(h.prompter.shown[0].kind == base::MessageKind::Warning);
        QVERIFY(!h.log.contains("print 13"));
    }

    void categoryWindowExistsAtMostOnce() {
        Harness h;
        TMForm001* w = h.make();
        w->show();
        h.setProjectOpen(true);
        w->openCategoryWindow(3);
        // A second request for the same category must reuse the window, so creation is logged once
        // and one maximized sub-window covers the start panel.
        w->openCategoryWindow(3);
        QCOMPARE(h.log.count("create 3"), 1);
        QCOMPARE(w->mdiArea()->subWindowList().size(), 1);
        QVERIFY(w->mdiArea()->subWindowList()[0]->isMaximized());
        QVERIFY(!h.find("Panel4")->isVisible());
        // A window to arrange offers the arrange commands.
        QVERIFY(h.find<QAction>("TileMI")->isEnabled());

        // Closing it reports the category to the lifecycle again.
        w->mdiArea()->subWindowList()[0]->close();
        // The close is reported to the lifecycle through listWindowChanged, which marks category 3
        // for reopening. QTRY_VERIFY processes events until that report arrives.
        QTRY_VERIFY(h.project.commands.reopenItems[3]);
        QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
        QVERIFY(h.find("Panel4")->isVisible());
        QVERIFY(!h.find<QAction>("TileMI")->isEnabled());

        // Categories without a list window do nothing.
        h.log.clear();
        // Categories 2 and 5 have no list window, so nothing is created and nothing is logged.
        w->openCategoryWindow(2);
        w->openCategoryWindow(5);
        QVERIFY(h.log.isEmpty());
    }

    void reopeningAllMakesTheSixListWindows() {
        Harness h;
        TMForm001* w = h.make();
        w->show();
        h.setProjectOpen(true);
        w->openAllListWindows();
        // The windows are created in this order, with category 0 last, which leaves list 0 active.
        const QStringList six{"create 1", "create 2", "create 3",
                              "create 4", "create 6", "create 0"};
        QCOMPARE(h.log.filter("create"), six);
        QCOMPARE(w->activeList(), 0);
        QCOMPARE(w->mdiArea()->activeSubWindow()->widget(), w->listWindow(0));
        // A second call creates none, because all six windows already exist.
        w->openAllListWindows();
        QCOMPARE(h.log.filter("create"), six);
    }

    void sendHistoryThroughHistview() {
        {
            // Each block uses its own program folder: one without the library, one the build
            // defines without the function, and one with both.
            Harness h; // no library in the program folder
            h.make();
            h.button(203)->click();
            QCOMPARE(h.prompter.shown.size(), std::size_t(1));
            // A missing library gives an error message and starts nothing.
            QCOMPARE(h.prompter.shown[0].text, std::string("DLLがありません。"));
            QVERIFY(h.prompter.shown[0].kind == base::MessageKind::Error);
            QVERIFY(h.log.filter("print").isEmpty());
            QVERIFY(h.processes.calls.empty());
        }
        {
            Harness h(TAVEL_FAKE_NOFUNC_DIR);
            h.make();
            h.button(203)->click();
            QCOMPARE(h.prompter.shown.at(0).text, std::string("関数がありません。"));
        }
        {
            Harness h(TAVEL_FAKE_PROGRAM_DIR);
            h.make();
            // Unsetting the variable first means that only the click can have set it to 1.
            unsetenv("TAVEL_FAKE_HISTVIEW");
            h.button(203)->click();
            QVERIFY(h.prompter.shown.empty());
            QCOMPARE(QString(getenv("TAVEL_FAKE_HISTVIEW")), QStringLiteral("1"));
        }
    }

    void receptionCalendarBothBranches() {
        Harness h;
        h.make();
        // A dealer file of 255 spaces exists in the project folder, but without an open project
        // the command starts nothing.
        writeFile(h.tmp.path() / "project" / "BDairi.dat", std::string(255, ' '));
        // A dealer file but no project: nothing happens.
        h.button(202)->click();
        QVERIFY(h.processes.calls.empty());
        // With the project: by the header's factory and the dealer's office code.
        h.setProjectOpen(true);
        h.button(202)->click();
        // With a project, the argument follows the project header's factory name: the default name
        // gives 5 and the other name gives 2.
        QCOMPARE(h.calls(), QStringList{"Calfetch 5 (waited)"});
        h.factoryName = sj("ナギ");
        h.button(202)->click();
        QCOMPARE(h.calls().last(), QStringLiteral("Calfetch 2 (waited)"));

        // Without a dealer file: the current factory and the dealer master's first office code.
        fs::remove(h.tmp.path() / "project" / "BDairi.dat");
        h.processes.calls.clear();
        // Without a dealer file, the combo's current factory and the master's first office code
        // decide: index 2 gives 6 and index 4 gives 5.
        h.find<QComboBox>("kojoCMB")->setCurrentIndex(2);
        h.masterOffice = "80";
        h.button(202)->click();
        QCOMPARE(h.calls(), QStringList{"Calfetch 6 (waited)"});
        h.find<QComboBox>("kojoCMB")->setCurrentIndex(4);
        h.button(202)->click();
        QCOMPARE(h.calls().last(), QStringLiteral("Calfetch 5 (waited)"));
    }

    void theCurrentFactoryIsTheOpenProjects() {
        Harness h;
        TMForm001* w = h.make();
        // With no settings file written, start-up is expected to set the project factory to 1
        // through setCurrentFactory.
        QCOMPARE(h.projectFactory, 1);
        // The header of the project opened names another factory.
        h.setProjectOpen(true);
        // The project's factory, 5, is expected to drive both the started program's argument and
        // the factory the save button writes to the settings file.
        h.projectFactory = 5;
        h.button(202)->click();
        QCOMPARE(h.calls(), QStringList{"Calfetch 5 (waited)"});
        h.find<QToolButton>("SpeedButton12")->click();
        base::IniFile ini(h.perUser / "Tavel.INI");
        QCOMPARE(ini.readString(sj("動作環境"), sj("工場初期値")), std::string("5"));
        // The settings window's factory list sets it as well.
        w->settingsWindow()->findChild<QComboBox*>("kojoCMB")->setCurrentIndex(1);
        // Taking the page-0 values sets both the project factory and the window setting from combo
        // index 1, which gives factory 2.
        w->settingsWindow()->takePageZeroValues();
        QCOMPARE(h.projectFactory, 2);
        QCOMPARE(w->settings().factory, 2);
    }

    void startPanelSavesItsSettings() {
        Harness h;
        TMForm001* w = h.make();
        fs::create_directories(h.tmp.path() / "cad");
        fs::create_directories(h.tmp.path() / "orders");
        h.find<DirectoryListBox>("DirectoryListBox1")
            ->setDirectory(QString::fromStdString((h.tmp.path() / "cad").string()));
        h.find<DirectoryListBox>("DirectoryListBox2")
            ->setDirectory(QString::fromStdString((h.tmp.path() / "orders").string()));
        // Combo index 4 is factory 5: the factory number is the index plus one.
        h.find<QComboBox>("kojoCMB")->setCurrentIndex(4);
        QCOMPARE(w->settings().factory, 5);
        h.find<QToolButton>("SpeedButton12")->click();
        base::IniFile ini(h.perUser / "Tavel.INI");
        const std::string env = sj("動作環境");
        // Both folders are saved with a trailing slash, in the section the window started from.
        QCOMPARE(ini.readString(env, sj("パネルデータ")), (h.tmp.path() / "cad").string() + "/");
        QCOMPARE(ini.readString(env, sj("注文書データ")), (h.tmp.path() / "orders").string() + "/");
        QCOMPARE(ini.readString(env, sj("工場初期値")), std::string("5"));
        // It says what it saved.
        QCOMPARE(h.prompter.shown.back().text,
                 "設定を保存しました。\r作図注文書フォルダ：" + (h.tmp.path() / "cad").string() +
                     "/\rデータ保存フォルダ：" + (h.tmp.path() / "orders").string() +
                     "/\r基本工場：ツバキ");
        QVERIFY(h.prompter.shown.back().kind == base::MessageKind::Information);
    }

    void exitAsksTheProjectToClose() {
        Harness h;
        TMForm001* w = h.make();
        w->show();
        h.refuseClose = true;
        // Tag 4 asks the project to close. A refused close leaves the window shown and the master
        // database open.
        h.button(4)->click();
        QVERIFY(w->isVisible());
        QVERIFY(h.log.contains("close"));
        QVERIFY(!h.log.contains("closeMaster"));
        h.refuseClose = false;
        // The second exit button, with the close now allowed, hides the window, closes the master
        // and leaves no active list.
        h.find<QToolButton>("Bcan")->click();
        QVERIFY(!w->isVisible());
        QVERIFY(h.log.contains("closeMaster"));
        QCOMPARE(w->activeList(), -1);
    }

    void fileOperationsOpensTheDataFolder() {
        Harness h;
        TMForm001* w = h.make();
        h.find<QAction>("FileOpMI")->trigger();
        QCOMPARE(h.desktop.opened.size(), 1);
        // The item opens a folder ending in WLISTDAT, which the desktop records with a "folder:"
        // prefix.
        QVERIFY(h.desktop.opened[0].startsWith("folder:"));
        QVERIFY(h.desktop.opened[0].endsWith("/WLISTDAT/"));

        h.desktop.succeed = false;
        h.find<QAction>("FileOpMI")->trigger();
        QCOMPARE(h.prompter.shown.back().text, std::string("エクスプローラーが起動できません"));

        // An empty data folder setting gives a warning and no folder request.
        w->settings().dataFolder.clear();
        h.find<QAction>("FileOpMI")->trigger();
        QCOMPARE(h.prompter.shown.back().text, std::string("動作設定を確認して下さい。"));
        QVERIFY(h.prompter.shown.back().kind == base::MessageKind::Warning);
    }

    void menuItemsKeepTheirShortcuts() {
        Harness h;
        TMForm001* w = h.make();
        struct M {
            const char* name;
            QKeySequence keys;
        };
        for (const M& m :
             {M{"NewMI", QKeySequence("Ctrl+N")}, M{"OpenMI", QKeySequence("Ctrl+O")},
              M{"SaveAsMI", QKeySequence("Ctrl+A")}, M{"ExportMI", QKeySequence("Ctrl+E")},
              M{"ExitMI", QKeySequence("Ctrl+X")}}) {
            auto* action = h.find<QAction>(m.name);
            QCOMPARE(action->shortcut(), m.keys);
            // Each shortcut action is also added to the window itself, so its key works while its
            // menu is closed.
            QVERIFY2(w->actions().contains(action), m.name);
        }
        for (QAction* top : h.find<QMenuBar>("MainMenu1")->actions())
            QVERIFY(top->isVisible());
        // The Openfile3 item is hidden, and the reopen menu starts disabled because no list window
        // has been closed yet.
        QVERIFY(!h.find<QAction>("Openfile3")->isVisible());
        QVERIFY(!h.find<QMenu>("ReopenMI")->isEnabled());

        w->show();
        QApplication::setActiveWindow(w);
        // The window must be active before the key click, or Ctrl+N would reach no window and log
        // nothing.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(h.log.last(), QStringLiteral("new"));
    }

    void versionWindowAndVersionUp() {
        Harness h;
        TMForm001* w = h.make();
        QTest::mouseClick(h.find<QLabel>("VerL"), Qt::LeftButton);
        auto* version = w->findChild<QDialog*>("MFormBajon");
        QVERIFY(version && version->isVisible());
        QCOMPARE(version->windowTitle(), QStringLiteral("バージョン情報"));
        // The version window's two buttons each open one address on the desktop: mail first, then
        // the home page.
        version->findChild<QPushButton*>("MailB")->click();
        version->findChild<QPushButton*>("HomeB")->click();
        QCOMPARE(h.desktop.opened,
                 (QStringList{"mailto:support@korvi.example.jp", "https://www.korvi.example.jp/"}));

        // Without the update program there is nothing to update: the program keeps running.
        w->show();
        h.setProjectOpen(true);
        // Without the update program in the program folder, only a message is shown: the project
        // is not saved and the window stays.
        h.find<QAction>("VersionUpMI")->trigger();
        QCOMPARE(h.prompter.shown.back().text,
                 std::string("更新プログラム（Updlist.exe）がインストールされていません。\r"
                             "バージョンアップはできません。"));
        QVERIFY(!h.log.contains("save"));
        QVERIFY(w->isVisible());

        test::installProgram(h.program, "Updlist.exe");
        // With the update program installed, the window saves the project, opens the download page
        // and hides itself.
        h.find<QAction>("VersionUpMI")->trigger();
        QCOMPARE(h.prompter.shown.back().text,
                 std::string("KORVIを終了し、バージョンアップを開始します"));
        QVERIFY(h.desktop.opened.contains("https://www.korvi.example.jp/download/updlist.html"));
        QVERIFY(h.log.contains("save"));
        QVERIFY(!w->isVisible());
    }

    void startPanelWidgetsNeverOverlap() {
        Harness h;
        TMForm001* w = h.make();
        w->show();
        QWidget* panel = h.find("Panel4");
        // Three window sizes, the smallest being the window's minimum, each tried with no tool
        // bar, tool bar 1 and tool bar 2.
        for (const QSize size : {QSize(1280, 1024), QSize(545, 504), QSize(400, 100)}) {
            for (int bar : {0, 1, 2}) {
                for (int n = 1; n <= 3; ++n)
                    h.bar(n)->setVisible(n == bar);
                w->resize(size);
                // Layout requests are delivered several times without an event loop, so nested
                // layouts settle before the geometries are read.
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QList<QWidget*> shown;
                for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (child->isVisible())
                        shown << child;
                // More than ten visible children are expected, and every pair of them is checked
                // for overlapping geometry.
                QVERIFY(shown.size() > 10);
                for (int a = 0; a < shown.size(); ++a)
                    for (int b = a + 1; b < shown.size(); ++b)
                        QVERIFY2(!shown[a]->geometry().intersects(shown[b]->geometry()),
                                 qPrintable(QString("%1 over %2 at %3x%4 with tool bar %5")
                                                .arg(shown[a]->objectName(), shown[b]->objectName())
                                                .arg(size.width())
                                                .arg(size.height())
                                                .arg(bar)));
            }
        }
    }

    void theOpenProjectIsShownInTheStatusBarAndToolBar() {
        Harness h;
        ShellOperations o = h.allOperations();
        o.projectDisplayName = [] { return sj("青葉邸"); };
        TMForm001* w = h.make(std::move(o));
        w->show();
        // With no project the label shows the closed text, and tool bar 1 stays hidden. Opening a
        // project shows both the name from projectDisplayName and tool bar 1.
        QCOMPARE(h.find<QLabel>("ProjectL")->text(), QStringLiteral("物件を開いていません"));
        QVERIFY(!h.bar(1)->isVisible());
        h.setProjectOpen(true);
        QCOMPARE(h.find<QLabel>("ProjectL")->text(), QStringLiteral("物件：青葉邸"));
        QVERIFY(h.bar(1)->isVisible());
        h.setProjectOpen(false);
        QCOMPARE(h.find<QLabel>("ProjectL")->text(), QStringLiteral("物件を開いていません"));
    }

    void theWindowTakesTheScreensWorkingArea() {
        Harness h;
        TMForm001* w = h.make();
        w->showOnScreen();
        QVERIFY(w->isVisible());
        const QRect area = w->screen()->availableGeometry();
        // Integer arithmetic: a working area 1920 wide asks for at least 1728.
        QVERIFY(w->width() >= area.width() * 9 / 10);
        QVERIFY(w->height() >= area.height() * 9 / 10);
    }

    void progressWindow() {
        Harness h;
        TMForm001* w = h.make();
        TMForm600* progress = w->showProgress(true);
        QCOMPARE(progress->windowTitle(), QStringLiteral("処理中"));
        // A progress window with one bar hides the second one; showProgress(false) below shows it.
        QVERIFY(progress->bar2()->isHidden());
        progress->setRange1(5);
        progress->step1();
        progress->step1();
        // setRange1 sets the first bar's maximum, and each step1 advances it by one, so two steps
        // give 2 of 5.
        QCOMPARE(progress->bar()->value(), 2);
        QCOMPARE(progress->bar()->maximum(), 5);
        QPointer<TMForm600> alive(progress);
        w->hideProgress();
        // hideProgress destroys the window, which the QPointer shows by turning null.
        QVERIFY(!alive);
        QVERIFY(!w->showProgress(false)->bar2()->isHidden());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
