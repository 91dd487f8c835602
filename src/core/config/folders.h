// The folders the program works with: where it is installed, the per-user folder of its main
// settings, and the folder settings, which are texts ending with the separator "/".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavel::config {

constexpr char kSeparator = '/';

// File names the shell knows by name.
inline constexpr const char* kMainSettingsFileName = "Tavel.INI";
inline constexpr const char* kMailSettingsFileName = "Korvi.Ini";
inline constexpr const char* kManifestFileName = "Tavel.xml";
inline constexpr const char* kSitemapIniFileName = "Sitemap.Ini";

// Folder of the running program; the environment variable TAVEL_PROGRAM_DIR overrides it so
// that tests and the command line can point at any installation.
std::filesystem::path programFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR, else the entry of user-dirs.dirs, else
// ~/Documents.
std::filesystem::path documentsFolder();

// Documents folder + "SOREA/KORVI/".
std::filesystem::path perUserFolder();

// The home folder, which stands where the defaults of the settings name a drive.
std::filesystem::path homeFolder();

// Folder text (CP932) of a path, ending with the separator.
std::string folderText(const std::filesystem::path& folder);

// Path of a folder or file text (CP932) as held in the settings.
std::filesystem::path pathOf(std::string_view cp932);

// The text with one separator at its end (unchanged when it already ends with one; an empty
// text stays empty so that an unset folder is not mistaken for the root).
std::string withTrailingSeparator(std::string_view cp932);

std::filesystem::path mainSettingsFile(const std::filesystem::path& perUser);
std::filesystem::path programSettingsFile(const std::filesystem::path& program);
std::filesystem::path mailSettingsFile(const std::filesystem::path& program);

// Makes the data folder of the settings when it is missing (with its parents), so that a
// fresh installation can create and list projects; an empty setting is left alone.
base::Status ensureDataFolder(std::string_view dataFolderCp932);

// Start-up clean-up: create the per-user folder with its parents when missing and delete a
// manifest left over from an earlier run.
base::Status startUpCleanUp(const std::filesystem::path& perUser);

} // namespace tavel::config
