/*
 * Lets the user pick a time from an hour and a minute combo box. The constructor fills both with
 * partentry's item lists and seeds their edit text from openTimeDialog on the given time. rebuild
 * recomputes m_time with timeText whenever either text changes and shows it in the label. The only
 * button, 終了, accepts the dialog, and the caller reads time() afterwards.
 */
#include "partentry/MUnitTim.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "partentry/part_dialogs.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

namespace {

// Builds an editable combo box where at most two characters can be typed, or an item picked;
// NoInsert keeps typed values out of the list.
QComboBox* twoDigitList(const char* name, const std::vector<std::string>& items) {
    auto* list = named(new QComboBox, name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->lineEdit()->setMaxLength(2);
    // The pattern \d{0,2} also allows empty text, so a cleared box reaches timeText as an empty
    // string.
    list->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), list));
    for (const std::string& item : items)
        list->addItem(QString::fromStdString(item));
    return list;
}

} // namespace

TMFormTim::TMFormTim(const std::string& time, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMFormTim"));
    setWindowTitle(QStringLiteral("おやじ時刻入力"));
    setModal(true);
    auto* g = new QGridLayout(this);
    m_hour = twoDigitList("HourCmb", partentry::hourItems());
    m_minute = twoDigitList("MinCmb", partentry::minuteItems());
    m_shown = named(new QLabel, "TimeL");
    auto* close = named(new QPushButton(QStringLiteral("終了")), "Bend");
    close->setDefault(true);
    g->addWidget(new QLabel(QStringLiteral("時刻")), 0, 0);
    g->addWidget(m_hour, 0, 1);
    g->addWidget(new QLabel(QStringLiteral(":")), 0, 2);
    g->addWidget(m_minute, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("２桁数字")), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("５分単位")), 1, 3);
    g->addWidget(m_shown, 2, 0, 1, 3);
    g->addWidget(close, 2, 3);

    const partentry::TimeDialog start = partentry::openTimeDialog(time);
    m_hour->setEditText(QString::fromStdString(start.hour));
    m_minute->setEditText(QString::fromStdString(start.minute));
    // rebuild runs once here so m_time holds the starting time even if nothing is changed; the
    // setEditText calls above come before the connects, so they do not trigger rebuild themselves.
    rebuild();
    connect(m_hour, &QComboBox::currentTextChanged, this, [this] { rebuild(); });
    connect(m_minute, &QComboBox::currentTextChanged, this, [this] { rebuild(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_hour->setFocus();
}

void TMFormTim::rebuild() {
    m_time = partentry::timeText(toCp932(m_hour->currentText()), toCp932(m_minute->currentText()));
    m_shown->setText(fromCp932(m_time));
}

} // namespace tavel::ui
