// TMForm029 "詳細変更": asks for the detail password of the day before the part details (or the
// sort check box of a panel part) may be changed.
#pragma once

#include <QDialog>
#include <string>

#include "base/clock.h"
#include "base/prompter.h"

class QLineEdit;

namespace tavel::ui {

class TMForm029 : public QDialog {
    Q_OBJECT

public:
    TMForm029(base::Prompter& prompter, base::Clock& clock, std::string programVersion,
              QWidget* parent = nullptr);

    // OK with the password of the day closes with Accepted; a wrong one keeps the dialog open.
    void accept() override;

private:
    base::Prompter& m_prompter;
    base::Clock& m_clock;
    std::string m_version;
    QLineEdit* m_EPass = nullptr;
};

// Opens the dialog; true when it was unlocked.
bool unlockDetails(base::Prompter& prompter, base::Clock& clock, const std::string& programVersion,
                   QWidget* parent);

} // namespace tavel::ui
