// The project information window TMForm105 as the lifecycle's header editor: one modal showing,
// the name entered, and the fields copied into the header, which the lifecycle then saves.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "base/clock.h"
#include "base/processes.h"
#include "base/prompter.h"
#include "project/lifecycle_ports.h"
#include "project/project.h"

class QWidget;

namespace tavel::ui {

class TMForm105;

class ProjectInfoEditor : public project::HeaderEditor {
public:
    explicit ProjectInfoEditor(std::unique_ptr<TMForm105> window);
    ~ProjectInfoEditor() override;

    bool run() override;
    std::string enteredName() const override;
    void storeFields() override;

    TMForm105& window() { return *m_window; }

private:
    std::unique_ptr<TMForm105> m_window;
};

using HeaderEditorFactory =
    std::function<std::unique_ptr<project::HeaderEditor>(project::HeaderMode, QWidget* parent)>;

// TMForm105 over the open project for each showing: the duplicate check looks into the
// project's data folder, and the change mode reads the dealer of the project's folder. equip
// gives each window what it opens (the dealer master, the address book); without it their
// buttons stay disabled.
HeaderEditorFactory projectInfoEditors(project::Project& project, base::Prompter& prompter,
                                       base::Clock& clock, base::Processes& processes,
                                       std::filesystem::path programFolder,
                                       std::function<void(TMForm105&)> equip = {});

} // namespace tavel::ui
