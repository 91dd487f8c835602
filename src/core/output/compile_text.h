// Small text rules the order outputs share: trimming as the platform's Trim, 1-based
// character copies, zero-filled and space-padded fixed widths. Texts are CP932 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavel::output {

// Without the control characters and blanks at both ends.
std::string_view trimmed(std::string_view text);

// count bytes from the 1-based position from (fewer at the end of the text, none before it).
std::string_view copyChars(std::string_view text, std::size_t from, std::size_t count);

// The last n bytes (all of a shorter text).
std::string_view lastChars(std::string_view text, std::size_t n);

// n zeros followed by the text, of which the last n bytes: "800" → "0800" for n = 4.
std::string zeroFilled(std::string_view text, std::size_t n);

// A number in decimal, zero-filled on the left to n digits and cut to the last n.
std::string digits(std::int64_t value, std::size_t n);

// The text cut to n bytes (never inside a double-byte character) and padded with spaces on
// the right to n bytes.
std::string padded(std::string_view text, std::size_t n);

// Litres of one sheet: width × length × thickness (mm) / 1,000,000, rounded half up.
std::int64_t litresPerSheet(std::int64_t width, std::int64_t length, std::int64_t thickness);

// Area of one sheet in thousandths of m²: width × length (mm) / 1000, rounded half up.
std::int64_t areaPerSheet(std::int64_t width, std::int64_t length);

} // namespace tavel::output
