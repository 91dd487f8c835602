// The sending workflow with a scripted user, a fake main window and a fake sender that leaves
// its answer in the status file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../fuzz/output_targets.h"
#include "../base/temp_folder.h"
#include "../project/scripted_prompter.h"
#include "base/atomic_file.h"
#include "base/clock.h"
#include "base/progress.h"
#include "base/sjis.h"
#include "core/output/output_fixture.h"
#include "orders/row_looks.h"
#include "output/send_workflow.h"

namespace tavel::output {
namespace {

namespace fs = std::filesystem;
using base::sj;

// Stands in for the main window: each action only bumps a counter, and each query answers from the
// public fields below that a test sets before calling send().
class FakeHost : public SendHost {
public:
    // Succeeds by default; a test can swap in a function that returns false to make the save fail.
    std::function<bool()> onSave = [] { return true; };
    bool saveProject() override {
        ++saves;
        return onSave();
    }
    int activeList() override { return active; }
    // A category has a list window exactly when marks holds an entry for it, even an empty one, so
    // an empty entry gives an open list with nothing marked.
    bool listExists(int category) override { return marks.count(category) > 0; }
    std::vector<int> markedParts(int category) override {
        auto m = marks.find(category);
        return m == marks.end() ? std::vector<int>{} : m->second;
    }
    void switchToProjectWork() override { ++switches; }
    void openDealerMaster() override { ++dealerWindows; }
    void changeHeader() override { ++headerChanges; }
    void runVersionUp() override { ++versionUps; }
    // Keeps a copy of what the workflow offered so tests can check the active list and the dealer,
    // then answers with the scripted choice.
    std::optional<SendChoice> chooseWhatToSend(const SendDialogInput& input) override {
        dialogInput = input;
        return choice;
    }
    void showSendCount(int category, int partIndex) override {
        shown.push_back({category, partIndex});
    }

