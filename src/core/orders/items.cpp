// Items of light panel, spare order, board and fittings parts: listing, totals, store, block
// order and removal.
#include "orders/items.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>

#include "base/numbers.h"
#include "base/sjis.h"

namespace tavel::orders {

using base::fail;
using base::Result;
using base::Status;
using project::CategoryDataRecord;
using project::Project;

namespace {

// Stored codes and markings are cut to 20 bytes and names to 50 before storing and comparing.
constexpr std::size_t kCodeBytes = 20;
constexpr std::size_t kNameBytes = 50;

// A negative or out-of-range column reads as a static empty string, so the returned reference
// stays valid.
const std::string& cell(const ItemRow& row, int column) {
    static const std::string kEmpty;
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column] : kEmpty;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The index in the block of the owner's record of an item, or -1. Codes are compared as they
// are stored, cut to their fields.
int storedItemIndex(const Project& project, const ItemOwner& owner, std::string_view marking) {
    // Both sides are cut as stored, so a marking longer than 20 bytes still finds its record. The
    // first match in block order wins.
    const std::string code = base::cutText(owner.productCode, kCodeBytes);
    const std::string cutMarking = base::cutText(marking, kCodeBytes);
    const auto records = project.categoryDataOf(owner.category);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CategoryDataRecord& r = records[i];
        if (r.ownerPartIndex == owner.partIndex && r.productCode == code &&
            r.markingCode == cutMarking)
            return static_cast<int>(i);
    }
    return -1;
}

// Puts the stored quantities into the rows and sums them.
ItemList withStoredQuantities(const Project& project, const ItemOwner& owner,
                              std::vector<ItemRow> rows, const ItemColumns& columns) {
    ItemList list;
    for (ItemRow& row : rows) {
        // Rows without a stored record keep their default quantity text. Only stored quantities
        // count toward the total.
        const int index = storedItemIndex(project, owner, cell(row, columns.marking));
        if (index >= 0) {
            const std::int32_t q = project.categoryDataOf(owner.category)[index].quantity;
            row[columns.quantity] = std::to_string(q);
            list.total += q;
        }
    }
    list.rows = std::move(rows);
    return list;
}

std::string notWholeMessage(std::size_t gridRow, const ItemColumns& columns,
                            std::string_view text) {
    // gridRow is 1-based, as callers pass i + 1. The quantity text is converted to UTF-8 for the
    // message.
    return std::to_string(gridRow) + "行目の" + std::string(columns.quantityTitle) + "「" +
           base::toUtf8(text) + "」は整数ではありません。";
}

} // namespace

bool hasItems(int category) {
    return isStockItemCategory(category) || category == project::kFittingsCategory;
}

bool isStockItemCategory(int category) {
    return category == project::kLightPanelCategory || category == project::kSpareOrderCategory ||
           category == project::kBoardCategory;
}

Result<ItemOwner> itemOwnerAt(const Project& project, int category, int partIndex) {
    // Fittings are refused with an empty message; the other categories ask the user to choose a
    // part.
    const std::string refusal =
        category == project::kFittingsCategory ? std::string() : std::string(kChoosePartMessage);
    // An index outside the part count or a part without a product name has no items.
    if (!hasItems(category) || partIndex < 0 || partIndex >= project.partCount(category))
        return fail(refusal);
    const project::PartRecord& part = project.part(category, partIndex);
    if (part.productName.empty())
        return fail(refusal);
    ItemOwner owner;
    owner.category = category;
    owner.partIndex = partIndex;
    owner.productCode = part.productCode;
    owner.productName = part.productName;
    // The type is kept only for spare order and board parts, where typeFilterOf may use it.
    if (category == project::kSpareOrderCategory || category == project::kBoardCategory)
        owner.type = part.type1;
    return owner;
}

std::string stockItemCaption(int category, std::string_view displayName) {
    std::string_view caption;
    switch (category) {
    case project::kLightPanelCategory:
        caption = "ソレアライト常備データの登録・修正－";
        break;
    case project::kSpareOrderCategory:
        caption = "ソレアライト注文データの登録・修正－";
        break;
    case project::kBoardCategory:
        caption = "ルナボードデータの登録・修正－";
        break;
    default:
        break;
    }
    // An unknown category gives an empty caption prefix, so only the display name remains. The
    // display name is appended unchanged.
    return base::toCp932(caption) + std::string(displayName);
}

