// The dialogs of the project lifecycle as windows: the save-as dialog here, the project
// information window, the project list and the dealer master through the main window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "project/lifecycle_ports.h"

class QWidget;

namespace tavel::base {
class Prompter;
}

namespace tavel::ui {

// Opens each dialog modally over the parent. The windows of other units are made by the
// functions given; one left empty means that window is not available (nothing is chosen).
class LifecycleDialogs : public project::ProjectDialogs {
public:
    struct Windows {
        std::function<std::unique_ptr<project::HeaderEditor>(project::HeaderMode, QWidget*)>
            headerEditor;
        std::function<std::optional<project::ProjectChoice>(QWidget*)> chooseProject;
        std::function<void(QWidget*)> chooseDealer;
    };

    LifecycleDialogs(QWidget* parent, base::Prompter& prompter, Windows windows);

    std::unique_ptr<project::HeaderEditor> headerEditor(project::HeaderMode mode) override;
    std::optional<project::ProjectChoice> chooseProject() override;
    std::optional<std::string> askSaveAsName(const std::string& displayName) override;
    void chooseDealer() override;

private:
    QWidget* m_parent;
    base::Prompter& m_prompter;
    Windows m_windows;
};

} // namespace tavel::ui
