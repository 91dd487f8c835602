// Port through which core workflows ask the user: a message of a kind with buttons, answered
// by the button pressed. The windows implement it with message boxes, tests with a script.
#pragma once

#include <string>

namespace tavel::base {

enum class MessageKind { Warning, Information, Confirmation, Error };
enum class Buttons { Ok, OkCancel, Yes, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;
    // text and caption are UTF-8.
    virtual Answer ask(MessageKind kind, Buttons buttons, const std::string& text,
                       const std::string& caption = {}) = 0;

    void inform(const std::string& text) { ask(MessageKind::Information, Buttons::Ok, text); }
    void warn(const std::string& text) { ask(MessageKind::Warning, Buttons::Ok, text); }
    void error(const std::string& text) { ask(MessageKind::Error, Buttons::Ok, text); }
    bool confirm(const std::string& text) {
        return ask(MessageKind::Confirmation, Buttons::YesNo, text) == Answer::Yes;
    }
};

} // namespace tavel::base
