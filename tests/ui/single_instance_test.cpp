// Platform pieces of the shell: the single-instance rule, the font faces of the forms and Qt's
// own texts in Japanese.
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <unistd.h>

#include "app/SingleInstance.h"
#include "platform/Fonts.h"
#include "platform/Japanese.h"

using namespace tavel::ui;

// The slots share no state: each test makes its own SingleInstance objects, and names built from
// the process id keep two runs of this test on one machine from meeting.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // The second claim on the same name must fail and must make the first object emit
    // activationRequested exactly once.
    void secondStartEndsAndSignalsTheFirst() {
        const QString name =
            QStringLiteral("KorviApplicationTest%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(name);
        QVERIFY(first.claim());
        QSignalSpy activated(&first, &SingleInstance::activationRequested);

        SingleInstance second(name);
        QVERIFY(!second.claim());
        // wait runs the event loop until the signal arrives or 5000 ms pass, since the first
        // object can only react while events are processed; the count check then rules out a
        // repeated signal.
        QVERIFY(activated.wait(5000));
        QCOMPARE(activated.count(), 1);
    }

    // An empty display adds no suffix, and slashes in a display path become underscores, e.g.
    // "/run/user/1000/wayland-0" gives "-_run_user_1000_wayland-0".
    void eachUserAndDisplayHasItsOwnInstance() {
        QCOMPARE(instanceName("1000", ":0"), QStringLiteral("KorviApplication-1000-:0"));
        QCOMPARE(instanceName("1000", ""), QStringLiteral("KorviApplication-1000"));
        QCOMPARE(instanceName("1000", "/run/user/1000/wayland-0"),
                 QStringLiteral("KorviApplication-1000-_run_user_1000_wayland-0"));
        QVERIFY(instanceName("1000", ":0") != instanceName("1001", ":0"));
        QVERIFY(instanceName("1000", ":0") != instanceName("1000", ":1"));

        // DISPLAY is saved and put back afterwards; isNull tells an unset variable from an empty
        // one, so an unset DISPLAY is unset again rather than left empty.
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":7");
        QCOMPARE(currentInstanceName(),
                 instanceName(QString::number(::getuid()), QStringLiteral(":7")));
        if (display.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display);

        // A program on another display is not found: both start.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        SingleInstance onFirst(instanceName(pid, ":0"));
        SingleInstance onSecond(instanceName(pid, ":1"));
        // The two names differ only in the display part, so both claims must succeed while both
        // objects live.
        QVERIFY(onFirst.claim());
        QVERIFY(onSecond.claim());
    }

    // The first object claims and is destroyed at the end of the inner block; a new object must
    // still be able to claim the same name.
    void aStaleSocketDoesNotBlockTheFirstStart() {
        const QString name =
            QStringLiteral("KorviApplicationStale%1").arg(QCoreApplication::applicationPid());
        {
            SingleInstance crashed(name);
            QVERIFY(crashed.claim());
        }
        SingleInstance next(name);
        QVERIFY(next.claim());
    }

    void qtsOwnTextsAreJapanese() {
        // The widgets below are built after the call, so their texts show whether the installed
        // translation took effect.
        QVERIFY(installJapanese(*QCoreApplication::instance()));
        // Message-box and dialog buttons.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("いいえ(&N)"));
        // The calendar names its months and days in Japanese.
        QCOMPARE(QLocale().monthName(4), QStringLiteral("4月"));
        QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("月"));
        // Texts the translation of this Qt lacks.
        QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("フォルダ"));
        // The file dialog of Qt's own.
        QFileDialog dialog;
        // The label texts of the widget dialog are joined for the check and listed with '|' in the
        // failure message.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QStringList texts;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.join(' ').contains(QStringLiteral("ファイル")), qPrintable(texts.join('|')));
        // The system menu of a window inside the main window.
        QMdiArea area;
        // The area adopts the new widget in a sub-window, whose system menu is read next.
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        QStringList items;
        for (QAction* a : sub->systemMenu()->actions())
            items << a->text();
        QVERIFY2(items.join(' ').contains(QStringLiteral("閉じる")), qPrintable(items.join('|')));
    }

    void documentedFacesRenderWithTheIpaFonts() {
        // Must run first, since both QFont::substitute and the font matching in QFontInfo read the
        // substitution table it fills.
        installFontSubstitutions();
        struct Face {
            const char* documented;
            const char* here;
        };
        // Each full-width face name must map to the face given here: compared case-insensitively
        // for the substitution, exactly for the family that QFontInfo reports as actually matched.
        for (const Face& f :
             {Face{"ＭＳ ゴシック", "IPAGothic"}, Face{"ＭＳ Ｐゴシック", "IPAPGothic"},
              Face{"ＭＳ Ｐ明朝", "IPAPMincho"}}) {
            QCOMPARE(QFont::substitute(QString::fromUtf8(f.documented)).toLower(),
                     QString::fromLatin1(f.here).toLower());
            QFont font(QString::fromUtf8(f.documented), 9);
            QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(f.here));
        }
        // Japanese text has glyphs in the form font.
        QFontMetrics metrics(formFont());
        // Kanji, full-width katakana and half-width katakana must all have a glyph in the form
        // font.
        for (QChar c : QStringLiteral("旧データ変換ツールｿﾚｱ"))
            QVERIFY(metrics.inFont(c));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
