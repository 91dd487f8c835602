// A throw-away program folder for the catalogue tests: files are written from UTF-8 text as
// CP932 with CR LF line ends, as the installation delivers them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/sjis.h"

namespace tavel::partentry::test {

class FixtureFolder {
public:
    FixtureFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavel-catalogue-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~FixtureFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Writes name (relative, e.g. "db/P_p.csv") with the lines of utf8Text ("\n"-separated).
    std::filesystem::path write(const std::string& name, std::string_view utf8Text) {
        std::filesystem::path file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        std::string bytes;
        for (char c : base::toCp932(utf8Text)) {
            if (c == '\n')
                bytes += '\r';
            bytes += c;
        }
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Writes raw bytes unchanged.
    std::filesystem::path writeBytes(const std::string& name, std::string_view bytes) {
        std::filesystem::path file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path m_path;
};

} // namespace tavel::partentry::test
