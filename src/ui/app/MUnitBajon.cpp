/*
 * Builds the version window: the application title and the splash version string in a column, then
 * a row of three buttons. The contact button opens a mailto: address and the home page button
 * opens the stored page; both read the value from the settings at the moment of the click and
 * convert it from CP932. Cancel closes the window.
 */
#include "app/MUnitBajon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "config/settings.h"
#include "config/shell_commands.h"
#include "platform/Desktop.h"
#include "platform/text.h"
#include "project/lifecycle.h"

namespace tavel::ui {

TMFormBajon::TMFormBajon(const config::Settings& settings, Desktop& desktop, const QString& version,
                         QWidget* parent)
    : QDialog(parent), m_settings(settings), m_desktop(desktop) {
    setObjectName(QStringLiteral("MFormBajon"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    // Closing the window also deletes it, so no pointer to it may be used once it has been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(project::kApplicationTitle), this);
    title->setObjectName(QStringLiteral("TitleL"));
    auto* versionLabel =
        new QLabel(QString::fromStdString(config::splashVersion(version.toStdString())), this);
    versionLabel->setObjectName(QStringLiteral("VersionL"));
    layout->addWidget(title);
    layout->addWidget(versionLabel);

    auto* buttons = new QHBoxLayout;
    auto* mail = new QPushButton(QStringLiteral("お問い合わせ"), this);
    mail->setObjectName(QStringLiteral("MailB"));
    auto* home = new QPushButton(QStringLiteral("ホームページ"), this);
    home->setObjectName(QStringLiteral("HomeB"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Bcan"));
    buttons->addWidget(mail);
    buttons->addWidget(home);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(mail, &QPushButton::clicked, this, [this] {
        // m_settings is a reference, so a contact changed in the settings window after this dialog
        // opened is the one mailed.
        m_desktop.openUrl(QUrl(QStringLiteral("mailto:") + fromCp932(m_settings.contact)));
    });
    connect(home, &QPushButton::clicked, this,
            [this] { m_desktop.openUrl(QUrl(fromCp932(m_settings.homePage))); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

} // namespace tavel::ui
