// The Prompter port as modal message boxes: the kind gives the icon and the caption, the
// buttons are the standard ones with the answer mapped back.
#pragma once

#include <QPointer>
#include <QWidget>

#include "base/prompter.h"

namespace tavel::ui {

class QtPrompter : public base::Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string& caption = {}) override;

private:
    QPointer<QWidget> m_parent;
};

// The caption a message box of a kind carries when none is given.
QString captionOf(base::MessageKind kind);

} // namespace tavel::ui
