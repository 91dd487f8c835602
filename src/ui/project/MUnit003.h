// TMForm003 "工事名称一覧": the project list, in which a project of a data folder is opened,
// deleted, copied, moved, packed, unpacked or mailed, or a drawing project chosen for import.
#pragma once

#include <QDialog>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/prompter.h"
#include "base/result.h"
#include "project/lifecycle_ports.h"
#include "project/project_list.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace tavel::config {
struct Settings;
}

namespace tavel::ui {

// The import panel's choice: panel data (else fittings data) and whether the fittings come
// with the panels.
struct ImportOptions {
    bool panelData = true;
    bool alsoFittings = true;
};

// The window decides nothing itself: every operation is the project list's (core), whose
// questions go through the prompter. The caller sets the mode, shows the window modally and
// reads choice() when it was accepted.
class TMForm003 : public QDialog {
    Q_OBJECT

public:
    struct Services {
        base::Prompter& prompter;
        // Reads the project that "複製" copies and writes the copy.
        project::ProjectStore& store;
        project::ProjectListDesktop& desktop;
        // The save-as dialog of a copy: TMForm103 when empty.
        std::function<std::optional<std::string>(const std::string& displayName, QWidget* parent)>
            askSaveAsName;
        // The archives "解凍" restores: the file dialog when empty.
        std::function<QStringList(const QString& startFolder, QWidget* parent)> chooseArchives;
        // Import mode: the drawing projects of a folder, and the order-file choice that
        // follows "開く" (true when confirmed).
        std::function<base::Result<std::vector<project::ProjectRow>>(
            const std::filesystem::path& folder, const ImportOptions& options)>
            importRows;
        std::function<bool(const project::ProjectChoice& choice, const ImportOptions& options)>
            importChoice;
    };

    TMForm003(int mode, project::ProjectListFolders folders, Services services,
              QWidget* parent = nullptr);
    ~TMForm003() override;

    // Shows the window modally in a mode; the chosen project when it was closed with "開く".
    static std::optional<project::ProjectChoice> choose(int mode,
                                                        const project::ProjectListFolders& folders,
                                                        const Services& services,
                                                        QWidget* parent = nullptr);

    // The folders of the settings the list starts from.
    static project::ProjectListFolders foldersOf(const config::Settings& settings,
                                                 const std::filesystem::path& programFolder);

    // The project chosen with "開く"; nothing before that or after "やめる".
    const std::optional<project::ProjectChoice>& choice() const { return m_choice; }
    ImportOptions importOptions() const;
    project::ProjectList& list() { return m_list; }

    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildUi();
    void wire();
    void applyMode();
    void showRows();
    void showHistory();
    void showStatus();
    void listFolder(const QString& text);
    void takeDestination();

    void openClick();
    void stopClick();
    void deleteClick();
    void copyClick();
    void moveClick();
    void packClick();
    void unpackClick();
    void sendClick();
    void unpackFiles(const QStringList& files);
    void browseDataFolder();
    void browseDestination();
    std::optional<std::string> browse(const QString& current);

    project::ProjectListFolders m_folders;
    Services m_services;
    project::ProjectList m_list;
    std::optional<project::ProjectChoice> m_choice;
    bool m_stopPressed = false;
    bool m_listed = false;

    QComboBox* m_pathCmb = nullptr;
    QTreeWidget* m_kojiLV = nullptr;
    QWidget* m_importPanel = nullptr;
    QRadioButton* m_panelDataRB = nullptr;
    QRadioButton* m_fittingsDataRB = nullptr;
    QCheckBox* m_alsoFittingsChk = nullptr;
    QWidget* m_toolButtons = nullptr;
    QLineEdit* m_destinationE = nullptr;
    QPushButton* m_openB = nullptr;
    QPushButton* m_stopB = nullptr;
    QPushButton* m_sendB = nullptr;
    QLabel* m_status1 = nullptr;
    QLabel* m_status2 = nullptr;
    QMenu* m_popup = nullptr;
};

} // namespace tavel::ui
