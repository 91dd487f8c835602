// INI files with Windows profile semantics on CP932 bytes: a missing file, section or key gives
// the default; section and key names compare case-insensitively (ASCII); values are trimmed;
// writing a key keeps every other line and creates the file and the section as needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace tavel::base {

// One INI file held as its lines, so that a write changes only the line of its key and
// everything else (comments, order, unknown lines) goes back to the file as it was.
class IniFile {
public:
    // Reads the file now (a missing file is an empty INI). Lines end in CR LF or LF.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    // A value in one pair of matching quotes ("..." or '...') is read without them.
    // The first of duplicate sections or keys counts.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    // The whole value as a whole number (decimal with a sign, or hex "0x1F" / "$1F"), else the
    // default, as the settings class of the platform reads integers ("12abc" → default).
    std::int32_t readInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) const;
    // readInt(…) != 0; writeBool writes "1" or "0".
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // Changes the text in memory; save() writes it. Order of lines and comments is kept; an
    // existing key keeps its spelling, a new key goes after the last line of its section, a new
    // section at the end. Line breaks in a value are dropped: they would make lines of their own.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInt(std::string_view section, std::string_view key, std::int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

    // Writes the file atomically in CR LF lines, creating its folder when missing.
    Status save() const;

private:
    std::filesystem::path m_path;
    std::vector<std::string> m_lines;
};

// One-shot helpers in the manner of the profile API: read the file, or read, change and save.
std::string iniRead(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view defaultValue = {});
Status iniWrite(const std::filesystem::path& path, std::string_view section, std::string_view key,
                std::string_view value);

} // namespace tavel::base
