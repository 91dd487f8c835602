#include "app/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace tavel::ui {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr char kActivate[] = "activate\n";
} // namespace

QString instanceName(const QString& user, const QString& display) {
    QString name = QString::fromLatin1(kInstanceName) + QLatin1Char('-') + user;
    if (!display.isEmpty())
        name += QLatin1Char('-') + display;
    // The name becomes a socket file in the temporary folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

QString currentInstanceName() {
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    return instanceName(QString::number(::getuid()), display);
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)) {}

SingleInstance::~SingleInstance() {
    if (m_server)
        m_server->close();
}

bool SingleInstance::claim() {
    QLocalSocket other;
    other.connectToServer(m_name);
    if (other.waitForConnected(kConnectTimeoutMs)) {
        other.write(kActivate);
        other.waitForBytesWritten(kConnectTimeoutMs);
        other.disconnectFromServer();
        return false;
    }
    // Nobody answered: a socket file left by a crashed run would block listening.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return true; // run anyway: a second start will simply not find this one
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit activationRequested();
        }
    });
    return true;
}

} // namespace tavel::ui
