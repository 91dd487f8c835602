// BDairi.dat as the project information window reads it: the dealer name.
#include "fuzz_support.h"
#include "project/project_info.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::freshFolder();
    fuzz::writeFile(folder, "BDairi.dat", fuzz::bytesOf(data, size));
    FUZZ_CHECK(project::readDealerName(folder).size() <= 255);
    return 0;
}
