/*
 * IniFile loads a settings file as a list of lines and answers every read by scanning those lines
 * again, matching section and key names without regard to ASCII case. Writes change only the lines
 * in memory until save, which joins them with CRLF and replaces the file through writeFileAtomic.
 * For reads, writes and erases the first matching section and the first matching key in it win.
 * iniRead and iniWrite wrap one load, and for writes one save, per call.
 */
#include "base/ini.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/sjis.h"

namespace tavel::base {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares names ignoring ASCII case. Only single-byte characters are folded: the second byte
// of a double-byte character may look like an ASCII letter ("ア" is 0x83 0x41).
bool sameName(std::string_view a, std::string_view b) {
    // Names of different byte length never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(a[i]))) {
            // A lead byte in the last position is compared alone.
            if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1]))
                return false;
            ++i;
            continue;
        }
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// The name of a section header line, or nothing for other lines. An unclosed bracket still
// opens a section, as the profile API reads it.
std::optional<std::string_view> sectionOf(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // Step over double-byte characters: the second byte of "ゾ" is 0x5D, a closing bracket.
    std::size_t close = 0;
    // A lead byte steps two, so close can pass the end by one, which the min below absorbs; "[
    // Main ]" gives "Main".
    while (close < line.size() && line[close] != ']')
        close += isLeadByte(static_cast<unsigned char>(line[close])) ? 2 : 1;
    return trim(line.substr(0, std::min(close, line.size())));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line, trimmed on both sides of the equals sign.
std::optional<KeyLine> keyOf(std::string_view line) {
    // The first equals sign splits, so the key cannot hold one and the value can: "a=b=c" gives
    // key "a" and value "b=c".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    std::string_view key = trim(line.substr(0, eq));
    // A line such as "=x" is not a key line.
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, trim(line.substr(eq + 1))};
}

// The profile API drops one pair of matching quotes around a value.
std::string_view unquote(std::string_view value) {
    // "'abc'" gives abc, while a lone quote character or mismatched quotes stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A line break inside a written value would turn its rest into lines of their own.
std::string singleLine(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

// Whole-value integer reading of the settings files: decimal with an optional sign, or hex
// as "0x1F" / "$1F"; anything else is not a number.
std::optional<std::int32_t> parseProfileInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // "0x" alone stays decimal and then fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // from_chars accepts its own minus sign, so "+-5" reads -5 and is refused here by the negative
    // check.
    if (ec != std::errc() || ptr != text.data() + text.size() || magnitude < 0)
        return std::nullopt;
    std::int64_t value = negative ? -magnitude : magnitude;
    // Hex up to eight digits wraps to a signed value: "0xFFFFFFFF" gives -1, while "-0x10" goes to
    // the range check and gives -16.
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    // Decimal values outside int32, such as 2147483648, are not numbers.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Line ranges of one section: the header line and the end (the next header or the end).
struct SectionRange {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionRange> findSection(const std::vector<std::string>& lines,
                                        std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionOf(lines[i]);
        // Trimming the asked name makes " Main " find [Main].
        if (!name || !sameName(*name, trim(section)))
            continue;
        std::size_t end = i + 1;
        // The section runs to the next header line, blank lines included.
        while (end < lines.size() && !sectionOf(lines[end]))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<std::string>& lines, SectionRange range,
                                   std::string_view key) {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto k = keyOf(lines[i]);
        if (k && sameName(k->key, trim(key)))
            return i;
    }
    return std::nullopt;
}

} // namespace

// A missing or unreadable file leaves no lines and reports nothing; reads then give defaults and
// save creates the file.
IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path)) {
    auto text = readFile(m_path);
    if (!text)
        return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        // Both LF and CRLF endings are accepted.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_lines.emplace_back(line);
        // A final newline adds no empty line, since the loop stops once nothing is left.
        if (lf == std::string_view::npos)
            break;
        rest.remove_prefix(lf + 1);
    }
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto range = findSection(m_lines, section);
    if (!range)
        return std::string(defaultValue);
    auto line = findKey(m_lines, *range, key);
    if (!line)
        return std::string(defaultValue);
    // keyOf cannot fail here because findKey matched this line.
    return std::string(unquote(keyOf(m_lines[*line])->value));
}

