/*
 * Converts DateTime fields to and from a count of seconds on a day-number scale, and reads the
 * local wall clock. toSeconds normalises the month and then adds days and times linearly.
 * fromSeconds splits with floored division, so times before 1970 still give fields in their
 * ranges.
 */
#include "base/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace tavel::base {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Trace for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Rounds toward negative infinity: floorDiv(-1, 86400) is -1 where plain division gives 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

std::int64_t DateTime::toSeconds() const {
    // Months outside 1..12 carry into the year, so that callers may add to a field freely.
    std::int64_t monthIndex = static_cast<std::int64_t>(year) * 12 + (month - 1);
    // Month 13 of 2000 gives index 24012, so y is 2001 and m is 1.
    std::int64_t y = floorDiv(monthIndex, 12);
    unsigned m = static_cast<unsigned>(monthIndex - y * 12 + 1);
    // Days, hours, minutes and seconds are added without range checks, so day 0 lands on the last
    // day of the month before.
    std::int64_t days = daysFromCivil(y, m, 1) + (day - 1);
    return days * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::fromSeconds(std::int64_t seconds) {
    std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    // Always in 0..86399 thanks to floorDiv; -1 second becomes 1969-12-31 23:59:59.
    std::int64_t rest = seconds - days * kSecondsPerDay;
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime SystemClock::now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    // A leap second shows as :59, keeping the fields in their ranges.
    d.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return d;
}

void SystemClock::sleepMs(int milliseconds) {
    // Zero and negative durations return without sleeping.
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace tavel::base
