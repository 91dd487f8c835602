// Opening the item windows from the order lists.
#include "orders/ItemWindows.h"

#include "orders/MUnit031.h"
#include "orders/MUnit033.h"
#include "orders/items.h"

namespace tavel::ui {

namespace {

// Window must take (project, master, prompter, owner, parent) and offer load(), whose failure
// carries an error(), and exec().
template <typename Window>
bool runItemWindow(QWidget* parent, project::Project& project, const project::MasterDb& master,
                   base::Prompter& prompter, const orders::ItemOwner& owner) {
    Window window(project, master, prompter, owner, parent);
    // When loading fails, the error is shown and the window is never opened, so the result is
    // false.
    if (auto loaded = window.load(); !loaded) {
        prompter.error(loaded.error());
        return false;
    }
    return window.exec() == QDialog::Accepted;
}

} // namespace

bool openItemWindow(QWidget* parent, project::Project& project, const project::MasterDb& master,
                    base::Prompter& prompter, int category, int partIndex) {
    auto owner = orders::itemOwnerAt(project, category, partIndex);
    if (!owner) {
        // An owner refused with an empty error message is passed over silently; any other refusal
        // is shown as a warning.
        if (!owner.error().empty())
            prompter.warn(owner.error());
        return false;
    }
    // The category alone chooses the window type: stock-item categories get TMForm031, all others
    // TMForm033.
    if (orders::isStockItemCategory(category))
        return runItemWindow<TMForm031>(parent, project, master, prompter, *owner);
    return runItemWindow<TMForm033>(parent, project, master, prompter, *owner);
}

} // namespace tavel::ui
