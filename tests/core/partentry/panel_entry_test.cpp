/*
 * Tests PanelEntry, the state behind the panel part entry window. Tests write fields directly
 * through fields(), then call enter, leave or pressEnter for a PanelField to run that field's
 * defaults, rewrites and checks. Each call returns a PanelOutcome with the next focus, an optional
 * message and an optional type dialog. beginOk reads NPANEL.DAT and the load tables from the
 * program folder and yields a PanelOk step; record turns a Details step into a PartRecord.
 * enterPanelPart drives the same steps from typed values without a window and returns either the
 * record or the message text.
 */
#include "partentry/panel_entry.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "fixture_folder.h"
#include "partentry/headless_entry.h"

namespace tavel::partentry {
namespace {

using base::sj;
using test::FixtureFolder;
using F = PanelField;

// The name goes through sj, so tests that choose a product by name pass sj text too.
project::Product product(const char* code, const char* name, int fashion = 0,
                         const char* condition = "00") {
    project::Product p;
    p.kind = 1;
    p.code = code;
    p.name = sj(name);
    p.fashionFlag = fashion;
    p.projectCondition = condition;
    return p;
}

// 0003 is the only fashion product and 0099 the only one whose project condition is "10". The
// other four use the defaults.
std::vector<project::Product> products() {
    return {product("0001", "ソレア"),
            product("0011", "ソレアＤＤＤ"),
            product("0003", "ソレアファッション", 1),
            product("0008", "トソウソレア"),
            product("0041", "ソレアＦＣ"),
            product("0099", "ソレア特定物件", 0, "10")};
}

// Factory アサギ (letter K): NPANEL.DAT and the KN wall tables.
class PanelEntryTest : public ::testing::Test {
protected:
    // The wall tables hold one row each, for loads 1000 and -800 at thickness 100. So only a V
    // part with loads 1000/800 finds spans: smaller a 5400, smaller b 600, and c 6000, which
    // equals a + b.
    void SetUp() override {
        program.write("NPANEL.DAT", "0001,V,100,0,0,3,0,NN,\n"
                                    "*,\n"
                                    "*,\n");
        program.write("db/P_KN_hp.csv", "1000,100,5400,600,6000\n");
        program.write("db/P_KN_hm.csv", "-800,100,5600,700,6500\n");
        project.factoryName = sj("アサギ");
        // Building height 12 is the upper limit for mounting heights. Roughness and wind speed 1
        // feed calculateLoads and the automatic loads.
        project.buildingHeight = "12";
        project.roughness = "1";
        project.baseWindSpeed = "1";
    }

    // Each call builds from the current project, so a test that changes project before calling
    // fresh sees the change.
    PanelEntry fresh() { return PanelEntry(project, products(), today); }

