// The item windows' rules: which stock items a part lists, the rows and totals they show,
// storing quantities (all or nothing), the block order after a store and removing a part's
// items.
#include "orders/items.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sjis.h"
#include "items_fixture.h"

namespace tavel::orders {
namespace {

using base::sj;
using project::CategoryDataRecord;
using project::PartRecord;
using project::Project;
using ::testing::ElementsAre;

// Stock items: kind 2 (light) and 3 (spare order) list product 0103 with every type number,
// kind 4 (boards) a plain and a second-width item.
const char* kStockRows = R"sql(
INSERT INTO "常備品" ("種類番号", "製品番号", "割符", "種類", "タイプ番号", "タイプ", "厚み", "幅１", "幅２", "長さ", "目地", "Ｍ３／枚") VALUES
    (2, '0103', 'L0', '柄物', 0, 'FL', 50, 600, 0, 1820, 'TT', 0.0546),
    (2, '0103', 'L1', '柄物', 1, 'YA', 50, 600, 0, 1820, 'TT', 0.0546),
    (2, '0103', 'L2', '柄物', 2, 'MA', 50, 600, 0, 1820, 'TT', 0.0546),
    (2, '0103', 'L3', '柄物', 3, 'MD', 50, 600, 0, 1820, 'TT', 0.0546),
    (2, '0101', 'LX', '平板', 0, 'FL', 50, 600, 0, 1820, 'TT', 0.0546),
    (3, '0101', 'S9', '平板', 0, 'FL', 50, 600, 0, 2420, 'TT', 0.0726),
    (3, '0103', 'S0', '平板', 0, 'FL', 50, 600, 0, 1820, 'TT', 0.0546),
    (3, '0103', 'S1', '山溝', 1, 'YA', 50, 600, 0, 1820, 'TT', 0.0546),
    (3, '0103', 'S2', '溝', 2, 'MA', 50, 600, 0, 1820, 'TT', 0.0546),
    (3, '0103', 'S3', 'ＭＤ', 3, 'MD', 50, 600, 0, 1820, 'TT', 0.0546),
    (3, '0104', 'T0', 'ＬＡ平板', 0, 'FL', 50, 600, 0, 1820, 'TT', 0.0546),
    (3, '0104', 'T3', 'ＬＡＭＤ', 3, 'MD', 50, 600, 0, 1820, 'TT', 0.0546),
    (4, '0401', 'BK182', 'ルナボード役物', 0, 'ST', 15, 600, 300, 1820, 'TE', 0.0164),
    (4, '0401', 'BT182', 'ルナボード薄物', 0, 'ST', 15, 600, 0, 1820, 'TT', 0.01638);
INSERT INTO "金物" ("製品番号", "金物名称", "記号", "割符", "備考") VALUES
    ('2220', 'シーリング材', 'SE-10', '222001', '320ml'),
    ('2220', 'バックアップ材', 'BU-10', '222002', '10mm');
)sql";

// Builds a part with the fixed part name "L0001". The product name goes through sj so it holds the
// same double-byte form as the master rows and captions it is compared with. type1 is the type
// text that itemOwnerAt carries into the owner, as the later check of "MA-TT05" shows.
PartRecord partOf(const std::string& code, const std::string& name, const std::string& type) {
    PartRecord p;
    p.partName = "L0001";
    p.productCode = code;
    p.productName = sj(name);
    p.type1 = type;
    return p;
}

// Builds an owner directly, without a project, for the calls that only read the category, part
// index, product code and type. The product name is fixed, and the type defaults to empty.
ItemOwner ownerOf(int category, int part, const std::string& code, const std::string& type = "") {
    ItemOwner o;
    o.category = category;
    o.partIndex = part;
    o.productCode = code;
    o.productName = sj("製品");
    o.type = type;
    return o;
}

// Builds a linked record owned by the part at index owner. The marking code and owner index are
// what storeItems matches on, and the quantity is what it updates.
CategoryDataRecord record(int owner, const std::string& code, const std::string& marking,
                          int quantity) {
    CategoryDataRecord r;
    r.ownerPartIndex = owner;
    r.productCode = code;
    r.markingCode = marking;
    r.productName = sj("製品");
    r.quantity = quantity;
    return r;
}

// Takes cell c from every row. r[c] is not bounds-checked, so c must be below the width of every
// row.
std::vector<std::string> column(const std::vector<ItemRow>& rows, int c) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r[c]);
    return out;
}

