// Width, length, joint, count, drawing and second-width checks, and the order in which a row
// is checked when it is registered.
#include "orders/size_rules.h"

#include <gtest/gtest.h>

#include "../project/scripted_prompter.h"
#include "size_test_util.h"

namespace tavel::orders {
namespace {

using base::MessageKind;
using base::sj;
using sizetest::contextOf;
using sizetest::plainRow;
using sizetest::row;
using sizetest::wallPart;

// One width check case. passes is true when checkWidth must return no failure.
struct WidthCase {
    const char* code;
    int category;
    const char* width;
    bool passes;
};

// With the wall limits 300–600 and pitch 100, a width passes only if width − 300 is a multiple of
// 100. So 400 passes, 455 fails and 299 is below the minimum. Product 0091 also accepts 455 and
// 303, but 350 still fails for it.
TEST(WidthCheck, RangeAndPitchWithTheSpecialWidthsOf0091) {
    const WidthCase cases[] = {
        {"0001", 0, "400", true},
        {"0001", 0, "455", false},
        {"0091", 0, "455", true},
        {"0091", 0, "303", true},
        {"0091", 0, "606", false}, // 606 is above the maximum
        {"0091", 0, "350", false},
        {"0001", 0, "299", false},
        {"0001", 0, "600", true},
        // Corners: |max − w| must be a multiple of the pitch.
        {"0301", 4, "400", true},  // max − 2 × pitch
        {"0301", 4, "450", false}, // max − 150
    };
    for (const auto& c : cases) {
        auto part = wallPart();
        part.productCode = c.code;
        // contextOf keeps the address of part, so part must stay alive while ctx is used. Both
        // live for one loop pass.
        auto ctx = contextOf(part, c.category);
        auto result = checkWidth(row({{SizeField::Width, c.width}}), ctx);
        // Stream the code and width so a failing case can be identified in the loop output.
        EXPECT_EQ(!result.has_value(), c.passes) << c.code << " " << c.width;
        if (result) {
            EXPECT_EQ(result->focus, SizeField::Width);
            EXPECT_EQ(result->kind, MessageKind::Error);
        }
    }
}

TEST(WidthCheck, Messages) {
    auto part = wallPart();
    // The panel message takes the range and pitch from the part rules: 300, 600 and 100.
    auto panel = checkWidth(row({{SizeField::Width, "455"}}), contextOf(part));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->message, "巾の寸法が不正です\r300～600  ﾋﾟｯﾁ[100]");
    // Category 4 adds the corner line, which names the maximum 600. For width 450, 600 − 450 =
    // 150, and 150 is not a multiple of the pitch 100.
    auto corner = checkWidth(row({{SizeField::Width, "450"}}), contextOf(part, 4));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->message, "巾の寸法が不正です\r300～600  ﾋﾟｯﾁ[100]\r600－巾 "
                               "の値がピッチで割り切れる数値を入力してください");
}

// Lengths use 1000–4000 with pitch 10. 999 is too short, 4010 is too long, and 3005 − 1000 = 2005
// is not a multiple of 10. All three give the same range message.
TEST(LengthCheck, RangeAndPitch) {
    auto part = wallPart();
    auto ctx = contextOf(part);
    for (const char* bad : {"999", "4010", "3005"}) {
        auto e = row({{SizeField::Length, bad}});
        auto result = checkLength(e, ctx);
        ASSERT_TRUE(result) << bad;
        EXPECT_EQ(result->message, "長さ①の寸法が不正です\r1000～4000  ﾋﾟｯﾁ[10]");
        EXPECT_EQ(result->focus, SizeField::Length);
    }
    auto e = row({{SizeField::Length, "3000"}});
    EXPECT_FALSE(checkLength(e, ctx));
}

// For product 0019 with a top board, checkLength gets its maximum from the bayWindow callback. It
// passes the part's allowable loads, 1200 and 1800, and the row width 450, and reads the returned
// text 2500 as the limit.
TEST(LengthCheck, TopBoardAgainstTheBayWindowMaximum) {
    auto part = wallPart();
    part.productCode = "0019";
    auto ctx = contextOf(part);
    int seenPositive = 0, seenNegative = 0, seenWidth = 0;
    // ctx is a copy, so the lookup installed here applies only to this test's context.
    ctx.bayWindow = [&](int positive, int negative, int width) {
        seenPositive = positive;
        seenNegative = negative;
        seenWidth = width;
        return std::string("2500");
    };
    auto e = row({{SizeField::Width, "450"}, {SizeField::Length, "2600"}});
    e.topBoard = true;
    auto result = checkLength(e, ctx);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, "最大長さを超えています。\r\r[ 2500 ] 以下");
    EXPECT_EQ(seenPositive, 1200);
    EXPECT_EQ(seenNegative, 1800);
    EXPECT_EQ(seenWidth, 450);
    e[SizeField::Length] = "2500";
    // A length equal to the returned maximum passes, so the limit is inclusive.
    EXPECT_FALSE(checkLength(e, ctx));
    e.topBoard = false; // without the top board the lookup is not consulted
    e[SizeField::Length] = "3000";
    EXPECT_FALSE(checkLength(e, ctx));
}

