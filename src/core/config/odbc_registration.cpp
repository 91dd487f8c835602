/*
 * Builds the entries of four ODBC data sources and merges them into the text of an odbc.ini while
 * keeping the rest of the file. splitBlocks cuts the text into sections, setKey and the per-source
 * replacement edit them, and registerInOdbcIni joins them back into text. registerDataSources
 * wraps this with reading the file and writing it back atomically. Section and key names match
 * without regard to ASCII case.
 */
#include "config/odbc_registration.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "base/atomic_file.h"

namespace tavel::config {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSourcesSection = "ODBC Data Sources";

std::string trim(const std::string& s) {
    // Strips spaces, tabs and CR at both ends; an all-blank line gives "".
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool sameName(const std::string& a, const std::string& b) {
    // Sizes must match first. Each byte is then compared after std::tolower, with the cast to
    // unsigned char keeping bytes above 127 valid arguments.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A section of the file: its header name (empty for lines before the first header) and lines.
struct Block {
    std::string name;
    std::vector<std::string> lines; // without the header line
};

std::vector<Block> splitBlocks(const std::string& text) {
    // Block 0 has no name and collects the lines before the first header. It always exists, so
    // searches for sections start at begin() + 1.
    std::vector<Block> blocks(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Dropping the CR lets CRLF files parse, and the text is written back with LF alone.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string t = trim(line);
        // A header is a trimmed line in brackets, and its name is trimmed too: "[ KORVI ]" gives
        // "KORVI". Other lines are kept untrimmed.
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
            blocks.push_back({trim(t.substr(1, t.size() - 2)), {}});
        else
            blocks.back().lines.push_back(line);
    }
    return blocks;
}

std::string keyOf(const std::string& line) {
    auto eq = line.find('=');
    // A line without '=' has the key "", which matches no named key.
    return eq == std::string::npos ? std::string() : trim(line.substr(0, eq));
}

void setKey(Block& block, const std::string& key, const std::string& value) {
    for (auto& line : block.lines)
        if (sameName(keyOf(line), key)) {
            // Only the first matching line is replaced, and it is rewritten with the caller's
            // spelling of the key and " = ".
            line = key + " = " + value;
            return;
        }
    auto end = block.lines.end();
    // A new key goes before the trailing blank lines, so the blank line ending a section stays
    // last. For example, {"A = x", ""} becomes {"A = x", "K = v", ""}.
    while (end != block.lines.begin() && trim(*(end - 1)).empty())
        --end;
    block.lines.insert(end, key + " = " + value);
}

} // namespace

std::vector<OdbcDataSource> korviDataSources(const fs::path& programFolder, const fs::path& drive) {
    auto keysFor = [](const fs::path& database) {
        // The sources' keys differ only in the DBQ path.
        return std::vector<OdbcKey>{
            {"DBQ", database.string()}, {"Driver", kOdbcDriver},   {"DriverId", "25"},
            {"FIL", "MS Access;"},      {"SafeTransactions", "0"}, {"UID", ""},
        };
    };
    fs::path master = programFolder / kMasterDatabaseFileName;
    fs::path address = programFolder / kAddressDatabaseFileName;
    std::error_code ec;
    // The address database is taken from the program folder when it is there. Otherwise a fixed
    // folder under drive is used, and an error from exists counts as absent.
    if (!fs::exists(address, ec))
        address = drive / "Program Files" / "KORVI" / "PANEL" / kAddressDatabaseFileName;
    return {{"KORVI", keysFor(master)},
            {"KORVI2", keysFor(master)},
            {"KORVI3", keysFor(master)},
            {"YUBIN", keysFor(address)}};
}

std::string registerInOdbcIni(const std::string& odbcIniText,
                              const std::vector<OdbcDataSource>& sources) {
    std::vector<Block> blocks = splitBlocks(odbcIniText);
    auto find = [&](const std::string& name) {
        return std::find_if(blocks.begin() + 1, blocks.end(),
                            [&](const Block& b) { return sameName(b.name, name); });
    };
    // When there is no sources section, one is added right after the leading lines, holding a
    // single blank line.
    if (find(kSourcesSection) == blocks.end())
        blocks.insert(blocks.begin() + 1, Block{kSourcesSection, {""}});
    for (const auto& source : sources) {
        // The section is looked up again on every pass because push_back below can reallocate
        // blocks and invalidate an earlier iterator.
        setKey(*find(kSourcesSection), source.name, kOdbcDriverDescription);
        auto it = find(source.name);
        if (it == blocks.end()) {
            blocks.push_back({source.name, {}});
            it = blocks.end() - 1;
        }
        std::vector<std::string> lines;
        for (const auto& key : source.keys)
            lines.push_back(key.name + " = " + key.value);
        lines.push_back("");
        // The whole body of the section is replaced, so keys not in source.keys are dropped. The
        // final "" leaves a blank line before the next header.
        it->lines = lines;
    }
    std::string out;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Block 0 is written without a header, and every line ends with "\n".
        if (i > 0)
            out += "[" + blocks[i].name + "]\n";
        for (const auto& line : blocks[i].lines)
            out += line + "\n";
    }
    return out;
}

base::Status registerDataSources(const fs::path& odbcIni, const fs::path& programFolder,
                                 const fs::path& drive) {
    std::string text;
    std::error_code ec;
    // A missing file, or one whose existence can't be checked, starts from an empty text.
    if (fs::exists(odbcIni, ec)) {
        auto read = base::readFile(odbcIni);
        if (!read)
            return base::fail(read.error());
        text = *read;
    }
    return base::writeFileAtomic(odbcIni,
                                 registerInOdbcIni(text, korviDataSources(programFolder, drive)));
}

fs::path userOdbcIni(const fs::path& home) {
    return home / ".odbc.ini";
}

} // namespace tavel::config
