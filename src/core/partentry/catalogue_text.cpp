#include "partentry/catalogue_text.h"

#include <fstream>
#include <limits>
#include <system_error>

#include "base/sjis.h"

namespace tavel::partentry {

std::optional<TextLines> TextLines::read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(content.data(), size))
        return std::nullopt;
    return TextLines(std::move(content));
}

bool TextLines::next(std::string_view& line) {
    if (m_pos >= m_content.size())
        return false;
    std::string_view rest(m_content);
    rest.remove_prefix(m_pos);
    std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        line = rest;
        m_pos = m_content.size();
        return true;
    }
    line = rest.substr(0, end);
    std::size_t step = end + 1;
    if (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n')
        ++step;
    m_pos += step;
    return true;
}

std::string_view trimBlanks(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view firstField(std::string_view line) {
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return {};
    return trimBlanks(line.substr(0, comma));
}

void splitFields(std::string_view line, std::string_view* out, std::size_t count,
                 bool lastMayEndLine) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = {};
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            if (lastMayEndLine && i + 1 == count)
                out[i] = trimBlanks(line);
            return;
        }
        out[i] = trimBlanks(line.substr(0, comma));
        line.remove_prefix(comma + 1);
    }
}

TableNumber tableNumber(std::string_view text) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return {};
    std::int64_t value = 0;
    bool beyond = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return {};
        // Past the 32-bit range the digits still have to be checked, but the value is decided.
        if (!beyond)
            value = value * 10 + (c - '0');
        beyond = beyond || value > kMax + 1;
    }
    if (beyond)
        return {negative ? kMin : kMax, true};
    if (negative)
        value = -value;
    if (value > kMax)
        return {kMax, true};
    if (value < kMin)
        return {kMin, true};
    return {value, false};
}

std::int64_t numberOf(std::string_view text) {
    return tableNumber(text).value;
}

std::string cappedNumberMessage(std::string_view file, std::string_view text) {
    const TableNumber n = tableNumber(text);
    return "「" + std::string(file) + "」の値「" + base::toUtf8(trimBlanks(text)) +
           "」は範囲外のため " + std::to_string(n.value) + " として扱います。";
}

std::string loadKey(std::string_view load) {
    return std::to_string(numberOf(load));
}

std::string negativeLoadKey(std::string_view load) {
    std::int64_t n = numberOf(load);
    return "-" + std::to_string(n < 0 ? -n : n);
}

} // namespace tavel::partentry
