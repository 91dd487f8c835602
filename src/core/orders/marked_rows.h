// The marked-row lists that the list windows fill for printing, sending and the data tidy-up:
// eleven lists of 0-based part indexes (list n for category n), unused entries -1, and one
// count shared by all of them.
#pragma once

#include <array>
#include <vector>

#include "project/project.h"

namespace tavel::orders {

constexpr int kMarkedRowListCount = 11;

class MarkedRows {
public:
    MarkedRows() { clear(); }

    // Every entry -1, the count 0.
    void clear();
    // Appends a part index to a list and counts it; a full list takes no more.
    void add(int list, int partIndex);
    int count() const { return m_count; }
    // The entries of a list up to the first unused one.
    std::vector<int> entries(int list) const;
    int entry(int list, int position) const { return m_lists.at(list).at(position); }

private:
    std::array<std::array<int, project::kPartSlots>, kMarkedRowListCount> m_lists;
    std::array<int, kMarkedRowListCount> m_filled{};
    int m_count = 0;
};

} // namespace tavel::orders
