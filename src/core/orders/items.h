// The items of light panel, spare order, board and fittings parts: the rows their entry
// windows list (stock items or fittings of the part's product with the stored quantities),
// quantity editing and totals, storing a window's rows as category data records, the block
// order after a store and the removal of a part's items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::orders {

// Texts are CP932 unless a name says UTF-8. Errors come back as base::Result with the message
// to show (UTF-8); nothing here throws for user input.

// One grid row below the header, cells in column order.
using ItemRow = std::vector<std::string>;

// Which columns of an item grid the quantity editing and the store look at.
struct ItemColumns {
    int count = 0;                  // columns of the grid
    int walk = 0;                   // the store stops at the first row whose cell here is empty
    int marking = 0;                // 割符
    int quantity = 0;               // 枚数 or 数量
    std::string_view quantityTitle; // UTF-8, names the column in messages
};

// Stock-item window: 種類, 寸法, ｍ3/枚, タイプ, 割符, 枚数.
inline constexpr ItemColumns kStockItemColumns{6, 1, 4, 5, "枚数"};
// Fitting windows: 金物名称, 記号, 割符, 数量, 備考.
inline constexpr ItemColumns kFittingColumns{5, 1, 2, 3, "数量"};

inline constexpr std::string_view kChoosePartMessage = "処理するデータを指示して下さい。";
inline constexpr std::string_view kFittingWindowCaption = "金具データ登録・修正";
inline constexpr std::string_view kNarrowingWindowCaption =
    "おやじ・・・絞込み[金具データ登録・修正]";
// The fittings product whose window offers the narrowing window.
inline constexpr std::string_view kNarrowedFittingProduct = "2210";

// True for the categories whose parts are ordered as items (1, 2, 3 and 6).
bool hasItems(int category);
// True for the categories of the stock-item window (1, 2, 3).
bool isStockItemCategory(int category);

// The part whose items a window edits.
struct ItemOwner {
    int category = 0;
    int partIndex = 0;       // 0-based within the category
    std::string productCode; // of the part
    std::string productName; // of the part, stored with every item
    std::string type;        // the part's タイプ１ (categories 2 and 3)
};

// The part at partIndex of a category with items, when it exists and has a product name.
// Otherwise the message to show: "処理するデータを指示して下さい。" for the stock-item
// categories, an empty message (nothing is shown) for the fittings.
base::Result<ItemOwner> itemOwnerAt(const project::Project& project, int category, int partIndex);

// Caption of the stock-item window of a category followed by the display name (both CP932),
// and of the fitting window.
std::string stockItemCaption(int category, std::string_view displayName);
std::string fittingCaption(std::string_view displayName);

// The kind number of "常備品" that lists a stock-item category's items (2, 3, 4).
int stockKindOf(int category);

// Narrowing of the stock items by their "タイプ番号".
enum class TypeFilter {
    NonZero = 0,   // タイプ番号 other than 0
    All = 1,       // every item of the product
    TwoOrMore = 2, // タイプ番号 2 and above
    OnlyThree = 3, // タイプ番号 3
};
// Only spare-order parts of the patterned products 0103 and 0104 are narrowed, by the part's
// type: "MD…" only 3; "YA…" or "MA…" ending in a digit 1 to 5 any but 0; others 2 and above.
TypeFilter typeFilterOf(int category, std::string_view productCode, std::string_view type);
bool passesTypeFilter(TypeFilter filter, int typeNumber);

// 厚み x 幅１ x 長さ, or 厚み x 幅１(幅２) x 長さ when 幅２ is not 0.
std::string sizeText(const project::StockItem& item);
// "Ｍ３／枚" with three decimals.
std::string volumeText(double volume);

// The rows of a window and the sum of their stored quantities.
struct ItemList {
    std::vector<ItemRow> rows;
    std::int64_t total = 0;
};

// The stock items of the owner's product that pass its type filter, each with the quantity
// stored for it (0 when none).
base::Result<ItemList> loadStockItems(const project::MasterDb& master,
                                      const project::Project& project, const ItemOwner& owner);
// The fittings of a product as the fitting windows list them, every quantity "0".
base::Result<std::vector<ItemRow>> fittingRows(const project::MasterDb& master,
                                               std::string_view productCode,
                                               const project::FittingFilter& filter = {});
// The fittings of the owner's product with their stored quantities.
base::Result<ItemList> loadFittings(const project::MasterDb& master,
                                    const project::Project& project, const ItemOwner& owner);

// The text a quantity cell takes from the quantity box: the lenient number of the box in
// its shortest decimal form ("12枚" → "12", "" → "0", "1.50" → "1.5").
std::string quantityFromBox(std::string_view boxText);

// A cell read as a whole number, as the store and the totals need it; blanks around the
// digits are allowed, nothing else.
bool wholeNumber(std::string_view text, std::int32_t& value);

// Sum of the quantity cells that hold text. A cell that is not a whole number is reported by
// its 1-based grid row.
base::Result<std::int64_t> quantityTotal(const std::vector<ItemRow>& rows,
                                         const ItemColumns& columns);
// The total label: the number followed by "]".
std::string totalText(std::int64_t total);

// Stores the rows of a window as the owner's category data records: for each row down to the
// first whose walk cell is empty, the record of (owner, product code, marking code) is
// updated, or appended when there is none; rows with quantity 0 are stored too. Every
// quantity is checked and the block's room counted first: a bad cell or a block that would
// pass 2000 records is refused with its message and nothing is stored. Raises the
// category-data-changed flag.
base::Status storeItems(project::Project& project, const ItemOwner& owner,
                        const std::vector<ItemRow>& rows, const ItemColumns& columns);

// The key of a record in the block order: the owner index as three digits, then the last six
// bytes of the marking code (all of it when shorter).
std::string blockSortKey(const project::CategoryDataRecord& record);
// Orders the records of a category's block by blockSortKey, comparing bytes.
void sortItemBlock(project::Project& project, int category);

// Removes every item of part partIndex of a category with items; the later records move up,
// the owner indexes of the others stay. Returns how many were removed (0 for a category
// without items).
int removePartItems(project::Project& project, int category, int partIndex);

} // namespace tavel::orders