std::string fittingCaption(std::string_view displayName) {
    return base::toCp932(kFittingWindowCaption) + "-" + std::string(displayName);
}

int stockKindOf(int category) {
    switch (category) {
    case project::kLightPanelCategory:
        return 2;
    case project::kSpareOrderCategory:
        return 3;
    case project::kBoardCategory:
        return 4;
    default:
        return 0;
    }
}

TypeFilter typeFilterOf(int category, std::string_view productCode, std::string_view type) {
    // Only spare order parts of products 0103 and 0104 are filtered.
    if (category != project::kSpareOrderCategory ||
        (productCode != "0103" && productCode != "0104"))
        return TypeFilter::All;
    if (startsWith(type, "MD"))
        return TypeFilter::OnlyThree;
    // The prefix tests short-circuit, so back() is reached only on a non-empty type. "YA3" gives
    // NonZero, while "YA6" falls through to TwoOrMore.
    if ((startsWith(type, "YA") || startsWith(type, "MA")) && type.back() >= '1' &&
        type.back() <= '5')
        return TypeFilter::NonZero;
    return TypeFilter::TwoOrMore;
}

bool passesTypeFilter(TypeFilter filter, int typeNumber) {
    switch (filter) {
    case TypeFilter::NonZero:
        return typeNumber != 0;
    case TypeFilter::All:
        return true;
    case TypeFilter::TwoOrMore:
        return typeNumber >= 2;
    case TypeFilter::OnlyThree:
        return typeNumber == 3;
    }
    return false;
}

std::string sizeText(const project::StockItem& item) {
    // Thickness 100, width 600 and length 3000 give "100x600x3000". A second width of 300 gives
    // "100x600(300)x3000".
    std::string text = std::to_string(item.thickness) + "x" + std::to_string(item.width1);
    if (item.width2 != 0)
        text += "(" + std::to_string(item.width2) + ")";
    return text + "x" + std::to_string(item.length);
}

std::string volumeText(double volume) {
    char buffer[64];
    // Three decimals: 0.1234 is written as "0.123".
    std::snprintf(buffer, sizeof buffer, "%1.3f", volume);
    return buffer;
}

Result<ItemList> loadStockItems(const project::MasterDb& master, const Project& project,
                                const ItemOwner& owner) {
    auto items = master.stockItems(stockKindOf(owner.category));
    if (!items)
        return fail(items.error());
    const TypeFilter filter = typeFilterOf(owner.category, owner.productCode, owner.type);
    std::vector<ItemRow> rows;
    for (const project::StockItem& item : *items) {
        // Rows must match the owner's product code exactly and pass the type filter. Their
        // quantity starts at "0" until a stored record replaces it.
        if (item.code != owner.productCode || !passesTypeFilter(filter, item.typeNumber))
            continue;
        rows.push_back(
            {item.sortName, sizeText(item), volumeText(item.volume), item.type, item.marking, "0"});
    }
    return withStoredQuantities(project, owner, std::move(rows), kStockItemColumns);
}

Result<std::vector<ItemRow>> fittingRows(const project::MasterDb& master,
                                         std::string_view productCode,
                                         const project::FittingFilter& filter) {
    auto fittings = master.fittings(productCode, filter);
    if (!fittings)
        return fail(fittings.error());
    std::vector<ItemRow> rows;
    for (const project::Fitting& f : *fittings)
        rows.push_back({f.name, f.symbol, f.marking, "0", f.note});
    return rows;
}

Result<ItemList> loadFittings(const project::MasterDb& master, const Project& project,
                              const ItemOwner& owner) {
    // No filter argument is passed, so the fittings use the function's default filter.
    auto rows = fittingRows(master, owner.productCode);
    if (!rows)
        return fail(rows.error());
    return withStoredQuantities(project, owner, std::move(*rows), kFittingColumns);
}

std::string quantityFromBox(std::string_view boxText) {
    return base::formatNumber(base::lenientNumber(boxText));
}

