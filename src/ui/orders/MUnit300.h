// TMForm300 "パネル データ" / "ソレアコーナー データ": the panel size list of one panel or
// corner part, edited on a working copy that OK (or Yes on closing) writes back.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <memory>

#include "base/prompter.h"
#include "orders/size_entry.h"
#include "orders/size_list.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::orders {
class JointTable;
}

namespace tavel::ui {

// What the size windows use besides the project.
struct SizeWindowServices {
    base::Prompter& prompter;
    std::filesystem::path programFolder; // paste work file, joint pictures
    std::shared_ptr<const orders::JointTable> joints;
    orders::BayWindowLookup bayWindow;
    // The list windows' overwrite/insert question (TMForm302); when empty the prompter asks
    // Yes (overwrite), No (insert) or Cancel.
    orders::AskPasteMode choosePasteMode;
};

// The services on the master database's joint table and the catalogue of the program folder.
SizeWindowServices sizeWindowServices(base::Prompter& prompter,
                                      const std::filesystem::path& programFolder,
                                      const project::MasterDb& master);

// Opens the size list of part partIndex (0-based) of category 0 or 4 modally. True when it
// wrote its rows back: the caller then raises the panel-size-changed flag.
bool openPanelSizeList(QWidget* parent, project::Project& project, int category, int partIndex,
                       const SizeWindowServices& services);

// What the size entry changes in the list it belongs to.
class SizeListView {
public:
    virtual ~SizeListView() = default;
    virtual orders::SizeList& sizeList() = 0;
    // A row was stored: refill it, its totals and counters.
    virtual void rowStored(int index) = 0;
    // Moves the list's cursor to a row (0-based), growing the grid to hold it.
    virtual void showRow(int index) = 0;
};

class TMForm300 : public QDialog, public SizeListView {
    Q_OBJECT

public:
    TMForm300(project::Project& project, int category, int partIndex, SizeWindowServices services,
              QWidget* parent = nullptr);
    ~TMForm300() override;

    // 1 when the working copy was written back, else 2.
    int resultValue() const { return m_result; }

    orders::SizeList& sizeList() override { return *m_list; }
    void rowStored(int index) override;
    void showRow(int index) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    void fillLabels();
    void fillGrid();
    void fillRow(int index);
    void fillTotals();
    void placeGroupHeaders();
    void refreshMenus();
    int currentRow() const; // 1-based, 0 when none

    void newRow();
    void editRow();
    void openEntry(int index, int mode);
    void insertRow();
    void copyRows();
    void cutRows();
    void pasteRows();
    void deleteRows();
    void markAll(bool mark);
    void enterInGrid();
    void accept() override;
    void reject() override;
    // The close question; true when the window may close.
    bool mayClose();
    bool writeBack();
    std::filesystem::path workFile() const;
    void removeWorkFile() const;

    project::Project& m_project;
    int m_category;
    int m_partIndex;
    SizeWindowServices m_services;
    std::unique_ptr<orders::SizeList> m_list;
    int m_result = 2;
    bool m_loaded = false;

    QTableWidget* m_grid = nullptr;
    std::array<QLabel*, 3> m_groupHeaders{};
    QLabel* m_quantity = nullptr;
    QLabel* m_volume = nullptr;
    QLabel* m_rows = nullptr;
    QLabel* m_marked = nullptr;
    QMenu* m_menu = nullptr;
    QAction *m_add = nullptr, *m_edit = nullptr, *m_insert = nullptr, *m_cut = nullptr,
            *m_copy = nullptr, *m_paste = nullptr, *m_delete = nullptr, *m_selectAll = nullptr,
            *m_unselectAll = nullptr;
    QPushButton *m_inputButton = nullptr, *m_editButton = nullptr;
};

} // namespace tavel::ui
