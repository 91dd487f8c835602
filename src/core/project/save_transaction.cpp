// The journal of a save is a text file: a first line "TAVEL-SAVE 1", one line per file name,
// a last line "END". It is renamed into place only once it and every new file are on disk.
#include "project/save_transaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace tavel::project {

namespace fs = std::filesystem;
using base::fail;
using base::Status;

// Each SaveSystem method forwards its arguments unchanged to the POSIX function of the same name
// and returns its result. It leaves errno as that call set it, and the callers below read errno
// right after a failed call.
int SaveSystem::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t SaveSystem::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int SaveSystem::fsync(int fd) {
    return ::fsync(fd);
}
int SaveSystem::close(int fd) {
    return ::close(fd);
}
int SaveSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SaveSystem::unlink(const char* path) {
    return ::unlink(path);
}

// A function-local static, so one instance is built on first use and shared. finishInterruptedSave
// takes it as its default.
SaveSystem& realSaveSystem() {
    static SaveSystem system;
    return system;
}

namespace {

constexpr std::string_view kJournalFirstLine = "TAVEL-SAVE 1";
constexpr std::string_view kJournalLastLine = "END";
// The journal is first written under this name and renamed to kSaveJournalName only once it is
// complete and flushed. A save killed while writing it therefore leaves a file that
// finishInterruptedSave deletes, not a partial journal under the committing name.
constexpr const char* kJournalTemporary = ".tavel-save.tmp";

std::string shown(const fs::path& path) {
    return "「" + path.string() + "」";
}

std::string reason(int error) {
    return std::string("(") + std::strerror(error) + ")";
}

// Writes a whole file and flushes it; errno tells why when it fails.
bool writeFlushed(SaveSystem& system, const fs::path& path, std::string_view bytes) {
    // O_TRUNC makes a leftover file of the same name from an earlier attempt start empty instead
    // of keeping its old tail.
    int fd = system.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    while (!bytes.empty()) {
        ssize_t n = system.write(fd, bytes.data(), bytes.size());
        // An interrupted write is retried with the same remaining bytes.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so ENOSPC is reported in its place. The error
            // is saved before close because close may overwrite errno.
            int error = n < 0 ? errno : ENOSPC;
            system.close(fd);
            errno = error;
            return false;
        }
        // Partial writes are resumed. For example, 10 bytes with a first write of 4 leave 6 for
        // the next pass.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (system.fsync(fd) != 0) {
        int error = errno;
        system.close(fd);
        errno = error;
        return false;
    }
    // The result of close also decides success, so a file counts as written only when write, fsync
    // and close all succeeded.
    return system.close(fd) == 0;
}

// The new names take effect only when the folder's entries are on disk too.
void syncFolder(SaveSystem& system, const fs::path& folder) {
    // Failures to open or fsync the folder are ignored, so the folder sync is best effort and
    // never fails a save by itself.
    int fd = system.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    system.fsync(fd);
    system.close(fd);
}

// For files "a" and "b" this yields "TAVEL-SAVE 1\na\nb\nEND\n". Every line, the last included,
// ends in a newline, which journalNames requires.
std::string journalText(const std::vector<SavedFile>& files) {
    std::string text = std::string(kJournalFirstLine) + "\n";
    for (const SavedFile& f : files)
        text += f.name + "\n";
    return text + std::string(kJournalLastLine) + "\n";
}

// The file names of a journal; nothing when it is not a whole journal.
std::optional<std::vector<std::string>> journalNames(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without its newline rejects the whole text, so a journal cut off mid-line is
        // not read as complete.
        if (end == std::string::npos)
            return std::nullopt;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // An empty file gives no lines and fails here. A save of zero files gives exactly the two
    // marker lines and an empty name list.
    if (lines.size() < 2 || lines.front() != kJournalFirstLine || lines.back() != kJournalLastLine)
        return std::nullopt;
    std::vector<std::string> names(lines.begin() + 1, lines.end() - 1);
    // Each name must be a single non-empty entry of the folder: no slash, and neither "." nor
    // "..".
    for (const std::string& name : names)
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            return std::nullopt;
    return names;
}

// Reads through plain ::read, not SaveSystem, retrying on EINTR until end of file. It returns
// nothing when open or any read fails.
std::optional<std::string> readSmallFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    if (n < 0)
        return std::nullopt;
    return bytes;
}

