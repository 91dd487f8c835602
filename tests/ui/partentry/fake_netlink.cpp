// Fake of Netlink for the window tests: reports the date and factory it was given in environment
// variables and answers 24 December 2026.
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" __attribute__((visibility("default"))) void SelectDay(char* date, int factory) {
    setenv("TAVEL_FAKE_NETLINK_DATE", date, 1);
    setenv("TAVEL_FAKE_NETLINK_FACTORY", std::to_string(factory).c_str(), 1);
    std::snprintf(date, 11, "%s", "261224");
}
