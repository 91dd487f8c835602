// Sibling libraries of the installation, loaded by their documented name ("Postool.Dll") from
// the program folder as Postool.so, then libPostool.so, and unloaded right after the call.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavel::config {

// Error boxes of a sibling library that cannot be loaded or lacks the wanted export (UTF-8).
inline constexpr std::string_view kMissingFunctionMessage = "関数がありません。";
inline constexpr std::string_view kMissingLibraryText = "DLLがありません。";
// "Postool.DLLがありません。" for "Postool" or "Postool.Dll".
std::string missingLibraryMessage(std::string_view documentedName);

// The files tried for a documented library name, in order.
std::vector<std::filesystem::path> libraryCandidates(const std::filesystem::path& folder,
                                                     std::string_view documentedName);

// One loaded library; unloaded when the object goes. Only the files of the folder are tried,
// never a library of the same name on the system's search path.
class SiblingLibrary {
public:
    SiblingLibrary(const std::filesystem::path& folder, std::string_view documentedName);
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

} // namespace tavel::config
