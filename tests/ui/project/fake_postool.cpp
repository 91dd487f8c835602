// Fakes of Postool and Dbtool for the window tests: fixed answers in CP932, and what they were
// given left in environment variables for the test to read.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

[[maybe_unused]] void put(char* buffer, std::size_t size, const char* text) {
    std::snprintf(buffer, size, "%s", text);
}

} // namespace

#ifdef FAKE_POSTOOL

// 東京都 千代田区 千代田１, wind speed 34.
FAKE_EXPORT void SelectAddressKijyun(char* postalCode, char* prefecture, char* city, char* street,
                                     char* windSpeed) {
    put(postalCode, 11, "100-0001");
    put(prefecture, 41, "\x93\x8C\x8B\x9E\x93\x73");
    put(city, 41, "\x90\xE7\x91\xE3\x93\x63\x8B\xE6");
    put(street, 201, "\x90\xE7\x91\xE3\x93\x63\x82\x50");
    put(windSpeed, 11, " 34 ");
}

// Starts from the postal code given; none given is a cancelled search. 大阪府 大阪市 北区.
FAKE_EXPORT void FindZip(char* postalCode, char* prefecture, char* city, char* street,
                         char* windSpeed) {
    setenv("TAVEL_FAKE_FINDZIP_IN", postalCode, 1);
    if (postalCode[0] == '\0')
        return;
    put(prefecture, 41, "\x91\xE5\x8D\xE3\x95\x7B");
    put(city, 41, "\x91\xE5\x8D\xE3\x8E\x73");
    put(street, 201, "\x96\x6B\x8B\xE6");
    put(windSpeed, 11, "36");
}

FAKE_EXPORT void SelectDay(char* date) {
    setenv("TAVEL_FAKE_SELECTDAY_IN", date, 1);
    put(date, 11, "261224");
}

// Category 2 from 13 m up, else nothing chosen.
FAKE_EXPORT int FlowSodoKubun(char* category, double buildingHeight) {
    setenv("TAVEL_FAKE_FLOW_HEIGHT", std::to_string(buildingHeight).c_str(), 1);
    if (buildingHeight < 13)
        return 0;
    put(category, 2, "2");
    return 1;
}

FAKE_EXPORT int SelectSodoKubun(char* category) {
    put(category, 2, "4");
    return 1;
}

// Reports the folder it was given and answers with TAVEL_FAKE_SETFOLDER_OUT.
FAKE_EXPORT void SetFolder(char* folder) {
    setenv("TAVEL_FAKE_SETFOLDER_IN", folder, 1);
    const char* answer = std::getenv("TAVEL_FAKE_SETFOLDER_OUT");
    put(folder, 300, answer ? answer : "");
}

#endif

#ifdef FAKE_DBTOOL

// Kind "1" finds 設計社 with code 12345; kind "2" is cancelled.
FAKE_EXPORT void SelectData(char* code, char* name, const char* kind) {
    setenv("TAVEL_FAKE_SELECTDATA_KIND", kind, 1);
    if (std::strcmp(kind, "1") != 0)
        return;
    put(code, 101, "12345");
    put(name, 101, "\x90\xDD\x8C\x76\x8E\xD0");
}

#endif

#ifdef FAKE_NOFUNC

// A Postool without the wanted functions.
FAKE_EXPORT int SomethingElse() {
    return 0;
}

#endif
