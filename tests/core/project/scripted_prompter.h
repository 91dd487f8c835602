// A Prompter for tests: answers from a script in order and records every question asked.
// A question beyond the script gets its first button (OK or Yes).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/prompter.h"

namespace tavel::test {

struct Question {
    base::MessageKind kind;
    base::Buttons buttons;
    std::string text; // UTF-8
};

class ScriptedPrompter : public base::Prompter {
public:
    ScriptedPrompter& then(base::Answer answer) {
        m_script.push_back(answer);
        return *this;
    }

    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string& /*caption*/ = {}) override {
        m_asked.push_back({kind, buttons, text});
        if (!m_script.empty()) {
            base::Answer a = m_script.front();
            m_script.pop_front();
            return a;
        }
        return buttons == base::Buttons::Ok || buttons == base::Buttons::OkCancel
                   ? base::Answer::Ok
                   : base::Answer::Yes;
    }

    const std::vector<Question>& asked() const { return m_asked; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Question& q : m_asked)
            out.push_back(q.text);
        return out;
    }
    bool scriptUsedUp() const { return m_script.empty(); }
    void clear() { m_asked.clear(); }

private:
    std::deque<base::Answer> m_script;
    std::vector<Question> m_asked;
};

} // namespace tavel::test