    FixtureFolder program;
    EntryProject project;
    // A fixed clock keeps the default delivery date the same on every run.
    base::DateTime today{2026, 3, 7, 10, 0, 0};
};

TEST_F(PanelEntryTest, ThicknessAndProjectConditionFollowEachOther) {
    PanelEntry e = fresh();
    ASSERT_TRUE(e.chooseProductCode("0001"));
    EXPECT_EQ(e.fields().projectCondition, "00");
    e.fields().thickness = "200";
    // Leaving the thickness field with 200 sets project condition "01"; leaving it with 100 later
    // sets "00" again.
    e.leave(F::PanelWE);
    EXPECT_EQ(e.fields().projectCondition, "01");
    e.fields().projectCondition = "00";
    // Leaving the condition field rewrites the thickness in the other direction: "00" gives 120,
    // "01" gives 180.
    e.leave(F::BjyokenE);
    EXPECT_EQ(e.fields().thickness, "120");
    e.fields().projectCondition = "01";
    e.leave(F::BjyokenE);
    EXPECT_EQ(e.fields().thickness, "180");
    e.fields().thickness = "100";
    e.leave(F::PanelWE);
    EXPECT_EQ(e.fields().projectCondition, "00");
    // One digit stands for its two-digit condition; empty is "00".
    e.fields().projectCondition = "";
    e.leave(F::BjyokenE);
    EXPECT_EQ(e.fields().projectCondition, "00");
}

TEST_F(PanelEntryTest, DefaultThicknessAndEntryDefaults) {
    PanelEntry e = fresh();
    e.enter(F::BjyokenE);
    // Entering the condition field before a part name is confirmed gives "0". Once BuiE has been
    // left with a name, it gives "00".
    EXPECT_EQ(e.fields().projectCondition, "0"); // before a part name was confirmed
    e.fields().projectCondition.clear();
    e.fields().partName = "V1";
    e.leave(F::BuiE);
    e.enter(F::BjyokenE);
    EXPECT_EQ(e.fields().projectCondition, "00");

    e.enter(F::PanelWE);
    EXPECT_EQ(e.fields().thickness, "100");
    // For the fashion product, a thickness of "0" is replaced by 120 on leaving. For the second
    // factory, entering the field fills 125.
    ASSERT_TRUE(e.chooseProductName(sj("ソレアファッション")));
    e.fields().thickness = "0";
    e.leave(F::PanelWE);
    EXPECT_EQ(e.fields().thickness, "120");
    project.factoryName = sj("ツバキ");
    PanelEntry t = fresh();
    t.chooseProductName(sj("ソレアファッション"));
    t.enter(F::PanelWE);
    EXPECT_EQ(t.fields().thickness, "125");

    // Entering each empty field fills its default, including "0" for the negative load.
    for (F field : {F::TimeE, F::ESeki, F::KanaguE, F::SangiE, F::ForosiE, F::Kyoyo2E})
        e.enter(field);
    EXPECT_EQ(e.fields().deliveryTime, "09:00");
    EXPECT_EQ(e.fields().truckClass, "11");
    EXPECT_EQ(e.fields().bareSurface, "0");
    EXPECT_EQ(e.fields().unloadingBatten, "00");
    EXPECT_EQ(e.fields().multipleUnloading, "00");
    EXPECT_EQ(e.fields().negative, "0");
    // Leaving the multiple-unloading field shortens "00" to "0". The delivery date is filled by
    // now although NDayE was never entered.
    e.leave(F::ForosiE);
    EXPECT_EQ(e.fields().multipleUnloading, "0");
    EXPECT_EQ(e.fields().deliveryDate, "260327");
}

// The letter is uppercased and the number padded to four digits. V, H and B go on to the mounting
// height, R and F to the fixed load, and P skips to the positive load.
TEST_F(PanelEntryTest, UseCodeDecidesTheNextField) {
    struct Case {
        const char* typed;
        const char* code;
        F next;
    } cases[] = {
        {"V12", "V0012", F::ToriE}, {"h3", "H0003", F::ToriE},   {"B1", "B0001", F::ToriE},
        {"R", "R0000", F::Kyoyo3E}, {"F2", "F0002", F::Kyoyo3E}, {"P5", "P0005", F::Kyoyo1E},
    };
    for (const auto& c : cases) {
        PanelEntry e = fresh();
        e.fields().partName = c.typed;
        PanelOutcome o = e.pressEnter(F::BuiE);
        EXPECT_EQ(e.fields().partName, c.code) << c.typed;
        EXPECT_EQ(o.focus, c.next) << c.typed;
    }
    PanelEntry p = fresh();
    p.fields().partName = "P5";
    p.pressEnter(F::BuiE);
    EXPECT_EQ(p.fields().mountingHeight, "0");
    // A partition gets mounting height "0" and no fixed-load field.
    EXPECT_FALSE(p.showsFixedLoad());

    PanelEntry fc = fresh();
    fc.chooseProductCode("0041");
    fc.fields().partName = "V12";
    fc.leave(F::BuiE);
    // For product 0041 a wall name gains an L after its letter and a three-digit number.
    EXPECT_EQ(fc.fields().partName, "VL012");
}

TEST_F(PanelEntryTest, MountingHeightWholeMetresAndChecks) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"2.01", "2"}, {"2.6", "3"}, {"2.5", "3"}, {"3.01", "4"}, {"12", "12"}};
    // Each typed height is accepted without a message and replaced by the listed whole number; for
    // example both 2.6 and 2.5 become 3 and 3.01 becomes 4.
    for (const auto& c : cases) {
        PanelEntry e = fresh();
        e.fields().partName = "V0001";
        e.fields().mountingHeight = c.typed;
        EXPECT_FALSE(e.leave(F::ToriE).message) << c.typed;
        EXPECT_EQ(e.fields().mountingHeight, c.kept) << c.typed;
    }
    PanelEntry e = fresh();
    e.fields().partName = "V0001";
    e.fields().mountingHeight = "13";
    // 13 is above the project's building height of 12, so a message appears and focus stays on the
    // field.
    PanelOutcome high = e.leave(F::ToriE);
    ASSERT_TRUE(high.message);
    EXPECT_EQ(high.message->text, "地盤面からの取付高さは、12ｍ（建物高さ）以下で入力して下さい");
    EXPECT_EQ(high.focus, F::ToriE);
    // 0.01 counts as no height. A partition with height 0 passes because partitions carry no
    // mounting height.
    e.fields().mountingHeight = "0.01";
    PanelOutcome zero = e.leave(F::ToriE);
    ASSERT_TRUE(zero.message);
    EXPECT_EQ(zero.message->text, "地盤面からの取付高さを入力して下さい");
    e.fields().partName = "P0001";
    e.fields().mountingHeight = "0";
    EXPECT_FALSE(e.leave(F::ToriE).message);

    // 0019 on a wall is raised to 2000 each, 0041 set to 2400 each.
    PanelEntry special = fresh();
    special.fields().partName = "V0001";
    // The product code is set directly rather than chosen, so only the code's own load rule runs
    // when ToriE is left.
    special.fields().productCode = "0019";
    special.fields().positive = "1500";
    special.fields().negative = "2100";
    special.fields().mountingHeight = "5";
    special.leave(F::ToriE);
    EXPECT_EQ(special.fields().positive, "2000");
    // The negative load of 2100 is already above 2000, so only the positive load is raised.
    EXPECT_EQ(special.fields().negative, "2100");
    special.fields().productCode = "0041";
    special.leave(F::ToriE);
    // Code 0041 overwrites both loads with 2400, whatever was there.
    EXPECT_EQ(special.fields().positive, "2400");
    EXPECT_EQ(special.fields().negative, "2400");
}

