// Port to the clock: the local date and time now, and sleeping. Tests use FakeClock, which
// advances instantly.
#pragma once

#include <cstdint>

namespace tavel::base {

// A local date and time, to the second.
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    // Seconds since 1970-01-01 00:00:00 of the proleptic Gregorian calendar, ignoring zones.
    std::int64_t toSeconds() const;
    static DateTime fromSeconds(std::int64_t seconds);
    DateTime addSeconds(std::int64_t seconds) const { return fromSeconds(toSeconds() + seconds); }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;
    virtual void sleepMs(int milliseconds) = 0;
};

// The machine's local time.
class SystemClock : public Clock {
public:
    DateTime now() override;
    void sleepMs(int milliseconds) override;
};

// A clock for tests: now() returns the set time; sleepMs advances it without waiting.
class FakeClock : public Clock {
public:
    explicit FakeClock(DateTime start) : m_millis(start.toSeconds() * 1000) {}
    DateTime now() override { return DateTime::fromSeconds(m_millis / 1000); }
    void sleepMs(int milliseconds) override {
        m_millis += milliseconds;
        m_slept += milliseconds;
    }
    void set(DateTime t) { m_millis = t.toSeconds() * 1000; }
    void advanceSeconds(std::int64_t s) { m_millis += s * 1000; }
    std::int64_t sleptMs() const { return m_slept; }

private:
    std::int64_t m_millis;
    std::int64_t m_slept = 0;
};

} // namespace tavel::base
