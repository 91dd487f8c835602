// The print window TMForm104 and the print-kind dialog TMForm106: radio buttons, printers,
// settings from and to the INI sections, and the runs they start.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "base/ini.h"
#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "fakes.h"
#include "orders/marked_rows.h"
#include "print/MUnit104.h"
#include "print/MUnit106.h"
#include "print/page_files.h"
#include "project/master_db.h"
#include "project/project.h"

using namespace tavel;
using tavel::ui::TMForm104;
using tavel::ui::TMForm106;

namespace {

namespace fs = std::filesystem;

// Looks up a child widget by name and type. qFatal ends the run when it is missing, rather than
// handing back a null pointer.
template <typename W> W* child(QWidget& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// A program folder with the sample template, and a project with two panel parts.
struct Fixture {
    // Copies the SOREA.DXF template into a fresh program folder and opens the master database from
    // the test program folder, ignoring the result. It then builds a project in the data folder
    // with parts V0101 and V0201, each owning one panel size of quantity 2.
    Fixture() {
        fs::create_directories(program.path() / "集計");
        fs::copy_file(fs::path(TAVEL_TEST_PROGRAM_DIR) / "集計" / "SOREA.DXF",
                      program.path() / "集計" / "SOREA.DXF");
        (void)master.open(TAVEL_TEST_PROGRAM_DIR, 1, 1);
        // Appending an empty path component gives the folder a trailing separator before the CP932
        // conversion.
        project.setDataFolder(base::toCp932((data.path() / "").string()));
        project.setFolderName(base::sj("物件"));
        fs::create_directories(data.path() / "物件");
        project.header().projectName = base::sj("物件");
        for (const char* name : {"V0101", "V0201"}) {
            project::PartRecord part;
            part.partName = name;
            part.orderId = "ABC123";
            part.productCode = "0001";
            part.thickness = 100;
            part.allowablePositiveLoad = 2400;
            // The returned index is dereferenced without a check, so a failed add is not handled
            // here.
            auto index = project.addPart(0, part);
            project::PanelSizeRecord piece;
            piece.ownerPartIndex = *index;
            piece.width = 600;
            piece.length = 3000;
            piece.quantity = 2;
            (void)project.appendPanelSize(0, piece);
        }
    }
    // Writes BDairi.dat as 259 zero bytes. orderSheetNeedsTheDealerFile shows that once the file
    // exists, the warning no longer blocks the order sheet.
    void writeDealer() {
        std::ofstream(data.path() / "物件" / "BDairi.dat", std::ios::binary)
            << std::string(259, '\0');
    }
    // Brace order must match PrintWindowServices. The preview hook only records each run in
    // previews instead of opening a window. The printer list holds two names and the default is
    // 工場.
    ui::PrintWindowServices services() {
        return {project,
                master,
                prompter,
                clock,
                program.path(),
                program.path() / "Tavel.INI",
                marks,
                [this](ui::PreviewRun run) { previews.push_back(std::move(run)); },
                [] {
                    return QStringList{"事務所", "工場"};
                },
                [] { return QStringLiteral("工場"); }};
    }

    test::TempFolder program;
    test::TempFolder data;
    project::Project project;
    project::MasterDb master;
    ui::test::ScriptedPrompter prompter;
    base::FakeClock clock{base::DateTime{2024, 5, 31, 10, 0, 0}};
    orders::MarkedRows marks;
    std::vector<ui::PreviewRun> previews;
};

} // namespace

class PrintWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // chosen() stays 0 until a radio button is clicked. After that, RadioButtonN makes it N, for N
    // from 1 to 6, each with its own caption.
    void printKindDialogReturnsTheChosenNumber() {
        TMForm106 dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("印刷の種類"));
        QCOMPARE(child<QGroupBox>(dialog, "GroupBox1")->title(), QStringLiteral("印刷項目"));
        QCOMPARE(dialog.chosen(), 0);
        const char* captions[] = {"注文書", "割符対応表", "使用数量",
                                  "金額",   "物件管理表", "搬入地図"};
        for (int n = 1; n <= 6; ++n) {
            auto* radio =
                child<QRadioButton>(dialog, qPrintable(QStringLiteral("RadioButton%1").arg(n)));
            QCOMPARE(radio->text(), QString::fromUtf8(captions[n - 1]));
            radio->click();
            QCOMPARE(dialog.chosen(), n);
        }
    }

    // Tags 11 to 13 disable both part radios and leave Rb2 checked, even though a mark exists.
    void tablesOfTheWholeProjectOfferNoPartChoice() {
        Fixture f;
        f.marks.add(0, 1);
        for (int tag : {11, 12, 13}) {
            TMForm104 window(tag, f.services());
            QCOMPARE(window.windowTitle(), QStringLiteral("印  刷"));
            QVERIFY(!child<QRadioButton>(window, "Rb1")->isEnabled());
            QVERIFY(!child<QRadioButton>(window, "Rb2")->isEnabled());
            QVERIFY(child<QRadioButton>(window, "Rb2")->isChecked());
        }
    }

    // Without marks Rb1 is disabled and Rb2 is checked. After marking (0, 1), tags 0 and 10 enable
    // and check Rb1. Tag 4 still leaves Rb1 disabled, so the mark added with 0 does not count for
    // it.
    void partChoiceFollowsTheMarks() {
        Fixture f;
        {
            TMForm104 window(0, f.services());
            QVERIFY(!child<QRadioButton>(window, "Rb1")->isEnabled());
            QVERIFY(child<QRadioButton>(window, "Rb2")->isChecked());
        }
        f.marks.add(0, 1);
        for (int tag : {0, 10}) {
            TMForm104 window(tag, f.services());
            QVERIFY(child<QRadioButton>(window, "Rb1")->isEnabled());
            QVERIFY(child<QRadioButton>(window, "Rb1")->isChecked());
        }
        TMForm104 corners(4, f.services()); // marks of another list
        QVERIFY(!child<QRadioButton>(corners, "Rb1")->isEnabled());
    }

    // The INI value 12500 shows as 12.5, so stored margins are thousandths of the displayed
    // figure. An unset top margin shows 0, and the two pen widths default to 1 and 3.
    void printersAndSettings() {
        Fixture f;
        base::IniFile ini(f.program.path() / "Tavel.INI");
        ini.writeString(base::sj("使用数量印刷関係"), base::sj("左余白"), "12500");
        QVERIFY(ini.save().ok());
        TMForm104 window(11, f.services());
        auto* printers = child<QComboBox>(window, "pCMB");
        QCOMPARE(printers->count(), 2);
        QCOMPARE(printers->currentText(), QStringLiteral("工場"));
        QCOMPARE(child<QLineEdit>(window, "margleftE")->text(), QStringLiteral("12.5"));
        QCOMPARE(child<QLineEdit>(window, "margtopE")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>(window, "pen1E")->text(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(window, "pen2E")->text(), QStringLiteral("3"));

        // On ViewB the edited top margin 3.25 is saved as 3250 and pen 2 is saved as 4. Index 0 of
        // the printer combo is 事務所, which becomes the run's printer.
        child<QLineEdit>(window, "margtopE")->setText(QStringLiteral("3.25"));
        child<QLineEdit>(window, "pen2E")->setText(QStringLiteral("4"));
        printers->setCurrentIndex(0);
        child<QPushButton>(window, "ViewB")->click();
        const base::IniFile saved(f.program.path() / "Tavel.INI");
        QCOMPARE(saved.readString(base::sj("使用数量印刷関係"), base::sj("上余白")),
                 std::string("3250"));
        QCOMPARE(saved.readString(base::sj("使用数量印刷関係"), base::sj("ペン２太さ")),
                 std::string("4"));
        QCOMPARE(f.previews.size(), std::size_t(1));
        const ui::PreviewRun& run = f.previews[0];
        QCOMPARE(run.title, QStringLiteral("使用数量"));
        // Tag 11 produces a portrait 使用数量 run whose settings carry the edited values and whose
        // work folder holds one page.
        QCOMPARE(run.orientation, print::Orientation::Portrait);
        QCOMPARE(run.printerName, QStringLiteral("事務所"));
        QCOMPARE(run.settings.topMargin, 3250);
        QCOMPARE(run.settings.thickPen, 4);
        QCOMPARE(print::countPages(run.workFolder), 1);
    }

    // Tag 0 is the order sheet. Without BDairi.dat, ViewB warns and starts no preview.
    void orderSheetNeedsTheDealerFile() {
        Fixture f;
        TMForm104 window(0, f.services());
        child<QPushButton>(window, "ViewB")->click();
        QCOMPARE(f.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.prompter.shown[0].text, std::string("代理店名等の設定をして下さい。"));
        QCOMPARE(f.prompter.shown[0].kind, base::MessageKind::Warning);
        QVERIFY(f.previews.empty());

        f.writeDealer();
        child<QPushButton>(window, "ViewB")->click();
        // The message count stays at 1, so the second click showed nothing new. The landscape run
        // has one page per part, and the click creates 印刷作業用.Tmp in the program folder.
        QCOMPARE(f.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.previews.size(), std::size_t(1));
        QCOMPARE(f.previews[0].title, QStringLiteral("パネル注文書"));
        QCOMPARE(f.previews[0].orientation, print::Orientation::Landscape);
        QCOMPARE(print::countPages(f.previews[0].workFolder), 2); // one page per part
        QVERIFY(fs::exists(f.program.path() / "印刷作業用.Tmp"));
    }

    // With the template gone, one error message names SOREA.DXF, no preview starts and the 印刷作業
    // folder holds no pages.
    void missingTemplateIsReported() {
        Fixture f;
        f.writeDealer();
        fs::remove(f.program.path() / "集計" / "SOREA.DXF");
        TMForm104 window(0, f.services());
        child<QPushButton>(window, "ViewB")->click();
        QCOMPARE(f.prompter.shown.size(), std::size_t(1));
        QCOMPARE(f.prompter.shown[0].kind, base::MessageKind::Error);
        QVERIFY(f.prompter.shown[0].text.find("SOREA.DXF") != std::string::npos);
        QVERIFY(f.previews.empty());
        QCOMPARE(print::countPages(f.program.path() / "印刷作業"), 0);
    }

    // Tag 10 with the (0, 1) mark prints only the marked part: a single page whose records include
    // the part name V0201, the second part added.
    void markedPartsAlone() {
        Fixture f;
        f.marks.add(0, 1);
        TMForm104 window(10, f.services());
        child<QPushButton>(window, "ViewB")->click();
        QCOMPARE(f.previews.size(), std::size_t(1));
        QCOMPARE(f.previews[0].title, QStringLiteral("割符対応表"));
        QCOMPARE(print::countPages(f.previews[0].workFolder), 1);
        const auto page = print::readPage(print::pageFilePath(f.previews[0].workFolder, 1));
        bool second = false;
        // The text must match exactly, including the full-width colon and space.
        for (const print::TPZA_Print& r : page)
            second |= r.text == base::sj("部位名：　V0201");
        QVERIFY(second);
    }
};

// The moc include is needed for the Q_OBJECT class defined in this file.
QTEST_MAIN(PrintWindowsTest)
#include "print_windows_test.moc"
