/*
 * Tests panel selection against a small program folder written fresh for each test. selectPanel
 * finds a product's row in NPANEL.DAT and then judges the positive and negative loads against a
 * load table under db/. selectPanelForImport runs the same lookup for imported parts, with its own
 * thresholds and caps. The resulting Selection feeds newPartDetails, which adds widths, pitches
 * and the joint type from BJPANEL.DAT, FASHION.DAT and the joint condition. storePartDetails turns
 * those strings into the numeric rule set of a PartRecord, and existingPartDetails turns them back
 * into strings.
 */
#include "partentry/panel_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/sjis.h"
#include "fixture_folder.h"

namespace tavel::partentry {
namespace {

using base::sj;
using test::FixtureFolder;

// A small installation: factory "アサギ" (letter K) reads NPANEL.DAT and the KN tables.
class PanelSelection : public ::testing::Test {
protected:
    // Runs before every test, so a test that rewrites or removes a file changes only its own run.
    // In NPANEL.DAT each row is followed by a '*,' line, the first row has one extra line before
    // its '*,', and the list closes with a second '*,'.
    void SetUp() override {
        // The value before each row's trailing comma is the joint type the tests read back: NN for
        // 0001 V and T16 for 0061 B. No load table is written for 0005, so its row alone is not
        // enough for a selection.
        program.write("NPANEL.DAT", "0001,V,100,0,0,3,0,NN,\n"
                                    "重量,65,kg/m2,\n"
                                    "*,\n"
                                    "0001,B,100,0,0,3,0,T16,\n"
                                    "*,\n"
                                    "0061,B,100,1,0,2,0,T16,\n"
                                    "*,\n"
                                    "0051,V,100,1,0,3,0,NS,\n"
                                    "*,\n"
                                    "0041,V,100,0,0,2,0,T16,\n"
                                    "*,\n"
                                    "0041,P,100,0,0,3,0,T16,\n"
                                    "*,\n"
                                    "0003,V,150,0,0,3,1,NN,\n"
                                    "*,\n"
                                    "0008,V,100,0,0,3,0,NN,\n"
                                    "*,\n"
                                    "0005,V,100,0,0,3,0,NN,\n"
                                    "*,\n"
                                    "*,\n");
        // Rows are load, thickness, then the support span, anchor and length limits; at 1000 the
        // tests read back 5400, 600 and 6000. The 3000 row holds zeros, which makes that positive
        // load out of range.
        program.write("db/P_KN_hp.csv", "1000,100,5400,600,6000\n"
                                        "2500,100,3000,500,3500\n"
                                        "2800,100,2800,450,3200\n"
                                        "3000,100,0,0,0\n");
        // Negative loads are keyed with a minus sign, so an input of 800 matches the -800 row.
        // With 1000/800 the tests expect the smaller value of the two rows in each column: span
        // 5400 from the positive row beats 5600 here.
        program.write("db/P_KN_hm.csv", "-0,100,5600,700,6500\n"
                                        "-800,100,5600,700,6500\n"
                                        "-1700,100,3000,500,3500\n"
                                        "-2300,100,2900,500,3400\n"
                                        "-3000,100,0,0,0\n");
        // Holds only 3000 and 3100, the two positive loads used by the B-part cases.
        program.write("db/BS.csv", "3000,100,2000,300,2300\n"
                                   "3100,100,1900,300,2200\n");
        program.write("db/P_maji.csv", "3000,100,2100,300,2400\n");
        program.write("db/SL_KN_vp.csv", "1000,100,2000,400,3000\n");
        program.write("db/SL_KN_vm.csv", "-800,100,2000,400,3000\n");
        // The FC tables hold exactly the loads of the 0041 cases: 2400/2400 for its V row and 700
        // for its P row.
        program.write("db/FC_p.csv", "2400,100,2400,400,3600\n");
        program.write("db/FC_m.csv", "-2400,100,2400,400,3600\n");
        program.write("db/FC_maji.csv", "700,100,2600,400,3600\n");
        // These rows are at thickness 150, the thickness of the patterned 0003 case. That case
        // expects a maxLength of 5400, which is 4600 + 800 from the third and fourth columns.
        program.write("db/Pf_hp.csv", "1000,150,4600,800,6000\n");
        program.write("db/Pf_hm.csv", "-800,150,4600,800,6000\n");
        // Product 0008 is judged by these tables; the warning test rewrites them to name P_p.csv.
        program.write("db/P_p.csv", "1000,100,3000,600,4000\n");
        program.write("db/P_m.csv", "-800,100,3000,600,4000\n");
        // One line of fixed rules, used for project conditions 10 to 13. The tests read 5800 as
        // the maximum length and 610 as the maximum width from it.
        program.write("BJPANEL.DAT",
                      "5800,600,5,610,150,5,4500,400,300,600,80,200,30,3,5,600,300,100\n");
        // Design YA-TT01 has code YA01 and one row starting with thickness 150. From that row the
        // patterned test expects max width 590, min width 320, width pitch 20 and minimum pitch
        // less border 95.
        program.write("FASHION.DAT", "YA-TT01,YA01,\n"
                                     "150,590,320,20,1,150,30,5,2,300,600,95,\n"
                                     "*,\n"
                                     "*,\n");
    }

