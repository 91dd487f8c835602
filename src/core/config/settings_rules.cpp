/*
 * Supplies the settings window's rules that don't need the window itself. These check and create
 * the folders typed into its edits, clean the log count, map the connection kind to and from the
 * states of its controls, and give the help lines of each send mode. Folder texts are CP932 and
 * pass through withTrailingSeparator and pathOf.
 */
#include "config/settings_rules.h"

#include <system_error>

#include "base/numbers.h"
#include "base/system_error.h"
#include "config/folders.h"
#include "config/settings.h"

namespace tavel::config {

namespace fs = std::filesystem;

std::string folderKindWord(int tag) {
    switch (tag) {
    case kDataFolderEdit:
        return "注文書";
    case kDrawingFolderEdit:
        return "作図";
    case kDataManagementEdit:
        return "データ管理";
    }
    // An unknown tag gives "", so the question then begins with "フォルダ".
    return {};
}

std::string missingFolderQuestion(int tag) {
    return folderKindWord(tag) + "フォルダが存在しません？\n作成しますか？";
}

FolderEditCheck checkFolderEdit(std::string_view cp932, int tag) {
    FolderEditCheck check;
    // The separator is added before the check, so the returned text ends with "/". An empty text
    // is returned as it is and not marked missing.
    check.text = withTrailingSeparator(cp932);
    if (check.text.empty())
        return check;
    std::error_code ec;
    // A path naming a file, or one whose check fails, also counts as missing.
    if (!fs::is_directory(pathOf(check.text), ec)) {
        check.missing = true;
        check.question = missingFolderQuestion(tag);
    }
    return check;
}

base::Status createFolder(std::string_view cp932) {
    std::error_code ec;
    fs::path folder = pathOf(cp932);
    // An existing folder is not an error here.
    fs::create_directories(folder, ec);
    if (ec)
        return base::fail(base::fileErrorMessage(folder.string(), "を作成できません。", ec));
    return {};
}

std::string logCountText(std::string_view typed) {
    int n = base::lenientInt(typed);
    // A negative number becomes 0.
    return std::to_string(n < 0 ? 0 : n);
}

ConnectionView connectionViewOf(int internet) {
    ConnectionView v;
    // kDialUp enables only the dial button. kPermanent checks soreaServer. kPermanentOwnServer
    // leaves it unchecked, with the mail and server controls enabled.
    v.dialUp = internet == kDialUp;
    v.permanent = !v.dialUp;
    v.soreaServerChecked = internet != kPermanentOwnServer;
    v.dialButtonEnabled = v.dialUp;
    v.mailButtonEnabled = v.permanent;
    v.soreaServerEnabled = v.permanent;
    return v;
}

int internetOf(bool dialUpChecked, bool soreaServerChecked) {
    // Dial-up wins whatever the server box says; this is the inverse of connectionViewOf.
    if (dialUpChecked)
        return kDialUp;
    return soreaServerChecked ? kPermanent : kPermanentOwnServer;
}

const std::vector<std::string>& sendModeHelp(int mode) {
    static const std::vector<std::string> transfer = {
        "●転送：",
        "　標準のメールソフト(Outlook Express等)を利用して、発注データを送信します。",
        "　送信結果のカウントは自己判断でお願いします。",
    };
    static const std::vector<std::string> test = {
        "●確認モード：",
        "　発注テストを行います。",
        "　送信後は、送信回数がカウントされます。",
        "　正常に送信できれば、”済” or ”再”マークがつきますが、",
        "　実際に発注される分けではありません。",
    };
    static const std::vector<std::string> direct = {
        "●ソレアへ直接発注：",
        "　ソレアのシステムに直接発注データを送信します。",
        "　正常に送信できれば、”済” or ”再”マークがつきます。",
    };
    static const std::vector<std::string> none;
    switch (mode) {
    case kSendTransfer:
        return transfer;
    case kSendTest:
        return test;
    case kSendDirect:
        return direct;
    }
    // An unknown mode gets an empty list. Every list is static, so the returned references stay
    // valid.
    return none;
}

} // namespace tavel::config