bool wholeNumber(std::string_view text, std::int32_t& value) {
    std::int64_t v = 0;
    // A value outside the 32-bit range is refused like text that is not a whole number. On
    // failure, value is left untouched.
    if (!base::parseInt(text, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

Result<std::int64_t> quantityTotal(const std::vector<ItemRow>& rows, const ItemColumns& columns) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& text = cell(rows[i], columns.quantity);
        // Empty quantity cells count as nothing. The first other cell that is not whole fails the
        // total with its 1-based row.
        if (text.empty())
            continue;
        std::int32_t q = 0;
        if (!wholeNumber(text, q))
            return fail(notWholeMessage(i + 1, columns, text));
        // The 64-bit sum cannot overflow from 32-bit quantities in any realistic row count.
        total += q;
    }
    return total;
}

std::string totalText(std::int64_t total) {
    return std::to_string(total) + "]";
}

Status storeItems(Project& project, const ItemOwner& owner, const std::vector<ItemRow>& rows,
                  const ItemColumns& columns) {
    // Everything is checked before anything is written, so a refusal stores nothing.
    std::vector<std::int32_t> quantities;
    std::set<std::string> appended;
    // Rows are taken up to the first one whose walk column is empty. Rows after it are neither
    // checked nor stored.
    for (std::size_t i = 0; i < rows.size() && !cell(rows[i], columns.walk).empty(); ++i) {
        const std::string& text = cell(rows[i], columns.quantity);
        std::int32_t q = 0;
        if (!wholeNumber(text, q))
            return fail(notWholeMessage(i + 1, columns, text));
        quantities.push_back(q);
        const std::string& marking = cell(rows[i], columns.marking);
        // The set counts distinct new markings after cutting, so two rows with the same new
        // marking need room for one record only.
        if (storedItemIndex(project, owner, marking) < 0)
            appended.insert(base::cutText(marking, kCodeBytes));
    }
    // The room check runs before any write, so a full block leaves the project unchanged.
    if (project.sizeCount(owner.category) + static_cast<int>(appended.size()) >
        project::kMaxSizeRecords)
        return fail(std::string(project::kSizeRecordsFullMessage));

    for (std::size_t i = 0; i < quantities.size(); ++i) {
        CategoryDataRecord record;
        record.productCode = base::cutText(owner.productCode, kCodeBytes);
        record.productName = base::cutText(owner.productName, kNameBytes);
        record.ownerPartIndex = owner.partIndex;
        record.markingCode = base::cutText(cell(rows[i], columns.marking), kCodeBytes);
        record.quantity = quantities[i];
        // A second row with the same marking finds the record stored by the first and overwrites
        // it, so the last row's quantity stays.
        const int index = storedItemIndex(project, owner, record.markingCode);
        if (index >= 0) {
            CategoryDataRecord& slot = project.categoryDataOf(owner.category)[index];
            // An overwritten record keeps its stored padding bytes.
            record.padding = slot.padding;
            slot = record;
        } else if (auto added = project.appendCategoryData(owner.category, record); !added) {
            return fail(added.error()); // cannot happen: the room was counted above
        }
    }
    project.changed().categoryData = true;
    return {};
}

std::string blockSortKey(const CategoryDataRecord& record) {
    // The owner index is zero-padded and cut to its last three digits: 7 gives "007" and 1234
    // gives "234". The marking adds its last six bytes, so owner 7 with "AB12345678" sorts as
    // "007345678".
    std::string owner = "000" + std::to_string(record.ownerPartIndex);
    owner = owner.substr(owner.size() - 3);
    const std::string& marking = record.markingCode;
    return owner + (marking.size() > 6 ? marking.substr(marking.size() - 6) : marking);
}

void sortItemBlock(Project& project, int category) {
    auto records = project.categoryDataOf(category);
    // std::string compares as unsigned bytes, as the key order requires.
    std::stable_sort(records.begin(), records.end(),
                     [](const CategoryDataRecord& a, const CategoryDataRecord& b) {
                         return blockSortKey(a) < blockSortKey(b);
                     });
}

int removePartItems(Project& project, int category, int partIndex) {
    // Categories without items have nothing to remove and report 0 records removed.
    if (!hasItems(category))
        return 0;
    return project.removeSizeRecordsOf(category, partIndex);
}

} // namespace tavel::orders
