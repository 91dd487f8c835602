// Border, horizontal pitch and anchor checks, and the anchor moment check with the values
// worked out by hand from the documented formulas.
#include "orders/border_pitch_anchor.h"

#include <gtest/gtest.h>

#include "../project/scripted_prompter.h"
#include "size_test_util.h"

namespace tavel::orders {
namespace {

using base::Answer;
using base::MessageKind;
using sizetest::contextOf;
using sizetest::row;
using sizetest::wallPart;
using F = SizeField;

// An empty message means the check is expected to pass.
struct Expect {
    const char* message; // empty: passes
    SizeField focus = F::Width;
};

// The message streamed after EXPECT_FALSE is evaluated only when that expectation fails, which is
// exactly when result holds a value.
void expectResult(const SizeCheckResult& result, const Expect& expected, const std::string& name) {
    if (std::string(expected.message).empty()) {
        EXPECT_FALSE(result) << name << ": " << result->message;
        return;
    }
    // ASSERT_TRUE returns from this helper only, so the calling loop goes on with its next case.
    ASSERT_TRUE(result) << name;
    EXPECT_EQ(result->message, expected.message) << name;
    EXPECT_EQ(result->focus, expected.focus) << name;
}

struct BorderCase {
    const char* name;
    int mode;
    const char* length;
    const char* bk;
    const char* bv;
    Expect expected;
};

TEST(BorderCheck, Modes) {
    const char* range = "ボーダーは 50～300 の範囲で入力してください";
    const char* pitch = "10 ピッチで入力してください";
    const char* total = "ボーダー寸法の合計はパネル全長の 1/10 になるように入力してください";
    // Mode 0 forbids a border, mode 2 takes anything, and mode 1 needs both values in 50-300 on a
    // pitch of 10. The last two cases show the total rule: 100 + 100 = 200 fails at length 1990
    // but passes at 2000.
    const BorderCase cases[] = {
        {"mode 0 empty", 0, "3000", "", "", {""}},
        {"mode 0 given", 0, "3000", "", "50", {"ボーダーは指定できません！", F::BorderReference}},
        {"mode 2 anything", 2, "3000", "7", "", {""}},
        {"mode 1 without border", 1, "3000", "", "", {range, F::BorderReference}},
        {"mode 1 variable missing", 1, "3000", "100", "", {range, F::BorderVariable}},
        {"mode 1 above", 1, "3000", "310", "100", {range, F::BorderReference}},
        {"mode 1 pitch", 1, "3000", "105", "100", {pitch, F::BorderReference}},
        {"mode 1 pitch variable", 1, "3000", "100", "95", {pitch, F::BorderVariable}},
        {"100 + 100 needs 2000", 1, "1990", "100", "100", {total, F::BorderReference}},
        {"100 + 100 at 2000", 1, "2000", "100", "100", {""}},
    };
    for (const auto& c : cases) {
        auto part = wallPart();
        part.rules.borderMode = c.mode;
        part.rules.minBorder = 50;
        part.rules.maxBorder = 300;
        part.rules.borderPitch = 10;
        part.rules.borderVariable = 10;
        auto result = checkBorder(
            row({{F::Length, c.length}, {F::BorderReference, c.bk}, {F::BorderVariable, c.bv}}),
            contextOf(part));
        expectResult(result, c.expected, c.name);
        // A mode 0 refusal is a warning; mode 1 failures are errors.
        if (result) {
            EXPECT_EQ(result->kind, c.mode == 0 ? MessageKind::Warning : MessageKind::Error);
        }
    }
}

struct PitchCase {
    const char* name;
    int mode;
    int fixed;
    int difference; // D
    const char* type1;
    const char* length;
    const char* bk;
    const char* bv;
    const char* yk;
    const char* yv;
    Expect expected;
};

TEST(HorizontalPitchCheck, Rules) {
    const char* only95 = "ボーダ指定無しの場合、横ピッチは、95 mm限定です";
    const char* sum0 = "横ピッチの合計が、0+n*910 になるように入力して下さい";
    const char* sum270 = "横ピッチの合計が、270+n*910 になるように入力して下さい";
    const char* minimum = "横ピッチの最小は、50 mmになるように入力して下さい";
    const char* difference = "横ピッチとボーダーの差は、20 mm以上になるようにして下さい";
    // clang-format off
    const PitchCase cases[] = {
        // name                        mode  F   D  type1  L       Bk    Bv    Yk     Yv
        {"mode 0 given",                  0, 910, 0, "",   "3000", "",   "",   "100", "",
         {"横ピッチは指定できません！", F::PitchReference}},
        {"mode 0 empty",                  0, 910, 0, "",   "3000", "",   "",   "",    "",    {""}},
        {"required by D",                 1, 910, 20, "",  "3000", "",   "",   "",    "",
         {"横ピッチを指定して下さい！", F::PitchReference}},
        {"not required without D",        1, 910, 0, "",   "3000", "",   "",   "",    "",    {""}},
        {"below minimum",                 1, 910, 0, "",   "2930", "",   "",   "40",  "100", {minimum, F::PitchReference}},
        {"variable below minimum",        1, 910, 0, "",   "2930", "",   "",   "100", "40",  {minimum, F::PitchVariable}},
        {"2F with one pitch skips sum",   1, 910, 0, "",   "1820", "",   "",   "100", "",    {""}},
        {"2F with both pitches",          1, 910, 0, "",   "1820", "",   "",   "100", "100", {sum0, F::PitchReference}},
        {"long with one pitch",           1, 910, 0, "",   "3000", "",   "",   "100", "",    {sum270, F::PitchReference}},
        {"sum fits",                      1, 910, 0, "",   "2930", "",   "",   "100", "100", {""}},
        {"no fixed length: no sum rule",  1, 0,   0, "",   "3000", "",   "",   "100", "100", {""}},
        {"DW without border: 100",        1, 910, 0, "DW1", "1800", "",  "50", "100", "",    {only95, F::PitchReference}},
        {"DW without borders: both 95",   1, 910, 0, "DW1", "1100", "",  "",   "95",  "95",  {""}},
        {"DW without borders: variable",  1, 910, 0, "DW1", "1800", "",  "",   "95",  "",    {only95, F::PitchVariable}},
        {"mode 2 difference",             2, 910, 20, "",  "2930", "90", "",   "100", "100", {difference, F::PitchReference}},
        {"mode 2 difference variable",    2, 910, 20, "",  "2930", "",   "90", "100", "100", {difference, F::PitchVariable}},
        {"mode 1 no difference rule",     1, 910, 0, "",   "2930", "90", "",   "100", "100", {""}},
    };
    // clang-format on
    for (const auto& c : cases) {
        auto part = wallPart();
        part.type1 = c.type1;
        part.rules.pitchMode = c.mode;
        part.rules.horizontalPitchFixedLength = c.fixed;
        part.rules.minHorizontalPitch = 50;
        part.rules.minHorizontalPitchLessBorder = c.difference;
        tavel::test::ScriptedPrompter prompter;
        auto result = checkHorizontalPitch(row({{F::Length, c.length},
                                                {F::BorderReference, c.bk},
                                                {F::BorderVariable, c.bv},
                                                {F::PitchReference, c.yk},
                                                {F::PitchVariable, c.yv}}),
                                           contextOf(part), prompter);
        expectResult(result, c.expected, c.name);
        // No case here reaches a question, so none of them may use the prompter.
        EXPECT_TRUE(prompter.asked().empty()) << c.name;
    }
}

// Both cases end in a Yes/No warning rather than an error. Yes makes the check pass. No fails it
// with asked set and the focus on the reference pitch.
TEST(HorizontalPitchCheck, QuestionsAcceptWithYesAndFailWithNo) {
    struct Case {
        const char* name;
        const char* type1;
        int difference;
        const char* length;
        const char* bk;
        const char* yk;
        const char* question;
    };
    const Case cases[] = {
        {"split stone", "DW1", 0, "2930", "50", "100",
         "指定された横ピッチ/ボーダーでは、割り石加工ができません。\r\rよろしいですか？"},
        {"first hill", "", 60, "1800", "50", "100",
         "指定された横ピッチ/ボーダーにより、第１山が破損する恐れがあります。\r\rよろしいですか？"},
    };
    for (const auto& c : cases) {
        auto part = wallPart();
        part.type1 = c.type1;
        part.rules.pitchMode = 1;
        part.rules.horizontalPitchFixedLength = 910;
        part.rules.minHorizontalPitch = 50;
        part.rules.minHorizontalPitchLessBorder = c.difference;
        const bool both = std::string(c.type1) == "DW1";
        auto e = row({{F::Length, c.length},
                      {F::BorderReference, c.bk},
                      {F::BorderVariable, both ? "50" : ""},
                      {F::PitchReference, c.yk},
                      {F::PitchVariable, both ? "100" : ""}});
        auto ctx = contextOf(part);
        std::vector<SizeField> cursor;
        ctx.placeCursor = [&](SizeField f) { cursor.push_back(f); };

        tavel::test::ScriptedPrompter yes;
        yes.then(Answer::Yes);
        EXPECT_FALSE(checkHorizontalPitch(e, ctx, yes)) << c.name;
        ASSERT_EQ(yes.asked().size(), 1u) << c.name;
        EXPECT_EQ(yes.asked()[0].text, c.question);
        EXPECT_EQ(yes.asked()[0].kind, MessageKind::Warning);
        EXPECT_EQ(yes.asked()[0].buttons, base::Buttons::YesNo);

        tavel::test::ScriptedPrompter no;
        no.then(Answer::No);
        auto result = checkHorizontalPitch(e, ctx, no);
        ASSERT_TRUE(result) << c.name;
        EXPECT_TRUE(result->asked);
        EXPECT_EQ(result->focus, F::PitchReference);
        // The cursor is placed on the reference pitch in both runs, so the Yes run moves it too.
        EXPECT_EQ(cursor, (std::vector<SizeField>{F::PitchReference, F::PitchReference}));
    }
}

TEST(AnchorMomentCheck, WallPanelWorkedByHand) {
    // a = b = 0.3, l = 2.4, q = 1800:
    // V1 = (5.76 + 0.01 − 0.09 + 0.48) × 1080 ÷ 2 ÷ 2.4 = 6.16 × 225 = 1386
    // Y = 0.22² + 2 × 2.48 × 0.22 = 1.1396
    // RA = 1386 + (0.0064 + 1.1396 − 0.01 + 0.384 − 0.48) × 2376 ÷ 4.8 = 1386 + 1.04 × 495
    // RB = (2.7² − 0.3²) × 1080 ÷ 4.8 = 7.2 × 225
    const double ra = 1386 + 1.04 * 495;
    const double rb = 7.2 * 225;
    // Length 3000 with anchors of 300 and 300 leaves l = 3.0 − 0.3 − 0.3 = 2.4.
    AnchorMoment m = anchorMomentCheck('V', "0021", 3000, 300, 300, 1800, 100);
    ASSERT_TRUE(m.computed);
    EXPECT_NEAR(m.ra, ra, 1e-6);
    EXPECT_NEAR(m.rb, rb, 1e-6);
    EXPECT_EQ(m.pa, 2800); // other 002 codes, t 100, q below 1900
    EXPECT_TRUE(m.ok);
    // K6 = 3.412; D1 = √(3.412 + 4.8 × 2800 ÷ 3960 ÷ 0.6) − 2.4 = 0.611 → 610, capped at 600;
    // D2 = √(0.0064 + 4.8 × 2800 ÷ 1800 ÷ 0.6) − 2.4 = 1.128 → 1120, capped at 600.
    EXPECT_EQ(m.d1, 600);
    EXPECT_EQ(m.d2, 600);
    EXPECT_EQ(m.r, 600);

    AnchorMoment paf = anchorMomentCheck('V', "0023", 3000, 300, 300, 1800, 100);
    EXPECT_EQ(paf.pa, 2000); // 0023 at q ≥ 1700
    // Here ra = 1386 + 1.04 × 495 = 1900.8, which stays within pa 2000.
    EXPECT_TRUE(paf.ok);     // 1900.8 ≤ 2000
    // D1 = √(3.412 + 4.8 × 2000 ÷ 3960 ÷ 0.6) − 2.4 = 0.3299 → 320
    EXPECT_EQ(paf.d1, 320);
    EXPECT_EQ(paf.r, 320);

    AnchorMoment h = anchorMomentCheck('H', "0021", 3000, 300, 300, 1800, 100);
    EXPECT_EQ(h.pa, 2800); // other 002 codes, H, q below 2200
    EXPECT_TRUE(h.ok);
    // Letter R has no tabled value, like P in the table test below, so the check does not hold.
    AnchorMoment other = anchorMomentCheck('R', "0021", 3000, 300, 300, 1800, 100);
    EXPECT_FALSE(other.ok);
}

TEST(AnchorMomentCheck, ShortAnchorUsesRbAndNothingToDivideByPasses) {
    // a = 0.1: RA is taken as RB = ((2.8 + 0.1)² − 0.1²) × 1080 ÷ 5.6
    AnchorMoment m = anchorMomentCheck('V', "0021", 3000, 100, 100, 1800, 100);
    EXPECT_NEAR(m.ra, (2.9 * 2.9 - 0.01) * 1080 / 5.6, 1e-6);
    EXPECT_EQ(m.ra, m.rb);

    // At length 600 the span is 600 − 300 − 300 = 0, and at 500 it is negative; q is 0 in the
    // third case. Nothing is computed, and the check holds.
    for (auto [length, q] : {std::pair{600, 1800}, {500, 1800}, {3000, 0}}) {
        AnchorMoment none = anchorMomentCheck('V', "0021", length, 300, 300, q, 100);
        EXPECT_FALSE(none.computed) << length << " " << q;
        EXPECT_TRUE(none.ok);
    }
}

TEST(AllowableAnchorReaction, Table) {
    struct Case {
        const char* code;
        char letter;
        int t, q, pa;
    };
    // One-step boundaries are tested on purpose: 0023 at q 1700 gives 2000, 0024 at 1699 gives
    // 2400, 0026 H at 2199 gives 2800. Some codes use q 0, and 0011 V at t 80 or letter P give 0.
    const Case cases[] = {
        {"0023", 'V', 100, 1700, 2000}, {"0024", 'V', 100, 1699, 2400},
        {"0023", 'V', 125, 1900, 2400}, {"0023", 'V', 150, 1800, 3300},
        {"0021", 'V', 150, 2300, 4200}, {"0021", 'V', 120, 1800, 3300},
        {"0023", 'H', 100, 2100, 2000}, {"0023", 'H', 150, 2500, 2800},
        {"0026", 'H', 100, 2199, 2800}, {"0026", 'H', 150, 2600, 4200},
        {"0013", 'V', 120, 0, 5000},    {"0011", 'H', 150, 0, 7500},
        {"0011", 'V', 100, 0, 5000},    {"0051", 'V', 80, 0, 4000},
        {"0011", 'V', 80, 0, 0},        {"0021", 'P', 100, 1800, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(allowableAnchorReaction(c.code, c.letter, c.t, c.q), c.pa)
            << c.code << c.letter << c.t << " " << c.q;
}

// A wall part with anchors on both sides (mode 2), anchors 100-600, spans 1500-3000.
project::PartRecord anchorPart() {
    auto part = wallPart();
    part.productCode = "0301"; // no structural limit
    part.rules.anchorMode = 2;
    part.rules.anchorMin = 100;
    part.rules.anchorMax = 600;
    return part;
}

struct AnchorCase {
    const char* name;
    const char* length;
    const char* a1;
    const char* a2;
    Expect expected;
};

TEST(AnchorCheck, RangePitchModeSpacing) {
    const char* range = "アンカーは 100～600 の範囲で入力してください";
    const char* pitch = " 5 ピッチで入力してください";
    const char* spacing = "アンカー間は、1500～3000 の範囲で入力して下さい";
    // clang-format off
    const AnchorCase cases[] = {
        {"fits",                       "3000", "300", "300", {""}},
        {"reference below",            "3000", "50",  "300", {range, F::AnchorReference}},
        {"variable above",             "3000", "300", "700", {range, F::AnchorVariable}},
        {"pitch",                      "3000", "303", "300", {pitch, F::AnchorReference}},
        {"pitch variable",             "3000", "300", "302", {pitch, F::AnchorVariable}},
        {"mode 2 needs both",          "3000", "300", "",
         {"アンカー寸法をどちらも必ず入力してください", F::AnchorReference}},
        {"span too long",              "4000", "300", "300", {spacing, F::AnchorReference}},
        {"span too short",             "2000", "300", "300", {spacing, F::AnchorReference}},
        {"short panel uses minimum 2", "1000", "200", "200", {""}},
    };
    // clang-format on
    for (const auto& c : cases) {
        auto part = anchorPart();
        auto e =
            row({{F::Length, c.length}, {F::AnchorReference, c.a1}, {F::AnchorVariable, c.a2}});
        expectResult(checkAnchor(e, contextOf(part)), c.expected, c.name);
    }
}

TEST(AnchorCheck, ConditionsAndModes) {
    struct Case {
        const char* name;
        const char* condition;
        int mode;
        const char* projectCondition;
        const char* a1;
        const char* a2;
        Expect expected;
    };
    // clang-format off
    const Case cases[] = {
        // name                condition mode project  A1     A2
        {"spandrel",           "2", 2, "00", "300", "90",
         {"※腰壁でアンカー可変95mm以下の指定はできません！", F::AnchorVariable}},
        {"lintel",             "3", 2, "00", "100", "300",
         {"※まぐさでアンカー基準110mm以下の指定はできません！", F::AnchorReference}},
        {"no anchors allowed", "0", 0, "00", "",    "300",
         {"アンカーは指定できません！", F::AnchorReference}},
        {"mode 0 empty",       "0", 0, "00", "",    "",    {""}},
        {"mode 1 both",        "0", 1, "00", "300", "300",
         {"アンカー寸法の基準、可変のどちらかを必ず入力してください", F::AnchorReference}},
        {"mode 3 none",        "0", 3, "00", "",    "",
         {"アンカー寸法を入力してください", F::AnchorReference}},
        {"mode 3 one",         "0", 3, "00", "",    "600", {""}},
        // Fixed-rule projects: pitch 1 and no mode rule.
        {"fixed project",      "0", 2, "11", "303", "",    {""}},
    };
    // clang-format on
    for (const auto& c : cases) {
        auto part = anchorPart();
        part.condition = c.condition;
        part.rules.anchorMode = c.mode;
        part.projectCondition = c.projectCondition;
        part.rules.maxSupportSpan = 3000;
        part.rules.maxLength = 4000;
        auto e = row({{F::Length, "3000"}, {F::AnchorReference, c.a1}, {F::AnchorVariable, c.a2}});
        auto result = checkAnchor(e, contextOf(part));
        expectResult(result, c.expected, c.name);
        // The messages starting with ※ are raised as warnings, not errors.
        if (result && std::string(c.expected.message).starts_with("※")) {
            EXPECT_EQ(result->kind, MessageKind::Warning);
        }
    }
}

// With one anchor of 100 at length 4000, the span message adds the overhang limit. Setting
// skipFlag lets the same row pass.
TEST(AnchorCheck, SingleAnchorSpacingIsSkippedDuringCheckAll) {
    auto part = anchorPart();
    part.rules.anchorMode = 3;
    part.rules.maxLength = 4000; // overhang 1000
    auto e = row({{F::Length, "4000"}, {F::AnchorReference, "100"}});
    auto ctx = contextOf(part);
    auto result = checkAnchor(e, ctx);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, "アンカー間が、1500～3000 の範囲になるように入力して下さい\r【持ち出"
                               "し： 1000 mm以下】");
    ctx.skipFlag = true;
    EXPECT_FALSE(checkAnchor(e, ctx));
}

TEST(AnchorCheck, Bands) {
    auto part = anchorPart();
    part.rules.anchorBandMin = 110;
    part.rules.anchorBandMax = 150;
    part.rules.anchorBandMode = 2;
    auto ctx = contextOf(part);
    const char* choice = "アンカーは 110 か 150 で入力してください";
    const char* mixed = "ＰＡパネルは長辺、短辺の混在注文は出来ません！";
    // PA panels: short-side values only together.
    auto mixedRow =
        row({{F::Length, "3000"}, {F::AnchorReference, "110"}, {F::AnchorVariable, "300"}});
    // Band 110 with 300 on the other side fails with the band choice. 110 with 150 passes.
    expectResult(checkAnchor(mixedRow, ctx), {choice, F::AnchorVariable}, "110 with 300");
    auto shortSides =
        row({{F::Length, "3000"}, {F::AnchorReference, "110"}, {F::AnchorVariable, "150"}});
    EXPECT_FALSE(checkAnchor(shortSides, ctx));
    // A zero anchor is not exempt from the range in band mode 2.
    auto zero = row({{F::Length, "3000"}, {F::AnchorReference, "300"}});
    // An empty variable field in band mode 2 is still range-checked, and the focus goes to it.
    expectResult(checkAnchor(zero, ctx),
                 {"アンカーは 100～600 の範囲で入力してください", F::AnchorVariable}, "zero");

    // The first row decides long or short sides for the whole part.
    ctx.firstRowAnchorReference = 110;
    ctx.firstRowAnchorVariable = 150;
    auto longSides =
        row({{F::Length, "3000"}, {F::AnchorReference, "300"}, {F::AnchorVariable, "300"}});
    expectResult(checkAnchor(longSides, ctx), {mixed, F::AnchorVariable}, "long after short");
    ctx.firstRowAnchorReference = 300;
    ctx.firstRowAnchorVariable = 300;
    expectResult(checkAnchor(shortSides, ctx), {mixed, F::AnchorVariable}, "short after long");
    EXPECT_FALSE(checkAnchor(longSides, ctx));

    // Band mode 1 forbids the values between band max and band min.
    part.rules.anchorBandMode = 1;
    part.rules.anchorBandMin = 200;
    part.rules.anchorBandMax = 150;
    auto inBand =
        row({{F::Length, "3000"}, {F::AnchorReference, "300"}, {F::AnchorVariable, "180"}});
    expectResult(checkAnchor(inBand, ctx),
                 {"アンカーは 100～600 の範囲で入力してください", F::AnchorVariable}, "band 1");
}

TEST(AnchorCheck, BsAnchorCorner) {
    auto part = anchorPart();
    part.productCode = "0362";
    part.rules.anchorMode = 3;
    auto e = row({{F::Length, "3000"}, {F::AnchorReference, "100"}, {F::AnchorVariable, "1400"}});
    part.rules.anchorMax = 1400;
    // Product 0362 with reference 100 is refused. Reference 90 passes once the range allows 90 and
    // 1410.
    expectResult(checkAnchor(e, contextOf(part, 4)),
                 {"ＢＳアンカーコーナーの基準側は90mmです｡", F::AnchorReference}, "0362");
    e[F::AnchorReference] = "90";
    e[F::AnchorVariable] = "1410";
    part.rules.anchorMin = 90;
    part.rules.anchorMax = 1410;
    EXPECT_FALSE(checkAnchor(e, contextOf(part, 4)));
}

TEST(AnchorCheck, StructuralLimitCapsAndSearches) {
    auto part = anchorPart();
    part.productCode = "0023";
    part.allowableNegativeLoad = 2000;
    part.rules.maxSupportSpan = 3000;
    part.rules.minSupportSpan1 = 1500;
    // Anchors beyond 6t are cut to 600 in both fields.
    auto capped =
        row({{F::Length, "3000"}, {F::AnchorReference, "700"}, {F::AnchorVariable, "100"}});
    // checkAnchor writes the cut value back into the row, so capped is changed by the call itself.
    auto result = checkAnchor(capped, contextOf(part));
    EXPECT_EQ(capped[F::AnchorReference], "600");
    EXPECT_EQ(capped[F::AnchorVariable], "100");
    // 600/100 at q 2000: RA ≈ 3021 > Pa 2000. The search keeps 100 on one side and tries
    // 320, 310, … on the other; the first distance that holds, 190, becomes the maximum.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, "アンカーは 100～190 の範囲で入力してください");
    EXPECT_EQ(result->focus, F::AnchorReference);

    // 150 and 150 at q 2000 stay within Pa 2000, so this row passes.
    auto held = row({{F::Length, "3000"}, {F::AnchorReference, "150"}, {F::AnchorVariable, "150"}});
    EXPECT_FALSE(checkAnchor(held, contextOf(part)));
}

} // namespace
} // namespace tavel::orders
