/*
 * Builds the splash window: an optional start bitmap from the program folder, the application
 * title in 18-point type and the splash version, stacked and centred. start() shows and raises the
 * window and arms a single-shot timer that closes it one second later. A mouse press closes it at
 * once.
 */
#include "app/MUnitTitle.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "config/shell_commands.h"
#include "project/lifecycle.h"

namespace tavel::ui {

TMFormTitle::TMFormTitle(const std::filesystem::path& programFolder, const QString& version,
                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MFormTitle"));
    setWindowTitle(QStringLiteral("KORVI"));
    // Only a title bar is requested, without the usual window buttons, so the timer or a click is
    // what closes the splash.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    QPixmap bitmap(QString::fromStdString((programFolder / "材注ｽﾀｰﾄ.bmp").string()));
    // A missing or unreadable file gives a null pixmap. The label is then hidden, and a hidden
    // widget takes no room in the layout.
    m_hasBitmap = !bitmap.isNull();
    if (m_hasBitmap)
        picture->setPixmap(bitmap);
    picture->setVisible(m_hasBitmap);
    picture->setAlignment(Qt::AlignCenter);

    auto* title = new QLabel(QString::fromUtf8(project::kApplicationTitle), this);
    title->setObjectName(QStringLiteral("TitleL"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(18);
    title->setFont(big);

    auto* versionLabel =
        new QLabel(QString::fromStdString(config::splashVersion(version.toStdString())), this);
    versionLabel->setObjectName(QStringLiteral("VersionL"));
    versionLabel->setAlignment(Qt::AlignCenter);

    layout->addWidget(picture);
    layout->addWidget(title);
    layout->addWidget(versionLabel);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Fires once, 1000 ms after start(), and its timeout calls close().
    m_timer->setSingleShot(true);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &QDialog::close);
}

void TMFormTitle::start() {
    show();
    raise();
    m_timer->start();
}

void TMFormTitle::mousePressEvent(QMouseEvent*) {
    close();
}

} // namespace tavel::ui
