/*
 * Maps world coordinates onto device pixels with one scale factor and an origin, flipping y
 * because device y grows downwards. placementOffset and placementOf place a text's top-left corner
 * relative to its anchor, and pitchedCharacters splits a pitched text record into single
 * characters with their own anchors.
 */
#include "print/device_mapping.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/sjis.h"

namespace tavel::print {

// Example: A4 portrait on an 800 × 1000 viewport gives the scale max(262.5, 297) = 297. With
// centring the paper is 707 × 1000 pixels, so the origin is x = 46, y = 1000. Without centring the
// origin is the viewport's bottom-left, (0, viewport height).
DeviceMapping::DeviceMapping(PaperSize paper, int viewportWidth, int viewportHeight, bool centre) {
    if (viewportWidth > 0 && viewportHeight > 0)
        m_scale =
            std::max(double(paper.width) / viewportWidth, double(paper.height) / viewportHeight);
    m_originY = viewportHeight;
    if (centre) {
        m_originX = (viewportWidth - length(paper.width)) / 2;
        m_originY = viewportHeight - (viewportHeight - length(paper.height)) / 2;
    }
}

DevicePoint DeviceMapping::point(std::int32_t x, std::int32_t y) const {
    return {m_originX + base::roundHalfUpInt(x / m_scale),
            m_originY - base::roundHalfUpInt(y / m_scale)};
}

int DeviceMapping::length(std::int32_t l) const {
    return base::roundHalfUpInt(l / m_scale);
}

DevicePoint placementOffset(TextPlacement placement, int w, int h) {
    switch (placement) {
    case TextPlacement::TopLeft:
        return {0, 0};
    case TextPlacement::MiddleLeft:
        return {0, -h / 2};
    case TextPlacement::BottomLeft:
        return {0, -h};
    case TextPlacement::TopCentre:
        return {-w / 2, 0};
    case TextPlacement::MiddleCentre:
        return {-w / 2, -h / 2};
    case TextPlacement::BottomCentre:
        return {-w / 2, -h};
    case TextPlacement::TopRight:
        return {-w, 0};
    case TextPlacement::MiddleRight:
        return {-w, -h / 2};
    case TextPlacement::BottomRight:
        return {-w, -h};
    }
    return {0, 0};
}

TextPlacement placementOf(std::int32_t justification) {
    switch (justification) {
    case kJustifyRight:
        return TextPlacement::BottomRight;
    case kJustifyCentre:
        return TextPlacement::BottomCentre;
    default:
        return TextPlacement::BottomLeft;
    }
}

// A lead byte starts a two-byte character only when a byte follows it; a lead byte at the end
// stands alone. The justification is read from y2. Right-justified "ABC" with pitch 10 at x1 = 100
// places C at 100, B at 90 and A at 80. The step is computed in 64 bits before being narrowed to
// the record's coordinate type.
std::vector<PlacedCharacter> pitchedCharacters(const TPZA_Print& r) {
    std::vector<std::string_view> characters;
    const std::string_view text = r.text;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n =
            base::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        characters.push_back(text.substr(i, n));
        i += n;
    }
    std::vector<PlacedCharacter> placed;
    placed.reserve(characters.size());
    const bool fromRight = r.y2 == kJustifyRight;
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const std::size_t index = fromRight ? characters.size() - 1 - k : k;
        const std::int64_t step = static_cast<std::int64_t>(k) * r.pitch;
        const std::int64_t x = fromRight ? r.x1 - step : r.x1 + step;
        placed.push_back({characters[index], static_cast<std::int32_t>(x), r.y1});
    }
    return placed;
}

} // namespace tavel::print