// Flattens a category's records into "owner:marking=quantity" strings in stored order. One
// comparison then checks ownership, identity, quantity and order together.
std::vector<std::string> markings(const Project& p, int category) {
    std::vector<std::string> out;
    for (const auto& r : p.categoryDataOf(category))
        out.push_back(std::to_string(r.ownerPartIndex) + ":" + r.markingCode + "=" +
                      std::to_string(r.quantity));
    return out;
}

struct TypeCase {
    int category;
    const char* code;
    const char* type;
    TypeFilter filter;
    std::vector<std::string> listed;
};

// Category 2 lists the kind-3 rows of the part's product, category 1 the kind-2 rows, and category
// 3 the kind-4 rows. In these cases only 0103 and 0104 narrow by type number, so 0101 with MD
// still lists S9. For 0103, -TT05 and -TT01 keep type numbers 1 to 3; -TT06, -TT00, FL and an
// empty type keep 2 and 3; and MD keeps only 3.
TEST(StockItems, PartTypeNarrowsOnlyPatternedSpareOrders) {
    test::ItemMaster master(kStockRows);
    const std::vector<TypeCase> cases = {
        {2, "0103", "MA-TT05", TypeFilter::NonZero, {"S1", "S2", "S3"}},
        {2, "0103", "YA-TT01", TypeFilter::NonZero, {"S1", "S2", "S3"}},
        {2, "0103", "MA-TT06", TypeFilter::TwoOrMore, {"S2", "S3"}},
        {2, "0103", "MA-TT00", TypeFilter::TwoOrMore, {"S2", "S3"}},
        {2, "0103", "MD-TT05", TypeFilter::OnlyThree, {"S3"}},
        {2, "0103", "FL", TypeFilter::TwoOrMore, {"S2", "S3"}},
        {2, "0103", "", TypeFilter::TwoOrMore, {"S2", "S3"}},
        {2, "0104", "MD", TypeFilter::OnlyThree, {"T3"}},
        {2, "0101", "MD", TypeFilter::All, {"S9"}},
        {1, "0103", "MA-TT05", TypeFilter::All, {"L0", "L1", "L2", "L3"}},
        {3, "0103", "MD", TypeFilter::All, {}},
    };
    // Each case uses a fresh empty Project, so no stored quantity of an earlier case can reach the
    // listing.
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.type + " category " +
                     std::to_string(c.category));
        EXPECT_EQ(typeFilterOf(c.category, c.code, c.type), c.filter);
        Project p;
        auto list = loadStockItems(master.db(), p, ownerOf(c.category, 0, c.code, c.type));
        ASSERT_TRUE(list.ok()) << list.error();
        EXPECT_EQ(column(list->rows, kStockItemColumns.marking), c.listed);
    }
}

// A row is name, size, volume, type, marking and quantity. The size reads thickness x width1 x
// length, with width2 in parentheses only when it is non-zero. The volume is shown to three
// decimals, so 0.0164 and 0.01638 both read "0.016". Nothing is stored yet, so each quantity is
// "0" and the total is 0.
TEST(StockItems, RowsShowSizeVolumeTypeMarkingAndQuantity) {
    test::ItemMaster master(kStockRows);
    Project p;
    auto list = loadStockItems(master.db(), p, ownerOf(3, 0, "0401"));
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list->rows.size(), 2u);
    EXPECT_THAT(list->rows[0],
                ElementsAre(sj("ルナボード役物"), "15x600(300)x1820", "0.016", "ST", "BK182", "0"));
    EXPECT_THAT(list->rows[1],
                ElementsAre(sj("ルナボード薄物"), "15x600x1820", "0.016", "ST", "BT182", "0"));
    EXPECT_EQ(list->total, 0);
}

