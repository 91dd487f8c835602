// The paste work files of the order lists (B: part records, S: their linked records) and of the
// size list: whatever the files hold, only whole records are read, never more than allowed.
#include "fuzz_support.h"
#include "orders/size_list.h"
#include "orders/work_files.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::string_view parts = bytes.substr(0, size / 2);
    const std::string_view linked = bytes.substr(size / 2);
    for (project::SizeTable table :
         {project::SizeTable::PanelSizes, project::SizeTable::CategoryData}) {
        const orders::PasteSource source = orders::readPasteSource(parts, linked, table);
        FUZZ_CHECK(source.parts.size() * 512 <= parts.size());
        FUZZ_CHECK(source.panelSizes.size() * 124 <= linked.size());
        FUZZ_CHECK(source.categoryData.size() * 104 <= linked.size());
    }
    const auto sizes = orders::readSizePasteRecords(bytes, 300);
    FUZZ_CHECK(sizes.size() <= 300 && sizes.size() * 124 <= size);
    // What was read is written back and read again the same.
    const std::string again = orders::sizePasteBytes(sizes);
    FUZZ_CHECK(orders::readSizePasteRecords(again, 300).size() == sizes.size());
    return 0;
}
