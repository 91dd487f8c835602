// The small dialogs of the part entry: use code, time and type choice.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "partentry/MUnit025.h"
#include "partentry/MUnit026.h"
#include "partentry/MUnitTim.h"
#include "partentry_fixture.h"

using namespace tavel;
using namespace tavel::ui::test;

// Opens each small dialog on its own, without a main window.
class TestEntryDialogs : public QObject {
    Q_OBJECT

private slots:
    // Opened on code V0012 with kind 1, the first radio button is checked, the eighth is disabled,
    // and the digits read 012. Switching to the second button changes only the prefix, giving
    // H0012.
    void useCodeDialogOpensOnTheCurrentCode() {
        ui::TMForm025 d("V0012", 1);
        QVERIFY(child<QRadioButton>(&d, "RadioButton1")->isChecked());
        QVERIFY(!child<QRadioButton>(&d, "RadioButton8")->isEnabled());
        QCOMPARE(child<QComboBox>(&d, "SecondCmb")->currentText(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>(&d, "DigitE")->text(), QStringLiteral("012"));
        child<QRadioButton>(&d, "RadioButton2")->click();
        QCOMPARE(child<QLabel>(&d, "BuiL")->text(), QStringLiteral("H0012"));
        QCOMPARE(d.code(), std::string("H0012"));

        // With kind 5 and no code, only the eighth button is usable. Typing 17 gives LA017, padded
        // to three digits.
        ui::TMForm025 corner("", 5);
        QVERIFY(child<QRadioButton>(&corner, "RadioButton8")->isChecked());
        QVERIFY(!child<QRadioButton>(&corner, "RadioButton1")->isEnabled());
        auto* digits = child<QLineEdit>(&corner, "DigitE");
        digits->selectAll();
        QTest::keyClicks(digits, QStringLiteral("17"));
        QCOMPARE(corner.code(), std::string("LA017"));
    }

    // A blank time opens at 09:00. Minute index 3 reads 15, and the hour list starts at 08.
    void timeDialogOpensAtNineOnABlankTime() {
        ui::TMFormTim d("  :  ");
        QCOMPARE(child<QComboBox>(&d, "HourCmb")->currentText(), QStringLiteral("09"));
        QCOMPARE(child<QComboBox>(&d, "MinCmb")->currentText(), QStringLiteral("00"));
        QCOMPARE(d.time(), std::string("09:00"));
        child<QComboBox>(&d, "MinCmb")->setCurrentIndex(3);
        QCOMPARE(child<QLabel>(&d, "TimeL")->text(), QStringLiteral("09:15"));
        QCOMPARE(child<QComboBox>(&d, "HourCmb")->itemText(0), QStringLiteral("08"));
    }

    // In fashion mode for this product at factory コハク, only TR1 and TR2 of the eleven kind buttons
    // are enabled, and TR10 is hidden. TR1 lists YA-TT01 first, and TR2 yields MA-TT01.
    void typeChoiceOfADProductAtKohaku() {
        EntryFixture fx;
        ui::TMForm026::Request r{partentry::TypeMode::Fashion, base::sj("ソレアＤＤＤファッション"),
                                 "0013", base::sj("コハク"), "120"};
        ui::TMForm026 d(r, fx.master, fx.prompter);
        QStringList enabled;
        for (int k = 1; k <= 11; ++k) {
            auto* radio = child<QRadioButton>(&d, ("TR" + std::to_string(k)).c_str());
            if (radio->isEnabled())
                enabled << radio->objectName();
        }
        QCOMPARE(enabled, (QStringList{"TR1", "TR2"}));
        QVERIFY(child<QRadioButton>(&d, "TR1")->isChecked());
        QCOMPARE(child<QComboBox>(&d, "TypeBox")->itemText(0), QStringLiteral("YA-TT01"));
        QVERIFY(child<QPushButton>(&d, "Bok")->isEnabled());
        child<QRadioButton>(&d, "TR2")->click();
        QCOMPARE(d.type(), std::string("MA-TT01"));
        QVERIFY(child<QRadioButton>(&d, "TR10")->isHidden());
    }

    // In coating mode, the kind group is disabled and three types are offered, with no message
    // shown.
    void typeChoiceOfACoatedProduct() {
        EntryFixture fx;
        ui::TMForm026::Request r{partentry::TypeMode::Coating, base::sj("ハルシーソレアＰＡ"),
                                 "0028", base::sj("アサギ"), "100"};
        ui::TMForm026 d(r, fx.master, fx.prompter);
        QVERIFY(!child<QGroupBox>(&d, "KindGroup")->isEnabled());
        auto* list = child<QComboBox>(&d, "TypeBox");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("HS-01"));
        QVERIFY(fx.prompter.shown.empty());
    }
};

QTEST_MAIN(TestEntryDialogs)
#include "dialogs_test.moc"
