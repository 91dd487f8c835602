// The question the master data windows ask when they close with unsaved changes.
#pragma once

#include <functional>

#include "base/prompter.h"

namespace tavel::masters {

// Asks "データが変更されています。保存しますか？" when changed: Yes saves (a failed save keeps
// the window open), No closes without saving, Cancel keeps the window open. True: close.
bool mayCloseAfterAsking(base::Prompter& prompter, bool changed, const std::function<bool()>& save);

} // namespace tavel::masters
