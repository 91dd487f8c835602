// Writing and reading the paste work files.
#include "orders/work_files.h"

namespace tavel::orders {

namespace fs = std::filesystem;
using project::Byte;

// The B file is the variant's stem plus "B.Tmp" and the S file the stem plus "S.Tmp", both
// directly in the program folder.
WorkFiles workFilesOf(const fs::path& programFolder, const ListVariant& variant) {
    const std::string stem(variant.workFileStem);
    return {programFolder / (stem + "B.Tmp"), programFolder / (stem + "S.Tmp")};
}

void deleteWorkFiles(const WorkFiles& files) {
    // The error_code overload of remove reports a failure in ec instead of throwing, and ec is
    // never read, so a missing or unremovable B file does not stop the S file from being removed.
    std::error_code ec;
    fs::remove(files.parts, ec);
    fs::remove(files.linked, ec);
}

namespace {

template <typename Record> void append(std::string& out, const Record& record) {
    const auto bytes = record.toBytes();
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

template <typename Record>
void appendOwnedBy(std::string& out, std::span<const Record> table, int owner, int position) {
    // Each record is taken by value, so rewriting its owner index leaves the project's table
    // untouched.
    for (Record record : table) {
        if (record.ownerPartIndex != owner)
            continue;
        // The owner becomes the part's position among the copied parts: copying parts 2 and 5
        // gives their linked records owners 0 and 1.
        record.ownerPartIndex = position;
        append(out, record);
    }
}

template <typename Record> std::vector<Record> recordsOf(std::string_view bytes) {
    std::vector<Record> out;
    out.reserve(bytes.size() / Record::kSize);
    // The loop stops before a trailing partial record: 250 bytes of 124-byte records give two
    // records, and the last 2 bytes are ignored.
    for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize)
        out.push_back(Record::fromBytes(reinterpret_cast<const Byte*>(bytes.data() + at)));
    return out;
}

} // namespace

CopiedBytes copiedBytes(const project::Project& project, int category,
                        const std::vector<bool>& marked) {
    CopiedBytes out;
    for (int j = 0; j < project.partCount(category); ++j) {
        // Slots beyond the end of the marked vector count as unmarked.
        if (j >= static_cast<int>(marked.size()) || !marked[j])
            continue;
        append(out.parts, project.part(category, j));
        // Both tables are searched and appended to the same S text with out.partCount as the new
        // owner, before the count is raised for the next copied part.
        appendOwnedBy(out.linked, project.panelSizesOf(category), j, out.partCount);
        appendOwnedBy(out.linked, project.categoryDataOf(category), j, out.partCount);
        ++out.partCount;
    }
    return out;
}

PasteSource readPasteSource(std::string_view partBytes, std::string_view linkedBytes,
                            project::SizeTable linkedTable) {
    PasteSource source;
    source.parts = recordsOf<project::PartRecord>(partBytes);
    // Any other table value leaves both linked vectors empty.
    if (linkedTable == project::SizeTable::PanelSizes)
        source.panelSizes = recordsOf<project::PanelSizeRecord>(linkedBytes);
    else if (linkedTable == project::SizeTable::CategoryData)
        source.categoryData = recordsOf<project::CategoryDataRecord>(linkedBytes);
    return source;
}

} // namespace tavel::orders
