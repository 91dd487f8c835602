// The project information window TMForm105 driven through its widgets: field rules on leaving,
// the Enter cycle, the OK checks, both modes, the lookups and the store.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "base/sjis.h"
#include "platform/text.h"
#include "project/MUnit105.h"
#include "project_fakes.h"

using namespace tavel;
using project::InfoMode;
using ui::TMForm105;
using ui::test::ScriptedPrompter;
namespace fs = std::filesystem;

namespace {

// A header that passes every OK check.
void fillValidHeader(project::ProjectHeader& h) {
    // Each value passes the window's OK checks. The Japanese texts are converted with base::sj, so
    // the header holds them in that encoding. The date is held without separators and is shown
    // through TDayE's mask, so "260110" appears as "26/01/10".
    h.submissionDate = "260110";
    h.projectNumber = "0012";
    h.projectName = base::sj("テスト邸");
    h.postalCode = "123-4567";
    h.baseWindSpeed = "34";
    h.buildingHeight = "12";
    h.surfaceRoughness = "3";
    h.factoryName = base::sj("ナギ");
    h.autoLoadCalculation = "1";
}

} // namespace

// Qt Test runs each private slot as its own case and calls init before each one. The window is
// built over m_project and the fakes below, so a test can drive widgets and then read back the
// project, the recorded messages or the recorded process runs.
class TestTMForm105 : public QObject {
    Q_OBJECT

private:
    // The window reads its fields from this project's header and writes them back on store, so
    // tests fill it before open and inspect it afterwards.
    project::Project m_project;
    // Records every message shown, with its text, kind and buttons, and answers questions from its
    // answers list. That lets tests check both what was said and how it was asked.
    ScriptedPrompter m_prompter;
    // Fixed clock, so the day a New window puts in TDayE is the same on every run.
    base::FakeClock m_clock{{2026, 3, 7, 9, 0, 0}};
    // Records each program run instead of starting it, and calls onRun so a test can write the
    // files the program would have left behind.
    ui::test::FakeProcesses m_processes;
    // Serves as the data folder where existing project folders are looked up for duplicates. Each
    // init replaces it with a fresh folder, so folders made by one test do not reach the next.
    std::unique_ptr<ui::test::TempFolder> m_data;

    // The program folder defaults to the fake one that holds the lookup libraries. Tests pass
    // another folder to simulate missing libraries or a Jobfile. The window must be active because
    // the Enter cycle and the leaving rules depend on real focus changes. A failure only warns,
    // and the focus checks then report it.
    std::unique_ptr<TMForm105> open(InfoMode mode, fs::path programDir = TAVEL_PROJECT_FAKE_DIR,
                                    fs::path projectFolder = {}) {
        auto w = std::make_unique<TMForm105>(
            m_project, mode, m_prompter, m_clock, m_processes,
            ui::ProjectInfoPaths{programDir, m_data->path(), projectFolder});
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        return w;
    }
    // Widgets are found by objectName. qFatal stops the whole run, so a renamed widget halts every
    // test instead of failing just one.
    template <typename T = QLineEdit> T* field(TMForm105& w, const char* name) {
        T* widget = w.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // Sends a committed input-method string instead of key clicks. This enters full-width digits
    // or half-width kana, which QTest::keyClicks cannot produce. Passing an empty string only
    // moves focus to the widget.
    static void type(QWidget* widget, const QString& text) {
        widget->setFocus();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(widget, &event);
    }
    // Return goes to whatever has focus, so callers set focus first.
    static void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    static QString focused() {
        QWidget* w = QApplication::focusWidget();
        // The line edit of an editable list stands for its list.
        if (w && w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget()) &&
            w->objectName().isEmpty())
            w = w->parentWidget();
        // Returns an empty name when nothing has focus, so a lost focus shows up as a mismatch.
        return w ? w->objectName() : QString();
    }
    // Runs the event loop twice so that work queued in the first pass, such as a message posted
    // after a focus change, is done before the test checks.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // QAbstractButton::click does not take focus, so the field being edited is not left.
    // okLeavesTheFieldFirst uses a real mouse click for that.
    void click(TMForm105& w, const char* name) {
        field<QAbstractButton>(w, name)->click();
        settle();
    }
    // Returns an empty string when nothing was shown, so a comparison fails plainly instead of
    // indexing an empty list.
    std::string lastMessage() const {
        return m_prompter.shown.empty() ? std::string() : m_prompter.shown.back().text;
    }

private slots:
    // Also called by hand inside tests to start a fresh window state between sub-cases. It clears
    // the recorded messages, the scripted answers and the process calls.
    void init() {
        m_project = project::Project();
        m_prompter = ScriptedPrompter();
        m_processes = ui::test::FakeProcesses();
        m_data = std::make_unique<ui::test::TempFolder>();
    }

