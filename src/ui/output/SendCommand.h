// The main window's "発注" with a project open: the sending workflow over the main window, its
// list windows and the communication dialog TMForm055.
#pragma once

#include <filesystem>
#include <functional>

namespace tavel::base {
class Clock;
class Processes;
class Prompter;
} // namespace tavel::base
namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::ui {

class ListWindows;
class ProjectSession;
class TMForm001;

struct SendCommandParts {
    project::Project& project;
    project::MasterDb& master;
    base::Prompter& prompter;
    base::Clock& clock;
    base::Processes& processes;
    ProjectSession& session;
    ListWindows& lists;
    std::filesystem::path programFolder;
};

// Runs the workflow once for the main window.
void runSendCommand(TMForm001& window, const SendCommandParts& parts);

} // namespace tavel::ui
