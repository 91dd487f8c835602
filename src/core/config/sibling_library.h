// Sibling libraries of the installation, loaded by their documented name ("Postool.Dll") from
// the program folder as Postool.so, then libPostool.so, and unloaded right after the call.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavel::config {

// The files tried for a documented library name, in order.
std::vector<std::filesystem::path> libraryCandidates(const std::filesystem::path& folder,
                                                     const std::string& documentedName);

// One loaded library; unloaded when the object goes.
class SiblingLibrary {
public:
    SiblingLibrary(const std::filesystem::path& folder, const std::string& documentedName);
    ~SiblingLibrary();
    SiblingLibrary(const SiblingLibrary&) = delete;
    SiblingLibrary& operator=(const SiblingLibrary&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // The exported function, or nullptr.
    template <typename Fn> Fn* function(const char* name) const {
        return reinterpret_cast<Fn*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;
    void* m_handle = nullptr;
};

enum class SiblingCall { Done, NoLibrary, NoFunction };

// Loads the library, calls the export with the arguments, unloads it.
template <typename Fn, typename... Args>
SiblingCall callSibling(const std::filesystem::path& folder, const std::string& library,
                        const char* function, Args&&... args) {
    SiblingLibrary lib(folder, library);
    if (!lib.loaded())
        return SiblingCall::NoLibrary;
    Fn* fn = lib.function<Fn>(function);
    if (!fn)
        return SiblingCall::NoFunction;
    fn(std::forward<Args>(args)...);
    return SiblingCall::Done;
}

} // namespace tavel::config
