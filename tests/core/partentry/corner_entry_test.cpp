/*
 * Tests corner-part entry: `selectCorner` turns a product code, thickness, positive load and type
 * into size rules by reading load tables, and `CornerEntry` applies the per-control rules through
 * `enter`, `leave` and `pressEnter`, then its `ok` check builds the part record. `SetUp` writes
 * every table into a `FixtureFolder`, and each selection or `ok` call is handed that folder's
 * path, so the files must exist before any call. The `filled` helper yields an entry whose
 * required fields all pass, and each test then changes one field to reach a single rule. The
 * headless test drives the same entry through control names and typed values.
 */
#include "partentry/corner_entry.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "fixture_folder.h"
#include "partentry/headless_entry.h"

namespace tavel::partentry {
namespace {

using base::sj;
using test::FixtureFolder;
using F = CornerField;

// Builds a catalogue product of kind 5 with project condition "00", which the OK test later reads
// back from the record; the fashion flag and fitting count default to zero.
project::Product corner(const char* code, const char* name, int fashion = 0, int fittings = 0) {
    project::Product p;
    p.kind = 5;
    p.code = code;
    p.name = sj(name);
    p.fashionFlag = fashion;
    p.projectCondition = "00";
    p.fittingCount = fittings;
    return p;
}

// Of these six products, 0244 and 0363 carry the fashion flag, and only 0363 has a fitting count.
std::vector<project::Product> corners() {
    return {corner("0243", "ソレアコーナー"),
            corner("0244", "ソレアコーナーファッション", 1),
            corner("0313", "ソレアＤＤＤコーナー"),
            corner("0363", "ＢＳアンカーコーナーファッション", 1, 1),
            corner("0371", "ソレアミニコーナー"),
            corner("1400", "トソウフラットコーナー")};
}

// Load line fields: positive, negative, max length, min length, max width, min width, span
// max, span min 1, span min 2, anchor max, anchor min, band mode, band min, band max.
class CornerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each block opens with a header line and ends with "*,", and a final "*," ends the table.
        // The third header field is the thickness, and the sixth matches the anchorMode the tests
        // read: 3 for 0243, 2 for 0244 at 100, 4 for 0371. 0244 has two blocks, at 120 and 100, so
        // that thickness can choose the block. 0371's block is empty because its rules come from
        // the db/mini files.
        const char* table = "0243,L,100,0,0,3,0,T16,\n"
                            "2000,0,3000,600,600,150,2400,400,300,500,80,0,0,0\n"
                            "2400,0,2730,600,600,150,2130,400,300,500,80,0,0,0\n"
                            "*,\n"
                            "0244,L,120,0,0,3,1,T16,\n"
                            "2000,0,3470,600,600,150,2870,400,300,500,80,1,150,250\n"
                            "*,\n"
                            "0244,L,100,0,0,2,1,T16,\n"
                            "2400,0,2730,600,600,150,2130,400,300,500,80,0,0,0\n"
                            "*,\n"
                            "0363,L,100,0,0,3,1,T16,\n"
                            "3000,0,3000,600,600,150,2400,400,300,500,80,0,0,0\n"
                            "*,\n"
                            "0371,L,100,0,0,4,0,T16,\n"
                            "*,\n"
                            "*,\n";
        program.write("CPANEL.DAT", table);
        // Only the second factory reads this file. Its 2400 line has a max length of 1111, so the
        // result shows which table was read.
        program.write("CPANEL2.DAT", "0243,L,100,0,0,1,0,T16,\n"
                                     "2400,0,1111,600,600,150,2130,400,300,500,80,0,0,0\n"
                                     "*,\n"
                                     "*,\n");
        // Each type has a name line holding its fashion code, then one line of numbers. MA-TT05
        // narrows the widths to 450 and 200, while ZY-01's widths are zero so the load line's
        // widths stand.
        program.write("CFASHION.DAT", "MA-TT05,CMA05,\n"
                                      "100,450,200,10,1,100,30,5,2,300,600,95,\n"
                                      "*,\n"
                                      "ZY-01,CZY01,\n"
                                      "100,0,0,10,1,100,30,5,0,0,0,0,\n"
                                      "*,\n"
                                      "*,\n");
        // Mini corner rows for the positive load. With 2400 positive and 1600 negative, MiniCorner
        // reads span 1800 and anchor 400 from these rows and caps the length 2500 at 1800 + 400 =
        // 2200.
        program.write("db/mini_p.csv", "2400,100,1800,400,2500\n");
        program.write("db/mini_m.csv", "-1600,100,1800,400,2500\n");
        // `CornerEntry` tests start from this factory. TypeAndPositiveLoadRules overwrites it for
        // each case.
        project.factoryName = sj("アサギ");
        project.buildingHeight = "12";
    }