    // In Change mode the dealer button is shown but stays disabled while no dealer chooser is set.
    // The address-book buttons are disabled because no address book has been given.
    void opensOnTheHeader() {
        fillValidHeader(m_project.header());
        m_project.provenance().identifier = "AA-BB-CC-DD-EE-FF-abcdef";
        auto w = open(InfoMode::Change);
        QCOMPARE(w->windowTitle(), QStringLiteral("物件ﾃﾞｰﾀ"));
        QCOMPARE(field(*w, "TDayE")->text(), QStringLiteral("26/01/10"));
        QCOMPARE(field(*w, "BukenMeiE")->text(), QStringLiteral("テスト邸"));
        QCOMPARE(field(*w, "CodeE")->text(), QStringLiteral("123-4567"));
        QCOMPARE(field<QComboBox>(*w, "CmbVo")->currentText(), QStringLiteral("34"));
        QCOMPARE(field<QComboBox>(*w, "KojoCmb")->currentText(), QStringLiteral("ナギ"));
        QVERIFY(field<QCheckBox>(*w, "KajyuKeisanCB")->isChecked());
        QCOMPARE(field<QLabel>(*w, "Label6")->text(), QStringLiteral("AA-BB-CC-DD-EE-FF-abcdef"));
        QVERIFY(!field<QPushButton>(*w, "BHenko2")->isHidden());
        // No address book and no dealer window yet; no Jobfile.Ini in the program folder.
        for (const char* name : {"SakuseiB", "KojiB", "TantouB", "TaikaB", "BHenko2", "Button1"})
            QVERIFY2(!field<QPushButton>(*w, name)->isEnabled(), name);
        // Typing limits: the project number is 4 characters, the project name 32, the height 2,
        // the structure code 1 and the use code 2.
        QCOMPARE(field(*w, "NoE")->maxLength(), 4);
        QCOMPARE(field(*w, "BukenMeiE")->maxLength(), 32);
        QCOMPARE(field(*w, "KaiE")->maxLength(), 2);
        QCOMPARE(field(*w, "eKozo")->maxLength(), 1);
        QCOMPARE(field(*w, "eYoto")->maxLength(), 2);
        // The documented masks with Qt's names of the digit kinds: "0" required there is "9"
        // here, "9" optional there is "0".
        QCOMPARE(field(*w, "TelbanE")->inputMask(), QStringLiteral("900000-9000-9999;_"));
        QCOMPARE(field(*w, "CodeE")->inputMask(), QStringLiteral("999-0000;_"));
        QCOMPARE(field(*w, "TDayE")->inputMask(), QStringLiteral("00/00/00;_"));
    }

    // New mode ignores the header date and shows the fake clock's day. The factory list starts on
    // the project's current factory, and the dealer controls are hidden.
    void newProjectStartsWithTodayAndHidesTheDealer() {
        m_project.setCurrentFactory(3);
        auto w = open(InfoMode::New);
        QCOMPARE(field(*w, "TDayE")->text(), QStringLiteral("26/03/07"));
        QCOMPARE(field<QComboBox>(*w, "KojoCmb")->currentText(), QStringLiteral("ミヤビ"));
        QVERIFY(field<QPushButton>(*w, "BHenko2")->isHidden());
        QVERIFY(field<QLabel>(*w, "dairiL")->isHidden());
    }

    // BDairi.dat is written as four zero bytes, then one length byte, then the name in the
    // base::sj encoding. The window reads the dealer name from that layout in the project folder.
    void dealerNameFromTheProjectFolder() {
        fs::path folder = m_data->path() / "本邸";
        fs::create_directories(folder);
        std::string name = base::sj("代理店");
        std::ofstream(folder / "BDairi.dat", std::ios::binary)
            << std::string(4, '\0') << static_cast<char>(name.size()) << name;
        auto w = open(InfoMode::Change, TAVEL_PROJECT_FAKE_DIR, folder);
        QCOMPARE(field<QLabel>(*w, "dNameL")->text(), QStringLiteral("代理店"));
        int chosen = 0;
        // Setting a chooser is what enables BHenko2 (compare opensOnTheHeader), and a click calls
        // it once.
        w->setDealerChooser([&](QWidget*) { ++chosen; });
        QVERIFY(field<QPushButton>(*w, "BHenko2")->isEnabled());
        click(*w, "BHenko2");
        QCOMPARE(chosen, 1);
    }

