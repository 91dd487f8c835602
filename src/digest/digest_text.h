// Texts around a digest: its upper-case hex form and the minute stamp that Quelsum appends.
// Plain character arrays, so the library needs nothing of the C++ runtime.
#pragma once

#include <cstddef>
#include <ctime>

#include "md5.h"

namespace tavel::digest {

constexpr std::size_t kHexSize = 2 * kDigestSize; // without the terminating zero
constexpr std::size_t kStampSize = 12;            // "yyyymmddhhnn", without the terminating zero

// Two upper-case hex digits per digest byte, in digest order, then a zero.
void toUpperHex(const unsigned char digest[kDigestSize], char out[kHexSize + 1]);

// "yyyymmddhhnn" of a broken-down local time, then a zero.
void formatMinuteStamp(const std::tm& time, char out[kStampSize + 1]);

// The stamp of the local minute at `now`; false when the platform cannot convert it.
bool localMinuteStamp(std::time_t now, char out[kStampSize + 1]);

} // namespace tavel::digest