    // Builds a selection input for the default factory with part L0001, negative load "0",
    // thickness 100 and no type; tests change fields afterwards.
    CornerSelectionInput input(const char* code, const char* name, const char* positive,
                               const char* type = "", const char* thickness = "100") {
        CornerSelectionInput in;
        in.factoryName = sj("アサギ");
        in.productCode = code;
        in.productName = sj(name);
        in.partName = "L0001";
        in.thickness = thickness;
        in.positive = positive;
        in.negative = "0";
        in.type = type;
        return in;
    }

    // Returns an entry whose required fields all pass for the code. The type stays empty, so
    // fashion products are not yet OK-enabled. `EXPECT_TRUE` only records a failure, so an unknown
    // code still returns an entry.
    CornerEntry filled(const char* code) {
        CornerEntry e(project, corners(), today);
        EXPECT_TRUE(e.chooseProductCode(code));
        CornerEntryFields& f = e.fields();
        f.thickness = "100";
        f.partName = "L0001";
        f.positive = "2400";
        f.negative = "0";
        f.deliveryTime = "09:00";
        f.truckClass = "11";
        f.multipleUnloading = "0";
        return e;
    }

    FixtureFolder program;
    EntryProject project;
    base::DateTime today{2026, 3, 7, 10, 0, 0};
    // Always returns "cid001", so a record's orderId can be compared exactly.
    std::function<std::string()> ids = [] { return std::string("cid001"); };
};

TEST_F(CornerTest, SelectionFromTheLoadLine) {
    CornerSelection s = selectCorner(program.path(), input("0243", "ソレアコーナー", "2400"));
    ASSERT_TRUE(s.ok());
    // Positive 2400 picks the second line of 0243's 100 mm block, not the 2000 line, which gives
    // 2730 as the max length and 2130 as the span.
    EXPECT_EQ(s.rules.maxLength, 2730);
    EXPECT_EQ(s.rules.minLength, 600);
    EXPECT_EQ(s.rules.maxWidth, 600);
    EXPECT_EQ(s.rules.minWidth, 150);
    EXPECT_EQ(s.rules.maxSupportSpan, 2130);
    EXPECT_EQ(s.rules.anchorMax, 500);
    EXPECT_EQ(s.rules.anchorMode, 3);
    EXPECT_EQ(s.rules.lengthPitch, 10);
    EXPECT_EQ(s.rules.widthPitch, 100);
    EXPECT_EQ(s.rules.jointType, "");

    // ナギ reads CPANEL2.DAT, like ツバキ.
    CornerSelectionInput nagi = input("0243", "ソレアコーナー", "2400");
    nagi.factoryName = sj("ナギ");
    EXPECT_EQ(selectCorner(program.path(), nagi).rules.maxLength, 1111);

    // The 120 block holds a 2000 line, but a 100 mm part only looks in its own block.
    CornerSelection other = selectCorner(
        program.path(), input("0244", "ソレアコーナーファッション", "2000", "MA-TT05"));
    ASSERT_FALSE(other.ok());
    // NoData carries the message the entry shows when no load line matches.
    EXPECT_EQ(*other.failure, SelectionStatus::NoData);
    EXPECT_EQ(cornerSelectionMessage(*other.failure), "該当するデータはありません。");
}

TEST_F(CornerTest, FashionWidthsCombineWithTheLoadLine) {
    CornerSelection s = selectCorner(
        program.path(), input("0244", "ソレアコーナーファッション", "2400", "MA-TT05"));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.rules.maxWidth, 450); // load line 600, fashion 450
    EXPECT_EQ(s.rules.minWidth, 200); // load line 150, fashion 200
    EXPECT_EQ(s.rules.maxBorder, 100);
    EXPECT_EQ(s.rules.minBorder, 30);
    EXPECT_EQ(s.rules.borderPitch, 5);
    EXPECT_EQ(s.rules.pitchMode, 2);
    EXPECT_EQ(s.rules.fashionCode, "CMA05");
    // Anchor mode 2 comes from the 100 mm header of 0244, which shows that the selection read that
    // block and not the 120 one.
    EXPECT_EQ(s.rules.anchorMode, 2);

    CornerSelection zero =
        selectCorner(program.path(), input("0244", "ソレアコーナーファッション", "2400", "ZY-01"));
    ASSERT_TRUE(zero.ok());
    EXPECT_EQ(zero.rules.maxWidth, 600); // fashion 0: the load line's
    EXPECT_EQ(zero.rules.minWidth, 150);

    // A type missing from the fashion table makes the selection fail.
    EXPECT_FALSE(
        selectCorner(program.path(), input("0244", "ソレアコーナーファッション", "2400", "XX-99"))
            .ok());
}

