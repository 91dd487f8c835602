// The sending workflow and the status file protocol with the sender program.
#include "output/send_workflow.h"

#include <system_error>

#include "base/atomic_file.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "output/compile.h"
#include "project/project_files.h"

namespace tavel::output {

namespace fs = std::filesystem;

namespace {

// Only spaces are trimmed, not tabs. An all-space or empty input gives an empty string.
std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool blank(std::string_view s) {
    return trimmed(s).empty();
}

// A text that is not a whole number gives -1, which never falls in 10 to 13.
int projectCondition(const project::PartRecord& part) {
    std::int64_t n = -1;
    return base::parseInt(part.projectCondition, n) ? static_cast<int>(n) : -1;
}

bool condition10To13(const project::PartRecord& part) {
    const int c = projectCondition(part);
    return c >= 10 && c <= 13;
}

// Gives nothing when the file is missing or its time cannot be read; runSender compares these
// times to tell whether the sender rewrote the file.
std::optional<fs::file_time_type> modified(const fs::path& file) {
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec)
        return std::nullopt;
    return t;
}

// Without a CR or LF, the whole input is the first line.
std::string_view firstLine(std::string_view bytes) {
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

base::Status writeStatus(const fs::path& file, std::string_view text) {
    return base::writeFileAtomic(file, std::string(text) + "\r\n");
}

void warnAndSwitch(SendHost& host, base::Prompter& prompter, std::string_view message) {
    prompter.warn(std::string(message));
    host.switchToProjectWork();
}

// Steps before the dialog; false stops the command.
bool partsAndDealerReady(const project::Project& project, SendHost& host, base::Prompter& prompter,
                         const fs::path& folder) {
    // Only the panel category's marks are checked, and only when its list window exists. The first
    // part in condition 10 to 13, or with a nonzero status, stops the command.
    if (host.listExists(project::kPanelCategory))
        for (int i : host.markedParts(project::kPanelCategory)) {
            const project::PartRecord& part = project.part(project::kPanelCategory, i);
            if (condition10To13(part) || part.status != 0) {
                warnAndSwitch(host, prompter, kNotSendableMessage);
                return false;
            }
        }
    const auto dealer = readProjectDealer(folder);
    std::string_view refusal;
    // The checks run in order: no dealer record, then a blank office code, then a blank dealer
    // code. Only the first failure is shown before the dealer master opens.
    if (!dealer)
        refusal = kNoDealerMessage;
    else if (blank(dealer->officeCode))
        refusal = kNoOfficeCodeMessage;
    else if (blank(dealer->dealerCode))
        refusal = kNoDealerCodeMessage;
    if (!refusal.empty()) {
        warnAndSwitch(host, prompter, refusal);
        host.openDealerMaster();
        return false;
    }
    return true;
}

struct Compiled {
    LineTable lines;
    std::vector<int> categories; // those whose marks were compiled
};

// Compiles the chosen category, or every category with a list window for "all"; an empty
// result has no lines.
base::Result<Compiled> compileChoice(project::Project& project, SendHost& host, int choice,
                                     const SendServices& services) {
    Compiled c;
    const CompileContext context{services.clock, services.progress, services.master};
    for (int category : kSendCategories) {
        // A category is skipped when it is not the chosen one, has no list window or has no marks.
        // A failed compilation drops the whole result, including lines of categories compiled
        // before it.
        if ((choice != kEveryCategory && category != choice) || !host.listExists(category))
            continue;
        const std::vector<int> marked = host.markedParts(category);
        if (marked.empty())
            continue;
        if (auto given = compileLines(project, category, marked, c.lines, context); !given)
            return base::fail(given.error());
        // Only the categories that were compiled are recorded here, so countSend never counts
        // parts of a skipped category.
        c.categories.push_back(category);
    }
    return c;
}

void countSend(project::Project& project, SendHost& host, const std::vector<int>& categories) {
    for (int category : categories) {
        // The marks are collected again from the list window after the send, not taken from the
        // compilation.
        for (int i : host.markedParts(category)) {
            project.part(category, i).sendCount += 1;
            host.showSendCount(category, i);
        }
        project.changed().parts = true;
    }
}

} // namespace

bool headerReadyToSend(const project::ProjectHeader& h) {
    return trimmed(h.projectNumber).size() == 4 && trimmed(h.postalCode).size() == 8 &&
           !blank(h.deliveryPlace) && !blank(h.postalCode) && !blank(h.baseWindSpeed) &&
           !blank(h.structureCode) && !blank(h.useCode) && !blank(h.designerName) &&
           !blank(h.contractorName);
}

SenderResult readSenderResult(std::string_view statusBytes, bool changed) {
    SenderResult result;
    const std::string_view line = firstLine(statusBytes);
    if (line == "OK")
        return result;
    // The version-up flag is read even when the file did not change. For example, an unchanged "3"
    // gives only versionUp, while a changed "3" also parses as 3 and so is not sent.
    result.versionUp = line == "3";
    if (!changed)
        return result;
    std::int64_t n = 0;
    if (!base::parseInt(line, n))
        result.error = "'" + base::toUtf8(line) + "' は整数ではありません。";
    else
        result.sent = n == 1;
    return result;
}

SenderResult runSender(const SendSettings& settings, base::Processes& processes) {
    const fs::path status = settings.terminalFolder / kStatusFileName;
    // The time is taken before "OK" is written, so changed compares the sender's result against
    // the state from before this run.
    const auto before = modified(status);
    // Without its "OK" the file could not tell a fresh answer from an old one: no run.
    if (auto written = writeStatus(status, "OK"); !written) {
        SenderResult failed;
        failed.error = written.error();
        return failed;
    }
    // A sender that cannot be started leaves "OK", which is answered below like any other
    // sender that gave no result.
    (void)processes.runAndWait(
        base::resolveProgram(settings.programFolder, std::string(kSenderProgram)), {"1"});
    const auto after = modified(status);
    // With no readable time after the run, the result is empty: not sent, no error.
    if (!after)
        return {};
    const bool changed = !before || *before != *after;
    const auto bytes = base::readFile(status);
    if (!bytes)
        return {};
    // A failed rewrite only leaves "OK" for the next run to replace.
    if (firstLine(*bytes) == "OK")
        (void)writeStatus(status, "0");
    return readSenderResult(*bytes, changed);
}

SendOutcome runSendWorkflow(project::Project& project, SendHost& host, const SendSettings& settings,
                            const SendServices& services) {
    base::Prompter& prompter = services.prompter;
    if (!host.saveProject())
        return SendOutcome::Stopped;
    const int active = host.activeList();
    if (active < 0)
        return SendOutcome::Stopped;
    const fs::path folder = project::projectFolderPath(project);
    if (!partsAndDealerReady(project, host, prompter, folder))
        return SendOutcome::Stopped;

    bool cancelled = false;
    const std::vector<int> activeMarks = host.markedParts(active);
    // Only the active list's marks are checked, and the question is asked once, at the first part
    // already sent.
    for (int i : activeMarks)
        if (project.part(active, i).sendCount > 0) {
            cancelled = prompter.ask(base::MessageKind::Warning, base::Buttons::YesNo,
                                     std::string(kAlreadySentQuestion)) != base::Answer::Yes;
            break;
        }
    // The panel condition check is skipped once the user has declined to send again.
    if (!cancelled && active == project::kPanelCategory)
        for (int i : activeMarks)
            if (condition10To13(project.part(active, i))) {
                warnAndSwitch(host, prompter, kCondition10To13Message);
                cancelled = true;
                break;
            }
    // The header is checked before a cancellation is acted on. An incomplete header is therefore
    // reported and opened for change even when the user has already declined.
    if (!headerReadyToSend(project.header())) {
        prompter.ask(base::MessageKind::Warning, base::Buttons::Yes,
                     std::string(kHeaderIncompleteMessage));
        host.switchToProjectWork();
        host.changeHeader();
        return SendOutcome::Stopped;
    }
    if (cancelled)
        return SendOutcome::Stopped;
    if (settings.korvinetFolder.empty() || settings.terminalFolder.empty()) {
        prompter.warn(std::string(kNoDriveMessage));
        return SendOutcome::Stopped;
    }

    const auto choice = host.chooseWhatToSend({active, readProjectDealer(folder)});
    if (!choice)
        return SendOutcome::Stopped;
    int category = -1;
    // "All" takes every category. A single choice needs an existing list window; otherwise
    // category stays -1 and the user is warned.
    if (choice->all)
        category = kEveryCategory;
    else if (choice->category >= 0 && host.listExists(choice->category))
        category = choice->category;
    if (category < 0) {
        prompter.warn(std::string(kNoChoiceMessage));
        return SendOutcome::Stopped;
    }

    // Busy calls the busy callback with true on construction and false on destruction. It is held
    // in an optional so it can end early, before any message is shown, or at return otherwise.
    struct Busy {
        const std::function<void(bool)>& set;
        explicit Busy(const std::function<void(bool)>& f) : set(f) {
            if (set)
                set(true);
        }
        ~Busy() {
            if (set)
                set(false);
        }
    };
    std::optional<Busy> busy(std::in_place, services.busy);
    auto compiled = compileChoice(project, host, category, services);
    if (!compiled) {
        busy.reset();
        prompter.error(compiled.error());
        return SendOutcome::Stopped;
    }
    if (compiled->lines.empty()) {
        busy.reset();
        prompter.warn(std::string(kNothingMarkedMessage));
        // Only a single-category choice switches to project work when nothing was marked.
        if (category != kEveryCategory)
            host.switchToProjectWork();
        return SendOutcome::NotWritten;
    }
    TransmissionSource source{savedHeader(project, folder),
                              readProjectDealer(folder),
                              project.provenance(),
                              settings.orderIdSetting,
                              services.clock.now(),
                              category,
                              choice->sendFlag,
                              choice->sendRc,
                              services.master};
    auto text = transmissionText(compiled->lines, source);
    if (!text) {
        busy.reset();
        prompter.error(text.error());
        return SendOutcome::Stopped;
    }
    if (auto s = writeTransmissionFile(settings.korvinetFolder, *text); !s) {
        busy.reset();
        prompter.error(s.error());
        return SendOutcome::Stopped;
    }

    // The busy state ends before the sender runs and waits.
    busy.reset();
    const SenderResult result = runSender(settings, services.processes);
    // A version-up report runs even when the send failed or gave an error.
    if (result.versionUp)
        host.runVersionUp();
    if (!result.error.empty()) {
        prompter.error(result.error);
        return SendOutcome::NotSent;
    }
    if (!result.sent)
        return SendOutcome::NotSent;
    // Counting and the second save happen only after the sender reported success; the result of
    // that save is not checked.
    host.switchToProjectWork();
    countSend(project, host, compiled->categories);
    host.saveProject();
    return SendOutcome::Sent;
}

} // namespace tavel::output
