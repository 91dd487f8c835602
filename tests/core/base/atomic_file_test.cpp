/*
 * Tests writeFileAtomic and readFile inside a temporary folder: binary, replaced and empty
 * contents read back, a replaced file keeps its permissions, and failed writes keep the previous
 * content and leave no temporary file behind. entries() counts folder entries to detect leftover
 * temporaries.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "base/atomic_file.h"
#include "core/base/temp_folder.h"

using namespace tavel::base;
using tavel::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Counts files and folders alike, without descending into subfolders.
std::size_t entries(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(AtomicFile, WritesReplacesAndReadsBack) {
    TempFolder dir;
    auto path = dir / "data.bin";
    // Six bytes with a NUL, CR LF and 0xFF: the explicit length keeps the NUL, and any text-mode
    // translation would change the bytes read back.
    std::string bytes("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(writeFileAtomic(path, bytes));
    EXPECT_EQ(*readFile(path), bytes);
    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(*readFile(path), "new");
    ASSERT_TRUE(writeFileAtomic(path, ""));
    EXPECT_EQ(*readFile(path), "");
    EXPECT_EQ(entries(dir.path()), 1u); // no temporary file left behind
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions) {
    TempFolder dir;
    auto path = dir / "data.bin";
    ASSERT_TRUE(writeFileAtomic(path, "old"));
    // Mode 0640 is set after the first write, so the check shows the replacement copied it rather
    // than taking a new file's default.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicFile, FailedWriteLeavesThePreviousContent) {
    TempFolder dir;
    auto path = dir / "data.bin";
    ASSERT_TRUE(writeFileAtomic(path, "old"));

    // A folder in the way of the target: the rename fails, the temporary file goes.
    fs::create_directory(dir / "sub");
    ASSERT_TRUE(writeFileAtomic(dir / "sub" / "keep", "x"));
    // The target is an existing folder, so the final rename fails; the count of 2 (data.bin and
    // sub) shows the temporary was removed.
    auto failed = writeFileAtomic(dir / "sub", "new");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error().find("sub"), std::string::npos);
    EXPECT_EQ(entries(dir.path()), 2u);
    EXPECT_EQ(*readFile(dir / "sub" / "keep"), "x");

    // Taking owner write off the folder blocks the temporary file; it is put back so TempFolder
    // can clean up.
    if (::geteuid() != 0) { // root writes into read-only folders
        fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(writeFileAtomic(path, "new"));
        fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(*readFile(path), "old");
    EXPECT_FALSE(writeFileAtomic(dir / "missing" / "data.bin", "new"));
}

TEST(AtomicFile, ReadErrorsNameTheFile) {
    TempFolder dir;
    auto missing = readFile(dir / "missing.dat");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.dat"), std::string::npos);
    // A folder is not readable as a file.
    EXPECT_FALSE(readFile(dir.path()));
}
