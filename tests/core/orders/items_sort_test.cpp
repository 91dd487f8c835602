// The header sort of the item grids: the direction of successive clicks and the row order by
// upper-cased bytes with the empty rows kept at the end.
#include "orders/items_sort.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/sjis.h"

namespace tavel::orders {
namespace {

using ::testing::ElementsAre;
using Rows = std::vector<std::vector<std::string>>;

TEST(HeaderSort, DirectionOfEachClick) {
    // A two-way grid starts ascending, so its clicks sort descending, ascending, descending.
    SortDirection d = SortDirection::Ascending;
    std::vector<SortDirection> clicks;
    for (int i = 0; i < 3; ++i)
        clicks.push_back(d = nextSortDirection(SortOps::Both, d));
    EXPECT_THAT(clicks, ElementsAre(SortDirection::Descending, SortDirection::Ascending,
                                    SortDirection::Descending));
    for (SortDirection previous : {SortDirection::Ascending, SortDirection::Descending}) {
        EXPECT_EQ(nextSortDirection(SortOps::UpOnly, previous), SortDirection::Ascending);
        EXPECT_EQ(nextSortDirection(SortOps::DownOnly, previous), SortDirection::Descending);
        EXPECT_EQ(nextSortDirection(SortOps::None, previous), previous);
    }
}

TEST(HeaderSort, KeysUpperCaseOnlyTheLettersAToZ) {
    EXPECT_EQ(sortKey("ab-Zz09_{"), "AB-ZZ09_{");
    EXPECT_EQ(sortKey(""), "");
}

TEST(HeaderSort, ItemRowsByKeyAndEmptyRowsLast) {
    const Rows rows = {{"b", "10"}, {"", ""}, {"A", "9"}, {"c", "1"}, {"", ""}, {"a", "2"}};
    // Column 0: "A", "A", "B", "C" (rows 2 and 5 equal), empty rows 1 and 4 after them.
    auto byName = sortedRowOrder(rows, 0, SortDirection::Ascending);
    ASSERT_EQ(byName.size(), 6u);
    EXPECT_THAT(std::vector<int>(byName.begin() + 2, byName.end()), ElementsAre(0, 3, 1, 4));
    EXPECT_THAT(std::vector<int>(byName.begin(), byName.begin() + 2),
                ::testing::UnorderedElementsAre(2, 5));
    // Numbers sort as text: "1" < "10" < "2" < "9".
    EXPECT_THAT(sortedRowOrder(rows, 1, SortDirection::Ascending), ElementsAre(3, 0, 5, 2, 1, 4));
    EXPECT_THAT(sortedRowOrder(rows, 1, SortDirection::Descending), ElementsAre(2, 5, 0, 3, 1, 4));
}

TEST(HeaderSort, DoubleByteTextsCompareAsUnsignedBytes) {
    // "ア" is 0x83 0x41 in CP932, above every ASCII byte.
    const Rows rows = {{base::sj("ア")}, {"Z"}, {"1"}};
    EXPECT_THAT(sortedRowOrder(rows, 0, SortDirection::Ascending), ElementsAre(2, 1, 0));
}

} // namespace
} // namespace tavel::orders
