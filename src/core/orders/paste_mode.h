// The answer of the paste question that the part lists and the size list share: overwrite the
// rows from the current one, or insert before it.
#pragma once

#include <functional>
#include <optional>

namespace tavel::orders {

enum class PasteMode { Overwrite = 1, Insert = 2 };
// Asks how to paste onto a row that holds data; nothing when cancelled.
using AskPasteMode = std::function<std::optional<PasteMode>()>;

} // namespace tavel::orders
