// The sort of the master data report lists (dealer chooser, address book): a header click
// sorts by that column, a second click on the same column sorts it the other way round.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavel::masters {

// The list's last sort value: column k (1-based) after a click, -k for descending.
class ListSort {
public:
    // The sort value of a click on column k: -k when k was the last value, else k.
    int click(int column);
    int last() const { return m_last; }

private:
    int m_last = 0;
};

// Texts compared without regard to the case of ASCII letters (bytes otherwise).
int compareText(std::string_view a, std::string_view b);

// The order of rows (texts by column) sorted with a sort value: by column |k| (1-based; a
// missing column reads as empty), descending when k is negative. Rows that compare equal
// keep their order.
std::vector<std::size_t> sortedOrder(const std::vector<std::vector<std::string>>& rows, int k);

} // namespace tavel::masters
