// TMForm001: the main window, an MDI frame with the three tool bars, the start panel, the
// menu and the command table of KorviSBClick; it hosts the list windows and the settings window.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>

#include "app/ShellServices.h"
#include "config/settings.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
class QFrame;

namespace tavel::ui {

class DirectoryListBox;
class DriveComboBox;
class TMForm011;
class TMForm600;
class TMFormTitle;

class TMForm001 : public QMainWindow {
    Q_OBJECT
public:
    explicit TMForm001(ShellContext context, QWidget* parent = nullptr);
    ~TMForm001() override;

    config::Settings& settings() { return m_settings; }
    const ShellContext& context() const { return m_context; }
    TMForm011* settingsWindow() const { return m_settingsWindow; }
    QMdiArea* mdiArea() const { return m_mdi; }
    TMFormTitle* splash() const { return m_splash; }

    // The single handler of every tool-bar and left-bar button: dispatches on the tag.
    void KorviSBClick();
    void runTag(int tag);

    // Operations other windows call.
    void openCategoryWindow(int category);
    void printCategory(int category, int printFlag);
    void mapExport();
    TMForm600* showProgress(bool onlyOneBar);
    void hideProgress();
    void showVersion();
    // Shows the window over the screen's working area, maximised where a window manager can.
    void showOnScreen();
    // A passing message in the status bar (a save done).
    void showStatusMessage(const QString& text);

    // Project state, kept by the project lifecycle.
    ProjectState projectState() const;
    bool projectOpen() const { return projectState().open; }
    bool folderPending() const { return projectState().folderPending; }
    int activeList() const { return m_activeList; }
    int lastTag() const { return m_lastTag; }
    int sortState() const { return m_sortState; }
    // The current factory number (1..5), which the open project's header can change.
    int currentFactory() const;
    QWidget* listWindow(int category) const;
    // Creates every list window that does not exist and shows the panel list.
    void openAllListWindows();
    // Closes every list window that exists, at once.
    void closeListWindows();
    // Wait cursor and the save button held while a save runs.
    void setBusy(bool busy);
    // Enables the menu's items and commands for the project state and the operations.
    void updateCommandStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builders (MUnit001Bars.cpp, MUnit001Menu.cpp, MUnit001Start.cpp)
    void buildToolBars();
    QToolBar* buildToolBar1();
    QToolBar* buildToolBar2();
    QToolBar* buildToolBar3();
    void buildLeftBar();
    void buildMenus();
    QMenu* buildFileMenu();
    QMenu* buildViewMenu();
    QMenu* buildFormsMenu();
    QMenu* buildStandardMenu();
    QMenu* buildHelpMenu();
    QWidget* buildStartPanel();
    QToolButton* commandButton(QWidget* parent, const char* name, const char* text, int tag);
    QAction* menuAction(QMenu* menu, const char* name, const char* text,
                        const QKeySequence& shortcut = {});

    // Start-up (MUnit001.cpp)
    void startUp();
    void firstShow();
    void fillLabels();

    // Commands (MUnit001Commands.cpp)
    bool available(int tag) const;
    bool available(const config::CommandEntry& entry) const;
    bool installed(const char* program) const;
    bool hasWindowsToArrange() const;
    void updateDocumentItems();
    void showProjectStatus(const ProjectState& state);
    void runCommand(const config::CommandEntry& entry);
    void showOnly(QToolBar* bar);
    void projectWork();
    void printCommand();
    void amountList();
    void tileHorizontally();
    void sendCommand();
    void receptionCalendar();
    void sendHistory();
    void startSibling(const char* program, const std::vector<std::string>& arguments = {});
    std::optional<int> runSibling(const char* program, const std::vector<std::string>& arguments);
    void fileOperations();
    void openDocument(const std::filesystem::path& file);
    void openAddress(const std::string& address);
    void versionUp();
    void oldKorvi();

    // Start panel (MUnit001Start.cpp)
    void saveStartPanel();
    void factoryChosen(int index);
    void setCurrentFactory(int factory);

    // Settings window inside the main window or as a hidden window of its own.
    void showSettingsInside(int page, const char* caption);
    void showSettingsPage0();
    void dockSettingsBack();

    QMdiSubWindow* ensureListWindow(int category);
    void addListWindow(int category, QWidget* window);
    void listWindowsChanged(int category);
    void subWindowActivated(QMdiSubWindow* window);

    ShellContext m_context;
    ShellOperations& m_ops;
    config::Settings m_settings;

    bool m_firstShow = true;
    bool m_busy = false;
    int m_activeList = -1;
    int m_lastTag = 0;
    int m_printKind = 0;
    int m_sortState = 0;
    std::string m_projectFolderBase; // CP932 folder text

    QMdiArea* m_mdi = nullptr;
    QFrame* m_startPanel = nullptr;
    QScrollArea* m_startArea = nullptr;
    std::array<QToolBar*, 3> m_toolBars{};
    std::array<QToolButton*, 3> m_modeButtons{}; // "注文編集", "KORVIネット", "環境設定"
    std::map<int, QToolButton*> m_buttons;       // of the tool bars, by tag
    // Every button of KorviSBClick (tool bars, left bar, start panel), enabled by its tag.
    QList<QToolButton*> m_commandButtons;
    QToolButton* m_oldDrawingButton = nullptr;
    QToolButton* m_oldKorviButton = nullptr;
    QToolButton* m_chuSB = nullptr;
    QLabel* m_dateL = nullptr;
    QLabel* m_verL = nullptr;
    QComboBox* m_kojoCmb = nullptr;
    DriveComboBox* m_drive1 = nullptr;
    DriveComboBox* m_drive2 = nullptr;
    DirectoryListBox* m_dirList1 = nullptr;
    DirectoryListBox* m_dirList2 = nullptr;
    QLabel* m_dirLbl1 = nullptr;
    QLabel* m_dirLbl2 = nullptr;

    // Menu items whose state the shell changes.
    QMenu* m_viewMenu = nullptr;
    QMenu* m_reopenMenu = nullptr;
    std::map<int, QAction*> m_reopenItems; // by category; -1 for "すべて"
    std::map<config::Command, QList<QAction*>> m_commandActions;
    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_closeAllAction = nullptr;
    QAction* m_importAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_exportAction = nullptr;
    std::map<int, QAction*> m_viewCategoryActions; // by tag
    QList<QAction*> m_arrangeActions;
    std::vector<std::pair<QAction*, std::filesystem::path>> m_documentActions;
    QList<QMenu*> m_documentMenus;
    QLabel* m_projectL = nullptr; // the open project in the status bar
    bool m_shownOpen = false;     // the project state the window last showed

    TMForm011* m_settingsWindow = nullptr;
    QPointer<QMdiSubWindow> m_settingsSub;
    TMFormTitle* m_splash = nullptr;
    QPointer<TMForm600> m_progress;
    // Erased when the window is destroyed, so every pointer here is alive.
    std::map<int, QMdiSubWindow*> m_listWindows;
};

} // namespace tavel::ui
