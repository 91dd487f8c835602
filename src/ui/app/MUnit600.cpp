/*
 * Shows a progress dialog with an overall bar and an optional second bar for the steps within it.
 * The caller does its work on the GUI thread and drives both bars. setRange calls restart a bar at
 * 0, while the step calls advance it by one and stop at its maximum. Only the set calls pump the
 * event loop (without user input), so the dialog repaints between steps but the user cannot
 * interact.
 */
#include "app/MUnit600.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "config/shell_commands.h"

namespace tavel::ui {

namespace {
QProgressBar* makeBar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}
} // namespace

TMForm600::TMForm600(bool onlyOneBar, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MForm600"));
    setWindowTitle(QString::fromUtf8(config::kProgressCaption));
    // Only the title hint is set among the customized flags, so no close, minimize or maximize
    // button is requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(QString::fromUtf8(config::kProgressText), this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_bar = makeBar("Bar", this);
    m_bar2 = makeBar("Bar2", this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_bar2);
    m_bar2->setVisible(!onlyOneBar);
    resize(420, 120);
}

void TMForm600::setRange1(int count) {
    setOverall(0, count);
}
void TMForm600::setRange2(int count) {
    setStep(0, count);
}
void TMForm600::step1() {
    m_bar->setValue(std::min(m_bar->value() + 1, m_bar->maximum()));
}
void TMForm600::step2() {
    m_bar2->setValue(std::min(m_bar2->value() + 1, m_bar2->maximum()));
}

// A negative maximum counts as 0 and the position is clamped into range. For example,
// setOverall(7, 5) gives a range of 0..5 with the value 5.
void TMForm600::setOverall(int position, int maximum) {
    m_bar->setRange(0, std::max(maximum, 0));
    m_bar->setValue(std::clamp(position, 0, std::max(maximum, 0)));
    // The work runs on this thread: let the window paint between steps.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMForm600::setStep(int position, int maximum) {
    m_bar2->setRange(0, std::max(maximum, 0));
    m_bar2->setValue(std::clamp(position, 0, std::max(maximum, 0)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMForm600::setText(const std::string& utf8) {
    m_text->setText(QString::fromStdString(utf8));
}

} // namespace tavel::ui
