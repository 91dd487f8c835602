// TMForm034 "おやじ・・・絞込み[金具データ登録・修正]": narrows the fittings of product 2210 by
// wall type, thickness and load over the grid of TMForm033, and offers the calculator that
// derives quantities from counts of wall positions.
#pragma once

#include <QDialog>
#include <array>

#include "base/prompter.h"
#include "orders/items_narrowing.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace tavel::project {
class MasterDb;
}

namespace tavel::ui {

class ItemQuantityEditor;
class TStrSortGrid;

class TMForm034 : public QDialog {
    Q_OBJECT

public:
    // fittingGrid: the grid of TMForm033, which receives the quantities entered here.
    TMForm034(TStrSortGrid* fittingGrid, const project::MasterDb& master, base::Prompter& prompter,
              QWidget* parent = nullptr);
    ~TMForm034() override;

    TStrSortGrid* grid() const { return m_grid; }
    project::FittingFilter selection() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildCalculator();
    void wire();

    // Carries the quantities back, narrows the list by the selection and takes the
    // quantities of TMForm033 again.
    void refilter();
    void carryBack();
    void endClick();
    void showCalculator();
    void hideCalculator();
    void reflectClick();
    void helpClick(int button);

    TStrSortGrid* m_fittingGrid;
    const project::MasterDb& m_master;
    base::Prompter& m_prompter;
    TStrSortGrid* m_grid = nullptr;
    QLineEdit* m_kazuE = nullptr;
    QLabel* m_gokeiL = nullptr;
    ItemQuantityEditor* m_editor = nullptr;
    std::array<QRadioButton*, 14> m_radio{}; // RadioButton1..13 at their numbers
    QPushButton* m_superButton = nullptr;
    QWidget* m_calculator = nullptr;
    QLabel* m_verticalPicture = nullptr;
    QLabel* m_horizontalPicture = nullptr;
    std::array<QLabel*, 4> m_countLabels{};
    std::array<QLineEdit*, 4> m_counts{};
    std::array<QToolButton*, 4> m_helpButtons{};
};

} // namespace tavel::ui
