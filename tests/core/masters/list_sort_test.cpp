// The report lists' header-click sort: the sort value sequence and the row order.
#include "masters/list_sort.h"

#include <gtest/gtest.h>

namespace tavel::masters {
namespace {

// click returns the sort value: the 1-based column, negative when descending. A second click on
// the same column flips the sign, and a click on another column starts ascending.
TEST(ListSort, SecondClickOnAColumnReversesThenItTurnsBack) {
    ListSort sort;
    EXPECT_EQ(sort.click(1), 1);
    EXPECT_EQ(sort.click(1), -1);
    EXPECT_EQ(sort.click(1), 1);
    EXPECT_EQ(sort.click(3), 3);
    EXPECT_EQ(sort.click(1), 1);
}

// Space-padded numbers order as 1, 2, 10, 201, not as text.
TEST(ListSort, PaddedNumbersSortLikeNumbers) {
    const std::vector<std::vector<std::string>> rows = {
        {"  2", "b"}, {" 10", "a"}, {"  1", "c"}, {"201", "d"}};
    EXPECT_EQ(sortedOrder(rows, 1), (std::vector<std::size_t>{2, 0, 1, 3}));
    EXPECT_EQ(sortedOrder(rows, -1), (std::vector<std::size_t>{3, 1, 0, 2}));
    EXPECT_EQ(sortedOrder(rows, 2), (std::vector<std::size_t>{1, 0, 2, 3}));
}

TEST(ListSort, AsciiCaseIsIgnoredAndEqualRowsKeepTheirOrder) {
    const std::vector<std::vector<std::string>> rows = {{"b"}, {"A"}, {"a"}, {"B"}, {}};
    // A row with no cell comes first, and A/a and b/B compare equal and keep their input order.
    EXPECT_EQ(sortedOrder(rows, 1), (std::vector<std::size_t>{4, 1, 2, 0, 3}));
    EXPECT_EQ(compareText("abc", "ABD"), -1);
    EXPECT_EQ(compareText("Ab", "aB"), 0);
    EXPECT_EQ(compareText("ab", "abc"), -1);
}

} // namespace
} // namespace tavel::masters
