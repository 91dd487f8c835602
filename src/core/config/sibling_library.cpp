/*
 * Loads a sibling shared library by its documented name and hands out its exported functions.
 * stemOf drops a ".dll" extension, libraryCandidates turns the stem into two file names in the
 * folder, and the constructor keeps the first of those that exists and loads. The destructor
 * closes that handle.
 */
#include "config/sibling_library.h"

#include <cctype>
#include <dlfcn.h>

namespace tavel::config {

namespace fs = std::filesystem;

namespace {

// "Postool.Dll" → "Postool": the documented names carry the extension of another platform.
std::string stemOf(std::string_view documentedName) {
    std::string stem(documentedName);
    // rfind takes the last dot, and only "dll" in any letter case is dropped: "a.b.Dll" gives
    // "a.b", while another extension stays.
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

std::string missingLibraryMessage(std::string_view documentedName) {
    return stemOf(documentedName) + "." + std::string(kMissingLibraryText);
}

std::vector<fs::path> libraryCandidates(const fs::path& folder, std::string_view documentedName) {
    const std::string stem = stemOf(documentedName);
    return {folder / (stem + ".so"), folder / ("lib" + stem + ".so")};
}

SiblingLibrary::SiblingLibrary(const fs::path& folder, std::string_view documentedName) {
    for (const fs::path& file : libraryCandidates(folder, documentedName)) {
        std::error_code ec;
        if (!fs::exists(file, ec))
            continue;
        // A path with a slash: dlopen takes exactly this file, never one from the search path.
        const fs::path absolute = fs::absolute(file, ec);
        if (ec)
            continue;
        // RTLD_NOW resolves every undefined symbol at load, so a library with unresolved
        // references fails here and the next candidate is tried. RTLD_LOCAL keeps its symbols out
        // of the lookup of libraries loaded later.
        m_handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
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
