// The one entry to the item windows for the order list windows ("データ登録・修正", "編集",
// Shift+Enter): the stock-item window for light panel, spare order and board parts, the
// fitting window for fittings parts.
#pragma once

class QWidget;

namespace tavel::base {
class Prompter;
}
namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::ui {

// Opens the item window of part partIndex (0-based) of category 1, 2, 3 or 6 modally. A
// stock-item part that does not exist or has no product name is refused with "処理するデータを
// 指示して下さい。"; such a fittings part opens nothing without a word. True when the window
// stored its quantities (OK); the category-data-changed flag is then raised.
bool openItemWindow(QWidget* parent, project::Project& project, const project::MasterDb& master,
                    base::Prompter& prompter, int category, int partIndex);

} // namespace tavel::ui
