// Saving the files of a project folder together: either every file of one save replaces its
// old one or none does, also when the program is killed or the disk fills midway.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace tavel::project {

// The system calls a save makes, so that tests can fail or stop one at any point. The real one
// calls the POSIX functions of the same names.
class SaveSystem {
public:
    virtual ~SaveSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
};
SaveSystem& realSaveSystem();

// One file of a save: its name inside the folder and its whole content.
struct SavedFile {
    std::string name;
    std::string bytes;
};

// The journal that marks a committed save, and the suffix of the new files waiting for it.
inline constexpr const char* kSaveJournalName = ".tavel-save";
inline constexpr const char* kNewFileSuffix = ".tavel-new";

// Writes the files into the folder in four steps:
// 1. each file as its name + ".tavel-new", all flushed to disk;
// 2. the journal ".tavel-save" naming them, flushed and renamed into place: the commit;
// 3. each new file renamed over its old one;
// 4. the journal removed.
// A failure before the commit removes the new files and leaves every old file in place. After
// the commit the save is complete on disk; a failure in step 3 or 4 is reported and the next
// finishInterruptedSave completes it.
base::Status saveTogether(const std::filesystem::path& folder, const std::vector<SavedFile>& files,
                          SaveSystem& system);

// Completes a save that was committed but not finished (renames what its journal names) and
// removes the new files of a save that never committed. Every reader and writer of a project
// folder calls it first, so that it never sees half of a save.
base::Status finishInterruptedSave(const std::filesystem::path& folder,
                                   SaveSystem& system = realSaveSystem());

} // namespace tavel::project
