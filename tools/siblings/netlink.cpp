// Stand-in of the panel delivery calendar library Netlink: SelectDay shows a month calendar
// for the delivery date of a panel part, headed with the factory that delivers.
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <cstring>
#include <type_traits>

#include "config/sibling_exports.h"
#include "cp932.h"

#define SIBLING_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The five factories by number, as the program numbers them.
const char* const kFactories[] = {"アサギ", "ナギ", "ミヤビ", "コハク", "ツバキ"};

QString factoryText(int factory) {
    if (factory >= 1 && factory <= 5)
        return QStringLiteral("出荷工場：") + QString::fromUtf8(kFactories[factory - 1]);
    return QStringLiteral("出荷工場：指定なし");
}

} // namespace

// The date in the buffer (yymmdd, 2000-2099) is preselected, else today; days before today
// cannot be chosen. OK writes the chosen day as yymmdd; Cancel leaves the buffer as it was.
SIBLING_EXPORT void SelectDay(char* date, int factory) {
    if (!date || !QApplication::instance())
        return;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("NetlinkSelectDay"));
    dialog.setWindowTitle(QStringLiteral("納入日の選択"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(factoryText(factory)));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setMinimumDate(QDate::currentDate());
    calendar->setMaximumDate(QDate(2099, 12, 31));
    QTextCharFormat sunday;
    sunday.setForeground(Qt::red);
    calendar->setWeekdayTextFormat(Qt::Sunday, sunday);
    QDate given;
    if (std::strlen(date) == 6)
        given = QDate::fromString(QStringLiteral("20") + QString::fromLatin1(date, 6),
                                  QStringLiteral("yyyyMMdd"));
    calendar->setSelectedDate(given.isValid() ? given : QDate::currentDate());
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string chosen =
        calendar->selectedDate().toString(QStringLiteral("yyMMdd")).toStdString();
    siblings::copyToBuffer(chosen, date, tavel::config::kNetlinkDateSize);
}

static_assert(std::is_same_v<decltype(SelectDay), tavel::config::NetlinkSelectDayFn>);
