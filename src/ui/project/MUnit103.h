// TMForm103: the save-as dialog, which asks for the new project name.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace tavel::base {
class Prompter;
}

namespace tavel::ui {

// Caption "名前を付けて保存"; one edit BukenNameE preset with the display name. The entered
// text goes back to the caller, which decides what the header keeps of it. OK without a name
// asks for one and keeps the dialog open.
class TMForm103 : public QDialog {
    Q_OBJECT
public:
    TMForm103(const std::string& displayName, base::Prompter& prompter, QWidget* parent = nullptr);

    // The entered text (CP932).
    std::string enteredName() const;

    // Shows the dialog modally; the entered text on OK.
    static std::optional<std::string> ask(const std::string& displayName, base::Prompter& prompter,
                                          QWidget* parent = nullptr);

    void accept() override;

private:
    base::Prompter& m_prompter;
    QLineEdit* m_name;
};

} // namespace tavel::ui
