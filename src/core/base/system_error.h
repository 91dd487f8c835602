// The platform's error of a file or program operation as the user reads it: in Japanese, in
// place of the C library's English text ("No such file or directory").
#pragma once

#include <string>
#include <system_error>

namespace tavel::base {

// The text of an errno value (UTF-8).
std::string systemErrorText(int error);
// The text of an error code of the file system library.
std::string systemErrorText(const std::error_code& error);

// "「path」" followed by what failed and the error in brackets, as every file message reads:
// "「/a/b」に書き込めません。（ファイルまたはフォルダが見つかりません）".
std::string fileErrorMessage(const std::string& path, const std::string& what, int error);
std::string fileErrorMessage(const std::string& path, const std::string& what,
                             const std::error_code& error);

} // namespace tavel::base
