// The typed size row: number reading, leaving a field, the joint code translation, the
// joint choices, Enter routing, the marking label and the record a row becomes.
#include "orders/size_entry.h"

#include <gtest/gtest.h>

#include "orders/size_joints.h"
#include "size_test_util.h"

namespace tavel::orders {
namespace {

using base::sj;
using sizetest::contextOf;
using sizetest::row;
using sizetest::wallPart;
using F = SizeField;

// Each case types the same text into Width, then checks both the tidied text and the integer read
// from it. Non-digits are dropped ("12a3" becomes 123), and leading zeros go ("0600" becomes
// "600"). Empty, lettered and full-width text all read 0. A fraction keeps its text but reads
// rounded: 1.5 reads 2 and -2.5 reads -2.
TEST(SizeEntryNumbers, LenientReadingAndTidyText) {
    struct Case {
        const char* typed;
        const char* tidy;
        int value;
    };
    const Case cases[] = {
        {"12a3", "123", 123}, {"", "0", 0},       {"1.5", "1.5", 2},    {"-2.5", "-2.5", -2},
        {"abc", "0", 0},      {"０１２", "0", 0}, {"0600", "600", 600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tidyNumberText(sj(c.typed)), c.tidy) << c.typed;
        EXPECT_EQ(row({{F::Width, c.typed}}).value(F::Width), c.value) << c.typed;
    }
}

struct TranslationCase {
    const char* partName;
    int anchorMode;
    const char* factory;
    const char* typed;
    const char* result;
};

// The cases show that the result depends on the part name, the anchor mode and the factory
// together. "F2" on H3 in mode 1 gives "JJ" for one factory and "CC" for another. An unmatched
// code such as "XYZ" is cut to two characters. "C2" on R1 has no entry and stays as typed. "E" and
// the empty text come back unchanged.
TEST(JointTranslation, TablesByLetterAnchorModeAndFactory) {
    const TranslationCase cases[] = {
        {"V1", 0, "アサギ", "C2", "BB"},  {"V1", 0, "アサギ", "T2D", "TE"},
        {"V1", 0, "アサギ", "XYZ", "XY"}, {"H3", 1, "コハク", "F2", "JJ"},
        {"H3", 1, "ナギ", "F2", "CC"},    {"V1", 2, "ミヤビ", "SR", "EJ"},
        {"V1", 2, "ツバキ", "SR", "EC"},  {"B1", 0, "コハク", "F2", "CC"},
        {"P1", 0, "アサギ", "T2B", "EI"}, {"P1", 3, "アサギ", "UL", "ZE"},
        {"R1", 0, "アサギ", "L1F", "EA"}, {"R1", 0, "アサギ", "C2", "C2"},
        {"R1", 2, "アサギ", "L1F", "L1"}, // no table: kept and cut
        {"V1", 0, "アサギ", "TF", "CU"},  {"V1", 0, "アサギ", "E", "E"},
        {"V1", 0, "アサギ", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translateJoint(c.typed, c.partName, c.anchorMode, sj(c.factory)), c.result)
            << c.partName << " " << c.anchorMode << " " << c.typed;
}

// Leaving Width tidies "6x00" to "600", and leaving Joint translates "T2D" to "TE" for this
// factory. The anchor reference stays as typed until the top board is set.
TEST(LeaveField, NumbersTidyJointTranslatesTopBoardKeepsAnchorsAt90) {
    auto part = wallPart();
    auto ctx = contextOf(part);
    ctx.factoryName = sj("アサギ");
    SizeEntry e = row({{F::Width, "6x00"}, {F::Joint, "T2D"}, {F::AnchorReference, "300"}});
    leaveField(e, F::Width, ctx);
    EXPECT_EQ(e[F::Width], "600");
    leaveField(e, F::Joint, ctx);
    EXPECT_EQ(e[F::Joint], "TE");
    EXPECT_EQ(e[F::AnchorReference], "300");

    // Setting the top board forces both anchor fields to "90". Leaving any field afterwards, even
    // Count, puts a hand-changed anchor variable back to 90, so the top-board value outlasts later
    // edits.
    setTopBoard(e, true);
    EXPECT_EQ(e[F::AnchorReference], "90");
    EXPECT_EQ(e[F::AnchorVariable], "90");
    e[F::AnchorVariable] = "120";
    leaveField(e, F::Count, ctx);
    EXPECT_EQ(e[F::AnchorVariable], "90");

    // Corners and parts without a name keep the joint text as typed.
    SizeEntry corner = row({{F::Joint, "T2D"}});
    leaveField(corner, F::Joint, contextOf(part, 4));
    EXPECT_EQ(corner[F::Joint], "T2D");
    // With the part name cleared, the normal category also leaves the joint text alone.
    part.partName.clear();
    leaveField(corner, F::Joint, contextOf(part));
    EXPECT_EQ(corner[F::Joint], "T2D");
}

// The table has one column per joint type, and the choices come from the column named by
// part.rules.jointType. Empty cells are skipped and row order is kept.
TEST(JointChoices, FromTheColumnOfTheJointType) {
    project::MasterRows rows;
    rows.columns = {"ID", "T2", "T3"};
    rows.rows = {{"1", "TT", "TT"}, {"2", "TE", ""}, {"3", "ET", "QQ"}, {"4", "", "EE"}};
    JointTable table(rows);
    auto part = wallPart();
    EXPECT_TRUE(jointChoices(part, false, table).empty());
    // With the flag true and the wallPart joint type, the result is the fixed pair BB, EE instead
    // of anything read from the table.
    EXPECT_EQ(jointChoices(part, true, table), (std::vector<std::string>{"BB", "EE"}));
    part.rules.jointType = "T2";
    EXPECT_EQ(jointChoices(part, false, table), (std::vector<std::string>{"TT", "TE", "ET"}));
    part.type2 = "ABCDC"; // flat corner: one side must be E
    // Only the choices with an E side are left: TE and ET.
    EXPECT_EQ(jointChoices(part, false, table), (std::vector<std::string>{"TE", "ET"}));
    // A joint type with no matching column gives no choices.
    part.rules.jointType = "T7";
    EXPECT_TRUE(jointChoices(part, false, table).empty());
}

// The fields are the border, pitch and anchor modes, the factory, the field Enter is pressed in,
// and the field Enter should jump to. nullopt, named ok below, means no jump.
struct EnterCase {
    int border, pitch, anchor;
    const char* factory;
    SizeField from;
    std::optional<SizeField> to;
};

// From Count, Enter goes to the first active mode's reference field, checking border, then pitch,
// then anchor. From BorderVariable only pitch and anchor are checked. For the other factory, Count
// and BorderVariable go to Drawing instead. Width, Length and BorderReference always lead to their
// fixed next field.
TEST(EnterRouting, ByModesAndFactory) {
    const auto ok = std::nullopt;
    const EnterCase cases[] = {
        {0, 0, 0, "アサギ", F::Count, ok},
        {0, 0, 1, "アサギ", F::Count, F::AnchorReference},
        {0, 1, 1, "アサギ", F::Count, F::PitchReference},
        {1, 1, 1, "アサギ", F::Count, F::BorderReference},
        {1, 0, 0, "ナギ", F::Count, F::Drawing},
        {1, 0, 0, "アサギ", F::BorderVariable, ok},
        {1, 0, 3, "アサギ", F::BorderVariable, F::AnchorReference},
        {1, 2, 0, "アサギ", F::BorderVariable, F::PitchReference},
        {1, 2, 0, "ナギ", F::BorderVariable, F::Drawing},
        {0, 1, 0, "アサギ", F::PitchVariable, ok},
        {0, 1, 2, "アサギ", F::Drawing, F::AnchorReference},
        {0, 0, 2, "アサギ", F::AnchorVariable, ok},
        {0, 0, 0, "アサギ", F::Width, F::Length},
        {0, 0, 0, "アサギ", F::Length, F::Joint},
        {0, 0, 0, "アサギ", F::BorderReference, F::BorderVariable},
    };
    for (const auto& c : cases) {
        auto part = wallPart();
        part.rules.borderMode = c.border;
        part.rules.pitchMode = c.pitch;
        part.rules.anchorMode = c.anchor;
        auto ctx = contextOf(part);
        ctx.factoryName = sj(c.factory);
        EXPECT_EQ(nextOnEnter(c.from, ctx), c.to)
            << c.border << c.pitch << c.anchor << " from " << fieldKey(c.from);
    }
    // In category 4, Length leads to Count, or to Joint with the second product name. Product code
    // "0371" sends Count on to Span.
    auto corner = wallPart();
    corner.productName = sj("コーナー");
    EXPECT_EQ(nextOnEnter(F::Length, contextOf(corner, 4)), F::Count);
    corner.productName = sj("ＢＳコーナー");
    EXPECT_EQ(nextOnEnter(F::Length, contextOf(corner, 4)), F::Joint);
    corner.productCode = "0371";
    EXPECT_EQ(nextOnEnter(F::Count, contextOf(corner, 4)), F::Span);
}

// With pitchMode 1, PitchVariable is mandatory but BorderReference is not. Joint is mandatory for
// the panel but not in category 4, unless the product name is the one set below.
TEST(Mandatory, LabelsByCategoryAndModes) {
    auto part = wallPart();
    part.rules.pitchMode = 1;
    auto panel = contextOf(part);
    EXPECT_TRUE(isMandatory(F::Joint, panel));
    EXPECT_TRUE(isMandatory(F::PitchVariable, panel));
    EXPECT_FALSE(isMandatory(F::BorderReference, panel));
    EXPECT_FALSE(isMandatory(F::Joint, contextOf(part, 4)));
    part.productName = sj("ＢＳコーナー");
    EXPECT_TRUE(isMandatory(F::Joint, contextOf(part, 4)));
}

TEST(MarkingLabel, FromThePartName) {
    auto part = wallPart();
    part.sortFlag = 1;
    part.partName = "V1001";
    // Index 0 gives the name itself, and index 4 adds 4 to its trailing number.
    EXPECT_EQ(markingLabel(part, 0), "(V1001)");
    EXPECT_EQ(markingLabel(part, 4), "(V1005)");
    part.partName = "VA012"; // third character not a digit: characters 4-5
    EXPECT_EQ(markingLabel(part, 3), "(VA015)");
    part.sortFlag = 0;
    EXPECT_EQ(markingLabel(part, 3), "");

    // topBoardLabel swaps the leading V for F when the top board is set, and back when it is
    // cleared. An empty label stays empty.
    EXPECT_EQ(topBoardLabel("(V1005)", true), "(F1005)");
    EXPECT_EQ(topBoardLabel("(F1005)", false), "(V1005)");
    EXPECT_EQ(topBoardLabel("", true), "");
}

TEST(RowRecord, LoadedAndStored) {
    project::PanelSizeRecord r;
    r.width = 600;
    r.length = 3000;
    r.jointCode = "TE  ";
    r.quantity = 0;
    r.borderReference = 0;
    r.anchorVariable = 150;
    r.supportSpanOrWidth2 = 2800;
    r.pieceKind = "1";
    r.marks[0] = 1;
    // Loading trims the blanks after the joint code. A zero quantity shows "0", but a zero border
    // reference shows nothing. Drawing comes out empty, and pieceKind "1" turns on topBoard.
    SizeEntry e = entryOfRecord(r);
    EXPECT_EQ(e[F::Width], "600");
    EXPECT_EQ(e[F::Count], "0");
    EXPECT_EQ(e[F::Joint], "TE");
    EXPECT_EQ(e[F::BorderReference], "");
    EXPECT_EQ(e[F::Drawing], "");
    EXPECT_EQ(e[F::AnchorVariable], "150");
    EXPECT_EQ(e[F::Span], "2800");
    EXPECT_TRUE(e.topBoard);

    // The owner part index and the row number come from the arguments, not from the entry.
    project::PanelSizeRecord stored = recordOfEntry(e, 7, 12);
    EXPECT_EQ(stored.ownerPartIndex, 7);
    EXPECT_EQ(stored.rowNumber, 12);
    EXPECT_EQ(stored.width, 600);
    EXPECT_EQ(stored.jointCode, "TE");
    EXPECT_EQ(stored.anchorVariable, 150);
    EXPECT_EQ(stored.supportSpanOrWidth2, 2800);
    EXPECT_EQ(stored.pieceKind, "1");
    EXPECT_EQ(stored.marks[0], 0); // a registered row breaks no rule
    e.topBoard = false;
    // Clearing topBoard stores an empty pieceKind.
    EXPECT_EQ(recordOfEntry(e, 7, 12).pieceKind, "");
}

// One field answers to several spellings, and an unknown name gives nullopt. Captions depend on
// the category, so Span reads "巾②" in category 4.
TEST(FieldNames, ComponentsAndAliases) {
    EXPECT_EQ(fieldNamed("HabaE"), F::Width);
    EXPECT_EQ(fieldNamed("akahene"), F::AnchorVariable);
    EXPECT_EQ(fieldNamed("pitch-reference"), F::PitchReference);
    EXPECT_EQ(fieldNamed("Nagasa2E"), F::Span);
    EXPECT_EQ(fieldNamed("nothing"), std::nullopt);
    EXPECT_EQ(fieldCaption(F::Span, 4), "巾②");
    EXPECT_EQ(fieldCaption(F::Count, 0), "枚数");
}

} // namespace
} // namespace tavel::orders
