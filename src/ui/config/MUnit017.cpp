/*
 * A modal dialog that edits the mail settings held in the file at m_korviIni: the SMTP server, the
 * POP-before-SMTP flag, the user ID, the password and the mail address. Every time the dialog is
 * shown, load rereads the file through readMailSettings and converts each CP932 string for
 * display. Save converts the fields back and writes them with writeMailSettings. If that fails,
 * the prompter shows the error and the dialog stays open; only a successful write accepts it. The
 * POP check box also writes the program-wide popAuth value in Settings.
 */
#include "config/MUnit017.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "config/mail_settings.h"
#include "config/settings.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm017::TMForm017(config::Settings& settings, std::filesystem::path korviIni,
                     base::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_korviIni(std::move(korviIni)), m_prompter(prompter) {
    setObjectName(QStringLiteral("MForm017"));
    setWindowTitle(QStringLiteral("KORVIインターネットメール設定"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_smtp = named(new QLineEdit(this), "SMTP1E");
    m_pop = named(new QCheckBox(QStringLiteral("ユーザ認証が必要な場合(POP Before SMTP)"), this),
                  "PopCheckBox");
    m_user = named(new QLineEdit(this), "POP2E");
    m_password = named(new QLineEdit(this), "POP3E");
    // The password is echoed as masked characters only; the text itself is stored and saved
    // unchanged.
    m_password->setEchoMode(QLineEdit::Password);
    m_mail = named(new QLineEdit(this), "MAILE");
    grid->addWidget(new QLabel(QStringLiteral("SMTPサーバー（送信）："), this), 0, 0);
    grid->addWidget(m_smtp, 0, 1);
    grid->addWidget(m_pop, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ユーザーID："), this), 2, 0);
    grid->addWidget(m_user, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("パスワード："), this), 3, 0);
    grid->addWidget(m_password, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("あなたのﾒｰﾙｱﾄﾞﾚｽ ："), this), 4, 0);
    grid->addWidget(m_mail, 4, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* ok = named(new QPushButton(QStringLiteral("保存"), this), "btnOk");
    auto* cancel = named(new QPushButton(QStringLiteral("キャンセル"), this), "Button1");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The filter lets Return in the SMTP field move to the next field instead of reaching the
    // dialog's buttons.
    m_smtp->installEventFilter(this);
    connect(m_pop, &QCheckBox::toggled, this, &TMForm017::popChecked);
    connect(ok, &QPushButton::clicked, this, &TMForm017::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the server and the POP check box are locked; the user and password fields stay under
// popChecked's control.
void TMForm017::setServerLocked(bool locked) {
    m_smtp->setEnabled(!locked);
    m_pop->setEnabled(!locked);
}

// Loading on every show means that reopening the dialog drops any edits that were not saved.
void TMForm017::showEvent(QShowEvent* event) {
    load();
    QDialog::showEvent(event);
}

void TMForm017::load() {
    const config::MailSettings mail = config::readMailSettings(m_korviIni, m_settings);
    m_smtp->setText(fromCp932(mail.smtp));
    m_mail->setText(fromCp932(mail.mailAddress));
    m_user->setText(fromCp932(mail.userId));
    m_password->setText(fromCp932(mail.userPassword));
    m_pop->setChecked(mail.popAuth);
    // setChecked emits toggled only when the state changes, so this direct call makes the enabled
    // fields match even when the box already had that value.
    popChecked(mail.popAuth);
}

void TMForm017::popChecked(bool checked) {
    m_user->setEnabled(checked);
    m_password->setEnabled(checked);
    // Only the checked state writes "1" here; the "0" for an unchecked box is written by save.
    if (checked)
        m_settings.popAuth = "1";
}

void TMForm017::save() {
    m_settings.popAuth = m_pop->isChecked() ? "1" : "0";
    config::MailSettings mail{toCp932(m_smtp->text()), toCp932(m_mail->text()),
                              toCp932(m_user->text()), toCp932(m_password->text()),
                              m_pop->isChecked()};
    // On failure the dialog is not accepted, so the user can correct the fields and try again.
    if (auto saved = config::writeMailSettings(m_korviIni, mail); !saved) {
        m_prompter.error(saved.error());
        return;
    }
    accept();
}

bool TMForm017::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_smtp && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true consumes the key, so it never reaches the dialog's default-button
            // handling.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavel::ui
