// The part entry windows without windows: values typed into named fields, visited in the
// windows' Enter order with the rules of entering, Enter and leaving, then OK, as a user
// working from the keyboard would. The command line and the tests drive entries through it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "partentry/corner_entry.h"
#include "partentry/panel_entry.h"
#include "partentry/simple_entry.h"

namespace tavel::partentry {

// A value typed into a field, by component name ("BuiE", "Kyoyo1E"). Besides the fields:
// "RGSyasyu" (ﾋﾗ or 0, ﾎｺ or 1), the condition buttons "StdOrder", "Os1", "Os2", "Os3" (any
// value checks the button), "CBSortCheck" (1 checked, 0 not; new lines only). Values CP932.
struct TypedValue {
    std::string field;
    std::string value;
};

// The component names an entry knows (fields and the extras above).
bool isPanelEntryName(std::string_view name);
bool isCornerEntryName(std::string_view name);
bool isSimpleEntryName(std::string_view name);

struct HeadlessEntry {
    std::filesystem::path programDir;
    ProjectOptions options;                  // of Buken.ini
    std::function<std::string()> newOrderId; // for parts that need one
    // Messages shown without stopping the entry (UTF-8).
    std::vector<std::string> notes;
};

// Every field of a new line is visited; of an existing line only the fields typed into. A field
// rule that refuses, a failed selection or a refused details window is the error (the window's
// message). Returns the part record the window would store.
base::Result<project::PartRecord>
enterPanelPart(PanelEntry& entry, const std::vector<TypedValue>& values, HeadlessEntry& run);
base::Result<project::PartRecord>
enterCornerPart(CornerEntry& entry, const std::vector<TypedValue>& values, HeadlessEntry& run);
base::Result<project::PartRecord>
enterSimplePart(SimpleEntry& entry, const std::vector<TypedValue>& values, HeadlessEntry& run);

} // namespace tavel::partentry