TEST_F(CornerTest, MiniCorner) {
    CornerSelectionInput in = input("0371", "ソレアミニコーナー", "2400");
    in.negative = "1600";
    CornerSelection s = selectCorner(program.path(), in);
    ASSERT_TRUE(s.ok());
    // Span and anchor come from the mini positive row, not from the empty 0371 block.
    EXPECT_EQ(s.rules.maxSupportSpan, 1800);
    EXPECT_EQ(s.rules.anchorMax, 400);
    EXPECT_EQ(s.rules.maxLength, 2200); // the table's 2500, capped at span + anchor
    EXPECT_EQ(s.rules.minLength, 600);
    EXPECT_EQ(s.rules.maxWidth, 200);
    EXPECT_EQ(s.rules.minWidth, 150);
    EXPECT_EQ(s.rules.widthPitch, 10);
    EXPECT_EQ(s.rules.lengthPitch, 10);
    EXPECT_EQ(s.rules.anchorMode, 4);

    // The third factory gets a table file with no blocks. Its mini rules still give a minimum
    // width of 135 and pitches of 5 instead of 150 and 10.
    program.write("CPANEL3.DAT", "*,\n");
    in.factoryName = sj("コハク");
    CornerSelection kohaku = selectCorner(program.path(), in);
    EXPECT_EQ(kohaku.rules.minWidth, 135);
    EXPECT_EQ(kohaku.rules.widthPitch, 5);
    EXPECT_EQ(kohaku.rules.lengthPitch, 5);

    // Neither 3000 positive nor 2000 negative has a mini row, so the status is BothOut rather than
    // NoData.
    in.positive = "3000";
    in.negative = "2000";
    CornerSelection out = selectCorner(program.path(), in);
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(*out.failure, SelectionStatus::BothOut);
    EXPECT_EQ(cornerSelectionMessage(*out.failure), "荷重 or 厚み が範囲外です。");
}

TEST_F(CornerTest, OkChecks) {
    CornerEntry noThickness = filled("0243");
    noThickness.fields().thickness = "";
    // An empty thickness is refused before any table is read, and focus goes back to the thickness
    // box.
    CornerEntry::Ok a = noThickness.ok(program.path(), ids);
    ASSERT_FALSE(a.record);
    EXPECT_EQ(a.message->text, "厚みを入力して下さい。");
    EXPECT_EQ(a.focus, F::AtumiBox);

    // Each of the three types is refused for 0363 at 100 mm. Positive is set to 3000 because
    // 0363's load list holds only 3000 and 3300.
    for (const char* type : {"DW-01", "ZY-01", "ZM-01"}) {
        CornerEntry bs = filled("0363");
        bs.fields().type = type;
        bs.fields().positive = "3000";
        CornerEntry::Ok b = bs.ok(program.path(), ids);
        ASSERT_FALSE(b.record) << type;
        EXPECT_EQ(b.message->text,
                  "ＢＳコーナーファッション１００厚で、ＤＷＣ・ＺＹＣ・ＺＭＣの指定は"
                  "できません！。");
    }

    // 0243's 100 mm block has no 3000 line, so ok fails with NoData and puts focus on the part
    // name box.
    CornerEntry out = filled("0243");
    out.fields().positive = "3000";
    CornerEntry::Ok c = out.ok(program.path(), ids);
    ASSERT_FALSE(c.record);
    EXPECT_EQ(c.message->text, "該当するデータはありません。");
    EXPECT_EQ(c.focus, F::BuiE);

    // With TruckKind::Other, the truck class "11" goes into the truckClassOther slot of the
    // record.
    CornerEntry good = filled("0243");
    good.fields().truckKind = TruckKind::Other;
    CornerEntry::Ok d = good.ok(program.path(), ids);
    ASSERT_TRUE(d.record);
    EXPECT_EQ(d.record->orderId, "cid001");
    EXPECT_EQ(d.record->truckClassOther, "11");
    EXPECT_EQ(d.record->projectCondition, "00");
    EXPECT_EQ(d.record->rules.maxLength, 2730);
    EXPECT_EQ(d.record->sortFlag, 0);
}