std::int32_t IniFile::readInt(std::string_view section, std::string_view key,
                              std::int32_t defaultValue) const {
    // A present key whose value is not a number also yields defaultValue through value_or.
    if (!hasKey(section, key))
        return defaultValue;
    return parseProfileInt(readString(section, key)).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // Any nonzero number is true; a text such as "true" is no number and gives the default.
    return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasSection(std::string_view section) const {
    return findSection(m_lines, section).has_value();
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    auto range = findSection(m_lines, section);
    return range && findKey(m_lines, *range, key).has_value();
}

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    for (const auto& line : m_lines) {
        auto name = sectionOf(line);
        if (!name)
            continue;
        // Duplicates are dropped ignoring case; the first spelling stays.
        bool seen = false;
        for (const auto& n : names)
            seen = seen || sameName(n, *name);
        if (!seen)
            names.emplace_back(*name);
    }
    return names;
}

std::vector<std::string> IniFile::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    auto range = findSection(m_lines, section);
    if (!range)
        return names;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        auto k = keyOf(m_lines[i]);
        // Lines whose key starts with a semicolon are left out of the list.
        if (!k || k->key.front() == ';')
            continue;
        bool seen = false;
        for (const auto& n : names)
            seen = seen || sameName(n, k->key);
        if (!seen)
            names.emplace_back(k->key);
    }
    return names;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // A value of "a\nb" is written as "ab".
    std::string sectionName = singleLine(trim(section));
    std::string keyName = singleLine(trim(key));
    std::string text = singleLine(value);
    auto range = findSection(m_lines, sectionName);
    if (!range) {
        // A missing section is added at the end of the file with its key, with no blank line
        // before it.
        m_lines.push_back("[" + sectionName + "]");
        m_lines.push_back(keyName + "=" + text);
        return;
    }
    // An existing key's line is rewritten whole, so any spaces around its equals sign go with the
    // old value.
    if (auto line = findKey(m_lines, *range, keyName)) {
        // The key keeps the spelling it has in the file.
        m_lines[*line] = std::string(keyOf(m_lines[*line])->key) + "=" + text;
        return;
    }
    // A new key goes after the last non-blank line of its section, before the blank lines
    // that separate it from the next one.
    std::size_t at = range->end;
    // With lines [A], a=1, a blank line and [B], end is 3 and at steps back to 2, so b=2 lands
    // right after a=1.
    while (at > range->header + 1 && trim(m_lines[at - 1]).empty())
        --at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), keyName + "=" + text);
}

void IniFile::writeInt(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
    auto range = findSection(m_lines, section);
    if (!range)
        return;
    if (auto line = findKey(m_lines, *range, key))
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
}

void IniFile::eraseSection(std::string_view section) {
    auto range = findSection(m_lines, section);
    if (!range)
        return;
    // Removes the header through the line before the next header, trailing blank lines included.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
}

Status IniFile::save() const {
    std::string text;
    for (const auto& line : m_lines)
        text += line + "\r\n";
    std::error_code ec;
    // A failure to create the folder is not reported here; writeFileAtomic then fails with a
    // message naming the file.
    if (m_path.has_parent_path())
        std::filesystem::create_directories(m_path.parent_path(), ec);
    return writeFileAtomic(m_path, text);
}

std::string iniRead(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view defaultValue) {
    // Each call reads and parses the whole file again.
    return IniFile(path).readString(section, key, defaultValue);
}

Status iniWrite(const std::filesystem::path& path, std::string_view section, std::string_view key,
                std::string_view value) {
    // A missing file yields a new one holding just this section and key.
    IniFile file(path);
    file.writeString(section, key, value);
    return file.save();
}

} // namespace tavel::base
