// Border, horizontal pitch and anchor checks, and the anchor moment check of wall panels.
#include "orders/border_pitch_anchor.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace tavel::orders {

namespace {

using base::MessageKind;

// A pitch of 0 makes every value count as a multiple, so the modulo never runs with a zero
// divisor. Negative values work too, since -20 % 10 is 0.
bool multipleOf(std::int64_t v, std::int64_t p) {
    return p == 0 || v % p == 0;
}

// The pitch questions: the cursor goes to the field first; No keeps the row unregistered.
SizeCheckResult askPitchQuestion(const SizePartContext& ctx, base::Prompter& prompter,
                                 const std::string& text, SizeField focus) {
    // The cursor callback is optional and is called only when set. It moves to the field before
    // the question so the user sees which value is meant.
    if (ctx.placeCursor)
        ctx.placeCursor(focus);
    // Yes accepts the row as it stands, so the caller gets no failure and no later check in the
    // calling function runs.
    if (prompter.ask(MessageKind::Warning, base::Buttons::YesNo, text) == base::Answer::Yes)
        return std::nullopt;
    SizeCheckFailure f = sizeFailure(SizeCheck::HorizontalPitch, text, MessageKind::Warning, focus);
    // The flag records that this warning has already been put to the user as a question rather
    // than only shown.
    f.asked = true;
    return f;
}

// substr(0, n) clamps n to the text's length, so a text shorter than the prefix compares unequal
// instead of throwing.
bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The project condition is read leniently, and the values 10 to 13 inclusive count as fixed.
// checkAnchor then switches to a 1 mm pitch and mode 4.
bool projectConditionFixed(const project::PartRecord& part) {
    const double c = base::lenientNumber(part.projectCondition);
    return c >= 10 && c <= 13;
}

constexpr double kPitch = 0.08; // fixing point of the anchor from the panel end, m
constexpr double kEdge = 0.1;   // edge distance, m
constexpr double kGust = 2.2;   // factor of the suction at the panel end
constexpr double kShare = 0.6;  // share of the load carried by the anchors

// Metres to whole millimetres, cut to 10 mm.
int millimetresCutTo10(double metres) {
    // A negative square root in the moment check gives NaN, and that NaN lands here as 0 mm.
    if (!std::isfinite(metres))
        return 0;
    // The clamp keeps the product within int range. For example, 0.537 m becomes 53.7, is
    // truncated to 53 and gives 530 mm; -0.237 m gives -230 mm.
    return static_cast<int>(std::trunc(std::clamp(metres, -1e6, 1e6) * 100)) * 10;
}

} // namespace

SizeCheckResult checkBorder(const SizeEntry& e, const SizePartContext& ctx) {
    const auto& r = ctx.p().rules;
    const std::int64_t bk = e.value(SizeField::BorderReference);
    const std::int64_t bv = e.value(SizeField::BorderVariable);
    auto error = [](std::string text, SizeField focus) {
        return sizeFailure(SizeCheck::Border, std::move(text), MessageKind::Error, focus);
    };
    // Mode 0 forbids borders, mode 1 checks range, pitch and length, and any other mode accepts
    // the row without checks.
    if (r.borderMode == 0) {
        if (bk != 0 || bv != 0)
            return sizeFailure(SizeCheck::Border, "ボーダーは指定できません！",
                               MessageKind::Warning, SizeField::BorderReference);
        return std::nullopt;
    }
    if (r.borderMode != 1)
        return std::nullopt;

    // One range message serves both fields; the focus shows which field is out of range.
    const std::string range = "ボーダーは " + std::to_string(r.minBorder) + "～" +
                              std::to_string(r.maxBorder) + " の範囲で入力してください";
    if (bk < r.minBorder || bk > r.maxBorder)
        return error(range, SizeField::BorderReference);
    if (bv < r.minBorder || bv > r.maxBorder)
        return error(range, SizeField::BorderVariable);
    // A border pitch below 1 switches the pitch rule off, which also keeps the modulo away from
    // zero.
    if (r.borderPitch >= 1) {
        const std::string pitch = std::to_string(r.borderPitch) + " ピッチで入力してください";
        if (bk % r.borderPitch != 0)
            return error(pitch, SizeField::BorderReference);
        if (bv % r.borderPitch != 0)
            return error(pitch, SizeField::BorderVariable);
    }
    const std::int64_t length = e.value(SizeField::Length);
    // The borders may take at most 1/borderVariable of the length. With bk 100, bv 100 and
    // borderVariable 10, a length under 2000 is refused.
    if (length < (bk + bv) * r.borderVariable)
        return error("ボーダー寸法の合計はパネル全長の 1/" + std::to_string(r.borderVariable) +
                         " になるように入力してください",
                     SizeField::BorderReference);
    return std::nullopt;
}

