// A sibling library (Postool, Dbtool, Histview, …) called from a window: loaded by name from
// the program folder for one call and unloaded right after it, with the error boxes.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/prompter.h"
#include "base/sjis.h"
#include "config/sibling_exports.h"
#include "config/sibling_library.h"

namespace tavel::ui {

// What a failed load or lookup shows: the box naming the library ("Postool.DLLがありません。"),
// the box without the name ("DLLがありません。", the send history's), or nothing.
enum class SiblingErrors { Named, Unnamed, Quiet };

// Loads the library, hands its function to call (which calls it with its buffers) and unloads
// the library. A missing library or function shows its error box (see SiblingErrors); then
// nothing is called and the result is false.
template <typename Fn, typename Call>
bool callSibling(base::Prompter& prompter, const std::filesystem::path& folder,
                 std::string_view library, const char* function, Call&& call,
                 SiblingErrors errors = SiblingErrors::Named) {
    config::SiblingLibrary lib(folder, library);
    if (!lib.loaded()) {
        if (errors == SiblingErrors::Named)
            prompter.error(config::missingLibraryMessage(library));
        else if (errors == SiblingErrors::Unnamed)
            prompter.error(std::string(config::kMissingLibraryText));
        return false;
    }
    Fn* fn = lib.function<Fn>(function);
    if (!fn) {
        if (errors != SiblingErrors::Quiet)
            prompter.error(std::string(config::kMissingFunctionMessage));
        return false;
    }
    std::forward<Call>(call)(fn);
    return true;
}

// The folder chooser of Postool (SetFolder on its 300-byte buffer), preset with a folder text
// (CP932) of at most maxText bytes and giving back at most maxText bytes (never half a
// double-byte character). Nothing when the user chose nothing; a missing library or export
// shows its error box (see SiblingErrors) and leaves the caller's field as it is.
inline std::optional<std::string>
chooseFolderWithPostool(base::Prompter& prompter, const std::filesystem::path& folder,
                        std::string_view currentCp932, SiblingErrors errors = SiblingErrors::Named,
                        std::size_t maxText = config::kSetFolderBufferSize - 1) {
    // The buffer is always the library's full size, so that a library that writes a longer
    // folder than the caller takes cannot write past it.
    char buffer[config::kSetFolderBufferSize] = {};
    maxText = std::min(maxText, sizeof buffer - 1);
    const std::string text = base::cutText(currentCp932, maxText);
    std::copy(text.begin(), text.end(), buffer);
    if (!callSibling<config::SetFolderFn>(
            prompter, folder, "Postool.Dll", "SetFolder", [&](auto* fn) { fn(buffer); }, errors))
        return std::nullopt;
    buffer[sizeof buffer - 1] = '\0';
    std::string chosen = base::cutText(buffer, maxText);
    if (chosen.find_first_not_of(' ') == std::string::npos)
        return std::nullopt;
    return chosen;
}

} // namespace tavel::ui