TEST_F(PanelEntryTest, RoofFixedLoadMustComeFromItsList) {
    PanelEntry e = fresh();
    e.fields().partName = "R0001";
    e.fields().fixedLoad = "2500";
    // A roof's fixed load must be one of the listed values. The warning keeps focus on the field.
    PanelOutcome o = e.leave(F::Kyoyo3E);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->text, "荷重は、1000、1500、2000、2400、3000、3600、4000、4200、4600、"
                               "5000　から選択してください！");
    EXPECT_EQ(o.message->kind, base::MessageKind::Warning);
    EXPECT_EQ(o.focus, F::Kyoyo3E);
    e.fields().fixedLoad = "4200";
    EXPECT_FALSE(e.leave(F::Kyoyo3E).message);
    e.fields().partName = "F0001";
    e.fields().fixedLoad = "1000";
    // A floor with 1000 is also refused, so floors are checked by a different rule than the roof
    // list.
    ASSERT_TRUE(e.leave(F::Kyoyo3E).message);
}

TEST_F(PanelEntryTest, LoadsOnEnteringThePositiveLoad) {
    // A floor gets 0 / 0; no calculation without the project setting.
    PanelEntry floor = fresh();
    floor.fields().partName = "F0001";
    floor.enter(F::Kyoyo1E);
    EXPECT_EQ(floor.fields().positive, "0");
    EXPECT_EQ(floor.fields().negative, "0");
    // For a floor, Enter on the negative load skips straight to the delivery date.
    EXPECT_EQ(floor.pressEnter(F::Kyoyo2E).focus, F::NDayE);

    PanelEntry wall = fresh();
    wall.fields().partName = "V0001";
    wall.enter(F::Kyoyo1E);
    EXPECT_EQ(wall.fields().positive, "");
    // The empty positive load becomes "0" on Enter, and focus moves on to the negative load.
    EXPECT_EQ(wall.pressEnter(F::Kyoyo1E).focus, F::Kyoyo2E);
    EXPECT_EQ(wall.fields().positive, "0");
    // Enter on the negative load sends focus back to the positive load while both are 0.
    EXPECT_EQ(wall.pressEnter(F::Kyoyo2E).focus, F::Kyoyo1E); // 0 / 0 is no wall load

    // With the setting, a wall in a 1 m/s wind gets the wall minimums 1000 / 800.
    project.autoLoads = true;
    PanelEntry autoWall = fresh();
    autoWall.fields().partName = "V0001";
    autoWall.fields().mountingHeight = "3";
    autoWall.enter(F::Kyoyo1E);
    EXPECT_EQ(autoWall.fields().positive, "1000");
    EXPECT_EQ(autoWall.fields().negative, "800");

    // Partitions take their fixed loads by thickness; the negative default becomes 0.
    PanelEntry partition = fresh();
    partition.fields().partName = "P0001";
    partition.fields().thickness = "120";
    partition.fields().negative = "300";
    partition.enter(F::Kyoyo1E);
    // Thickness 120 gives the partition a positive load of 900, and the negative 300 is replaced
    // by 0.
    EXPECT_EQ(partition.fields().positive, "900");
    EXPECT_EQ(partition.fields().negative, "0");
    partition.fields().negative = "";
    // An empty negative load is also set to 0 when its field is entered.
    partition.enter(F::Kyoyo2E);
    EXPECT_EQ(partition.fields().negative, "0");
}