TEST_F(CornerTest, TypeAndPositiveLoadRules) {
    struct Case {
        const char* code;
        const char* type;
        const char* factory;
        const char* message; // empty: accepted
    } cases[] = {
        {"0244", "RI-01", "アサギ", ""},
        {"0363", "RI-01", "アサギ", "内Ｒタイプは、ソレアコーナーしかありません！。"},
        {"0244", "DW-01", "アサギ", "ソレアコーナーで、ミストラ・Ｄわりいしの指定はできません！。"},
        {"0244", "ZM-01", "アサギ", "ソレアコーナーで、ミストラ・Ｄわりいしの指定はできません！。"},
        {"0363", "DX-01", "アサギ", "ソレアＰＡコーナー以外は、ベルクシーの指定はできません！。"},
        {"0244", "RO-10", "アサギ", "RO-10は、ナギ工場以外指定はできません！。"},
        {"0244", "RO-10", "ナギ", ""},
    };
    for (const auto& c : cases) {
        // The factory is set before `filled` builds the entry from project.
        project.factoryName = sj(c.factory);
        CornerEntry e = filled(c.code);
        e.fields().type = c.type;
        CornerOutcome o = e.leave(F::TypeBox);
        // A missing message compares as the empty string, so an empty expectation means the type
        // was accepted.
        EXPECT_EQ(o.message ? o.message->text : "", c.message) << c.code << " " << c.type;
    }
    // Thickness 100: an R type carries 2400, the others 2000.
    project.factoryName = sj("アサギ");
    // Leaving the type box rewrites the positive load: at 100 mm an R type sets 2400 and any other
    // type sets 2000.
    CornerEntry e = filled("0244");
    e.fields().type = "RI-01";
    e.leave(F::TypeBox);
    EXPECT_EQ(e.fields().positive, "2400");
    e.fields().type = "MA-TT05";
    e.leave(F::TypeBox);
    EXPECT_EQ(e.fields().positive, "2000");

    // For a product other than 0363, choosing 3000 gives a warning, puts 2400 back and leaves
    // focus where it is. 0363 instead turns 2400 into 3000 without a message.
    e.setPositiveChoice("3000");
    CornerOutcome warned = e.leave(F::KyoyoBox);
    ASSERT_TRUE(warned.message);
    EXPECT_EQ(warned.message->text, "ソレアＢＳコーナー以外は、2400以外指定できません！");
    EXPECT_FALSE(warned.focus);
    EXPECT_EQ(e.fields().positive, "2400");
    CornerEntry bs = filled("0363");
    bs.setPositiveChoice("2400");
    EXPECT_FALSE(bs.leave(F::KyoyoBox).message);
    EXPECT_EQ(bs.fields().positive, "3000");

    using V = std::vector<std::string>;
    // The offered loads differ by product: two for 0313, the 3000 pair for 0363, and only 2400 for
    // 0243.
    EXPECT_EQ(filled("0313").positiveChoices(), (V{"2000", "2400"}));
    EXPECT_EQ(filled("0363").positiveChoices(), (V{"3000", "3300"}));
    EXPECT_EQ(filled("0243").positiveChoices(), (V{"2400"}));
}

