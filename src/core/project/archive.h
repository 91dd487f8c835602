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

// Lists the entries of an LZH archive (any method lh0-lh7, header level 0-3, CP932 names).
// An archive is read only when its member headers lead to its end mark and nothing follows
// it: a cut archive or one with a damaged member header is refused, never read short.
base::Result<std::vector<ArchiveEntry>> listArchive(const std::filesystem::path& archive);

// Extracts every entry into the existing folder `into`. The archive is first extracted in
// full into a hidden folder inside `into` (every data CRC checked) and its top-level items are
// then renamed into place, so a damaged archive leaves nothing behind. Names that are absolute
// or climb out with ".." are refused, as are links and devices.
base::Status extractArchive(const std::filesystem::path& archive, const std::filesystem::path& into,
                            ExtractOptions options = {});

// The project files an archive of a project holds, in the order they are stored.
const std::vector<std::string>& projectArchiveFiles();

// Packs the project files present in `projectFolder`, each stored under the folder's own name
// followed by "\" and the file name. The name is stored in CP932: a name with a character that
// CP932 cannot hold, a byte that is not UTF-8 or a "\" (a separator inside the archive) is
// refused with a message naming it, never stored altered.
base::Status packProject(const std::filesystem::path& projectFolder,
                         const std::filesystem::path& archive);

// The project folder an archive restores (UTF-8): listed in full, every member a plain file
// name inside one and the same folder (an entry of that folder itself aside). Anything else
// (members beside or below the folder, in two folders, names such as "." or "..") is refused
// with a message naming the member.
base::Result<std::string> projectArchiveFolder(const std::filesystem::path& archive);

// Restores a project archive into the data folder: checked as above, extracted in full, and
// only then moved into place. An existing project of the same folder is replaced only with
// replaceExisting and only by a copy that holds the project's header file; otherwise it stays.
base::Status unpackProject(const std::filesystem::path& archive,
                           const std::filesystem::path& dataFolder, bool replaceExisting);

} // namespace tavel::project
