/*
 * Converts text between CP932 and UTF-8 with iconv, dropping bytes that cannot be converted. It
 * also copies CP932 text into zero-terminated buffers without splitting a double-byte character.
 */
#include "cp932.h"

#include <cstring>
#include <iconv.h>

namespace siblings {

namespace {
std::string convert(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // The output has room for four bytes per input byte, plus four. When iconv returns -1 on a
    // byte it cannot convert, that byte is skipped so the rest still converts.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) {
            if (inLeft == 0 || outLeft == 0)
                break;
            ++in; // skip what cannot be converted
            --inLeft;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}
bool isLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
} // namespace

std::string toUtf8(const std::string& cp932) {
    return convert("UTF-8", "CP932", cp932);
}
std::string toCp932(const std::string& utf8) {
    return convert("CP932", "UTF-8", utf8);
}

void copyToBuffer(const std::string& cp932, char* buffer, std::size_t size) {
    if (size == 0)
        return;
    std::size_t n = 0;
    while (n < cp932.size()) {
        std::size_t step = isLead(static_cast<unsigned char>(cp932[n])) ? 2 : 1;
        // size counts the terminator. With size 4 and the text "A" followed by two double-byte
        // characters, n goes to 1, then 3, and stops before reaching 5.
        if (n + step > size - 1 || n + step > cp932.size())
            break;
        n += step;
    }
    std::memcpy(buffer, cp932.data(), n);
    buffer[n] = '\0';
}

} // namespace siblings
