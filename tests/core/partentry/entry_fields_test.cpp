/*
 * Tests the free functions shared by part entry screens: use-code normalisation, delivery date and
 * time rules, the fallbacks coded fields take on leave, reversal, thickness and load lists, order
 * ids, truck class slots, and the dialog rules for fashion type kinds, use codes, times, joint
 * types and the daily detail password. Most checks run a table of typed input against the expected
 * output. No check reads fixture files; the order-id test uses a fake clock and an in-memory
 * project.
 */
#include "partentry/entry_fields.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "partentry/part_dialogs.h"
#include "project/identifiers.h"

namespace tavel::partentry {
namespace {

using base::sj;

TEST(EntryFields, UseCodeNormalisation) {
    struct Case {
        const char* typed;
        const char* code;
    } cases[] = {
        {"V12", "V0012"}, {"R", "R0000"},    {"v1", "V0001"},    {"H12345", "H2345"},
        {"", ""},         {" P7 ", "P0007"}, {"VL001", "VL001"}, {"L3", "L0003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseUseCode(c.typed), c.code) << c.typed;
    // Product 0041: the second character becomes "L".
    EXPECT_EQ(lShapedUseCode("V0001"), "VL001");
    // Normalising an L-shaped code and L-shaping it again leaves it unchanged.
    EXPECT_EQ(lShapedUseCode(normaliseUseCode("VL001")), "VL001");
}

TEST(EntryFields, DeliveryDateAndTime) {
    // The default is twenty days after the given day, as YYMMDD: 2026-02-20 plus 8 days to the end
    // of February and 12 into March gives 260312, and 2026-12-20 gives 270109.
    EXPECT_EQ(defaultDeliveryDate({2026, 2, 20, 9, 0, 0}), "260312");
    EXPECT_EQ(defaultDeliveryDate({2026, 12, 20, 9, 0, 0}), "270109");
    // 240229 passes as a leap day and 250229 does not; April has no 31st, and short strings or
    // letters fail.
    for (const char* good : {"260312", "240229", "261231"})
        EXPECT_TRUE(isPlausibleDate(good)) << good;
    for (const char* bad : {"250229", "261301", "260000", "2603", "26a312", "260431"})
        EXPECT_FALSE(isPlausibleDate(bad)) << bad;

    // A blank or empty time becomes 09:00 when the box is entered.
    EXPECT_EQ(timeOnEntry("  :  "), "09:00");
    EXPECT_EQ(timeOnEntry(""), "09:00");
    EXPECT_EQ(timeOnEntry("13:30"), "13:30");
    // Both 24:00 and 00:00 reset to 09:00, while 00:05 is kept.
    EXPECT_EQ(timeMidnightReset("24:00"), "09:00");
    EXPECT_EQ(timeMidnightReset("00:00"), "09:00");
    EXPECT_EQ(timeMidnightReset("00:05"), "00:05");

    // timeCheck returns a message only for a time it refuses; a leading-space hour passes.
    EXPECT_FALSE(timeCheck("23:59"));
    EXPECT_FALSE(timeCheck(" 9:05"));
    auto late = timeCheck("24:00");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->text, "\" 24:00 \"は指定できません！！”");
    EXPECT_EQ(late->kind, base::MessageKind::Warning);
    EXPECT_TRUE(timeCheck("10:60"));

    // isAcceptedTime accepts 24:00 even though timeCheck warns about it, and it rejects hours past
    // 24 and the blank mask.
    EXPECT_TRUE(isAcceptedTime("24:00"));
    EXPECT_TRUE(isAcceptedTime(" 9:00"));
    EXPECT_FALSE(isAcceptedTime("25:00"));
    EXPECT_FALSE(isAcceptedTime("  :  "));
}

// Each case pairs a leave rule with a typed value and the value that rule keeps; a value the rule
// rejects becomes that rule's default.
TEST(EntryFields, CodesFallBackToTheirDefaults) {
    struct Case {
        std::string (*rule)(std::string_view);
        const char* typed;
        const char* kept;
    } cases[] = {
        {truckClassOnLeave, "04", "04"},
        {truckClassOnLeave, "12", "11"},
        {truckClassOnLeave, "", "11"},
        {bareSurfaceOnLeave, "1", "1"},
        {bareSurfaceOnLeave, "9", "9"},
        {bareSurfaceOnLeave, "2", "0"},
        {unloadingBattenOnLeave, "23", "23"},
        {unloadingBattenOnLeave, "14", "00"},
        {unloadingBattenOnLeave, "3", "00"},
        {multipleUnloadingOnLeave, "3", "3"},
        {multipleUnloadingOnLeave, "00", "0"},
        {multipleUnloadingOnLeave, "4", "0"},
        {simpleMultipleUnloadingOnLeave, "3", "3"},
        {simpleMultipleUnloadingOnLeave, "9", "9"},
        {simpleMultipleUnloadingOnLeave, "12", "0"},
        {simpleMultipleUnloadingOnLeave, "", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule(c.typed), c.kept) << c.typed;

    // Batten code "01" is refused only at 100 mm; other thicknesses or codes pass without a
    // message.
    auto batten = battenCheck("01", "100");
    ASSERT_TRUE(batten);
    EXPECT_EQ(batten->text, "\"100厚で、１枚桟木は指定できません！！”");
    EXPECT_FALSE(battenCheck("01", "120"));
    EXPECT_FALSE(battenCheck("02", "100"));
}

TEST(EntryFields, ReversalFollowsTheProduct) {
    struct Case {
        const char* name;
        const char* code;
        const char* typed;
        const char* reversal;
    } cases[] = {
        {"ソレアＤＤＤ", "0011", "", "01"},
        {"ソレアＤＤＤ", "0011", "00", "00"},
        {"ソレアＤＤ特殊", "0018", "01", "00"}, // fourth code character 8
        {"ソレア", "0001", "01", "00"},         // not reversible
        {"ソレア", "0001", "", "00"},
        {"ソレアＰＡファッション", "0023", "01", "00"},
        {"トソウソレアＤＤＤ", "0017", "", "00"},
        {"ソレアＢＳ", "0061", "", "01"},
    };
    // When the box is empty, a reversible product gets "01". A non-reversible product always gets
    // "00", whatever was typed.
    for (const auto& c : cases)
        EXPECT_EQ(reversalRule(sj(c.name), c.code, c.typed), c.reversal) << c.name << c.typed;
}

TEST(EntryFields, ListsByFactoryAndUse) {
    using V = std::vector<std::string>;
    EXPECT_EQ(panelThicknesses(sj("ツバキ")), (V{"75", "100", "125", "150"}));
    EXPECT_EQ(panelThicknesses(sj("コハク")), (V{"75", "80", "100", "120", "125", "150"}));
    EXPECT_EQ(panelThicknesses(sj("アサギ")), (V{"80", "100", "120", "150"}));
    EXPECT_EQ(cornerThicknesses(sj("ナギ")), (V{"100", "125"}));
    EXPECT_EQ(cornerThicknesses(sj("ミヤビ")), (V{"100", "120", "150"}));
    // The 'R' list has ten loads and 'V' has none.
    EXPECT_EQ(fixedLoadList('R').size(), 10u);
    EXPECT_EQ(fixedLoadList('F'), (V{"2400", "3000", "3600", "4000", "4200", "4600", "5000"}));
    EXPECT_TRUE(fixedLoadList('V').empty());
    EXPECT_EQ(helpLinesOf("SangiE").size(), 3u);
    EXPECT_TRUE(helpLinesOf("BuiE").empty());
}

TEST(EntryFields, NewOrderIdsAreNeverShared) {
    project::Project p;
    base::FakeClock clock({2026, 3, 7, 10, 0, 0});
    const std::string now = project::compactTimeCode(clock.now());
    // With no parts held, the id is the compact time code of the clock's current time.
    EXPECT_EQ(newOrderId(p, clock), now);
    project::PartRecord held;
    held.orderId = now;
    ASSERT_TRUE(p.addPart(project::kCornerCategory, held));
    held.orderId = project::compactTimeCode(clock.now().addSeconds(1));
    ASSERT_TRUE(p.addPart(project::kPanelCategory, held));
    // Codes for now and now + 1 s are held by parts in two different categories, so the next free
    // code is now + 2 s.
    EXPECT_EQ(newOrderId(p, clock), project::compactTimeCode(clock.now().addSeconds(2)));

    // A new id is needed when the id is empty or the second argument is 0.
    EXPECT_TRUE(needsNewOrderId("", 3));
    EXPECT_TRUE(needsNewOrderId("abc", 0));
    EXPECT_FALSE(needsNewOrderId("abc", 1));
}

TEST(EntryFields, TruckClassGoesIntoTheSlotOfItsKind) {
    project::PartRecord r;
    r.truckClassFlatBed = "04";
    // Setting one kind clears the other slot, so truckKindOf can tell the kind from which slot is
    // filled.
    setTruckClass(r, "20", TruckKind::Other);
    EXPECT_EQ(r.truckClassFlatBed, "");
    EXPECT_EQ(r.truckClassOther, "20");
    EXPECT_EQ(truckKindOf(r), TruckKind::Other);
    EXPECT_EQ(truckClassOf(r), "20");
    setTruckClass(r, "11", TruckKind::Flat);
    EXPECT_EQ(truckKindOf(r), TruckKind::Flat);
    EXPECT_EQ(r.truckClassOther, "");
}

// --- Dialog rules ------------------------------------------------------------------------------

TEST(PartDialogs, TypeKindsByGroupFactoryAndThickness) {
    // Collects the enabled kinds among 1 to 11 together with the checked kind, so each case
    // compares both at once.
    auto kinds = [](const char* name, const char* factory, const char* thickness) {
        TypeKindChoice c = fashionTypeKinds(sj(name), sj(factory), thickness);
        std::vector<int> on;
        for (int k = 1; k <= 11; ++k)
            if (c.enabled[k])
                on.push_back(k);
        return std::pair{on, c.checked};
    };
    using K = std::vector<int>;
    // "Ｄ" is group 5 outside アサギ and ミヤビ: the two basic kinds only.
    EXPECT_EQ(kinds("ソレアＤＤＤファッション", "コハク", "120"), (std::pair{K{1, 2}, 1}));
    EXPECT_EQ(kinds("ソレアＤＤＤファッション", "アサギ", "120"),
              (std::pair{K{1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, 1}));
    // At 100 mm in the same factory, fewer kinds are enabled, and the checked kind moves to 2
    // because kind 1 is off.
    EXPECT_EQ(kinds("ソレアＤＤＤファッション", "アサギ", "100"), (std::pair{K{2, 7, 9, 11}, 2}));
    EXPECT_EQ(kinds("ソレアＰＡファッション", "ナギ", "120"), (std::pair{K{1, 2, 10}, 1}));
    EXPECT_EQ(kinds("ソレアＰＡファッション", "コハク", "120"),
              (std::pair{K{1, 2, 7, 8, 9, 11}, 1}));
    // This group enables no kind, and the checked kind is 0.
    EXPECT_EQ(kinds("トソウファッション", "アサギ", "120"), (std::pair{K{}, 0}));
    EXPECT_EQ(kinds("ソレアファッション", "ミヤビ", "100"), (std::pair{K{2}, 2}));

    EXPECT_EQ(productGroup(sj("トソウＢＳ"), sj("アサギ")), 3); // the first mark decides
    EXPECT_EQ(productGroup(sj("ソレア"), sj("アサギ")), 0);
    // The fashion flag gives the Fashion rule, while the name decides between Coating and None
    // when the flag is 0.
    EXPECT_EQ(typeRuleOf(1, sj("ソレアファッション")), TypeRule::Fashion);
    EXPECT_EQ(typeRuleOf(0, sj("ハルシーソレアＰＡ")), TypeRule::Coating);
    EXPECT_EQ(typeRuleOf(0, sj("ソレアトソウ")), TypeRule::None);
}

TEST(PartDialogs, UseCodeDialog) {
    // The code is split into letter, second character and three digits.
    UseCodeDialog d = openUseCodeDialog("V0012", 1);
    EXPECT_EQ(d.letter, 'V');
    EXPECT_EQ(d.second, "0");
    EXPECT_EQ(d.digits, "012");
    EXPECT_EQ(d.code, "V0012");
    EXPECT_EQ(useCodeText('H', d.second, d.digits), "H0012");

    // An empty code opens as VA101 for kind 1, while kind 5 forces the letter L.
    UseCodeDialog fresh = openUseCodeDialog("", 1);
    EXPECT_EQ(fresh.code, "VA101");
    UseCodeDialog corner = openUseCodeDialog("V0012", 5);
    EXPECT_EQ(corner.letter, 'L');
    // useCodeText zero-pads the digits to three and keeps the last three when more are given
    // ("12345" gives "345").
    EXPECT_EQ(useCodeText('L', "A", "7"), "LA007");
    EXPECT_EQ(useCodeText('L', "A", "12345"), "LA345");

    // L is enabled for kinds 2 and 5 but not 1, and V is disabled for kind 5.
    EXPECT_FALSE(isUseLetterEnabled('L', 1));
    EXPECT_TRUE(isUseLetterEnabled('L', 5));
    EXPECT_FALSE(isUseLetterEnabled('V', 5));
    EXPECT_TRUE(isUseLetterEnabled('L', 2));
    std::vector<std::string> seconds = secondCharacters();
    EXPECT_EQ(seconds.size(), 34u);
    EXPECT_EQ(std::count(seconds.begin(), seconds.end(), "I"), 0);
    EXPECT_EQ(std::count(seconds.begin(), seconds.end(), "O"), 0);
}

TEST(PartDialogs, TimeDialog) {
    // A blank time opens the dialog at 09:00.
    TimeDialog blank = openTimeDialog("  :  ");
    EXPECT_EQ(blank.hour, "09");
    EXPECT_EQ(blank.minute, "00");
    TimeDialog t = openTimeDialog("13:25");
    EXPECT_EQ(t.hour, "13");
    EXPECT_EQ(t.minute, "25");
    EXPECT_EQ(timeText("7", "5"), "07:05");
    EXPECT_EQ(timeText("13", "25"), "13:25");
    // The hour list runs through all 24 hours, starting at 08 and wrapping round to end at 07.
    EXPECT_EQ(hourItems().front(), "08");
    EXPECT_EQ(hourItems().back(), "07");
    EXPECT_EQ(hourItems().size(), 24u);
    EXPECT_EQ(minuteItems().size(), 12u);
    EXPECT_EQ(minuteItems().back(), "55");
}

TEST(PartDialogs, JointTypeFollowsTheOptions) {
    PartDetails d;
    d.jointType = "NN";
    d.slideBtnChk = true;
    // Checking slide on "NN" gives "T10". The joint values 1, 3 and 2 fit slide counting 1 and
    // rinkodai 2.
    followOption(d, OptionBox::Slide);
    EXPECT_EQ(d.jointType, "T10");
    EXPECT_EQ(optionsOf(d).joint, 1);
    d.rinkodaiBtnChk = true;
    followOption(d, OptionBox::Rinkodai);
    EXPECT_EQ(optionsOf(d).joint, 3);
    d.slideBtnChk = false;
    followOption(d, OptionBox::Slide);
    EXPECT_EQ(d.jointType, "NN");
    EXPECT_EQ(optionsOf(d).joint, 2);

    struct Case {
        OptionBox box;
        const char* before;
        const char* after;
    } checked[] = {
        {OptionBox::Rinkodai, "NF", "T6"},  {OptionBox::Spa, "NF", "T1"},
        {OptionBox::Spa, "NN", "T5"},       {OptionBox::Sl, "NS", "T1"},
        {OptionBox::BayWindow, "NF", "T3"}, {OptionBox::Sl, "NF", "NF"},
    };
    // All four options are checked, so the new joint type depends on the box and the previous
    // value. For Sl, "NS" becomes "T1" while "NF" is left alone.
    for (const auto& c : checked) {
        PartDetails e;
        e.rinkodaiBtnChk = e.spaBtnChk = e.slCheckBox = e.dmadoChk = true;
        e.jointType = c.before;
        followOption(e, c.box);
        EXPECT_EQ(e.jointType, c.after) << c.before;
    }
    PartDetails off;
    off.jointType = "T6";
    // Following rinkodai while it is unchecked turns "T6" back into "NF".
    followOption(off, OptionBox::Rinkodai);
    EXPECT_EQ(off.jointType, "NF");
    off.spaBtnChk = off.slCheckBox = off.dmadoChk = true;
    ProjectOptions o = optionsOf(off);
    // Each checked option counts as 1 in its own field.
    EXPECT_EQ(o.spa + o.sl + o.bayWindow, 3);
}

TEST(PartDialogs, DetailPasswordOfTheDay) {
    // FNV-1a of "2026-03-07/1.0.0.0" is 0x94E88D9D = 2498268573 (worked out apart from this
    // code); mod 26 = 21 → "V"; / 26 = 96087252, mod 1000000 → 087252.
    const base::DateTime day{2026, 3, 7, 10, 30, 0};
    const std::string code = detailPassword(day, "1.0.0.0");
    EXPECT_EQ(code, "V087252");
    // The code depends only on the date and the version: a later time the same day matches, while
    // the next day or another version differs.
    EXPECT_EQ(detailPassword({2026, 3, 7, 23, 59, 0}, "1.0.0.0"), code);
    EXPECT_NE(detailPassword({2026, 3, 8, 10, 30, 0}, "1.0.0.0"), code);
    EXPECT_NE(detailPassword(day, "1.0.0.1"), code);
    std::string lower = code;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    // Surrounding spaces and a lowercase letter are accepted, but a six-character prefix of the
    // code is refused.
    EXPECT_TRUE(isDetailPassword(" " + lower + " ", day, "1.0.0.0"));
    EXPECT_FALSE(isDetailPassword(code.substr(0, 6), day, "1.0.0.0"));
}

} // namespace
} // namespace tavel::partentry
