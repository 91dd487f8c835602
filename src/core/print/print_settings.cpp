/*
 * Maps print window tags to their sheet families, and reads and writes each family's margins and
 * pen widths in the settings file. sheetFamilyOf indexes one table for tags 0..6 and a second
 * table for tags 10..13, and returns nullptr for any other tag. Section names and keys are held in
 * UTF-8 and are converted to CP932 by sj before each INI call. Margins are kept in world units,
 * and marginText and marginOf convert them to and from the millimetres shown in the window.
 */
#include "print/print_settings.h"

#include <array>

#include "base/numbers.h"
#include "base/sjis.h"

namespace tavel::print {

namespace {

constexpr std::string_view kOrderSection = "発注書印刷関係";
constexpr std::string_view kLeftKey = "左余白";
constexpr std::string_view kTopKey = "上余白";
constexpr std::string_view kThinKey = "ペン１太さ";
constexpr std::string_view kThickKey = "ペン２太さ";

// Indexed directly by tag, so the entries must stay in category order. All seven share one
// settings section and print kind 1, so every order sheet uses the same margins and pens.
constexpr std::array<SheetFamily, 7> kOrderSheets = {{
    {"パネル注文書", Orientation::Landscape, kOrderSection, 1},
    {"ソレアライト注文書", Orientation::Landscape, kOrderSection, 1},
    {"", Orientation::Landscape, kOrderSection, 1},
    {"ルナボード注文書", Orientation::Landscape, kOrderSection, 1},
    {"ソレアコーナー注文書", Orientation::Landscape, kOrderSection, 1},
    {"", Orientation::Landscape, kOrderSection, 1},
    {"金具・他注文書", Orientation::Landscape, kOrderSection, 1},
}};

// Indexed by tag minus kMarkingTableTag: tag 10 gives the marking table and tag 13 the amounts
// sheet.
constexpr std::array<SheetFamily, 4> kTableSheets = {{
    {"割符対応表", Orientation::Portrait, "割符対応表印刷関係", 2},
    {"使用数量", Orientation::Portrait, "使用数量印刷関係", 3},
    {"物件管理表", Orientation::Landscape, "物件管理印刷関係", 5},
    {"金額", Orientation::Landscape, "金額印刷関係", 4},
}};

std::string sj(std::string_view utf8) {
    return base::toCp932(utf8);
}

} // namespace

const SheetFamily* sheetFamilyOf(int tag) {
    if (isOrderSheetTag(tag))
        return &kOrderSheets[static_cast<std::size_t>(tag)];
    if (tag >= kMarkingTableTag && tag <= kAmountsTag)
        return &kTableSheets[static_cast<std::size_t>(tag - kMarkingTableTag)];
    return nullptr;
}

PrintSettings readPrintSettings(const base::IniFile& ini, std::string_view section) {
    const std::string s = sj(section);
    PrintSettings settings;
    // A missing key reads as its default string, so an empty section gives 0, 0, 1 and 3, the same
    // values as a default PrintSettings.
    settings.leftMargin = base::lenientInt(ini.readString(s, sj(kLeftKey), "0"));
    settings.topMargin = base::lenientInt(ini.readString(s, sj(kTopKey), "0"));
    settings.thinPen = base::lenientInt(ini.readString(s, sj(kThinKey), "1"));
    settings.thickPen = base::lenientInt(ini.readString(s, sj(kThickKey), "3"));
    return settings;
}

void writePrintSettings(base::IniFile& ini, std::string_view section,
                        const PrintSettings& settings) {
    const std::string s = sj(section);
    ini.writeString(s, sj(kLeftKey), std::to_string(settings.leftMargin));
    ini.writeString(s, sj(kTopKey), std::to_string(settings.topMargin));
    ini.writeString(s, sj(kThinKey), std::to_string(settings.thinPen));
    ini.writeString(s, sj(kThickKey), std::to_string(settings.thickPen));
}

std::string marginText(std::int32_t worldUnits) {
    return base::formatNumber(worldUnits / 1000.0);
}

std::int32_t marginOf(std::string_view millimetres) {
    // lenientNumber keeps the fraction, which worldUnits then scales and rounds half up.
    return worldUnits(base::lenientNumber(millimetres));
}

} // namespace tavel::print