// The checks run in order and the first failure is returned. Mode 0 forbids pitches. A missing
// pitch is refused only where the minimum difference d is non-zero. With no pitch the row passes.
// Then come the minimum, the DW 95 mm rule, the sum, the mode 2 difference, the DW question and
// the first ridge question.
SizeCheckResult checkHorizontalPitch(const SizeEntry& e, const SizePartContext& ctx,
                                     base::Prompter& prompter) {
    const auto& part = ctx.p();
    const auto& r = part.rules;
    const std::int64_t yk = e.value(SizeField::PitchReference);
    const std::int64_t yv = e.value(SizeField::PitchVariable);
    const std::int64_t bk = e.value(SizeField::BorderReference);
    const std::int64_t bv = e.value(SizeField::BorderVariable);
    const std::int64_t length = e.value(SizeField::Length);
    const std::int64_t fixed = r.horizontalPitchFixedLength;
    const std::int64_t pmin = r.minHorizontalPitch;
    const std::int64_t d = r.minHorizontalPitchLessBorder;
    const bool dw = beginsWith(part.type1, "DW");
    auto error = [](std::string text, SizeField focus) {
        return sizeFailure(SizeCheck::HorizontalPitch, std::move(text), MessageKind::Error, focus);
    };
    auto warn = [](std::string text) {
        return sizeFailure(SizeCheck::HorizontalPitch, std::move(text), MessageKind::Warning,
                           SizeField::PitchReference);
    };

    if (r.pitchMode == 0 && (yk != 0 || yv != 0))
        return warn("横ピッチは指定できません！");
    // With pitchMode non-zero but d equal to 0, leaving both pitches empty is accepted by the
    // return below.
    if (r.pitchMode != 0 && yk == 0 && yv == 0 && d != 0)
        return warn("横ピッチを指定して下さい！");
    if (yk == 0 && yv == 0)
        return std::nullopt;

    const std::string minimum =
        "横ピッチの最小は、" + std::to_string(pmin) + " mmになるように入力して下さい";
    // A zero side is not a given pitch and escapes the minimum.
    if (yk != 0 && yk < pmin)
        return error(minimum, SizeField::PitchReference);
    if (yv != 0 && yv < pmin)
        return error(minimum, SizeField::PitchVariable);

    // For DW types, a side without a border must use exactly 95 mm of pitch.
    if (dw) {
        const std::string only95 = "ボーダ指定無しの場合、横ピッチは、95 mm限定です";
        if (bk == 0 && yk != 95)
            return error(only95, SizeField::PitchReference);
        if (bv == 0 && yv != 95)
            return error(only95, SizeField::PitchVariable);
    }

    // With a fixed length of 600, a panel of 1200 with only one pitch skips the sum, difference
    // and DW rules. A panel of 1201, or one with both pitches given, does not.
    const bool shortWithOnePitch = length <= 2 * fixed && (yk == 0 || yv == 0);
    if (!shortWithOnePitch) {
        // A part without a fixed pitch length has no sum rule.
        if (fixed != 0 && !multipleOf(length - yk - yv, fixed))
            return error("横ピッチの合計が、" + std::to_string(length % fixed) + "+n*" +
                             std::to_string(fixed) + " になるように入力して下さい",
                         SizeField::PitchReference);
        if (r.pitchMode == 2) {
            const std::string difference =
                "横ピッチとボーダーの差は、" + std::to_string(d) + " mm以上になるようにして下さい";
            // In mode 2, each side's pitch must exceed its border by at least d. A zero pitch with
            // a zero border is refused when d is positive.
            if (yk - bk < d)
                return error(difference, SizeField::PitchReference);
            if (yv - bv < d)
                return error(difference, SizeField::PitchVariable);
        }
        // Long DW panels ask once, for the first side whose pitch minus border is not 95. Yes
        // returns at once, so the first ridge question below is then not asked.
        if (length > 2 * fixed && dw) {
            const char* question = "指定された横ピッチ/ボーダーでは、割り石加工ができません。"
                                   "\r\rよろしいですか？";
            if (yk - bk != 95)
                return askPitchQuestion(ctx, prompter, question, SizeField::PitchReference);
            if (yv - bv != 95)
                return askPitchQuestion(ctx, prompter, question, SizeField::PitchVariable);
        }
    }

    const char* question =
        "指定された横ピッチ/ボーダーにより、第１山が破損する恐れがあります。\r\rよろしいですか？";
    // A side whose pitch equals its border is not asked about. Any other difference below d asks
    // the first ridge question.
    if (yk - bk != 0 && yk - bk < d)
        return askPitchQuestion(ctx, prompter, question, SizeField::PitchReference);
    if (yv - bv != 0 && yv - bv < d)
        return askPitchQuestion(ctx, prompter, question, SizeField::PitchVariable);
    return std::nullopt;
}

