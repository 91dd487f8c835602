// DataDir.Tmp and DataDir2.Tmp: the folder history of the project list.
#include "fuzz_support.h"
#include "project/project_list.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::freshFolder();
    const auto file = fuzz::writeFile(folder, "DataDir.Tmp", fuzz::bytesOf(data, size));
    for (const std::string& entry : project::readFolderHistory(file))
        FUZZ_CHECK(!entry.empty());
    return 0;
}
