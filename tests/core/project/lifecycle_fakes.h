// Fakes of the lifecycle's ports: project files kept in memory per folder (the folders
// themselves are real, so that saving into a folder that was never made fails as on disk),
// scripted dialogs and a main window that records what it was told.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/sjis.h"
#include "project/lifecycle_ports.h"
#include "project/project.h"

namespace tavel::test {

namespace fs = std::filesystem;
using project::Project;

// The files of one folder as last saved.
struct FolderFiles {
    // Each field stays empty until a save writes that file, and the loads treat an empty field
    // like a missing file.
    std::optional<project::ProjectHeader> header;
    // A whole Project is stored, but loadParts copies back only part counts and records.
    std::optional<Project> parts; // Bui.dat (part tables of the snapshot)
    // These are whole copies too, but loadSizeTables reads back only the size tables of the
    // categories in the matching block.
    std::optional<Project> categoryData;
    std::optional<Project> panelSizes;
    // save sets this together with parts, so in this fake provenance is stored alongside Bui.dat.
    std::optional<project::Provenance> provenance;
};

class FakeStore : public project::ProjectStore {
public:
    // Keyed by the folder's full path. operator[] creates an empty entry on first use, so at()
    // always returns an entry.
    std::map<fs::path, FolderFiles> disk;
    std::vector<std::string> log;  // "operation folder-name"
    // Matched against the full logged operation name, such as "loadSizeTables" followed by its
    // selector or a joined name like "saveHeader+Parts".
    std::set<std::string> failing; // operations that fail

    FolderFiles& at(const fs::path& folder) { return disk[folder]; }
    // Drops the folder from each entry ("loadHeader 田中邸" becomes "loadHeader"), for tests that
    // check only the order of calls.
    std::vector<std::string> operations() const {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            out.push_back(entry.substr(0, entry.find(' ')));
        return out;
    }