// The 002 products have their own tables by letter, with the PAF codes 0023 and 0024 lower. A
// higher q picks the lower value: code 0021, V, thickness 120 and q 2000 give 2800, while q 1800
// gives 3300. Thicknesses other than 100, 120, 125 and 150 give 0, except for 005 codes, which
// always give 4000 for V and H.
int allowableAnchorReaction(std::string_view productCode, char letter, int thickness, int q) {
    const bool pafCode = productCode == "0023" || productCode == "0024";
    const bool dddfCode = productCode == "0013" || productCode == "0014";
    const bool t100 = thickness == 100;
    const bool t120 = thickness == 120 || thickness == 125;
    const bool t150 = thickness == 150;
    auto byThickness = [&](int v100, int v120, int v150) {
        return t100 ? v100 : t120 ? v120 : t150 ? v150 : 0;
    };
    if (beginsWith(productCode, "002")) {
        if (letter == 'V') {
            if (pafCode)
                return byThickness(q >= 1700 ? 2000 : 2400, q >= 1900 ? 2400 : 2800,
                                   q >= 1900 ? 2800 : 3300);
            return byThickness(q >= 1900 ? 2400 : 2800, q >= 1900 ? 2800 : 3300,
                               q >= 2300 ? 4200 : 4600);
        }
        if (letter == 'H') {
            if (pafCode)
                return byThickness(q >= 2100 ? 2000 : 2400, q >= 2200 ? 2400 : 2800,
                                   q >= 2500 ? 2800 : 3300);
            return byThickness(q >= 2200 ? 2400 : 2800, q >= 2500 ? 2800 : 3300,
                               q >= 2600 ? 4200 : 4600);
        }
        return 0;
    }
    // The 002 branch has already handled its own letters, so this test guards only the 001, 005
    // and other codes.
    if (letter != 'V' && letter != 'H')
        return 0;
    if (beginsWith(productCode, "001"))
        return dddfCode ? byThickness(2300, 5000, 5600) : byThickness(5000, 5600, 7500);
    if (beginsWith(productCode, "005"))
        return 4000;
    return 0;
}

