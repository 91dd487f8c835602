/*
 * Returns whether a master window may close: unchanged always closes, Yes closes only if save
 * succeeds, No closes, and any other answer keeps it open.
 */
#include "masters/close_question.h"

namespace tavel::masters {

bool mayCloseAfterAsking(base::Prompter& prompter, bool changed,
                         const std::function<bool()>& save) {
    if (!changed)
        return true;
    switch (prompter.ask(base::MessageKind::Confirmation, base::Buttons::YesNoCancel,
                         "データが変更されています。保存しますか？")) {
    case base::Answer::Yes:
        return save();
    case base::Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace tavel::masters
