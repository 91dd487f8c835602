// The sort and arrange command of the panel and corner list windows: the core command with
// the wait cursor and the progress window around its work.
#pragma once

#include <span>

class QWidget;

namespace tavel::base {
class Clock;
class Prompter;
} // namespace tavel::base
namespace tavel::project {
class Project;
} // namespace tavel::project

namespace tavel::ui {

// category 0 or 4; parts as the list window's marks give them (output::partsToCompile).
// Returns whether the pieces were rewritten (the list window then refreshes).
bool sortAndArrangeMarked(project::Project& project, int category, std::span<const int> parts,
                          base::Prompter& prompter, base::Clock& clock, QWidget* parent = nullptr);

} // namespace tavel::ui