TEST_F(PanelEntryTest, CalculateButtonReportsAMissingWindSpeed) {
    PanelEntry e = fresh();
    e.fields().partName = "R0001";
    // A roof with no loads gets both values computed, and focus goes to the positive load without
    // a message.
    PanelOutcome o = e.calculateLoads();
    EXPECT_FALSE(o.message);
    EXPECT_EQ(o.focus, F::Kyoyo1E);
    // Button mode keeps a roof's positive load. At 1 m/s, roughness 1, h = 0: q = 0.6 × 1.149²
    // = 0.79 N/m², pressures 2.1 and 1.7 N/m², each round(0.52) = 1 hundred.
    EXPECT_EQ(e.fields().positive, "100");
    EXPECT_EQ(e.fields().negative, "100");
    project.baseWindSpeed = "";
    PanelEntry none = fresh();
    none.fields().partName = "V0001";
    // An empty base wind speed makes the calculation stop with a message.
    ASSERT_TRUE(none.calculateLoads().message);
}

TEST_F(PanelEntryTest, ReversalAndBattenOnLeaving) {
    PanelEntry e = fresh();
    ASSERT_TRUE(e.chooseProductName(sj("ソレアＤＤＤ")));
    // Choosing the DDD product and leaving the name box sets reversal "01". A value the user types
    // afterwards is kept on leaving its own field.
    e.leave(F::SHinmeiBox);
    EXPECT_EQ(e.fields().reversal, "01");
    e.fields().reversal = "00";
    e.leave(F::HentenE);
    EXPECT_EQ(e.fields().reversal, "00");

    e.fields().thickness = "100";
    e.fields().unloadingBatten = "11";
    // Batten "11" is refused for thickness 100 with a message. An unrecognised value such as "x"
    // is silently reset to "00".
    PanelOutcome o = e.leave(F::SangiE);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.focus, F::SangiE);
    e.fields().unloadingBatten = "x";
    EXPECT_FALSE(e.leave(F::SangiE).message);
    EXPECT_EQ(e.fields().unloadingBatten, "00");

    e.fields().deliveryTime = "25:00";
    PanelOutcome late = e.leave(F::TimeE);
    ASSERT_TRUE(late.message);
    EXPECT_EQ(late.message->text, "\" 25:00 \"は指定できません！！”");
}

// Enter on the multiple-unloading field picks the next field from the product and the project
// condition. The coating product also opens the Coating dialog. Only condition "01" clears the
// types and jumps to OK.
TEST_F(PanelEntryTest, MultipleUnloadingLeadsToTheTypes) {
    struct Case {
        const char* code;
        const char* condition;
        F next;
        std::optional<TypeMode> dialog;
        bool typesCleared;
    } cases[] = {
        {"0003", "00", F::Type1E, std::nullopt, false},
        {"0008", "00", F::Type2E, TypeMode::Coating, false},
        {"0001", "01", F::Bok, std::nullopt, true},
        {"0001", "10", F::Type1E, std::nullopt, false},
    };
    for (const auto& c : cases) {
        PanelEntry e = fresh();
        e.chooseProductCode(c.code);
        e.fields().projectCondition = c.condition;
        e.fields().type1 = "T1";
        e.fields().type2 = "T2";
        PanelOutcome o = e.pressEnter(F::ForosiE);
        EXPECT_EQ(o.focus, c.next) << c.code << " " << c.condition;
        EXPECT_EQ(o.typeDialog, c.dialog) << c.code;
        EXPECT_EQ(e.fields().type2.empty(), c.typesCleared) << c.code;
    }
    PanelEntry fashion = fresh();
    fashion.chooseProductCode("0003");
    // For the fashion product, entering the first type field opens the Fashion dialog.
    EXPECT_EQ(fashion.enter(F::Type1E).typeDialog, TypeMode::Fashion);
    // starTarget gives the field that the star key jumps back to; the part name field has none.
    EXPECT_EQ(PanelEntry::starTarget(F::ForosiE), F::SangiE);
    EXPECT_EQ(PanelEntry::starTarget(F::Kyoyo1E), F::BuiE);
    EXPECT_FALSE(PanelEntry::starTarget(F::BuiE));
}

