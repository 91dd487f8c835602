// dmado_f.csv, the bay-window table of six width bands.
#include "catalogue_targets.h"
#include "partentry/load_tables.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytesOf(data, size);
    const auto& program = fuzz::freshFolder();
    fuzz::writeFile(program / partentry::kLoadTableFolder, partentry::kBayWindowTable, input);
    // The first field of the input serves as the load key, so the input can name a row of its own
    // table.
    const std::string load = fuzz::keyField(input, 0, "1000");
    // The same key is given as both loads; 445 lies between 475 and 420, so one width off the list
    // is looked up too.
    for (std::int64_t width : {600, 475, 420, 380, 340, 310, 445})
        (void)partentry::bayWindowMaxLength(program, load, load, width);
    return 0;
}
