// The lifecycle of the open project wired to the main window: the project files, the dialogs
// the lifecycle opens, and the main window as the lifecycle's host.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/ShellServices.h"
#include "project/lifecycle_dialogs.h"

namespace tavel::base {
class Clock;
class Prompter;
} // namespace tavel::base

namespace tavel::project {
class Lifecycle;
class ProjectStore;
class Project;
} // namespace tavel::project

namespace tavel::ui {

class TMForm001;

// Owns the lifecycle and what it works on besides the Project (the project files, their store,
// the dialogs, the host). The operations it adds to the main window call into the lifecycle
// once attach() has made it; it must outlive the main window.
class ProjectSession {
public:
    using OpenMasterTables = std::function<void(const project::Project&)>;

    // windows: the dialogs' windows; one left empty keeps its commands disabled (without the
    // project list nothing can be opened).
    ProjectSession(project::Project& project, base::Prompter& prompter, base::Clock& clock,
                   LifecycleDialogs::Windows windows, OpenMasterTables openMasterTables);
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // The main window's project commands, its view of the project and its list-window reports.
    void addOperations(ShellOperations& operations);
    // Makes the lifecycle on the main window; call once, right after the window is made.
    void attach(TMForm001& window);

    project::Lifecycle* lifecycle() const;
    // The project files as the lifecycle reads and writes them (made by attach()).
    project::ProjectStore* store() const;
    // The folder of the project the main window holds open; empty when none is open.
    std::filesystem::path openProjectFolder() const;
    // The order database rebuild that every save and header save runs (after attach()).
    void setOrderDatabaseRebuild(project::OrderDatabaseRebuild rebuild);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace tavel::ui
