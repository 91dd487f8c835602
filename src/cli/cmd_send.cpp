// tavel-cli orderdb and send. orderdb rebuilds the order database (.KVL beside the project
// folder) and the manifest as a save does. send is the sending workflow without windows. Every part
// of the chosen category (or of every category for 10) counts as marked; the sender program runs as
// the program runs it; the first refusal ends the command with its message.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/clock.h"
#include "base/numbers.h"
#include "base/processes.h"
#include "base/progress.h"
#include "base/prompter.h"
#include "base/sjis.h"
#include "command.h"
#include "config/folders.h"
#include "config/settings.h"
#include "orders/row_looks.h"
#include "output/order_db.h"
#include "output/send_workflow.h"
#include "project/master_db.h"
#include "project/project_files.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;

// Both orderdb and CliHost::saveProject rebuild through this same context: the program and
// per-user folders, the build's TAVEL_VERSION, the opened master and the clock.
output::RebuildContext rebuildContext(base::Clock& clock, project::MasterDb& master) {
    return {config::programFolder(), config::perUserFolder(), TAVEL_VERSION, &master, clock};
}

// Answers what the windows would ask: a question by --resend, every message recorded.
class CliPrompter : public base::Prompter {
public:
    explicit CliPrompter(bool resend) : m_resend(resend) {}
    // Every message text is recorded. Yes/No and Yes/No/Cancel questions are answered Yes only
    // with --resend, a Yes-only box gets Yes, and any other buttons get Ok; the message kind and
    // last text are ignored.
    base::Answer ask(base::MessageKind, base::Buttons buttons, const std::string& text,
                     const std::string&) override {
        messages.push_back(text);
        if (buttons == base::Buttons::YesNo || buttons == base::Buttons::YesNoCancel)
            return m_resend ? base::Answer::Yes : base::Answer::No;
        return buttons == base::Buttons::Yes ? base::Answer::Yes : base::Answer::Ok;
    }
    std::vector<std::string> messages;

private:
    bool m_resend;
};

// Every list window open, every part marked, the category chosen by the options.
class CliHost : public output::SendHost {
public:
    CliHost(project::Project& project, const fs::path& folder, base::Clock& clock,
            project::MasterDb& master, output::SendChoice choice)
        : m_project(project), m_folder(folder), m_clock(clock), m_master(master),
          m_choice(std::move(choice)) {}

    // Saves in order: header, order database rebuild, then the whole project. The first failure
    // stops the rest, and its message is kept in saveError, which send checks before the
    // workflow's outcome.
    bool saveProject() override {
        project::ProjectFiles files(m_clock);
        base::Status s = files.saveHeader(m_project, m_folder);
        if (s)
            s = output::rebuildOrderDb(m_project, m_folder, rebuildContext(m_clock, m_master));
        if (s)
            s = files.saveProject(m_project, m_folder);
        if (!s)
            saveError = s.error();
        return s.ok();
    }
    // Category 0 is reported as the active list when every category is being sent.
    int activeList() override { return m_choice.all ? 0 : m_choice.category; }
    bool listExists(int) override { return true; }
    // Every index from 0 to partCount−1 counts as marked; an empty category gives an empty list.
    std::vector<int> markedParts(int category) override {
        std::vector<int> all;
        for (int i = 0; i < m_project.partCount(category); ++i)
            all.push_back(i);
        return all;
    }
    void switchToProjectWork() override {}
    void openDealerMaster() override {}
    void changeHeader() override {}
    // The request is only recorded; no version-up is carried out.
    void runVersionUp() override { versionUp = true; }
    // The options' choice is always returned, so the send dialog can never be cancelled here.
    std::optional<output::SendChoice> chooseWhatToSend(const output::SendDialogInput&) override {
        return m_choice;
    }
    // Each counted part is collected as a JSON record of its category, index, send count and
    // status text; send prints the collected records after a successful run.
    void showSendCount(int category, int partIndex) override {
        const project::PartRecord& part = m_project.part(category, partIndex);
        nlohmann::ordered_json j;
        j["category"] = category;
        j["part"] = partIndex;
        j["sendCount"] = part.sendCount;
        j["status"] = orders::sendStatus(part.sendCount).text;
        counted.push_back(j);
    }

    std::string saveError;
    bool versionUp = false;
    nlohmann::ordered_json counted = nlohmann::ordered_json::array();

private:
    project::Project& m_project;
    fs::path m_folder;
    base::Clock& m_clock;
    project::MasterDb& m_master;
    output::SendChoice m_choice;
};

// The project of the folder argument, placed as the windows hold it (data folder and folder
// name), with the master of its factory: light panels and boards take their sizes from it, and
// without it they are written with empty sizes, as an unknown marking code would be.
struct OpenedProject {
    fs::path folder;
    project::Project project;
    project::MasterDb master;
};

