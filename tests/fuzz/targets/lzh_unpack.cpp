// LZH archives as the project list and tavel-cli unpack restore them, over a data folder that
// already holds the project of the seeds' folder.
#include <map>

#include "fuzz_support.h"
#include "project/archive.h"

using namespace tavel;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        files[fs::relative(e.path(), folder).string()] =
            e.is_regular_file() ? std::to_string(e.file_size()) : "folder";
    return files;
}

} // namespace

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& root = fuzz::freshFolder();
    const fs::path archive = fuzz::writeFile(root, "in.lzh", fuzz::bytesOf(data, size));
    const fs::path dataFolder = root / "data";
    fuzz::writeFile(dataFolder / "ＡＡ邸", "BukenData.dat", std::string(1028, '\0'));
    fuzz::writeFile(dataFolder / "ＡＡ邸", "Bui.dat", "parts");
    const auto before = filesOf(dataFolder);

    (void)project::listArchive(archive);
    auto unpacked = project::unpackProject(archive, dataFolder, true);
    const auto after = filesOf(dataFolder);
    if (!unpacked.ok()) {
        // A refused archive leaves the data folder exactly as it was.
        FUZZ_CHECK(after == before);
        return 0;
    }
    // An accepted one is one project folder of plain files, with its header file when it
    // replaced the project.
    auto folder = project::projectArchiveFolder(archive);
    FUZZ_CHECK(folder.ok());
    for (const auto& [name, kind] : after) {
        const fs::path path(name);
        FUZZ_CHECK(path.begin() != path.end());
        if (kind == "folder")
            FUZZ_CHECK(std::distance(path.begin(), path.end()) == 1);
        else
            FUZZ_CHECK(std::distance(path.begin(), path.end()) == 2);
    }
    if (*folder == "ＡＡ邸")
        FUZZ_CHECK(after.count("ＡＡ邸/BukenData.dat") == 1);
    return 0;
}