    // Full-width digits become half-width and are padded to four digits ("１２" gives "0012"). Enter
    // then moves on to the name field.
    void projectNumberOnLeaving() {
        auto w = open(InfoMode::Change);
        QLineEdit* no = field(*w, "NoE");
        type(no, QStringLiteral("１２"));
        pressEnter();
        QCOMPARE(no->text(), QStringLiteral("0012"));
        QCOMPARE(focused(), QStringLiteral("BukenMeiE"));

        // The empty commit only focuses the field. setText then stands in for typing, and "7" is
        // padded to "0007" on leaving.
        type(no, QString());
        no->setText(QStringLiteral("7"));
        pressEnter();
        QCOMPARE(no->text(), QStringLiteral("0007"));

        // Only digits can be typed; a stored number with letters is refused on leaving.
        no->setFocus();
        no->clear();
        QTest::keyClicks(no, "a1b2");
        QCOMPARE(no->text(), QStringLiteral("12"));
        // setText puts letters in past what typing allows, so the leaving rule is what refuses
        // them. The message is shown and focus stays on the field.
        no->setText(QStringLiteral("AB"));
        pressEnter();
        settle();
        QCOMPARE(lastMessage(), std::string("物件Noを4桁で入力して下さい"));
        QCOMPARE(focused(), QStringLiteral("NoE"));
    }

