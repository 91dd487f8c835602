// Order compilation: parts to pieces or items, pieces and items to compiled lines.
#include "output/compile.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>

#include "base/numbers.h"
#include "base/sjis.h"
#include "orders/items.h"
#include "output/compile_text.h"
#include "project/identifiers.h"

namespace tavel::output {

namespace {

using project::CategoryDataRecord;
using project::PanelSizeRecord;
using project::PartRecord;

// A page end mark goes on every tenth kept line of a part.
constexpr int kMarksPerPage = 10;

bool isPanelLike(int category) {
    return category == project::kPanelCategory || category == project::kCornerCategory;
}

// For each position j and each later position i, swap when the key at j is greater: the
// order of equal keys is the one this exchange leaves, which the outputs rely on.
template <typename T> void exchangeSort(std::vector<T>& values, std::vector<std::string>& keys) {
    // keys must hold one entry per value; each key is swapped together with its value so the pair
    // stays matched. The work grows with the square of the count.
    for (std::size_t j = 0; j < values.size(); ++j)
        for (std::size_t i = j + 1; i < values.size(); ++i)
            if (keys[j] > keys[i]) {
                std::swap(keys[j], keys[i]);
                std::swap(values[j], values[i]);
            }
}

std::string itemSortKey(const CategoryDataRecord& item) {
    // Codes are right-aligned to four characters: "7" becomes "   7" and sorts before "  12",
    // because a space is below every digit and letter in byte order.
    std::string key(lastChars(item.markingCode, 4));
    return std::string(4 - key.size(), ' ') + key;
}

std::string threeDigitsAtLeast(int value, int width) {
    std::string text = std::to_string(value);
    // Only nonnegative values are padded: 7 with width 3 gives "007", -7 stays "-7" and 1234 stays
    // "1234".
    if (value >= 0 && static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string decimal(std::int32_t value) {
    return std::to_string(value);
}

// The fields every line of a part carries.
CompiledLine partFields(const PartRecord& part, int category) {
    const bool panelLike = isPanelLike(category);
    CompiledLine l;
    l.productName = part.productName;
    l.productCode = part.productCode;
    l.projectCondition = part.projectCondition;
    l.partField257 = base::getString(part.reserved257.data(), 4);
    l.orderId = part.orderId;
    l.multipleUnloading = part.multipleUnloading;
    l.unloadingBatten = part.unloadingBatten;
    l.truckClassFlatBed = part.truckClassFlatBed;
    l.truckClassOther = part.truckClassOther;
    // The panel category always writes bare surface text, even "0"; other categories write it only
    // when it is nonzero and otherwise keep the line's default.
    if (category == project::kPanelCategory || part.bareSurface != 0)
        l.bareSurface = decimal(part.bareSurface);
    l.deliveryDate = part.deliveryDate;
    l.deliveryTime = part.deliveryTime;
    l.type1 = part.type1;
    l.thickness = part.thickness;
    // Panels and corners take their loads and mounting fields from the part; other categories
    // write "0" for both loads and keep the defaults for mounting height, type 2, reinforcement
    // and reversal.
    if (panelLike) {
        l.mountingHeight = part.mountingHeight;
        l.type2 = part.type2;
        l.reinforcement = part.rules.reinforcement;
        l.positiveLoad = decimal(part.allowablePositiveLoad);
        l.negativeLoad = decimal(part.allowableNegativeLoad);
        l.reversal = part.reversal;
    } else {
        l.positiveLoad = "0";
        l.negativeLoad = "0";
    }
    // Only the panel category carries the fixed load; corners and all others get "0".
    l.fixedLoad = category == project::kPanelCategory ? decimal(part.fixedLoad) : "0";
    l.category = category;
    // zeroFilled keeps the last two characters: a send count of 3 gives "03" and 123 gives "23".
    l.sendCount = zeroFilled(decimal(part.sendCount), 2);
    const std::string& c = part.condition;
    // Any other condition, the empty text included, becomes "0".
    l.condition = (c == "1" || c == "2" || c == "3") ? c : "0";
    return l;
}

void takePiece(CompiledLine& l, const PanelSizeRecord& piece) {
    l.width = piece.width;
    l.length = piece.length;
    l.supportSpanOrWidth2 = piece.supportSpanOrWidth2;
    l.quantity = piece.quantity;
    // The drawing number is kept as decimal text, and rewritePieces reads it back as a number.
    l.drawingNumber = decimal(piece.drawingNumber);
    l.jointCode = piece.jointCode;
    l.borderReference = piece.borderReference;
    l.borderVariable = piece.borderVariable;
    l.pitchReference = piece.pitchReference;
    l.pitchVariable = piece.pitchVariable;
    l.anchorReference = piece.anchorReference;
    l.anchorVariable = piece.anchorVariable;
    l.pieceKind = piece.pieceKind;
}

base::Status takeItem(CompiledLine& l, const CategoryDataRecord& item, int category,
                      const project::MasterDb* master) {
    l.markingCode = item.markingCode;
    l.quantity = item.quantity;
    // Categories without stock items keep just the marking code and quantity.
    if (!orders::isStockItemCategory(category))
        return {};
    if (!master)
        return base::fail("マスタデータベースが開かれていません。");
    auto row = master->stockItem(orders::stockKindOf(category), item.productCode, item.markingCode);
    // A failed query refuses the line. A query that succeeds but finds no row is handled by the
    // default below.
    if (!row)
        return base::fail(row.error());
    // A stock item without its master row keeps empty texts and zero values.
    const project::StockItem stock = row->value_or(project::StockItem{});
    l.thickness = stock.thickness;
    l.width = stock.width1;
    l.length = stock.length;
    l.jointCode = stock.joint;
    l.volumePerSheet = volumePerSheetText(stock.volume);
    return {};
}

// The records of a block grouped by owner part, in record order; records of owners that are no
// part of the category are left out.
template <typename Record>
std::vector<std::vector<Record>> byOwner(std::span<const Record> records, int partCount) {
    // A negative part count gives no groups. Records whose owner is outside 0..partCount-1 are
    // dropped.
    std::vector<std::vector<Record>> groups(static_cast<std::size_t>(std::max(partCount, 0)));
    for (const Record& r : records)
        if (r.ownerPartIndex >= 0 && r.ownerPartIndex < partCount)
            groups[static_cast<std::size_t>(r.ownerPartIndex)].push_back(r);
    return groups;
}

// Texts longer than their field are cut as the 440 bytes hold them, so that every output
// sees the same line whether it was read back or not.
void fitToLayout(CompiledLine& line) {
    const int partIndex = line.partIndex;
    // The assignment replaces the whole line with the read-back copy, so partIndex is saved first
    // and put back afterwards.
    line = CompiledLine::fromBytes(line.toBytes().data());
    line.partIndex = partIndex;
}

} // namespace

bool samePiece(const PanelSizeRecord& a, const PanelSizeRecord& b) {
    // Only the joint code is compared trimmed, so "AB " equals "AB"; every other field must match
    // exactly.
    return a.width == b.width && a.length == b.length &&
           a.supportSpanOrWidth2 == b.supportSpanOrWidth2 &&
           a.borderReference == b.borderReference && a.borderVariable == b.borderVariable &&
           a.pitchReference == b.pitchReference && a.pitchVariable == b.pitchVariable &&
           a.anchorReference == b.anchorReference && a.anchorVariable == b.anchorVariable &&
           a.drawingNumber == b.drawingNumber && trimmed(a.jointCode) == trimmed(b.jointCode) &&
           a.pieceKind == b.pieceKind;
}

std::vector<int> partsToCompile(int partCount, std::span<const int> markedList, int markedCount) {
    std::vector<int> parts;
    // When the counts are equal, the marked list is ignored and every part is taken in index
    // order. Otherwise entries outside the category, such as -1, are dropped and duplicates are
    // kept.
    if (markedCount == partCount) {
        for (int i = 0; i < partCount; ++i)
            parts.push_back(i);
        return parts;
    }
    for (int index : markedList)
        if (index >= 0 && index < partCount)
            parts.push_back(index);
    return parts;
}

std::string pieceSortKey(const PanelSizeRecord& piece) {
    static constexpr std::string_view kAlphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Width 900 and length 1820 give "09001820". A value over 9999 keeps only its last four
    // digits.
    std::string key = digits(piece.width, 4) + digits(piece.length, 4);
    for (std::size_t i = 0; i < 3; ++i) {
        const char c = i < piece.jointCode.size() ? piece.jointCode[i] : ' ';
        const std::size_t at = kAlphabet.find(c);
        // Joint "A" is read as 'A', ' ', ' ', which maps to "YZZ", so the key becomes
        // "09001820YZZ". Joint "AB" maps to "YXZ" and sorts before "A". Lowercase letters and
        // digits add nothing, so keys can be shorter.
        if (at != std::string_view::npos)
            key += kAlphabet[kAlphabet.size() - 1 - at];
    }
    return key;
}

std::vector<PanelSizeRecord> mergedPieces(std::span<const PanelSizeRecord> records, int sortFlag) {
    std::vector<PanelSizeRecord> pieces;
    // With sort flag 1, merging and sorting are both skipped.
    const bool merge = sortFlag != 1;
    for (const PanelSizeRecord& record : records) {
        if (merge) {
            // Each record is searched linearly against the pieces kept so far. The first match
            // takes the summed quantity and keeps all of its own other fields.
            auto same = std::find_if(pieces.begin(), pieces.end(), [&](const PanelSizeRecord& p) {
                return samePiece(p, record);
            });
            if (same != pieces.end()) {
                same->quantity += record.quantity;
                continue;
            }
        }
        pieces.push_back(record);
    }
    if (merge) {
        std::vector<std::string> keys;
        keys.reserve(pieces.size());
        for (const PanelSizeRecord& p : pieces)
            keys.push_back(pieceSortKey(p));
        exchangeSort(pieces, keys);
    }
    return pieces;
}

std::vector<std::vector<PanelSizeRecord>> panelSizesByPart(const project::Project& project,
                                                           int category) {
    return byOwner<PanelSizeRecord>(project.panelSizesOf(category), project.partCount(category));
}

std::vector<PanelSizeRecord> piecesOf(const project::Project& project, int category,
                                      int partIndex) {
    std::vector<PanelSizeRecord> records;
    for (const PanelSizeRecord& record : project.panelSizesOf(category))
        if (record.ownerPartIndex == partIndex)
            records.push_back(record);
    // The sort flag is read from the owning part, so partIndex must be a valid part of the
    // category.
    return mergedPieces(records, project.part(category, partIndex).sortFlag);
}

std::vector<CategoryDataRecord> sortedItems(std::span<const CategoryDataRecord> records) {
    std::vector<CategoryDataRecord> items;
    for (const CategoryDataRecord& record : records)
        if (record.quantity != 0)
            items.push_back(record);
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const CategoryDataRecord& item : items)
        keys.push_back(itemSortKey(item));
    exchangeSort(items, keys);
    return items;
}

std::vector<CategoryDataRecord> itemsOf(const project::Project& project, int category,
                                        int partIndex) {
    std::vector<CategoryDataRecord> records;
    for (const CategoryDataRecord& record : project.categoryDataOf(category))
        if (record.ownerPartIndex == partIndex)
            records.push_back(record);
    return sortedItems(records);
}

std::string pieceMarkingCode(std::string_view partName, int k, std::string_view condition) {
    // copyChars is 1-based. Name "P1A05" with k 2: the third character 'A' is no digit, so the
    // code is "P1A" plus 5+2 as two digits, giving "P1A07". Name "AB312" with k 0: the third
    // character is '3' and n is 12, so 300+12 gives "AB312".
    const int n = base::lenientInt(copyChars(partName, 4, 2));
    const char third = partName.size() >= 3 ? partName[2] : '\0';
    std::string code;
    if (third >= '0' && third <= '9')
        code = std::string(copyChars(partName, 1, 2)) +
               threeDigitsAtLeast((third - '0') * 100 + n + k, 3);
    else
        code = std::string(copyChars(partName, 1, 3)) + threeDigitsAtLeast(n + k, 2);
    // "P1A07" under condition "2" becomes "W1A07".
    if ((condition == "2" || condition == "3") && !code.empty())
        code[0] = 'W';
    return code;
}

std::string volumePerSheetText(double volume) {
    // Digits are cut before rounding, so the rounding sees only the first 7 characters: 1.23456789
    // is cut to "1.23456", rounded to 1.235 and written as "1.235". If parsing fails, cut stays 0.
    const std::string shortest = base::formatNumber(volume).substr(0, 7);
    double cut = 0;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), cut);
    return base::formatNumber(base::roundHalfUpTo(cut, 3));
}

