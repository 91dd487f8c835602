// The header sort of the item grids: direction of each click by the grid's sort option and
// the order of the rows by their upper-cased cell bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavel::orders {

// Sort options of a grid: both directions in turn, only ascending, only descending, none.
enum class SortOps { Both, UpOnly, DownOnly, None };
enum class SortDirection { Ascending, Descending };

// The direction of the next sort. A Both grid turns the previous direction round, so its
// first click (from the initial ascending) sorts descending. None does not sort.
SortDirection nextSortDirection(SortOps ops, SortDirection previous);

// A cell text with the letters a to z turned into capitals, byte by byte (CP932).
std::string sortKey(std::string_view cell);

// The new order of the grid rows (indexes into rows, each row its cells) when sorted by a
// column: rows holding any text ordered by the key of the column, compared as unsigned bytes
// (numbers sort as text: "10" before "9"), reversed for descending; rows with no text at all
// stay at the end in their order, so that the rows of the items remain together at the top.
std::vector<int> sortedRowOrder(const std::vector<std::vector<std::string>>& rows, int column,
                                SortDirection direction);

} // namespace tavel::orders