    // Every input is for the fixture's factory, at thickness 100 and project condition 00. fixed
    // and fashionTypeName keep their defaults unless a test sets them.
    SelectionInput input(const char* code, const char* partName, const char* positive,
                         const char* negative, const char* reversal = "00") {
        SelectionInput in;
        in.factoryName = sj("アサギ");
        in.partName = partName;
        in.productCode = code;
        in.thickness = "100";
        in.projectCondition = "00";
        in.positive = positive;
        in.negative = negative;
        in.reversal = reversal;
        return in;
    }

    // The import entry point takes the fields one by one and has no reversal or project condition
    // parameter, so those two fields of the input cannot affect its result.
    std::optional<project::PartRuleSet> importRules(const SelectionInput& in) {
        return selectPanelForImport(program.path(), in.factoryName, in.productCode, in.partName,
                                    in.positive, in.negative, in.fixed, in.thickness);
    }

    // The program folder the fixture files are written to; path() is the root passed to every
    // selection call.
    FixtureFolder program;
};

// Entry reports the anchor mode as a string and import as an int. Import switches to mode 2 at
// lower loads, so 2500/0 and 1000/1700 differ between the two. Every load here has its own row in
// the tables, so each selection succeeds.
TEST_F(PanelSelection, AnchorModeLoweringDiffersBetweenEntryAndImport) {
    struct Case {
        const char* positive;
        const char* negative;
        const char* entryMode;
        int importMode;
    } cases[] = {
        {"2800", "0", "2", 2},    // positive above 2700
        {"2500", "0", "3", 2},    // above the import's 2400 only
        {"1000", "2300", "2", 2}, // negative above 2200
        {"1000", "1700", "3", 2}, // above the import's 1600 only
        {"1000", "800", "3", 3},
    };
    for (const auto& c : cases) {
        SelectionInput in = input("0001", "V0001", c.positive, c.negative);
        Selection s = selectPanel(program.path(), in);
        ASSERT_TRUE(s.ok()) << c.positive << "/" << c.negative;
        EXPECT_EQ(s.rules.anchorMode, c.entryMode) << c.positive << "/" << c.negative;
        auto imported = importRules(in);
        ASSERT_TRUE(imported);
        EXPECT_EQ(imported->anchorMode, c.importMode) << c.positive << "/" << c.negative;
    }
}

// A product code or use letter without an NPANEL row gives NoData. Loads are matched exactly, so a
// missing row (1100) fails the same way as a row of zeros (3000). With 1100/900 both sides fail,
// and they combine into BothOut.
TEST_F(PanelSelection, FailuresCarryTheirStatus) {
    struct Case {
        SelectionInput in;
        SelectionStatus status;
    } cases[] = {
        {input("0009", "V0001", "1000", "800"), SelectionStatus::NoData},
        {input("0001", "H0001", "1000", "800"), SelectionStatus::NoData},
        {input("0001", "V0001", "3000", "800"), SelectionStatus::PositiveOut},
        {input("0001", "V0001", "1000", "3000"), SelectionStatus::NegativeOut},
        {input("0001", "V0001", "3000", "3000"), SelectionStatus::BothOut},
        {input("0001", "V0001", "1100", "800"), SelectionStatus::PositiveOut}, // no such row
        {input("0001", "V0001", "1100", "900"), SelectionStatus::BothOut},
        // No load table for the product: nothing to judge the loads by.
        {input("0005", "V0001", "1000", "800"), SelectionStatus::NoData},
    };
    for (const auto& c : cases) {
        Selection s = selectPanel(program.path(), c.in);
        ASSERT_FALSE(s.ok()) << c.in.productCode << " " << c.in.positive;
        EXPECT_EQ(*s.failure, c.status) << c.in.productCode << " " << c.in.positive;
    }
    EXPECT_EQ(selectionMessage(SelectionStatus::PositiveOut), "正荷重が範囲外です。");
    EXPECT_EQ(selectionMessage(SelectionStatus::NegativeOut), "負荷重が範囲外です。");
    EXPECT_EQ(selectionMessage(SelectionStatus::BothOut), "荷重が範囲外です。");
    EXPECT_EQ(selectionMessage(SelectionStatus::NoData), "該当するデータはありません。");

    // The import variant fails only without a panel type; loads out of range give zeros.
    EXPECT_FALSE(importRules(input("0009", "V0001", "1000", "800")));
    // Here the row of zeros is copied into the import rules rather than failing. minLength still
    // shows 600, a value that is not in the load table.
    auto zeros = importRules(input("0001", "V0001", "3000", "800"));
    ASSERT_TRUE(zeros);
    EXPECT_EQ(zeros->maxLength, 0);
    EXPECT_EQ(zeros->maxSupportSpan, 0);
    EXPECT_EQ(zeros->minLength, 600);
}

// Reversal 01 lowers the Selection's maxLength from the table's 6000 to 5000 but leaves
// supportSpanMax at 5400. newPartDetails then brings the span down to the capped length.
TEST_F(PanelSelection, ReversalCapsTheLength) {
    Selection plain = selectPanel(program.path(), input("0001", "V0001", "1000", "800", "00"));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.rules.maxLength, "6000");
    EXPECT_EQ(plain.rules.supportSpanMax, "5400");
    EXPECT_EQ(plain.rules.anchorMax, "600");

