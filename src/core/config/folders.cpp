/*
 * Finds the folders the program works with from environment variables, the user-dirs.dirs file and
 * /proc/self/exe, and converts between the CP932 folder texts held in the settings and filesystem
 * paths. documentsFolder tries XDG_DOCUMENTS_DIR, then the file's entry, then ~/Documents, and
 * perUserFolder builds on it. The settings file paths are a folder joined with a fixed file name.
 * ensureDataFolder and startUpCleanUp return a default Status when nothing failed, and otherwise a
 * failure carrying a Japanese file message.
 */
#include "config/folders.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "base/sjis.h"
#include "base/system_error.h"

namespace tavel::config {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable, so an unset and an empty variable both come back as
    // "".
    return v ? std::string(v) : std::string();
}

// user-dirs.dirs holds shell assignments such as XDG_DOCUMENTS_DIR="$HOME/Dokumente".
std::string documentsFromUserDirs(const fs::path& home) {
    std::string config = env("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME when set, else ~/.config. For example, HOME=/home/u gives
    // /home/u/.config/user-dirs.dirs. A file that can't be opened yields no lines, so the result
    // is "".
    fs::path file = (config.empty() ? home / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        // rfind(key, 0) == 0 is a prefix test, so indented or commented lines never match, and
        // only the first matching line is used.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        // Removes one enclosing pair of double quotes.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is expanded. With home /home/u, "$HOME/Dokumente" becomes
        // "/home/u/Dokumente".
        if (value.rfind("$HOME", 0) == 0)
            value = home.string() + value.substr(5);
        // A documents folder set to the home folder itself means "not configured".
        if (value.empty() || fs::path(value) == home || fs::path(value) == home / "")
            return {};
        return value;
    }
    return {};
}

} // namespace

fs::path programFolder() {
    std::string overridden = env("TAVEL_PROGRAM_DIR");
    std::error_code ec;
    if (!overridden.empty())
        return fs::absolute(fs::path(overridden), ec);
    // /proc/self/exe links to the running executable. If it can't be read, the current directory
    // stands in for the program folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec);
    return exe.parent_path();
}

fs::path homeFolder() {
    std::string home = env("HOME");
    if (home.empty())
        return fs::path("/");
    return fs::path(home);
}

fs::path documentsFolder() {
    std::string direct = env("XDG_DOCUMENTS_DIR");
    // The variable is taken as it is, without the quote removal or $HOME expansion applied to the
    // file's entry.
    if (!direct.empty())
        return fs::path(direct);
    fs::path home = homeFolder();
    std::string fromFile = documentsFromUserDirs(home);
    if (!fromFile.empty())
        return fs::path(fromFile);
    return home / "Documents";
}

fs::path perUserFolder() {
    // The empty last element leaves a trailing separator on the path.
    return documentsFolder() / "SOREA" / "KORVI" / "";
}

std::string folderText(const fs::path& folder) {
    // The path's text is converted to CP932 and then gets one "/". For example, /home/u becomes
    // "/home/u/".
    return withTrailingSeparator(base::toCp932(folder.string()));
}

fs::path pathOf(std::string_view cp932) {
    return fs::path(base::toUtf8(cp932));
}

std::string withTrailingSeparator(std::string_view cp932) {
    std::string text(cp932);
    if (!text.empty() && text.back() != kSeparator)
        text += kSeparator;
    return text;
}

fs::path mainSettingsFile(const fs::path& perUser) {
    return perUser / kMainSettingsFileName;
}
fs::path programSettingsFile(const fs::path& program) {
    return program / kMainSettingsFileName;
}
fs::path mailSettingsFile(const fs::path& program) {
    return program / kMailSettingsFileName;
}

base::Status ensureDataFolder(std::string_view dataFolderCp932) {
    if (dataFolderCp932.empty())
        return {};
    const fs::path folder = pathOf(dataFolderCp932);
    std::error_code ec;
    // An existing folder succeeds at once; otherwise the folder and its parents are created, and
    // any failure comes back with its error.
    if (fs::is_directory(folder, ec) || fs::create_directories(folder, ec))
        return {};
    return base::fail(base::fileErrorMessage(folder.string(), "を作成できません。", ec));
}

base::Status startUpCleanUp(const fs::path& perUser) {
    std::error_code ec;
    // An existing folder is not an error for create_directories.
    fs::create_directories(perUser, ec);
    if (ec)
        return base::fail(base::fileErrorMessage(perUser.string(), "を作成できません。", ec));
    // Removing a file that doesn't exist returns false without setting ec, so only a real failure
    // stops start-up.
    fs::remove(perUser / kManifestFileName, ec);
    if (ec)
        return base::fail(base::fileErrorMessage((perUser / kManifestFileName).string(),
                                                 "を削除できません。", ec));
    return {};
}

} // namespace tavel::config
