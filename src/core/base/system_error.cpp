/*
 * Turns errno values into Japanese reasons and wraps them with a path into messages shaped
 * 「path」what（reason）. processes.cpp builds its start and wait failures this way. An unknown number
 * keeps its value in the text.
 */
#include "base/system_error.h"

#include <cerrno>

namespace tavel::base {

std::string systemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "ファイルまたはフォルダが見つかりません";
    case EACCES:
    // Related codes share one text.
    case EPERM:
        return "アクセスが拒否されました";
    case EEXIST:
        return "同じ名前のファイルまたはフォルダが既にあります";
    case ENOTDIR:
        return "フォルダではありません";
    case EISDIR:
        return "フォルダです";
    case ENOTEMPTY:
        return "フォルダが空ではありません";
    case ENOSPC:
        return "ディスクの空き領域が足りません";
    case EDQUOT:
        return "ディスクの使用できる容量を超えました";
    case EROFS:
        return "書き込みできない場所です";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EXDEV:
        return "別のドライブへは移せません";
    case EBUSY:
    case ETXTBSY:
        return "使用中です";
    case EIO:
        return "読み書きの途中でエラーが起きました";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ELOOP:
        return "リンクが循環しています";
    case EINVAL:
        return "名前が正しくありません";
    case ENOEXEC:
        return "実行できるファイルではありません";
    case ENOMEM:
        return "メモリが足りません";
    default:
        return "システムエラー（番号 " + std::to_string(error) + "）";
    }
}

std::string systemErrorText(const std::error_code& error) {
    // Both categories carry errno values on this platform.
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemErrorText(error.value());
    // Other categories fall back to their own message text.
    return error.message();
}

// Example: path "a", what "を起動できません。" and ENOENT give 「a」を起動できません。（ファイルまたはフォルダが見つかりません）.
std::string fileErrorMessage(const std::string& path, const std::string& what, int error) {
    return "「" + path + "」" + what + "（" + systemErrorText(error) + "）";
}

std::string fileErrorMessage(const std::string& path, const std::string& what,
                             const std::error_code& error) {
    return "「" + path + "」" + what + "（" + systemErrorText(error) + "）";
}

} // namespace tavel::base
