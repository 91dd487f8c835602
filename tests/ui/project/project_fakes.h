// Fakes of the ports for the project window tests: a Prompter that answers from a script and
// records every message, Processes that record what they were asked, and a temporary folder.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/processes.h"
#include "base/prompter.h"

namespace tavel::ui::test {

// One recorded prompt, appended in call order to ScriptedPrompter::shown. The trailing string
// argument of ask is not kept.
struct Shown {
    base::MessageKind kind;
    base::Buttons buttons;
    std::string text;
};

class ScriptedPrompter : public base::Prompter {
public:
    // The prompt is recorded before onAsk runs, so a hook already finds it in shown. Scripted
    // answers are taken from the front. Once the queue is empty, a prompt whose buttons include
    // Yes gets Yes and any other gets Ok, so unscripted questions go ahead. For example, with
    // answers {Cancel} and two prompts, the first gets Cancel and the second Yes or Ok.
    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string& = {}) override {
        shown.push_back({kind, buttons, text});
        if (onAsk)
            onAsk();
        if (answers.empty())
            return buttons == base::Buttons::YesNo || buttons == base::Buttons::Yes ||
                           buttons == base::Buttons::YesNoCancel
                       ? base::Answer::Yes
                       : base::Answer::Ok;
        base::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Only the texts, in the order shown, for comparing with a plain vector of strings.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Shown& s : shown)
            out.push_back(s.text);
        return out;
    }
    std::deque<base::Answer> answers;
    std::vector<Shown> shown;
    std::function<void()> onAsk; // sees the windows as they are while the question is shown
};

// Records each program and its arguments in calls. start always succeeds with an empty Status.
// runAndWait runs onRun after recording the call and always reports exit code 0.
class FakeProcesses : public base::Processes {
public:
    base::Status start(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments = {}) override {
        calls.push_back({program, arguments});
        return {};
    }
    base::Result<int> runAndWait(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments = {}) override {
        calls.push_back({program, arguments});
        if (onRun)
            onRun();
        return 0;
    }
    struct Call {
        std::filesystem::path program;
        std::vector<std::string> arguments;
    };
    std::vector<Call> calls;
    std::function<void()> onRun;
};

class TempFolder {
public:
    // Two random_device draws make the folder name distinct between runs. create_directories
    // throws if the folder cannot be made.
    TempFolder() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() /
                 ("tavel-ui-project-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // Copying is deleted so that two objects never remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace tavel::ui::test