    // 20 half-width kana become full-width and are cut to 16 characters, with one message. Focus
    // stays, and currentName already reflects the cut text.
    void projectNameBecomesFullWidthAndCut() {
        auto w = open(InfoMode::New);
        QLineEdit* name = field(*w, "BukenMeiE");
        type(name, QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"));
        pressEnter();
        settle();
        QCOMPARE(name->text(), QStringLiteral("アイウエオカキクケコサシスセソタ"));
        QCOMPARE(lastMessage(),
                 std::string("物件名は全角16文字までです。入りきらない部分を切り捨てました。"));
        QCOMPARE(focused(), QStringLiteral("BukenMeiE"));
        QCOMPARE(w->currentName(), base::sj("アイウエオカキクケコサシスセソタ"));
        // Left again as it is now, the name is checked and kept.
        pressEnter();
        settle();
        QCOMPARE(m_prompter.shown.size(), size_t(1));
        QCOMPARE(w->currentFolderName(), base::sj("アイウエオカキクケコサシスセソタ"));
    }

    // The designer field holds 15 full-width characters, so 18 typed ones are cut to 15 and the
    // message names the field.
    void partyNamesLongerThanTheirFieldSayTheyWereCut() {
        auto w = open(InfoMode::Change);
        QLineEdit* designer = field(*w, "SekeiE");
        type(designer, QStringLiteral("あいうえおかきくけこさしすせそたちつ"));
        pressEnter();
        settle();
        QCOMPARE(designer->text(), QStringLiteral("あいうえおかきくけこさしすせそ"));
        QCOMPARE(lastMessage(),
                 std::string("設計は全角15文字までです。入りきらない部分を切り捨てました。"));
        QCOMPARE(focused(), QStringLiteral("SekeiE"));
    }

    // Letters typed into the list's editor are dropped ("3a5" gives "35"). A value not in the list
    // is refused on leaving, while "36" is accepted and focus moves to the telephone field.
    void windSpeedTakesOnlyTheListedValues() {
        auto w = open(InfoMode::Change);
        auto* list = w->findChild<QComboBox*>("CmbVo");
        list->setFocus();
        list->lineEdit()->clear();
        QTest::keyClicks(list->lineEdit(), "3a5");
        QCOMPARE(list->currentText(), QStringLiteral("35"));
        pressEnter();
        settle();
        QCOMPARE(lastMessage(), std::string("基準風速を選択して下さい"));
        QCOMPARE(focused(), QStringLiteral("CmbVo"));
        list->lineEdit()->clear();
        QTest::keyClicks(list->lineEdit(), "36");
        pressEnter();
        settle();
        QCOMPARE(m_prompter.shown.size(), size_t(1));
        QCOMPARE(focused(), QStringLiteral("TelbanE"));
    }

    // Each list's popup must be at least as wide as its widest trimmed item, so no item is
    // clipped.
    void structureAndUseListsShowTheirItemsInFull() {
        auto w = open(InfoMode::Change);
        w->show();
        for (const char* name : {"CmbKozo", "CmbYoto"}) {
            auto* list = w->findChild<QComboBox*>(name);
            const QFontMetrics metrics(list->view()->font());
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(list->view()->minimumWidth() >=
                             metrics.horizontalAdvance(list->itemText(i).trimmed()),
                         qPrintable(list->itemText(i)));
        }
    }

    // The folder "ＡＢ邸.001" counts as a duplicate of the name "ＡＢ邸", so the suffix after the dot is
    // not compared. "AB邸" is made full-width first and then matches. The result is a Warning with
    // a Yes button, and focus returns to the name field.
    void duplicateNameIsReportedAndRefocused() {
        fs::create_directory(m_data->path() / "ＡＢ邸.001");
        auto w = open(InfoMode::New);
        QLineEdit* name = field(*w, "BukenMeiE");
        type(name, QStringLiteral("AB邸"));
        pressEnter();
        settle();
        QCOMPARE(name->text(), QStringLiteral("ＡＢ邸"));
        QCOMPARE(m_prompter.shown.size(), size_t(1));
        QCOMPARE(lastMessage(), std::string("同一の物件データがあります！"));
        QVERIFY(m_prompter.shown[0].kind == base::MessageKind::Warning);
        QVERIFY(m_prompter.shown[0].buttons == base::Buttons::Yes);
        QCOMPARE(focused(), QStringLiteral("BukenMeiE"));
    }

    // Leaving the name unchanged skips the check, even though a folder of that name exists, and no
    // folder name is set. A changed name is checked: "別邸" matches "別邸.002" and is warned about. It
    // is still taken as the folder name.
    void changeModeChecksOnlyANewName() {
        fillValidHeader(m_project.header());
        fs::create_directory(m_data->path() / "テスト邸");
        fs::create_directory(m_data->path() / "別邸.002");
        auto w = open(InfoMode::Change);
        QLineEdit* name = field(*w, "BukenMeiE");
        name->setFocus();
        pressEnter();
        settle();
        QVERIFY(m_prompter.shown.empty());
        QVERIFY(w->currentFolderName().empty());

        name->setFocus();
        name->setText(QStringLiteral("別邸"));
        pressEnter();
        settle();
        QCOMPARE(lastMessage(), std::string("同一の物件データがあります！"));
        QCOMPARE(w->currentFolderName(), base::sj("別邸"));
    }

    // A stored height longer than the field's typing limit is shown as stored. Leaving the field
    // raises "12.3" to "13" and moves focus on.
    void heightRule() {
        m_project.header().buildingHeight = "12.3";
        auto w = open(InfoMode::Change);
        QLineEdit* kai = field(*w, "KaiE");
        QCOMPARE(kai->text(), QStringLiteral("12.3")); // longer than typing allows, kept
        kai->setFocus();
        pressEnter();
        QCOMPARE(kai->text(), QStringLiteral("13"));
        QCOMPARE(focused(), QStringLiteral("MensekiE"));

        // Letters cannot be typed; a height of nothing is refused, never stored as 0.
        kai->setFocus();
        kai->clear();
        QTest::keyClicks(kai, "1a");
        QCOMPARE(kai->text(), QStringLiteral("1"));
        pressEnter();
        QCOMPARE(kai->text(), QStringLiteral("1"));
        kai->setFocus();
        // "0" counts as no height and is refused with a message, while "1" is kept.
        kai->setText(QStringLiteral("0"));
        pressEnter();
        settle();
        QCOMPARE(lastMessage(), std::string("建物高さを入力して下さい"));
        QCOMPARE(focused(), QStringLiteral("KaiE"));
    }

    // An empty roughness is filled with "3" on leaving, without a message, and Enter goes on to
    // the date field, which starts the cycle again.
    void roughnessRule() {
        auto w = open(InfoMode::Change);
        QLineEdit* menseki = field(*w, "MensekiE");
        menseki->setFocus();
        pressEnter();
        settle();
        QCOMPARE(menseki->text(), QStringLiteral("3"));
        QCOMPARE(focused(), QStringLiteral("TDayE"));
        QVERIFY(m_prompter.shown.empty());

        // "5" is outside the accepted range of 1 to 4. It is refused, left in the field for
        // correcting, and focus stays. The message holds a "\r" line break.
        menseki->setFocus();
        menseki->setText(QStringLiteral("5"));
        pressEnter();
        settle();
        QCOMPARE(lastMessage(),
                 std::string("地表面粗度区分を入力して下さい\r入力範囲（１，２，３，４）"));
        QCOMPARE(focused(), QStringLiteral("MensekiE"));
        QCOMPARE(menseki->text(), QStringLiteral("5"));
    }

    // 23 presses from the date field visit each field in this order and wrap back to the date
    // field. The structure, use and factory lists and the checkbox are not in the cycle. Leaving
    // the empty fields along the way shows no message.
    void enterCycle() {
        auto w = open(InfoMode::Change);
        field(*w, "TDayE")->setFocus();
        QStringList order{focused()};
        for (int i = 0; i < 23; ++i) {
            pressEnter();
            settle();
            order << focused();
        }
        QCOMPARE(order.join(QLatin1Char(' ')),
                 QStringLiteral("TDayE SakuseiE NoE BukenMeiE BukenMei1E CodeE NoBasyoE CmbVo "
                                "TelbanE FaxCodeE SekeiCodeE SekeiE MotoCodeE MotoE KojiCodeE "
                                "KojiE TantoE Tanto1E eKozo eYoto TaikaE KaiE MensekiE TDayE"));
        QVERIFY(m_prompter.shown.empty());
        QVERIFY(w->isVisible()); // Enter never presses OK
    }

    // Structure has 8 items and use has 16. setCurrentIndex alone does not emit activated, so the
    // test emits it to stand in for a user's choice.
    void structureAndUseLists() {
        auto w = open(InfoMode::Change);
        auto* kozo = field<QComboBox>(*w, "CmbKozo");
        auto* yoto = field<QComboBox>(*w, "CmbYoto");
        QCOMPARE(kozo->count(), 8);
        QCOMPARE(yoto->count(), 16);
        kozo->setCurrentIndex(6);
        emit kozo->activated(6);
        // Item 6 gives code "8" and item 10 gives "12", so a code is not the index plus one.
        QCOMPARE(field(*w, "eKozo")->text(), QStringLiteral("8"));
        yoto->setCurrentIndex(10);
        emit yoto->activated(10);
        QCOMPARE(field(*w, "eYoto")->text(), QStringLiteral("12"));
        // The link also runs back: typing a code into the edit selects the matching list item.
        QLineEdit* eKozo = field(*w, "eKozo");
        eKozo->setFocus();
        eKozo->clear();
        QTest::keyClicks(eKozo, "3");
        QCOMPARE(kozo->currentText(), QStringLiteral("3"));
    }

    // Each case starts from a valid header and breaks one field. After an OK click there must be
    // exactly one Information message with an OK button, focus on the broken field, and the window
    // still open. The cases are listed in the order the checks run.
    void okChecksInOrder() {
        struct Case {
            const char* fieldName;
            QString text;
            const char* message;
            const char* focus;
        };
        const Case cases[] = {
            {"NoE", QStringLiteral("012"), "物件Noを4桁で入力して下さい", "NoE"},
            {"CodeE", QStringLiteral("12345"), "郵便番号を７桁で入力して下さい！", "CodeE"},
            {"BukenMeiE", QString(), "物件名を入力して下さい", "BukenMeiE"},
            {"CmbVo", QString(), "基準風速を選択して下さい", "CmbVo"},
            {"KaiE", QString(), "建物高さを入力して下さい", "KaiE"},
            {"MensekiE", QString(), "地表面粗度区分を入力して下さい", "MensekiE"},
            {"KojoCmb", QString(), "工場を選択して下さい", "KojoCmb"},
        };
        fillValidHeader(m_project.header());
        for (const Case& c : cases) {
            init();
            // init also resets the project, so the valid header is filled again after it.
            fillValidHeader(m_project.header());
            auto w = open(InfoMode::Change);
            // Editable lists are emptied through their edit text. The fixed list (the factory)
            // loses its selection through index -1.
            if (auto* list = w->findChild<QComboBox*>(QString::fromLatin1(c.fieldName))) {
                if (list->isEditable())
                    list->setEditText(c.text);
                else
                    list->setCurrentIndex(-1);
            } else {
                field(*w, c.fieldName)->setText(c.text);
            }
            // The programmatic click does not leave the edited field, so "012" reaches the OK
            // check unpadded and is refused.
            click(*w, "Bok");
            QCOMPARE(m_prompter.shown.size(), size_t(1));
            QCOMPARE(lastMessage(), std::string(c.message));
            QVERIFY(m_prompter.shown[0].kind == base::MessageKind::Information);
            QVERIFY(m_prompter.shown[0].buttons == base::Buttons::Ok);
            QCOMPARE(focused(), QString::fromLatin1(c.focus));
            QVERIFY(w->isVisible());
        }

        // Everything missing: the project number comes first.
        init();
        auto w = open(InfoMode::Change);
        click(*w, "Bok");
        QCOMPARE(lastMessage(), std::string("物件Noを4桁で入力して下さい"));
    }

    // A postal code typed as seven digits is stored with the mask's dash ("9876543" gives
    // "987-6543"). Factory list index 4 stores "ツバキ" and makes current factory 5. The unchecked
    // box stores "0", and the untouched date is kept.
    void okAcceptsAndStores() {
        fillValidHeader(m_project.header());
        auto w = open(InfoMode::Change);
        int saves = 0;
        w->setHeaderSaver([&]() -> base::Status {
            ++saves;
            return {};
        });
        field(*w, "CodeE")->setText(QStringLiteral("9876543"));
        field(*w, "TelbanE")->setText(QStringLiteral("03-1234-5678"));
        field<QComboBox>(*w, "KojoCmb")->setCurrentIndex(4);
        field<QCheckBox>(*w, "KajyuKeisanCB")->setChecked(false);
        click(*w, "Bok");
        QVERIFY(m_prompter.shown.empty());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(w->store().ok());
        // The injected saver has run exactly once by the time OK and store have both run.
        QCOMPARE(saves, 1);
        const project::ProjectHeader& h = m_project.header();
        QCOMPARE(h.postalCode, std::string("987-6543"));
        QCOMPARE(h.telephone, std::string("03-1234-5678"));
        QCOMPARE(h.submissionDate, std::string("260110"));
        QCOMPARE(h.factoryName, base::sj("ツバキ"));
        QCOMPARE(h.autoLoadCalculation, std::string("0"));
        QCOMPARE(m_project.currentFactory(), 5);
    }

    // Fields not edited keep their stored text even past the typing limit. A stored author longer
    // than its field passes OK and store unchanged.
    void storedTextsLongerThanTypingAllowsSurvive() {
        fillValidHeader(m_project.header());
        std::string author = base::sj("注文書作成者の名前はとても長くて二十文字を超えています");
        m_project.header().author = author;
        auto w = open(InfoMode::Change);
        click(*w, "Bok");
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(w->store().ok());
        QCOMPARE(m_project.header().author, author);
        QCOMPARE(m_project.header().projectName, base::sj("テスト邸"));
    }

    void okLeavesTheFieldFirst() {
        // Clicking OK leaves the number field: "12" becomes "0012" and passes.
        fillValidHeader(m_project.header());
        auto w = open(InfoMode::Change);
        QLineEdit* no = field(*w, "NoE");
        no->setFocus();
        no->setText(QStringLiteral("12"));
        // A real mouse click moves focus to the button, so the number field's leaving rule runs
        // first and "12" becomes "0012" before OK checks it.
        QTest::mouseClick(field<QPushButton>(*w, "Bok"), Qt::LeftButton);
        settle();
        QCOMPARE(no->text(), QStringLiteral("0012"));
        QCOMPARE(w->result(), int(QDialog::Accepted));

        // A refused roughness is told once, and OK does not go on.
        init();
        fillValidHeader(m_project.header());
        w = open(InfoMode::Change);
        QLineEdit* menseki = field(*w, "MensekiE");
        menseki->setFocus();
        menseki->setText(QStringLiteral("7"));
        // The roughness rule refuses "7" on leaving. OK then shows no second message of its own
        // and does not accept.
        QTest::mouseClick(field<QPushButton>(*w, "Bok"), Qt::LeftButton);
        settle();
        QCOMPARE(m_prompter.shown.size(), size_t(1));
        QCOMPARE(lastMessage(),
                 std::string("地表面粗度区分を入力して下さい\r入力範囲（１，２，３，４）"));
        QCOMPARE(focused(), QStringLiteral("MensekiE"));
        QVERIFY(w->isVisible());
    }

    // In New mode Cancel asks with OK and Cancel buttons. A Cancel answer keeps the window open,
    // and an OK answer closes it as Rejected.
    void cancellingANewProjectAsks() {
        auto w = open(InfoMode::New);
        m_prompter.answers = {base::Answer::Cancel};
        click(*w, "Bcan");
        QCOMPARE(lastMessage(), std::string("新規登録を中止しますか？"));
        QVERIFY(m_prompter.shown.back().buttons == base::Buttons::OkCancel);
        QVERIFY(w->isVisible());
        m_prompter.answers = {base::Answer::Ok};
        click(*w, "Bcan");
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));

