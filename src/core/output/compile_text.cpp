/*
 * Text and number helpers for compilation: trimming, copying 1-based substrings, zero padding to a
 * fixed width from the left, blank padding, and half-up integer division for litres and area per
 * sheet. zeroFilled builds on lastChars, and digits builds on zeroFilled.
 */
#include "output/compile_text.h"

#include "base/sjis.h"

namespace tavel::output {

std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    // Every byte up to and including space counts as blank, control characters included. The
    // unsigned cast keeps bytes above 0x7F, such as CP932 lead bytes, from being trimmed.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

std::string_view copyChars(std::string_view text, std::size_t from, std::size_t count) {
    // copyChars("P1A05", 4, 2) gives "05". A start of 0 or past the end gives an empty view, and a
    // count running past the end is cut there.
    if (from < 1 || from > text.size())
        return {};
    return text.substr(from - 1, count);
}

std::string_view lastChars(std::string_view text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string zeroFilled(std::string_view text, std::size_t n) {
    std::string filled(n, '0');
    filled += text;
    // zeroFilled("7", 3) builds "0007" and keeps "007". zeroFilled("1234", 3) keeps "234".
    return std::string(lastChars(filled, n));
}

std::string digits(std::int64_t value, std::size_t n) {
    return zeroFilled(std::to_string(value), n);
}

std::string padded(std::string_view text, std::size_t n) {
    std::string out = base::cutText(text, n);
    // The text is cut to n by cutText, then padded with spaces up to n.
    out.resize(n, ' ');
    return out;
}

namespace {
// Half up on whole numbers: floor((n + d / 2) / d) for a positive divisor.
std::int64_t divideHalfUp(std::int64_t n, std::int64_t d) {
    const std::int64_t shifted = n + d / 2;
    std::int64_t q = shifted / d;
    // C++ division truncates toward zero, so an inexact negative quotient is moved down one. n
    // -1600 with d 1000 shifts to -1100, which truncates to -1 and is corrected to -2.
    if (shifted % d != 0 && shifted < 0)
        --q;
    return q;
}
} // namespace

std::int64_t litresPerSheet(std::int64_t width, std::int64_t length, std::int64_t thickness) {
    // Width 900, length 1820 and thickness 50 multiply to 81900000; adding 500000 and dividing by
    // 1000000 gives 82.
    return divideHalfUp(width * length * thickness, 1000000);
}

std::int64_t areaPerSheet(std::int64_t width, std::int64_t length) {
    return divideHalfUp(width * length, 1000);
}

} // namespace tavel::output
