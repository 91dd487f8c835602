// Buken.ini of a project folder: the project options of the part entry.
#include "fuzz_support.h"
#include "partentry/panel_selection.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::freshFolder();
    fuzz::writeFile(folder, partentry::kProjectOptionsFile, fuzz::bytesOf(data, size));
    (void)partentry::readProjectOptions(folder);
    return 0;
}
