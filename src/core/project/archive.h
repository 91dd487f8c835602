// LZH archives of project folders: written by our own level-2 writer (-lh5-, CP932 names),
// read and extracted through libarchive. Errors are returned as base::Result messages.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace tavel::project {

// One file to store: its name inside the archive in CP932, folders separated by "\" (or "/"),
// and the file on disk that supplies the data and the time stamp.
struct ArchiveMember {
    std::string name;
    std::filesystem::path source;
};

enum class ArchiveMethod {
    Lh5, // compressed; a member that does not shrink is stored
    Lh0, // stored
};

// One entry of an archive as read back: the name in UTF-8 with "/" between folders.
struct ArchiveEntry {
    std::string name;
    std::uint64_t size = 0;
    bool directory = false;
    std::time_t modified = 0;
};

struct ExtractOptions {
    // A top-level file or folder of the archive that already exists in the target folder is
    // replaced (only after everything was extracted); otherwise extraction is refused.
    bool replaceExisting = false;
};

// Writes the archive at `archive` (replacing one of that name atomically). Every source must
// be a readable regular file; names must be relative and free of "." and ".." parts.
base::Status packArchive(const std::vector<ArchiveMember>& members,
                         const std::filesystem::path& archive,
                         ArchiveMethod method = ArchiveMethod::Lh5);

// Lists the entries of an LZH archive (any method lh0-lh7, header level 0-2, CP932 names).
base::Result<std::vector<ArchiveEntry>> listArchive(const std::filesystem::path& archive);

// Extracts every entry into the existing folder `into`. The archive is first extracted in
// full into a hidden folder inside `into` and its top-level items are then renamed into
// place, so a damaged archive leaves nothing behind. Names that are absolute or climb out
// with ".." are refused, as are links and devices.
base::Status extractArchive(const std::filesystem::path& archive, const std::filesystem::path& into,
                            ExtractOptions options = {});

// The project files an archive of a project holds, in the order they are stored.
const std::vector<std::string>& projectArchiveFiles();

// Packs the project files present in `projectFolder`, each stored as
// folderName + "\" + file name (folderName in CP932), into `archive`.
base::Status packProject(const std::filesystem::path& projectFolder, const std::string& folderName,
                         const std::filesystem::path& archive);

} // namespace tavel::project
