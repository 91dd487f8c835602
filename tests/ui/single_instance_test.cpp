// The single-instance rule and the font faces of the forms.
#include <QFontInfo>
#include <QLabel>
#include <QtTest>

#include "app/SingleInstance.h"
#include "platform/Fonts.h"

using namespace tavel::ui;

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void secondStartEndsAndSignalsTheFirst() {
        const QString name =
            QStringLiteral("KorviApplicationTest%1").arg(QCoreApplication::applicationPid());
        SingleInstance first(name);
        QVERIFY(first.claim());
        QSignalSpy activated(&first, &SingleInstance::activationRequested);

        SingleInstance second(name);
        QVERIFY(!second.claim());
        QVERIFY(activated.wait(5000));
        QCOMPARE(activated.count(), 1);
    }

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

    void documentedFacesRenderWithTheIpaFonts() {
        installFontSubstitutions();
        struct Face {
            const char* documented;
            const char* here;
        };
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
        for (QChar c : QStringLiteral("旧データ変換ツールｿﾚｱ"))
            QVERIFY(metrics.inFont(c));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