class PanelOkTest : public PanelEntryTest {
protected:
    // A wall part that passes every check and matches the single table row. Its bare surface is
    // "9", which OK records as 0.
    PanelEntry filled() {
        PanelEntry e = fresh();
        e.chooseProductCode("0001");
        PanelEntryFields& f = e.fields();
        f.thickness = "100";
        f.partName = "V0001";
        f.mountingHeight = "3";
        f.positive = "1000";
        f.negative = "800";
        f.deliveryTime = "09:00";
        f.truckClass = "11";
        f.bareSurface = "9";
        f.reversal = "00";
        f.unloadingBatten = "00";
        f.multipleUnloading = "0";
        return e;
    }
    // Supplies the order ID for a new part; a stored part keeps its own.
    std::function<std::string()> ids = [] { return std::string("abc123"); };
};

TEST_F(PanelOkTest, SilentChecksKeepTheWindowOpen) {
    struct Case {
        std::string PanelEntryFields::*field;
        const char* value;
        F focus;
    } cases[] = {
        {&PanelEntryFields::deliveryDate, "26031", F::NDayE},
        {&PanelEntryFields::deliveryTime, "25:00", F::TimeE},
        {&PanelEntryFields::deliveryTime, "  :  ", F::TimeE},
        {&PanelEntryFields::truckClass, "12", F::ESeki},
    };
    for (const auto& c : cases) {
        PanelEntry e = filled();
        // A pointer to member lets each case spoil exactly one field of the filled part.
        e.fields().*c.field = c.value;
        PanelOk ok = e.beginOk(program.path(), {}, ids);
        EXPECT_EQ(ok.step, PanelOk::Step::Silent) << c.value;
        EXPECT_FALSE(ok.message);
        EXPECT_EQ(ok.focus, c.focus) << c.value;
    }
}

// A positive load of 6000 has no row in the tables. OK is refused with an Information message and
// focus returns to the product name.
TEST_F(PanelOkTest, FailedSelectionNamesItsStatus) {
    PanelEntry e = filled();
    e.fields().positive = "6000";
    PanelOk ok = e.beginOk(program.path(), {}, ids);
    ASSERT_EQ(ok.step, PanelOk::Step::Refused);
    EXPECT_EQ(ok.message->text, "正荷重が範囲外です。");
    EXPECT_EQ(ok.message->kind, base::MessageKind::Information);
    EXPECT_EQ(ok.focus, F::SHinmeiBox);
}

TEST_F(PanelOkTest, NewPartRecord) {
    PanelEntry e = filled();
    e.fields().truckKind = TruckKind::Other;
    e.fields().condition = "2";
    e.fields().nickname = sj("北面");
    e.fields().fixedLoad = "3000"; // not kept for a wall
    PanelOk ok = e.beginOk(program.path(), {}, ids);
    ASSERT_EQ(ok.step, PanelOk::Step::Details);
    // The rules come from the single row pair: maxSupportSpan 5400 is the smaller a, anchorMax 600
    // the smaller b, and maxLength 6000 is the smaller of c and a + b.
    EXPECT_EQ(ok.details.maxLength, "6000");
    EXPECT_EQ(ok.details.jointType, "T3"); // OS short side
    project::PartRecord r = e.record(ok, ok.details);
    EXPECT_EQ(r.partName, "V0001");
    EXPECT_EQ(r.productCode, "0001");
    EXPECT_EQ(r.productName, sj("ソレア"));
    EXPECT_EQ(r.orderId, "abc123");
    EXPECT_EQ(r.deliveryDate, "260327");
    // Truck kind Other puts the class in the other column and leaves the flat-bed column empty.
    EXPECT_EQ(r.truckClassFlatBed, "");
    EXPECT_EQ(r.truckClassOther, "11");
    EXPECT_EQ(r.bareSurface, 0); // "9" is "0" on OK
    EXPECT_EQ(r.fixedLoad, 0);
    EXPECT_EQ(r.allowablePositiveLoad, 1000);
    EXPECT_EQ(r.allowableNegativeLoad, 800);
    EXPECT_EQ(r.thickness, 100);
    EXPECT_EQ(r.condition, "2");
    EXPECT_EQ(r.sortFlag, 0);
    EXPECT_EQ(r.nickname, sj("北面"));
    EXPECT_EQ(r.rules.maxLength, 6000);
    EXPECT_EQ(r.rules.maxSupportSpan, 5400);
    EXPECT_EQ(r.rules.anchorMax, 600);
    EXPECT_EQ(r.rules.anchorMode, 3);
    EXPECT_EQ(r.rules.jointType, "T3");
}