// Storing untouched rows writes a record for every listed item, zeros included. Later stores
// update those records in place rather than appending duplicates. A reload then shows 12, 0 and 3
// with a total of 15.
TEST(StockItems, ReopeningShowsStoredQuantitiesAndAllZeroStoresEveryItem) {
    test::ItemMaster master(kStockRows);
    Project p;
    // The 0104 part takes index 0, so the owner is part 1 and every stored record must carry owner
    // index 1.
    ASSERT_TRUE(p.addPart(2, partOf("0104", "柄物", "MA")).ok());
    ASSERT_TRUE(p.addPart(2, partOf("0103", "柄物", "MA-TT05")).ok());
    auto owner = itemOwnerAt(p, 2, 1);
    ASSERT_TRUE(owner.ok());
    EXPECT_EQ(owner->type, "MA-TT05");

    auto first = loadStockItems(master.db(), p, *owner);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(storeItems(p, *owner, first->rows, kStockItemColumns).ok());
    EXPECT_THAT(markings(p, 2), ElementsAre("1:S1=0", "1:S2=0", "1:S3=0"));
    EXPECT_TRUE(p.changed().categoryData);

    auto second = loadStockItems(master.db(), p, *owner);
    ASSERT_TRUE(second.ok());
    // Column 5 is the quantity of a stock row.
    second->rows[0][5] = "12";
    second->rows[2][5] = "3";
    ASSERT_TRUE(storeItems(p, *owner, second->rows, kStockItemColumns).ok());
    EXPECT_THAT(markings(p, 2), ElementsAre("1:S1=12", "1:S2=0", "1:S3=3"));

    auto third = loadStockItems(master.db(), p, *owner);
    ASSERT_TRUE(third.ok());
    EXPECT_EQ(column(third->rows, 5), (std::vector<std::string>{"12", "0", "3"}));
    EXPECT_EQ(third->total, 15);
    // The stored record takes its product name and code from the part, not from anything in the
    // rows.
    EXPECT_EQ(p.categoryDataOf(2)[0].productName, sj("柄物"));
    EXPECT_EQ(p.categoryDataOf(2)[0].productCode, "0103");
}

// Only part 0's record (222002, quantity 7) counts. The 222001 record belongs to owner 1, so its
// row shows 0 and the total is 7, not 16. A fitting row is name, symbol, marking, quantity and
// note.
TEST(Fittings, RowsInMasterOrderWithStoredQuantities) {
    test::ItemMaster master(kStockRows);
    Project p;
    ASSERT_TRUE(p.addPart(6, partOf("2220", "ソレア副資材", "")).ok());
    ASSERT_TRUE(p.appendCategoryData(6, record(0, "2220", "222002", 7)).ok());
    ASSERT_TRUE(p.appendCategoryData(6, record(1, "2220", "222001", 9)).ok());
    auto owner = itemOwnerAt(p, 6, 0);
    ASSERT_TRUE(owner.ok());
    auto list = loadFittings(master.db(), p, *owner);
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list->rows.size(), 2u);
    // 金物名称 ascending: シ before バ.
    EXPECT_THAT(list->rows[0], ElementsAre(sj("シーリング材"), "SE-10", "222001", "0", "320ml"));
    EXPECT_THAT(list->rows[1], ElementsAre(sj("バックアップ材"), "BU-10", "222002", "7", "10mm"));
    EXPECT_EQ(list->total, 7);
}

// Part index -1, part 1 with its empty product name, and part 2 past the end are all refused with
// the same message. The fitting part with an empty product name is refused with an empty message.
// Category 0 has no parts, so it is refused too.
TEST(ItemOwner, MissingPartOrProductNameOpensNothing) {
    Project p;
    ASSERT_TRUE(p.addPart(1, partOf("0101", "ソレアライト", "")).ok());
    ASSERT_TRUE(p.addPart(1, partOf("0101", "", "")).ok());
    ASSERT_TRUE(p.addPart(6, partOf("2210", "", "")).ok());
    EXPECT_TRUE(itemOwnerAt(p, 1, 0).ok());
    for (int part : {-1, 1, 2}) {
        auto refused = itemOwnerAt(p, 1, part);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), "処理するデータを指示して下さい。");
    }
    auto fitting = itemOwnerAt(p, 6, 0);
    ASSERT_FALSE(fitting.ok());
    EXPECT_EQ(fitting.error(), "");
    EXPECT_FALSE(itemOwnerAt(p, 0, 0).ok());
}

// Each stock caption joins a category-specific title and the project name with a full-width dash.
// The fitting caption uses an ASCII hyphen instead.
TEST(ItemCaptions, CategoryCaptionFollowedByTheProjectName) {
    EXPECT_EQ(stockItemCaption(1, sj("現場")), sj("ソレアライト常備データの登録・修正－現場"));
    EXPECT_EQ(stockItemCaption(2, sj("現場")), sj("ソレアライト注文データの登録・修正－現場"));
    EXPECT_EQ(stockItemCaption(3, sj("現場")), sj("ルナボードデータの登録・修正－現場"));
    EXPECT_EQ(fittingCaption(sj("現場")), sj("金具データ登録・修正-現場"));
}

