// Fakes of the sibling libraries for the window tests: they report what they were given
// through environment variables and answer with what the test put there.
#include <cstdlib>
#include <cstring>
#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

// Reports the text it was given in TAVEL_FAKE_SETFOLDER_IN and answers with
// TAVEL_FAKE_SETFOLDER_OUT (CP932 bytes are passed through unchanged).
FAKE_EXPORT void SetFolder(char* folder) {
    setenv("TAVEL_FAKE_SETFOLDER_IN", folder, 1);
    const char* answer = std::getenv("TAVEL_FAKE_SETFOLDER_OUT");
    std::string out = answer ? answer : "";
    if (out.size() > 299)
        out.resize(299);
    std::memcpy(folder, out.c_str(), out.size() + 1);
}

FAKE_EXPORT int HistviewV(int mode) {
    setenv("TAVEL_FAKE_HISTVIEW", std::to_string(mode).c_str(), 1);
    return 1;
}