        // Changing the header closes without a question.
        init();
        w = open(InfoMode::Change);
        click(*w, "Bcan");
        QVERIFY(m_prompter.shown.empty());
        QVERIFY(!w->isVisible());
    }

    // The fake address library fills the postal code, address and wind speed, then focus moves to
    // the telephone field, all without a message.
    void addressLookups() {
        auto w = open(InfoMode::Change);
        click(*w, "Yubin");
        QVERIFY(m_prompter.shown.empty());
        QCOMPARE(field<QComboBox>(*w, "CmbVo")->currentText(), QStringLiteral("34"));
        QCOMPARE(field(*w, "CodeE")->text(), QStringLiteral("100-0001"));
        QCOMPARE(field(*w, "NoBasyoE")->text(), QStringLiteral("東京都千代田区千代田１"));
        QCOMPARE(focused(), QStringLiteral("TelbanE"));

        // FindZip gets the postal code typed, or nothing: then the search is cancelled.
        field(*w, "CodeE")->setText(QStringLiteral("5300001"));
        click(*w, "ZipSB");
        QCOMPARE(qgetenv("TAVEL_FAKE_FINDZIP_IN"), QByteArray("530-0001"));
        QCOMPARE(field(*w, "NoBasyoE")->text(), QStringLiteral("大阪府大阪市北区"));
        QCOMPARE(field<QComboBox>(*w, "CmbVo")->currentText(), QStringLiteral("36"));
        field(*w, "CodeE")->clear();
        click(*w, "ZipSB");
        QCOMPARE(qgetenv("TAVEL_FAKE_FINDZIP_IN"), QByteArray(""));
        QCOMPARE(lastMessage(), std::string("検索はキャンセルされました！"));
        QCOMPARE(field(*w, "NoBasyoE")->text(), QStringLiteral("大阪府大阪市北区"));
    }

    // SelectData is called with kind 1 for the designer and 2 for the contractor. A designer
    // choice fills code and name and moves focus to MotoE. The contractor lookup is cancelled by
    // the fake, leaving MotoE empty.
    void designerAndContractorLookups() {
        auto w = open(InfoMode::Change);
        click(*w, "SekeiB");
        QCOMPARE(qgetenv("TAVEL_FAKE_SELECTDATA_KIND"), QByteArray("1"));
        QCOMPARE(field(*w, "SekeiCodeE")->text(), QStringLiteral("12345"));
        QCOMPARE(field(*w, "SekeiE")->text(), QStringLiteral("設計社"));
        QCOMPARE(focused(), QStringLiteral("MotoE"));
        click(*w, "MotoB");
        QCOMPARE(qgetenv("TAVEL_FAKE_SELECTDATA_KIND"), QByteArray("2"));
        QCOMPARE(lastMessage(), std::string("検索はキャンセルされました！"));
        QCOMPARE(field(*w, "MotoE")->text(), QString());
    }

    // The calendar receives the stored date without separators, and the chosen day is shown
    // through the mask.
    void calendarAndRoughnessLookups() {
        m_project.header().submissionDate = "260110";
        m_project.header().buildingHeight = "15";
        auto w = open(InfoMode::Change);
        click(*w, "Calendar");
        QCOMPARE(qgetenv("TAVEL_FAKE_SELECTDAY_IN"), QByteArray("260110"));
        QCOMPARE(field(*w, "TDayE")->text(), QStringLiteral("26/12/24"));

        // Both roughness buttons take the height from KaiE. The fake answers "2" for MeB and "4"
        // for MenBB, and MeB leaves focus on the roughness field.
        click(*w, "MeB");
        QCOMPARE(field(*w, "MensekiE")->text(), QStringLiteral("2"));
        QCOMPARE(focused(), QStringLiteral("MensekiE"));
        click(*w, "MenBB");
        QCOMPARE(field(*w, "MensekiE")->text(), QStringLiteral("4"));

        // A height that is no number stops before the library is called.
        field(*w, "KaiE")->setText(QStringLiteral("1A"));
        click(*w, "MeB");
        QVERIFY(m_prompter.shown.back().kind == base::MessageKind::Error);
        QVERIFY(lastMessage().find("'1A'") != std::string::npos);
        QCOMPARE(field(*w, "MensekiE")->text(), QStringLiteral("4"));
        QVERIFY(m_prompter.shown.size() == 1);
    }

    // With an empty program folder the calendar does nothing and says nothing. The address and
    // database lookups each give an Error naming the missing library, followed by the cancel
    // message.
    void missingLibrariesAndFunctions() {
        ui::test::TempFolder empty;
        m_project.header().submissionDate = "260110";
        auto w = open(InfoMode::Change, empty.path());
        click(*w, "Calendar"); // says nothing
        QVERIFY(m_prompter.shown.empty());
        QCOMPARE(field(*w, "TDayE")->text(), QStringLiteral("26/01/10"));
        click(*w, "Yubin");
        QCOMPARE(m_prompter.texts(), (std::vector<std::string>{"Postool.DLLがありません。",
                                                               "検索はキャンセルされました！"}));
        QVERIFY(m_prompter.shown[0].kind == base::MessageKind::Error);
        m_prompter.shown.clear();
        click(*w, "SekeiB");
        QCOMPARE(m_prompter.texts(), (std::vector<std::string>{"Dbtool.DLLがありません。",
                                                               "検索はキャンセルされました！"}));

        init();
        // This folder holds the library without the function, which gives a single message and no
        // roughness.
        w = open(InfoMode::Change, TAVEL_PROJECT_NOFUNC_DIR);
        click(*w, "MenBB");
        QCOMPARE(m_prompter.texts(), std::vector<std::string>{"関数がありません。"});
        QCOMPARE(field(*w, "MensekiE")->text(), QString());
    }

    // An empty Jobfile.Ini in the program folder is enough to enable Button1. The fake run then
    // rewrites it as a Shift-JIS section with CRLF lines, as the program would.
    void jobfileCase() {
        ui::test::TempFolder program;
        fs::path ini = program.path() / "Jobfile.Ini";
        std::ofstream(ini, std::ios::binary) << "";
        m_processes.onRun = [&] {
            std::ofstream(ini, std::ios::binary | std::ios::trunc)
                << base::sj("[選択案件]\r\n件名=ｼﾞｮﾌﾞ邸\r\nＩＤ=11-22-33-44-55-66-abcdef\r\n"
                            "〒=123-4567\r\n住所=大阪府\r\n風速=38\r\n設計Code=11111\r\n"
                            "設計=設計社\r\n元請Code=22222\r\n元請=元請社\r\n構造=2\r\n"
                            "用途=05\r\n");
        };
        std::ofstream(program.path() / "Jobfile", std::ios::binary) << "#!/bin/sh\n";
        auto w = open(InfoMode::Change, program.path());
        QVERIFY(field<QPushButton>(*w, "Button1")->isEnabled());
        click(*w, "Button1");
        // The window runs Jobfile with the single argument "1", then fills its fields from the
        // section's keys and moves focus to the name field.
        QCOMPARE(m_processes.calls.size(), size_t(1));
        QCOMPARE(m_processes.calls[0].program.filename().string(), std::string("Jobfile"));
        QCOMPARE(m_processes.calls[0].arguments, std::vector<std::string>{"1"});
        QCOMPARE(field(*w, "BukenMeiE")->text(), QStringLiteral("ｼﾞｮﾌﾞ邸"));
        QCOMPARE(field<QLabel>(*w, "Label6")->text(), QStringLiteral("11-22-33-44-55-66-abcdef"));
        QCOMPARE(field(*w, "CodeE")->text(), QStringLiteral("123-4567"));
        QCOMPARE(field(*w, "NoBasyoE")->text(), QStringLiteral("大阪府"));
        QCOMPARE(field<QComboBox>(*w, "CmbVo")->currentText(), QStringLiteral("38"));
        QCOMPARE(field(*w, "SekeiCodeE")->text(), QStringLiteral("11111"));
        QCOMPARE(field(*w, "MotoE")->text(), QStringLiteral("元請社"));
        QCOMPARE(field(*w, "eKozo")->text(), QStringLiteral("2"));
        QCOMPARE(field(*w, "eYoto")->text(), QStringLiteral("05"));
        QCOMPARE(focused(), QStringLiteral("BukenMeiE"));

        // The identifier reaches the project only through the store.
        QVERIFY(m_project.provenance().identifier.empty());
        QVERIFY(w->store().ok());
        QCOMPARE(m_project.provenance().identifier, std::string("11-22-33-44-55-66-abcdef"));
    }

    // The fake address book returns the same code and name for every kind and records each kind it
    // is asked for. Setting it enables the buttons that opensOnTheHeader found disabled.
    void addressBookFillsByKind() {
        auto w = open(InfoMode::Change);
        std::vector<int> kinds;
        w->setAddressBook([&](int kind, QWidget*) -> std::optional<ui::AddressBookChoice> {
            kinds.push_back(kind);
            return ui::AddressBookChoice{"12", base::sj("山田")};
        });
        // The author field takes only the name, then focus moves to the project number.
        click(*w, "SakuseiB");
        QCOMPARE(field(*w, "SakuseiE")->text(), QStringLiteral("山田"));
        QCOMPARE(focused(), QStringLiteral("NoE"));
        click(*w, "KojiB");
        QCOMPARE(field(*w, "KojiCodeE")->text(), QStringLiteral("12"));
        QCOMPARE(field(*w, "KojiE")->text(), QStringLiteral("山田"));
        // The fire-rating field takes the code, not the name, and focus moves to the height field.
        click(*w, "TaikaB");
        QCOMPARE(field(*w, "TaikaE")->text(), QStringLiteral("12"));
        QCOMPARE(focused(), QStringLiteral("KaiE"));
        click(*w, "TantouB");
        // Kinds asked: 1 for the author, 4 for the builder, 6 for the fire rating and 5 for the
        // person in charge.
        QCOMPARE(kinds, (std::vector<int>{1, 4, 6, 5}));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot. The moc
// include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTMForm105)
#include "MUnit105_test.moc"
