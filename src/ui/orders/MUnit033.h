// TMForm033 "金具データ登録・修正": the fitting window of a fittings part, in which the number of
// pieces of each fitting of the part's product is entered; product 2210 offers the narrowing
// window TMForm034 through "おやじ".
#pragma once

#include <QDialog>

#include "base/prompter.h"
#include "base/result.h"
#include "orders/items.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::ui {

class ItemQuantityEditor;
class TStrSortGrid;

class TMForm033 : public QDialog {
    Q_OBJECT

public:
    TMForm033(project::Project& project, const project::MasterDb& master, base::Prompter& prompter,
              orders::ItemOwner owner, QWidget* parent = nullptr);
    ~TMForm033() override;

    // Lists the fittings of the part with their stored quantities.
    base::Status load();

    TStrSortGrid* grid() const { return m_grid; }
    // The narrowing window, while it is open (for tests).
    QDialog* narrowingWindow() const { return m_narrowing; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void okClick();
    void narrowClick();

    project::Project& m_project;
    const project::MasterDb& m_master;
    base::Prompter& m_prompter;
    orders::ItemOwner m_owner;
    TStrSortGrid* m_grid = nullptr;
    QLineEdit* m_kazuE = nullptr;
    QLabel* m_gokeiL = nullptr;
    QPushButton* m_vButton = nullptr;
    ItemQuantityEditor* m_editor = nullptr;
    QDialog* m_narrowing = nullptr;
};

// The grid of the fitting windows: five columns in a 16-pixel font, the last one noteWidth.
void setUpFittingGrid(TStrSortGrid* grid, int noteWidth);

} // namespace tavel::ui