AnchorMoment anchorMomentCheck(char letter, std::string_view productCode, int length, int reference,
                               int variable, int q, int thickness) {
    AnchorMoment m;
    // a is the longer and b the shorter anchor distance, both in metres. l is the span between the
    // anchors. All three come from millimetres divided by 1000.
    const double a = std::max(reference, variable) / 1000.0;
    const double b = std::min(reference, variable) / 1000.0;
    const double l =
        (static_cast<double>(length) - static_cast<double>(reference) - variable) / 1000.0;
    // No span between the anchors or no suction: nothing to divide by, the check passes.
    if (l <= 0 || q <= 0) {
        m.ok = true;
        return m;
    }
    m.computed = true;
    const double load = kShare * q;
    // v1 is the uniform load share at the longer anchor. The gust term below adds the end suction
    // scaled by kGust.
    const double v1 = (l * l + kEdge * kEdge - b * b + 2 * kEdge * l) * load / 2 / l;
    const double y = (a - kPitch) * (a - kPitch) + 2 * (kPitch + l) * (a - kPitch);
    m.ra = v1 + (kPitch * kPitch + y - kEdge * kEdge + 2 * kPitch * l - 2 * kEdge * l) *
                    (kGust * q * kShare) / 2 / l;
    // Example: length 3000, anchors 200 and 300, and q 2000 give a 0.3, b 0.2, l 2.5 and load
    // 1200. rb is then (2.8²·1200 − 0.2²·1200)/2/2.5 = 1872 N.
    m.rb = ((l + a) * (l + a) * load - b * b * load) / 2 / l;
    // When the longer anchor is within the edge distance, ra takes rb.
    if (a <= kEdge)
        m.ra = m.rb;

    m.pa = allowableAnchorReaction(productCode, letter, thickness, q);
    // V is judged by ra and H by rb. Any other letter fails, and its pa from the table is 0
    // anyway.
    m.ok = letter == 'V' ? m.pa >= m.ra : letter == 'H' ? m.pa >= m.rb : false;

    const double k2 = l * l + kPitch * kPitch + 2 * kPitch * l;
    const double k5 =
        k2 - (l * l + kEdge * kEdge - kPitch * kPitch + 2 * kEdge * l) / kGust - kPitch * kPitch;
    const double k6 = k5 + kEdge * kEdge - 2 * kPitch * l + 2 * kEdge * l;
    // d1 and d2 solve the reaction formulas for the overhang at which the reaction reaches pa.
    // Continuing the example with pa 2800, d2 is √(0.0064 + 2·2.5·2800/2000/0.6) − 2.5 ≈ 0.917 m.
    // That becomes 910 mm and is then capped at 6·120 = 720.
    const double d1 = std::sqrt(k6 + 2 * l * m.pa / (kGust * q) / kShare) - l;
    const double d2 =
        std::sqrt(kPitch * kPitch + 2 * l * m.pa / static_cast<double>(q) / kShare) - l;
    m.d1 = millimetresCutTo10(d1);
    m.d2 = millimetresCutTo10(d2);
    // A d1 of 100 mm or less, including 0 from NaN, is replaced by d2 before both are capped at
    // six times the thickness.
    if (m.d1 <= 100)
        m.d1 = m.d2;
    m.d1 = std::min(m.d1, 6 * thickness);
    m.d2 = std::min(m.d2, 6 * thickness);
    m.r = letter == 'V' ? m.d1 : m.d2;
    return m;
}

