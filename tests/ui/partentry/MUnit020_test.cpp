// The panel part entry TMForm020 driven from the keyboard, with its details window, the unlock
// dialog, the calendar and the refusals of its fields.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <fstream>

#include "base/ini.h"
#include "partentry/MUnit020.h"
#include "partentry/MUnit028.h"
#include "partentry/headless_entry.h"
#include "partentry/part_dialogs.h"
#include "partentry_fixture.h"

using namespace tavel;
using namespace tavel::ui::test;
using ui::TMForm020;

// Runs the panel part entry window against a fresh EntryFixture in every test, so project,
// prompter messages and the program folder's MKaze.Ini start empty each time.
class TestTMForm020 : public QObject {
    Q_OBJECT

private:
    // Recreated in init before each test, and the tests read what the window stored back from
    // m_fx->project.
    std::unique_ptr<EntryFixture> m_fx;
    // Built from the fixture's context() and handed to every window that open creates.
    std::unique_ptr<ui::PartEntryContext> m_context;

    // With no row the window opens for a new part; open(0) opens the part already stored at row 0.
    // It waits until the window is active because the keyboard helpers send keys to whatever
    // widget has focus.
    std::unique_ptr<TMForm020> open(std::optional<int> row = std::nullopt) {
        auto w = std::make_unique<TMForm020>(*m_context, row);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        settle();
        return w;
    }

    // From the product to the multiple unloading by Enter alone, typing what differs from
    // the defaults: ソレア (the first product), V1, 6 m, two unloading places.
    void typeWallPart() {
        // The window opens with the focus on the product list; Down picks its first entry, and
        // each Enter must move the focus to the next field.
        QCOMPARE(focused(), QStringLiteral("SHinmeiBox"));
        key(Qt::Key_Down);
        enter();
        QCOMPARE(focused(), QStringLiteral("SCodeBox"));
        enter();
        QCOMPARE(focused(), QStringLiteral("BjyokenE"));
        enter();
        QCOMPARE(focused(), QStringLiteral("PanelWE"));
        enter();
        QCOMPARE(focused(), QStringLiteral("BuiE"));
        // The part name V1 is typed into BuiE, and the stored name later comes back as V0001.
        typeKeys("V1");
        enter();
        QCOMPARE(focused(), QStringLiteral("ToriE"));
        typeKeys("6");
        // Enter passes over these nine fields and keeps their defaults, ending on ForosiE, which
        // gets the 2.
        for (const char* next : {"Kyoyo1E", "Kyoyo2E", "NDayE", "TimeE", "ESeki", "KanaguE",
                                 "HentenE", "SangiE", "ForosiE"}) {
            enter();
            QCOMPARE(focused(), QString::fromLatin1(next));
        }
        typeKeys("2");
        enter();
        // From the last field, Enter moves the focus to the OK button.
        QCOMPARE(focused(), QStringLiteral("Bok"));
    }

private slots:
    void init() {
        m_fx = std::make_unique<EntryFixture>();
        m_context = std::make_unique<ui::PartEntryContext>(m_fx->context());
    }

