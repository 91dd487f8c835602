// TMForm011 and TMForm017: the settings windows against their files and rules.
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>
#include <fstream>

#include "base/ini.h"
#include "base/sjis.h"
#include "config/MUnit011.h"
#include "config/MUnit017.h"
#include "config/settings.h"
#include "fakes.h"

using namespace tavel;
using namespace tavel::ui;
using base::sj;

namespace {

// Looks a child up by object name and stops the whole run with qFatal if it is absent. A renamed
// widget therefore fails with its name instead of crashing on a null pointer.
template <typename W> W* find(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("widget %s not found", name);
    return w;
}

// Sends only a focus-out event and does not move focus anywhere. The window's edits store their
// values in the settings on focus-out, which the tests below rely on.
void leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

// Types text the way an input method commits it: keyClicks cannot type Japanese.
void typeJapanese(QWidget* w, const QString& text) {
    // Delivered synchronously, so the edit holds the text when this returns. An event with only a
    // commit string inserts the text at the cursor.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(w, &commit);
}

// UTF-8, for comparing with settings fields that hold plain UTF-8 paths. Other fields are compared
// against sj, as dataFolder is.
std::string qs(const QString& s) {
    return s.toStdString();
}

} // namespace

// init gives each test a fresh temporary folder, default settings rooted in it and empty fakes.
// cleanup destroys the window before the folder is removed. The window changes m_settings
// directly, which is why the tests read it after clicks.
class SettingsWindowTest : public QObject {
    Q_OBJECT

    test::TempFolder* m_tmp = nullptr;
    config::Settings m_settings;
    test::ScriptedPrompter m_prompter;
    test::FakeDesktop m_desktop;
    std::unique_ptr<TMForm011> m_window;
    // -1 means the sort-state handler has not been called since init.
    int m_sortState = -1;

    // Replaces any earlier window. The folders are the given program folder, the temporary folder,
    // and a "user" subfolder of it. The handler keeps the last sort state the window reported.
    TMForm011* make(const std::filesystem::path& program) {
        m_window = std::make_unique<TMForm011>(
            m_settings, TMForm011::Folders{program, m_tmp->path(), m_tmp->path() / "user"},
            m_prompter, m_desktop);
        m_window->setSortStateHandler([this](int s) { m_sortState = s; });
        return m_window.get();
    }

private slots:
    // The fakes are reset by assigning fresh objects, so scripted answers and recorded calls never
    // carry over between tests.
    void init() {
        m_tmp = new test::TempFolder;
        m_settings = config::defaultSettings(config::Locations::of(m_tmp->path(), m_tmp->path()));
        m_prompter = {};
        m_desktop = {};
        m_sortState = -1;
    }
    void cleanup() {
        m_window.reset();
        delete m_tmp;
    }

