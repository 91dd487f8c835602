/*
 * Starts or runs other programs with POSIX calls and turns each failure into a readable message
 * through fileErrorMessage. Both entry points first check the program file with checkRunnable and
 * build an argv that points into strings they keep alive. start detaches the program through a
 * double fork and learns of an exec failure through a close-on-exec pipe. runAndWait spawns the
 * program directly and decodes its wait status. resolveProgram chooses the file path these calls
 * are given.
 */
#include "base/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/system_error.h"

// Passed to execve and posix_spawn so that children get this process's environment.
extern char** environ;

namespace tavel::base {

namespace {

std::string cannotStart(const std::filesystem::path& program, int error) {
    return fileErrorMessage(program.string(), "を起動できません。", error);
}

// argv for exec: the program path, then the arguments; the strings must outlive the call.
std::vector<char*> argumentVector(const std::string& program,
                                  const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers borrow from program and arguments, so argv is invalid once either is destroyed
    // or changed. The final null ends the list for exec.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

Status checkRunnable(const std::filesystem::path& program) {
    std::error_code ec;
    // A missing path and a folder both report ENOENT; only the execute check gives the real errno.
    if (!std::filesystem::is_regular_file(program, ec))
        return fail(cannotStart(program, ENOENT));
    if (::access(program.c_str(), X_OK) != 0)
        return fail(cannotStart(program, errno));
    return {};
}

// Retries when a signal interrupts the wait. Returns 0 on success or the errno of the failure.
int waitFor(pid_t pid, int& status) {
    for (;;) {
        pid_t r = ::waitpid(pid, &status, 0);
        if (r == pid)
            return 0;
        if (r < 0 && errno != EINTR)
            return errno;
    }
}

} // namespace

Status PosixProcesses::start(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
    if (auto ok = checkRunnable(program); !ok)
        return ok;
    std::string path = program.string();
    // Built before forking, so the children need no allocation.
    std::vector<char*> argv = argumentVector(path, arguments);

    // The program is started from a short-lived middle process, so that it becomes the child
    // of init and nobody has to wait for it: no zombie however long we run. Its exec error
    // comes back through a pipe that a successful exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return fail(cannotStart(program, errno));
    pid_t middle = ::fork();
    if (middle < 0) {
        int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return fail(cannotStart(program, error));
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on.
        ::close(report[0]);
        pid_t child = ::fork();
        // In the grandchild, a successful exec closes the close-on-exec write end. On failure,
        // errno goes into the pipe and the grandchild exits with 127.
        if (child == 0) {
            ::execve(argv[0], argv.data(), environ);
            int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        // A failed second fork is reported through the pipe the same way. The middle process then
        // exits at once, leaving the grandchild to init.
        if (child < 0) {
            int error = errno;
            (void)!::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    waitFor(middle, status);
    // read returns 0 once every write end is closed, that is after the exec or after both children
    // exit. Only a full int means an error was reported. The parent's own write end is closed just
    // before; without that, read would block forever.
    int error = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof error))
        return fail(cannotStart(program, error));
    return {};
}

Result<int> PosixProcesses::runAndWait(const std::filesystem::path& program,
                                       const std::vector<std::string>& arguments) {
    if (auto ok = checkRunnable(program); !ok)
        return fail(ok.error());
    std::string path = program.string();
    std::vector<char*> argv = argumentVector(path, arguments);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno.
    int error = ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return fail(cannotStart(program, error));
    int status = 0;
    if (int waitError = waitFor(pid, status); waitError != 0)
        return fail(fileErrorMessage(program.string(), "の終了を待てません。", waitError));
    // Every exit code, including a nonzero one, is returned as a value, not as an error.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return fail("「" + program.string() + "」は異常終了しました。（シグナル " +
                    std::to_string(WTERMSIG(status)) + "）");
    return fail("「" + program.string() + "」は異常終了しました。");
}

std::filesystem::path resolveProgram(const std::filesystem::path& folder, const std::string& name) {
    auto endsWithExe = [](const std::string& s) {
        if (s.size() < 4)
            return false;
        std::string tail = s.substr(s.size() - 4);
        for (char& c : tail)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return tail == ".exe";
    };
    std::vector<std::string> candidates;
    // Example: "Jobfile.exe" gives the candidates "Jobfile" then "Jobfile.exe"; "tool" gives only
    // "tool".
    if (endsWithExe(name))
        candidates.push_back(name.substr(0, name.size() - 4));
    candidates.push_back(name);

    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(folder / c, ec))
            return folder / c;
    // Names written for a case-blind file system ("JobFile.EXE") still find "Jobfile".
    auto sameIgnoringCase = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) {
                return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            };
            if (lower(a[i]) != lower(b[i]))
                return false;
        }
        return true;
    };
    // The folder is scanned once per candidate, in order, so a case-blind match on the name
    // without ".exe" wins. A folder that cannot be read sets ec, which ends the scan.
    for (const auto& c : candidates) {
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file(ec) && sameIgnoringCase(it->path().filename().string(), c))
                return it->path();
        }
    }
    // Falls back to the first candidate, which is the name without ".exe" when there was one.
    return folder / candidates.front();
}

} // namespace tavel::base
