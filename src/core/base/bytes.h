// Little-endian fields of the fixed-layout records: int16, int32, IEEE double and the
// length-prefixed string[N] (one length byte, N bytes of CP932 text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/sjis.h"

namespace tavel::base {

using Byte = unsigned char;

inline std::int16_t getInt16(const Byte* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

inline std::int32_t getInt32(const Byte* p) {
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                      (static_cast<std::uint32_t>(p[2]) << 16) |
                      (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

inline double getDouble(const Byte* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

inline void putInt16(Byte* p, std::int16_t value) {
    auto v = static_cast<std::uint16_t>(value);
    p[0] = static_cast<Byte>(v);
    p[1] = static_cast<Byte>(v >> 8);
}

inline void putInt32(Byte* p, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<Byte>(v >> (8 * i));
}

inline void putDouble(Byte* p, double value) {
    std::uint64_t v;
    std::memcpy(&v, &value, sizeof v);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<Byte>(v >> (8 * i));
}

// Reads a string[N] field at p (N + 1 bytes). A length byte above N is clamped to N.
inline std::string getString(const Byte* p, std::size_t capacity) {
    std::size_t len = p[0];
    if (len > capacity)
        len = capacity;
    return std::string(reinterpret_cast<const char*>(p + 1), len);
}

// Writes a string[N] field at p: the text cut to at most N bytes without splitting a
// double-byte character, the bytes after it zero.
inline void putString(Byte* p, std::size_t capacity, std::string_view cp932) {
    std::size_t len = cutLength(cp932, capacity);
    p[0] = static_cast<Byte>(len);
    std::memcpy(p + 1, cp932.data(), len);
    std::memset(p + 1 + len, 0, capacity - len);
}

} // namespace tavel::base
