// The sending workflow: save, check parts, dealer and header, let the user choose what to send,
// compile and write korvinet.dat, run the sender program through the status file Terminal.dat
// and, when it reports success, count the send of every sent part and save again.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/processes.h"
#include "base/progress.h"
#include "base/prompter.h"
#include "output/korvinet.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::output {

// Messages are UTF-8 as shown; texts of the project are CP932.

inline constexpr std::string_view kStatusFileName = "Terminal.dat";
inline constexpr std::string_view kSenderProgram = "Ordersend.exe";

inline constexpr std::string_view kNotSendableMessage =
    "ネットワークで送れないデータが含まれています。";
inline constexpr std::string_view kNoDealerMessage = "代理店名等の設定をして下さい。";
inline constexpr std::string_view kNoOfficeCodeMessage = "事業所コードの登録をして下さい。";
inline constexpr std::string_view kNoDealerCodeMessage = "代理店コードの登録をして下さい。";
inline constexpr std::string_view kAlreadySentQuestion =
    "発送済みデータが含まれています。\r処理を続けますか？";
inline constexpr std::string_view kCondition10To13Message =
    "物件条件１０～１３のデータはネットワークデータを作成できません！";
inline constexpr std::string_view kHeaderIncompleteMessage =
    "物件データが正しく入力されていません！！";
inline constexpr std::string_view kNoDriveMessage = "動作設定でドライブを指定して下さい！！";
inline constexpr std::string_view kNoChoiceMessage =
    "そんな意地悪はしないでください！！\r      m(_._)m";
inline constexpr std::string_view kNothingMarkedMessage = "処理するデータを選択して下さい。";

// What the communication dialog shows.
struct SendDialogInput {
    int activeList = -1; // the only category offered on its own
    std::optional<DealerRecord> dealer;
};

// What the communication dialog gives back on OK: "全ての項目", else the checked category
// (-1 when none), and the two digits.
struct SendChoice {
    bool all = false;
    int category = -1;
    std::string sendFlag = "0";
    std::string sendRc = "0";
};

// The main window and its list windows as the workflow sees them.
class SendHost {
public:
    virtual ~SendHost() = default;
    // Saves the whole project (header with the order database, parts, category data, panel
    // sizes) and clears the changed flags; false when the save failed (it showed why).
    virtual bool saveProject() = 0;
    virtual int activeList() = 0; // -1 when no list window is active
    virtual bool listExists(int category) = 0;
    // Lets the list window of a category collect its marks: the 0-based marked parts in list
    // order (every part when all are marked). Empty when the window does not exist.
    virtual std::vector<int> markedParts(int category) = 0;
    virtual void switchToProjectWork() = 0;
    virtual void openDealerMaster() = 0;
    virtual void changeHeader() = 0;
    virtual void runVersionUp() = 0;
    // The communication dialog TMForm055; nothing when cancelled.
    virtual std::optional<SendChoice> chooseWhatToSend(const SendDialogInput& input) = 0;
    // The list row of a part shows its new send count and send status.
    virtual void showSendCount(int category, int partIndex) = 0;
};

struct SendSettings {
    std::filesystem::path programFolder;  // holds Ordersend
    std::filesystem::path korvinetFolder; // setting "korvinet"; empty when not set
    std::filesystem::path terminalFolder; // setting "terminal"; empty when not set
    std::string orderIdSetting;           // "発注ＩＤ"
};

struct SendServices {
    base::Prompter& prompter;
    base::Clock& clock;
    base::Processes& processes;
    base::Progress& progress;
    const project::MasterDb* master = nullptr;
    // Called with true before the compilation and with false once the transmission file is
    // written (wait cursor and progress window).
    std::function<void(bool)> busy = {};
};

enum class SendOutcome {
    Stopped,    // a check refused, or the user cancelled; nothing was sent
    NotWritten, // nothing to send
    NotSent,    // the sender did not report success
    Sent,       // counted and saved
};

// The header checks before sending: project number of 4 characters after trimming, postal code
// of 8, and no blank place, postal code, wind speed, structure, use, designer or contractor.
bool headerReadyToSend(const project::ProjectHeader& header);

// The categories a send of "all" covers, in order.
inline constexpr int kSendCategories[] = {0, 1, 2, 3, 4, 6};

// The result the sender left in the status file, read after it ended.
struct SenderResult {
    bool sent = false;      // the file changed and its first line is the number 1
    bool versionUp = false; // first line "3"
    std::string error;      // a changed file whose first line is no whole number (UTF-8)
};

// The sender's answer from the bytes of the status file: its first line (up to CR or LF), read
// when the file changed since before the run. "OK" is no answer; "1" sent; "3" version-up;
// another whole number not sent; anything else an error for the user.
SenderResult readSenderResult(std::string_view statusBytes, bool changed);

// Status file protocol around one run of the sender: remember the file's time, write "OK", run
// the sender with the argument 1 and wait, then read the first line; "OK" (no answer) is
// rewritten as "0". A status file that cannot be written is an error, and the sender is not run.
SenderResult runSender(const SendSettings& settings, base::Processes& processes);

// The whole command.
SendOutcome runSendWorkflow(project::Project& project, SendHost& host, const SendSettings& settings,
                            const SendServices& services);

} // namespace tavel::output
