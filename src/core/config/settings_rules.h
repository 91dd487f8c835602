// The rules of the settings windows, away from the widgets: folder edits, the log count, the
// connection kind, the send-mode help texts. The windows call them from their events.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace tavel::config {

// Tags of the folder edits: 0 data folder, 1 drawing order folder, 2 data management folder.
enum FolderEditTag { kDataFolderEdit = 0, kDrawingFolderEdit = 1, kDataManagementEdit = 2 };

// The word naming a folder edit in its question ("注文書", "作図", "データ管理").
std::string folderKindWord(int tag);

// The question asked when the folder of an edit does not exist (UTF-8).
std::string missingFolderQuestion(int tag);

// What leaving a folder edit does: the text gets its trailing separator; when that folder does
// not exist the user is asked whether to create it.
struct FolderEditCheck {
    std::string text; // CP932, ending with "/"
    bool missing = false;
    std::string question; // UTF-8, set when missing
};
FolderEditCheck checkFolderEdit(std::string_view cp932, int tag);

// Creates the folder with every missing parent; the error carries the system's report.
base::Status createFolder(std::string_view cp932);

// The log count edit: the text replaced by its lenient whole number (never negative).
std::string logCountText(std::string_view typed);

// Connection kind ("Internet") on the radio buttons and what they enable.
struct ConnectionView {
    bool dialUp = false;
    bool permanent = false;
    bool soreaServerChecked = true;
    bool dialButtonEnabled = false;
    bool mailButtonEnabled = false;
    bool soreaServerEnabled = false;
};
ConnectionView connectionViewOf(int internet);
// The kind the radio buttons stand for: dial-up 0, permanent 1, or 2 without the maker's server.
int internetOf(bool dialUpChecked, bool soreaServerChecked);

// Lines of the help text shown in Memo1 for a send mode (0, 1, 2), UTF-8.
const std::vector<std::string>& sendModeHelp(int mode);

// The sort check box: checked means sorted, which is 0.
inline int sortCheckOf(bool checked) {
    return checked ? 0 : 1;
}

} // namespace tavel::config
