// The paste work files of a list window, in the program folder: the B file holds the copied
// 512-byte part records, the S file the linked records of those parts (124-byte panel size
// records or 104-byte category data records), each with the owner part index renumbered to
// the position of its part among the copied ones.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orders/list_variants.h"
#include "project/project.h"

namespace tavel::orders {

struct WorkFiles {
    std::filesystem::path parts;  // "PastNNNB.Tmp"
    std::filesystem::path linked; // "PastNNNS.Tmp"
};
WorkFiles workFilesOf(const std::filesystem::path& programFolder, const ListVariant& variant);
// Removes both files; missing ones are fine.
void deleteWorkFiles(const WorkFiles& files);

// The contents of the two files for the parts whose slot is marked, in index order.
struct CopiedBytes {
    std::string parts;
    std::string linked;
    int partCount = 0;
};
CopiedBytes copiedBytes(const project::Project& project, int category,
                        const std::vector<bool>& marked);

// The records of the two files. Whole records only: the bytes of a last, partial record are
// not read. Owner indexes are kept as stored; the paste decides what they mean.
struct PasteSource {
    std::vector<project::PartRecord> parts;
    std::vector<project::PanelSizeRecord> panelSizes;      // S of categories 0 and 4
    std::vector<project::CategoryDataRecord> categoryData; // S of the others
};
PasteSource readPasteSource(std::string_view partBytes, std::string_view linkedBytes,
                            project::SizeTable linkedTable);

} // namespace tavel::orders
