// From world units (thousandths of a millimetre, y upwards) to the pixels of a device (screen
// paint area or printable page, y downwards), and where a text goes relative to its anchor.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "print/page_record.h"

namespace tavel::print {

// A4 in world units.
inline constexpr std::int32_t kA4Short = 210000;
inline constexpr std::int32_t kA4Long = 297000;

enum class Orientation { Portrait, Landscape };

struct PaperSize {
    std::int32_t width = kA4Short;
    std::int32_t height = kA4Long;
    static constexpr PaperSize a4(Orientation o) {
        return o == Orientation::Portrait ? PaperSize{kA4Short, kA4Long}
                                          : PaperSize{kA4Long, kA4Short};
    }
};

struct DevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePoint&) const = default;
};

// The window is the paper, the viewport the device rectangle. The scale is the larger of
// paper width / viewport width and paper height / viewport height (1 for a viewport without
// width or height), so the whole paper fits. With centring, the paper sits in the middle of
// the viewport instead of at its bottom-left corner.
class DeviceMapping {
public:
    DeviceMapping() = default;
    DeviceMapping(PaperSize paper, int viewportWidth, int viewportHeight, bool centre = false);

    double scale() const { return m_scale; }
    // (round(x / s), viewport height − round(y / s)), halves up, plus the centring shift.
    DevicePoint point(std::int32_t x, std::int32_t y) const;
    // round(l / s), halves up.
    int length(std::int32_t l) const;

private:
    double m_scale = 1;
    int m_originX = 0; // device position of the paper's bottom-left corner
    int m_originY = 0;
};

// Where the top-left corner of a text of extent (w, h) lies relative to its anchor.
enum class TextPlacement {
    TopLeft,
    MiddleLeft,
    BottomLeft,
    TopCentre,
    MiddleCentre,
    BottomCentre,
    TopRight,
    MiddleRight,
    BottomRight,
};
// Halves are truncated towards zero: bottom-centre of (7, 5) is (−3, −5).
DevicePoint placementOffset(TextPlacement placement, int w, int h);
// The placement the replay uses for a justification: 0 bottom-left, 1 bottom-right,
// 2 bottom-centre (anything else bottom-left).
TextPlacement placementOf(std::int32_t justification);

// One character of a pitched text with its own world anchor.
struct PlacedCharacter {
    std::string_view text; // one CP932 character (one or two bytes)
    std::int32_t x = 0;
    std::int32_t y = 0;
};
// The characters of a text record with a pitch above 0, in drawing order: for left and centre
// justification from the first character on, each next one pitch further right; for right
// justification from the last character backwards, each next one pitch further left. A
// double-byte character counts as one.
std::vector<PlacedCharacter> pitchedCharacters(const TPZA_Print& text);

} // namespace tavel::print
