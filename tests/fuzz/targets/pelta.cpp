// Pelta.dat: the category data blocks of categories 1, 2, 3 and 6.
#include "project_targets.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& files = fuzz::projectFiles();
    const auto& folder = fuzz::freshFolder();
    fuzz::writeFile(folder, project::kCategoryDataFileName, fuzz::bytesOf(data, size));
    project::Project& p = fuzz::scratchProject(0);
    project::LoadWarnings warnings;
    // A file the loader refuses ends the run; only tables it accepted are saved and reloaded.
    if (!files.loadSizeTables(p, folder, project::kAllCategories, &warnings).ok())
        return 0;
    // The reload passes category 1 where the first load passed kAllCategories, and no warnings
    // pointer; the check compares the saved bytes of both projects.
    fuzz::checkReloadsUnchanged(
        p, project::kCategoryDataFileName, project::ProjectFiles::categoryDataFileBytes,
        [&](project::Project& q, const auto& f) { return files.loadSizeTables(q, f, 1); });
    return 0;
}
