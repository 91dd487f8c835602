// The open project's tables and the operations that keep them dense and their owner part
// indexes consistent.
#include "project/project.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "project/factories.h"

namespace tavel::project {

namespace {

// Out-of-range indexes are treated as programming errors and throw; limits a user can reach (full
// tables, counts out of range) come back as a failed Status or Result instead.
void checkIndex(int index, int size, const char* what) {
    if (index < 0 || index >= size)
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index));
}

// Copies a message constant into a std::string for base::fail, so the kXxxMessage constants can be
// string_views.
base::Error failWith(std::string_view message) {
    return base::fail(std::string(message));
}

// Removes the records owned by part from the first count records, closing the gap.
template <typename Record> int removeOwnedBy(std::span<Record> used, int part) {
    // stable_partition keeps the surviving records in their original order and moves the owned
    // ones to the end. Example: owners [0,2,0,1] with part 0 become [2,1,0,0], removing 2. The
    // caller must lower the size count by the returned number.
    auto kept = std::stable_partition(used.begin(), used.end(),
                                      [part](const Record& r) { return r.ownerPartIndex != part; });
    int removed = static_cast<int>(used.end() - kept);
    // Blanks the vacated tail so no stale record stays behind past the new count.
    std::fill(kept, used.end(), Record{});
    return removed;
}

// Shifts the owner index of every record owned by a part at or after from by delta.
template <typename Record> void shiftOwners(std::span<Record> used, int from, int delta) {
    // Used with delta n after inserting n parts at from, and with delta -1 from index+1 after
    // removing a part. Example: removing part 2 turns owners [1,3,4] into [1,2,3].
    for (Record& r : used)
        if (r.ownerPartIndex >= from)
            r.ownerPartIndex += delta;
}

} // namespace

// Every table is preallocated at full slot capacity; the count arrays say how much of each leading
// prefix is in use.
Project::Project()
    : m_parts(kCategorySlotCount, std::vector<PartRecord>(kPartSlots)),
      m_partCounts(kCategorySlotCount, 0),
      m_panelSizes(kPanelSizeBlockCount, std::vector<PanelSizeRecord>(kSizeSlots)),
      m_categoryData(kCategoryDataBlockCount, std::vector<CategoryDataRecord>(kSizeSlots)),
      m_sizeCounts(kCategorySlotCount, 0) {}

void Project::checkCategory(int category) {
    checkIndex(category, kCategorySlotCount, "category");
}

std::span<PartRecord> Project::partSlots(int category) {
    checkCategory(category);
    return m_parts[category];
}

std::span<const PartRecord> Project::partSlots(int category) const {
    checkCategory(category);
    return m_parts[category];
}

// The index is checked against the slot capacity, not the part count, so blank slots past the
// count can be read and written too.
PartRecord& Project::part(int category, int index) {
    checkIndex(index, kPartSlots, "part");
    return partSlots(category)[index];
}

const PartRecord& Project::part(int category, int index) const {
    checkIndex(index, kPartSlots, "part");
    return partSlots(category)[index];
}

int Project::partCount(int category) const {
    checkCategory(category);
    return m_partCounts[category];
}

// Only the count changes: slot contents stay as they are and no changed flag is set.
base::Status Project::setPartCount(int category, int count) {
    checkCategory(category);
    if (count < 0 || count > kPartSlots)
        return base::fail("部位データの件数が範囲外です (" + std::to_string(count) + ")");
    m_partCounts[category] = count;
    return {};
}

std::span<PanelSizeRecord> Project::panelSizeSlots(int block) {
    checkIndex(block, kPanelSizeBlockCount, "panel size block");
    return m_panelSizes[block];
}

std::span<const PanelSizeRecord> Project::panelSizeSlots(int block) const {
    checkIndex(block, kPanelSizeBlockCount, "panel size block");
    return m_panelSizes[block];
}

std::span<CategoryDataRecord> Project::categoryDataSlots(int block) {
    checkIndex(block, kCategoryDataBlockCount, "category data block");
    return m_categoryData[block];
}

