// One running program per user session: the first start listens on a local server named
// "KorviApplication"; a later start tells it to come to the front and ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace tavel::ui {

inline constexpr const char* kInstanceName = "KorviApplication";

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = QString::fromLatin1(kInstanceName),
                            QObject* parent = nullptr);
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