TEST_F(CornerTest, FieldRules) {
    CornerEntry e(project, corners(), today);
    // Choosing by name fills the product code and sets bare surface to "1".
    e.chooseProductName(sj("ＢＳアンカーコーナーファッション"));
    EXPECT_EQ(e.fields().productCode, "0363");
    EXPECT_EQ(e.fields().bareSurface, "1");
    EXPECT_TRUE(e.typeEnabled());
    EXPECT_FALSE(e.type2Enabled());
    // Entering the type box fills in MA-TT05 as the default type.
    e.enter(F::TypeBox);
    EXPECT_EQ(e.fields().type, "MA-TT05");
    // Enter on the part name box turns "c7" into "C0007", moves focus to the first load box and
    // sets this product's default positive load of 3000.
    e.fields().partName = "c7";
    EXPECT_EQ(e.pressEnter(F::BuiE).focus, F::Kyoyo1E);
    EXPECT_EQ(e.fields().partName, "C0007");
    EXPECT_EQ(e.fields().positive, "3000");

    // Enter keeps focus on the thickness box for 110 and on the unloading box for a non-digit.
    e.fields().thickness = "110";
    EXPECT_TRUE(e.pressEnter(F::AtumiBox).stay);
    e.fields().multipleUnloading = "x";
    EXPECT_TRUE(e.pressEnter(F::ForosiE).stay);
    // Enter accepts "7" and moves on, but leaving the box turns it back into "0", so the Enter and
    // leave rules differ.
    e.fields().multipleUnloading = "7";
    EXPECT_EQ(e.pressEnter(F::ForosiE).focus, F::TypeBox);
    e.leave(F::ForosiE);
    EXPECT_EQ(e.fields().multipleUnloading, "0");
    // Leaving the second load box sets any negative load back to "0".
    e.fields().negative = "800";
    e.leave(F::Kyoyo2E);
    EXPECT_EQ(e.fields().negative, "0");
    // 24:00 is turned into 09:00 on leave without any message.
    e.fields().deliveryTime = "24:00";
    EXPECT_FALSE(e.leave(F::TimeE).message);
    EXPECT_EQ(e.fields().deliveryTime, "09:00");
    // An unknown truck class falls back to "11".
    e.fields().truckClass = "99";
    e.leave(F::ESeki);
    EXPECT_EQ(e.fields().truckClass, "11");
    // 12.5 against the project's building height "12" from SetUp produces a message of kind
    // Information.
    e.fields().mountingHeight = "12.5";
    CornerOutcome high = e.leave(F::ToriE);
    ASSERT_TRUE(high.message);
    EXPECT_EQ(high.message->kind, base::MessageKind::Information);

    // 1400 enables the second type box, whose default is PF-A01-C. Switching to 0243 clears that
    // type.
    e.chooseProductCode("1400");
    EXPECT_TRUE(e.type2Enabled());
    e.enter(F::Type2Box);
    EXPECT_EQ(e.fields().type2, "PF-A01-C");
    e.chooseProductCode("0243");
    EXPECT_EQ(e.fields().type2, "");
    // For 0371, Enter on the part name box skips the load boxes and goes to the mounting height
    // box.
    e.chooseProductCode("0371");
    e.fields().partName = "L1";
    EXPECT_EQ(e.pressEnter(F::BuiE).focus, F::ToriE);
}

TEST_F(CornerTest, OkEnabledNeedsTheRequiredFields) {
    CornerEntry e = filled("0243");
    EXPECT_TRUE(e.okEnabled());
    // A blank time mask counts as missing, so OK is disabled.
    e.fields().deliveryTime = "  :  ";
    EXPECT_FALSE(e.okEnabled());
    CornerEntry fashion = filled("0244");
    // A fashion product also needs a type before OK is enabled.
    EXPECT_FALSE(fashion.okEnabled());
    fashion.fields().type = "MA-TT05";
    EXPECT_TRUE(fashion.okEnabled());
}

TEST_F(CornerTest, HeadlessCornerEntry) {
    CornerEntry e(project, corners(), today);
    HeadlessEntry run{program.path(), {}, ids, {}};
    // Values are applied in this order as typed input. "L1" becomes L0001, and 2000 picks the 2000
    // line with a max length of 3000. Untouched fields take their defaults: 09:00 for the time and
    // "11" in the flatbed truck slot.
    auto r = enterCornerPart(e,
                             {{"SCodeBox", "0243"},
                              {"AtumiBox", "100"},
                              {"BuiE", "L1"},
                              {"Kyoyo1E", "2000"},
                              {"ForosiE", "2"}},
                             run);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->partName, "L0001");
    EXPECT_EQ(r->allowablePositiveLoad, 2000);
    EXPECT_EQ(r->rules.maxLength, 3000);
    EXPECT_EQ(r->deliveryTime, "09:00");
    EXPECT_EQ(r->truckClassFlatBed, "11");
    EXPECT_EQ(r->multipleUnloading, "2");

    CornerEntry refused(project, corners(), today);
    auto t = enterCornerPart(
        refused,
        {{"SCodeBox", "0243"}, {"AtumiBox", "100"}, {"ForosiE", "0"}, {"TypeBox", "MA-TT05"}}, run);
    ASSERT_FALSE(t);
    EXPECT_EQ(t.error(), "TypeBox: not open for this part");
    CornerEntry thin(project, corners(), today);
    // Thickness 90 fails the Enter rule of the thickness box.
    auto u = enterCornerPart(thin, {{"SCodeBox", "0243"}, {"AtumiBox", "90"}}, run);
    ASSERT_FALSE(u);
    EXPECT_EQ(u.error(), "AtumiBox: Enter does not accept this value");
}

} // namespace
} // namespace tavel::partentry
