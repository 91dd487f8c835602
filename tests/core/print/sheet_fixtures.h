// Small inputs of the sheet tests: compiled lines built from a few values, and master
// look-ups answered from tables.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/sjis.h"
#include "output/compiled_line.h"
#include "print/page_record.h"
#include "print/sheet_lookups.h"

namespace tavel::print::test {

inline output::CompiledLine panelLine(std::string marking, int width, int length, int thickness,
                                      int quantity) {
    output::CompiledLine line;
    line.markingCode = std::move(marking);
    line.productCode = "0001";
    line.width = width;
    line.length = length;
    line.thickness = thickness;
    line.quantity = quantity;
    line.positiveLoad = "2400";
    line.negativeLoad = "0";
    line.fixedLoad = "0";
    line.condition = "0";
    line.deliveryDate = "240531";
    return line;
}

// End marks as the compilation sets them: every tenth line of a part ends a page, the last
// line ends the part.
inline void markPart(std::vector<output::CompiledLine>& lines, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const std::size_t n = i - from + 1;
        lines[i].endMark = i + 1 == to   ? output::EndMark::PartEnd
                           : n % 10 == 0 ? output::EndMark::PageEnd
                                         : output::EndMark::None;
    }
}

// Answers each SheetLookups query from the public maps that a test fills in. Keys join the kind or
// code and the marking with ":", so kind 0 and code "0001" look up "0:0001". A missing key gives
// an empty string, a default JointShape or nullopt.
class FakeLookups : public SheetLookups {
public:
    std::string productName2(int kind, std::string_view code) const override {
        auto it = names.find(std::to_string(kind) + ":" + std::string(code));
        return it == names.end() ? std::string() : it->second;
    }
    std::string stockType(int kind, std::string_view marking) const override {
        auto it = types.find(std::to_string(kind) + ":" + std::string(marking));
        return it == types.end() ? std::string() : it->second;
    }
    std::string fittingSymbol(std::string_view code, std::string_view marking) const override {
        auto it = symbols.find(std::string(code) + ":" + std::string(marking));
        return it == symbols.end() ? std::string() : it->second;
    }
    project::JointShape jointShape(std::string_view joint) const override {
        auto it = joints.find(std::string(joint));
        return it == joints.end() ? project::JointShape{} : it->second;
    }
    // nullopt tells an absent price row apart from one whose prices are present.
    std::optional<ClassPrices> unitPrices(std::string_view code) const override {
        auto it = prices.find(std::string(code));
        if (it == prices.end())
            return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> names, types, symbols;
    std::map<std::string, project::JointShape> joints;
    std::map<std::string, ClassPrices> prices;
};

// The text records of a page, and one found by its anchor (world units).
inline const TPZA_Print* textAt(const std::vector<TPZA_Print>& page, double xMm, double yMm) {
    // Anchors are compared as whole world units after conversion, so the millimetre arguments must
    // convert to exactly the stored integers. Records of another kind at the same anchor are
    // skipped, and the first text match wins.
    const std::int32_t x = worldUnits(xMm), y = worldUnits(yMm);
    for (const TPZA_Print& r : page)
        if (r.kind == kText && r.x1 == x && r.y1 == y)
            return &r;
    return nullptr;
}

inline std::string textOf(const std::vector<TPZA_Print>& page, double xMm, double yMm) {
    const TPZA_Print* r = textAt(page, xMm, yMm);
    return r ? base::toUtf8(r->text) : std::string("<none>");
}

} // namespace tavel::print::test
