// Number reading and rounding as the program's users expect: lenient reading of typed text
// and half-up rounding (add 0.5 and cut) wherever whole numbers or thousandths are stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavel::base {

// Keeps the digits, the first decimal point and a minus that comes before anything kept,
// ignores every other character (double-byte ones whole); nothing readable is 0.
// "12a3" → 123, "-1.5x" → -1.5, "1.2.3" → 1.23, "--5" → -5, "" → 0. Locale-independent.
double lenientNumber(std::string_view text);

// lenientNumber rounded half up to a whole number (saturated to the int32 range).
std::int32_t lenientInt(std::string_view text);

// Half up: floor(x + 0.5). roundHalfUp(2.5) = 3, roundHalfUp(-2.5) = -2.
double roundHalfUp(double x);
std::int32_t roundHalfUpInt(double x);

// Halves to even (banker's rounding), only where a rule names it.
double roundHalfEven(double x);

// Rounds to a number of decimals, half up (the thousandths of lengths and loads). The scaled
// value is taken at 15 significant digits first, so 1.0005 → 1.001 despite its binary error.
double roundHalfUpTo(double x, int decimals);

// Strict whole-number reading for file fields: optional blanks, sign, digits, blanks.
// Returns false for anything else (out stays unchanged), including int64 overflow.
bool parseInt(std::string_view text, std::int64_t& out);

// Shortest decimal text at 15 significant digits, as the platform's float text: "1.5", "2",
// "-0.25", 0.1 + 0.2 → "0.3"; below 0.00001 or from 1E15 on in exponent form ("1E-6",
// "1.5E20").
std::string formatNumber(double x);

} // namespace tavel::base
