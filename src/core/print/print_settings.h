// The sheet families of the print window (its tag chooses one) and their print settings, kept
// in one section of the main settings file per family.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ini.h"
#include "print/device_mapping.h"

namespace tavel::print {

// Print window tags: 0..6 the order sheet of a category, 10..13 the tabular sheets.
inline constexpr int kMarkingTableTag = 10;
inline constexpr int kUsageTag = 11;
inline constexpr int kManagementTag = 12;
inline constexpr int kAmountsTag = 13;

struct SheetFamily {
    std::string_view title;   // preview caption (UTF-8); empty for categories 2 and 5
    Orientation orientation;  // paper A4
    std::string_view section; // INI section of the print settings (UTF-8)
    int printKind;            // number of the print-kind dialog
};

// The family of a print window tag, or nullptr for a tag without one.
const SheetFamily* sheetFamilyOf(int tag);
constexpr bool isOrderSheetTag(int tag) {
    return tag >= 0 && tag <= 6;
}

// Left and top margin in world units (thousandths of a millimetre), pen widths in printer
// pixels.
struct PrintSettings {
    std::int32_t leftMargin = 0;
    std::int32_t topMargin = 0;
    int thinPen = 1;
    int thickPen = 3;
    bool operator==(const PrintSettings&) const = default;
};

// Keys "左余白", "上余白", "ペン１太さ", "ペン２太さ" with the defaults "0", "0", "1", "3"; values
// are read leniently.
PrintSettings readPrintSettings(const base::IniFile& ini, std::string_view section);
void writePrintSettings(base::IniFile& ini, std::string_view section,
                        const PrintSettings& settings);

// The window shows the margins in millimetres: 12500 → "12.5".
std::string marginText(std::int32_t worldUnits);
// And takes them back from millimetres: "12.5" → 12500, read leniently.
std::int32_t marginOf(std::string_view millimetres);

} // namespace tavel::print
