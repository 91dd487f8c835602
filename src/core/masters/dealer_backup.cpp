/*
 * Checks the path box text, asks the user to confirm, and copies the dealer master file out of or
 * into the Master folder, reporting each step through the prompter. Both directions end in
 * copyFile, which reads the whole source and writes it through writeFileAtomic. Each returns an
 * outcome that tells the window whether to close, stay, or put the focus back on the path box.
 * browserPath and browserStartFolder shape the paths the file browser starts from and hands back.
 */
#include "masters/dealer_backup.h"

#include <system_error>

#include "base/atomic_file.h"
#include "masters/dealer_files.h"

namespace tavel::masters {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;

namespace {

constexpr char kSeparator = '/';
constexpr const char* kCopied = "コピーが完了しました。";

// Adds the separator only when it is missing, so "a/b" and "a/b/" both become "a/b/"; an empty
// text becomes "/".
std::string withSeparator(std::string_view text) {
    std::string s(text);
    if (s.empty() || s.back() != kSeparator)
        s += kSeparator;
    return s;
}

// Any filesystem error, such as a missing path, counts as not the same file.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Copies through a temporary file, so a copy onto itself or a failed copy loses nothing.
bool copyFile(base::Prompter& prompter, const fs::path& from, const fs::path& to) {
    auto bytes = base::readFile(from);
    if (!bytes) {
        prompter.error(bytes.error());
        return false;
    }
    if (auto written = base::writeFileAtomic(to, *bytes); !written) {
        prompter.error(written.error());
        return false;
    }
    return true;
}

} // namespace

BackupOutcome backupDealerMaster(base::Prompter& prompter, const fs::path& programFolder,
                                 std::string_view folderText) {
    const fs::path source = dealerMasterFile(programFolder);
    std::error_code ec;
    if (!fs::exists(source, ec)) {
        prompter.error("代理店データが存在しません。");
        return BackupOutcome::Stay;
    }
    const std::string folder = withSeparator(folderText);
    // A missing folder is made only after the user agrees; declining, or failing to create it,
    // sends the focus back to the path box.
    if (!fs::is_directory(folder, ec)) {
        if (prompter.ask(MessageKind::Confirmation, Buttons::OkCancel,
                         "指定されたフォルダは存在しません。作成しますか？") != Answer::Ok)
            return BackupOutcome::FocusPath;
        fs::create_directories(folder, ec);
        if (ec) {
            prompter.error("フォルダ\"" + folder + "\"を作成できません: " + ec.message());
            return BackupOutcome::FocusPath;
        }
    }
    const std::string master = withSeparator(masterFolder(programFolder).string());
    // Compared both as separator-terminated text and by filesystem identity, so another spelling
    // of the Master folder is refused too.
    if (folder == master || sameFile(folder, master)) {
        prompter.error("指定されたフォルダは代理店データが登録されているフォルダです。\r"
                       "別のフォルダを選択してください。");
        return BackupOutcome::Stay;
    }
    if (prompter.ask(MessageKind::Confirmation, Buttons::OkCancel,
                     "代理店データを\r" + folder + " へコピーします。\rよろしいですか？") !=
        Answer::Ok)
        return BackupOutcome::Stay;
    const fs::path target = fs::path(folder) / kDealerMasterFileName;
    // Overwriting an existing backup needs a second confirmation.
    if (fs::exists(target, ec) &&
        prompter.ask(MessageKind::Warning, Buttons::OkCancel,
                     "コピー先には既に代理店データが存在します。\r上書きしますか？") != Answer::Ok)
        return BackupOutcome::Stay;
    if (!copyFile(prompter, source, target))
        return BackupOutcome::Stay;
    prompter.inform(kCopied);
    return BackupOutcome::Done;
}

BackupOutcome restoreDealerMaster(base::Prompter& prompter, const fs::path& programFolder,
                                  std::string_view fileText) {
    const fs::path source{std::string(fileText)};
    std::error_code ec;
    // An empty text is refused before the path is examined; a folder or a missing file gives the
    // same warning.
    if (fileText.empty() || !fs::is_regular_file(source, ec)) {
        prompter.warn("指定されたファイルは存在しません。");
        return BackupOutcome::FocusPath;
    }
    const fs::path master = dealerMasterFile(programFolder);
    // Compared as text and by identity, so the master file cannot be restored onto itself under
    // another spelling.
    if (fileText == master.string() || sameFile(source, master)) {
        prompter.error("指定されたファイルは代理店データファイルと同一のファイルです。\r"
                       "別のファイルを選択してください。");
        return BackupOutcome::Stay;
    }
    // The warning is shown when a current master exists and will be replaced, the plain
    // confirmation when there is none.
    const Answer answer =
        fs::exists(master, ec)
            ? prompter.ask(MessageKind::Warning, Buttons::OkCancel,
                           "代理店データを復元します。現在の代理店データは初期化されます。")
            : prompter.ask(MessageKind::Confirmation, Buttons::OkCancel,
                           "代理店データを復元します。よろしいですか？");
    if (answer != Answer::Ok)
        return BackupOutcome::Stay;
    // A failure to create the folder is not reported here; the write in copyFile then fails and
    // reports it.
    fs::create_directories(masterFolder(programFolder), ec);
    if (!copyFile(prompter, source, master))
        return BackupOutcome::Stay;
    prompter.inform(kCopied);
    return BackupOutcome::Done;
}

std::string browserPath(int mode, std::string_view path) {
    switch (mode) {
    case 1:
        return withSeparator(path);
    case 2: {
        const fs::path p{std::string(path)};
        if (!p.has_extension())
            return std::string(path);
        // Cuts the extension off the original text, e.g. "C:/x/list.dat" becomes "C:/x/list"; only
        // the last extension goes, so "a.tar.gz" becomes "a.tar".
        return std::string(path.substr(0, path.size() - p.extension().string().size()));
    }
    default:
        // Mode 3 and any unknown mode return the path unchanged.
        return std::string(path);
    }
}

std::string browserStartFolder(const fs::path& programFolder) {
    return withSeparator(masterFolder(programFolder).string());
}

} // namespace tavel::masters
