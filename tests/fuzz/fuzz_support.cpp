/*
 * Gives each fuzzing process one scratch folder and small helpers around it. The root is made on
 * the first freshFolder call, under /dev/shm when that is a writable folder and otherwise under
 * the temporary directory, and a static destructor removes it when the process exits normally.
 * Each freshFolder call empties and recreates the same "in" subfolder, so files that writeFile put
 * there for one input never reach the next.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace tavel::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path makeRoot() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                        ? fs::path("/dev/shm")
                        : fs::temp_directory_path();
    std::string pattern = (base / "tavel-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's of pattern in place, so on success pattern holds the created
    // folder's path; without it no target could run, hence the abort.
    if (!::mkdtemp(pattern.data())) {
        std::perror("tavel-fuzz: no scratch folder");
        std::abort();
    }
    return pattern;
}

struct Root {
    fs::path path = makeRoot();
    ~Root() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

const fs::path& freshFolder() {
    static Root root;
    static const fs::path folder = root.path / "in";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder;
}

fs::path writeFile(const fs::path& folder, std::string_view name, std::string_view bytes) {
    fs::path file = folder / fs::path(std::string(name));
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string_view firstLine(std::string_view text) {
    // Stops at either line-end character, so "a,b\r\nc" gives "a,b"; with neither, npos makes
    // substr keep the whole text.
    return text.substr(0, text.find_first_of("\r\n"));
}

void broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace tavel::fuzz
