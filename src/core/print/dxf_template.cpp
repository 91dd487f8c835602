/*
 * Converts the DXF text of a sheet template into page records and writes them to a page file.
 * convertDxf reads line by line through LineReader. An entity name opens a fresh record from
 * recordFor, a recognised group code takes its value line through takeCode, and the record is kept
 * only once at least one code was taken. A record is flushed when the next entity name appears or
 * the text ends, not when its entity closes.
 */
#include "print/dxf_template.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "base/numbers.h"
#include "print/page_files.h"

namespace tavel::print {

namespace fs = std::filesystem;

namespace {

// None stands both for a line that names no handled entity and for "no entity open".
enum class Entity { None, Point, Line, Circle, Arc, Text };

Entity entityOf(std::string_view name) {
    if (name == "POINT")
        return Entity::Point;
    if (name == "LINE")
        return Entity::Line;
    if (name == "CIRCLE")
        return Entity::Circle;
    if (name == "ARC")
        return Entity::Arc;
    if (name == "TEXT")
        return Entity::Text;
    return Entity::None;
}

// A DXF number: a real with optional blanks around it; anything unreadable is 0.
double realOf(std::string_view text) {
    // Blanks and tabs are trimmed, and a leading '+' is dropped because std::from_chars does not
    // accept one.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

std::int32_t world(std::string_view text) {
    return worldUnits(realOf(text));
}

// DXF colour numbers run from 1 to 255, with 0 for the block's and 256 for the layer's colour
// (negative: layer switched off). The page record's pen is a byte; colours it cannot hold draw
// with the thin pen, as the layer colour of a drawing is usually black.
std::uint8_t penOf(std::string_view text) {
    // Rounded first; any value outside 0 to 255, such as 256 or a negative number, gets pen 7.
    const std::int32_t colour = base::roundHalfUpInt(realOf(text));
    return colour >= 0 && colour <= 255 ? static_cast<std::uint8_t>(colour) : 7;
}

// Start values that later group codes may overwrite. Text records carry their justification in y2,
// and lines start from a different pen than the other entities.
TPZA_Print recordFor(Entity entity, std::string_view font) {
    TPZA_Print r;
    r.mark = 0;
    r.lineStyle = kSolid;
    r.pen = 10;
    switch (entity) {
    case Entity::Point:
        r.kind = kPoint;
        break;
    case Entity::Line:
        r.kind = kLine;
        r.pen = 0;
        break;
    case Entity::Circle:
        r.kind = kCircle;
        break;
    case Entity::Arc:
        r.kind = kArc;
        break;
    case Entity::Text:
        r.kind = kText;
        r.lineStyle = 0;
        r.font = font;
        r.y2 = kJustifyLeft;
        break;
    case Entity::None:
        break;
    }
    return r;
}

class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    // Splits on '\n' and drops a trailing '\r', so CRLF and LF files read the same. Text ending in
    // '\n' yields no empty last line.
    bool next(std::string_view& line) {
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = end + 1;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Takes one group code of the open entity into the record; false when the entity does not
// take the code.
bool takeCode(Entity entity, std::string_view code, std::string_view value, TPZA_Print& r) {
    const bool isText = entity == Entity::Text;
    const bool isPoint = entity == Entity::Point;
    if (code == " 10") {
        r.x1 = world(value);
    } else if (code == " 20") {
        r.y1 = world(value);
    } else if (code == " 62") {
        r.pen = penOf(value);
    } else if (code == " 11" && entity == Entity::Line) {
        r.x2 = world(value);
    } else if (code == " 21" && entity == Entity::Line) {
        r.y2 = world(value);
    } else if (code == " 40" && (entity == Entity::Circle || entity == Entity::Arc)) {
        r.radius = world(value);
    } else if (code == " 40" && isText) {
        r.x2 = world(value);
    } else if (code == " 50" && entity == Entity::Arc) {
        r.angle1 = realOf(value);
    } else if (code == " 51" && entity == Entity::Arc) {
        r.angle2 = realOf(value);
    } else if (code == " 50" && isText) {
        r.angle1 = base::roundHalfUp(realOf(value));
    } else if (code == "  1" && isText) {
        r.text = value;
    } else if (code == "  6" && !isText && !isPoint) {
        const std::uint8_t style = lineStyleOfLineType(value);
        if (style == 0)
            return false;
        r.lineStyle = style;
    } else {
        return false;
    }
    return true;
}

// The whole line must match, including the leading blanks. The line after a matching code is
// always taken as its value, even when takeCode refuses the code.
bool isGroupCode(std::string_view line) {
    return line == "  1" || line == "  6" || line == " 10" || line == " 11" || line == " 20" ||
           line == " 21" || line == " 40" || line == " 50" || line == " 51" || line == " 62";
}

} // namespace

fs::path sheetTemplatePath(const fs::path& programFolder) {
    return programFolder / std::string(kSheetTemplateFolder) / std::string(kSheetTemplateFile);
}

// 0 means the name has no line style.
std::uint8_t lineStyleOfLineType(std::string_view name) {
    if (name == "CONTINUOUS")
        return kSolid;
    if (name == "DASHED1" || name == "DASHED2")
        return kDotted;
    if (name == "DASHED3")
        return kDashed;
    if (name == "CENTER1" || name == "CENTER2")
        return kDashDot;
    if (name == "PHANTOM1" || name == "PHANTOM2")
        return kDashDotDot;
    return 0;
}

// "  0" closes the open entity, so codes after it are ignored until the next entity name, while
// the record taken so far stays pending. A code line with no value line after it ends the reading,
// and a pending record is still kept.
std::vector<TPZA_Print> convertDxf(std::string_view dxfText, std::string_view font) {
    std::vector<TPZA_Print> records;
    TPZA_Print current;
    bool pending = false;
    Entity open = Entity::None;
    LineReader reader(dxfText);
    std::string_view line;
    while (reader.next(line)) {
        if (const Entity entity = entityOf(line); entity != Entity::None) {
            if (pending)
                records.push_back(current);
            current = recordFor(entity, font);
            pending = false;
            open = entity;
        } else if (line == "  0") {
            open = Entity::None;
        } else if (open != Entity::None && isGroupCode(line)) {
            std::string_view value;
            if (!reader.next(value))
                break;
            if (takeCode(open, line, value, current))
                pending = true;
        }
    }
    if (pending)
        records.push_back(current);
    return records;
}

// False when the template cannot be opened; otherwise the result of writing the page. The file is
// read in binary, and the line reader strips the '\r'.
bool convertTemplate(const fs::path& templateFile, const fs::path& pageFile,
                     std::string_view font) {
    std::ifstream in(templateFile, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return writePage(pageFile, convertDxf(text, font)).ok();
}

} // namespace tavel::print
