// Where the order sheet's texts go (millimetres from the paper's bottom-left corner, landscape
// A4): 58 header texts, 19 columns of 10 body rows and 13 footer texts. The sheet template
// draws its boxes around these positions.
#pragma once

#include <array>

#include "print/page_record.h"

namespace tavel::print {

struct SheetTextPosition {
    double x = 0;
    double y = 0;
    Justification justification = kJustifyLeft;
    double height = 4.8;
    double pitch = 0;
};

inline constexpr double kOrderSheetTextHeight = 4.8;
inline constexpr int kOrderSheetHeaderCount = 58;
inline constexpr int kOrderSheetColumnCount = 19;
inline constexpr int kOrderSheetRows = 10;
inline constexpr int kOrderSheetFooterCount = 13;
inline constexpr double kPostalPitch = 4.312;

namespace layout_detail {
constexpr Justification L = kJustifyLeft;
constexpr Justification R = kJustifyRight;
constexpr Justification C = kJustifyCentre;
} // namespace layout_detail

// Header texts 1..58 at index 0..57.
inline constexpr std::array<SheetTextPosition, kOrderSheetHeaderCount> kOrderSheetHeader = [] {
    using namespace layout_detail;
    return std::array<SheetTextPosition, kOrderSheetHeaderCount>{{
        {14.841, 197.9, L},                       // 1 addressee
        {14.927, 187.641, L, 4.5},                // 2 product name
        {75.888, 187.641, L},                     // 3 project name
        {75.888, 192.141, L, 3},                  // 4 reading of the project name
        {194.854, 187.641, R},                    // 5 project number
        {23.525, 179.936, C},                     // 6 project condition
        {46.889, 171.005, C},                     // 7 delivery date
        {71.197, 171.005, C},                     // 8 delivery time
        {83.448, 171.005, C},                     // 9 loading class, flat-bed truck
        {91.451, 171.005, C},                     // 10 loading class, other truck
        {115.162, 171.005, C},                    // 11 contact telephone
        {150.823, 171.005, C},                    // 12 person in charge
        {182.844, 171.005, C},                    // 13 reading of the person in charge
        {19.518, 162.756, C},                     // 14 product code
        {58.081, 163.565, C, 4.8, kPostalPitch},  // 15 postal code 1-3
        {75.328, 163.565, C, 4.8, kPostalPitch},  // 16 postal code 5-8
        {60.237, 156.036, L},                     // 17 delivery place
        {39.518, 150.008, C},                     // 18 order ID
        {23.821, 137.486, C},                     // 19 office code
        {32.89, 133.293, C},                      // 20 base (bare surface)
        {38.89, 133.293, C},                      // 21 reversal
        {47.89, 133.293, C},                      // 22 unloading
        {53.389, 133.293, C},                     // 23 structure code
        {59.388, 133.293, C},                     // 24 use code
        {67.887, 133.293, C},                     // 25 fire resistance
        {188.887, 197.29, C, 3},                  // 26 project identifier
        {72.887, 133.293, C},                     // 27 multiple unloading
        {79.087, 133.293, C},                     // 28
        {101.865, 133.293, R},                    // 29 building height
        {116.584, 133.293, R},                    // 30 mounting height
        {114.884, 133.293, C},                    // 31
        {126.882, 133.293, C},                    // 32
        {138.881, 133.293, C},                    // 33
        {150.88, 133.293, C},                     // 34
        {158.879, 133.293, C},                    // 35
        {164.878, 133.293, C},                    // 36
        {168.878, 133.293, C},                    // 37
        {176.877, 133.293, C},                    // 38
        {190.865, 133.293, C},                    // 39
        {19.518, 127.532, C},                     // 40
        {19.518, 119.015, C},                     // 41
        {108.889, 119.951, L},                    // 42 type 1
        {161.511, 119.951, L},                    // 43 type 2
        {269.791, 196.589, R},                    // 44 submission date
        {204.094, 183.389, C, 4.8, kPostalPitch}, // 45 dealer code, no handling store
        {223.185, 182.334, L},                    // 46 dealer name
        {223.185, 168.528, L},                    // 47 handling-store name
        {240.995, 159.343, L},                    // 48 order-sheet author
        {211.248, 142.752, C},                    // 49 designer code
        {225.247, 142.752, L},                    // 50 designer name
        {211.248, 131.175, C},                    // 51 main contractor code
        {225.247, 131.175, L},                    // 52 main contractor name
        {211.248, 119.599, C},                    // 53 builder code
        {225.247, 119.599, L},                    // 54 builder name
        {86.185, 133.293, R},                     // 55 surface roughness category
        {93.584, 133.293, R},                     // 56 base wind speed
        {204.094, 169.389, C, 4.8, kPostalPitch}, // 57 dealer code, with handling store
        {73.189, 119.951, C},                     // 58 fixed load
    }};
}();

struct SheetColumn {
    double x = 0;
    Justification justification = kJustifyLeft;
};

// Body columns 1..19 at index 0..18.
inline constexpr std::array<SheetColumn, kOrderSheetColumnCount> kOrderSheetColumns = [] {
    using namespace layout_detail;
    return std::array<SheetColumn, kOrderSheetColumnCount>{{
        {27.891, R},  {41.889, R},  {52.887, R},  {65.886, R},  {77.885, R},
        {93.883, R},  {108.7, R},   {114.78, C},  {129.88, R},  {160.879, R},
        {176.877, R}, {192.875, R}, {208.874, R}, {212.874, C}, {228.872, R},
        {244.87, R},  {260.868, R}, {263.867, L}, {274.867, L},
    }};
}();

// The bottom of body row r (1..10).
constexpr double orderSheetRowY(int row) {
    return 101.859 - 8.499 * (row - 1);
}

// Footer texts 1..13 at index 0..12, 4.5 mm high.
inline constexpr std::array<SheetTextPosition, kOrderSheetFooterCount> kOrderSheetFooter = [] {
    using namespace layout_detail;
    return std::array<SheetTextPosition, kOrderSheetFooterCount>{{
        {30.891, 16.118, L, 4.5},
        {70.887, 8.869, C, 4.5},
        {106.736, 17.368, C, 4.5},
        {114.736, 8.869, C, 4.5},
        {121.461, 15.878, R, 4.5},
        {121.461, 7.389, R, 4.5},
        {161.866, 17.357, L, 4.5},
        {186.866, 17.357, L, 4.5},
        {161.866, 8.858, L, 4.5},
        {219.873, 17.368, C, 4.5},
        {226.872, 8.869, C, 4.5},
        {270.718, 17.368, R, 4.5},
        {270.718, 8.869, R, 4.5},
    }};
}();

} // namespace tavel::print
