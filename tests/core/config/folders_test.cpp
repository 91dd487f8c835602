/*
 * Tests how the program finds its folders. The program folder comes from TAVEL_PROGRAM_DIR or the
 * running executable. The documents folder comes from XDG_DOCUMENTS_DIR, then user-dirs.dirs, then
 * HOME/Documents. Also checks the fixed settings file names and the start-up steps that create the
 * per-user and data folders.
 */
#include "config/folders.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "core/config/config_test_util.h"

namespace tavel::config {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TempFolder;

TEST(Folders, ProgramFolderOverriddenByEnvironment) {
    ScopedEnv env("TAVEL_PROGRAM_DIR", "/opt/tavel");
    EXPECT_EQ(programFolder(), fs::path("/opt/tavel"));
}

TEST(Folders, ProgramFolderIsTheExecutablesFolder) {
    ScopedEnv env("TAVEL_PROGRAM_DIR", nullptr);
    // On Linux, /proc/self/exe links to the running test binary.
    EXPECT_EQ(programFolder(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(Folders, DocumentsFolderSources) {
    TempFolder tmp;
    // With both XDG variables unset and no user-dirs.dirs under the new HOME, the documents folder
    // falls back to HOME/Documents.
    ScopedEnv home("HOME", tmp.path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv direct("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_EQ(documentsFolder(), tmp.path() / "Documents");
    // The empty last component gives the per-user path a trailing separator.
    EXPECT_EQ(perUserFolder(), tmp.path() / "Documents" / "SOREA" / "KORVI" / "");
    EXPECT_EQ(homeFolder(), tmp.path());

    // $HOME in the file is replaced by the HOME variable, and only the documents line decides the
    // result.
    test::writeBytes(tmp.path() / ".config" / "user-dirs.dirs",
                     "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                     "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n");
    EXPECT_EQ(documentsFolder(), tmp.path() / "ドキュメント");

    ScopedEnv set("XDG_DOCUMENTS_DIR", "/srv/docs");
    EXPECT_EQ(documentsFolder(), fs::path("/srv/docs"));
}

TEST(Folders, SettingsFilesByName) {
    EXPECT_EQ(mainSettingsFile("/u/SOREA/KORVI/"), fs::path("/u/SOREA/KORVI/Tavel.INI"));
    EXPECT_EQ(programSettingsFile("/opt/t"), fs::path("/opt/t/Tavel.INI"));
    EXPECT_EQ(mailSettingsFile("/opt/t"), fs::path("/opt/t/Korvi.Ini"));
}

TEST(Folders, StartUpCleanUpCreatesFolderAndDeletesManifest) {
    TempFolder tmp;
    const fs::path perUser = tmp.path() / "Documents" / "SOREA" / "KORVI" / "";
    ASSERT_TRUE(startUpCleanUp(perUser).ok());
    EXPECT_TRUE(fs::is_directory(perUser));

    // On a later start, Tavel.xml is deleted while Tavel.INI stays.
    test::writeBytes(perUser / "Tavel.xml", "<x/>");
    test::writeBytes(perUser / "Tavel.INI", "[a]\r\n");
    ASSERT_TRUE(startUpCleanUp(perUser).ok());
    EXPECT_FALSE(fs::exists(perUser / "Tavel.xml"));
    EXPECT_TRUE(fs::exists(perUser / "Tavel.INI"));
}

TEST(Folders, StartUpCleanUpReportsAFolderItCannotMake) {
    TempFolder tmp;
    // A regular file where a folder should be makes creation fail.
    test::writeBytes(tmp.path() / "blocked", "x");
    EXPECT_FALSE(startUpCleanUp(tmp.path() / "blocked" / "KORVI").ok());
}

TEST(Folders, TheDataFolderIsMadeWhenMissing) {
    TempFolder tmp;
    // The path is given as CP932 bytes with a trailing slash. Creating it twice succeeds, and an
    // empty path also succeeds.
    const std::string data = base::toCp932((tmp.path() / "WLISTDAT" / "注文").string() + "/");
    ASSERT_TRUE(ensureDataFolder(data).ok());
    EXPECT_TRUE(fs::is_directory(tmp.path() / "WLISTDAT" / "注文"));
    ASSERT_TRUE(ensureDataFolder(data).ok());
    EXPECT_TRUE(ensureDataFolder("").ok());
    test::writeBytes(tmp.path() / "blocked", "x");
    EXPECT_FALSE(ensureDataFolder(base::toCp932((tmp.path() / "blocked" / "x").string())).ok());
}

} // namespace
} // namespace tavel::config
