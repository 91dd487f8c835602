// The project information window as the lifecycle's header editor.
#include "project/ProjectInfoEditor.h"

#include "project/MUnit105.h"
#include "project/lifecycle.h"
#include "project/project_files.h"

namespace tavel::ui {

ProjectInfoEditor::ProjectInfoEditor(std::unique_ptr<TMForm105> window)
    : m_window(std::move(window)) {}

ProjectInfoEditor::~ProjectInfoEditor() = default;

bool ProjectInfoEditor::run() {
    return m_window->exec() == QDialog::Accepted;
}

std::string ProjectInfoEditor::enteredName() const {
    return m_window->currentName();
}

void ProjectInfoEditor::storeFields() {
    // The window has no header saver here, so its store only copies and cannot fail: the
    // lifecycle saves the header and reports a failed save itself.
    (void)m_window->store();
}

HeaderEditorFactory projectInfoEditors(project::Project& project, base::Prompter& prompter,
                                       base::Clock& clock, base::Processes& processes,
                                       std::filesystem::path programFolder,
                                       std::function<void(TMForm105&)> equip) {
    return [&project, &prompter, &clock, &processes, programFolder,
            equip](project::HeaderMode mode,
                   QWidget* parent) -> std::unique_ptr<project::HeaderEditor> {
        const bool change = mode == project::HeaderMode::Change;
        ProjectInfoPaths paths{programFolder, project::pathOfText(project.dataFolder()),
                               change ? project::projectFolderPath(project)
                                      : std::filesystem::path()};
        auto window = std::make_unique<TMForm105>(
            project, change ? project::InfoMode::Change : project::InfoMode::New, prompter, clock,
            processes, std::move(paths), parent);
        if (equip)
            equip(*window);
        return std::make_unique<ProjectInfoEditor>(std::move(window));
    };
}

} // namespace tavel::ui