// Step 3 and 4 of a committed save.
Status completeSave(SaveSystem& system, const fs::path& folder,
                    const std::vector<std::string>& names) {
    // For each name, moves name + kNewFileSuffix over name. A new file that is already gone counts
    // as renamed, so running this again on the same journal resumes where an earlier run stopped.
    for (const std::string& name : names) {
        const fs::path from = folder / (name + kNewFileSuffix);
        std::error_code ec;
        // The error code is absorbed: a status that cannot be read counts as missing, and the name
        // is skipped.
        if (!fs::exists(fs::symlink_status(from, ec)))
            continue; // renamed before the save was interrupted
        // The early return keeps the journal, so the names still left are retried by the next
        // finishInterruptedSave.
        if (system.rename(from.c_str(), (folder / name).c_str()) != 0)
            return fail(shown(folder / name) + "を置き換えられません。" + reason(errno) +
                        " この物件を次に開くときに保存を完了します。");
    }
    // The renames are synced before the journal that names them is removed.
    syncFolder(system, folder);
    // ENOENT is accepted, so an already removed journal does not fail this step.
    if (system.unlink((folder / kSaveJournalName).c_str()) != 0 && errno != ENOENT)
        return fail(shown(folder / kSaveJournalName) + "を削除できません。" + reason(errno));
    syncFolder(system, folder);
    return {};
}

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

Status saveTogether(const fs::path& folder, const std::vector<SavedFile>& files,
                    SaveSystem& system) {
    // Any earlier committed save is completed and stray new files are cleared first, so they
    // cannot mix with this save's files.
    if (Status finished = finishInterruptedSave(folder, system); !finished)
        return finished;
    std::vector<fs::path> written;
    // Unlinks every path recorded so far, ignoring unlink errors, and reports the error it is
    // given. The errno is passed in because the unlinks may overwrite it.
    auto abandon = [&](const fs::path& file, int error) {
        for (const fs::path& f : written)
            system.unlink(f.c_str());
        return fail(shown(file) + "を書き込めません。" + reason(error));
    };
    for (const SavedFile& f : files) {
        const fs::path temporary = folder / (f.name + kNewFileSuffix);
        // The path is recorded before writing, so a partly written file is removed too.
        written.push_back(temporary);
        if (!writeFlushed(system, temporary, f.bytes))
            return abandon(folder / f.name, errno);
    }
    const fs::path journalTemporary = folder / kJournalTemporary;
    written.push_back(journalTemporary);
    if (!writeFlushed(system, journalTemporary, journalText(files)))
        return abandon(folder / kSaveJournalName, errno);
    // This rename is the commit. Before it no journal names these files, and abandon leaves every
    // old file in place.
    if (system.rename(journalTemporary.c_str(), (folder / kSaveJournalName).c_str()) != 0)
        return abandon(folder / kSaveJournalName, errno);
    // The journal's entry is synced before any old file is replaced.
    syncFolder(system, folder);
    std::vector<std::string> names;
    for (const SavedFile& f : files)
        names.push_back(f.name);
    // From here on nothing is abandoned: on failure the journal stays, and the next
    // finishInterruptedSave completes the save.
    return completeSave(system, folder, names);
}

Status finishInterruptedSave(const fs::path& folder, SaveSystem& system) {
    std::error_code ec;
    // A folder that is missing or cannot be checked has nothing to finish and succeeds.
    if (!fs::is_directory(folder, ec))
        return {};
    const fs::path journal = folder / kSaveJournalName;
    // When the journal exists but is unreadable or malformed, this stops with an error instead of
    // guessing which files belong to the save.
    if (fs::exists(fs::symlink_status(journal, ec))) {
        auto text = readSmallFile(journal);
        auto names = text ? journalNames(*text) : std::nullopt;
        if (!names)
            return fail(shown(journal) + "を読めません。前回の保存を完了できません。");
        if (Status completed = completeSave(system, folder, *names); !completed)
            return completed;
    }
    // New files without a journal belong to a save that never committed.
    std::vector<fs::path> stale;
    // This runs after any journal has been completed, so a new file still present has no journal.
    // A folder that cannot be listed yields no entries.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (endsWith(name, kNewFileSuffix) || name == kJournalTemporary)
            stale.push_back(entry.path());
    }
    // Entries are collected first and unlinked afterwards, so the folder is not changed while it
    // is being iterated.
    for (const fs::path& f : stale)
        if (system.unlink(f.c_str()) != 0 && errno != ENOENT)
            return fail(shown(f) + "を削除できません。" + reason(errno));
    return {};
}

} // namespace tavel::project
