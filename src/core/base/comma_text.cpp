#include "base/comma_text.h"

#include "base/sjis.h"

namespace tavel::base {

namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

bool isBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

// The second byte of a double-byte character is never a control character, blank, quote or
// comma (0x40-0x7E, 0x80-0xFC).
bool isTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Steps over one character; a double-byte character is two bytes. A lead byte without a second
// byte (a cut text) is one character, so that it never swallows a closing quote or a comma.
std::size_t next(std::string_view text, std::size_t i) {
    if (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
        isTrailByte(static_cast<unsigned char>(text[i + 1])))
        return i + 2;
    return i + 1;
}

bool needsQuotes(std::string_view field) {
    if (field.empty())
        return true;
    for (std::size_t i = 0; i < field.size(); i = next(field, i)) {
        char c = field[i];
        if (static_cast<unsigned char>(c) <= ' ' || c == kQuote || c == kDelimiter)
            return true;
    }
    return false;
}

// Reads a quoted field starting at the opening quote; "" inside stands for one quote. A
// missing closing quote takes the rest of the text.
std::string readQuoted(std::string_view text, std::size_t& i) {
    std::string field;
    ++i;
    while (i < text.size()) {
        if (text[i] == kQuote) {
            if (i + 1 < text.size() && text[i + 1] == kQuote) {
                field += kQuote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        std::size_t after = next(text, i);
        field.append(text.substr(i, after - i));
        i = after;
    }
    return field;
}

} // namespace

std::string joinCommaText(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t n = 0; n < fields.size(); ++n) {
        if (n > 0)
            out += kDelimiter;
        const std::string& field = fields[n];
        if (!needsQuotes(field)) {
            out += field;
            continue;
        }
        out += kQuote;
        for (char c : field) {
            out += c;
            if (c == kQuote)
                out += kQuote;
        }
        out += kQuote;
    }
    return out;
}

std::vector<std::string> splitCommaText(std::string_view text) {
    // The platform's texts end at a NUL byte.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> fields;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        if (text[i] == kQuote) {
            fields.push_back(readQuoted(text, i));
        } else {
            std::size_t start = i;
            while (i < text.size() && !isBlank(text[i]) && text[i] != kDelimiter)
                i = next(text, i);
            fields.emplace_back(text.substr(start, i - start));
        }
        skipBlanks();
        if (i < text.size() && text[i] == kDelimiter) {
            if (i + 1 == text.size())
                fields.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return fields;
}

} // namespace tavel::base