// Trailing non-digits are dropped ("12枚" gives "12"). Empty or non-numeric text gives "0". Leading
// zeros and trailing fractional zeros go, the sign stays, and a second decimal point is removed,
// so "1.2.3" becomes "1.23".
TEST(Quantities, BoxTextIsReadLenientlyInItsShortestForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"12", "12"}, {"12" + sj("枚"), "12"}, {"", "0"},        {"abc", "0"}, {"1.50", "1.5"},
        {"-3", "-3"}, {"0012", "12"},          {"1.2.3", "1.23"}};
    for (const auto& [box, cell] : cases)
        EXPECT_EQ(quantityFromBox(box), cell) << box;
}

// Fitting quantities are in column 3: 4 + (empty, skipped) + -1 = 3, so negatives are summed.
// totalText appends "]". When rows 2 and 3 are both bad, only row 2 is named: rows are counted
// from 1 and checking stops at the first bad cell.
TEST(Quantities, TotalSkipsEmptyCellsAndNamesTheFirstBadOne) {
    std::vector<ItemRow> rows = {
        {"a", "x", "1", "4", ""}, {"b", "y", "2", "", ""}, {"c", "z", "3", "-1", ""}};
    auto total = quantityTotal(rows, kFittingColumns);
    ASSERT_TRUE(total.ok());
    EXPECT_EQ(*total, 3);
    EXPECT_EQ(totalText(*total), "3]");
    rows[1][3] = "1.5";
    rows[2][3] = "x";
    total = quantityTotal(rows, kFittingColumns);
    ASSERT_FALSE(total.ok());
    EXPECT_EQ(total.error(), "2行目の数量「1.5」は整数ではありません。");
}

// Two parts in category 3 each own one record: part 0 owns BA182=5 and part 1 owns BA242=6. The
// change flags are then cleared, so each test sees only what its own store marks. The owner is
// part 1.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.addPart(3, partOf("0401", "ルナボード", "")).ok());
        ASSERT_TRUE(p.addPart(3, partOf("0401", "ルナボード", "")).ok());
        ASSERT_TRUE(p.appendCategoryData(3, record(0, "0401", "BA182", 5)).ok());
        ASSERT_TRUE(p.appendCategoryData(3, record(1, "0401", "BA242", 6)).ok());
        p.changed() = {};
    }
    // A stock row with the marking in column 4 and the quantity in column 5.
    static ItemRow row(const std::string& marking, const std::string& quantity) {
        return {"k", "35x600x1820", "0.038", "ST", marking, quantity};
    }
    Project p;
    ItemOwner owner = ownerOf(3, 1, "0401");
};

// BA242 matches part 1's record and becomes 8. BA182 belongs to part 0, not part 1, so it is
// appended as a new record for part 1 and part 0's BA182=5 is left alone. The empty third row ends
// the store, so BW182 is never written.
TEST_F(StoreTest, UpdatesTheOwnersRecordAppendsNewOnesAndStopsAtTheFirstEmptyRow) {
    std::vector<ItemRow> rows = {row("BA242", "8"), row("BA182", "0"), ItemRow(6),
                                 row("BW182", "4")};
    ASSERT_TRUE(storeItems(p, owner, rows, kStockItemColumns).ok());
    EXPECT_THAT(markings(p, 3), ElementsAre("0:BA182=5", "1:BA242=8", "1:BA182=0"));
    EXPECT_TRUE(p.changed().categoryData);
}

// Every value here fails row 3, including the empty text that quantityTotal would skip and a
// number too large for an int. Row 4's "1.5" is never reached. The BA242 update in row 1 is not
// applied and the change flag stays clear, so every row is checked before anything is written.
TEST_F(StoreTest, NonWholeQuantityStoresNothing) {
    for (const char* bad : {"1.5", "", "x", "99999999999"}) {
        SCOPED_TRACE(bad);
        std::vector<ItemRow> rows = {row("BA242", "8"), row("BW182", "2"), row("BK182", bad),
                                     row("BT182", "1.5")};
        auto stored = storeItems(p, owner, rows, kStockItemColumns);
        ASSERT_FALSE(stored.ok());
        EXPECT_EQ(stored.error(), "3行目の枚数「" + std::string(bad) + "」は整数ではありません。");
        EXPECT_THAT(markings(p, 3), ElementsAre("0:BA182=5", "1:BA242=6"));
        EXPECT_FALSE(p.changed().categoryData);
    }
}

