// BukenData.dat: the header record, read when a project opens and when the project list
// lists its folder.
#include "project/project_list.h"
#include "project_targets.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::freshFolder();
    const auto project = folder / "p";
    fuzz::writeFile(project, project::kHeaderFileName, fuzz::bytesOf(data, size));
    (void)project::readProjectRows(folder);
    project::Project& p = fuzz::scratchProject(0);
    project::LoadWarnings warnings;
    if (!fuzz::projectFiles().loadHeader(p, project, 0, &warnings).ok())
        return 0;
    // A header read once is written back the same on every later save.
    const auto bytes = p.header().toBytes();
    FUZZ_CHECK(project::ProjectHeader::fromBytes(bytes.data()).toBytes() == bytes);
    return 0;
}
