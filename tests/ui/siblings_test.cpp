// The stand-ins of the sibling libraries Postool and Dbtool as the program folder holds them:
// each lookup shows a chooser, hands back what was chosen, and nothing on Cancel.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "base/sjis.h"
#include "config/sibling_library.h"
#include "project/info_lookups.h"

using namespace tavel;
namespace lookup = tavel::project::lookup;

namespace {

// Runs the call while the chooser it opens is handled by the given steps, then OK or Cancel.
struct Chooser {
    // What drive saw in the chooser. All fields stay empty if no modal dialog was active.
    QString objectName, title;
    QStringList rows; // the first column of the rows shown
    bool ok = false;  // OK could be pressed
};

// The zero-delay timer fires only once an event loop runs, which happens inside the modal chooser
// that call opens. The lambda then records the dialog, runs steps, reads the rows still visible,
// and presses OK or Cancel. That ends the dialog, so call returns and seen is filled.
Chooser drive(const std::function<void()>& call, const std::function<void(QDialog&)>& steps,
              bool accept) {
    Chooser seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.objectName = dialog->objectName();
        seen.title = dialog->windowTitle();
        auto* table = dialog->findChild<QTableWidget*>("ChoiceList");
        if (steps)
            steps(*dialog);
        // Rows are read after steps, so a search or selection made there is reflected. Hidden rows
        // are skipped, so only the rows a filter kept are reported.
        for (int r = 0; table && r < table->rowCount(); ++r)
            if (!table->isRowHidden(r))
                seen.rows << table->item(r, 0)->text();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // OK's enabled state is read before a button is pressed. A search that matched nothing
        // shows up as false.
        seen.ok = buttons->button(QDialogButtonBox::Ok)->isEnabled();
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    call();
    return seen;
}

// Selects each row whose first column matches. With duplicates, the last match stays selected.
void selectRowOf(QDialog& dialog, const QString& first) {
    auto* table = dialog.findChild<QTableWidget*>("ChoiceList");
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == first)
            table->selectRow(r);
}

} // namespace

class SiblingsTest : public QObject {
    Q_OBJECT

    const std::filesystem::path m_folder = TAVEL_SIBLINGS_DIR;

private slots:
    // With a code given, the chooser opens with only that code's row. OK fills the outputs in the
    // library's encoding, which toUtf8 decodes for comparison.
    void postalCodeSearchStartsFromTheCodeAndFillsTheAddress() {
        config::SiblingLibrary postool(m_folder, "Postool.Dll");
        QVERIFY(postool.loaded());
        auto* findZip = postool.function<lookup::AddressFn>("FindZip");
        QVERIFY(findZip);
        char code[lookup::kPostalCodeSize] = "900-0015";
        char prefecture[lookup::kPrefectureSize] = {}, city[lookup::kCitySize] = {};
        char street[lookup::kStreetSize] = {}, wind[lookup::kWindSpeedSize] = {};
        Chooser seen = drive([&] { findZip(code, prefecture, city, street, wind); }, {}, true);
        QCOMPARE(seen.title, QStringLiteral("郵便番号検索"));
        QCOMPARE(seen.rows, QStringList{"900-0015"});
        QCOMPARE(std::string(code), std::string("900-0015"));
        QCOMPARE(base::toUtf8(prefecture), std::string("沖縄県"));
        QCOMPARE(base::toUtf8(city), std::string("那覇市"));
        QCOMPARE(base::toUtf8(street), std::string("久茂地"));
        QCOMPARE(std::string(wind), std::string("46"));

        // Cancel: every output empty, as the window reads a cancelled search.
        drive([&] { findZip(code, prefecture, city, street, wind); }, {}, false);
        for (const char* out : {code, prefecture, city, street, wind})
            QCOMPARE(std::string(out), std::string());
    }

