// Hex text of a digest and the local minute stamp.
// The stamp is built digit by digit so that its width stays fixed whatever the fields hold.
#include "digest_text.h"

#include <cstring>

namespace tavel::digest {

namespace {

void putDecimal(char* out, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

void toUpperHex(const unsigned char digest[kDigestSize], char out[kHexSize + 1]) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < kDigestSize; ++i) {
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    out[kHexSize] = '\0';
}

void formatMinuteStamp(const std::tm& time, char out[kStampSize + 1]) {
    const int year = time.tm_year + 1900;
    // A year outside four digits cannot come from a working clock; keep the width fixed.
    putDecimal(out, year < 0 ? 0 : year % 10000, 4);
    putDecimal(out + 4, time.tm_mon + 1, 2);
    putDecimal(out + 6, time.tm_mday, 2);
    putDecimal(out + 8, time.tm_hour, 2);
    putDecimal(out + 10, time.tm_min, 2);
    out[kStampSize] = '\0';
}

bool localMinuteStamp(std::time_t now, char out[kStampSize + 1]) {
    std::tm local{};
#if defined(_WIN32)
    const bool ok = localtime_s(&local, &now) == 0;
#else
    const bool ok = localtime_r(&now, &local) != nullptr;
#endif
    if (!ok) {
        std::memset(out, '0', kStampSize);
        out[kStampSize] = '\0';
        return false;
    }
    formatMinuteStamp(local, out);
    return true;
}

} // namespace tavel::digest
