/*
 * Computes design wind pressures on cladding from height, roughness category and base wind speed,
 * and turns them into allowable loads. pressuresFor reads the header and part texts and calls
 * designWindPressures. The two derive functions then format each pressure with pressureText and
 * read it back through hundreds, so the rounding runs on the one-decimal text rather than on the
 * double. The per-use minimums, the corner minimums, the partition loads by thickness and the
 * special product loads are applied on top of that result.
 */
#include "partentry/wind_pressure.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "partentry/catalogue_text.h"

namespace tavel::partentry {

namespace {

// Roughness categories 1-4: Zb, ZG and alpha of the exposure factor.
struct Roughness {
    double zb, zg, alpha;
    double gpeLow, gpeHigh; // gust factor at Z <= 5 m and at Z >= 40 m
};

// Rows for roughness categories 1 to 4, indexed by category − 1.
constexpr Roughness kRoughness[4] = {
    {5, 250, 0.10, 2.2, 1.9},
    {5, 350, 0.15, 2.6, 2.1},
    {5, 450, 0.20, 3.1, 2.3},
    {10, 550, 0.27, 3.1, 2.3},
};

// Linear between 5 m and 40 m; category 1 at z = 22.5 gives 2.2 + (1.9 − 2.2) × 17.5 / 35 = 2.05.
double gustFactor(const Roughness& r, double z) {
    if (z <= 5)
        return r.gpeLow;
    if (z >= 40)
        return r.gpeHigh;
    return r.gpeLow + (r.gpeHigh - r.gpeLow) * (z - 5) / 35;
}

// Peak external pressure coefficient of the corner zone, as a magnitude.
double suctionCoefficient(double h) {
    // Linear between 45 m and 60 m; h = 50 gives 2.2 + 0.8 × 5 / 15 ≈ 2.467.
    if (h <= 45)
        return 2.2;
    if (h >= 60)
        return 3.0;
    return 2.2 + 0.8 * (h - 45) / 15;
}

constexpr double kPositiveCpe = 1.0;
constexpr double kInternalSuction = 0.5; // the peak internal coefficient -0.5, taken off

// round(p / 100 + 0.5), halves to even, as a magnitude.
std::int64_t hundreds(std::string_view pressure) {
    // The added half rounds any non-multiple of 100 upwards: "2049.1" gives 20.991 and so 21, that
    // is 2100. An exact multiple lands on a half and goes to even: 2000 gives 20, while 2100 gives
    // 22.
    double v = base::roundHalfEven(base::lenientNumber(pressure) / 100 + 0.5);
    return static_cast<std::int64_t>(std::fabs(v));
}

AllowableLoads loadsOf(std::int64_t positive, std::int64_t negative) {
    return {std::to_string(positive * 100), std::to_string(negative * 100)};
}

std::optional<WindPressures> pressuresFor(std::string_view mountingHeight, char use,
                                          std::string_view roughness,
                                          std::string_view baseWindSpeed) {
    // A roof ('R') is taken at height 0, which in designWindPressures means the height Zb, the low
    // gust factor and a suction coefficient of 2.2.
    double h = static_cast<double>(wholeMetres(mountingHeight));
    if (use == 'R')
        h = 0;
    std::int64_t category = numberOf(roughness);
    if (category < 1 || category > 4)
        return std::nullopt;
    return designWindPressures(h, static_cast<int>(category), base::lenientNumber(baseWindSpeed));
}

} // namespace

std::optional<WindPressures> designWindPressures(double heightMetres, int roughness,
                                                 double baseWindSpeed) {
    // The negated comparison also rejects a NaN wind speed.
    if (roughness < 1 || roughness > 4 || !(baseWindSpeed > 0))
        return std::nullopt;
    const Roughness& r = kRoughness[roughness - 1];
    const double h = std::max(heightMetres, 0.0);
    // The exposure factor is 1.7 × (max(h, Zb) / ZG)^alpha; heights below Zb use Zb.
    const double er = 1.7 * std::pow(std::max(h, r.zb) / r.zg, r.alpha);
    WindPressures p;
    p.meanVelocityPressure = 0.6 * er * er * baseWindSpeed * baseWindSpeed;
    p.positive = (kPositiveCpe * gustFactor(r, h) + kInternalSuction) * p.meanVelocityPressure;
    p.negative = suctionCoefficient(h) * p.meanVelocityPressure;
    return p;
}

// Rounds to tenths first, then splits into integer and tenth digits: 2049.14 gives 20491 tenths,
// that is "2049.1".
std::string pressureText(double pressure) {
    double tenths = base::roundHalfUp(pressure * 10);
    std::string text = std::to_string(static_cast<long long>(std::fabs(tenths)) / 10) + "." +
                       std::to_string(static_cast<long long>(std::fabs(tenths)) % 10);
    return tenths < 0 ? "-" + text : text;
}

AllowableLoads allowableLoadsFromPressures(std::string_view positivePressure,
                                           std::string_view negativePressure, char use,
                                           LoadMode mode) {
    // Both loads are counted in hundreds here and multiplied by 100 only in loadsOf.
    std::int64_t positive = hundreds(positivePressure);
    std::int64_t negative = hundreds(negativePressure);
    if (use == 'V' || use == 'H') {
        positive = std::max<std::int64_t>(positive, 10);
        negative = std::max<std::int64_t>(negative, 8);
    }
    // For 'B' the positive load is at least 3000, and 3100 to 3300 become 3300; the negative load
    // is always 0.
    if (use == 'B') {
        positive = std::max<std::int64_t>(positive, 30);
        if (positive >= 31 && positive <= 33)
            positive = 33;
        negative = 0;
    }
    // For a roof the positive load is 0 when derived automatically, but kept when the calculate
    // button asked for it.
    if (use == 'R' && mode != LoadMode::Button)
        positive = 0;
    return loadsOf(positive, negative);
}

AllowableLoads cornerAllowableLoadsFromPressures(std::string_view positivePressure,
                                                 std::string_view negativePressure) {
    // Corner minimums in hundreds: 24 and 16, that is 2400 and 1600.
    return loadsOf(std::max<std::int64_t>(hundreds(positivePressure), 24),
                   std::max<std::int64_t>(hundreds(negativePressure), 16));
}

std::int64_t wholeMetres(std::string_view mountingHeight) {
    // The 0.49 rounds most fractions up: "12.3" gives 12.79 and so 13, while "12.01" gives 12.5,
    // which goes to even, 12; "13.01" gives 14.
    return static_cast<std::int64_t>(
        base::roundHalfEven(base::lenientNumber(mountingHeight) + 0.49));
}

std::optional<AllowableLoads> deriveAllowableLoads(std::string_view mountingHeight,
                                                   std::string_view roughness,
                                                   std::string_view baseWindSpeed, char use,
                                                   LoadMode mode) {
    auto p = pressuresFor(mountingHeight, use, roughness, baseWindSpeed);
    if (!p)
        return std::nullopt;
    return allowableLoadsFromPressures(pressureText(p->positive), pressureText(p->negative), use,
                                       mode);
}

std::optional<AllowableLoads> deriveCornerAllowableLoads(std::string_view mountingHeight,
                                                         std::string_view roughness,
                                                         std::string_view baseWindSpeed) {
    // A use of 0 matches no use letter, so a corner is never treated as a roof.
    auto p = pressuresFor(mountingHeight, 0, roughness, baseWindSpeed);
    if (!p)
        return std::nullopt;
    return cornerAllowableLoadsFromPressures(pressureText(p->positive), pressureText(p->negative));
}

std::optional<std::int32_t> partitionFixedPositiveLoad(std::int64_t thickness) {
    switch (thickness) {
    case 75:
    case 80:
        return 600;
    case 100:
        return 700;
    case 120:
    case 125:
        return 900;
    case 150:
        return 1000;
    default:
        return std::nullopt;
    }
}

// Blanks around the code are trimmed before comparing; any use other than 'V' returns the loads
// unchanged.
LoadPair specialProductLoads(std::string_view productCode, char use, LoadPair loads) {
    const std::string_view code = trimBlanks(productCode);
    if (use != 'V')
        return loads;
    if (code == "0041")
        return {2400, 2400};
    if (code == "0019")
        return {std::max<std::int64_t>(loads.positive, 2000),
                std::max<std::int64_t>(loads.negative, 2000)};
    return loads;
}

} // namespace tavel::partentry
