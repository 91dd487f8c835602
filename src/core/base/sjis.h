// CP932 (Windows Shift-JIS) text helpers: conversion to and from UTF-8 through glibc iconv
// ("CP932", never "SHIFT_JIS": only CP932 maps 0x5C/0x7E and the NEC/IBM rows like Windows).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavel::base {

// CP932 bytes to UTF-8. Bytes that do not form a CP932 character become U+FFFD.
std::string toUtf8(std::string_view cp932);

// UTF-8 to CP932 bytes. Characters without a CP932 form become "?"; invalid UTF-8 is skipped.
std::string toCp932(std::string_view utf8);

// Short alias for tests and literals: the CP932 bytes of a UTF-8 text.
inline std::string sj(std::string_view utf8) {
    return toCp932(utf8);
}

// True when the byte begins a double-byte CP932 character.
constexpr bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The longest prefix of at most maxBytes bytes that does not end inside a double-byte
// character.
std::size_t cutLength(std::string_view cp932, std::size_t maxBytes);
inline std::string cutText(std::string_view cp932, std::size_t maxBytes) {
    return std::string(cp932.substr(0, cutLength(cp932, maxBytes)));
}

// Number of characters (single- or double-byte) in a CP932 text.
std::size_t charCount(std::string_view cp932);

// The last n characters (not bytes) of a CP932 text.
std::string lastChars(std::string_view cp932, std::size_t n);

// The platform's Trim: every byte up to the space goes at both ends. Such bytes are never the
// second byte of a double-byte character, so CP932 text cannot be split.
std::string trimmed(std::string_view cp932);

} // namespace tavel::base
