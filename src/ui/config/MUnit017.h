// TMForm017: the mail settings window "KORVIインターネットメール設定" on Korvi.Ini.
#pragma once

#include <QDialog>
#include <filesystem>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavel::base {
class Prompter;
}
namespace tavel::config {
struct Settings;
}

namespace tavel::ui {

class TMForm017 : public QDialog {
    Q_OBJECT
public:
    TMForm017(config::Settings& settings, std::filesystem::path korviIni, base::Prompter& prompter,
              QWidget* parent = nullptr);

    // While the maker's mail server is used, its server and authentication are not editable.
    void setServerLocked(bool locked);
    void load();
    void save();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popChecked(bool checked);

    config::Settings& m_settings;
    std::filesystem::path m_korviIni;
    base::Prompter& m_prompter;
    QLineEdit* m_smtp;
    QCheckBox* m_pop;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_mail;
};

} // namespace tavel::ui