    int active = 0;
    std::map<int, std::vector<int>> marks;
    std::optional<SendChoice> choice = SendChoice{};
    std::optional<SendDialogInput> dialogInput;
    int saves = 0, switches = 0, dealerWindows = 0, headerChanges = 0, versionUps = 0;
    std::vector<std::pair<int, int>> shown;
};

// The sender: writes its answer into the status file, or nothing.
class FakeSender : public base::Processes {
public:
    explicit FakeSender(fs::path status) : m_status(std::move(status)) {}
    base::Status start(const fs::path&, const std::vector<std::string>&) override { return {}; }
    base::Result<int> runAndWait(const fs::path& program,
                                 const std::vector<std::string>& arguments) override {
        // Logs the program's file name and first argument, as in "Ordersend 1"; at(0) throws if
        // the workflow passes no arguments.
        runs.push_back(program.filename().string() + " " + arguments.at(0));
        // An empty answer leaves the status file exactly as the workflow left it, which is how
        // SenderLeavingOkCountsNothing still reads "0\r\n" afterwards.
        if (!answer.empty()) {
            std::ofstream(m_status, std::ios::binary) << answer << "\r\n";
            // The answer always lands after the "OK" of the workflow.
            fs::last_write_time(m_status, fs::last_write_time(m_status) + std::chrono::seconds(2));
        }
        // The exit code is always 0, so only the status file tells the workflow what happened.
        return 0;
    }
    std::string answer = "1";
    std::vector<std::string> runs;

private:
    fs::path m_status;
};

// Builds the dealer file: four zero bytes, then a zeroed 255-byte record with length-prefixed
// strings at offsets 0, 102, 153 and 204; each string's byte count goes in the byte at its offset
// and its text right after it.
std::string dealerFile(const std::string& office, const std::string& code) {
    std::string record(255, '\0');
    auto put = [&](std::size_t at, const std::string& s) {
        record[at] = static_cast<char>(s.size());
        record.replace(at + 1, s.size(), s);
    };
    put(0, sj("北代理店"));
    put(102, office);
    put(153, code);
    put(204, sj("ソレア株式会社"));
    return std::string(4, '\0') + record;
}

// Each test starts from a project with one marked part in category 0 and one in category 4, each
// with one piece, a header that passes the checks, and a dealer file naming office 51 and dealer
// 0012.
class SendWorkflowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder());
        fs::create_directories(exchange());
        project.setDataFolder((temp.path() / "").string());
        project.setFolderName("P");
        project.provenance() = {"KVJ", "1.0.0.0", "0A1B2C-3D4E5F-pq7a9b"};
        project::ProjectHeader& h = project.header();
        h.projectNumber = "0001";
        h.postalCode = "123-4567";
        h.deliveryPlace = sj("東京都");
        h.baseWindSpeed = "34";
        h.structureCode = "1";
        h.useCode = "01";
        h.designerName = sj("設計");
        h.contractorName = sj("元請");
        h.submissionDate = "261130";
        test::addPart(project, 0, test::namedPart("A0101", "ORD001"));
        test::addPieces(project, 0, {test::piece(0, 600, 3000, 2)});
        test::addPart(project, 4, test::namedPart("C0101", "ORD002"));
        test::addPieces(project, 4, {test::piece(0, 150, 3000, 1)});
        host.marks = {{0, {0}}, {4, {0}}};
        writeDealer("51", "0012");
    }

    fs::path folder() const { return temp / "P"; }
    fs::path exchange() const { return temp / "x"; }
    // The same path the FakeSender member writes to, so the workflow and the fake share one status
    // file.
    fs::path status() const { return exchange() / "Terminal.dat"; }
    void writeDealer(const std::string& office, const std::string& code) {
        std::ofstream(folder() / "BDairi.dat", std::ios::binary) << dealerFile(office, code);
    }

    SendOutcome send() {
        // The exchange folder serves as both folders here; the last callback records each change
        // of the busy state.
        const SendSettings settings{temp.path(), exchange(), exchange(), "ID"};
        return runSendWorkflow(
            project, host, settings,
            {prompter, clock, sender, progress, nullptr, [this](bool on) { busy.push_back(on); }});
    }

    test::TempFolder temp;
    project::Project project;
    FakeHost host;
    test::ScriptedPrompter prompter;
    base::FakeClock clock{{2026, 12, 1, 9, 0, 0}};
    // Built from exchange(), which reads temp, so temp must stay declared above this member.
    FakeSender sender{exchange() / "Terminal.dat"};
    base::NullProgress progress;
    std::vector<bool> busy;
};

// The dealer file is removed too, so an outcome of Stopped with only the not-sendable message and
// one switch to project work shows the condition check runs first.
TEST_F(SendWorkflowTest, Condition12IsRefusedBeforeTheDealerChecks) {
    project.part(0, 0).projectCondition = "12";
    fs::remove(folder() / "BDairi.dat");
    EXPECT_EQ(send(), SendOutcome::Stopped);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(kNotSendableMessage)});
    EXPECT_EQ(host.switches, 1);
    EXPECT_EQ(host.dealerWindows, 0);
    EXPECT_TRUE(sender.runs.empty());
}

// No file, an empty office code and a dealer code of one blank each stop the send with their own
// message and open the dealer master once.
TEST_F(SendWorkflowTest, DealerRecordMustNameOfficeAndDealer) {
    struct Case {
        bool file;
        const char *office, *code;
        std::string_view message;
    } cases[] = {{false, "", "", kNoDealerMessage},
                 {true, "", "0012", kNoOfficeCodeMessage},
                 {true, "51", " ", kNoDealerCodeMessage}};
    for (const auto& c : cases) {
        fs::remove(folder() / "BDairi.dat");
        if (c.file)
            writeDealer(c.office, c.code);
        // The prompter and the window counter add up over calls, so both are reset for each case.
        prompter.clear();
        host.dealerWindows = 0;
        EXPECT_EQ(send(), SendOutcome::Stopped);
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(c.message)});
        EXPECT_EQ(host.dealerWindows, 1);
    }
}