// Updating BA242 does not count toward the limit; only BW182 and BK182 would add records. 1999 + 2
// = 2001 is refused with the project left as it was, while 1999 + 1 = 2000 is accepted along with
// the update.
TEST_F(StoreTest, FullBlockRefusesTheWholeWindow) {
    // 2000 records is the limit: two new items do not fit beside 1999, one more does.
    while (p.sizeCount(3) < 1999)
        ASSERT_TRUE(p.appendCategoryData(3, record(0, "0401", "BZ", 1)).ok());
    std::vector<ItemRow> rows = {row("BA242", "8"), row("BW182", "2"), row("BK182", "3")};
    auto stored = storeItems(p, owner, rows, kStockItemColumns);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error(), "これ以上パネルデータを登録できません");
    EXPECT_EQ(p.sizeCount(3), 1999);
    EXPECT_EQ(p.categoryDataOf(3)[1].quantity, 6);

    rows.pop_back();
    ASSERT_TRUE(storeItems(p, owner, rows, kStockItemColumns).ok());
    EXPECT_EQ(p.sizeCount(3), 2000);
    EXPECT_EQ(p.categoryDataOf(3)[1].quantity, 8);
}

// The product name comes from the owner, and the marking is new to part 1, so the first store
// appends one record. That makes three: the fixture's two plus this one.
TEST_F(StoreTest, LongNamesAndCodesAreCutToTheirFields) {
    owner.productName = sj(std::string(30, 'x') + "ルナボード化粧仕上げ両面品");
    const std::string marking = "M" + std::string(24, '9');
    ASSERT_TRUE(storeItems(p, owner, {row(marking, "1")}, kStockItemColumns).ok());
    const auto& stored = p.categoryDataOf(3).back();
    // The 25-character marking is kept to its first 20 characters.
    EXPECT_EQ(stored.markingCode, marking.substr(0, 20));
    // 30 bytes + 10 double-byte characters would be 50; the 11th does not fit.
    EXPECT_EQ(stored.productName, sj(std::string(30, 'x') + "ルナボード化粧仕上げ"));
    // The cut marking finds the same record again.
    ASSERT_TRUE(storeItems(p, owner, {row(marking, "2")}, kStockItemColumns).ok());
    EXPECT_EQ(p.sizeCount(3), 3);
    EXPECT_EQ(p.categoryDataOf(3).back().quantity, 2);
}

// The owner index is padded to three digits, so owner 12 sorts after owner 2 even though "12" <
// "2" as text. Sorting therefore puts each part's records together, in owner order.
TEST(BlockSort, RecordsOfEachPartTogetherByTheirMarkingTails) {
    Project p;
    for (const auto& [owner, marking] : std::vector<std::pair<int, std::string>>{
             {1, "LA300"}, {0, "XXLA242"}, {12, "A1"}, {1, "LA182"}, {0, "LA200"}, {2, "B"}})
        ASSERT_TRUE(p.appendCategoryData(1, record(owner, "0101", marking, 1)).ok());
    EXPECT_EQ(blockSortKey(p.categoryDataOf(1)[1]), "000XLA242");
    EXPECT_EQ(blockSortKey(p.categoryDataOf(1)[2]), "012A1");
    sortItemBlock(p, 1);
    // Keys: 000LA200, 000XLA242, 001LA182, 001LA300, 002B, 012A1.
    EXPECT_THAT(markings(p, 1), ElementsAre("0:LA200=1", "0:XXLA242=1", "1:LA182=1", "1:LA300=1",
                                            "2:B=1", "12:A1=1"));
}

// Each record's quantity equals its owner, so a wrong removal would show as a wrong count. The
// owner index of the remaining records is unchanged: M2 still belongs to owner 2.
TEST(RemovePartItems, OnlyTheOwnersRecordsGoAndTheRestMoveUp) {
    Project p;
    for (int owner : {0, 1, 0, 2, 1})
        ASSERT_TRUE(
            p.appendCategoryData(6, record(owner, "2210", "M" + std::to_string(owner), owner))
                .ok());
    ASSERT_TRUE(p.appendCategoryData(1, record(1, "0101", "LA182", 1)).ok());
    p.changed() = {};
    EXPECT_EQ(removePartItems(p, 6, 1), 2);
    EXPECT_THAT(markings(p, 6), ElementsAre("0:M0=0", "0:M0=0", "2:M2=2"));
    // Part 1's record in category 1 survives, because removal works within the given category
    // only.
    EXPECT_EQ(p.sizeCount(1), 1);
    EXPECT_TRUE(p.changed().categoryData);
    // An owner with no records, and a category with no records, both remove nothing and return 0.
    EXPECT_EQ(removePartItems(p, 6, 5), 0);
    EXPECT_EQ(removePartItems(p, 0, 0), 0);
}

} // namespace
} // namespace tavel::orders
