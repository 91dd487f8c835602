// TMForm033 "金具データ登録・修正": the fitting window of a fittings part, in which the number of
// pieces of each fitting of the part's product is entered; product 2210 offers the narrowing
// window TMForm034 through "おやじ".
#pragma once

#include "base/result.h"
#include "orders/ItemEntryWindow.h"

class QPushButton;

namespace tavel::ui {

class TMForm033 : public ItemEntryWindow {
    Q_OBJECT

public:
    TMForm033(project::Project& project, const project::MasterDb& master, base::Prompter& prompter,
              orders::ItemOwner owner, QWidget* parent = nullptr);

    // Lists the fittings of the part with their stored quantities.
    base::Status load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClick() override;
    void narrowClick();

    QPushButton* m_vButton = nullptr;
};

} // namespace tavel::ui