std::string newOrderId(const project::Project& project, base::Clock& clock) {
    // Held IDs are gathered again on each call. compileLines stores every new ID in its part
    // before the next call, so two parts never get the same ID.
    std::set<std::string> held = project::heldOrderIds(project);
    return project::nextFreeClockCode(clock, held);
}

base::Result<int> compileLines(project::Project& project, int category, std::span<const int> parts,
                               LineTable& table, const CompileContext& context,
                               LineTable* keepCopy) {
    // The sizes before this call are recorded so that refuse can cut the table and the copy back
    // to them.
    const std::size_t tableBefore = table.size();
    const std::size_t copyBefore = keepCopy ? keepCopy->size() : 0;
    auto refuse = [&](std::string message) -> base::Result<int> {
        // Truncating removes only the lines this call appended. Order IDs already written to
        // parts, and the changed flag, stay as they are.
        table.resize(tableBefore);
        if (keepCopy)
            keepCopy->resize(copyBefore);
        return base::fail(std::move(message));
    };

    const bool panelLike = isPanelLike(category);
    const int sizeCount = project.sizeCount(category);
    // Progress advances by the category's size count for each part, whatever number of lines the
    // part yields.
    const int progressMax = sizeCount * static_cast<int>(parts.size());
    int progressAt = 0;
    int idsGiven = 0;
    context.progress.setOverall(0, progressMax);

    // The reserve is only a hint, capped at the line capacity. It has no effect on the result.
    table.reserve(std::min(kLineCapacity, table.size() + static_cast<std::size_t>(std::max(
                                                             project.sizeCount(category), 0))));
    // One pass over the block instead of one per part.
    const int partCount = project.partCount(category);
    const auto sizesByPart = byOwner<PanelSizeRecord>(project.panelSizesOf(category), partCount);
    const auto itemsByPart =
        byOwner<CategoryDataRecord>(project.categoryDataOf(category), partCount);
    for (int partIndex : parts) {
        // Indexes outside the category are skipped and do not advance the progress.
        if (partIndex < 0 || partIndex >= partCount)
            continue;
        PartRecord& part = project.part(category, partIndex);
        std::vector<PanelSizeRecord> pieces;
        std::vector<CategoryDataRecord> items;
        if (panelLike)
            pieces = mergedPieces(sizesByPart[static_cast<std::size_t>(partIndex)], part.sortFlag);
        else
            items = sortedItems(itemsByPart[static_cast<std::size_t>(partIndex)]);
        const std::size_t count = panelLike ? pieces.size() : items.size();

        // count still includes merged pieces of zero quantity, so a part whose only pieces have
        // quantity 0 gets an ID even though it yields no line.
        if (count > 0 && part.orderId.empty()) {
            part.orderId = newOrderId(project, context.clock);
            project.changed().parts = true;
            ++idsGiven;
        }
        // The common fields are built after the ID is assigned, so every line carries the new ID.
        const CompiledLine common = partFields(part, category);
        const std::size_t partStart = table.size();
        int sincePageEnd = 0;
        for (std::size_t k = 0; k < count; ++k) {
            CompiledLine line = common;
            line.partIndex = partIndex;
            if (panelLike) {
                takePiece(line, pieces[k]);
                // k counts every merged piece, including zero-quantity ones dropped below, so a
                // dropped piece leaves a gap in the marking codes.
                line.markingCode =
                    pieceMarkingCode(part.partName, static_cast<int>(k), part.condition);
            } else if (auto taken = takeItem(line, items[k], category, context.master); !taken) {
                return refuse(taken.error());
            }
            if (line.quantity == 0)
                continue;
            // The line is fitted before it is stored, so the table holds exactly what the 440-byte
            // layout keeps.
            fitToLayout(line);
            if (table.size() >= kLineCapacity)
                return refuse(std::string(kTooManyLinesMessage));
            // The counter counts kept lines only: the 10th and the 20th get PageEnd. When such a
            // line is also the part's last, PartEnd below overwrites it.
            if (++sincePageEnd == kMarksPerPage) {
                line.endMark = EndMark::PageEnd;
                sincePageEnd = 0;
            }
            table.push_back(std::move(line));
        }
        // A part without kept lines leaves the part end with the line before it.
        if (table.size() > partStart)
            table.back().endMark = EndMark::PartEnd;
        progressAt += sizeCount;
        context.progress.setOverall(progressAt, progressMax);
    }
    // The copy is taken only once every part has succeeded, so a refused call adds nothing to it.
    if (keepCopy)
        keepCopy->insert(keepCopy->end(), table.begin() + static_cast<std::ptrdiff_t>(tableBefore),
                         table.end());
    return idsGiven;
}

} // namespace tavel::output
