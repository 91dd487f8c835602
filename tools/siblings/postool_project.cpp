// Stand-in exports of Postool for the project information window: SelectDay shows a calendar,
// SelectSodoKubun and FlowSodoKubun a choice of the four surface roughness categories,
// SelectAddressKijyun and FindZip a choice of places from a sample of postal codes of our own
// with their base wind speeds.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>
#include <type_traits>

#include "chooser.h"
#include "cp932.h"
#include "project/info_lookups.h"

#define SIBLING_EXPORT extern "C" __attribute__((visibility("default")))

namespace lookup = tavel::project::lookup;

namespace {

// yymmdd of the years 2000 to 2099, as the program keeps dates; anything else is no date.
QDate dateOf(const char* yymmdd) {
    if (std::strlen(yymmdd) != 6)
        return {};
    return QDate::fromString(QStringLiteral("20") + QString::fromLatin1(yymmdd, 6),
                             QStringLiteral("yyyyMMdd"));
}

void addButtons(QDialog& dialog, const QString& title, QWidget* content) {
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(content);
    layout->addWidget(buttons);
}

void clear(char* buffer) {
    if (buffer)
        buffer[0] = '\0';
}

} // namespace

// The date in the buffer is preselected (today when it is none); OK writes the chosen date as
// yymmdd, Cancel leaves the buffer as it was.
SIBLING_EXPORT void SelectDay(char* date) {
    if (!date || !QApplication::instance())
        return;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("SelectDay"));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setMinimumDate(QDate(2000, 1, 1));
    calendar->setMaximumDate(QDate(2099, 12, 31));
    QDate start = dateOf(date);
    calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    addButtons(dialog, QStringLiteral("日付選択"), calendar);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string chosen = calendar->selectedDate().toString(QStringLiteral("yyMMdd")).toStdString();
    siblings::copyToBuffer(chosen, date, lookup::kDateSize);
}

namespace {

// The four surface roughness categories of the building standard, shown with their sense.
const QStringList& roughnessRows() {
    static const QStringList rows = {
        QStringLiteral("極めて平坦で障害物がない区域（特定行政庁が定める区域）"),
        QStringLiteral("Ⅰ・Ⅳ以外で、海岸線や湖岸線に近いなど障害物の少ない区域"),
        QStringLiteral("Ⅰ・Ⅱ・Ⅳ以外の区域（樹木や低層建築物が多い一般の区域）"),
        QStringLiteral("都市化が極めて著しい区域（特定行政庁が定める区域）"),
    };
    return rows;
}

// The category chosen ("1".."4") into the 2-byte buffer; 1 when one was chosen, 0 on Cancel.
int chooseRoughness(char* category, const QString& title) {
    siblings::ChooserContent content;
    content.objectName = QStringLiteral("SelectSodoKubun");
    content.title = title;
    content.headers = {QStringLiteral("区分"), QStringLiteral("区域")};
    const QStringList numerals = {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"),
                                  QStringLiteral("Ⅳ")};
    for (int i = 0; i < 4; ++i)
        content.rows.push_back({numerals[i], roughnessRows()[i]});
    content.preselected = 2;
    content.searchable = false;
    const std::optional<int> row = siblings::choose(content);
    if (!row)
        return 0;
    siblings::copyToBuffer(std::string(1, static_cast<char>('1' + *row)), category,
                           lookup::kRoughnessSize);
    return 1;
}

// A sample of postal codes of our own with the base wind speed of each place (m/s).
struct Place {
    const char* code;
    const char* prefecture;
    const char* city;
    const char* street;
    const char* windSpeed;
};
constexpr Place kPlaces[] = {
    {"060-0001", "北海道", "札幌市中央区", "北一条西", "32"},
    {"980-0811", "宮城県", "仙台市青葉区", "一番町", "32"},
    {"330-0063", "埼玉県", "さいたま市浦和区", "高砂", "32"},
    {"260-0013", "千葉県", "千葉市中央区", "中央", "38"},
    {"100-0005", "東京都", "千代田区", "丸の内", "34"},
    {"160-0023", "東京都", "新宿区", "西新宿", "34"},
    {"231-0023", "神奈川県", "横浜市中区", "山下町", "34"},
    {"950-0087", "新潟県", "新潟市中央区", "東大通", "32"},
    {"460-0008", "愛知県", "名古屋市中区", "栄", "34"},
    {"600-8216", "京都府", "京都市下京区", "東塩小路町", "32"},
    {"530-0001", "大阪府", "大阪市北区", "梅田", "34"},
    {"650-0021", "兵庫県", "神戸市中央区", "三宮町", "34"},
    {"730-0011", "広島県", "広島市中区", "基町", "32"},
    {"760-0019", "香川県", "高松市", "サンポート", "34"},
    {"780-0870", "高知県", "高知市", "本町", "38"},
    {"812-0011", "福岡県", "福岡市博多区", "博多駅前", "34"},
    {"890-0053", "鹿児島県", "鹿児島市", "中央町", "38"},
    {"900-0015", "沖縄県", "那覇市", "久茂地", "46"},
    {"907-0004", "沖縄県", "石垣市", "登野城", "46"},
};

// The base wind speeds of the building standard.
const QStringList& windSpeeds() {
    static const QStringList speeds = {"30", "32", "34", "36", "38", "40", "42", "44", "46"};
    return speeds;
}

// The address chooser: a place of the sample, with its base wind speed, which the user may set
// to another value of the standard. Cancel leaves every output empty (a cancelled search).
void chooseAddress(char* postalCode, char* prefecture, char* city, char* street, char* windSpeed,
                   const QString& title, const QString& search) {
    for (char* buffer : {postalCode, prefecture, city, street, windSpeed})
        clear(buffer);
    siblings::ChooserContent content;
    content.objectName = QStringLiteral("SelectAddress");
    content.title = title;
    content.headers = {QStringLiteral("郵便番号"), QStringLiteral("住所"), QStringLiteral("基準風速")};
    for (const Place& p : kPlaces)
        content.rows.push_back({QString::fromUtf8(p.code),
                             QString::fromUtf8(p.prefecture) + QString::fromUtf8(p.city) +
                                 QString::fromUtf8(p.street),
                             QString::fromUtf8(p.windSpeed)});
    content.search = search;
    // The list lives as long as the dialog; the speed chosen in it outlives both.
    QComboBox* speed = nullptr;
    QString chosenSpeed;
    content.extra = [&speed, &chosenSpeed](QWidget* parent) {
        auto* row = new QWidget(parent);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("基準風速（m/s）："), row));
        speed = new QComboBox(row);
        speed->setObjectName(QStringLiteral("WindSpeedCmb"));
        speed->addItems(windSpeeds());
        QObject::connect(speed, &QComboBox::currentTextChanged,
                         [&chosenSpeed](const QString& text) { chosenSpeed = text; });
        layout->addWidget(speed);
        layout->addStretch();
        return row;
    };
    content.rowChosen = [&speed](int row) {
        if (speed)
            speed->setCurrentText(QString::fromUtf8(kPlaces[row].windSpeed));
    };
    const std::optional<int> row = siblings::choose(content);
    if (!row)
        return;
    const Place& p = kPlaces[*row];
    siblings::copyToBuffer(siblings::toCp932(p.code), postalCode, lookup::kPostalCodeSize);
    siblings::copyToBuffer(siblings::toCp932(p.prefecture), prefecture, lookup::kPrefectureSize);
    siblings::copyToBuffer(siblings::toCp932(p.city), city, lookup::kCitySize);
    siblings::copyToBuffer(siblings::toCp932(p.street), street, lookup::kStreetSize);
    siblings::copyToBuffer(chosenSpeed.isEmpty() ? std::string(p.windSpeed)
                                                 : chosenSpeed.toStdString(),
                           windSpeed, lookup::kWindSpeedSize);
}

} // namespace

