// Fuzz bodies of the part entry's readers, shared by the fuzz entry points of this folder and
// by the replay test of the normal suite.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "partentry/panel_selection.h"

namespace tavel::fuzz {

// The project options of a Buken.ini holding the bytes, in a folder of this process.
inline int projectOptions(const std::uint8_t* data, std::size_t size) {
    // One folder for the whole run, removed when the process ends.
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tavel-fuzz-buken-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    std::ofstream(folder.path / partentry::kProjectOptionsFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    (void)partentry::readProjectOptions(folder.path);
    return 0;
}

} // namespace tavel::fuzz
