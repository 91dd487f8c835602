// TMForm015 "代理店データの参照": the dealer chooser, a sortable list of the dealer master from
// which the project's dealer is chosen.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "base/prompter.h"
#include "masters/dealer_record.h"
#include "masters/list_sort.h"

class QTreeWidget;

namespace tavel::ui {

class TMForm015 : public QDialog {
    Q_OBJECT
public:
    TMForm015(const std::vector<masters::DealerRecord>& dealers, base::Prompter& prompter,
              QWidget* parent = nullptr);

    // The 1-based slot number of the chosen dealer (after OK).
    int chosenRow() const { return m_chosenRow; }

    // Shows the chooser modally; the chosen row when closed with OK.
    static std::optional<int> choose(const std::vector<masters::DealerRecord>& dealers,
                                     base::Prompter& prompter, QWidget* parent);

private:
    void chooseSelected();

    base::Prompter& m_prompter;
    QTreeWidget* m_list = nullptr;
    masters::ListSort m_sort;
    int m_chosenRow = 0;
};

} // namespace tavel::ui
