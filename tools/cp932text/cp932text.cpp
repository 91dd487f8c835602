// cp932text: writes UTF-8 text files (LF or CR LF lines) as CP932 text with CR LF line ends,
// the form in which the installation delivers its text files.
//
//   cp932text SOURCE_DIR TARGET_DIR RELATIVE_PATH...
//
// Each RELATIVE_PATH under SOURCE_DIR is written to the same path under TARGET_DIR. A text
// that has no CP932 form is an error: the sample data must survive the conversion unchanged.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "base/sjis.h"

namespace fs = std::filesystem;

namespace {

bool convert(const fs::path& source, const fs::path& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "cp932text: cannot read " << source << "\n";
        return false;
    }
    std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string lines;
    lines.reserve(utf8.size() + utf8.size() / 16);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
            continue;
        if (utf8[i] == '\n')
            lines += '\r';
        lines += utf8[i];
    }
    std::string cp932 = tavel::base::toCp932(lines);
    if (tavel::base::toUtf8(cp932) != lines) {
        std::cerr << "cp932text: " << source << " holds text without a CP932 form\n";
        return false;
    }
    fs::create_directories(target.parent_path());
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << cp932;
        if (!out.flush()) {
            std::cerr << "cp932text: cannot write " << target << "\n";
            return false;
        }
    }
    fs::rename(temporary, target);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: cp932text SOURCE_DIR TARGET_DIR RELATIVE_PATH...\n";
        return 2;
    }
    const fs::path sourceDir = argv[1];
    const fs::path targetDir = argv[2];
    bool ok = true;
    for (int i = 3; i < argc; ++i)
        ok = convert(sourceDir / argv[i], targetDir / argv[i]) && ok;
    return ok ? 0 : 1;
}
