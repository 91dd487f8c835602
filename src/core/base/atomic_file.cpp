/*
 * Replaces a file by writing the new bytes to a fresh temporary file in the same folder, syncing
 * it and renaming it over the target, and reads whole files back. createTemporary picks an unused
 * name, writeAll pushes every byte, and syncFolder makes the rename itself durable. Each failure
 * builds its message from the path and the saved errno. Any failure after the temporary exists
 * also unlinks it.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "base/system_error.h"

namespace tavel::base {

namespace {

std::string cannotWrite(const std::filesystem::path& path, int error) {
    return fileErrorMessage(path.string(), "に書き込めません。", error);
}

std::string cannotRead(const std::filesystem::path& path, int error) {
    return fileErrorMessage(path.string(), "を読めません。", error);
}

// Writes everything, continuing after short writes and interrupted calls.
bool writeAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than asked; the loop drops what was written and retries the rest,
    // so 10 bytes taken as 6 then 4 need two calls.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates a new temporary file beside the target; O_EXCL keeps it from ever being shared.
int createTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    // The process id separates processes, and the shared atomic counter separates calls within one
    // process, including concurrent threads.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) +
                              "_" + std::to_string(counter++));
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash (EEXIST) tries the next name; any other error, such as a missing
        // folder, returns at once with errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    // After 100 clashes the caller sees EEXIST.
    errno = EEXIST;
    return -1;
}

void syncFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    if (path.filename().empty())
        return fail(cannotWrite(path, EINVAL));
    std::filesystem::path temporary;
    int fd = createTemporary(path, temporary);
    if (fd < 0)
        return fail(cannotWrite(path, errno));

    // errno is read as the argument before the body runs, so close and unlink cannot overwrite the
    // reported error.
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(cannotWrite(path, error));
    };
    if (!writeAll(fd, bytes))
        return abandon(errno);
    // A replaced file keeps its permissions.
    struct stat existing;
    // A new target has nothing to stat, so the temporary keeps open's 0666 less the umask; the
    // result of fchmod is not checked.
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return fail(cannotWrite(path, error));
    }
    // The temporary lives in the target's folder, so the rename stays on one filesystem and swaps
    // the name in one step.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return fail(cannotWrite(path, error));
    }
    syncFolder(path);
    return {};
}

Result<std::string> readFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(cannotRead(path, errno));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return fail(cannotRead(path, error));
        }
        // A zero-byte read is end of file; an empty file gives an empty string.
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace tavel::base
