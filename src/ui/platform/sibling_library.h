// Sibling libraries of the installation (Postool, Dbtool, …) loaded by name from the program
// folder for one call and unloaded right after it, with the error boxes of a failed load.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "base/prompter.h"

namespace tavel::ui {

// One loaded library: "Postool" (or "Postool.Dll") is looked for as Postool.so, then
// libPostool.so, in the folder. Unloaded when the object goes.
class SiblingLibrary {
public:
    SiblingLibrary(const std::filesystem::path& folder, std::string_view name);
    ~SiblingLibrary();
    SiblingLibrary(const SiblingLibrary&) = delete;
    SiblingLibrary& operator=(const SiblingLibrary&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // The exported function of that C signature, or nullptr.
    template <typename Fn> Fn* function(const char* name) const {
        return reinterpret_cast<Fn*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;
    void* m_handle = nullptr;
};

// "Postool.DLLがありません。" for "Postool" or "Postool.Dll".
std::string missingLibraryMessage(std::string_view name);
inline constexpr std::string_view kMissingFunctionMessage = "関数がありません。";

// Loads the library, hands its function to call (which calls it with its buffers) and unloads
// the library. A missing library or function shows its error box unless quiet; then nothing is
// called and the result is false.
template <typename Fn, typename Call>
bool callSibling(base::Prompter& prompter, const std::filesystem::path& folder,
                 std::string_view library, const char* function, Call&& call, bool quiet = false) {
    SiblingLibrary lib(folder, library);
    if (!lib.loaded()) {
        if (!quiet)
            prompter.error(missingLibraryMessage(library));
        return false;
    }
    Fn* fn = lib.function<Fn>(function);
    if (!fn) {
        if (!quiet)
            prompter.error(std::string(kMissingFunctionMessage));
        return false;
    }
    std::forward<Call>(call)(fn);
    return true;
}

} // namespace tavel::ui
