// TMFormTitle: the splash window "KORVI" with the version and the start bitmap, closed by its
// one-second timer or a click.
#pragma once

#include <QDialog>
#include <filesystem>

class QTimer;

namespace tavel::ui {

class TMFormTitle : public QDialog {
    Q_OBJECT
public:
    TMFormTitle(const std::filesystem::path& programFolder, const QString& version,
                QWidget* parent = nullptr);

    // Shows the window and starts the timer that closes it.
    void start();
    QTimer* timer() const { return m_timer; }
    bool hasBitmap() const { return m_hasBitmap; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer* m_timer;
    bool m_hasBitmap = false;
};

} // namespace tavel::ui
