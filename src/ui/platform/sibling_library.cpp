#include "platform/sibling_library.h"

#include <cctype>
#include <dlfcn.h>

namespace tavel::ui {

namespace fs = std::filesystem;

namespace {

// "Postool.Dll" → "Postool": the documented names carry the extension of another platform.
std::string stemOf(std::string_view name) {
    std::string stem(name);
    auto dot = stem.rfind('.');
    if (dot != std::string::npos) {
        std::string ext = stem.substr(dot + 1);
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == "dll")
            stem.resize(dot);
    }
    return stem;
}

} // namespace

SiblingLibrary::SiblingLibrary(const fs::path& folder, std::string_view name) {
    std::string stem = stemOf(name);
    for (const fs::path& file : {folder / (stem + ".so"), folder / ("lib" + stem + ".so")}) {
        std::error_code ec;
        if (!fs::exists(file, ec))
            continue;
        // A path with a slash: dlopen takes exactly this file, never one from the search path.
        m_handle = dlopen(fs::absolute(file, ec).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle)
            return;
    }
}

SiblingLibrary::~SiblingLibrary() {
    if (m_handle)
        dlclose(m_handle);
}

void* SiblingLibrary::symbol(const char* name) const {
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

std::string missingLibraryMessage(std::string_view name) {
    return stemOf(name) + ".DLLがありません。";
}

} // namespace tavel::ui
