// Header sort of the item grids.
#include "orders/items_sort.h"

#include <algorithm>

namespace tavel::orders {

namespace {

// A row counts as empty only when every cell is empty; a row with no cells is empty too.
bool holdsText(const std::vector<std::string>& row) {
    return std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); });
}

} // namespace

// For Both, Ascending becomes Descending and anything else becomes Ascending.
SortDirection nextSortDirection(SortOps ops, SortDirection previous) {
    switch (ops) {
    case SortOps::UpOnly:
        return SortDirection::Ascending;
    case SortOps::DownOnly:
        return SortDirection::Descending;
    case SortOps::None:
        return previous;
    case SortOps::Both:
        break;
    }
    return previous == SortDirection::Ascending ? SortDirection::Descending
                                                : SortDirection::Ascending;
}

// Bytes are changed one at a time. A second byte of a double-byte character that falls in a–z is
// therefore capitalised in the key as well; the cell itself is untouched.
std::string sortKey(std::string_view cell) {
    std::string key(cell);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

std::vector<int> sortedRowOrder(const std::vector<std::vector<std::string>>& rows, int column,
                                SortDirection direction) {
    std::vector<std::pair<std::string, int>> keyed;
    std::vector<int> empty;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (!holdsText(rows[i])) {
            empty.push_back(i);
            continue;
        }
        const auto& row = rows[i];
        // A column outside a row sorts as an empty key, so such rows come first when ascending.
        keyed.emplace_back(column >= 0 && column < static_cast<int>(row.size())
                               ? sortKey(row[column])
                               : std::string(),
                           i);
    }
    // std::string compares bytes as unsigned char.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Reversing after the stable sort also puts rows with equal keys in reverse of their original
    // order.
    if (direction == SortDirection::Descending)
        std::reverse(keyed.begin(), keyed.end());
    std::vector<int> order;
    for (const auto& k : keyed)
        order.push_back(k.second);
    // Empty rows go last in their original order, whatever the direction.
    order.insert(order.end(), empty.begin(), empty.end());
    return order;
}

} // namespace tavel::orders
