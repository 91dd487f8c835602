// TMForm031: the stock-item window of a light panel, spare order or board part, in which the
// number of sheets of each stock item of the part's product is entered.
#pragma once

#include "base/result.h"
#include "orders/ItemEntryWindow.h"

namespace tavel::ui {

class TMForm031 : public ItemEntryWindow {
    Q_OBJECT

public:
    TMForm031(project::Project& project, const project::MasterDb& master, base::Prompter& prompter,
              orders::ItemOwner owner, QWidget* parent = nullptr);

    // Lists the items of the part with their stored quantities; a master database error is
    // returned for the caller to show.
    base::Status load();

private:
    // OK: the quantities stored, the block put in order; a refusal keeps the window open.
    void okClick() override;
};

} // namespace tavel::ui