// spanAfter is the Span text expected after the check, because checkLength may clear that field.
struct SpanCase {
    const char* length;
    const char* span;
    bool warns;
    const char* spanAfter;
};

// Take L as the length, S as the given span and s as maxSupportSpan (3000). The cases warn when no
// span is given and L > s, when L − S > 1000, or when the span read is above s. When L ≤ S the
// span text is cleared.
TEST(LengthCheck, RoofSpanWarning) {
    auto part = wallPart();
    part.partName = "R1001";
    part.projectCondition = "00";
    part.rules.maxSupportSpan = 3000;
    part.rules.maxLength = 4000;
    auto ctx = contextOf(part);
    const SpanCase cases[] = {
        {"3500", "", true, ""},          // no span given, L > s
        {"3500", "3000", false, "3000"}, // overhang 500 ≤ 1000
        {"3500", "2000", true, "2000"},  // overhang 1500 > 1000
        {"3500", "3500", true, ""},      // emptied, but the span read (3500) is above s
        {"2500", "2800", false, ""},     // L ≤ S: the span field is emptied
        {"2500", "", false, ""},         // L ≤ s
        {"2500", "3100", true, ""},      // S > s (and emptied as L ≤ S)
    };
    for (const auto& c : cases) {
        auto e = row({{SizeField::Length, c.length}, {SizeField::Span, c.span}});
        auto result = checkLength(e, ctx);
        EXPECT_EQ(result.has_value(), c.warns) << c.length << "/" << c.span;
        // The row is passed by reference, so the Span field is checked again after the call to see
        // what checkLength left in it.
        EXPECT_EQ(e[SizeField::Span], c.spanAfter) << c.length << "/" << c.span;
        if (result) {
            EXPECT_EQ(result->message, "支点間距離注意！\rパネルの取り付けを確認し、支点間を入力し"
                                       "て下さい\r【持ち出し： 1000 mm以下】");
            EXPECT_EQ(result->focus, SizeField::Span);
            EXPECT_EQ(result->kind, MessageKind::Error);
        }
    }
}

// ctx points at part, so each edit to part below changes what the next checkLength call sees
// without building a new context. Only the project condition and the name change between checks:
// "10" suppresses the warning and "02" does not. With the name V1001 in place of R1001 there is no
// warning.
TEST(LengthCheck, SpanWarningOnlyForRoofsOfPlainProjectsAndNeverWithTheSkipFlag) {
    auto part = wallPart();
    part.partName = "R1001";
    auto ctx = contextOf(part);
    auto e = row({{SizeField::Length, "3500"}});
    EXPECT_TRUE(checkLength(e, ctx));
    ctx.skipFlag = true;
    EXPECT_FALSE(checkLength(e, ctx));
    ctx.skipFlag = false;
    part.projectCondition = "10";
    EXPECT_FALSE(checkLength(e, ctx));
    part.projectCondition = "02";
    EXPECT_TRUE(checkLength(e, ctx));
    part.partName = "V1001";
    EXPECT_FALSE(checkLength(e, ctx));
}

// focus is compared only for failing cases. Passing cases leave it as Joint, which is not checked.
struct JointCase {
    const char* name;
    int category;
    const char* productName;
    const char* type1;
    const char* type2;
    const char* condition;
    const char* joint;
    const char* width;
    const char* message; // empty: passes
    SizeField focus;
};