// Returns kOk with opened filled in, or the exit code of a usage error or refusal. A master that
// fails to open is only reported on stderr, and the command goes on without it.
int openProject(const Options& o, const std::string& command, base::Clock& clock,
                OpenedProject& opened) {
    if (o.positional().size() != 1)
        return usageError(command + " expects one project folder");
    opened.folder = o.positional()[0];
    std::error_code ec;
    if (!fs::is_directory(opened.folder, ec))
        return refused("\"" + opened.folder.string() + "\" is not a folder");
    project::ProjectFiles files(clock);
    if (auto s = files.loadProject(opened.project, opened.folder, 0); !s)
        return refused(s.error());
    // Appending an empty element gives the data folder a trailing separator, e.g. folder "data/P1"
    // gives "data/".
    opened.project.setDataFolder(base::toCp932((opened.folder.parent_path() / "").string()));
    opened.project.setFolderName(base::toCp932(opened.folder.filename().string()));
    if (auto s = opened.master.openForFactory(config::programFolder(),
                                              opened.project.header().factoryName, 1);
        !s)
        std::cerr << "tavel-cli: " << s.error() << "\n";
    return kOk;
}

int orderDb(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {}, {}, error);
    if (!o)
        return usageError(error);
    base::SystemClock clock;
    OpenedProject opened;
    if (int code = openProject(*o, "orderdb", clock, opened); code != kOk)
        return code;
    if (auto s = output::rebuildOrderDb(opened.project, opened.folder,
                                        rebuildContext(clock, opened.master));
        !s)
        return refused(s.error());
    // Order IDs given on the way belong to the parts from now on.
    project::ProjectFiles files(clock);
    // Parts are saved only when the rebuild changed them, e.g. by giving order IDs.
    if (opened.project.changed().parts)
        if (auto s = files.saveParts(opened.project, opened.folder); !s)
            return refused(s.error());
    nlohmann::ordered_json j;
    j["database"] = output::orderDbPath(opened.folder).string();
    j["manifest"] = (config::perUserFolder() / config::kManifestFileName).string();
    std::cout << j.dump(2) << "\n";
    return kOk;
}

// True only for exactly one ASCII digit; "" and "12" both fail.
bool digit(const std::string& v) {
    return v.size() == 1 && v[0] >= '0' && v[0] <= '9';
}

int send(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--category", "--flag", "--rc", "--ini"}, {"--resend"}, error);
    if (!o)
        return usageError(error);
    std::int64_t category = -1;
    const auto c = o->value("--category");
    // A missing or unparsable --category is a usage error, as is any value that is neither
    // kEveryCategory nor one of kSendCategories.
    if (!c || !base::parseInt(*c, category) ||
        (category != output::kEveryCategory &&
         std::find(std::begin(output::kSendCategories), std::end(output::kSendCategories),
                   category) == std::end(output::kSendCategories)))
        return usageError("--category takes 0, 1, 2, 3, 4, 6 or 10");
    // The choice holds whether every category is sent, the category, and the send flag and rc,
    // both defaulting to "0".
    output::SendChoice choice{category == output::kEveryCategory, static_cast<int>(category),
                              o->value("--flag").value_or("0"), o->value("--rc").value_or("0")};
    if (!digit(choice.sendFlag) || !digit(choice.sendRc))
        return usageError("--flag and --rc take one digit");

    base::SystemClock clock;
    OpenedProject opened;
    if (int code = openProject(*o, "send", clock, opened); code != kOk)
        return code;
    project::Project& project = opened.project;
    const fs::path& folder = opened.folder;
    project::MasterDb& master = opened.master;

    // --ini replaces the main settings file in the per-user folder.
    const auto file = o->value("--ini") ? fs::path(*o->value("--ini"))
                                        : config::mainSettingsFile(config::perUserFolder());
    const auto where = config::Locations::of(config::homeFolder(), config::programFolder());
    const config::Settings s = config::readStartUpSettings(file, where);
    // Empty korvinet or terminal settings become empty paths; otherwise they are resolved with
    // config::pathOf.
    const output::SendSettings settings{
        config::programFolder(), s.korvinet.empty() ? fs::path() : config::pathOf(s.korvinet),
        s.terminal.empty() ? fs::path() : config::pathOf(s.terminal), s.orderId};

    CliPrompter prompter(o->flag("--resend"));
    CliHost host(project, folder, clock, master, choice);
    base::PosixProcesses processes;
    base::NullProgress progress;
    const output::SendOutcome outcome = output::runSendWorkflow(
        project, host, settings, {prompter, clock, processes, progress, &master});
    // A save error is reported ahead of the outcome, so its own message wins over the workflow's.
    if (!host.saveError.empty())
        return refused(host.saveError);
    // Any outcome other than Sent refuses with the first recorded prompt message, or with a fixed
    // text when none was recorded.
    if (outcome != output::SendOutcome::Sent)
        return refused(prompter.messages.empty() ? "送信されませんでした。"
                                                 : prompter.messages.front());
    nlohmann::ordered_json j;
    j["sent"] = true;
    j["parts"] = host.counted;
    std::cout << j.dump(2) << "\n";
    return kOk;
}

Registration orderDbCommand{
    {"orderdb", "FOLDER",
     "rebuilds the order database FOLDER.KVL and the manifest Tavel.xml, giving order IDs to "
     "parts without one (saved with the parts)",
     orderDb}};
Registration sendCommand{
    {"send", "FOLDER --category 0|1|2|3|4|6|10 [--flag D] [--rc D] [--ini FILE] [--resend]",
     "sends every part of a category (10: every category) as the command 発注 does: saves, "
     "checks, writes korvinet.dat, runs Ordersend through Terminal.dat and counts the send; "
     "parts sent before are sent again only with --resend",
     send}};

} // namespace

} // namespace tavel::cli
