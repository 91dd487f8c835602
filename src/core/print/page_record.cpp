/*
 * Converts page records to and from the comma-separated lines of a page file, and builds text and
 * line records from millimetre values. formatRecordLine writes the 18 fields in a fixed order,
 * quoting where needed and writing angles in plain decimal. parseRecordLine splits a line with
 * splitFields, which stops after the eighteenth field, and reads each field it finds into an empty
 * record, clamping the byte fields. parsePage cuts a file into lines and feeds each non-empty line
 * to parseRecordLine. The field order in formatRecordLine must match the indexes in
 * parseRecordLine, or a record would not survive a write and a read.
 */
#include "print/page_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"

namespace tavel::print {

namespace {

// Equals the number of fields formatRecordLine writes; splitFields leaves anything after this many
// fields unread.
constexpr int kFieldCount = 18;

bool needsQuotes(std::string_view field) {
    return field.find_first_of(" ,\"") != std::string_view::npos;
}

// A page file holds one record per line: a line break inside a text would cut the record.
char withoutLineBreak(char c) {
    return c == '\r' || c == '\n' ? ' ' : c;
}

void appendField(std::string& line, std::string_view field) {
    if (!line.empty())
        line += ',';
    // A line break alone also forces quotes, and withoutLineBreak then turns it into a blank: a
    // field a, LF, b is written as a quoted "a b".
    if (!needsQuotes(field) && field.find_first_of("\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (char c : field) {
        // Doubling each quote lets splitFields read the text back: ab"c is written as "ab""c".
        if (c == '"')
            line += '"';
        line += withoutLineBreak(c);
    }
    line += '"';
}

// Plain decimal, never the exponent form: the lenient reader would take the exponent's digits
// for more digits of the number ("1E-6" would come back as 16).
std::string realText(double x) {
    // NaN, the infinities and magnitudes below 1e-5 are all written as 0; for example 3e-6 gives
    // "0".
    if (!std::isfinite(x) || std::fabs(x) < 1e-5)
        return "0";
    // From 1e15 up, %.0f prints every integer digit with no exponent; the 400-byte buffer holds
    // even the widest finite double, which has 309 digits.
    if (std::fabs(x) >= 1e15) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", x);
        return buffer;
    }
    return base::formatNumber(x);
}

// Fields split as comma-separated text: a field that starts with a double quote runs to the
// closing quote, a doubled quote inside standing for one.
std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        std::string field;
        // A quoted field is copied up to its closing quote, with each doubled quote taken as one
        // quote character.
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Anything between the closing quote and the next comma belongs to the field.
            while (i < line.size() && line[i] != ',')
                field += line[i++];
        } else {
            while (i < line.size() && line[i] != ',')
                field += line[i++];
        }
        fields.push_back(std::move(field));
        // The loop ends at the line end or at the eighteenth field. A trailing comma still yields
        // a final empty field: "a," gives the fields "a" and "".
        if (i >= line.size() || fields.size() >= kFieldCount)
            break;
        ++i; // the comma
    }
    return fields;
}

std::uint8_t byteOf(std::string_view text) {
    // Values out of range are clamped, not wrapped: "300" gives 255 and "-1" gives 0.
    return static_cast<std::uint8_t>(std::clamp(base::lenientInt(text), 0, 255));
}

} // namespace

std::int32_t worldUnits(double millimetres) {
    return base::roundHalfUpInt(millimetres * 1000.0);
}

TPZA_Print textRecord(double xMm, double yMm, double heightMm, Justification justification,
                      std::string_view fontCp932, std::string_view textCp932, double pitchMm) {
    TPZA_Print r;
    r.kind = kText;
    r.pen = kThinPen;
    r.x1 = worldUnits(xMm);
    r.y1 = worldUnits(yMm);
    // The justification value itself is stored in y2, unscaled, so it stays 0, 1 or 2.
    r.x2 = worldUnits(heightMm);
    r.y2 = justification;
    r.pitch = worldUnits(pitchMm);
    r.font = fontCp932;
    r.text = textCp932;
    return r;
}

TPZA_Print lineRecord(double x1Mm, double y1Mm, double x2Mm, double y2Mm, std::uint8_t pen) {
    TPZA_Print r;
    r.kind = kLine;
    r.lineStyle = kSolid;
    r.pen = pen;
    r.x1 = worldUnits(x1Mm);
    r.y1 = worldUnits(y1Mm);
    r.x2 = worldUnits(x2Mm);
    r.y2 = worldUnits(y2Mm);
    return r;
}

std::string formatRecordLine(const TPZA_Print& r) {
    std::string line;
    line.reserve(96 + r.font.size() + r.text.size());
    // The five byte fields are listed as int so that one loop writes them all as decimal numbers.
    for (int v : {int(r.mark), int(r.kind), int(r.lineStyle), int(r.pen), int(r.flag4)})
        appendField(line, std::to_string(v));
    appendField(line, std::to_string(r.value8));
    appendField(line, std::to_string(r.flag12));
    appendField(line, std::to_string(r.flag13));
    for (std::int32_t v : {r.x1, r.y1, r.x2, r.y2, r.radius})
        appendField(line, std::to_string(v));
    appendField(line, realText(r.angle1));
    appendField(line, realText(r.angle2));
    appendField(line, r.font);
    appendField(line, r.text);
    appendField(line, std::to_string(r.pitch));
    return line;
}

TPZA_Print parseRecordLine(std::string_view line) {
    TPZA_Print r;
    const std::vector<std::string> f = splitFields(line);
    // Each member is set only if its field is present. A five-field line such as "0,1,1,0,0" fills
    // mark through flag4 and leaves every other member as a default record has it.
    auto has = [&f](std::size_t i) { return i < f.size(); };
    if (has(0))
        r.mark = byteOf(f[0]);
    if (has(1))
        r.kind = byteOf(f[1]);
    if (has(2))
        r.lineStyle = byteOf(f[2]);
    if (has(3))
        r.pen = byteOf(f[3]);
    if (has(4))
        r.flag4 = byteOf(f[4]);
    if (has(5))
        r.value8 = base::lenientInt(f[5]);
    if (has(6))
        r.flag12 = byteOf(f[6]);
    if (has(7))
        r.flag13 = byteOf(f[7]);
    if (has(8))
        r.x1 = base::lenientInt(f[8]);
    if (has(9))
        r.y1 = base::lenientInt(f[9]);
    if (has(10))
        r.x2 = base::lenientInt(f[10]);
    if (has(11))
        r.y2 = base::lenientInt(f[11]);
    if (has(12))
        r.radius = base::lenientInt(f[12]);
    if (has(13))
        r.angle1 = base::lenientInt(f[13]);
    if (has(14))
        r.angle2 = base::lenientInt(f[14]);
    if (has(15))
        r.font = f[15];
    if (has(16))
        r.text = f[16];
    if (has(17))
        r.pitch = base::lenientInt(f[17]);
    return r;
}

std::vector<TPZA_Print> parsePage(std::string_view bytes) {
    std::vector<TPZA_Print> records;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Splitting on LF and then dropping one trailing CR accepts both line ends, and a last
        // line with no line end is still read.
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            records.push_back(parseRecordLine(line));
        start = end + 1;
    }
    return records;
}

} // namespace tavel::print