// The only check that changes the entry: anchors of structural wall panels are written back capped
// at 6t. The moment check then narrows the allowed maximum before the range, pitch, band, count,
// span and corner rules run in order.
SizeCheckResult checkAnchor(SizeEntry& e, const SizePartContext& ctx) {
    const auto& part = ctx.p();
    const auto& r = part.rules;
    std::int64_t a1 = e.value(SizeField::AnchorReference);
    std::int64_t a2 = e.value(SizeField::AnchorVariable);
    const std::int64_t length = e.value(SizeField::Length);
    const std::int64_t x1 = r.anchorBandMin, x2 = r.anchorBandMax;
    const int band = r.anchorBandMode;
    int mode = r.anchorMode;
    std::int64_t amin = r.anchorMin, amax = r.anchorMax;
    const std::int64_t s = r.maxSupportSpan;
    const std::int64_t overhang = r.maxLength - s;
    const int t = part.thickness;

    auto warn = [](std::string text, SizeField focus) {
        return sizeFailure(SizeCheck::Anchor, std::move(text), MessageKind::Warning, focus);
    };
    auto error = [](std::string text, SizeField focus) {
        return sizeFailure(SizeCheck::Anchor, std::move(text), MessageKind::Error, focus);
    };

    // Condition 2 refuses a given variable anchor under 95, and condition 3 a given reference
    // anchor under 110. Both are warnings and run before anything else.
    if (part.condition == "2" && a2 != 0 && a2 < 95)
        return warn("※腰壁でアンカー可変95mm以下の指定はできません！", SizeField::AnchorVariable);
    if (part.condition == "3" && a1 != 0 && a1 < 110)
        return warn("※まぐさでアンカー基準110mm以下の指定はできません！",
                    SizeField::AnchorReference);
    if (mode == 0 && (a1 != 0 || a2 != 0))
        return warn("アンカーは指定できません！", SizeField::AnchorReference);

    // Structural limit of wall panels: the anchors may stand no further than the moment check
    // allows, and never beyond six times the thickness.
    const char letter = ctx.partLetter();
    const std::string_view code = part.productCode;
    const bool structural =
        (beginsWith(code, "001") || beginsWith(code, "002") || beginsWith(code, "005")) &&
        (letter == 'V' || letter == 'H');
    bool firstRunFailed = false;
    if (structural) {
        const std::int64_t cap = 6 * static_cast<std::int64_t>(t);
        // With thickness 120, the cap is 720, so an entered 800 becomes 720 both here and in the
        // row.
        if (a1 > cap) {
            a1 = cap;
            e[SizeField::AnchorReference] = std::to_string(a1);
        }
        if (a2 > cap) {
            a2 = cap;
            e[SizeField::AnchorVariable] = std::to_string(a2);
        }
        const int q = part.allowableNegativeLoad;
        AnchorMoment first = anchorMomentCheck(letter, code, static_cast<int>(length),
                                               static_cast<int>(a1), static_cast<int>(a2), q, t);
        // Without a computed distance the part's own anchor maximum stays.
        if (first.computed) {
            int distance = first.r;
            // A failing first run searches downward from its permitted distance plus 50 in 10 mm
            // steps. It keeps the shorter anchor fixed and stops at the first distance that
            // passes. If none passes, the last run's own permitted distance is kept.
            if (!first.ok) {
                firstRunFailed = true;
                const int a0 = static_cast<int>(std::min(a1, a2));
                for (std::int64_t d = first.r + 50; d > std::max<std::int64_t>(amin, 0); d -= 10) {
                    AnchorMoment run = anchorMomentCheck(letter, code, static_cast<int>(length), a0,
                                                         static_cast<int>(d), q, t);
                    distance = run.r;
                    if (run.ok) {
                        distance = static_cast<int>(d);
                        break;
                    }
                }
            }
            // The computed distance replaces the part's anchor maximum, never above the cap.
            amax = std::min<std::int64_t>(distance, cap);
        }
    }

    // Mode 4 matches none of the mode 1 to 3 count rules below, so fixed project conditions keep
    // the range, pitch and span checks but have no count rule.
    const int pitch = projectConditionFixed(part) ? 1 : 5;
    if (projectConditionFixed(part))
        mode = 4;
    if (mode == 0)
        return std::nullopt;

    const std::string bandChoice =
        "アンカーは " + std::to_string(x1) + " か " + std::to_string(x2) + " で入力してください";
    // When the part has neither a minimum nor a maximum, the range message falls back to the
    // choice between the two band values.
    const std::string message1 = amin == 0 && amax == 0
                                     ? bandChoice
                                     : "アンカーは " + std::to_string(amin) + "～" +
                                           std::to_string(amax) + " の範囲で入力してください";
    auto outside = [&](std::int64_t v) { return v < amin || v > amax; };
    auto isBand = [&](std::int64_t v) { return v == x1 || v == x2; };
    auto isBandGiven = [&](std::int64_t v) { return v != 0 && isBand(v); };

    // Outside band mode 2, a zero anchor passes the range test and 0 % pitch is 0. A failed first
    // moment run refuses the row even if both values lie in range.
    if (band != 2) {
        if (firstRunFailed)
            return error(message1, SizeField::AnchorReference);
        if (a1 != 0 && outside(a1))
            return error(message1, SizeField::AnchorReference);
        if (a2 != 0 && outside(a2))
            return error(message1, SizeField::AnchorVariable);
        const std::string pitchMessage = " " + std::to_string(pitch) + " ピッチで入力してください";
        if (a1 % pitch != 0)
            return error(pitchMessage, SizeField::AnchorReference);
        if (a2 % pitch != 0)
            return error(pitchMessage, SizeField::AnchorVariable);
    } else {
        // In band mode 2, only values equal to a band value are exempt; a zero is checked like any
        // other value.
        if (!isBand(a1) && outside(a1))
            return error(message1, SizeField::AnchorReference);
        if (!isBand(a2) && outside(a2))
            return error(message1, SizeField::AnchorVariable);
        if (!isBand(a1) && a1 % pitch != 0)
            return error(message1, SizeField::AnchorReference);
        if (!isBand(a2) && a2 % pitch != 0)
            return error(message1, SizeField::AnchorVariable);
    }

    if (band == 1) {
        // Band mode 1 refuses values from x2 to x1 inclusive. With x2 100 and x1 200, an anchor of
        // 150 is refused.
        if (x2 <= a1 && a1 <= x1)
            return error(message1, SizeField::AnchorReference);
        if (x2 <= a2 && a2 <= x1)
            return error(message1, SizeField::AnchorVariable);
    }
    if (band == 2) {
        if (isBandGiven(a1) && !isBand(a2))
            return error(bandChoice, SizeField::AnchorVariable);
        if (isBandGiven(a2) && !isBand(a1))
            return error(bandChoice, SizeField::AnchorReference);
        // The first row decides the mix. If both its anchors are band values, every row must use
        // band values. Otherwise no row may give one. Without first-row anchors there is no mix
        // rule.
        const std::int64_t f1 = ctx.firstRowAnchorReference, f2 = ctx.firstRowAnchorVariable;
        if (f1 != 0 || f2 != 0) {
            const char* mixed = "ＰＡパネルは長辺、短辺の混在注文は出来ません！";
            if (isBand(f1) && isBand(f2)) {
                if (!isBand(a1))
                    return error(mixed, SizeField::AnchorVariable);
                if (!isBand(a2))
                    return error(mixed, SizeField::AnchorReference);
            } else {
                if (isBandGiven(a1))
                    return error(mixed, SizeField::AnchorVariable);
                if (isBandGiven(a2))
                    return error(mixed, SizeField::AnchorReference);
            }
        }
    }

    const int given = (a1 != 0 ? 1 : 0) + (a2 != 0 ? 1 : 0);
    // Mode 1 wants exactly one anchor, mode 2 both and mode 3 at least one.
    if (mode == 1 && given != 1)
        return error("アンカー寸法の基準、可変のどちらかを必ず入力してください",
                     SizeField::AnchorReference);
    if (mode == 2 && given != 2)
        return error("アンカー寸法をどちらも必ず入力してください", SizeField::AnchorReference);
    if (mode == 3 && given == 0)
        return error("アンカー寸法を入力してください", SizeField::AnchorReference);

    // The span rules apply only when neither anchor is a band value. The minimum span depends on
    // whether the length exceeds 1000.
    if (!isBandGiven(a1) && !isBandGiven(a2)) {
        const std::int64_t d = length - a1 - a2;
        const std::int64_t m = length > 1000 ? r.minSupportSpan1 : r.minSupportSpan2;
        // With one anchor, the span must exceed both s and the overhang, maxLength − s, and the
        // skip flag must be unset to fail. With length 4000, a1 300, s 3000 and maxLength 3500,
        // the span of 3700 is refused.
        if (given == 1 && d > s && !ctx.skipFlag && d > overhang)
            return error("アンカー間が、" + std::to_string(m) + "～" + std::to_string(s) +
                             " の範囲になるように入力して下さい\r【持ち出し： " +
                             std::to_string(overhang) + " mm以下】",
                         SizeField::AnchorReference);
        if (given == 2 && (d > s || d < m))
            return error("アンカー間は、" + std::to_string(m) + "～" + std::to_string(s) +
                             " の範囲で入力して下さい",
                         SizeField::AnchorReference);
    }

    // The four corner codes require a reference anchor of exactly 90, including when none is
    // given.
    if ((code == "0361" || code == "0362" || code == "0363" || code == "0364") && a1 != 90)
        return error("ＢＳアンカーコーナーの基準側は90mmです｡", SizeField::AnchorReference);
    return std::nullopt;
}

} // namespace tavel::orders
