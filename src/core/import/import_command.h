// The drawing-data import command: the replace path (a new project from the drawing data) and
// the merge path (the drawing data appended to the open project through the two snapshots).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/prompter.h"
#include "base/result.h"
#include "import/drawing_import.h"
#include "import/import_snapshot.h"
#include "project/project.h"

namespace tavel::import {

// Messages (UTF-8).
inline constexpr std::string_view kMergeQuestion =
    "現在編集中のデータに取り込んだデータを追加しますか？";
inline constexpr std::string_view kNoDrawingFolderMessage =
    "ﾃﾞｰﾀが取り込めません。動作設定を確認して下さい。";
inline constexpr std::string_view kCheckContentsWarning =
    "作図系と事務系の注文書内容が異なる場合があります。\r必ず確認して下さい。";
inline constexpr std::string_view kSaveQuestion = "データを保存しますか？";

// What the import needs from the main window, the project lifecycle and the dialogs.
class ImportHost {
public:
    virtual ~ImportHost() = default;
    virtual bool projectOpen() = 0;
    // Closes the open project and its windows, asking to save; false when that was refused.
    virtual bool closeProject() = 0;
    // Settings (CP932, ending with "/"): the drawing data folder and the program's data folder.
    virtual std::string drawingFolderSetting() = 0;
    virtual std::string dataFolderSetting() = 0;
    // The factory choice dialog; on OK the factory is in the project header.
    virtual bool chooseFactory() = 0;
    // The project list in import mode and the order-file choice; nothing when cancelled.
    virtual std::optional<ImportSelection> chooseDrawingData() = 0;
    // The master rows of the open project's factory.
    virtual base::Result<ImportMaster> importMaster() = 0;
    // The enabled commands the first snapshot keeps.
    virtual SnapshotFlags commandFlags() = 0;
    // Replace: the project is open with a folder still to be made; its panel list, commands
    // and caption follow. Merge: the panel list is opened, or refreshed when open.
    virtual void showImportedProject(bool replaced) = 0;
    // Saves the project as the save command does.
    virtual void saveProject() = 0;
};

// One run of the command. The reading goes into a project of its own, so a drawing file that
// cannot be read leaves the open project as it was and writes no snapshot.
class DrawingImport {
public:
    DrawingImport(project::Project& project, ImportHost& host, base::Prompter& prompter,
                  std::filesystem::path programDir);

    void run();
    // The two paths, as run() chooses them.
    void replaceProject();
    void mergeIntoProject();

private:
    // The project list and the order-file choice, then the reading; nothing when cancelled or
    // when a file could not be read (said).
    std::optional<project::Project> chooseAndRead();
    void finish(bool replaced);

    project::Project& m_project;
    ImportHost& m_host;
    base::Prompter& m_prompter;
    std::filesystem::path m_programDir;
};

// The drawing data of a selection, read into a project of its own: the replace path's result
// for a project of the given data folder (CP932) and current factory. Used by the command line.
base::Result<project::Project> importedProject(const ImportSelection& selection,
                                               const std::string& factoryName,
                                               const ImportSources& sources,
                                               const std::string& dataFolder, int currentFactory);

// Writes both snapshots into the program folder and appends the second to the project; the
// project changes only when both were written and read back. The message of dropped records
// comes back (empty when none).
base::Result<std::string> mergeThroughSnapshots(project::Project& project,
                                                const project::Project& imported,
                                                const SnapshotFlags& flags,
                                                const std::filesystem::path& programDir);

} // namespace tavel::import
