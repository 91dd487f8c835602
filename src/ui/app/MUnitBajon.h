// TMFormBajon: the version window "バージョン情報" with the contact and home page buttons.
#pragma once

#include <QDialog>

namespace tavel::config {
struct Settings;
}

namespace tavel::ui {

class Desktop;

class TMFormBajon : public QDialog {
    Q_OBJECT
public:
    TMFormBajon(const config::Settings& settings, Desktop& desktop, const QString& version,
                QWidget* parent = nullptr);

private:
    const config::Settings& m_settings;
    Desktop& m_desktop;
};

} // namespace tavel::ui
