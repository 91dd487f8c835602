// Stand-in exports of Postool for the project information window: SelectDay shows a calendar,
// SelectSodoKubun a choice of the four surface roughness categories. The address and
// height-to-roughness lookups have no data here and answer as a cancelled search.
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>
#include <type_traits>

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

// Writes "1".."4" and returns 1 when a category was chosen, 0 on Cancel.
SIBLING_EXPORT int SelectSodoKubun(char* category) {
    if (!category || !QApplication::instance())
        return 0;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("SelectSodoKubun"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("SodoList"));
    list->addItems({
        QStringLiteral("1：海岸線・湖岸線など、極めて平坦で障害物がない区域"),
        QStringLiteral("2：田園地帯など、樹木や低層建築物が散在する区域"),
        QStringLiteral("3：樹木や低層建築物が多い区域、中層建築物が散在する区域"),
        QStringLiteral("4：中層建築物が多い都市の区域"),
    });
    list->setCurrentRow(2);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    addButtons(dialog, QStringLiteral("地表面粗度区分"), list);
    dialog.resize(460, 200);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return 0;
    std::string chosen(1, static_cast<char>('1' + list->currentRow()));
    siblings::copyToBuffer(chosen, category, lookup::kRoughnessSize);
    return 1;
}

// No roughness map here: nothing is chosen.
SIBLING_EXPORT int FlowSodoKubun(char* category, double) {
    clear(category);
    return 0;
}

// No postal code data here: every output stays empty, which the window reports as a cancelled
// search.
SIBLING_EXPORT void SelectAddressKijyun(char* postalCode, char* prefecture, char* city,
                                        char* street, char* windSpeed) {
    for (char* buffer : {postalCode, prefecture, city, street, windSpeed})
        clear(buffer);
}

SIBLING_EXPORT void FindZip(char* postalCode, char* prefecture, char* city, char* street,
                            char* windSpeed) {
    for (char* buffer : {postalCode, prefecture, city, street, windSpeed})
        clear(buffer);
}

static_assert(std::is_same_v<decltype(SelectDay), lookup::SelectDayFn>);
static_assert(std::is_same_v<decltype(SelectSodoKubun), lookup::SelectSodoKubunFn>);
static_assert(std::is_same_v<decltype(FlowSodoKubun), lookup::FlowSodoKubunFn>);
static_assert(std::is_same_v<decltype(SelectAddressKijyun), lookup::AddressFn>);
static_assert(std::is_same_v<decltype(FindZip), lookup::AddressFn>);
