// The page record TPZA_Print: one drawing primitive of a printed page, in world units
// (thousandths of a millimetre, origin bottom-left of the paper, y upwards), and its line in a
// print work file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavel::print {

// Kinds of primitive (field "kind").
enum PrimitiveKind : std::uint8_t {
    kPoint = 0,
    kLine = 1,
    kCircle = 2,
    kArc = 3,
    kText = 4,
    kPicture = 5,
};

// Line styles; 1 and any other value draw solid.
enum LineStyle : std::uint8_t {
    kSolid = 1,
    kDashed = 2,
    kDotted = 3,
    kDashDot = 4,
    kDashDotDot = 5,
};

// Text justification (field y2 of a text): the anchor is the bottom-left, bottom-right or
// bottom-centre of the text.
enum Justification : std::int32_t {
    kJustifyLeft = 0,
    kJustifyRight = 1,
    kJustifyCentre = 2,
};

// Pen numbers 0 and 7 draw with the thin pen, every other number with the thick pen.
inline constexpr std::uint8_t kThinPen = 0;
inline constexpr std::uint8_t kThickPen = 1;
constexpr bool isThinPen(std::uint8_t pen) {
    return pen == 0 || pen == 7;
}

// Mark of an empty record; records converted from a sheet template carry 0.
inline constexpr std::uint8_t kEmptyMark = 99;

// A default-constructed record is the empty record: mark 99, everything else zero or empty.
// Texts (font face, string or picture file name) are CP932.
struct TPZA_Print {
    std::uint8_t mark = kEmptyMark;
    std::uint8_t kind = kPoint;
    std::uint8_t lineStyle = 0;
    std::uint8_t pen = 0;
    std::uint8_t flag4 = 0;  // carried, never interpreted
    std::int32_t value8 = 0; // carried
    std::uint8_t flag12 = 0; // carried
    std::uint8_t flag13 = 0; // carried
    std::int32_t x1 = 0;     // start point, centre, text anchor, picture corner
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;     // line end x; text height
    std::int32_t y2 = 0;     // line end y; text justification
    std::int32_t pitch = 0;  // text: 0 one string, else the distance between character cells
    std::int32_t radius = 0; // circle and arc
    double angle1 = 0;       // arc start, degrees counter-clockwise; a template text's rotation
    double angle2 = 0;       // arc end
    std::string font;
    std::string text;

    bool operator==(const TPZA_Print&) const = default;
};

// Millimetres to world units, rounded half up: 14.841 → 14841.
std::int32_t worldUnits(double millimetres);

// A text record as the sheet generators write it: kind 4, pen 0, from an empty record.
TPZA_Print textRecord(double xMm, double yMm, double heightMm, Justification justification,
                      std::string_view fontCp932, std::string_view textCp932, double pitchMm = 0);
// A line record from an empty record, solid, with the given pen.
TPZA_Print lineRecord(double x1Mm, double y1Mm, double x2Mm, double y2Mm, std::uint8_t pen);

// One line of a print work file (without its line end): the 18 fields mark, kind, line style,
// pen, flag 4, value 8, flag 12, flag 13, x1, y1, x2, y2, radius, angle 1, angle 2, font,
// text, pitch. A field holding a blank, a comma or a double quote is quoted, quotes doubled.
std::string formatRecordLine(const TPZA_Print& record);

// Reads one line back. Every numeric field is read leniently and rounded half up to a whole
// number (so the angles come back as whole degrees); byte fields are held to 0..255; missing
// trailing fields keep the empty record's values; fields past the eighteenth are ignored.
TPZA_Print parseRecordLine(std::string_view line);

// The records of a whole page file (lines end in CR LF or LF; empty lines are skipped).
std::vector<TPZA_Print> parsePage(std::string_view fileBytes);

} // namespace tavel::print
