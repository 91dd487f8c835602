/*
 * Asks for the detail password before changes are allowed. The constructor lays out a masked line
 * edit, the version label and OK/Cancel. OK runs the overridden accept, which checks the typed
 * text with isDetailPassword against the clock's current time and the program version. Only a
 * matching password lets the dialog close as Accepted. unlockDetails builds the dialog on the
 * stack, runs it modally and reports that outcome.
 */
#include "partentry/MUnit029.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "partentry/part_dialogs.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm029::TMForm029(base::Prompter& prompter, base::Clock& clock, std::string programVersion,
                     QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_clock(clock), m_version(std::move(programVersion)) {
    setObjectName(QStringLiteral("TMForm029"));
    setWindowTitle(QStringLiteral("詳細変更"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("パスワードを入力して下さい。")));
    m_EPass = named(new QLineEdit, "EPass");
    m_EPass->setEchoMode(QLineEdit::Password);
    m_EPass->setMaxLength(16);
    layout->addWidget(m_EPass);
    layout->addWidget(new QLabel(QStringLiteral("パスワードは最寄りの事業所まで")));
    layout->addWidget(new QLabel(QStringLiteral("お問い合わせ下さい。")));
    layout->addWidget(named(
        new QLabel(QStringLiteral("Version ") + QString::fromStdString(m_version)), "VersionL"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Bok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Bcan"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    layout->addWidget(buttons);
    // OK is routed to the overridden accept, so the password check runs before the dialog can
    // close; Cancel goes straight to QDialog::reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &TMForm029::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_EPass->setFocus();
}

void TMForm029::accept() {
    // The text is converted to CP932 before the check, and the time is read from the injected
    // clock at the moment OK is pressed, not when the dialog opened.
    if (!partentry::isDetailPassword(toCp932(m_EPass->text()), m_clock.now(), m_version)) {
        m_prompter.warn("パスワードが違います。");
        // A wrong password keeps the dialog open with the text selected, so the next typing
        // replaces it.
        m_EPass->setFocus();
        m_EPass->selectAll();
        return;
    }
    QDialog::accept();
}

bool unlockDetails(base::Prompter& prompter, base::Clock& clock, const std::string& programVersion,
                   QWidget* parent) {
    TMForm029 dialog(prompter, clock, programVersion, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tavel::ui
