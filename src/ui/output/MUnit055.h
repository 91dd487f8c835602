// TMForm055 "通  信": the communication dialog of the sending workflow, in which the user
// chooses the category to send (or all of them) and the send flag and RC digits.
#pragma once

#include <QDialog>
#include <optional>

#include "output/send_workflow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace tavel::ui {

class TMForm055 : public QDialog {
    Q_OBJECT
public:
    explicit TMForm055(const output::SendDialogInput& input, QWidget* parent = nullptr);

    // What OK gives back: all, or the checked category (-1 when none), and the two digits.
    output::SendChoice choice() const;
    // Shows the dialog modally; nothing when it was cancelled.
    static std::optional<output::SendChoice> ask(const output::SendDialogInput& input,
                                                 QWidget* parent);

private:
    QCheckBox* m_all = nullptr;
    std::vector<std::pair<int, QRadioButton*>> m_categories;
    QLineEdit* m_flag = nullptr;
    QLineEdit* m_rc = nullptr;
};

} // namespace tavel::ui