    base::Result<bool> loadHeader(Project& p, const fs::path& f) override {
        if (auto s = note("loadHeader", f, false); !s.ok())
            return base::fail(s.error());
        // A folder with no saved header returns false rather than an error, so the caller can tell
        // a missing header apart from a failed read.
        auto it = disk.find(f);
        if (it == disk.end() || !it->second.header)
            return false;
        // As the project files do: both names become the header's project name.
        p.header() = *it->second.header;
        p.setDisplayName(p.header().projectName);
        p.setFolderName(p.header().projectName);
        return true;
    }
    base::Status loadParts(Project& p, const fs::path& f) override {
        if (auto s = note("loadParts", f, false); !s.ok())
            return s;
        // Zeros every stored category first. Loading from a folder without saved parts then leaves
        // the project empty instead of keeping the parts of the project opened before.
        for (int c = 0; c < project::kStoredCategoryCount; ++c)
            (void)p.setPartCount(c, 0);
        auto it = disk.find(f);
        if (it == disk.end() || !it->second.parts)
            return {};
        const Project& src = *it->second.parts;
        for (int c = 0; c < project::kStoredCategoryCount; ++c) {
            (void)p.setPartCount(c, src.partCount(c));
            for (int i = 0; i < src.partCount(c); ++i)
                p.part(c, i) = src.part(c, i);
        }
        return {};
    }
    base::Status loadSizeTables(Project& p, const fs::path& f, int selector) override {
        if (auto s = note("loadSizeTables" + std::to_string(selector), f, false); !s.ok())
            return s;
        auto it = disk.find(f);
        // A block is loaded when the selector is kAllCategories or names any category in that
        // block, so one block can be reloaded while the other is left alone.
        auto wanted = [&](int c) { return selector == project::kAllCategories || selector == c; };
        bool data = false, sizes = false;
        for (int c : project::kCategoryDataBlockCategories)
            data = data || wanted(c);
        for (int c : project::kPanelSizeBlockCategories)
            sizes = sizes || wanted(c);
        // Stands in for a folder that was never saved, so copySizes still zeros the counts of the
        // categories asked for.
        static const std::optional<Project> none;
        if (data)
            copySizes(p, it == disk.end() ? none : it->second.categoryData,
                      project::kCategoryDataBlockCategories);
        if (sizes)
            copySizes(p, it == disk.end() ? none : it->second.panelSizes,
                      project::kPanelSizeBlockCategories);
        return {};
    }
    // One save of a set of files, logged by what it holds: "saveHeader", "saveParts",
    // "saveProject" (the three table files), "saveHeaderAndProject" (all of them), or the
    // names joined by "+".
    base::Status save(Project& p, const fs::path& f, project::SaveSet set) override {
        // With writes set, saving into a path that is not an existing directory fails as on disk.
        // The entry is created by disk[f] only after that check passes.
        if (auto s = note(saveName(set), f, true); !s.ok())
            return s;
        FolderFiles& files = disk[f];
        if (set.header)
            files.header = p.header();
        if (set.parts) {
            // Copies of the project taken at save time, so later edits to p do not reach the
            // stored files.
            files.parts = p;
            files.provenance = p.provenance();
        }
        if (set.categoryData)
            files.categoryData = p;
        if (set.panelSizes)
            files.panelSizes = p;
        return {};
    }
    base::Status loadProvenance(Project& p, const fs::path& f) override {
        if (auto s = note("loadProvenance", f, false); !s.ok())
            return s;
        auto it = disk.find(f);
        // A folder without saved provenance gets a fixed default record instead of an error.
        p.provenance() = it != disk.end() && it->second.provenance
                             ? *it->second.provenance
                             : project::Provenance{"KVJ", "1.0.0.0", "ID"};
        return {};
    }
    // Only logs the call and can be made to fail; it never changes the project.
    base::Status rebuildOrderDatabase(Project&, const fs::path& f) override {
        return note("rebuildOrderDatabase", f, false);
    }

private:
    // The full set and the table set have their own names. Any other set joins its parts: header
    // and parts alone give "saveHeader+Parts", and an empty set gives "".
    static std::string saveName(const project::SaveSet& set) {
        if (set == project::SaveSet::all())
            return "saveHeaderAndProject";
        if (set == project::SaveSet::tables())
            return "saveProject";
        std::string name;
        auto add = [&](bool in, const char* part) {
            if (in)
                name += (name.empty() ? "save" : "+") + std::string(part);
        };
        add(set.header, "Header");
        add(set.parts, "Parts");
        add(set.categoryData, "CategoryData");
        add(set.panelSizes, "PanelSizes");
        return name;
    }
    // Logs before checking, so a failing call still appears in log. A scripted failure is reported
    // ahead of the missing-folder check.
    base::Status note(const std::string& op, const fs::path& f, bool writes) {
        log.push_back(op + " " + f.filename().string());
        if (failing.count(op))
            return base::fail(op + " failed: " + f.string());
        if (writes && !fs::is_directory(f))
            return base::fail("no such folder: " + f.string());
        return {};
    }
    // Each category's count is zeroed first, so a missing source leaves those categories empty.
    // Otherwise the count is copied, then that category's entries from whichever table its size
    // block uses.
    template <std::size_t N>
    static void copySizes(Project& p, const std::optional<Project>& src, const int (&cats)[N]) {
        for (int c : cats) {
            (void)p.setSizeCount(c, 0);
            if (!src)
                continue;
            (void)p.setSizeCount(c, src->sizeCount(c));
            auto from = project::sizeBlockOf(c).table == project::SizeTable::PanelSizes;
            if (from) {
                auto a = src->panelSizesOf(c);
                std::copy(a.begin(), a.end(), p.panelSizesOf(c).begin());
            } else {
                auto a = src->categoryDataOf(c);
                std::copy(a.begin(), a.end(), p.categoryDataOf(c).begin());
            }
        }
    }
};

// What one showing of the project information window does.
struct EditorScript {
    // false makes run() report the window as cancelled.
    bool ok = true;
    std::string name; // CP932, as the window's name rule leaves it
    // Optional. It runs after the name has been stored, so it can fill the other header fields or
    // even replace the name.
    std::function<void(project::ProjectHeader&)> fields;
};

// Writes straight into the header it holds by reference, so it must not outlive the project that
// owns that header.
class FakeEditor : public project::HeaderEditor {
public:
    FakeEditor(EditorScript script, project::ProjectHeader& header)
        : m_script(std::move(script)), m_header(header) {}
    bool run() override { return m_script.ok; }
    std::string enteredName() const override { return m_script.name; }
    void storeFields() override {
        m_header.projectName = m_script.name;
        if (m_script.fields)
            m_script.fields(m_header);
    }

private:
    EditorScript m_script;
    project::ProjectHeader& m_header;
};

class FakeDialogs : public project::ProjectDialogs {
public:
    std::deque<EditorScript> editors;
    std::vector<project::HeaderMode> editorModes;
    // Header as the window saw it when it opened.
    std::vector<project::ProjectHeader> headersSeen;
    // Must be set before headerEditor is called, because that call reads this project's header and
    // hands it to the editor.
    Project* project = nullptr;
    std::deque<std::optional<project::ProjectChoice>> choices;
    std::deque<std::optional<std::string>> saveAsNames;
    std::vector<std::string> saveAsPresets;
    int dealerChoices = 0;

