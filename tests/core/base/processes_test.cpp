/*
 * Tests PosixProcesses and resolveProgram with small shell scripts written into a TempFolder.
 * runAndWait returns the exit code or an error text, and start launches a program that is not left
 * as a child of the test. resolveProgram maps Windows-style names ending in .exe onto files in a
 * folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "base/atomic_file.h"
#include "base/processes.h"
#include "core/base/temp_folder.h"

using namespace tavel::base;
using tavel::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Writes a /bin/sh script and sets its permissions to owner read, write and execute only, so it
// can be run directly.
fs::path script(const TempFolder& dir, const std::string& name, const std::string& body) {
    auto path = dir / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

} // namespace

TEST(Processes, RunAndWaitGivesTheExitCodeAndPassesArguments) {
    TempFolder dir;
    PosixProcesses processes;
    auto exit3 = processes.runAndWait(script(dir, "exit3", "exit 3"));
    ASSERT_TRUE(exit3) << exit3.error();
    EXPECT_EQ(*exit3, 3);

    auto out = dir / "args.txt";
    // Prints every argument followed by | into the file named by the first one, showing that each
    // argument arrives whole, blanks and UTF-8 included.
    auto echo = script(dir, "echo", "printf '%s|' \"$@\" > \"$1\"");
    auto code = processes.runAndWait(echo, {out.string(), "two words", "物件"});
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(*readFile(out), out.string() + "|two words|物件|");
}

TEST(Processes, MissingOrUnrunnableProgramIsAnError) {
    TempFolder dir;
    PosixProcesses processes;
    auto missing = processes.runAndWait(dir / "Nothing");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("Nothing"), std::string::npos);
    EXPECT_FALSE(processes.start(dir / "Nothing"));

    std::ofstream(dir / "plain") << "text";
    EXPECT_FALSE(processes.runAndWait(dir / "plain"));
    EXPECT_FALSE(processes.start(dir / "plain"));
    // Executable but not a program the system can load.
    auto bad = dir / "bad";
    // The literal is split in two because "\x7FELF" would take the E as one more hex digit of the
    // escape.
    std::ofstream(bad) << "\x7F"
                          "ELF garbage";
    fs::permissions(bad, fs::perms::owner_all);
    EXPECT_FALSE(processes.start(bad));
}

TEST(Processes, StartedProgramRunsOnAndLeavesNoChildToReap) {
    TempFolder dir;
    PosixProcesses processes;
    // Two pipes, held open both ways here so that neither side blocks: the program waits for
    // our "go", so it is certainly still running when start returns, then answers.
    auto go = dir / "go";
    auto done = dir / "done";
    ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(done.c_str(), 0600), 0);
    int goFd = ::open(go.c_str(), O_RDWR);
    int doneFd = ::open(done.c_str(), O_RDWR);
    auto waiter = script(dir, "waiter", "read x < \"$1\"; echo \"$x\" > \"$2\"");
    ASSERT_TRUE(processes.start(waiter, {go.string(), done.string()}));

    // It is not our child: nothing is left for us to wait for.
    int status = 0;
    // With no child process at all, waitpid on any child returns -1 with ECHILD rather than 0.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    ASSERT_EQ(::write(goFd, "ran\n", 4), 4);
    pollfd answer{doneFd, POLLIN, 0};
    // Waits up to ten seconds for the script to echo the line back.
    ASSERT_EQ(::poll(&answer, 1, 10000), 1);
    char buffer[8] = {};
    // Reads at most 7 bytes into the zeroed 8-byte buffer, so it stays a terminated string for
    // EXPECT_STREQ.
    EXPECT_EQ(::read(doneFd, buffer, sizeof buffer - 1), 4);
    EXPECT_STREQ(buffer, "ran\n");
    ::close(goFd);
    ::close(doneFd);
}

TEST(Processes, ResolvesWindowsProgramNames) {
    TempFolder dir;
    std::ofstream(dir / "Jobfile") << "";
    std::ofstream(dir / "Ordersend.exe") << "";
    std::ofstream(dir / "Calfetch") << "";
    // A request for Name.exe finds Name when only that exists, and an exact Name.exe is used as
    // is. Letter case is ignored, and a name with no file still comes back without .exe.
    EXPECT_EQ(resolveProgram(dir.path(), "Jobfile.exe"), dir / "Jobfile");
    EXPECT_EQ(resolveProgram(dir.path(), "Ordersend.exe"), dir / "Ordersend.exe");
    EXPECT_EQ(resolveProgram(dir.path(), "CALFETCH.EXE"), dir / "Calfetch");
    EXPECT_EQ(resolveProgram(dir.path(), "Sitemap.exe"), dir / "Sitemap");
    EXPECT_EQ(resolveProgram(dir.path(), "Jobfile"), dir / "Jobfile");
}
