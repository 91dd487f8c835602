// tavel-cli commands of the project model: the compact time code of a date-time and a
// project identifier made now.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "base/clock.h"
#include "command.h"
#include "project/identifiers.h"

namespace tavel::cli {

namespace {

// Gregorian leap rule: 2024 and 2000 are leap years, 1900 and 2023 are not.
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Expects m in 1..12 because it indexes kDays with m - 1, so parseDateTime checks the month before
// asking for the day count; February of a leap year gives 29, so 2024-02 gives 29 and 2023-02
// gives 28.
int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads the n characters from index at as one decimal number and stops at the first non-digit,
// leaving value partial. It does no bounds check, so the caller must make sure at + n fits the
// string.
bool readDigits(const std::string& s, std::size_t at, std::size_t n, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// Exactly "YYYY-MM-DD hh:mm:ss" with a date that exists.
std::optional<base::DateTime> parseDateTime(const std::string& s) {
    // The fixed length of 19 and the separator positions are checked first, which keeps every
    // readDigits call below inside the string.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    base::DateTime t;
    if (!readDigits(s, 0, 4, t.year) || !readDigits(s, 5, 2, t.month) ||
        !readDigits(s, 8, 2, t.day) || !readDigits(s, 11, 2, t.hour) ||
        !readDigits(s, 14, 2, t.minute) || !readDigits(s, 17, 2, t.second))
        return std::nullopt;
    // The month is tested before daysInMonth is called, so the table index is valid; "2023-02-29
    // 10:00:00" fails here, while "2024-02-29 10:00:00" passes.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

int timecode(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {}, {}, error);
    if (!options)
        return usageError(error);
    // The date and the time may also arrive as two words when the quotes were left off.
    std::string text;
    // Joins the positional words with single spaces: "2024-01-05" and "10:00:00" become
    // "2024-01-05 10:00:00". With no words, text stays empty and the parse below fails with a
    // usage error.
    for (const auto& word : options->positional())
        text += (text.empty() ? "" : " ") + word;
    auto t = parseDateTime(text);
    if (!t)
        return usageError("timecode expects \"YYYY-MM-DD hh:mm:ss\", got \"" + text + "\"");
    std::cout << project::compactTimeCode(*t) << "\n";
    return kOk;
}

int ident(const Args& args) {
    if (!args.empty())
        return usageError("ident takes no arguments");
    base::SystemClock clock;
    std::string id = project::makeProjectIdentifier(clock);
    // An empty identifier is the only failure signal checked here; it is reported as a refusal,
    // not as a usage error.
    if (id.empty())
        return refused("no network interface address or machine id to make an identifier from");
    std::cout << id << "\n";
    return kOk;
}

Registration timecodeCommand{{"timecode", "\"YYYY-MM-DD hh:mm:ss\"",
                              "prints the compact time code of a date and time", timecode}};
Registration identCommand{{"ident", "", "prints a project identifier made now", ident}};

} // namespace

} // namespace tavel::cli
