// TMForm00K: the factory choice dialog, which stores the chosen factory in the header.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/prompter.h"
#include "project/project.h"

class QComboBox;

namespace tavel::ui {

// Caption "工場選択"; the drop-down KojoCmb offers the factories of the mode (1: the first
// and third only). OK without a choice says so and stays open.
class TMForm00K : public QDialog {
    Q_OBJECT
public:
    using OpenMasterTables = std::function<void(const project::Project&)>;

    TMForm00K(project::Project& project, int mode, base::Prompter& prompter,
              OpenMasterTables openMasterTables, QWidget* parent = nullptr);

private:
    void okClick();

    project::Project& m_project;
    base::Prompter& m_prompter;
    OpenMasterTables m_openMasterTables;
    std::vector<std::string> m_choices;
    QComboBox* m_factory;
};

} // namespace tavel::ui
