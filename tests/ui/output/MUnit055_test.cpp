// The communication dialog TMForm055: what it offers for the active list, the "全ての項目"
// switch, the dealer it shows and the choice OK gives back.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "base/sjis.h"
#include "output/MUnit055.h"

using namespace tavel;

// Every test builds its dialog from the same input, category 4 with one dealer, so the expected
// button states all follow from that category.
class TestMUnit055 : public QObject {
    Q_OBJECT

    static output::SendDialogInput cornerListWithDealer() {
        output::DealerRecord dealer;
        dealer.name = base::sj("北代理店");
        dealer.storeName = base::sj("南取扱店");
        dealer.dealerCode = "0012";
        // The category comes first and the dealer second in the aggregate.
        return {4, dealer};
    }

private slots:
    void offersOnlyTheActiveListAndShowsTheDealer() {
        ui::TMForm055 dialog(cornerListWithDealer());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("通  信"));
        const char* names[] = {"TRB1", "TRB2", "TRB4", "TRB5", "TRB7"};
        for (const char* name : names) {
            auto* button = dialog.findChild<QRadioButton*>(name);
            QVERIFY(button);
            const bool corner = QByteArray(name) == "TRB5";
            // For category 4 only TRB5 is both enabled and checked; every other listed button is
            // disabled and unchecked.
            QCOMPARE(button->isEnabled(), corner);
            QCOMPARE(button->isChecked(), corner);
        }
        // TRB3 is hidden, not just disabled.
        QVERIFY(dialog.findChild<QRadioButton*>("TRB3")->isHidden());
        QCOMPARE(dialog.findChild<QLabel*>("L1")->text(), QStringLiteral("北代理店"));
        QCOMPARE(dialog.findChild<QLabel*>("L2")->text(), QStringLiteral("南取扱店"));
        QCOMPARE(dialog.findChild<QLabel*>("L3")->text(), QStringLiteral("0012"));
        // Before any input, choice() gives "0" for both the flag and the rc text.
        const output::SendChoice c = dialog.choice();
        QVERIFY(!c.all);
        QCOMPARE(c.category, 4);
        QCOMPARE(QString::fromStdString(c.sendFlag), QStringLiteral("0"));
        QCOMPARE(QString::fromStdString(c.sendRc), QStringLiteral("0"));
    }

    void allCategoriesSwitchTheRadioButtons() {
        ui::TMForm055 dialog(cornerListWithDealer());
        auto* all = dialog.findChild<QCheckBox*>("TCB1");
        QVERIFY(all && all->isEnabled());
        // Checking TCB1 disables the radio buttons and makes choice().all true.
        all->setChecked(true);
        QVERIFY(!dialog.findChild<QRadioButton*>("TRB5")->isEnabled());
        QVERIFY(dialog.choice().all);
        all->setChecked(false);
        // Unchecking enables TRB1 too, although it was disabled at first, so the category-only
        // state is not restored.
        QVERIFY(dialog.findChild<QRadioButton*>("TRB1")->isEnabled());
        QVERIFY(dialog.findChild<QRadioButton*>("TRB5")->isEnabled());
    }

    void digitsAndEnterBetweenThem() {
        ui::TMForm055 dialog(cornerListWithDealer());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* flag = dialog.findChild<QLineEdit*>("SosinfME");
        auto* rc = dialog.findChild<QLineEdit*>("SosinrcME");
        flag->setFocus();
        flag->selectAll();
        QTest::keyClicks(flag, "7");
        // Enter in the flag field moves focus to the rc field and leaves the dialog open, as the
        // visibility check at the end confirms.
        QTest::keyClick(flag, Qt::Key_Return);
        QVERIFY(rc->hasFocus());
        QTest::keyClicks(rc, "3");
        QCOMPARE(QString::fromStdString(dialog.choice().sendFlag), QStringLiteral("7"));
        QCOMPARE(QString::fromStdString(dialog.choice().sendRc), QStringLiteral("3"));
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(TestMUnit055)
#include "MUnit055_test.moc"
