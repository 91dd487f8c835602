// Backup and restore of the dealer master file (window TMForm204) and the path its folder and
// file browser TMForm201 hands back. Paths are the native (UTF-8) texts of the path box.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/prompter.h"

namespace tavel::masters {

enum class BackupMode { Backup = 1, Restore = 2 };

// What the window does after its start button: close with OK, stay, or stay with the focus on
// the path box.
enum class BackupOutcome { Done, Stay, FocusPath };

// Copies Dairiten.dat of the Master folder into the folder of the path box (made on request).
BackupOutcome backupDealerMaster(base::Prompter& prompter,
                                 const std::filesystem::path& programFolder,
                                 std::string_view folderText);
// Copies the file of the path box over Dairiten.dat of the Master folder.
BackupOutcome restoreDealerMaster(base::Prompter& prompter,
                                  const std::filesystem::path& programFolder,
                                  std::string_view fileText);

// The browser's path on OK: mode 1 (folder) ends with the separator, mode 2 loses the file
// extension, mode 3 stays as it is.
std::string browserPath(int mode, std::string_view path);

// The folder the browser starts in: the Master folder with a trailing separator.
std::string browserStartFolder(const std::filesystem::path& programFolder);

} // namespace tavel::masters