TEST_F(SendWorkflowTest, IncompleteHeaderOpensTheHeaderChange) {
    // A postal code without its hyphen counts as incomplete, and the send dialog is never reached.
    project.header().postalCode = "1234567";
    EXPECT_EQ(send(), SendOutcome::Stopped);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(kHeaderIncompleteMessage)});
    EXPECT_EQ(host.headerChanges, 1);
    EXPECT_FALSE(host.dialogInput);
}

TEST_F(SendWorkflowTest, AllCategoriesSendPanelsThenCornersAndCountBoth) {
    // With the sender's default answer of 1 both parts are counted once; the panel part is written
    // before the corner part in korvinet.dat, each part is shown, the project is saved twice and
    // the busy state goes on then off.
    host.choice = SendChoice{true, -1, "1", "2"};
    EXPECT_EQ(send(), SendOutcome::Sent);
    EXPECT_EQ(host.dialogInput->activeList, 0);
    EXPECT_EQ(host.dialogInput->dealer->officeCode, "51");
    EXPECT_EQ(sender.runs, std::vector<std::string>{"Ordersend 1"});
    const std::string text = *base::readFile(exchange() / "korvinet.dat");
    const auto panel = text.find("$%&A0101");
    const auto corner = text.find("$%&C0101");
    ASSERT_NE(panel, std::string::npos);
    ASSERT_NE(corner, std::string::npos);
    EXPECT_LT(panel, corner);
    EXPECT_NE(text.find("[002]"), std::string::npos);
    EXPECT_EQ(project.part(0, 0).sendCount, 1);
    EXPECT_EQ(project.part(4, 0).sendCount, 1);
    EXPECT_EQ(host.shown, (std::vector<std::pair<int, int>>{{0, 0}, {4, 0}}));
    EXPECT_EQ(host.saves, 2);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(SendWorkflowTest, SenderLeavingOkCountsNothing) {
    // With no answer from the sender the status file still holds the workflow's "0", so nothing is
    // counted and only one save happens.
    host.choice = SendChoice{false, 0, "0", "0"};
    sender.answer.clear();
    EXPECT_EQ(send(), SendOutcome::NotSent);
    EXPECT_EQ(*base::readFile(status()), "0\r\n");
    EXPECT_EQ(project.part(0, 0).sendCount, 0);
    EXPECT_EQ(host.saves, 1);
}

TEST_F(SendWorkflowTest, UnwritableStatusFileRunsNoSender) {
    host.choice = SendChoice{false, 0, "0", "0"};
    // The third folder, where the status file goes, does not exist, so the workflow shows one
    // error and never starts the sender.
    const SendSettings settings{temp.path(), exchange(), temp / "missing", "ID"};
    EXPECT_EQ(runSendWorkflow(project, host, settings, {prompter, clock, sender, progress}),
              SendOutcome::NotSent);
    EXPECT_TRUE(sender.runs.empty());
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].kind, base::MessageKind::Error);
    EXPECT_EQ(project.part(0, 0).sendCount, 0);
}

TEST_F(SendWorkflowTest, AnswerThatIsNoNumberEndsWithoutCounting) {
    host.choice = SendChoice{false, 0, "0", "0"};
    // A non-numeric first line gives one error message and no count.
    sender.answer = "x";
    EXPECT_EQ(send(), SendOutcome::NotSent);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].kind, base::MessageKind::Error);
    EXPECT_EQ(project.part(0, 0).sendCount, 0);
    EXPECT_EQ(host.saves, 1);
}

