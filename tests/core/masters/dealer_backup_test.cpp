// Backup and restore of the dealer master file and the browser's path rules.
#include "masters/dealer_backup.h"

#include <gtest/gtest.h>

#include "core/project/scripted_prompter.h"
#include "masters_test_util.h"

namespace tavel::masters {
namespace {

using base::Answer;
using base::MessageKind;
using test::readBytes;
using test::writeBytes;

// The program folder is prog under the temporary folder; backup targets are text paths beside it.
class DealerBackupTest : public ::testing::Test {
protected:
    fs::path program() const { return m_tmp.path() / "prog"; }
    fs::path master() const { return program() / "Master" / "Dairiten.dat"; }
    std::string folder(const char* name) const { return (m_tmp.path() / name).string(); }

    tavel::test::TempFolder m_tmp;
    tavel::test::ScriptedPrompter prompter;
};

// Without the master file, the backup stops at once with one message.
TEST_F(DealerBackupTest, BackupNeedsTheMasterFile) {
    EXPECT_EQ(backupDealerMaster(prompter, program(), folder("bk")), BackupOutcome::Stay);
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"代理店データが存在しません。"}));
}

// A missing target folder brings a question to make it, and Cancel returns FocusPath with nothing
// made. With no answer queued, the nested folders are made in one go. The copy is then confirmed
// with the target shown with a trailing slash, and completion is reported.
TEST_F(DealerBackupTest, BackupMakesTheFolderOnRequestAndCopies) {
    writeBytes(master(), "A\r\n");
    prompter.then(Answer::Cancel);
    EXPECT_EQ(backupDealerMaster(prompter, program(), folder("new/deep")),
              BackupOutcome::FocusPath);
    EXPECT_FALSE(fs::exists(folder("new")));

    prompter.clear();
    EXPECT_EQ(backupDealerMaster(prompter, program(), folder("new/deep")), BackupOutcome::Done);
    const std::string target = folder("new/deep") + "/";
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{"指定されたフォルダは存在しません。作成しますか？",
                                        "代理店データを\r" + target +
                                            " へコピーします。\rよろしいですか？",
                                        "コピーが完了しました。"}));
    EXPECT_EQ(readBytes(target + "Dairiten.dat"), "A\r\n");
}

// An existing copy brings a warning after the first question, and Cancel keeps the old file. The
// target works with or without a trailing slash.
TEST_F(DealerBackupTest, BackupAsksBeforeReplacingAnEarlierCopy) {
    writeBytes(master(), "new\r\n");
    writeBytes(folder("bk") + "/Dairiten.dat", "old\r\n");
    prompter.then(Answer::Ok).then(Answer::Cancel);
    EXPECT_EQ(backupDealerMaster(prompter, program(), folder("bk") + "/"), BackupOutcome::Stay);
    EXPECT_EQ(prompter.asked().back().kind, MessageKind::Warning);
    EXPECT_EQ(readBytes(folder("bk") + "/Dairiten.dat"), "old\r\n");
    prompter.then(Answer::Ok).then(Answer::Ok);
    EXPECT_EQ(backupDealerMaster(prompter, program(), folder("bk")), BackupOutcome::Done);
    EXPECT_EQ(readBytes(folder("bk") + "/Dairiten.dat"), "new\r\n");
}

// The master folder is refused even when spelled with a "." part, so the paths are not compared by
// their raw text.
TEST_F(DealerBackupTest, BackupIntoTheMasterFolderIsRefused) {
    writeBytes(master(), "A\r\n");
    for (const std::string& path :
         {(program() / "Master").string(), (program() / "." / "Master").string()}) {
        prompter.clear();
        EXPECT_EQ(backupDealerMaster(prompter, program(), path), BackupOutcome::Stay);
        EXPECT_EQ(prompter.texts(),
                  (std::vector<std::string>{"指定されたフォルダは代理店データが登録されているフォ"
                                            "ルダです。\r別のフォルダを選択してください。"}));
    }
}

// A missing source returns FocusPath. The question depends on what the restore replaces: a
// confirmation when no master exists yet, and a warning once one does. Cancel leaves the master as
// it was.
TEST_F(DealerBackupTest, RestoreChecksTheFileAndAsksByWhatItReplaces) {
    EXPECT_EQ(restoreDealerMaster(prompter, program(), folder("none.dat")),
              BackupOutcome::FocusPath);
    EXPECT_EQ(prompter.texts().back(), "指定されたファイルは存在しません。");

    writeBytes(folder("bk") + "/Dairiten.dat", "B\r\n");
    prompter.clear();
    EXPECT_EQ(restoreDealerMaster(prompter, program(), folder("bk") + "/Dairiten.dat"),
              BackupOutcome::Done);
    EXPECT_EQ(prompter.asked().front().kind, MessageKind::Confirmation);
    EXPECT_EQ(prompter.asked().front().text, "代理店データを復元します。よろしいですか？");
    EXPECT_EQ(readBytes(master()), "B\r\n");

    writeBytes(folder("bk") + "/Dairiten.dat", "C\r\n");
    prompter.clear();
    prompter.then(Answer::Cancel);
    EXPECT_EQ(restoreDealerMaster(prompter, program(), folder("bk") + "/Dairiten.dat"),
              BackupOutcome::Stay);
    EXPECT_EQ(prompter.asked().front().kind, MessageKind::Warning);
    EXPECT_EQ(prompter.asked().front().text,
              "代理店データを復元します。現在の代理店データは初期化されます。");
    EXPECT_EQ(readBytes(master()), "B\r\n");
}

// Restoring the master file onto itself is refused, and the file keeps its bytes.
TEST_F(DealerBackupTest, RestoringTheMasterOntoItselfIsRefused) {
    writeBytes(master(), "A\r\n");
    EXPECT_EQ(restoreDealerMaster(prompter, program(), master().string()), BackupOutcome::Stay);
    EXPECT_EQ(prompter.texts().back(), "指定されたファイルは代理店データファイルと同一のファイルで"
                                       "す。\r別のファイルを選択してください。");
    EXPECT_EQ(readBytes(master()), "A\r\n");
}

// Mode 1 ends a folder in exactly one slash, mode 2 drops a file's extension, and mode 3 keeps the
// path. The browser starts in the program's Master folder.
TEST(DealerBrowser, PathOnOkByMode) {
    EXPECT_EQ(browserPath(1, "/a/b"), "/a/b/");
    EXPECT_EQ(browserPath(1, "/a/b/"), "/a/b/");
    EXPECT_EQ(browserPath(2, "/a/b/Dairiten.dat"), "/a/b/Dairiten");
    EXPECT_EQ(browserPath(2, "/a/b/noext"), "/a/b/noext");
    EXPECT_EQ(browserPath(3, "/a/b/Dairiten.dat"), "/a/b/Dairiten.dat");
    EXPECT_EQ(browserStartFolder("/prog"), "/prog/Master/");
}

} // namespace
} // namespace tavel::masters
