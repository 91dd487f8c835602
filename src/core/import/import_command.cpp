// The import command's two paths and the merge through the snapshot files.
#include "import/import_command.h"

#include <system_error>

#include "base/atomic_file.h"
#include "project/factories.h"

namespace tavel::import {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;
using project::Project;

namespace {

// Copies the UTF-8 view into the string the prompter takes.
std::string text(std::string_view utf8) {
    return std::string(utf8);
}

fs::path snapshotPath(const fs::path& programDir, std::string_view name) {
    return programDir / std::string(name);
}

} // namespace

// A reading error comes back unchanged. A header factory name whose number is below 1 keeps the
// caller's current factory instead.
base::Result<Project> importedProject(const ImportSelection& selection,
                                      const std::string& factoryName, const ImportSources& sources,
                                      const std::string& dataFolder, int currentFactory) {
    auto data = readDrawingData(factoryName, selection, sources);
    if (!data)
        return data;
    Project& p = *data;
    p.setDataFolder(dataFolder);
    const int factory = project::factoryNumber(p.header().factoryName);
    p.setCurrentFactory(factory >= 1 ? factory : currentFactory);
    p.setFolderName(selection.projectFolderName);
    p.setDisplayName(p.header().projectName);
    // The fittings go into the category data: all three files are to be written.
    p.changed() = {true, true, true};
    return data;
}

// Steps run in order: the open project's snapshot with the command flags, the imported one with
// default flags, then the second is read back and parsed. Any failure returns before the project
// is touched.
base::Result<std::string> mergeThroughSnapshots(Project& project, const Project& imported,
                                                const SnapshotFlags& flags,
                                                const fs::path& programDir) {
    const fs::path first = snapshotPath(programDir, kSnapshot1FileName);
    const fs::path second = snapshotPath(programDir, kSnapshot2FileName);
    if (auto s = base::writeFileAtomic(first, snapshotBytes(project, flags)); !s)
        return base::fail(s.error());
    if (auto s = base::writeFileAtomic(second, snapshotBytes(imported, {})); !s)
        return base::fail(s.error());
    // The appended data is the snapshot read back from disk, not the imported project object, so
    // it holds only what the snapshot bytes carry.
    auto bytes = base::readFile(second);
    if (!bytes)
        return base::fail(bytes.error());
    auto snapshot = readSnapshot(*bytes, std::string(kSnapshot2FileName));
    if (!snapshot)
        return base::fail(snapshot.error());
    // The open project was never cleared for the reading, so restoring the first snapshot
    // leaves it as it is; the second is appended to it.
    std::string dropped = appendImported(project, snapshot->project);
    project.changed() = {true, true, true};
    return dropped;
}

DrawingImport::DrawingImport(Project& project, ImportHost& host, base::Prompter& prompter,
                             fs::path programDir)
    : m_project(project), m_host(host), m_prompter(prompter), m_programDir(std::move(programDir)) {}

// The merge runs only when a project is open and the answer is Yes; No, or no open project, takes
// the replace path, which closes the open one.
void DrawingImport::run() {
    if (m_host.projectOpen() && m_prompter.ask(MessageKind::Confirmation, Buttons::YesNo,
                                               text(kMergeQuestion)) == Answer::Yes)
        mergeIntoProject();
    else
        replaceProject();
}

std::optional<Project> DrawingImport::chooseAndRead() {
    const std::optional<ImportSelection> selection = m_host.chooseDrawingData();
    if (!selection)
        return std::nullopt;
    // The master is read only after a selection, so a cancelled choice reads no master.
    auto master = m_host.importMaster();
    if (!master) {
        m_prompter.error(master.error());
        return std::nullopt;
    }
    const ImportSources sources{m_programDir, *master};
    auto imported = importedProject(*selection, m_project.header().factoryName, sources,
                                    m_host.dataFolderSetting(), m_project.currentFactory());
    if (!imported) {
        m_prompter.error(imported.error());
        return std::nullopt;
    }
    return std::move(*imported);
}

void DrawingImport::replaceProject() {
    // If closing is refused, the open project is left untouched.
    if (m_host.projectOpen() && !m_host.closeProject())
        return;
    // Clearing comes before the folder check and the factory choice, so a missing drawing folder
    // setting or a cancel leaves a cleared project.
    m_project.clear();
    m_project.setDataFolder(m_host.dataFolderSetting());
    if (m_host.drawingFolderSetting().empty()) {
        m_prompter.ask(MessageKind::Warning, Buttons::Yes, text(kNoDrawingFolderMessage));
        return;
    }
    if (!m_host.chooseFactory())
        return;
    std::optional<Project> imported = chooseAndRead();
    if (!imported)
        return;
    m_project = std::move(*imported);
    finish(true);
}

void DrawingImport::mergeIntoProject() {
    // Errors are ignored, so missing files are fine. Old snapshots are gone before reading starts,
    // and a run that fails early leaves none behind.
    std::error_code ec;
    fs::remove(snapshotPath(m_programDir, kSnapshot1FileName), ec);
    fs::remove(snapshotPath(m_programDir, kSnapshot2FileName), ec);
    const std::optional<Project> imported = chooseAndRead();
    if (!imported)
        return;
    auto dropped = mergeThroughSnapshots(m_project, *imported, m_host.commandFlags(), m_programDir);
    if (!dropped) {
        m_prompter.error(dropped.error());
        return;
    }
    // Dropped records are reported, but the merged project is still shown and offered for saving.
    if (!dropped->empty())
        m_prompter.error(*dropped);
    finish(false);
}

// Shows the project, then gives the contents warning, and only after that asks whether to save.
void DrawingImport::finish(bool replaced) {
    m_host.showImportedProject(replaced);
    m_prompter.ask(MessageKind::Warning, Buttons::Yes, text(kCheckContentsWarning));
    if (m_prompter.ask(MessageKind::Information, Buttons::YesNo, text(kSaveQuestion)) ==
        Answer::Yes)
        m_host.saveProject();
}

} // namespace tavel::import
