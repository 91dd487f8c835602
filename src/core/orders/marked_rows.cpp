// The marked-row lists.
#include "orders/marked_rows.h"

namespace tavel::orders {

// Every entry becomes -1, so entry() on an unused position reads -1.
void MarkedRows::clear() {
    for (auto& list : m_lists)
        list.fill(-1);
    m_filled.fill(0);
    m_count = 0;
}

// at() throws for a list outside 0..10; once the list is full, further indexes are dropped without
// being counted.
void MarkedRows::add(int list, int partIndex) {
    int& filled = m_filled.at(list);
    if (filled >= project::kPartSlots)
        return;
    m_lists[list][filled++] = partIndex;
    ++m_count;
}

// Copies only the filled prefix of the list.
std::vector<int> MarkedRows::entries(int list) const {
    const auto& l = m_lists.at(list);
    return {l.begin(), l.begin() + m_filled.at(list)};
}

} // namespace tavel::orders