std::span<const CategoryDataRecord> Project::categoryDataSlots(int block) const {
    checkIndex(block, kCategoryDataBlockCount, "category data block");
    return m_categoryData[block];
}

// Categories whose sizes live in the other table, or in none, get an empty span. first() cannot
// overrun, because setSizeCount and the append methods keep the count within kSizeSlots.
std::span<PanelSizeRecord> Project::panelSizesOf(int category) {
    SizeBlock b = sizeBlockOf(category);
    if (b.table != SizeTable::PanelSizes)
        return {};
    return panelSizeSlots(b.block).first(sizeCount(category));
}

std::span<const PanelSizeRecord> Project::panelSizesOf(int category) const {
    SizeBlock b = sizeBlockOf(category);
    if (b.table != SizeTable::PanelSizes)
        return {};
    return panelSizeSlots(b.block).first(sizeCount(category));
}

std::span<CategoryDataRecord> Project::categoryDataOf(int category) {
    SizeBlock b = sizeBlockOf(category);
    if (b.table != SizeTable::CategoryData)
        return {};
    return categoryDataSlots(b.block).first(sizeCount(category));
}

std::span<const CategoryDataRecord> Project::categoryDataOf(int category) const {
    SizeBlock b = sizeBlockOf(category);
    if (b.table != SizeTable::CategoryData)
        return {};
    return categoryDataSlots(b.block).first(sizeCount(category));
}

int Project::sizeCount(int category) const {
    checkCategory(category);
    return m_sizeCounts[category];
}

base::Status Project::setSizeCount(int category, int count) {
    checkCategory(category);
    // A category with no size table has capacity 0, so only a count of 0 is accepted for it.
    int capacity = sizeBlockOf(category).table == SizeTable::None ? 0 : kSizeSlots;
    if (count < 0 || count > capacity)
        return base::fail("サイズデータの件数が範囲外です (" + std::to_string(count) + ")");
    m_sizeCounts[category] = count;
    return {};
}

// A change to the parts also marks the size table that the category uses, since its owner indexes
// may have moved.
void Project::markChanged(int category) {
    m_changed.parts = true;
    markSizesChanged(category);
}

void Project::markSizesChanged(int category) {
    switch (sizeBlockOf(category).table) {
    case SizeTable::PanelSizes:
        m_changed.panelSizes = true;
        break;
    case SizeTable::CategoryData:
        m_changed.categoryData = true;
        break;
    case SizeTable::None:
        break;
    }
}

// The limit is kMaxParts rather than the slot count. Returns the index of the new record. No size
// records are touched, because appending shifts no owners.
base::Result<int> Project::addPart(int category, const PartRecord& record) {
    int count = partCount(category);
    if (count >= kMaxParts)
        return failWith(kPartsFullMessage);
    m_parts[category][count] = record;
    m_partCounts[category] = count + 1;
    m_changed.parts = true;
    return count;
}

// Either overwrites a used slot or appends exactly at the count. With a count of 3, index 3
// appends and the count becomes 4; index 5 throws. The kMaxParts check comes first, so a full
// table fails softly instead of throwing.
base::Status Project::placePart(int category, int index, const PartRecord& record) {
    int count = partCount(category);
    if (index >= kMaxParts)
        return failWith(kPastePartsFullMessage);
    checkIndex(index, count + 1, "part");
    m_parts[category][index] = record;
    if (index == count)
        m_partCounts[category] = count + 1;
    m_changed.parts = true;
    return {};
}

base::Status Project::insertEmptyParts(int category, int index, int n) {
    int count = partCount(category);
    if (n < 1)
        return {};
    // The capacity failure is checked before the index, so a full table reports its message even
    // for a bad index.
    if (count + n > kMaxParts)
        return failWith(n == 1 ? kPastePartsFullMessage : kInsertPartsImpossibleMessage);
    checkIndex(index, count + 1, "part");
    auto& parts = m_parts[category];
    // move_backward is needed because the source and destination ranges overlap when shifting
    // right. Example: count 4, index 1, n 2 moves parts 1..3 into slots 3..5, blanks slots 1..2
    // and sets the count to 6.
    std::move_backward(parts.begin() + index, parts.begin() + count, parts.begin() + count + n);
    std::fill(parts.begin() + index, parts.begin() + index + n, PartRecord{});
    m_partCounts[category] = count + n;
    // Size records owned by index or later are shifted by n so they stay attached to the same
    // parts.
    shiftOwners(panelSizesOf(category), index, n);
    shiftOwners(categoryDataOf(category), index, n);
    markChanged(category);
    return {};
}

