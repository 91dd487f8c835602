// The open project: header, part tables of the order categories, the size tables that hang
// off the parts, provenance, sort state and the three changed flags, in fixed-capacity slots.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "project/records.h"

namespace tavel::project {

// Order categories. 0..6 are stored in the project files; 7 exists only in memory and in the
// import snapshot.
constexpr int kPanelCategory = 0;
constexpr int kLightPanelCategory = 1;
constexpr int kSpareOrderCategory = 2;
constexpr int kBoardCategory = 3;
constexpr int kCornerCategory = 4;
constexpr int kReservedCategory = 5;
constexpr int kFittingsCategory = 6;
constexpr int kImportSnapshotCategory = 7;
constexpr int kStoredCategoryCount = 7;
constexpr int kCategorySlotCount = 8;

// Capacities: slots in memory and the limits enforced when records are added.
constexpr int kPartSlots = 201;
constexpr int kMaxParts = 200;
constexpr int kSizeSlots = 2001;
constexpr int kMaxSizeRecords = 2000;
constexpr int kMaxSizeRowsPerPart = 300;
constexpr int kPanelSizeBlockCount = 2;
constexpr int kCategoryDataBlockCount = 4;

// Messages (UTF-8) shown when a capacity would be exceeded.
inline constexpr std::string_view kPartsFullMessage = "これ以上、部位データを登録できません。";
inline constexpr std::string_view kPastePartsFullMessage = "これ以上データを登録できません。";
inline constexpr std::string_view kInsertPartsImpossibleMessage =
    "指定された数のデータを挿入することは不可能です。";
inline constexpr std::string_view kSizeRecordsFullMessage = "これ以上パネルデータを登録できません";
inline constexpr std::string_view kSizeRowsFullMessage = "これ以上、パネルデータを登録できません。";

// The software code this program writes as the creator of a project.
inline constexpr std::string_view kOwnSoftwareCode = "KVJ";

// Which size table, and which block of it, holds the pieces or items of a category.
enum class SizeTable { None, PanelSizes, CategoryData };
struct SizeBlock {
    SizeTable table = SizeTable::None;
    int block = -1;
    bool operator==(const SizeBlock&) const = default;
};

constexpr SizeBlock sizeBlockOf(int category) {
    switch (category) {
    case kPanelCategory:
        return {SizeTable::PanelSizes, 0};
    case kCornerCategory:
        return {SizeTable::PanelSizes, 1};
    case kLightPanelCategory:
        return {SizeTable::CategoryData, 0};
    case kSpareOrderCategory:
        return {SizeTable::CategoryData, 1};
    case kBoardCategory:
        return {SizeTable::CategoryData, 2};
    case kFittingsCategory:
        return {SizeTable::CategoryData, 3};
    default:
        return {};
    }
}

// The categories of the blocks, in the order the size files store them.
inline constexpr int kPanelSizeBlockCategories[kPanelSizeBlockCount] = {kPanelCategory,
                                                                        kCornerCategory};
inline constexpr int kCategoryDataBlockCategories[kCategoryDataBlockCount] = {
    kLightPanelCategory, kSpareOrderCategory, kBoardCategory, kFittingsCategory};

// Where the project data came from (PeltaID.Dat): creating software code, creating version
// and the project identifier. Texts are CP932 (in practice ASCII).
struct Provenance {
    std::string softwareCode;
    std::string version;
    std::string identifier;
    bool operator==(const Provenance&) const = default;
};

// Set by every change of the respective table; a save writes the files whose flag is set.
struct ChangedFlags {
    bool parts = false;        // Bui.dat
    bool categoryData = false; // Pelta.dat
    bool panelSizes = false;   // PanelCona.dat
    bool any() const { return parts || categoryData || panelSizes; }
};

// The project in memory. Each table is dense: records 0..count-1 are in use, later slots are
// ignored. A category, block or slot index outside the tables is a programming error and
// throws std::out_of_range; a refused addition returns a failed Status with the message to
// show and leaves the tables as they were.
class Project {
public:
    Project();

    ProjectHeader& header() { return m_header; }
    const ProjectHeader& header() const { return m_header; }
    Provenance& provenance() { return m_provenance; }
    const Provenance& provenance() const { return m_provenance; }
    ChangedFlags& changed() { return m_changed; }
    const ChangedFlags& changed() const { return m_changed; }

