// The dialogs of the project lifecycle as windows.
#include "project/lifecycle_dialogs.h"

#include "project/MUnit103.h"

namespace tavel::ui {

// Keeps the parent so that every dialog opens modally over the same window.
LifecycleDialogs::LifecycleDialogs(QWidget* parent, base::Prompter& prompter, Windows windows)
    : m_parent(parent), m_prompter(prompter), m_windows(std::move(windows)) {}

std::unique_ptr<project::HeaderEditor> LifecycleDialogs::headerEditor(project::HeaderMode mode) {
    // An empty factory gives a NoHeaderEditor rather than null, so callers always get an editor;
    // otherwise each call builds a fresh window.
    if (!m_windows.headerEditor)
        return std::make_unique<project::NoHeaderEditor>();
    return m_windows.headerEditor(mode, m_parent);
}

std::optional<project::ProjectChoice> LifecycleDialogs::chooseProject() {
    // Without a project list nothing is chosen, as when the user cancels.
    if (!m_windows.chooseProject)
        return std::nullopt;
    return m_windows.chooseProject(m_parent);
}

std::optional<std::string> LifecycleDialogs::askSaveAsName(const std::string& displayName) {
    // Unlike the others, the save-as dialog is always available.
    return TMForm103::ask(displayName, m_prompter, m_parent);
}

void LifecycleDialogs::chooseDealer() {
    if (m_windows.chooseDealer)
        m_windows.chooseDealer(m_parent);
}

} // namespace tavel::ui