void Project::removePart(int category, int index) {
    int count = partCount(category);
    checkIndex(index, count, "part");
    auto& parts = m_parts[category];
    // Closes the gap left by the removed part; the old last slot is then blanked.
    std::move(parts.begin() + index + 1, parts.begin() + count, parts.begin() + index);
    parts[count - 1] = PartRecord{};
    m_partCounts[category] = count - 1;
    // Must run before the owner shift. Shifting first would renumber the next part's records to
    // index, and they would be removed as well.
    removeSizeRecordsOf(category, index);
    shiftOwners(panelSizesOf(category), index + 1, -1);
    shiftOwners(categoryDataOf(category), index + 1, -1);
    markChanged(category);
}

// Asking for panel sizes of a category that has none is a programming error and throws; a full
// block fails softly at kMaxSizeRecords.
base::Result<int> Project::appendPanelSize(int category, const PanelSizeRecord& record) {
    SizeBlock b = sizeBlockOf(category);
    if (b.table != SizeTable::PanelSizes)
        throw std::out_of_range("category " + std::to_string(category) + " has no panel sizes");
    int count = sizeCount(category);
    if (count >= kMaxSizeRecords)
        return failWith(kSizeRecordsFullMessage);
    m_panelSizes[b.block][count] = record;
    m_sizeCounts[category] = count + 1;
    m_changed.panelSizes = true;
    return count;
}

base::Result<int> Project::appendCategoryData(int category, const CategoryDataRecord& record) {
    SizeBlock b = sizeBlockOf(category);
    if (b.table != SizeTable::CategoryData)
        throw std::out_of_range("category " + std::to_string(category) + " has no category data");
    int count = sizeCount(category);
    if (count >= kMaxSizeRecords)
        return failWith(kSizeRecordsFullMessage);
    m_categoryData[b.block][count] = record;
    m_sizeCounts[category] = count + 1;
    m_changed.categoryData = true;
    return count;
}

// A category has records in at most one of the two tables, so one of the spans is empty and the
// sum counts a single table. Because removeOwnedBy packs the kept records at the front, lowering
// the count leaves exactly those records in use.
int Project::removeSizeRecordsOf(int category, int partIndex) {
    int removed = removeOwnedBy(panelSizesOf(category), partIndex) +
                  removeOwnedBy(categoryDataOf(category), partIndex);
    if (removed > 0) {
        m_sizeCounts[category] -= removed;
        markSizesChanged(category);
    }
    return removed;
}

int Project::masterFactoryNumber() const {
    int number = factoryNumber(m_header.factoryName);
    // A zero result for the header's factory name falls back to the current factory, matching
    // MasterDb::openForFactory.
    return number != 0 ? number : m_currentFactory;
}

// Blanks every slot, not just the counts, so unused slots read as default records afterwards.
// m_currentFactory is kept.
void Project::clear() {
    m_header = ProjectHeader{};
    m_provenance = Provenance{};
    m_changed = ChangedFlags{};
    for (auto& table : m_parts)
        std::fill(table.begin(), table.end(), PartRecord{});
    for (auto& table : m_panelSizes)
        std::fill(table.begin(), table.end(), PanelSizeRecord{});
    for (auto& table : m_categoryData)
        std::fill(table.begin(), table.end(), CategoryDataRecord{});
    std::fill(m_partCounts.begin(), m_partCounts.end(), 0);
    std::fill(m_sizeCounts.begin(), m_sizeCounts.end(), 0);
    m_folderName.clear();
    m_displayName.clear();
}

} // namespace tavel::project
