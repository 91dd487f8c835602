// The import snapshot layout and the append of a merge.
#include "import/import_snapshot.h"

#include "base/bytes.h"

namespace tavel::import {

using base::Byte;
using base::fail;
using project::CategoryDataRecord;
using project::PanelSizeRecord;
using project::PartRecord;
using project::Project;

namespace {

// Every text field of a snapshot is this capacity plus one byte, 254 bytes in all whatever the
// text's length, so the reader steps over fields without a length prefix.
constexpr std::size_t kNameCapacity = 253;
// The order in which the category data blocks are written and read; snapshotBytes and readSnapshot
// must walk the same order for a snapshot to read back.
constexpr int kCategoryDataOrder[] = {1, 2, 3, 6};
// The same for the panel size blocks: category 0, then 4.
constexpr int kPanelSizeOrder[] = {0, 4};

void putText(std::string& out, std::string_view text) {
    Byte field[kNameCapacity + 1];
    base::putString(field, kNameCapacity, text);
    out.append(reinterpret_cast<const char*>(field), sizeof field);
}

void putInt(std::string& out, std::int32_t v) {
    Byte b[4];
    base::putInt32(b, v);
    out.append(reinterpret_cast<const char*>(b), 4);
}

template <typename Record> void putRecord(std::string& out, const Record& r) {
    const auto bytes = r.toBytes();
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Cursor over the snapshot bytes that keeps the file name for error messages. take does no bounds
// check, so each caller asks has for at least the same count first.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& fileName)
        : m_bytes(bytes), m_fileName(fileName) {}
    // Compares against the remaining bytes rather than computing m_pos + n, so a very large n
    // cannot wrap around. m_pos stays within the size because take only follows a successful has.
    bool has(std::size_t n) const { return n <= m_bytes.size() - m_pos; }
    const Byte* take(std::size_t n) {
        const auto* p = reinterpret_cast<const Byte*>(m_bytes.data()) + m_pos;
        m_pos += n;
        return p;
    }
    base::Error truncated() const { return fail(m_fileName + " が途中で切れています。"); }
    base::Error badCount(std::int32_t n) const {
        return fail(m_fileName + " の件数が正しくありません（" + std::to_string(n) + "）。");
    }
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    std::string_view m_bytes;
    std::string m_fileName;
    std::size_t m_pos = 0;
};

// Category prefix for appendImported's message. Categories without a case here, such as 5 and 7,
// give an empty prefix, and their line starts with the suffix.
std::string_view categoryName(int category) {
    switch (category) {
    case 0:
        return "パネル";
    case 1:
        return "ソレアライト";
    case 2:
        return "予備注文";
    case 3:
        return "ルナボード";
    case 4:
        return "ソレアコーナー";
    case 6:
        return "金具・他";
    default:
        return {};
    }
}

} // namespace

// The single category-buttons state fills all six category flags, panel through fittings, in file
// order.
SnapshotFlags snapshotFlagsOf(const project::CommandState& c) {
    const bool k = c.categoryButtons;
    return {
        c.headerButton, c.saveAsItem, c.saveButton, c.printButton, c.exportItem, k, k, k, k, k, k,
        c.viewMenu};
}

// Field order must match readSnapshot exactly. Only the first partCount part records of each
// category are written, while the category data and panel size blocks are written as their
// accessors return them.
std::string snapshotBytes(const Project& p, const SnapshotFlags& flags) {
    std::string out;
    putRecord(out, p.header());
    putText(out, p.provenance().softwareCode);
    putText(out, p.provenance().version);
    for (int c = 0; c < project::kCategorySlotCount; ++c) {
        putInt(out, p.sizeCount(c));
        putInt(out, p.partCount(c));
        for (const PartRecord& r : p.partSlots(c).first(p.partCount(c)))
            putRecord(out, r);
    }
    for (int c : kCategoryDataOrder)
        for (const CategoryDataRecord& r : p.categoryDataOf(c))
            putRecord(out, r);
    for (int c : kPanelSizeOrder)
        for (const PanelSizeRecord& r : p.panelSizesOf(c))
            putRecord(out, r);
    putText(out, p.displayName());
    putText(out, p.folderName());
    putText(out, p.dataFolder());
    // One byte per flag, 1 or 0.
    for (bool f : flags)
        out.push_back(f ? 1 : 0);
    return out;
}

// Reads fields in the order snapshotBytes writes them and checks each block's size with has before
// take. Too few bytes give the truncated message; a count the project refuses gives badCount.
// Bytes after the flags are ignored.
base::Result<Snapshot> readSnapshot(std::string_view bytes, const std::string& fileName) {
    Reader in(bytes, fileName);
    Snapshot s;
    Project& p = s.project;
    // Reads one 254-byte text field; false when fewer bytes remain.
    auto text = [&in](std::string& out) {
        if (!in.has(kNameCapacity + 1))
            return false;
        out = base::getString(in.take(kNameCapacity + 1), kNameCapacity);
        return true;
    };
    if (!in.has(project::ProjectHeader::kSize))
        return in.truncated();
    p.header() = project::ProjectHeader::fromBytes(in.take(project::ProjectHeader::kSize));
    if (!text(p.provenance().softwareCode) || !text(p.provenance().version))
        return in.truncated();
    for (int c = 0; c < project::kCategorySlotCount; ++c) {
        // Each category starts with two 32-bit counts, 8 bytes.
        if (!in.has(8))
            return in.truncated();
        const std::int32_t sizes = base::getInt32(in.take(4));
        const std::int32_t parts = base::getInt32(in.take(4));
        // Both counts go through the project's setters before any part record is read, so a count
        // the table refuses stops the read with badCount.
        if (!p.setSizeCount(c, sizes))
            return in.badCount(sizes);
        if (!p.setPartCount(c, parts))
            return in.badCount(parts);
        // The whole block is checked at once; 3 parts, for example, need 3 * PartRecord::kSize
        // bytes left.
        if (!in.has(static_cast<std::size_t>(parts) * PartRecord::kSize))
            return in.truncated();
        for (int i = 0; i < parts; ++i)
            p.part(c, i) = PartRecord::fromBytes(in.take(PartRecord::kSize));
    }
    // The slot counts come from the project after every category's counts were set, through the
    // same accessors snapshotBytes walks.
    for (int c : kCategoryDataOrder) {
        const auto slots = p.categoryDataOf(c);
        if (!in.has(slots.size() * CategoryDataRecord::kSize))
            return in.truncated();
        for (CategoryDataRecord& r : slots)
            r = CategoryDataRecord::fromBytes(in.take(CategoryDataRecord::kSize));
    }
    for (int c : kPanelSizeOrder) {
        const auto slots = p.panelSizesOf(c);
        if (!in.has(slots.size() * PanelSizeRecord::kSize))
            return in.truncated();
        for (PanelSizeRecord& r : slots)
            r = PanelSizeRecord::fromBytes(in.take(PanelSizeRecord::kSize));
    }
    std::string name, folder, dataFolder;
    if (!text(name) || !text(folder) || !text(dataFolder) || !in.has(s.flags.size()))
        return in.truncated();
    p.setDisplayName(name);
    p.setFolderName(folder);
    p.setDataFolder(dataFolder);
    const Byte* flags = in.take(s.flags.size());
    // Any nonzero byte reads as set.
    for (std::size_t i = 0; i < s.flags.size(); ++i)
        s.flags[i] = flags[i] != 0;
    return s;
}

std::string appendImported(Project& project, const Project& imported) {
    std::string lines;
    for (int c = 0; c < project::kCategorySlotCount; ++c) {
        // The owner index of an appended size record moves by the parts held before.
        const int before = project.partCount(c);
        // Counts only the parts appended in this call. Parts are taken in order and none after the
        // limit, so the taken ones are imported indices 0 to taken - 1.
        int taken = 0;
        bool partsDropped = false;
        for (const PartRecord& r : imported.partSlots(c).first(imported.partCount(c))) {
            // Example: holding 197 parts and importing 5, parts 0 and 1 are appended (197 to 199),
            // taken is 2, and parts 2 to 4 are dropped with partsDropped set.
            if (project.partCount(c) >= kAppendPartLimit) {
                partsDropped = true;
                continue;
            }
            // The new part fills the slot after the last held one, then the count grows by one.
            project.part(c, project.partCount(c)) = r;
            (void)project.setPartCount(c, project.partCount(c) + 1);
            ++taken;
        }
        bool sizesDropped = false;
        // Generic over both size tables: target is this category's slot block in the project, and
        // record is an imported size record.
        auto append = [&](auto target, const auto& record) {
            // Items of a part that was not taken are dropped with it.
            if (record.ownerPartIndex < 0 || record.ownerPartIndex >= taken)
                return;
            const int count = project.sizeCount(c);
            if (count >= kAppendSizeLimit) {
                sizesDropped = true;
                return;
            }
            // Continuing the example: a record owned by imported part 1 goes to the next free size
            // slot with owner 198 (1 + 197). A record owned by part 3 was skipped above.
            target[count] = record;
            target[count].ownerPartIndex += before;
            (void)project.setSizeCount(c, count + 1);
        };
        // Which table and block hold category c's size records; a category whose block is in
        // neither table appends no size records.
        const project::SizeBlock block = project::sizeBlockOf(c);
        if (block.table == project::SizeTable::PanelSizes)
            for (const PanelSizeRecord& r : imported.panelSizesOf(c))
                append(project.panelSizeSlots(block.block), r);
        else if (block.table == project::SizeTable::CategoryData)
            for (const CategoryDataRecord& r : imported.categoryDataOf(c))
                append(project.categoryDataSlots(block.block), r);
        // One line per dropped kind of data, each ended by a carriage return, and the fixed
        // sentence follows the last one.
        if (partsDropped)
            lines += std::string(categoryName(c)) + "部位データ\r";
        if (sizesDropped)
            lines += std::string(categoryName(c)) + "データ\r";
    }
    // An empty result means nothing was dropped.
    if (lines.empty())
        return {};
    return lines + "＜データ数が限界を超えたので読込めませんでした＞";
}

} // namespace tavel::import
