// The frame the stock-item and fitting windows share: project and product names, the item
// grid, the sort sample, the quantity row and OK/Cancel, over one part's items.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "base/prompter.h"
#include "orders/items.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::ui {

class ItemQuantityEditor;
class TStrSortGrid;

// The quantity box after its caption, the "修正" button and "[ 合計：" with the total label.
struct QuantityRow {
    QLineEdit* box = nullptr;
    QToolButton* edit = nullptr;
    QLabel* total = nullptr;
};
QuantityRow addQuantityRow(QBoxLayout* layout, const QString& caption);

// The money green sample "この色" with "をマウスでクリックするとソートします".
void addSortSample(QBoxLayout* layout);

// The grid of the fitting windows: five columns in a 16-pixel font, the last one noteWidth.
void setUpFittingGrid(TStrSortGrid* grid, int noteWidth);

class ItemEntryWindow : public QDialog {
    Q_OBJECT

public:
    ~ItemEntryWindow() override;

    TStrSortGrid* grid() const { return m_grid; }

protected:
    ItemEntryWindow(project::Project& project, const project::MasterDb& master,
                    base::Prompter& prompter, orders::ItemOwner owner,
                    const orders::ItemColumns& columns, QWidget* parent);

    // Builds the frame around the grid; buttons come before OK and Cancel.
    void buildFrame(TStrSortGrid* grid, const QString& boxCaption,
                    const std::vector<QWidget*>& buttons);
    // Shows listed rows with the grid's four empty rows at least; the total when above 0.
    void showList(const orders::ItemList& list);
    // The rows stored as the owner's records; a refusal is shown and false returned.
    bool storeRows();
    virtual void okClick() = 0;

    project::Project& m_project;
    const project::MasterDb& m_master;
    base::Prompter& m_prompter;
    orders::ItemOwner m_owner;
    orders::ItemColumns m_columns;
    TStrSortGrid* m_grid = nullptr;
    QLabel* m_gokeiL = nullptr;
    ItemQuantityEditor* m_editor = nullptr;
};

} // namespace tavel::ui
