// TMForm012 "代理店ﾃﾞｰﾀの登録": the dealer master window. The list of dealers with marks and the
// project's dealer "◎", entry, insert, copy, cut, paste, delete, backup and restore, saved into
// the master file and the project's dealer file. The rules are the core's DealerMaster.
#pragma once

#include <QDialog>
#include <QList>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "base/prompter.h"
#include "masters/dealer_backup.h"
#include "masters/dealer_master.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;

namespace tavel::ui {

class TMForm012 : public QDialog {
    Q_OBJECT
public:
    // The dialogs the window opens; the real ones unless a test replaces them.
    struct Dialogs {
        // The entry dialog TMForm014 shown modally; stored is called after every OK.
        std::function<void(masters::DealerMaster&, masters::EntryRequest,
                           std::function<void(int row)> stored, QWidget*)>
            entry;
        // The chooser TMForm015: the chosen row.
        std::function<std::optional<int>(const std::vector<masters::DealerRecord>&, QWidget*)>
            chooser;
        // The backup window TMForm204: true when it closed with OK.
        std::function<bool(masters::BackupMode, QWidget*)> backup;
        // The paste question TMForm203.
        std::function<std::optional<masters::PasteMode>(QWidget*)> pasteQuestion;
    };

    TMForm012(base::Prompter& prompter, masters::DealerMasterPaths paths,
              QWidget* parent = nullptr);
    ~TMForm012() override;

    void setDialogs(Dialogs dialogs) { m_dialogs = std::move(dialogs); }
    masters::DealerMaster& master() { return m_master; }

    // Opens the window modally over parent.
    static void run(base::Prompter& prompter, const masters::DealerMasterPaths& paths,
                    QWidget* parent);

    // The commands by the tags of the edit menus (1..10) and of the tool bar (1..5).
    void menuCommand(int tag);
    void toolCommand(int tag);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    QWidget* buildToolBar();
    void fillGrid();
    void refreshMenus();
    int currentRow() const;
    void setCurrentRow(int row);
    void openEntry(const std::optional<masters::EntryRequest>& request);
    void chooseDealer();
    void backupOrRestore(masters::BackupMode mode);
    void save();

    base::Prompter& m_prompter;
    masters::DealerMaster m_master;
    Dialogs m_dialogs;
    QTableWidget* m_grid = nullptr;
    QLabel* m_cMaxL = nullptr;
    QLabel* m_mMaxL = nullptr;
    QToolButton* m_editSB = nullptr;
    QToolButton* m_saveSB = nullptr;
    QMenu* m_popup = nullptr;
    // The edit commands of the popup and the main menu by tag (index tag - 1).
    QList<QAction*> m_popupActions;
    QList<QAction*> m_menuActions;
    QAction* m_saveMI = nullptr;
};

} // namespace tavel::ui
