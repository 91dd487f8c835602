/*
 * Turns header clicks into a signed sort value and sorts row indexes by it. sortedOrder takes the
 * column from |k| and the direction from the sign, and returns an order without moving the rows.
 */
#include "masters/list_sort.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace tavel::masters {

int ListSort::click(int column) {
    // Clicking column 2 gives 2, a second click gives -2, and a third gives 2 again because -2
    // differs from 2.
    int k = column == m_last ? -column : column;
    m_last = k;
    return k;
}

// Only A to Z are folded. Other bytes, including CP932 double-byte text, compare as unsigned
// values, and a prefix sorts first.
int compareText(std::string_view a, std::string_view b) {
    auto fold = [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned x = fold(a[i]), y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<std::size_t> sortedOrder(const std::vector<std::vector<std::string>>& rows, int k) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (k == 0)
        return order;
    const std::size_t column = static_cast<std::size_t>(std::abs(k)) - 1;
    auto text = [&](std::size_t row) -> std::string_view {
        return column < rows[row].size() ? std::string_view(rows[row][column]) : "";
    };
    // The stable sort keeps equal texts in their original order, in both directions.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = compareText(text(a), text(b));
        return k > 0 ? c < 0 : c > 0;
    });
    return order;
}

} // namespace tavel::masters
