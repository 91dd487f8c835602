// The narrowing window of the fittings of product 2210: its conditions, the labels and boxes
// that follow them, the help texts of the four wall positions, the calculator that derives
// quantities from counts of positions, and the carrying of quantities between its grid and
// the fitting window's.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "orders/items.h"
#include "project/master_db.h"

namespace tavel::orders {

// The choice of the three radio groups is a project::FittingFilter (All for "すべて"); the
// condition columns it adds are bound by the master database, never pasted into SQL.
using Wall = project::FittingFilter::Wall;
using Thickness = project::FittingFilter::Thickness;
using Load = project::FittingFilter::Load;

// The caption of the second load option (UTF-8): the patterned 100 mm group has its own
// limits, while the condition column stays n24.
std::string_view secondLoadLabel(Thickness thickness);

// Vertical walls use all four count boxes and the first picture; horizontal ones the second
// picture and boxes 1 and 2 only.
bool isVerticalWall(Wall wall);
bool isHorizontalWall(Wall wall);

// The count box (1..4) that Enter in a box moves to.
int nextCountBox(int box, Wall wall);

// The text of a position's help button (1..4) for a wall type (UTF-8, lines ended by CR).
std::string positionHelpText(int button, Wall wall);

// Quantities of the narrowed grid written to every fitting row with the same marking code.
void carryBack(const std::vector<ItemRow>& narrowed, std::vector<ItemRow>& fittings);
// Each narrowed row takes the quantity of the fitting row with its marking code.
void takeQuantities(std::vector<ItemRow>& narrowed, const std::vector<ItemRow>& fittings);

// A grid row the calculator changes: its cells as they stand and the new quantity.
struct CalculatorChange {
    int row = 0;             // index into the rows given
    std::string name;        // trimmed 金物名称 (CP932)
    std::string symbol;      // 記号
    std::string spacing;     // blanks and tab before the old quantity in the question
    std::string oldQuantity; // 数量 before
    std::string newQuantity; // 数量 after
};

// The four count boxes as typed: A (box 1) to D (box 4).
using CountBoxes = std::array<std::string, 4>;

// The changes of "反映" for the rows of the narrowed grid. Each box must hold a whole number
// (else the message naming it). Horizontal walls: P = A + B, S = A / 2 rounded half up, slide
// liners A. Vertical walls: P = A + B + 2C; rows whose new quantity would be empty (the
// self-weight plates and slide liners) are left as they are.
base::Result<std::vector<CalculatorChange>> calculatorChanges(Wall wall, const CountBoxes& boxes,
                                                              const std::vector<ItemRow>& rows);
// The confirmation asked before the changes are written (UTF-8).
std::string calculatorQuestion(const std::vector<CalculatorChange>& changes);
void applyCalculator(const std::vector<CalculatorChange>& changes, std::vector<ItemRow>& rows);

} // namespace tavel::orders
