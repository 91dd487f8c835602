// A save of the project files is all or nothing: a disk that fails after any number of bytes
// or at any call, and a program killed at any point of a save, leave a folder that reopens as
// exactly the old project or exactly the new one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "base/sjis.h"
#include "project/project_files.h"
#include "project/save_transaction.h"

using namespace tavel::project;
using tavel::base::sj;
namespace fs = std::filesystem;

namespace {

// The save's system calls on a disk that breaks when its budget is spent: after `bytes`
// bytes were written, or at call number `calls` (0-based, any kind). It then fails the call
// (ENOSPC, EIO), or with `kill` ends the process on the spot, as a crash or a power cut would.
// Flushes are counted but not done: each trial's folder is thrown away.
class BreakingDisk : public SaveSystem {
public:
    std::size_t byteBudget = SIZE_MAX;
    long callBudget = LONG_MAX;
    bool kill = false;
    std::size_t bytesWritten = 0;
    long calls = 0;

    int open(const char* path, int flags, mode_t mode) override {
        return spent() ? broken(ENOSPC) : SaveSystem::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (spent())
            return broken(EIO);
        const std::size_t left = byteBudget - std::min(byteBudget, bytesWritten);
        if (left == 0)
            return broken(ENOSPC);
        const std::size_t n = std::min(size, left);
        ssize_t written = SaveSystem::write(fd, data, n);
        if (written > 0)
            bytesWritten += static_cast<std::size_t>(written);
        if (kill && n < size)
            ::raise(SIGKILL); // part of the buffer reached the file
        return written;
    }
    int fsync(int) override { return spent() ? broken(EIO) : 0; }
    int close(int fd) override {
        // A descriptor is always released; the call may still report a failure.
        int r = SaveSystem::close(fd);
        return spent() ? broken(EIO) : r;
    }
    int rename(const char* from, const char* to) override {
        return spent() ? broken(EIO) : SaveSystem::rename(from, to);
    }
    int unlink(const char* path) override {
        return spent() ? broken(EIO) : SaveSystem::unlink(path);
    }

private:
    bool spent() { return calls++ >= callBudget; }
    int broken(int error) {
        if (kill)
            ::raise(SIGKILL);
        errno = error;
        return -1;
    }
};

using Files = std::map<std::string, std::string>;

Files filesOf(const fs::path& folder) {
    Files files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

void putFiles(const fs::path& folder, const Files& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files)
        std::ofstream(folder / name, std::ios::binary) << bytes;
}

const MachineAddress kAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

// Thousands of trials each write and rename a handful of files: in memory (/dev/shm) where
// there is one, as ext4 flushes a file renamed over another.
fs::path scratchParent() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
               ? fs::path("/dev/shm")
               : fs::temp_directory_path();
}

struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (scratchParent() / "tavel-save-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct SaveTransactionTest : ::testing::Test {
    ScratchFolder temp;
    tavel::base::FakeClock clock{{2026, 12, 9, 12, 7, 5}};
    fs::path folder = temp.path / "p";
    Project oldProject, newProject, reopenedProject;
    Files oldFiles, newFiles;

    ProjectFiles filesOn(SaveSystem& system) {
        return ProjectFiles(
            clock, "1.0.0.0", [] { return std::optional<MachineAddress>(kAddress); }, system);
    }

    static void fill(Project& p, const std::string& name, int length) {
        p.header().projectName = sj(name);
        PartRecord part;
        part.partName = name;
        part.thickness = 100;
        ASSERT_TRUE(p.addPart(0, part).ok());
        PanelSizeRecord size;
        size.length = length;
        ASSERT_TRUE(p.appendPanelSize(0, size).ok());
        CategoryDataRecord item;
        item.productName = sj(name);
        ASSERT_TRUE(p.appendCategoryData(1, item).ok());
    }

    // The files of the old project, and of the new one saved over them.
    void SetUp() override {
        fill(oldProject, "OLD", 3000);
        fill(newProject, "NEW-PROJECT", 4500);
        fs::create_directories(folder);
        ASSERT_TRUE(filesOn(realSaveSystem()).save(oldProject, folder, SaveSet::all()).ok());
        oldFiles = filesOf(folder);
        ASSERT_TRUE(filesOn(realSaveSystem()).save(newProject, folder, SaveSet::all()).ok());
        newFiles = filesOf(folder);
        ASSERT_NE(oldFiles, newFiles);
        ASSERT_EQ(oldFiles.size(), 6u);
    }

    // The folder opened again (which completes or discards an interrupted save): which of the
    // two projects it holds, with every one of its files.
    std::string reopened() {
        Project& p = reopenedProject; // the tables are large: one for all trials
        auto loaded = filesOn(realSaveSystem()).loadProject(p, folder, 0);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        const Files now = filesOf(folder);
        if (now == oldFiles && p.part(0, 0).partName == "OLD")
            return "old";
        if (now == newFiles && p.part(0, 0).partName == "NEW-PROJECT")
            return "new";
        std::string names;
        for (const auto& [name, bytes] : now)
            names += name + "(" + std::to_string(bytes.size()) + ") ";
        return "mixed: " + names;
    }

    // One save of the new project over the old files on a disk that breaks as configured.
    bool saveOn(BreakingDisk& disk) {
        putFiles(folder, oldFiles);
        return filesOn(disk).save(newProject, folder, SaveSet::all()).ok();
    }
};

} // namespace

TEST_F(SaveTransactionTest, ADiskThatFailsAtAnyPointLeavesTheOldProjectOrTheWholeNewOne) {
    BreakingDisk measure;
    ASSERT_TRUE(saveOn(measure));
    const std::size_t totalBytes = measure.bytesWritten;
    const long totalCalls = measure.calls;
    ASSERT_GT(totalBytes, 1028u);

    // Full after n bytes: every write before the commit can fail, so the old project stays.
    for (std::size_t n = 0; n <= totalBytes; ++n) {
        BreakingDisk disk;
        disk.byteBudget = n;
        const bool saved = saveOn(disk);
        ASSERT_EQ(saved, n == totalBytes) << n;
        ASSERT_EQ(reopened(), saved ? "new" : "old") << "disk full after " << n << " bytes";
    }
    // Failing at call c: before the commit the old project stays; after it the save is on
    // disk and the reopening completes it.
    for (long c = 0; c <= totalCalls; ++c) {
        BreakingDisk disk;
        disk.callBudget = c;
        const bool saved = saveOn(disk);
        const std::string state = reopened();
        ASSERT_TRUE(state == "old" || state == "new") << "call " << c << ": " << state;
        if (saved)
            ASSERT_EQ(state, "new") << c;
    }
}

TEST_F(SaveTransactionTest, AProgramKilledAtRandomPointsOfASaveLeavesOneWholeProject) {
    BreakingDisk measure;
    ASSERT_TRUE(saveOn(measure));
    std::mt19937 random(20240405);
    int sawOld = 0, sawNew = 0, killed = 0;
    for (int trial = 0; trial < 40; ++trial) {
        BreakingDisk disk;
        disk.kill = true;
        if (trial % 2 == 0)
            disk.byteBudget =
                std::uniform_int_distribution<std::size_t>(0, measure.bytesWritten)(random);
        else
            disk.callBudget = std::uniform_int_distribution<long>(0, measure.calls)(random);
        putFiles(folder, oldFiles);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool saved = filesOn(disk).save(newProject, folder, SaveSet::all()).ok();
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const std::string state = reopened();
        ASSERT_TRUE(state == "old" || state == "new")
            << "trial " << trial << " (bytes " << disk.byteBudget << ", call " << disk.callBudget
            << "): " << state;
        if (finished)
            ASSERT_EQ(state, "new") << trial;
        (state == "old" ? sawOld : sawNew)++;
    }
    // The random points fell both before and after the commit.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(killed, 20);
}