    SelectionInput reversedInput = input("0001", "V0001", "1000", "800", "01");
    Selection reversed = selectPanel(program.path(), reversedInput);
    ASSERT_TRUE(reversed.ok());
    EXPECT_EQ(reversed.rules.maxLength, "5000");
    EXPECT_EQ(reversed.rules.supportSpanMax, "5400");
    PartDetails d = newPartDetails(program.path(), reversed, reversedInput, "0", {});
    EXPECT_EQ(d.maxLength, "5000");
    EXPECT_EQ(d.supportSpanMax, "5000");

    // The import variant caps whatever the reversal, and sets the span to 5000 too.
    auto imported = importRules(input("0001", "V0001", "1000", "800", "00"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->maxLength, 5000);
    EXPECT_EQ(imported->maxSupportSpan, 5000);
    EXPECT_EQ(imported->anchorMax, 600);
}

// Only minLength, minWidth and supportSpanMin1 vary between these cases. For example, 0051 raises
// minLength to 1000, and the two 0041 rows give 1800 and 2400 with min width 600. supportSpanMin1
// is 300 only for the B parts at 3000, and 400 for every other case.
TEST_F(PanelSelection, DefaultsAndSpecialProducts) {
    struct Case {
        SelectionInput in;
        const char* minLength;
        const char* minWidth;
        const char* minSpan1;
    } cases[] = {
        {input("0061", "B0001", "3000", "0"), "600", "300", "300"},
        {input("0061", "B0001", "3100", "0"), "600", "300", "400"},
        {input("0001", "B0001", "3000", "0"), "600", "300", "300"},
        {input("0051", "V0001", "1000", "800"), "1000", "300", "400"},
        {input("0041", "V0001", "2400", "2400"), "1800", "600", "400"},
        {input("0041", "P0001", "700", "0"), "2400", "600", "400"},
    };
    for (const auto& c : cases) {
        Selection s = selectPanel(program.path(), c.in);
        ASSERT_TRUE(s.ok()) << c.in.productCode << " " << c.in.partName;
        EXPECT_EQ(s.rules.minLength, c.minLength) << c.in.productCode << " " << c.in.partName;
        EXPECT_EQ(s.rules.minWidth, c.minWidth) << c.in.productCode;
        EXPECT_EQ(s.rules.maxWidth, "600") << c.in.productCode;
        EXPECT_EQ(s.rules.supportSpanMin1, c.minSpan1) << c.in.positive;
        EXPECT_EQ(s.rules.supportSpanMin2, "300");
        EXPECT_EQ(s.rules.anchorMin, "80");
    }
    // The 0061 row has 1 in its fourth field and T16 as its joint type, and the import rule set
    // reports reversal 1 and T16.
    auto baseSlab = importRules(input("0061", "B0001", "3000", "0"));
    ASSERT_TRUE(baseSlab);
    EXPECT_EQ(baseSlab->minSupportSpan1, 300);
    EXPECT_EQ(baseSlab->reversal, 1);
    EXPECT_EQ(baseSlab->jointType, "T16");
    EXPECT_EQ(importRules(input("0061", "B0001", "3100", "0"))->minSupportSpan1, 400);
}

// Conditions 10 to 13 succeed for code 0099 with loads of 9999, which have no row in NPANEL.DAT or
// any load table; every value comes from BJPANEL.DAT.
TEST_F(PanelSelection, FixedRulesForSpecialProjects) {
    for (const char* condition : {"10", "11", "12", "13"}) {
        SelectionInput in = input("0099", "V0001", "9999", "9999");
        in.projectCondition = condition;
        Selection s = selectPanel(program.path(), in);
        ASSERT_TRUE(s.ok()) << condition;
        EXPECT_TRUE(s.rules.fromFixedRules);
        EXPECT_EQ(s.rules.maxLength, "5800");
        EXPECT_EQ(s.rules.borderVariable, "3");
        EXPECT_EQ(s.rules.anchorMode, "4");
        EXPECT_EQ(s.rules.jointType, "T16");
        EXPECT_EQ(s.rules.fashionFlag, "1");

        PartDetails d = newPartDetails(program.path(), s, in, "0", {});
        EXPECT_EQ(d.maxWidth, "610");
        EXPECT_EQ(d.lengthPitch, "5");
        EXPECT_EQ(d.borderVariable, "3");
        EXPECT_EQ(d.minPitchLessBorder, "100");
        EXPECT_EQ(d.borderMode, "1");
        EXPECT_EQ(d.pitchMode, "1");
        EXPECT_EQ(d.fashionCode, "");
    }
    SelectionInput other = input("0001", "V0001", "1000", "800");
    other.projectCondition = "02";
    // Condition 02 gives NoData even for a product and loads that succeed under 00.
    EXPECT_EQ(*selectPanel(program.path(), other).failure, SelectionStatus::NoData);

    // Without the fixed-rule file, a fixed-rule condition has nothing to read and fails with
    // NoData.
    std::filesystem::remove(program.path() / "BJPANEL.DAT");
    SelectionInput special = input("0099", "V0001", "0", "0");
    special.projectCondition = "10";
    EXPECT_EQ(*selectPanel(program.path(), special).failure, SelectionStatus::NoData);
}

// The three plain products get different widths and pitches from their selections. Every case
// still keeps border variable 2, border mode 0, reinforcement ST and the selection's joint type.
TEST_F(PanelSelection, NewPartDetailsOfPlainAndPatternedPanels) {
    struct Case {
        const char* code;
        const char* maxWidth;
        const char* pitch;
    } plain[] = {{"0001", "600", "10"}, {"0008", "605", "5"}, {"0041", "600", "600"}};
    for (const auto& c : plain) {
        // 0041 is given 2400/2400 because the FC tables hold no other loads for it.
        SelectionInput in = input(c.code, "V0001", c.code == std::string("0041") ? "2400" : "1000",
                                  c.code == std::string("0041") ? "2400" : "800");
        Selection s = selectPanel(program.path(), in);
        ASSERT_TRUE(s.ok()) << c.code;
        PartDetails d = newPartDetails(program.path(), s, in, "0", {});
        EXPECT_EQ(d.maxWidth, c.maxWidth) << c.code;
        EXPECT_EQ(d.widthPitch, c.pitch) << c.code;
        EXPECT_EQ(d.lengthPitch, c.pitch) << c.code;
        EXPECT_EQ(d.borderVariable, "2");
        EXPECT_EQ(d.borderMode, "0");
        EXPECT_EQ(d.maxBorder, "0");
        EXPECT_EQ(d.reinforcement, "ST");
        EXPECT_EQ(d.jointType, s.rules.jointType);
    }

    // The patterned product needs thickness 150 to match both its NPANEL row and the FASHION.DAT
    // row.
    SelectionInput in = input("0003", "V0001", "1000", "800");
    in.thickness = "150";
    in.fashionTypeName = sj("YA-TT01");
    Selection s = selectPanel(program.path(), in);
    ASSERT_TRUE(s.ok());
    PartDetails d = newPartDetails(program.path(), s, in, "0", {});
    EXPECT_EQ(d.maxWidth, "590");
    EXPECT_EQ(d.minWidth, "320");
    EXPECT_EQ(d.widthPitch, "20");
    EXPECT_EQ(d.lengthPitch, "10");
    EXPECT_EQ(d.pitchMode, "2");
    EXPECT_EQ(d.minPitchLessBorder, "95");
    EXPECT_EQ(d.fashionCode, "YA01");
    EXPECT_EQ(d.fashionFlag, "1");
    EXPECT_EQ(d.maxLength, "5400") << "a + b of the table";

    // 150 mm patterned panels are limited at two factories.
    in.factoryName = sj("ナギ");
    program.write("NPANEL4.DAT", "0003,V,150,0,0,3,1,NN,\n*,\n");
    s = selectPanel(program.path(), in);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(newPartDetails(program.path(), s, in, "0", {}).maxLength, "4200");

    // A design the fashion table does not know keeps the widths of the selection.
    in.factoryName = sj("アサギ");
    in.fashionTypeName = sj("ZZ-99");
    s = selectPanel(program.path(), in);
    d = newPartDetails(program.path(), s, in, "0", {});
    EXPECT_EQ(d.maxWidth, "600");
    EXPECT_EQ(d.fashionCode, "");
    EXPECT_EQ(d.lengthPitch, "10");
}

// With condition "0" the part keeps the row's NN joint; "1" gives T2, and both "2" and "3" give
// T3. With no options file, the joint option reads as 0.
TEST_F(PanelSelection, JointTypeByConditionAndCheckBoxesByProjectOptions) {
    SelectionInput in = input("0001", "V0001", "1000", "800");
    Selection s = selectPanel(program.path(), in);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(newPartDetails(program.path(), s, in, "0", {}).jointType, "NN");
    EXPECT_EQ(newPartDetails(program.path(), s, in, "1", {}).jointType, "T2");
    EXPECT_EQ(newPartDetails(program.path(), s, in, "2", {}).jointType, "T3");
    EXPECT_EQ(newPartDetails(program.path(), s, in, "3", {}).jointType, "T3");

    FixtureFolder project;
    EXPECT_EQ(readProjectOptions(project.path()).joint, 0);
    project.write("Buken.ini", "[物件]\n目地=3\nSPA=1\nSL=0\n出窓=1\n");
    ProjectOptions options = readProjectOptions(project.path());
    // In these two cases, joint option 3 checks both the slide and rinkodai boxes, and option 2
    // checks only rinkodai.
    PartDetails d = newPartDetails(program.path(), s, in, "0", options);
    EXPECT_TRUE(d.slideBtnChk);
    EXPECT_TRUE(d.rinkodaiBtnChk);
    EXPECT_TRUE(d.spaBtnChk);
    EXPECT_FALSE(d.slCheckBox);
    EXPECT_TRUE(d.dmadoChk);

    // The options are written with writeProjectOptions and then read back, so this also checks the
    // round trip through the project folder.
    options = {2, 0, 1, 0};
    ASSERT_TRUE(writeProjectOptions(project.path(), options).ok());
    options = readProjectOptions(project.path());
    d = existingPartDetails(project::PartRecord{}, options);
    EXPECT_FALSE(d.slideBtnChk);
    EXPECT_TRUE(d.rinkodaiBtnChk);
    EXPECT_FALSE(d.spaBtnChk);
    EXPECT_TRUE(d.slCheckBox);
}

// Loads 2800/800 select the 2800 row, whose length of 3200 is already below the reversal cap of
// 5000. A positive load above 2700 also gives anchor mode 2. minBorder is cleared to check that an
// empty string is stored as 0.
TEST_F(PanelSelection, StoreAndShowTheRulesOfAPart) {
    SelectionInput in = input("0001", "V0001", "2800", "800", "01");
    Selection s = selectPanel(program.path(), in);
    ASSERT_TRUE(s.ok());
    PartDetails d = newPartDetails(program.path(), s, in, "1", {});
    d.minBorder = "";
    project::PartRecord part;
    storePartDetails(d, s, part);
    const project::PartRuleSet& r = part.rules;
    EXPECT_EQ(r.maxLength, 3200);
    EXPECT_EQ(r.minLength, 600);
    EXPECT_EQ(r.maxWidth, 600);
    EXPECT_EQ(r.maxSupportSpan, 2800);
    EXPECT_EQ(r.anchorMax, 450);
    EXPECT_EQ(r.minBorder, 0);
    EXPECT_EQ(r.borderVariable, 2);
    EXPECT_EQ(r.reinforcement, "ST");
    EXPECT_EQ(r.jointType, "T2");
    EXPECT_EQ(r.reversal, 1);
    EXPECT_EQ(r.anchorMode, 2);
    EXPECT_EQ(r.anchorBandMode, 0);

    // An existing part shows what is stored; a new selection keeps its limits out.
    PartDetails shown = existingPartDetails(part, {});
    EXPECT_EQ(shown.maxLength, "3200");
    EXPECT_EQ(shown.supportSpanMax, "2800");
    EXPECT_EQ(shown.reversal, "1");
    EXPECT_EQ(shown.jointType, "T2");
    Selection again = selectPanel(program.path(), input("0001", "V0001", "1000", "800"));
    storePartDetails(shown, again, part);
    EXPECT_EQ(part.rules.maxSupportSpan, 2800);
    EXPECT_EQ(part.rules.anchorMode, 3) << "anchor mode from the new selection";
}

// A value beyond 32 bits is capped to the same 2147483647 whether it stands in the fixed-rule
// line or in a load table, and each selection names the file that held it.
TEST_F(PanelSelection, ValuesBeyondThirtyTwoBitsAreCappedAlikeAndNamed) {
    // Both the fixed-rule line and the P tables hold a value larger than any 32-bit int. The
    // negative table gets the same value so that taking the smaller of the two rows cannot hide
    // it.
    program.write("BJPANEL.DAT",
                  "4294967396,600,5,610,150,5,4500,400,300,600,80,200,30,3,5,600,300,100\n");
    program.write("db/P_p.csv", "1000,100,4294967396,600,4294967396\n");
    program.write("db/P_m.csv", "-800,100,4294967396,600,4294967396\n");
    struct Case {
        const char* condition;
        const char* file;
    } cases[] = {{"10", "BJPANEL.DAT"}, {"00", "P_p.csv"}};
    for (const auto& c : cases) {
        SelectionInput in = input("0008", "V0001", "1000", "800");
        in.projectCondition = c.condition;
        Selection s = selectPanel(program.path(), in);
        ASSERT_TRUE(s.ok()) << c.file;
        ASSERT_FALSE(s.warnings.empty()) << c.file;
        EXPECT_NE(s.warnings.front().find(c.file), std::string::npos) << s.warnings.front();
        EXPECT_NE(s.warnings.front().find("4294967396"), std::string::npos);
        project::PartRecord part;
        storePartDetails(newPartDetails(program.path(), s, in, "0", {}), s, part);
        EXPECT_EQ(part.rules.maxLength, 2147483647) << c.file;
    }
}

// Records each text and message kind, requires an Ok-only button set, and always answers Ok.
class ScriptedPrompter : public base::Prompter {
public:
    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string&) override {
        shown.push_back(text);
        kinds.push_back(kind);
        EXPECT_EQ(buttons, base::Buttons::Ok);
        return base::Answer::Ok;
    }
    std::vector<std::string> shown;
    std::vector<base::MessageKind> kinds;
};

// Product 0071 is refused with one information message unless the SPA box is checked. Code 0021
// passes without a message, and the count of 1 shows that neither later call prompted.
TEST(PartDetailsConfirmation, ShortSideProductsNeedTheSgOption) {
    PartDetails d;
    ScriptedPrompter prompter;
    EXPECT_FALSE(confirmDetails("0071", d, prompter));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0], "PA短辺の注文は、最寄りの事業所までお問い合わせ下さい");
    EXPECT_EQ(prompter.kinds[0], base::MessageKind::Information);

    d.spaBtnChk = true;
    EXPECT_TRUE(confirmDetails("0071", d, prompter));
    d.spaBtnChk = false;
    EXPECT_TRUE(confirmDetails("0021", d, prompter));
    EXPECT_EQ(prompter.shown.size(), 1u);
}

} // namespace
} // namespace tavel::partentry