    // Records the mode and a copy of the header before anything is written. When no script is
    // queued, the returned editor reports a cancel.
    std::unique_ptr<project::HeaderEditor> headerEditor(project::HeaderMode mode) override {
        editorModes.push_back(mode);
        headersSeen.push_back(project->header());
        EditorScript script;
        if (!editors.empty()) {
            script = editors.front();
            editors.pop_front();
        } else {
            script.ok = false;
        }
        return std::make_unique<FakeEditor>(script, project->header());
    }
    // An empty queue answers as a cancel, and a queued nullopt does the same for one showing.
    std::optional<project::ProjectChoice> chooseProject() override {
        if (choices.empty())
            return std::nullopt;
        auto c = choices.front();
        choices.pop_front();
        return c;
    }
    // Keeps the name the dialog was preset with, then answers from the queue, or cancels when the
    // queue is empty.
    std::optional<std::string> askSaveAsName(const std::string& displayName) override {
        saveAsPresets.push_back(displayName);
        if (saveAsNames.empty())
            return std::nullopt;
        auto n = saveAsNames.front();
        saveAsNames.pop_front();
        return n;
    }
    void chooseDealer() override { ++dealerChoices; }
};

class FakeHost : public project::ProjectHost {
public:
    std::string caption;
    project::CommandState commands;
    std::vector<std::string> windows; // "close", "open 0", "open -1"
    // Tracks which lists are open. Opening with kAllCategories replaces the set with 0, 1, 2, 3, 4
    // and 6, and closing empties it.
    std::set<int> openLists;
    // Rises on each on and falls on each off, so balanced calls end at 0. busyCalls counts both
    // kinds.
    int busy = 0;
    int busyCalls = 0;
    std::string dataFolder;
    int masterOpens = 0;

    void setCaption(const std::string& utf8) override { caption = utf8; }
    void applyCommands(const project::CommandState& state) override { commands = state; }
    void closeListWindows() override {
        windows.push_back("close");
        openLists.clear();
    }
    void openListWindow(int category) override {
        windows.push_back("open " + std::to_string(category));
        if (category == project::kAllCategories)
            openLists = {0, 1, 2, 3, 4, 6};
        else
            openLists.insert(category);
    }
    void setBusy(bool on) override {
        busy += on ? 1 : -1;
        ++busyCalls;
    }
    std::string dataFolderSetting() override { return dataFolder; }
    void openMasterTables(const Project&) override { ++masterOpens; }
};

} // namespace tavel::test
