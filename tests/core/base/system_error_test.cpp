/*
 * Checks that systemErrorText gives Japanese text for common errno values and the number for
 * unknown ones. fileErrorMessage puts the path in 「」, then the given tail, then the reason in
 * full-width brackets, for errno values and std::error_code alike.
 */
#include "base/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace tavel::base {
namespace {

TEST(SystemError, FileErrorsReadInJapaneseWithThePath) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, "ファイルまたはフォルダが見つかりません"},
        {EACCES, "アクセスが拒否されました"},
        {ENOSPC, "ディスクの空き領域が足りません"},
        {EROFS, "書き込みできない場所です"},
        {12345, "システムエラー（番号 12345）"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(systemErrorText(c.error), c.text) << c.error;

    EXPECT_EQ(fileErrorMessage("/data/甲/Bui.dat", "に書き込めません。", ENOENT),
              "「/data/甲/Bui.dat」に書き込めません。（ファイルまたはフォルダが見つかりません）");
    // An error of the file system library reads the same.
    std::error_code ec;
    // The error_code overload sets ec instead of throwing.
    std::filesystem::directory_iterator("/no/such/folder/here", ec);
    EXPECT_EQ(fileErrorMessage("/no/such/folder/here", "を読めません。", ec),
              "「/no/such/folder/here」を読めません。（ファイルまたはフォルダが見つかりません）");
}

} // namespace
} // namespace tavel::base
