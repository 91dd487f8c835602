// Fakes of the ports for the window tests: a Prompter that answers from a script and records
// every message, and Processes and Desktop that record what they were asked.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/processes.h"
#include "base/prompter.h"
#include "platform/Desktop.h"

namespace tavel::ui::test {

// One message as the prompter was asked to show it; the last argument of ask is not kept.
struct Shown {
    base::MessageKind kind;
    base::Buttons buttons;
    std::string text;
};

class ScriptedPrompter : public base::Prompter {
public:
    // Records every message first, then answers from the front of the script.
    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string& = {}) override {
        shown.push_back({kind, buttons, text});
        // When the script runs out, yes-no and yes prompts get Yes and all others Ok, so a test
        // scripts only the answers it cares about.
        if (answers.empty())
            return buttons == base::Buttons::YesNo || buttons == base::Buttons::Yes
                       ? base::Answer::Yes
                       : base::Answer::Ok;
        base::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Filled by the test before the window acts; each ask takes one answer from the front.
    std::deque<base::Answer> answers;
    std::vector<Shown> shown;
};

struct ProcessCall {
    std::string program; // file name only
    std::vector<std::string> arguments;
    // False for start, true for runAndWait.
    bool waited;
};

// Launches nothing: each call is recorded, start returns a default Status, and runAndWait reports
// 0.
class FakeProcesses : public base::Processes {
public:
    base::Status start(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments = {}) override {
        calls.push_back({program.filename().string(), arguments, false});
        return {};
    }
    base::Result<int> runAndWait(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments = {}) override {
        calls.push_back({program.filename().string(), arguments, true});
        return 0;
    }
    std::vector<ProcessCall> calls;
};

// Each open request is kept in opened as text, with files prefixed file: and folders folder:, so a
// test can tell them apart from URLs.
class FakeDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return succeed;
    }
    bool openFile(const std::filesystem::path& file) override {
        opened << QString::fromStdString("file:" + file.string());
        return succeed;
    }
    bool openFolder(const std::filesystem::path& folder) override {
        opened << QString::fromStdString("folder:" + folder.string());
        return succeed;
    }
    bool openSystemSettings(SystemSettings which) override {
        settings.push_back(which);
        return succeed;
    }
    // The same answer for every kind of settings window.
    bool hasSystemSettings(SystemSettings) const override { return settingsWindows; }
    QStringList opened;
    std::vector<SystemSettings> settings;
    // Every open call returns this value, so a test can make opening fail.
    bool succeed = true;
    bool settingsWindows = true; // the desktop has its settings windows
};

// A program of the installation: an executable file the fake processes never run.
inline void installProgram(const std::filesystem::path& folder, const std::string& name) {
    // The folder is created first, so it need not exist yet.
    std::filesystem::create_directories(folder);
    const auto file = folder / name;
    // Only a shell-script line is written; owner_all then replaces all permission bits, leaving
    // the file readable, writable and executable by its owner alone.
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("#!/bin/sh\n", f);
    std::fclose(f);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// A fresh folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        // Two random numbers in the name keep the folders of tests running at the same time apart.
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() /
                 ("tavel-ui-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure through ec instead of throwing, so the
        // destructor never throws.
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace tavel::ui::test