    // Part tables (categories 0..7, 201 slots each).
    std::span<PartRecord> partSlots(int category);
    std::span<const PartRecord> partSlots(int category) const;
    PartRecord& part(int category, int index);
    const PartRecord& part(int category, int index) const;
    int partCount(int category) const;
    // Accepts 0..201 (a full table read from a file); anything else is refused.
    base::Status setPartCount(int category, int count);
    void clearPart(int category, int index) { part(category, index).clear(); }

    // Size tables: panel size blocks 0..1 and category data blocks 0..3, 2001 slots each.
    // The count of each block is held by its category (sizeBlockOf).
    std::span<PanelSizeRecord> panelSizeSlots(int block);
    std::span<const PanelSizeRecord> panelSizeSlots(int block) const;
    std::span<CategoryDataRecord> categoryDataSlots(int block);
    std::span<const CategoryDataRecord> categoryDataSlots(int block) const;
    // The records in use of a category's block (empty for a category of the other table).
    std::span<PanelSizeRecord> panelSizesOf(int category);
    std::span<const PanelSizeRecord> panelSizesOf(int category) const;
    std::span<CategoryDataRecord> categoryDataOf(int category);
    std::span<const CategoryDataRecord> categoryDataOf(int category) const;
    int sizeCount(int category) const;
    // Accepts 0..2001 for a category with a size table, only 0 for categories 5 and 7.
    base::Status setSizeCount(int category, int count);

    // New part at the end of the category; refused when it already holds 200. Returns the
    // index of the new part.
    base::Result<int> addPart(int category, const PartRecord& record);
    // Writes a pasted part into slot index (at most the count, so the table stays dense);
    // refused from slot 200 on. The count grows when the slot was the next free one.
    base::Status placePart(int category, int index, const PartRecord& record);
    // Opens n cleared slots at index, moving later parts and the owner indexes of their
    // size records down; refused when the category would pass 200 parts.
    base::Status insertEmptyParts(int category, int index, int n);
    // Removes a part with its size records; later parts and owner indexes move up by one.
    void removePart(int category, int index);
    // Appends a size record to the category's block; refused when it already holds 2000.
    base::Result<int> appendPanelSize(int category, const PanelSizeRecord& record);
    base::Result<int> appendCategoryData(int category, const CategoryDataRecord& record);
    // Removes the size records owned by one part, closing the gap. Returns how many.
    int removeSizeRecordsOf(int category, int partIndex);

    // Project-level values.
    int sortState() const { return m_sortState; }
    void setSortState(int state) { m_sortState = state; }
    const std::string& folderName() const { return m_folderName; }
    void setFolderName(std::string name) { m_folderName = std::move(name); }
    const std::string& displayName() const { return m_displayName; }
    void setDisplayName(std::string name) { m_displayName = std::move(name); }
    const std::string& dataFolder() const { return m_dataFolder; }
    void setDataFolder(std::string folder) { m_dataFolder = std::move(folder); }
    int currentFactory() const { return m_currentFactory; }
    void setCurrentFactory(int number) { m_currentFactory = number; }
    // The factory whose master tables serve this project: the header's factory, else the
    // current factory number.
    int masterFactoryNumber() const;
    bool isOpen() const { return !m_folderName.empty(); }

    // Empties the project: all counts 0, every record, the header and provenance cleared,
    // no folder or display name, flags down. Sort state, data folder and current factory
    // are settings and stay.
    void clear();

private:
    static void checkCategory(int category);
    void markChanged(int category);
    void markSizesChanged(int category);

    ProjectHeader m_header;
    Provenance m_provenance;
    ChangedFlags m_changed;
    std::vector<std::vector<PartRecord>> m_parts;
    std::vector<int> m_partCounts;
    std::vector<std::vector<PanelSizeRecord>> m_panelSizes;
    std::vector<std::vector<CategoryDataRecord>> m_categoryData;
    std::vector<int> m_sizeCounts;
    int m_sortState = 0;
    std::string m_folderName;
    std::string m_displayName;
    std::string m_dataFolder;
    int m_currentFactory = 1;
};

} // namespace tavel::project
