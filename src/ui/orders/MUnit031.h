// TMForm031: the stock-item window of a light panel, spare order or board part, in which the
// number of sheets of each stock item of the part's product is entered.
#pragma once

#include <QDialog>

#include "base/prompter.h"
#include "base/result.h"
#include "orders/items.h"

class QLabel;
class QLineEdit;

namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::ui {

class ItemQuantityEditor;
class TStrSortGrid;

class TMForm031 : public QDialog {
    Q_OBJECT

public:
    TMForm031(project::Project& project, const project::MasterDb& master, base::Prompter& prompter,
              orders::ItemOwner owner, QWidget* parent = nullptr);
    ~TMForm031() override;

    // Lists the items of the part with their stored quantities; a master database error is
    // returned for the caller to show.
    base::Status load();

    TStrSortGrid* grid() const { return m_grid; }

private:
    void buildUi();
    // OK: the quantities stored, the block put in order; a refusal keeps the window open.
    void okClick();

    project::Project& m_project;
    const project::MasterDb& m_master;
    base::Prompter& m_prompter;
    orders::ItemOwner m_owner;
    TStrSortGrid* m_grid = nullptr;
    QLineEdit* m_kazuE = nullptr;
    QLabel* m_gokeiL = nullptr;
    ItemQuantityEditor* m_editor = nullptr;
};

} // namespace tavel::ui