TEST_F(PanelOkTest, ExistingPartKeepsItsRulesUnlessALoadFieldWasLeft) {
    project::PartRecord stored;
    stored.partName = "V0001";
    stored.productCode = "0001";
    stored.productName = sj("ソレア");
    stored.projectCondition = "00";
    stored.thickness = 100;
    stored.allowablePositiveLoad = 1000;
    stored.allowableNegativeLoad = 800;
    stored.deliveryDate = "260401";
    stored.deliveryTime = "10:00";
    stored.truckClassFlatBed = "04";
    stored.orderId = "kept01";
    stored.sendCount = 2;
    stored.sortFlag = 1;
    stored.rules.maxLength = 4321;
    stored.status = 1;

    // Building from a stored record takes the truck class from its flat-bed column. It leaves
    // sorted false even though sortFlag is 1.
    PanelEntry e(project, products(), stored);
    EXPECT_FALSE(e.fields().sorted);
    EXPECT_EQ(e.fields().truckClass, "04");
    PanelOk ok = e.beginOk(program.path(), {}, ids);
    ASSERT_EQ(ok.step, PanelOk::Step::Details);
    // The stored maxLength 4321 is offered as it is instead of a looked-up 6000.
    EXPECT_EQ(ok.details.maxLength, "4321");
    project::PartRecord r = e.record(ok, ok.details);
    EXPECT_EQ(r.orderId, "kept01"); // sent before: the ID stays
    EXPECT_EQ(r.sendCount, 2);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.sortFlag, 1);

    // Leaving a load field makes the next OK look the rules up again, so maxLength goes back to
    // the table value 6000.
    e.leave(F::Kyoyo1E);
    PanelOk afresh = e.beginOk(program.path(), {}, ids);
    EXPECT_EQ(afresh.details.maxLength, "6000");
}

TEST_F(PanelOkTest, HeadlessEntryFromTheKeyboard) {
    PanelEntry e = fresh();
    // The program folder and the order ID source are the same ones the window tests pass to
    // beginOk.
    HeadlessEntry run{program.path(), {}, ids, {}};
    // Values are typed by control name in this order. The name, height and loads are rewritten
    // just as in the window.
    std::vector<TypedValue> typed = {
        {"SHinmeiBox", sj("ソレア")},
        {"PanelWE", "100"},
        {"BuiE", "V1"},
        {"ToriE", "2.6"},
        {"Kyoyo1E", "1000"},
        {"Kyoyo2E", "800"},
        {"ForosiE", "2"},
        {"RGSyasyu", "1"},
        {"Os1", ""},
    };
    auto r = enterPanelPart(e, typed, run);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->partName, "V0001");
    EXPECT_EQ(r->mountingHeight, "3");
    EXPECT_EQ(r->projectCondition, "00");
    EXPECT_EQ(r->deliveryTime, "09:00");
    EXPECT_EQ(r->truckClassOther, "11");
    EXPECT_EQ(r->multipleUnloading, "2");
    EXPECT_EQ(r->unloadingBatten, "00");
    EXPECT_EQ(r->reversal, "00");
    EXPECT_EQ(r->condition, "1");
    EXPECT_EQ(r->rules.jointType, "T2");
    EXPECT_EQ(r->rules.maxLength, 6000);

    PanelEntry refused = fresh();
    // Only the mounting height changes. 14 is above the building height, so the run fails with the
    // window's message text.
    typed[3] = {"ToriE", "14"};
    auto high = enterPanelPart(refused, typed, run);
    ASSERT_FALSE(high);
    EXPECT_EQ(high.error(), "地盤面からの取付高さは、12ｍ（建物高さ）以下で入力して下さい");
}

} // namespace
} // namespace tavel::partentry
