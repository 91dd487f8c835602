// TMForm028: the part details, the rule set of one panel part on four tabs and the project
// options, shown read only until the detail password unlocks them.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/prompter.h"
#include "partentry/panel_selection.h"
#include "partentry/part_dialogs.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace tavel::ui {

class TMForm028 : public QDialog {
    Q_OBJECT

public:
    // projectFolder: where a click on a project option writes Buken.ini.
    TMForm028(const partentry::PartDetails& details, base::Prompter& prompter, base::Clock& clock,
              std::string programVersion, std::filesystem::path projectFolder,
              QWidget* parent = nullptr);
    // The editors and check boxes as they stand.
    partentry::PartDetails details() const;
    bool isUnlocked() const { return m_unlocked; }

private:
    struct Editor {
        std::string partentry::PartDetails::*value;
        QLineEdit* edit;
    };
    void addEditor(QGridLayout* grid, int row, const char* name, const char* caption,
                   std::string partentry::PartDetails::*value, const char* note = nullptr);
    QCheckBox* addOption(QGridLayout* grid, int row, const char* name, const char* caption,
                         const char* rowLabel, partentry::OptionBox box, bool checked);
    void optionClicked(partentry::OptionBox box);
    void BHenClick();
    void setEditable(bool editable);

    base::Prompter& m_prompter;
    base::Clock& m_clock;
    std::string m_version;
    std::filesystem::path m_projectFolder;
    partentry::PartDetails m_hidden; // the values without an editor
    std::vector<Editor> m_editors;
    std::vector<QCheckBox*> m_options;
    QCheckBox* m_slide = nullptr;
    QCheckBox* m_rinkodai = nullptr;
    QCheckBox* m_spa = nullptr;
    QCheckBox* m_sl = nullptr;
    QCheckBox* m_dmado = nullptr;
    bool m_unlocked = false;
};

} // namespace tavel::ui
