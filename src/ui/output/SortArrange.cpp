/*
 * Runs output::sortAndArrange for the panel and corner list windows inside a progress window that
 * lives only for this call. The core command reports when its work starts and ends through the
 * busy callback, which shows the window with the wait cursor and then hides it and restores the
 * cursor. Its result is returned unchanged, so the caller decides from it whether to refresh the
 * list.
 */
#include "output/SortArrange.h"

#include <QApplication>

#include "app/MUnit600.h"
#include "output/compile_arrange.h"

namespace tavel::ui {

bool sortAndArrangeMarked(project::Project& project, int category, std::span<const int> parts,
                          base::Prompter& prompter, base::Clock& clock, QWidget* parent) {
    TMForm600 progress(true, parent);
    // Panels and corners need no master table.
    return output::sortAndArrange(project, category, parts, prompter, {clock, progress, nullptr},
                                  [&progress](bool busy) {
                                      // Each busy true must be matched by a false, otherwise the
                                      // wait cursor stays on after the command.
                                      if (busy) {
                                          QApplication::setOverrideCursor(Qt::WaitCursor);
                                          progress.show();
                                      } else {
                                          progress.hide();
                                          QApplication::restoreOverrideCursor();
                                      }
                                  });
}

} // namespace tavel::ui