    // The wind settings file is written into the test's program folder, because ProgramFolder
    // never links the installed MKaze.Ini. It must hold the project name and delivery place set in
    // the fixture header.
    void opensWithCaptionDefaultsAndWindFile() {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("パネル部位データ（アサギ）"));
        QCOMPARE(child<QLineEdit>(w.get(), "NDayE")->text(), QStringLiteral("26/03/27"));
        QVERIFY(child<QCheckBox>(w.get(), "CBSortCheck")->isChecked());
        QVERIFY(child<QCheckBox>(w.get(), "CBSortCheck")->isEnabled());
        // Only four wall widths are offered for this product.
        QCOMPARE(child<QComboBox>(w.get(), "PanelWE")->count(), 4); // 80 100 120 150
        base::IniFile ini(m_fx->program.path() / "MKaze.Ini");
        QCOMPARE(ini.readString("Option", base::sj("物件名")), base::sj("テスト邸"));
        QCOMPARE(ini.readString("Option", base::sj("納入場所")), base::sj("東京都"));
    }

    void newPanelPartFromTheKeyboardAlone() {
        // What the command line stores for the same typing, on a copy of the project.
        project::Project before = m_fx->project;
        ui::PartEntryContext copy{before,      m_fx->master,         m_fx->prompter,
                                  m_fx->clock, m_fx->program.path(), m_fx->projectFolder.path()};
        partentry::PanelEntry headless(partentry::entryProjectOf(before),
                                       ui::entryProducts(copy, 1), m_fx->clock.now());
        // New order ids come from the copied project and the fixture clock, as they do in the
        // window.
        partentry::HeadlessEntry run{m_fx->program.path(),
                                     {},
                                     [&] { return partentry::newOrderId(before, m_fx->clock); },
                                     {}};
        auto expected = partentry::enterPanelPart(
            headless,
            {{"SHinmeiBox", base::sj("ソレア")}, {"BuiE", "V1"}, {"ToriE", "6"}, {"ForosiE", "2"}},
            run);
        // The error text is shown only when the headless entry failed.
        QVERIFY2(expected.ok(), expected ? "" : expected.error().c_str());

        auto w = open();
        typeWallPart();
        // With the focus already on the OK button, the help label still holds the first help line
        // of ForosiE.
        QCOMPARE(child<QLabel>(w.get(), "Help1L")->text(),
                 QString::fromStdString(partentry::helpLinesOf("ForosiE")[0]));
        bool detailsShown = false;
        // This must be armed before the Enter that confirms. The details window is modal, so
        // enter() only returns once it closes, and the timer fires inside its event loop.
        whenModal(w.get(), [&](QWidget* details) {
            detailsShown = details->objectName() == QStringLiteral("TMForm028");
            // Read only until unlocked; Enter confirms.
            QVERIFY(!child<QLineEdit>(details, "NagaMaxE")->isEnabled());
            QTest::keyClick(details, Qt::Key_Return);
        });
        enter();
        QVERIFY(detailsShown);
        // The part is stored only after the details window has been confirmed.
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(m_fx->project.partCount(project::kPanelCategory), 1);
        const project::PartRecord& stored = m_fx->project.part(project::kPanelCategory, 0);
        // As the first panel part, it is numbered V0001.
        QCOMPARE(stored.partName, std::string("V0001"));
        QCOMPARE(stored.mountingHeight, std::string("6"));
        QCOMPARE(stored.multipleUnloading, std::string("2"));
        // The 11 is a default, because the flat bed field was passed over with Enter.
        QCOMPARE(stored.truckClassFlatBed, std::string("11"));
        // The maximum length is filled from the catalogue, since nothing was typed for it.
        QVERIFY(stored.rules.maxLength > 0);
        // The window and the headless entry must give the same record for the same typing.
        QVERIFY(stored == *expected);
        QVERIFY(m_fx->prompter.shown.empty());
    }

    // Mounting height 14 is above the building height of 12 set in the fixture header, so one
    // message is shown and the focus stays on ToriE.
    void refusedMountingHeightKeepsTheFocus() {
        auto w = open();
        child<QLineEdit>(w.get(), "BuiE")->setFocus();
        typeKeys("V2");
        enter();
        typeKeys("14");
        enter();
        settle();
        QCOMPARE(focused(), QStringLiteral("ToriE"));
        QCOMPARE(m_fx->prompter.shown.size(), std::size_t(1));
        QCOMPARE(m_fx->prompter.shown[0].text,
                 std::string("地盤面からの取付高さは、12ｍ（建物高さ）以下で入力して下さい"));
    }

    // Typing * in a field jumps back to the previous one. The help label follows the focus, so it
    // is cleared for TimeE, which shows its default 09:00.
    void starJumpsBackAndHelpLinesFollow() {
        auto w = open();
        child<QLineEdit>(w.get(), "ESeki")->setFocus();
        settle();
        QCOMPARE(child<QLabel>(w.get(), "Help1L")->text(),
                 QStringLiteral("積載  ヒラ  ４ｔ：04 １１ｔ：11  トレーラー：20"));
        typeKeys("*");
        QCOMPARE(focused(), QStringLiteral("TimeE"));
        QCOMPARE(child<QLineEdit>(w.get(), "TimeE")->text(), QStringLiteral("09:00"));
        QCOMPARE(child<QLabel>(w.get(), "Help1L")->text(), QString());
    }

    // A part name starting with R swaps the mounting height field for the Kyoyo3E list of 10 fixed
    // loads. A typed 2500 gets a warning and keeps the focus there.
    void roofShowsTheFixedLoad() {
        auto w = open();
        child<QLineEdit>(w.get(), "BuiE")->setFocus();
        typeKeys("R");
        enter();
        QCOMPARE(focused(), QStringLiteral("Kyoyo3E"));
        QVERIFY(child<QComboBox>(w.get(), "Kyoyo3E")->isVisible());
        QVERIFY(!child<QLineEdit>(w.get(), "ToriE")->isVisible());
        QCOMPARE(child<QComboBox>(w.get(), "Kyoyo3E")->count(), 10);
        typeKeys("2500");
        enter();
        settle();
        QCOMPARE(focused(), QStringLiteral("Kyoyo3E"));
        QCOMPARE(m_fx->prompter.shown.back().kind, base::MessageKind::Warning);
    }

    // The Calendar button calls SelectDay in the fake Netlink.so linked into the program folder.
    // The fake records the default date 260327 and factory 1 in the environment and answers
    // 261224, which the field shows as 26/12/24.
    void calendarAsksNetlinkWithTheFactory() {
        auto w = open();
        child<QPushButton>(w.get(), "Calendar")->click();
        QCOMPARE(qgetenv("TAVEL_FAKE_NETLINK_DATE"), QByteArray("260327"));
        QCOMPARE(qgetenv("TAVEL_FAKE_NETLINK_FACTORY"), QByteArray("1"));
        QCOMPARE(child<QLineEdit>(w.get(), "NDayE")->text(), QStringLiteral("26/12/24"));
    }

    // An existing part opens with the sort check disabled, even with sortFlag set. Only the right
    // password, worked out from the clock and version, enables it.
    void unlockEnablesTheSortCheckOfAnExistingPart() {
        project::PartRecord part;
        part.partName = "V0001";
        part.productCode = "0001";
        part.productName = base::sj("ソレア");
        part.sortFlag = 1;
        QVERIFY(m_fx->project.addPart(project::kPanelCategory, part));
        auto w = open(0);
        auto* sort = child<QCheckBox>(w.get(), "CBSortCheck");
        QVERIFY(!sort->isEnabled());
        QVERIFY(!sort->isChecked());
        QCOMPARE(child<QLineEdit>(w.get(), "BuiE")->text(), QStringLiteral("V0001"));

        // With a wrong password, Bok only shows a message, so Bcan is needed to close the dialog.
        whenModal(w.get(), [](QWidget* dialog) {
            child<QLineEdit>(dialog, "EPass")->setText(QStringLiteral("X000000"));
            child<QPushButton>(dialog, "Bok")->click();
            child<QPushButton>(dialog, "Bcan")->click();
        });
        // whenModal was armed first because the unlock dialog is modal and click() returns only
        // once it has closed.
        child<QPushButton>(w.get(), "BHenko")->click();
        QVERIFY(!sort->isEnabled());
        QCOMPARE(m_fx->prompter.shown.back().text, std::string("パスワードが違います。"));

        // The same password function is used with the fixture clock, so the dialog accepts it.
        const std::string code = partentry::detailPassword(m_fx->clock.now(), TAVEL_VERSION);
        whenModal(w.get(), [code](QWidget* dialog) {
            QCOMPARE(child<QLabel>(dialog, "VersionL")->text(),
                     QStringLiteral("Version " TAVEL_VERSION));
            child<QLineEdit>(dialog, "EPass")->setText(QString::fromStdString(code));
            child<QPushButton>(dialog, "Bok")->click();
        });
        child<QPushButton>(w.get(), "BHenko")->click();
        QVERIFY(sort->isEnabled());
    }

    // Opens the details window directly, outside any part entry, with joint type NN.
    void detailsUnlockedFollowTheProjectOptions() {
        partentry::PartDetails d;
        d.jointType = "NN";
        ui::TMForm028 details(d, m_fx->prompter, m_fx->clock, TAVEL_VERSION,
                              m_fx->projectFolder.path());
        details.show();
        auto* slide = child<QCheckBox>(&details, "SlideBtnChk");
        QVERIFY(!slide->isEnabled());
        // Until the right password is given, the slide check stays disabled.
        const std::string code = partentry::detailPassword(m_fx->clock.now(), TAVEL_VERSION);
        whenModal(&details, [code](QWidget* dialog) {
            child<QLineEdit>(dialog, "EPass")->setText(QString::fromStdString(code));
            child<QPushButton>(dialog, "Bok")->click();
        });
        child<QPushButton>(&details, "BHen")->click();
        QVERIFY(slide->isEnabled());
        QVERIFY(details.isUnlocked());

        // Checking slide sets the joint type to T10, and unchecking it restores NN. Each click
        // also writes the joint option into the project folder: 3 after Rinkodai is checked, and 2
        // once slide is unchecked again.
        slide->click();
        QCOMPARE(details.details().jointType, std::string("T10"));
        child<QCheckBox>(&details, "RinkodaiBtnChk")->click();
        QCOMPARE(partentry::readProjectOptions(m_fx->projectFolder.path()).joint, 3);
        slide->click();
        QCOMPARE(details.details().jointType, std::string("NN"));
        QCOMPARE(partentry::readProjectOptions(m_fx->projectFolder.path()).joint, 2);
        // An edited maximum length reaches details() at once, as text.
        child<QLineEdit>(&details, "NagaMaxE")->setText(QStringLiteral("4000"));
        QCOMPARE(details.details().maxLength, std::string("4000"));
    }
};

QTEST_MAIN(TestTMForm020)
#include "MUnit020_test.moc"