// Every failure here is a Warning. A panel of category 0 needs a joint, and a plain corner must
// have none. Under condition "1", joint QQ rejects width 600 and puts the focus on Width, but
// accepts 570. A BS corner accepts only BB or EE. type2 ABCDC needs an E on one side. type1 DW1
// rejects an L on either side.
TEST(JointCheck, Rules) {
    const JointCase cases[] = {
        {"plain", 0, "ソレア", "", "", "0", "TT", "600", "", SizeField::Joint},
        {"empty panel joint", 0, "ソレア", "", "", "0", "", "600", "目地を入力してください",
         SizeField::Joint},
        {"QQ at 570", 0, "ソレア", "", "", "1", "QQ", "570", "", SizeField::Joint},
        {"QQ at 600", 0, "ソレア", "", "", "1", "QQ", "600",
         "QQ目地の場合、巾600は指定できません！", SizeField::Width},
        {"QQ without condition", 0, "ソレア", "", "", "0", "QQ", "600", "", SizeField::Joint},
        {"plain corner", 4, "コーナー", "", "", "", "", "600", "", SizeField::Joint},
        {"corner with joint", 4, "コーナー", "", "", "", "TT", "600", "目地は指定できません！",
         SizeField::Joint},
        {"BS corner BB", 4, "ＢＳコーナー", "", "", "", "BB", "600", "", SizeField::Joint},
        {"BS corner EE", 4, "ＢＳコーナー", "", "", "", "EE", "600", "", SizeField::Joint},
        {"BS corner TT", 4, "ＢＳコーナー", "", "", "", "TT", "600",
         "ＢＳコーナーは、ＢＢ／ＥＥ以外指定できません！", SizeField::Joint},
        {"BS corner empty", 4, "ＢＳコーナー", "", "", "", "", "600",
         "ＢＳコーナーは、ＢＢ／ＥＥ以外指定できません！", SizeField::Joint},
        {"flat corner TT", 0, "ソレア", "", "ABCDC", "0", "TT", "600",
         "フラットコーナー目地エラー\r（片側は　”Ｅ”　目地を指定して下さい！）", SizeField::Joint},
        {"flat corner TE", 0, "ソレア", "", "ABCDC", "0", "TE", "600", "", SizeField::Joint},
        {"100 fashion LT", 0, "ソレア", "DW1", "", "0", "LT", "600",
         "目地入力エラー\r１００厚ファッションで ”Ｌ” は指定できません！", SizeField::Joint},
        {"100 fashion TL", 0, "ソレア", "DW1", "", "0", "TL", "600",
         "目地入力エラー\r１００厚ファッションで ”Ｌ” は指定できません！", SizeField::Joint},
        {"100 plain TL", 0, "ソレア", "", "", "0", "TL", "600", "", SizeField::Joint},
    };
    for (const auto& c : cases) {
        auto part = wallPart();
        part.productName = sj(c.productName);
        part.type1 = c.type1;
        part.type2 = c.type2;
        part.condition = c.condition;
        auto ctx = contextOf(part, c.category);
        auto result =
            checkJoint(row({{SizeField::Joint, c.joint}, {SizeField::Width, c.width}}), ctx);
        if (std::string(c.message).empty()) {
            // gtest evaluates the streamed text only when the expectation fails, that is, when
            // result holds a value. So result-> is reached only in that case.
            EXPECT_FALSE(result) << c.name << ": " << result->message;
            continue;
        }
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->message, c.message) << c.name;
        EXPECT_EQ(result->focus, c.focus) << c.name;
        EXPECT_EQ(result->kind, MessageKind::Warning) << c.name;
    }
}

// Builds a joint shape table with columns T2 and N1. " QQ " carries surrounding spaces, row 2 has
// an empty N1 and row 4 an empty T2. These cover trimming and empty cells.
project::MasterRows jointRows() {
    project::MasterRows rows;
    rows.columns = {"ID", "T2", "N1"};
    rows.rows = {{"1", "TT", "TT"}, {"2", "TE", ""}, {"3", " QQ ", "QQ"}, {"4", "", "EE"}};
    return rows;
}

TEST(JointCheck, ShapeTableColumnAndN1) {
    JointTable table(jointRows());
    auto part = wallPart();
    // rules.jointType chooses the table column. Here "t2" is expected to match "T2".
    part.rules.jointType = "t2"; // column names ignore case
    auto ctx = contextOf(part);
    ctx.joints = &table;
    EXPECT_FALSE(checkJoint(row({{SizeField::Joint, "TE"}}), ctx));
    auto result = checkJoint(row({{SizeField::Joint, "EE"}}), ctx);
    ASSERT_TRUE(result);
    // The allowed list comes from column T2: row 3's QQ appears trimmed, row 4's empty cell is
    // skipped, and each entry is followed by ", ". This failure is an Error, not a Warning.
    EXPECT_EQ(result->message, "目地形状エラー\rTT, TE, QQ, ");
    EXPECT_EQ(result->kind, MessageKind::Error);

    // Once fashionCode is set to N1, column N1 decides. TE's N1 cell is empty, so TE is now
    // refused, while EE from row 4 is allowed.
    part.rules.fashionCode = "N1";
    result = checkJoint(row({{SizeField::Joint, "TE"}}), ctx);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, "目地形状エラー\rTT, QQ, EE, ");
    EXPECT_FALSE(checkJoint(row({{SizeField::Joint, "TT"}}), ctx));

    // Because fashionCode is still N1 at this point, the expected message for T9 is the empty
    // list.
    part.rules.jointType = "T9"; // a type that names no column allows nothing
    result = checkJoint(row({{SizeField::Joint, "TT"}}), ctx);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, "目地形状エラー\r");
}

