// Atomic file writes: a temporary file in the target's folder, flushed to disk, renamed over
// the target. A failure leaves the previous file untouched and removes the temporary file.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.h"

namespace tavel::base {

// The folder must exist. A replaced file keeps its permissions; the folder is synced after the
// rename so that the new name survives a power cut.
Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; an error names the file.
Result<std::string> readFile(const std::filesystem::path& path);

} // namespace tavel::base