TEST_F(SendWorkflowTest, TwoSendsShowDoneThenRepeatOne) {
    // The first send marks the part done; the second asks the already-sent question, still sends,
    // and shows a repeat of 1, while the corner part stays at 0 because only list 0 is chosen.
    host.choice = SendChoice{false, 0, "0", "0"};
    ASSERT_EQ(send(), SendOutcome::Sent);
    EXPECT_EQ(orders::sendStatus(project.part(0, 0).sendCount).text, "済");
    ASSERT_EQ(send(), SendOutcome::Sent);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(kAlreadySentQuestion)});
    EXPECT_EQ(orders::sendStatus(project.part(0, 0).sendCount).text, "再(1)");
    EXPECT_EQ(project.part(4, 0).sendCount, 0);
    // No to the question sends nothing.
    prompter.then(base::Answer::No);
    EXPECT_EQ(send(), SendOutcome::Stopped);
    EXPECT_EQ(project.part(0, 0).sendCount, 2);
}

TEST_F(SendWorkflowTest, ChoicesThatSendNothing) {
    host.choice = SendChoice{false, 3, "0", "0"}; // boards: no list window
    EXPECT_EQ(send(), SendOutcome::Stopped);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(kNoChoiceMessage)});
    prompter.clear();
    // An open but empty list ends as NotWritten with the nothing-marked message, and the sender
    // never runs.
    host.choice = SendChoice{false, 4, "0", "0"};
    host.marks[4] = {};
    EXPECT_EQ(send(), SendOutcome::NotWritten);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(kNothingMarkedMessage)});
    EXPECT_TRUE(sender.runs.empty());
    // The wait is over before the message shows.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    prompter.clear();
    // An empty second folder stops the send with the no-drive message.
    const SendSettings noFolders{temp.path(), "", exchange(), "ID"};
    EXPECT_EQ(runSendWorkflow(project, host, noFolders, {prompter, clock, sender, progress}),
              SendOutcome::Stopped);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(kNoDriveMessage)});
}

// Each case gives the status bytes and whether the file changed since the workflow wrote it; an
// unchanged file counts as not sent even when it reads 1, "OK" is no error, 3 asks for a version
// up, and a bad first line or an empty file is an error.
TEST(SenderResult, FirstLineOfTheStatusFile) {
    struct Case {
        std::string bytes;
        bool changed, sent, versionUp, error;
    } cases[] = {{"1\r\n", true, true, false, false},       {"1\r\n", false, false, false, false},
                 {"01", true, true, false, false},          {"0\r\n", true, false, false, false},
                 {"OK\r\n", true, false, false, false},     {"3\r\n", true, false, true, false},
                 {"1x\r\n1\r\n", true, false, false, true}, {"", true, false, false, true}};
    for (const auto& c : cases) {
        const SenderResult r = readSenderResult(c.bytes, c.changed);
        EXPECT_EQ(r.sent, c.sent) << c.bytes;
        EXPECT_EQ(r.versionUp, c.versionUp) << c.bytes;
        EXPECT_EQ(!r.error.empty(), c.error) << c.bytes;
    }
}

// Each seed is cut to every length from 0 to its full size and the last kept byte flipped at each
// of its 8 bits, so a 3-byte seed gives 32 calls; the test passes as long as none of them crashes
// and at least 3 seeds were found.
TEST(SenderResult, SeedCorpusSurvivesCutsAndFlips) {
    const fs::path corpus =
        fs::path(TAVEL_FIXTURES_DIR).parent_path() / "fuzz" / "corpus" / "terminal_status";
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string seed = *base::readFile(entry.path());
        for (std::size_t n = 0; n <= seed.size(); ++n)
            for (int bit = 0; bit < 8; ++bit) {
                std::string copy = seed.substr(0, n);
                if (!copy.empty())
                    copy.back() = static_cast<char>(copy.back() ^ (1 << bit));
                fuzz::terminalStatus(reinterpret_cast<const std::uint8_t*>(copy.data()),
                                     copy.size());
            }
        ++seeds;
    }
    EXPECT_GE(seeds, 3);
}

} // namespace
} // namespace tavel::output