// An empty count passes and −1 fails. Drawing 6 passes and 7 fails.
TEST(SmallChecks, CountDrawingAndSecondWidth) {
    EXPECT_FALSE(checkCount(row({{SizeField::Count, ""}})));
    auto count = checkCount(row({{SizeField::Count, "-1"}}));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->message, "枚数を入力してください");
    EXPECT_EQ(count->focus, SizeField::Count);

    EXPECT_FALSE(checkDrawing(row({{SizeField::Drawing, "6"}})));
    auto drawing = checkDrawing(row({{SizeField::Drawing, "7"}}));
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->message, "図面は 0～6 の範囲で入力してください");
    EXPECT_EQ(drawing->focus, SizeField::Drawing);

    auto part = wallPart();
    part.productCode = "0371";
    auto ctx = contextOf(part, 4);
    // For corner product 0371, an empty second width fails, as do 149 and 201, while 200 passes.
    for (const char* bad : {"", "149", "201"}) {
        auto e = row({{SizeField::Span, bad}});
        auto result = checkSecondWidth(e, ctx);
        ASSERT_TRUE(result) << bad;
        EXPECT_EQ(result->message, "巾②の寸法が不正です");
        EXPECT_EQ(result->focus, SizeField::Span);
    }
    auto ok = row({{SizeField::Span, "200"}});
    EXPECT_FALSE(checkSecondWidth(ok, ctx));
    // ctx still points at part, so switching the product to 0301 affects the same corner context.
    // There, a second width is cleared rather than checked.
    part.productCode = "0301";
    auto cleared = row({{SizeField::Span, "180"}});
    EXPECT_FALSE(checkSecondWidth(cleared, ctx));
    EXPECT_EQ(cleared[SizeField::Span], "");
    auto panel = row({{SizeField::Span, "180"}});
    // With category 0 instead of 4, checkSecondWidth leaves the span text alone.
    EXPECT_FALSE(checkSecondWidth(panel, contextOf(part, 0)));
    EXPECT_EQ(panel[SizeField::Span], "180"); // the panels' span stays
}

// Each case breaks two checks that are neighbours in the running order and expects the earlier one
// to be reported. This fixes the order: width, length, joint, count, border, horizontal pitch,
// drawing, anchor. The wall part has no border, pitch or anchor rules, so any reference value
// there fails.
TEST(Registration, ChecksRunInOrderAndStopAtTheFirstFailure) {
    auto part = wallPart();
    auto ctx = contextOf(part);
    tavel::test::ScriptedPrompter prompter;
    struct Case {
        SizeEntry entry;
        SizeCheck failing;
    };
    // Copies plainRow, which passes every check, and overwrites only the listed fields.
    auto broken = [](std::initializer_list<std::pair<SizeField, const char*>> changes) {
        SizeEntry e = plainRow();
        for (const auto& [f, text] : changes)
            e[f] = text;
        return e;
    };
    const Case cases[] = {
        {broken({{SizeField::Width, "455"}, {SizeField::Length, "1"}}), SizeCheck::Width},
        {broken({{SizeField::Length, "1"}, {SizeField::Joint, ""}}), SizeCheck::Length},
        {broken({{SizeField::Joint, ""}, {SizeField::Count, "-1"}}), SizeCheck::Joint},
        {broken({{SizeField::Count, "-1"}, {SizeField::BorderReference, "50"}}), SizeCheck::Count},
        {broken({{SizeField::BorderReference, "50"}, {SizeField::PitchReference, "50"}}),
         SizeCheck::Border},
        {broken({{SizeField::PitchReference, "50"}, {SizeField::Drawing, "9"}}),
         SizeCheck::HorizontalPitch},
        {broken({{SizeField::Drawing, "9"}, {SizeField::AnchorReference, "100"}}),
         SizeCheck::Drawing},
        {broken({{SizeField::AnchorReference, "100"}}), SizeCheck::Anchor},
    };
    for (const auto& c : cases) {
        SizeEntry e = c.entry;
        auto result = runRegistrationChecks(e, ctx, prompter);
        ASSERT_TRUE(result);
        // checkName gives a readable label for the expected check when a case fails.
        EXPECT_EQ(result->check, c.failing) << checkName(c.failing);
    }
    SizeEntry good = plainRow();
    EXPECT_FALSE(runRegistrationChecks(good, ctx, prompter));
    // The prompter must never have been asked. No check needs a question for the plain row.
    EXPECT_TRUE(prompter.asked().empty());

    // The corner context reuses part with product 0371. The joint is cleared because a corner
    // refuses one. Width 600 passes the corner rule, since 600 − 600 = 0. The empty span then
    // fails the second-width check.
    part.productCode = "0371";
    auto corner = contextOf(part, 4);
    SizeEntry w2 = plainRow();
    w2[SizeField::Joint] = "";
    auto result = runRegistrationChecks(w2, corner, prompter);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->check, SizeCheck::SecondWidth);
}

} // namespace
} // namespace tavel::orders
