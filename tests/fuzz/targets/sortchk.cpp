// SortChk.Dat: the sort state, read with the header and for the oldest Bui.dat.
#include "project_targets.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::freshFolder();
    fuzz::writeFile(folder, project::kHeaderFileName,
                    std::string(project::ProjectHeader::kSize, '\0'));
    fuzz::writeFile(folder, project::kSortStateFileName, fuzz::bytesOf(data, size));
    // The oldest Bui.dat (seven empty counts) takes its sort flags from SortChk.Dat.
    fuzz::writeFile(folder, project::kPartsFileName, std::string(28, '\0'));
    project::Project& p = fuzz::scratchProject(0);
    (void)fuzz::projectFiles().loadHeader(p, folder, 1);
    (void)fuzz::projectFiles().loadParts(p, folder);
    return 0;
}
