// TMForm011: the environment and network settings window ("環境設定" / "ＫＯＲＶＩネット")
// with its three pages of invisible tabs; the main window chooses the page.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tavel::base {
class Prompter;
}
namespace tavel::config {
struct Settings;
}

namespace tavel::ui {

class Desktop;
enum class SystemSettings;

class TMForm011 : public QWidget {
    Q_OBJECT
public:
    struct Folders {
        std::filesystem::path program;
        std::filesystem::path home;    // the "drive" of the defaults
        std::filesystem::path perUser; // the main settings file that start-up reads
    };

    TMForm011(config::Settings& settings, Folders folders, base::Prompter& prompter,
              Desktop& desktop, QWidget* parent = nullptr);
    ~TMForm011() override;

    void setPage(int page);
    int page() const;
    void setSaveIniVisible(bool visible);
    // Sets every component from the program-wide values.
    void loadFromSettings();
    // Called with the new sort state when the sort check box changes it.
    void setSortStateHandler(std::function<void(int)> handler) { m_sortState = std::move(handler); }
    // Called with the new current factory number when the factory list changes it.
    void setFactoryHandler(std::function<void(int)> handler) { m_factory = std::move(handler); }
    // The fire-resistance list of the address book, opened by TaikaB; without it TaikaB is
    // disabled.
    void setFireResistanceList(std::function<void(QWidget*)> open);

    // Window events, public so that they can be driven like the user does.
    void folderEditExit(QLineEdit* edit);
    void takePageZeroValues();
    void browse(int tag);
    void apply();

signals:
    // The user closed the window while it was shown inside the main window.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildFolderPage();
    QWidget* buildOrderingPage();
    QWidget* buildComputerPage();
    void wire();
    QLineEdit* editOfBrowseTag(int tag) const;
    void connectionChanged();
    void setSendModeRadiosEnabled(bool enabled);
    void showSendModeHelp(int mode);
    void openDialSettings();
    void openMailSettings();
    void installCertificate();
    std::filesystem::path certificateFile() const;
    void connectSystemSettings(QPushButton* button, SystemSettings what, const char* name);
    void registerOdbc();

    config::Settings& m_settings;
    Folders m_folders;
    base::Prompter& m_prompter;
    Desktop& m_desktop;
    std::function<void(int)> m_sortState;
    std::function<void(int)> m_factory;
    std::function<void(QWidget*)> m_fireResistanceList;
    bool m_loading = false;

    QStackedWidget* m_pages = nullptr;
    QPushButton* m_saveIni = nullptr;
    QLabel* m_saveIniLabel = nullptr;
    // Page 0
    QLineEdit* m_foldaE = nullptr;
    QLineEdit* m_dataPathE = nullptr;
    QLineEdit* m_dKanriE = nullptr;
    QLineEdit* m_folda1E = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_folderSetB = nullptr;
    QPushButton* m_button4 = nullptr;
    QPushButton* m_button3 = nullptr;
    QCheckBox* m_sortCheck = nullptr;
    QComboBox* m_kojoCmb = nullptr;
    QLineEdit* m_toiE = nullptr;
    QLineEdit* m_homeE = nullptr;
    QLineEdit* m_tensologE = nullptr;
    QLineEdit* m_termiE = nullptr;
    QLineEdit* m_korviE = nullptr;
    QPushButton* m_refeditBtn = nullptr;
    QPushButton* m_taikaB = nullptr;
    // Page 1
    QPushButton* m_ieButton = nullptr;
    QPushButton* m_certificateButton = nullptr;
    QRadioButton* m_tensoRB = nullptr;
    QRadioButton* m_testRB = nullptr;
    QRadioButton* m_hostRB = nullptr;
    QPushButton* m_button2 = nullptr;
    QLineEdit* m_korviId = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    QRadioButton* m_internetRB1 = nullptr;
    QRadioButton* m_internetRB2 = nullptr;
    QCheckBox* m_soreaServer = nullptr;
    QPushButton* m_dialButton = nullptr;
    QPushButton* m_mailButton = nullptr;
    QLineEdit* m_popUserE = nullptr;
    QLineEdit* m_popPassE = nullptr;
};

} // namespace tavel::ui
