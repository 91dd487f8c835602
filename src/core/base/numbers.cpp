/*
 * Turns typed or stored text into numbers and numbers into text, the same under any locale.
 * lenientNumber filters the characters down to a plain decimal string that parseDecimal reads with
 * from_chars. lenientInt and roundHalfUpInt carry that on through roundHalfUp and saturateInt32,
 * so every input ends as a clamped whole number. roundHalfUpTo and formatNumber both start from
 * the same 14-decimal scientific form of the value, which is 15 significant digits. parseInt is
 * the strict reader and shares only isBlank with the rest.
 */
#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "base/sjis.h"

namespace tavel::base {

namespace {

// Locale-independent: the windows run under a locale that may use a decimal comma.
double parseDecimal(const std::string& text) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On out of range, from_chars leaves value untouched, so the sign and the size are taken from
    // the text itself.
    if (ec == std::errc::result_out_of_range) {
        // Too many digits for a double: only overflow matters here; tiny values are 0.
        bool negative = !text.empty() && text[0] == '-';
        // A nonzero digit before the point means the magnitude overflowed. With no point, find
        // gives npos, so any nonzero digit counts.
        bool huge = text.find_first_of("123456789") < text.find('.');
        if (!huge)
            return 0;
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    // Any other failure, such as text with no digits, reads as 0.
    if (ec != std::errc())
        return 0;
    return value;
}

std::int32_t saturateInt32(double x) {
    if (std::isnan(x))
        return 0;
    // The int32 limits are exact in a double, so these compares clamp without rounding. NaN is
    // handled first because it fails every comparison.
    if (x >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (x <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

double lenientNumber(std::string_view text) {
    std::string kept;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A lead byte is dropped together with the byte after it, so a trail byte in the digit
        // range cannot leak into the number.
        if (isLeadByte(static_cast<unsigned char>(c))) {
            ++i; // a double-byte character is never part of a number
            continue;
        }
        if (c >= '0' && c <= '9') {
            kept += c;
        } else if (c == '.' && !point) {
            point = true;
            kept += c;
        } else if (c == '-' && kept.empty()) {
            // A minus counts only while nothing is kept yet: "5-3" gives "53".
            kept += c;
        }
    }
    bool hasDigit = kept.find_first_of("0123456789") != std::string::npos;
    if (!hasDigit)
        return 0;
    // from_chars reads "5." and ".5" but not "-.5"; give it a leading zero.
    if (kept[0] == '.')
        kept.insert(0, "0");
    else if (kept.size() > 1 && kept[0] == '-' && kept[1] == '.')
        kept.insert(1, "0");
    return parseDecimal(kept);
}

std::int32_t lenientInt(std::string_view text) {
    // Example: "2.5" gives 3, while "-2.5" gives -2, because floor(-2.0) is -2.
    return roundHalfUpInt(lenientNumber(text));
}

double roundHalfUp(double x) {
    return std::floor(x + 0.5);
}

std::int32_t roundHalfUpInt(double x) {
    return saturateInt32(roundHalfUp(x));
}

// Ties go to the even neighbour: 2.5 has lower 2 and fraction 0.5, and 2 is even, so the result is
// 2; 3.5 gives 4. This also works below zero: -2.5 has lower -3, fmod(-3, 2) is -1, so the result
// is -2.
double roundHalfEven(double x) {
    double lower = std::floor(x);
    double fraction = x - lower;
    if (fraction < 0.5)
        return lower;
    if (fraction > 0.5)
        return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

double roundHalfUpTo(double x, int decimals) {
    if (!std::isfinite(x))
        return x;
    double scale = std::pow(10.0, decimals);
    double scaled = x * scale;
    // Scaling exposes the binary error of values like 1.0005 (1000.4999…); reading the product
    // back at 15 significant digits restores the decimal value the user meant.
    char buffer[64];
    // Example: 1.0005 with 3 decimals scales to 1000.4999…, prints as 1.00050000000000e+03 and
    // reads back as 1000.5; floor(1001.0) / 1000 then gives 1.001. If to_chars fails, the raw
    // product is used.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::scientific, 14);
    if (ec == std::errc()) {
        double cleaned = scaled;
        std::from_chars(buffer, end, cleaned);
        scaled = cleaned;
    }
    return roundHalfUp(scaled) / scale;
}

bool parseInt(std::string_view text, std::int64_t& out) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::size_t end = text.size();
    while (end > i && isBlank(text[end - 1]))
        --end;
    // Only a plus is skipped here; a minus is left for from_chars.
    if (i < end && text[i] == '+')
        ++i;
    if (i >= end)
        return false;
    std::int64_t value = 0;
    // ptr must reach the trimmed end, so trailing text such as "5x" fails. out is written only
    // after every check passes.
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, value);
    // from_chars takes a minus but no second sign; "+-5" and "--5" must fail.
    if (ec != std::errc() || ptr != text.data() + end)
        return false;
    if (text[i] == '-' && i > 0 && text[i - 1] == '+')
        return false;
    out = value;
    return true;
}

std::string formatNumber(double x) {
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    if (x == 0)
        return "0";
    // Fifteen significant digits, as the platform's general float text: fixed notation from
    // 0.00001 up to fifteen integer digits, otherwise "1.5E20".
    char buffer[64];
    // Example: 1.5 prints as "1.50000000000000e+00", giving digits "15", exponent 0 and whole 1,
    // so the text is "1.5". For 100 the digits are "1" and the exponent 2, padded to "100".
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    if (ec != std::errc())
        return "0";
    std::string sci(buffer, end);
    bool negative = sci[0] == '-';
    std::size_t e = sci.find('e');
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // Exponent form applies from exponent 15 up or below -5: 1.5e20 gives "1.5E20".
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // Example: -0.25 has digits "25" and exponent -1, so no zeros follow "0." and the result
        // is "-0.25".
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

} // namespace tavel::base
