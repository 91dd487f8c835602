// The text rules shared by the catalogue files and load tables: CP932 lines split at commas,
// where a field counts only when a comma follows it and keys are compared as trimmed text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavel::partentry {

// One catalogue text file read whole, handed out line by line without the line ends (CR LF,
// LF or a lone CR). The bytes stay CP932; a comma or blank never occurs inside a double-byte
// character, so splitting on them is safe.
class TextLines {
public:
    // nullopt when the file does not exist or cannot be read: the lookups then find nothing.
    static std::optional<TextLines> read(const std::filesystem::path& path);
    explicit TextLines(std::string content) : m_content(std::move(content)) {}

    // Next line into `line`; false at the end of the file.
    bool next(std::string_view& line);
    void rewind() { m_pos = 0; }

private:
    std::string m_content;
    std::size_t m_pos = 0;
};

// Removes blanks and control characters at both ends.
std::string_view trimBlanks(std::string_view text);

// The text before the first comma, trimmed; empty for a line without a comma, so an end or
// separator mark counts only when written "*,".
std::string_view firstField(std::string_view line);

// Fields 0..count-1 of a line, each trimmed. A field is taken only when a comma follows it;
// when lastMayEndLine is set, the last wanted field may also run to the end of the line.
// Fields not taken are empty.
template <std::size_t N> struct Fields {
    std::string_view at[N];
    std::string_view operator[](std::size_t i) const { return at[i]; }
};
void splitFields(std::string_view line, std::string_view* out, std::size_t count,
                 bool lastMayEndLine);
template <std::size_t N> Fields<N> splitFields(std::string_view line, bool lastMayEndLine) {
    Fields<N> f;
    splitFields(line, f.at, N, lastMayEndLine);
    return f;
}

// Every number of a catalogue file or load table is read this one way: a whole decimal number
// with optional blanks and sign, taken as 64 bits; anything else counts as 0. The values end
// in the 32-bit fields of the part rule set, so one beyond their range (however many digits)
// is capped to it and flagged, and the lookup that meets it says so.
struct TableNumber {
    std::int64_t value = 0;
    bool capped = false;
};
TableNumber tableNumber(std::string_view text);
// A field compared "as a number": tableNumber's value.
std::int64_t numberOf(std::string_view text);
// The message of a capped value: the file (a name) and the value as written.
std::string cappedNumberMessage(std::string_view file, std::string_view text);

// Load key of a load table: the load as a plain whole number ("0800" → "800", "" → "0").
std::string loadKey(std::string_view load);
// Negative load key: "-" and the magnitude ("-0" for zero, "-800" for 800 or -800).
std::string negativeLoadKey(std::string_view load);

} // namespace tavel::partentry
