/*
 * Shows prompts as modal QMessageBox dialogs. The message kind picks the icon and, when no caption
 * is given, a Japanese caption from captionOf. The Buttons value picks the standard buttons, and
 * the button clicked is mapped back to an Answer.
 */
#include "platform/QtPrompter.h"

#include <QMessageBox>

namespace tavel::ui {

QString captionOf(base::MessageKind kind) {
    switch (kind) {
    case base::MessageKind::Warning:
        return QStringLiteral("警告");
    case base::MessageKind::Information:
        return QStringLiteral("情報");
    case base::MessageKind::Confirmation:
        return QStringLiteral("確認");
    case base::MessageKind::Error:
        return QStringLiteral("エラー");
    }
    // Reached only for a value outside the enum; the box then gets an empty caption.
    return {};
}

base::Answer QtPrompter::ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                             const std::string& caption) {
    using base::Answer;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case base::MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case base::MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case base::MessageKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    case base::MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    }
    // Starts as Ok alone, so a Buttons value outside the switch still gives a box with one button.
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    switch (buttons) {
    case base::Buttons::Ok:
        standard = QMessageBox::Ok;
        break;
    case base::Buttons::OkCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case base::Buttons::Yes:
        standard = QMessageBox::Yes;
        break;
    case base::Buttons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        break;
    case base::Buttons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    // Messages break lines with CR as well as LF.
    QString body = QString::fromStdString(text);
    // CRLF is collapsed first so it stays one break; replacing lone CR first would turn "a\r\nb"
    // into two breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, caption.empty() ? captionOf(kind) : QString::fromStdString(caption), body,
                    standard, m_parent);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel and any result not listed above come back as Answer::Cancel.
    default:
        return Answer::Cancel;
    }
}

} // namespace tavel::ui
