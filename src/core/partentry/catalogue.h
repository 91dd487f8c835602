// The panel catalogue beside the program: panel and corner type tables per factory group,
// the fixed-rule line of special projects and the fashion tables of patterned panels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavel::partentry {

// Every catalogue file is read fresh from the program folder at each lookup; a missing file
// is not an error, the lookup just finds nothing. Texts are CP932 bytes.

// The factory letter ("K", "N", "C", "Q", "O", or empty for an unknown factory) and the file
// names of the factory's panel and corner type tables.
struct FactoryCatalogue {
    std::string letter;
    std::string panelTypeTable;  // "NPANEL.DAT" … "NPANEL4.DAT"
    std::string cornerTypeTable; // "CPANEL.DAT" … "CPANEL3.DAT"
};
// The factory name (CP932, as held in the project header) is compared as an exact string.
FactoryCatalogue factoryCatalogue(std::string_view factoryName);

inline constexpr const char* kFixedRuleFile = "BJPANEL.DAT";
inline constexpr const char* kFashionFile = "FASHION.DAT";
inline constexpr const char* kCornerFashionFile = "CFASHION.DAT";

// The fields of a type line that the program reads.
struct PanelType {
    std::string reversalValue; // field 3, kept by the drawing-data import
    std::string anchorMode;    // field 5, a digit
    std::string fashionFlag;   // field 6, 1 = patterned panel
    std::string jointType;     // field 7, e.g. "T16"
};

// Panel type table reader: blocks of a type line, further lines and a "*," separator; a "*,"
// in type-line position ends the table. Returns the first type line whose product code and
// use letter equal the part's and whose thickness equals it as a number.
std::optional<PanelType> findPanelType(const std::filesystem::path& table,
                                       std::string_view productCode, char useLetter,
                                       std::string_view thickness);

// The eighteen values of the fixed-rule line, in file order (trimmed texts).
struct FixedRules {
    enum Index {
        MaxLength,
        MinLength,
        LengthPitch,
        MaxWidth,
        MinWidth,
        WidthPitch,
        SupportSpanMax,
        SupportSpanMin1,
        SupportSpanMin2,
        AnchorMax,
        AnchorMin,
        MaxBorder,
        MinBorder,
        BorderVariable,
        BorderPitch,
        HorizontalPitchFixedLength,
        MinHorizontalPitch,
        MinPitchLessBorder,
        Count
    };
    std::array<std::string, Count> values;
    const std::string& operator[](Index i) const { return values[i]; }
};
// Fixed-rule line reader (BJPANEL.DAT): the first line of the file. nullopt when the file
// is missing or empty.
std::optional<FixedRules> readFixedRules(const std::filesystem::path& file);

// One load line of a corner type block (fourteen fields, texts as in the file).
struct CornerLoadLine {
    enum Index {
        PositiveLoad,
        NegativeLoad,
        MaxLength,
        MinLength,
        MaxWidth,
        MinWidth,
        SupportSpanMax,
        SupportSpanMin1,
        SupportSpanMin2,
        AnchorMax,
        AnchorMin,
        AnchorBandMode,
        AnchorBandMin,
        AnchorBandMax,
        Count
    };
    std::array<std::string, Count> values;
    const std::string& operator[](Index i) const { return values[i]; }
};

struct CornerType {
    PanelType type;
    CornerLoadLine load;
};

// Corner type table reader (CPANEL*.DAT): the first block whose type line matches the
// product code, use letter and thickness (as a number) and that holds a load line whose
// positive and negative loads equal the given loads as numbers. A block without such a line
// does not end the search.
std::optional<CornerType> findCornerType(const std::filesystem::path& table,
                                         std::string_view productCode, char useLetter,
                                         std::string_view thickness, std::int64_t positiveLoad,
                                         std::int64_t negativeLoad);

// A fashion rule: the group's fashion code and the eleven values of the detail line.
struct FashionRules {
    enum Index {
        MaxWidth,
        MinWidth,
        WidthPitch,
        BorderMode,
        MaxBorder,
        MinBorder,
        BorderPitch,
        PitchMode,
        MinHorizontalPitch,
        HorizontalPitchFixedLength,
        MinPitchLessBorder,
        Count
    };
    std::string fashionCode;
    std::array<std::string, Count> values;
    const std::string& operator[](Index i) const { return values[i]; }
};

// Fashion table reader (FASHION.DAT, CFASHION.DAT): groups of a group line (type name, code),
// detail lines and a "*," line; a "*," in group position ends the file. The first detail line
// of a group named exactly fashionTypeName whose thickness equals the given one as a number.
std::optional<FashionRules> findFashionRules(const std::filesystem::path& table,
                                             std::string_view fashionTypeName,
                                             std::string_view thickness);

} // namespace tavel::partentry