    // The row and the wind speed are both chosen inside the dialog. The combo offers 30 to 46 in
    // steps of 2, starts at 34, and the 36 chosen here is what comes back in wind.
    void addressChoiceOffersTheStandardsWindSpeeds() {
        config::SiblingLibrary postool(m_folder, "Postool.Dll");
        auto* select = postool.function<lookup::AddressFn>("SelectAddressKijyun");
        QVERIFY(select);
        char code[lookup::kPostalCodeSize] = {}, prefecture[lookup::kPrefectureSize] = {};
        char city[lookup::kCitySize] = {}, street[lookup::kStreetSize] = {};
        char wind[lookup::kWindSpeedSize] = {};
        QStringList speeds;
        Chooser seen = drive([&] { select(code, prefecture, city, street, wind); },
                             [&](QDialog& dialog) {
                                 selectRowOf(dialog, "100-0005");
                                 auto* speed = dialog.findChild<QComboBox*>("WindSpeedCmb");
                                 for (int i = 0; i < speed->count(); ++i)
                                     speeds << speed->itemText(i);
                                 QCOMPARE(speed->currentText(), QStringLiteral("34"));
                                 speed->setCurrentText("36");
                             },
                             true);
        QCOMPARE(seen.title, QStringLiteral("住所・基準風速の選択"));
        QVERIFY(seen.rows.size() > 10);
        QCOMPARE(speeds, (QStringList{"30", "32", "34", "36", "38", "40", "42", "44", "46"}));
        QCOMPARE(std::string(code), std::string("100-0005"));
        QCOMPARE(base::toUtf8(city), std::string("千代田区"));
        QCOMPARE(std::string(wind), std::string("36"));
    }

    // The chooser shows Roman numerals, and the chosen row comes back as its digit: Ⅱ gives "2"
    // with a return of 1. For FlowSodoKubun the height appears in the title. OK without a chosen
    // row takes Ⅲ, the row offered first. Cancel returns 0.
    void roughnessChoicesWithAndWithoutTheHeight() {
        config::SiblingLibrary postool(m_folder, "Postool.Dll");
        auto* select = postool.function<lookup::SelectSodoKubunFn>("SelectSodoKubun");
        auto* flow = postool.function<lookup::FlowSodoKubunFn>("FlowSodoKubun");
        QVERIFY(select && flow);
        char category[lookup::kRoughnessSize] = {};
        int chosen = 0;
        Chooser seen = drive([&] { chosen = select(category); },
                             [](QDialog& d) { selectRowOf(d, "Ⅱ"); }, true);
        QCOMPARE(seen.rows, (QStringList{"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ"}));
        QCOMPARE(chosen, 1);
        QCOMPARE(std::string(category), std::string("2"));

        seen = drive([&] { chosen = flow(category, 12.0); }, {}, true);
        QCOMPARE(seen.title, QStringLiteral("地表面粗度区分（建物高さ 12 m）"));
        QCOMPARE(chosen, 1);
        QCOMPARE(std::string(category), std::string("3")); // Ⅲ is offered first

        drive([&] { chosen = flow(category, 12.0); }, {}, false);
        QCOMPARE(chosen, 0);
    }

    // Kind "2" opens the list titled 元請 and kind "1" the one titled 設計. Text typed into SearchE
    // hides the rows that do not match, leaving one here, whose code and name come back.
    void designersAndContractorsFromTheirOwnLists() {
        config::SiblingLibrary dbtool(m_folder, "Dbtool.Dll");
        QVERIFY(dbtool.loaded());
        auto* selectData = dbtool.function<lookup::SelectDataFn>("SelectData");
        QVERIFY(selectData);
        char code[lookup::kPartyCodeSize] = {}, name[lookup::kPartyNameSize] = {};
        Chooser seen =
            drive([&] { selectData(code, name, "2"); },
                  [](QDialog& dialog) { dialog.findChild<QLineEdit*>("SearchE")->setText("東和"); },
                  true);
        QCOMPARE(seen.title, QStringLiteral("元請の検索"));
        QCOMPARE(seen.rows, QStringList{"20002"});
        QCOMPARE(std::string(code), std::string("20002"));
        QCOMPARE(base::toUtf8(name), std::string("東和工務店"));

        // A search that finds nothing leaves OK disabled; Cancel leaves both empty.
        seen = drive([&] { selectData(code, name, "1"); },
                     [](QDialog& d) { d.findChild<QLineEdit*>("SearchE")->setText("該当なし"); },
                     false);
        QCOMPARE(seen.title, QStringLiteral("設計の検索"));
        QVERIFY(seen.rows.isEmpty());
        QVERIFY(!seen.ok);
        QCOMPARE(std::string(code), std::string());
        QCOMPARE(std::string(name), std::string());
    }
};

QTEST_MAIN(SiblingsTest)
#include "siblings_test.moc"
