// Design wind pressures on cladding after the Japanese building standard (notifications 1454
// and 1458 of 2000), and the allowable loads of a part derived from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavel::partentry {

// Pressures in N/m²: positive pressure and the corner-zone suction as a positive magnitude.
struct WindPressures {
    double meanVelocityPressure = 0; // q
    double positive = 0;
    double negative = 0;
};

// The part's height h (whole metres, 0 for roofs) stands for both the building height H and
// the height Z of the part. nullopt for a roughness category outside 1-4 or a base wind speed
// that is not positive.
std::optional<WindPressures> designWindPressures(double heightMetres, int roughness,
                                                 double baseWindSpeed);

// A pressure as decimal text, one decimal ("2049.1"): the form in which the derivation takes
// the pressures.
std::string pressureText(double pressure);

enum class LoadMode {
    Auto,   // derived on leaving a field
    Button, // asked for with the calculate button
};

// Allowable loads as whole-number texts of N/m².
struct AllowableLoads {
    std::string positive;
    std::string negative;
};

// The rounding and the minimums by use letter applied to two pressure texts.
AllowableLoads allowableLoadsFromPressures(std::string_view positivePressure,
                                           std::string_view negativePressure, char use,
                                           LoadMode mode);

// Corner parts: the same rounding with the corner minimums (2400 and 1600), no use rules.
AllowableLoads cornerAllowableLoadsFromPressures(std::string_view positivePressure,
                                                 std::string_view negativePressure);

// The whole metres of a typed mounting height: round(value + 0.49), halves to even.
std::int64_t wholeMetres(std::string_view mountingHeight);

// Derives the allowable loads of a part from its mounting height and the project's
// roughness category and base wind speed (header texts). nullopt when the pressures cannot be
// computed (roughness not 1-4, base wind speed not positive); the loads then stay as they are.
std::optional<AllowableLoads> deriveAllowableLoads(std::string_view mountingHeight,
                                                   std::string_view roughness,
                                                   std::string_view baseWindSpeed, char use,
                                                   LoadMode mode);
std::optional<AllowableLoads> deriveCornerAllowableLoads(std::string_view mountingHeight,
                                                         std::string_view roughness,
                                                         std::string_view baseWindSpeed);

// Fixed allowable loads of partitions by thickness (positive; the negative load is 0), or
// nullopt for a thickness without fixed loads.
std::optional<std::int32_t> partitionFixedPositiveLoad(std::int64_t thickness);

// Loads of special products once the mounting height is confirmed: 0041 on a vertical wall
// takes 2400 / 2400, 0019 on a vertical wall at least 2000 each.
struct LoadPair {
    std::int64_t positive = 0;
    std::int64_t negative = 0;
};
LoadPair specialProductLoads(std::string_view productCode, char use, LoadPair loads);

} // namespace tavel::partentry
