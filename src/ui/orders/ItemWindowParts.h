// Pieces the item windows share: the project and product labels, the quantity row and the
// sort sample under the grid.
#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tavel::ui {

// "物件名：" and "製品名：" with their values, side by side.
void addNameLabels(QBoxLayout* layout, const QString& projectName, const QString& productName);

// The quantity box after its caption, the "修正" button and "[ 合計：" with the total label.
struct QuantityRow {
    QLineEdit* box = nullptr;
    QToolButton* edit = nullptr;
    QLabel* total = nullptr;
};
QuantityRow addQuantityRow(QBoxLayout* layout, const QString& caption);

// The money green sample "この色" with "をマウスでクリックするとソートします".
void addSortSample(QBoxLayout* layout);

} // namespace tavel::ui
