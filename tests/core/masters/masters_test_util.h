// Shared pieces of the master data tests: the fixture folder, a program folder in a temporary
// folder, and small file helpers.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "masters/dealer_record.h"

namespace tavel::masters {
namespace fs = std::filesystem;
}

namespace tavel::masters::test {

inline const fs::path kFixtures = fs::path(TAVEL_FIXTURES_DIR) / "masters";

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A dealer from UTF-8 texts.
inline DealerRecord dealerOf(const char* name, const char* store = "", const char* office = "",
                             const char* code = "", const char* addressee = "") {
    return {base::sj(name), base::sj(store), base::sj(office), base::sj(code), base::sj(addressee)};
}

} // namespace tavel::masters::test
