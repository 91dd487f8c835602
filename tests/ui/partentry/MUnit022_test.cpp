// The corner part entry TMForm022 and the simple part entry TMForm021 driven from the keyboard.
#include <QPushButton>

#include "partentry/MUnit021.h"
#include "partentry/MUnit022.h"
#include "partentry_fixture.h"

using namespace tavel;
using namespace tavel::ui::test;

// Runs the corner entry window and the simple entry window for fittings and spare orders, each
// test on a fresh EntryFixture.
class TestCornerAndSimpleEntry : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EntryFixture> m_fx;
    std::unique_ptr<ui::PartEntryContext> m_context;

    // Waits until the window is active, because key and enter act on the widget in focus.
    template <typename W> void show(W& w) {
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("window not active");
        settle();
    }

    // Presses Enter and fails the test unless the focus has moved to the named field.
    void enterTo(const char* next) {
        enter();
        QCOMPARE(focused(), QString::fromLatin1(next));
    }

private slots:
    void init() {
        m_fx = std::make_unique<EntryFixture>();
        m_context = std::make_unique<ui::PartEntryContext>(m_fx->context());
    }

    void newCornerPartFromTheKeyboardAlone() {
        ui::TMForm022 w(*m_context, std::nullopt);
        show(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("コーナー部位データ入力（アサギ）"));
        // OK stays disabled until the required fields are filled.
        QVERIFY(!child<QPushButton>(&w, "Bok")->isEnabled());
        QCOMPARE(focused(), QStringLiteral("SHinmeiBox"));
        key(Qt::Key_Down); // ソレアコーナー, the first corner product
        enterTo("SCodeBox");
        // Choosing the product sets its code list to 0243.
        QCOMPARE(child<QComboBox>(&w, "SCodeBox")->currentText(), QStringLiteral("0243"));
        enterTo("AtumiBox");
        typeKeys("110");
        enter(); // not a corner thickness: Enter stays
        QCOMPARE(focused(), QStringLiteral("AtumiBox"));
        // The refused 110 is still in the edit, so it is selected first; otherwise the 100 would
        // be appended to it.
        child<QComboBox>(&w, "AtumiBox")->lineEdit()->selectAll();
        typeKeys("100");
        enterTo("BuiE");
        typeKeys("L1");
        enterTo("Kyoyo1E");
        // The allowable load arrives already set to 2400, so Enter keeps it.
        QCOMPARE(child<QLineEdit>(&w, "Kyoyo1E")->text(), QStringLiteral("2400"));
        for (const char* next : {"Kyoyo2E", "NDayE", "TimeE", "ESeki", "ForosiE"})
            enterTo(next);
        // Zero unloading places is accepted, and Enter goes on to OK.
        typeKeys("0");
        enterTo("Bok");
        QVERIFY(child<QPushButton>(&w, "Bok")->isEnabled());
        enter();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(m_fx->project.partCount(project::kCornerCategory), 1);
        const project::PartRecord& r = m_fx->project.part(project::kCornerCategory, 0);
        QCOMPARE(r.partName, std::string("L0001"));
        QCOMPARE(r.allowablePositiveLoad, 2400);
        QCOMPARE(r.thickness, 100);
        QCOMPARE(r.deliveryTime, std::string("09:00"));
        QCOMPARE(r.truckClassFlatBed, std::string("11"));
        // CPANEL.DAT, block 0243 L 100, load line 2400/0: length 2730, span 2130, anchor 500.
        QCOMPARE(r.rules.maxLength, 2730);
        QCOMPARE(r.rules.maxSupportSpan, 2130);
        QCOMPARE(r.rules.anchorMax, 500);
        QCOMPARE(r.rules.widthPitch, 100);
        QVERIFY(m_fx->prompter.shown.empty());
    }

    // Choosing this product enables the type list and sets the kana field to 1. Typing RI-01 is
    // refused when the focus leaves, and the focus is pulled back to TypeBox.
    void cornerTypeRuleRefusesAndKeepsTheFocus() {
        ui::TMForm022 w(*m_context, std::nullopt);
        show(w);
        auto* name = child<QComboBox>(&w, "SHinmeiBox");
        name->setCurrentIndex(name->findText(QStringLiteral("ＢＳアンカーコーナーファッション")));
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted here by hand.
        emit name->activated(name->currentIndex());
        settle();
        QVERIFY(child<QComboBox>(&w, "TypeBox")->isEnabled());
        QCOMPARE(child<QLineEdit>(&w, "SKanaBox")->text(), QStringLiteral("1"));
        child<QComboBox>(&w, "TypeBox")->setFocus();
        settle();
        QCOMPARE(child<QComboBox>(&w, "TypeBox")->currentText(), QStringLiteral("MA-TT05"));
        child<QComboBox>(&w, "TypeBox")->setEditText(QStringLiteral("RI-01"));
        child<QLineEdit>(&w, "BikoE")->setFocus();
        settle();
        QCOMPARE(focused(), QStringLiteral("TypeBox"));
        QCOMPARE(m_fx->prompter.shown.back().text,
                 std::string("内Ｒタイプは、ソレアコーナーしかありません！。"));
    }

    // For fittings, the type and length fields stay disabled, and every field keeps its default.
    void newFittingsPartFromTheKeyboardAlone() {
        ui::TMForm021 w(*m_context, project::kFittingsCategory, std::nullopt);
        show(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("金具・他データ 入力（アサギ）"));
        QVERIFY(!child<QComboBox>(&w, "TypeBox")->isEnabled());
        QVERIFY(!child<QLineEdit>(&w, "NagasaBox")->isEnabled());
        key(Qt::Key_Down);
        for (const char* next : {"SCodeBox", "NDayE", "TimeE", "ESeki", "ForosiE", "Bok"})
            enterTo(next);
        enter();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const project::PartRecord& r = m_fx->project.part(project::kFittingsCategory, 0);
        QCOMPARE(r.productCode, std::string("2210"));
        // A fittings part gets no length rules.
        QCOMPARE(r.rules.maxLength, 0);
        QCOMPARE(r.type1, std::string());
        QCOMPARE(r.multipleUnloading, std::string("0"));
        QCOMPARE(r.truckClassFlatBed, std::string("11"));
        // The default delivery date is stored as text, in the same form the command line entry
        // uses.
        QCOMPARE(r.deliveryDate, std::string("260327"));
    }

    // An existing spare-order part with two items opens for change at row 0. Choosing another
    // product must leave the category with no items.
    void changingTheProductOfAnOrderedLightPartRemovesItsItems() {
        project::PartRecord part;
        part.productCode = "0101";
        part.productName = base::sj("ソレアライト");
        part.deliveryDate = "260401";
        part.deliveryTime = "09:00";
        part.truckClassFlatBed = "11";
        part.multipleUnloading = "0";
        QVERIFY(m_fx->project.addPart(project::kSpareOrderCategory, part));
        project::CategoryDataRecord item;
        QVERIFY(m_fx->project.appendCategoryData(project::kSpareOrderCategory, item));
        QVERIFY(m_fx->project.appendCategoryData(project::kSpareOrderCategory, item));

        ui::TMForm021 w(*m_context, project::kSpareOrderCategory, 0);
        show(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("ソレアライト注文部位データ 修正（アサギ）"));
        // OK is disabled because a fashion product must have a type.
        key(Qt::Key_Down); // ソレアライトファッション: a fashion product needs a type
        QVERIFY(!child<QPushButton>(&w, "Bok")->isEnabled());
        for (const char* next : {"SCodeBox", "NDayE", "TimeE", "ESeki", "ForosiE", "TypeBox"})
            enterTo(next);
        // Down picks the first type, after which OK is enabled.
        key(Qt::Key_Down);
        enterTo("Bok");
        enter();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const project::PartRecord& r = m_fx->project.part(project::kSpareOrderCategory, 0);
        QCOMPARE(r.productCode, std::string("0103"));
        QVERIFY(!r.type1.empty());
        QCOMPARE(m_fx->project.sizeCount(project::kSpareOrderCategory), 0);
    }
};

QTEST_MAIN(TestCornerAndSimpleEntry)
#include "MUnit022_test.moc"