    // The values are set before make so that the constructor loads them. Factory 4 is shown as the
    // fourth of the combo's five items, and the sj-encoded data folder is shown decoded.
    void opensOnPageOneWithTheProgramWideValues() {
        m_settings.internet = config::kPermanentOwnServer;
        m_settings.sendMode = config::kSendDirect;
        m_settings.sortCheck = 0;
        m_settings.factory = 4;
        m_settings.dataFolder = sj("/受注/");
        TMForm011* w = make(m_tmp->path());
        QCOMPARE(w->page(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("環境設定"));
        // Connection kind 2 shows as permanent with the maker's mail server unchecked.
        QVERIFY(find<QRadioButton>(w, "InternetRB2")->isChecked());
        QVERIFY(!find<QRadioButton>(w, "InternetRB1")->isChecked());
        QVERIFY(!find<QCheckBox>(w, "SoreaServer")->isChecked());
        QVERIFY(!find<QPushButton>(w, "DialButton")->isEnabled());
        QVERIFY(find<QPushButton>(w, "MailButton")->isEnabled());
        QVERIFY(find<QRadioButton>(w, "HostRB")->isChecked());
        QVERIFY(find<QCheckBox>(w, "CBSortCheck")->isChecked());
        QCOMPARE(find<QComboBox>(w, "kojoCMB")->count(), 5);
        QCOMPARE(find<QComboBox>(w, "kojoCMB")->currentText(), QStringLiteral("コハク"));
        QCOMPARE(find<QLineEdit>(w, "DataPathE")->text(), QStringLiteral("/受注/"));
        QCOMPARE(find<QLineEdit>(w, "KorviID")->isReadOnly(), true);
        QCOMPARE(find<QLineEdit>(w, "TensologE")->maxLength(), 2);
        // Parts of the pages that this configuration does not show.
        QVERIFY(find<QWidget>(w, "GroupBox3")->isHidden());
        QVERIFY(find<QLineEdit>(w, "TermiE")->isHidden());
        QVERIFY(find<QPushButton>(w, "RefeditBtn")->isHidden());
    }

    // The two radios and the check box make one internet value. The first radio gives 0 and the
    // second gives 1. Checking the box on top of the second gives 2. The dial button works only
    // for 0, and the box is disabled while the first radio is chosen.
    void connectionKindRadios() {
        TMForm011* w = make(m_tmp->path());
        w->show();
        find<QRadioButton>(w, "InternetRB1")->click();
        QCOMPARE(m_settings.internet, 0);
        QVERIFY(find<QPushButton>(w, "DialButton")->isEnabled());
        QVERIFY(!find<QCheckBox>(w, "SoreaServer")->isEnabled());
        find<QRadioButton>(w, "InternetRB2")->click();
        QCOMPARE(m_settings.internet, 1);
        find<QCheckBox>(w, "SoreaServer")->click();
        QCOMPARE(m_settings.internet, 2);
    }

    // keyClicks sends the keys one at a time, and the letter is dropped as it is typed, so "3a0"
    // becomes "30". The value reaches logCount only on leaving, and it is kept as a string.
    void logCountKeepsOnlyDigitsWhileTyped() {
        TMForm011* w = make(m_tmp->path());
        auto* e = find<QLineEdit>(w, "TensologE");
        e->clear();
        QTest::keyClicks(e, "3a0");
        QCOMPARE(e->text(), QStringLiteral("30"));
        leave(e);
        QCOMPARE(m_settings.logCount, std::string("30"));
    }

    // An existing folder gets a trailing separator and no question. drawingOrderFolder holds it as
    // UTF-8, while dataFolder below is compared in sj form.
    void folderEditGetsSeparatorAndOfferedCreation() {
        TMForm011* w = make(m_tmp->path());
        auto* e = find<QLineEdit>(w, "FoldaE");
        const QString existing = QString::fromStdString(m_tmp->path().string());
        e->setText(existing);
        leave(e);
        QCOMPARE(e->text(), existing + "/");
        QVERIFY(m_prompter.shown.empty());
        QCOMPARE(m_settings.drawingOrderFolder, qs(existing) + "/");

        // A missing folder: Cancel keeps it missing, OK creates it with its parents.
        const QString missing = existing + QStringLiteral("/作図/新");
        auto* data = find<QLineEdit>(w, "DataPathE");
        data->setText(missing);
        // One scripted answer is queued per leave, because each leave asks again while the folder
        // is missing. Cancel still stores the value with its separator but creates nothing.
        m_prompter.answers = {base::Answer::Cancel};
        leave(data);
        QCOMPARE(m_prompter.shown.size(), std::size_t(1));
        QCOMPARE(m_prompter.shown[0].text,
                 std::string("注文書フォルダが存在しません？\n作成しますか？"));
        QVERIFY(m_prompter.shown[0].kind == base::MessageKind::Confirmation);
        QVERIFY(m_prompter.shown[0].buttons == base::Buttons::OkCancel);
        QVERIFY(!std::filesystem::exists(m_tmp->path() / "作図" / "新"));
        QCOMPARE(m_settings.dataFolder, sj(qs(missing) + "/"));

        // OK creates both missing levels at once.
        m_prompter.answers = {base::Answer::Ok};
        leave(data);
        QVERIFY(std::filesystem::is_directory(m_tmp->path() / "作図" / "新"));

        // The question names the folder the edit stands for, so this edit gets a different text
        // from the data folder edit.
        auto* kanri = find<QLineEdit>(w, "DKanriE");
        kanri->setText(existing + "/k");
        m_prompter.answers = {base::Answer::Cancel};
        leave(kanri);
        QCOMPARE(m_prompter.shown.back().text,
                 std::string("データ管理フォルダが存在しません？\n作成しますか？"));
    }

    // Leaving one edit stores several values from the page at once, including the combo and the
    // home page edit, which never lost focus. Combo index 2 is stored as factory 3.
    void leavingLowerEditsTakesThePageValues() {
        TMForm011* w = make(m_tmp->path());
        auto* toi = find<QLineEdit>(w, "ToiE");
        toi->clear();
        typeJapanese(toi, QStringLiteral("窓口＠販売店"));
        find<QComboBox>(w, "kojoCMB")->setCurrentIndex(2);
        find<QLineEdit>(w, "HomeE")->setText(QStringLiteral("https://dealer.example.jp/"));
        leave(toi);
        QCOMPARE(m_settings.contact, sj("窓口＠販売店"));
        QCOMPARE(m_settings.factory, 3);
        QCOMPARE(m_settings.homePage, std::string("https://dealer.example.jp/"));
    }

    // Each click flips sortCheck and passes the new state to the handler installed by make: 1
    // becomes 0, then 1 again.
    void sortCheckBox() {
        m_settings.sortCheck = 1;
        TMForm011* w = make(m_tmp->path());
        find<QCheckBox>(w, "CBSortCheck")->click();
        QCOMPARE(m_settings.sortCheck, 0);
        QCOMPARE(m_sortState, 0);
        find<QCheckBox>(w, "CBSortCheck")->click();
        QCOMPARE(m_settings.sortCheck, 1);
        QCOMPARE(m_sortState, 1);
    }

    // Hovering a send-mode radio writes its help text into Memo1. Applying disables the radios
    // until Button2 is clicked. The file is read back with sj section and key names.
    void sendModeRadiosHelpAndApply() {
        TMForm011* w = make(m_tmp->path());
        w->show();
        auto* tenso = find<QRadioButton>(w, "TensoRB");
        tenso->click();
        QCOMPARE(m_settings.sendMode, 0);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(find<QRadioButton>(w, "TestRB"), &enter);
        QVERIFY(find<QPlainTextEdit>(w, "Memo1")
                    ->toPlainText()
                    .startsWith(QStringLiteral("●確認モード：\n　発注テストを行います。")));

        // "適用" on page 1 writes the ordering keys into the program folder's file.
        find<QPushButton>(w, "SaveIni")->click();
        QVERIFY(!tenso->isEnabled());
        base::IniFile written(m_tmp->path() / "Tavel.INI");
        QCOMPARE(written.readString(sj("動作環境"), sj("転送形式")), std::string("0"));
        QCOMPARE(written.readString(sj("動作環境"), "Internet"), std::string("1"));
        QCOMPARE(written.readString(sj("動作環境"), sj("ＰＯＰパス")), std::string("qelmo295"));
        // The page 1 apply leaves out the folder keys, which are written only from page 0.
        QVERIFY(!written.hasKey(sj("動作環境"), sj("注文書データ")));
        find<QPushButton>(w, "Button2")->click();
        QVERIFY(tenso->isEnabled());

        // On page 0 the folder keys; nothing on page 2.
        w->setPage(0);
        find<QLineEdit>(w, "TensologE")->setText(QStringLiteral("12"));
        leave(find<QLineEdit>(w, "TensologE"));
        find<QPushButton>(w, "SaveIni")->click();
        base::IniFile again(m_tmp->path() / "Tavel.INI");
        QCOMPARE(again.readString(sj("動作環境"), sj("転送ログ数")), std::string("12"));
        QCOMPARE(again.readString(sj("動作環境"), "SortCheck"), std::string("1"));
        QVERIFY(again.hasKey(sj("動作環境"), sj("注文書データ")));
        // The per-user main settings file, which the next start reads, holds the same values;
        // each apply says that it saved.
        const config::Settings next =
            config::readStartUpSettings(m_tmp->path() / "user" / "Tavel.INI",
                                        config::Locations::of(m_tmp->path(), m_tmp->path()));
        QCOMPARE(next.sendMode, 0);
        QCOMPARE(next.logCount, std::string("12"));
        // Two applies give two messages, and the second is the saved notice checked here.
        QCOMPARE(m_prompter.shown.size(), std::size_t(2));
        QCOMPARE(m_prompter.shown[1].text, std::string("設定を保存しました。"));
        QVERIFY(m_prompter.shown[1].kind == base::MessageKind::Information);
    }

    // The program folder is expected to hold the fake Postool built with FAKE_POSTOOL. Its
    // SetFolder reports the edit's text in TAVEL_FAKE_SETFOLDER_IN and answers with
    // TAVEL_FAKE_SETFOLDER_OUT. Both are in sj form, and the edit shows the answer decoded.
    void browseThroughPostool() {
        TMForm011* w = make(TAVEL_FAKE_PROGRAM_DIR);
        w->show();
        auto* e = find<QLineEdit>(w, "FoldaE");
        e->setText(QStringLiteral("/old/作図/"));
        setenv("TAVEL_FAKE_SETFOLDER_OUT", sj("/new/図面/").c_str(), 1);
        find<QPushButton>(w, "Button1")->click();
        QCOMPARE(std::string(getenv("TAVEL_FAKE_SETFOLDER_IN")), sj("/old/作図/"));
        QCOMPARE(e->text(), QStringLiteral("/new/図面/"));

        // A blank answer leaves the edit as it was.
        setenv("TAVEL_FAKE_SETFOLDER_OUT", "  ", 1);
        find<QPushButton>(w, "FolderSetB")->click();
        QCOMPARE(find<QLineEdit>(w, "DataPathE")->text(),
                 QString::fromStdString(base::toUtf8(m_settings.dataFolder)));
        unsetenv("TAVEL_FAKE_SETFOLDER_OUT");
    }

    // The temporary folder holds no Postool, so browsing shows exactly one message and keeps the
    // edit's text.
    void browseWithoutPostoolChangesNothing() {
        TMForm011* w = make(m_tmp->path());
        auto* e = find<QLineEdit>(w, "DKanriE");
        e->setText(QStringLiteral("/keep/"));
        find<QPushButton>(w, "Button4")->click();
        QCOMPARE(e->text(), QStringLiteral("/keep/"));
        QCOMPARE(m_prompter.shown.size(), std::size_t(1));
        QCOMPARE(m_prompter.shown.front().text, std::string("Postool.DLLがありません。"));
    }

    // internet is changed after make, so loadFromSettings must run for the window to enable
    // DialButton for kind 0. The missing dial library is reported as an Error.
    void dialSettingsWithoutLibrary() {
        TMForm011* w = make(m_tmp->path());
        m_settings.internet = 0;
        w->loadFromSettings();
        find<QPushButton>(w, "DialButton")->click();
        QCOMPARE(m_prompter.shown.size(), std::size_t(1));
        QCOMPARE(m_prompter.shown[0].text, std::string("Dialset.DLLがありません。"));
        QVERIFY(m_prompter.shown[0].kind == base::MessageKind::Error);
    }

    // Each button asks the desktop for one settings window, and the requests are recorded in click
    // order. When succeed is false, the message names the panel that could not be opened.
    void computerSettingsButtonsByTag() {
        TMForm011* w = make(m_tmp->path());
        for (const char* name : {"DisplayB", "ModemB", "OdbcB", "ControlB"})
            find<QPushButton>(w, name)->click();
        QCOMPARE(m_desktop.settings.size(), std::size_t(4));
        QVERIFY(m_desktop.settings[0] == SystemSettings::Display);
        QVERIFY(m_desktop.settings[3] == SystemSettings::ControlPanel);

        // A desktop that cannot open one says so.
        m_desktop.succeed = false;
        find<QPushButton>(w, "ControlB")->click();
        QCOMPARE(m_prompter.shown.back().text, std::string("「コントロールパネル」を開けません。"));
    }

    // With settingsWindows false, the four settings buttons and the two certificate-related
    // buttons are disabled and carry the same tooltip. The certificate is looked for under inst of
    // the program folder. A new window made for that folder enables SpeedButton7, which opens it
    // as a file: URL.
    void buttonsWithoutTheirSettingsOrCertificateAreDisabled() {
        m_desktop.settingsWindows = false;
        TMForm011* w = make(m_tmp->path());
        for (const char* name :
             {"DisplayB", "ModemB", "OdbcB", "ControlB", "IEButton", "SpeedButton7"}) {
            QVERIFY2(!find<QPushButton>(w, name)->isEnabled(), name);
            QCOMPARE(find<QPushButton>(w, name)->toolTip(),
                     QStringLiteral("この機能はこのインストールでは使用できません。"));
        }
        // With the certificate of the installation the button installs it.
        const auto certificate = m_tmp->path() / "prog" / "inst" / "client.p12";
        std::filesystem::create_directories(certificate.parent_path());
        std::ofstream(certificate) << "p12";
        w = make(m_tmp->path() / "prog");
        find<QPushButton>(w, "SpeedButton7")->click();
        QCOMPARE(m_desktop.opened,
                 QStringList{"file:" + QString::fromStdString(certificate.string())});
    }

    // RefeditBtn is hidden in this configuration, but click still runs its handler. The user ODBC
    // sources file appears in the temporary folder. The message separates its two parts with \r,
    // not \n.
    void odbcRegistrationWritesUserSourcesAndReports() {
        TMForm011* w = make(m_tmp->path() / "prog");
        find<QPushButton>(w, "RefeditBtn")->click();
        QVERIFY(std::filesystem::exists(m_tmp->path() / ".odbc.ini"));
        QCOMPARE(m_prompter.shown.size(), std::size_t(1));
        QCOMPARE(m_prompter.shown[0].text,
                 std::string("ＯＤＢＣの初期化が終了しました\r設定を有効にする為にはＷｉｎｄｏ"
                             "ｗｓを再起動してください。"));
    }

    // Shown as a top-level window, close succeeds and closeRequested is not emitted.
    void closingAsAWindowOfItsOwnClosesIt() {
        TMForm011* w = make(m_tmp->path());
        QSignalSpy spy(w, &TMForm011::closeRequested);
        w->show();
        QVERIFY(w->close()); // a window of its own closes normally
        QCOMPARE(spy.count(), 0);
    }

    // The mail window reads m_settings and writes Korvi.Ini in the temporary folder. Checking POP
    // authentication enables POP2E and sets popAuth to "1" at once. OK writes the SMTP_Server
    // keys, including a user ID the test never typed, so it comes from the settings given.
    void mailWindowReadsAndWritesKorviIni() {
        m_settings.smtp = "smtp.wide.jp";
        m_settings.popAuth = "0";
        TMForm017 mail(m_settings, m_tmp->path() / "Korvi.Ini", m_prompter);
        mail.show();
        auto* smtp = find<QLineEdit>(&mail, "SMTP1E");
        auto* pop = find<QCheckBox>(&mail, "PopCheckBox");
        QCOMPARE(smtp->text(), QStringLiteral("smtp.wide.jp"));
        QVERIFY(!pop->isChecked());
        QVERIFY(!find<QLineEdit>(&mail, "POP2E")->isEnabled());
        QCOMPARE(find<QLineEdit>(&mail, "POP3E")->echoMode(), QLineEdit::Password);
        pop->click();
        QVERIFY(find<QLineEdit>(&mail, "POP2E")->isEnabled());
        QCOMPARE(m_settings.popAuth, std::string("1"));
        smtp->setText(QStringLiteral("smtp.mine.jp"));
        find<QLineEdit>(&mail, "MAILE")->setText(QStringLiteral("me@mine.jp"));
        find<QPushButton>(&mail, "btnOk")->click();
        QCOMPARE(mail.result(), int(QDialog::Accepted));

        base::IniFile ini(m_tmp->path() / "Korvi.Ini");
        QCOMPARE(ini.readString("SMTP_Server", sj("ＳＭＴＰ")), std::string("smtp.mine.jp"));
        QCOMPARE(ini.readString("SMTP_Server", sj("メールアドレス")), std::string("me@mine.jp"));
        QCOMPARE(ini.readString("SMTP_Server", sj("ＰＯＰ認証")), std::string("1"));
        QCOMPARE(ini.readString("SMTP_Server", sj("ユーザＩＤ")), std::string("user001"));
    }

    // The lock only changes whether the server fields can be edited, so the window is never shown
    // here.
    void mailWindowLockedWhileMakerServerIsUsed() {
        TMForm017 mail(m_settings, m_tmp->path() / "Korvi.Ini", m_prompter);
        mail.setServerLocked(true);
        QVERIFY(!find<QLineEdit>(&mail, "SMTP1E")->isEnabled());
        QVERIFY(!find<QCheckBox>(&mail, "PopCheckBox")->isEnabled());
        mail.setServerLocked(false);
        QVERIFY(find<QLineEdit>(&mail, "SMTP1E")->isEnabled());
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test.
QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
