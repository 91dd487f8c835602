/*
 * Converts text between CP932 and UTF-8 and measures CP932 text by characters. toUtf8 and toCp932
 * return pure ASCII input as it is. Other input goes to a per-thread Converter, which drives iconv
 * in buffer-sized pieces and replaces bad input. The length helpers walk the bytes with
 * isLeadByte, treating a lead byte and its follower as one character.
 */
#include "base/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace tavel::base {

namespace {

// One iconv descriptor per direction and thread; iconv_t is not safe to share.
class Converter {
public:
    // Throws when iconv offers no such conversion. Each thread opens its converter on its first
    // non-ASCII call.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in, replacing each unconvertible input unit (of badInputStep bytes, or one
    // character for the UTF-8 side) by replacement.
    std::string run(std::string_view in, std::string_view replacement, bool inputIsUtf8) {
        // Resets the conversion state so that a previous broken call cannot affect this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r != static_cast<size_t>(-1))
                continue;
            // E2BIG only means the 1024-byte buffer filled up; its contents are already appended,
            // so the loop just carries on.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one bad input unit and write the replacement.
            size_t skip = 1;
            if (inputIsUtf8) {
                unsigned char c = static_cast<unsigned char>(*src);
                // The sequence length comes from the lead byte. A complete sequence with valid
                // continuation bytes is one character without a CP932 form and becomes one
                // replacement; anything else drops a single byte with no replacement.
                size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                bool wellFormed = len <= srcLeft;
                for (size_t k = 1; wellFormed && k < len; ++k)
                    wellFormed = (static_cast<unsigned char>(src[k]) & 0xC0) == 0x80;
                if (wellFormed) {
                    skip = len;
                    out += replacement;
                }
            } else {
                // On the CP932 side each bad byte gets its own U+FFFD, so a lone lead byte at the
                // end gives one.
                out += replacement;
            }
            src += skip;
            srcLeft -= skip;
        }
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

std::string toUtf8(std::string_view cp932) {
    bool ascii = true;
    for (unsigned char c : cp932)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    // Text with no byte at or above 0x80 skips iconv entirely.
    if (ascii)
        return std::string(cp932);
    thread_local Converter converter("UTF-8", "CP932");
    return converter.run(cp932, "\xEF\xBF\xBD", false);
}

std::string toCp932(std::string_view utf8) {
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return std::string(utf8);
    thread_local Converter converter("CP932", "UTF-8");
    return converter.run(utf8, "?", true);
}

std::size_t cutLength(std::string_view cp932, std::size_t maxBytes) {
    if (cp932.size() <= maxBytes)
        return cp932.size();
    std::size_t i = 0;
    while (i < maxBytes) {
        // Example: "あい" (four bytes) with maxBytes 3 steps to 2; then 2 + 2 > 3, so the loop stops
        // at 2.
        std::size_t step = isLeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
    }
    return i;
}

std::size_t charCount(std::string_view cp932) {
    std::size_t n = 0;
    // A lead byte that is the last byte counts as one character.
    for (std::size_t i = 0; i < cp932.size(); ++n)
        i += isLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    return n;
}

std::string lastChars(std::string_view cp932, std::size_t n) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < cp932.size();) {
        starts.push_back(i);
        i += isLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    }
    // When n covers the whole text, the text comes back whole.
    if (starts.size() <= n)
        return std::string(cp932);
    return std::string(cp932.substr(starts[starts.size() - n]));
}

std::string trimmed(std::string_view cp932) {
    std::size_t b = 0, e = cp932.size();
    // The byte is compared as unsigned so that bytes from 0x80 up, lead bytes included, are never
    // trimmed.
    while (b < e && static_cast<unsigned char>(cp932[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(cp932[e - 1]) <= ' ')
        --e;
    return std::string(cp932.substr(b, e - b));
}

} // namespace tavel::base