// Writes "1".."4" and returns 1 when a category was chosen, 0 on Cancel.
SIBLING_EXPORT int SelectSodoKubun(char* category) {
    if (!category)
        return 0;
    return chooseRoughness(category, QStringLiteral("地表面粗度区分"));
}

// The same choice, with the building height in the caption for the user to weigh it.
SIBLING_EXPORT int FlowSodoKubun(char* category, double height) {
    if (!category)
        return 0;
    return chooseRoughness(
        category,
        QStringLiteral("地表面粗度区分（建物高さ %1 m）").arg(QString::number(height, 'g', 4)));
}

// Choose a place by its address; all five buffers are outputs.
SIBLING_EXPORT void SelectAddressKijyun(char* postalCode, char* prefecture, char* city,
                                        char* street, char* windSpeed) {
    chooseAddress(postalCode, prefecture, city, street, windSpeed,
                  QStringLiteral("住所・基準風速の選択"), QString());
}

// The postal code in its buffer (when any) starts the search.
SIBLING_EXPORT void FindZip(char* postalCode, char* prefecture, char* city, char* street,
                            char* windSpeed) {
    const QString code =
        postalCode ? QString::fromStdString(siblings::toUtf8(postalCode)).trimmed() : QString();
    chooseAddress(postalCode, prefecture, city, street, windSpeed, QStringLiteral("郵便番号検索"),
                  code);
}

static_assert(std::is_same_v<decltype(SelectDay), lookup::SelectDayFn>);
static_assert(std::is_same_v<decltype(SelectSodoKubun), lookup::SelectSodoKubunFn>);
static_assert(std::is_same_v<decltype(FlowSodoKubun), lookup::FlowSodoKubunFn>);
static_assert(std::is_same_v<decltype(SelectAddressKijyun), lookup::AddressFn>);
static_assert(std::is_same_v<decltype(FindZip), lookup::AddressFn>);
