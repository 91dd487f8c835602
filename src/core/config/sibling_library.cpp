#include "config/sibling_library.h"

#include <cctype>
#include <dlfcn.h>

namespace tavel::config {

namespace fs = std::filesystem;

std::vector<fs::path> libraryCandidates(const fs::path& folder, const std::string& documentedName) {
    std::string stem = documentedName;
    auto dot = stem.rfind('.');
    if (dot != std::string::npos) {
        std::string ext = stem.substr(dot + 1);
        for (auto& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == "dll")
            stem.resize(dot);
    }
    return {folder / (stem + ".so"), folder / ("lib" + stem + ".so")};
}

SiblingLibrary::SiblingLibrary(const fs::path& folder, const std::string& documentedName) {
    for (const auto& file : libraryCandidates(folder, documentedName)) {
        std::error_code ec;
        if (!fs::exists(file, ec))
            continue;
        m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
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

} // namespace tavel::config
