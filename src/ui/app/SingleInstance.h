// One running program per user and display: the first start listens on a local server named
// "KorviApplication" with the user and the display; a later start tells it to come to the
// front and ends. Another user's or another display's program is never found, nor in the way.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace tavel::ui {

inline constexpr const char* kInstanceName = "KorviApplication";

// "KorviApplication-<user>-<display>"; characters that cannot stand in a file name become "_".
QString instanceName(const QString& user, const QString& display);
// The name for the user running the program (its user id) on its display (DISPLAY, else
// WAYLAND_DISPLAY, else none).
QString currentInstanceName();

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = currentInstanceName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first instance (it now listens); false when another instance answered and
    // was asked to come to the front.
    bool claim();

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace tavel::ui
