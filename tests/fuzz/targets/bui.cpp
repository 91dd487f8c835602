// Bui.dat of any generation (current, 01.00.00, the oldest without header).
#include "project_targets.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& files = fuzz::projectFiles();
    const auto& folder = fuzz::freshFolder();
    fuzz::writeFile(folder, project::kPartsFileName, fuzz::bytesOf(data, size));
    // Project 0 takes the first load, and checkReloadsUnchanged reloads into project 1, so the two
    // loads never share tables.
    project::Project& p = fuzz::scratchProject(0);
    project::LoadWarnings warnings;
    // A file the loader refuses is not a failure; only a file it accepts must survive the round
    // trip.
    if (!files.loadParts(p, folder, &warnings).ok())
        return 0;
    // The reload passes no warnings pointer.
    fuzz::checkReloadsUnchanged(
        p, project::kPartsFileName, project::ProjectFiles::partsFileBytes,
        [&](project::Project& q, const auto& f) { return files.loadParts(q, f); });
    return 0;
}
