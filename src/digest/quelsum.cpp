// The two exports of the Quelsum library.
// Each thread has its own result texts, so concurrent callers never see each other's digest.
#include "quelsum.h"

#include <cstring>
#include <ctime>

#include "digest_text.h"
#include "md5.h"

using namespace tavel::digest;

namespace {

// Trivially destructible, so the library can still be unloaded while threads live on.
thread_local char t_md5Text[kHexSize + 1];
thread_local char t_quelsumText[kHexSize + 1];

const char* finishInto(Md5& context, char* out) {
    unsigned char digest[kDigestSize];
    context.finish(digest);
    toUpperHex(digest, out);
    wipe(digest, sizeof digest);
    return out;
}

} // namespace

extern "C" const char* QUELSUM_CALL MD5(const char* text) {
    Md5 context;
    if (text != nullptr)
        context.update(text, std::strlen(text));
    return finishInto(context, t_md5Text);
}

extern "C" const char* QUELSUM_CALL Quelsum(const char* text) {
    char stamp[kStampSize + 1];
    localMinuteStamp(std::time(nullptr), stamp);
    Md5 context;
    if (text != nullptr)
        context.update(text, std::strlen(text));
    context.update(stamp, kStampSize);
    return finishInto(context, t_quelsumText);
}
