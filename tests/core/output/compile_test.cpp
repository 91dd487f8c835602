// Order compilation: the parts taken, pieces merged and sorted, items, marking codes, end
// marks, order IDs and the line limit.
#include "output/compile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/orders/items_fixture.h"
#include "core/output/output_fixture.h"

namespace tavel::output {
namespace {

using base::sj;
using project::Project;
using test::addItems;
using test::addPart;
using test::addPieces;
using test::item;
using test::namedPart;
using test::piece;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Keeps the last position and maximum passed to setOverall. −1 means it was never called.
class CountingProgress : public base::NullProgress {
public:
    void setOverall(int position, int maximum) override {
        last = position;
        max = maximum;
    }
    int last = -1, max = -1;
};

// run compiles every part of the category when no list is given, and leaves the lines in table.
// markings and marks read back one field per line.
struct Compiler {
    base::FakeClock clock{{2026, 12, 9, 12, 7, 5}};
    CountingProgress progress;
    const project::MasterDb* master = nullptr;
    LineTable table;

    base::Result<int> run(Project& p, int category, std::vector<int> parts = {},
                          LineTable* copy = nullptr) {
        // Passing the part count as the marked count selects all parts, as the PartsToCompile test
        // shows.
        if (parts.empty())
            parts = partsToCompile(p.partCount(category), {}, p.partCount(category));
        return compileLines(p, category, parts, table, {clock, progress, master}, copy);
    }
    std::vector<std::string> markings() const {
        std::vector<std::string> out;
        for (const auto& l : table)
            out.push_back(l.markingCode);
        return out;
    }
    std::vector<int> marks() const {
        std::vector<int> out;
        for (const auto& l : table)
            out.push_back(static_cast<int>(l.endMark));
        return out;
    }
};

// When the marked count equals the part count, all parts are taken. Otherwise the listed entries
// yield {3, 0}, skipping the −1 gaps and 7.
TEST(PartsToCompile, AllPartsWhenAllAreMarkedElseTheListWithoutGaps) {
    const int list[] = {3, -1, 0, 7, -1};
    EXPECT_THAT(partsToCompile(3, list, 3), ElementsAre(0, 1, 2));
    EXPECT_THAT(partsToCompile(5, list, 2), ElementsAre(3, 0)); // 7 is no part of 5
    EXPECT_THAT(partsToCompile(0, {}, 0), ElementsAre());
}

// The last two digits count up by k, carrying into the digits before them: A0199 then A0200, P0298
// to P0300. Conditions 2 and 3 put W in place of the first letter, while conditions 1, 0 and empty
// keep it.
TEST(PieceMarkingCode, FromThePartName) {
    struct Case {
        const char* name;
        const char* condition;
        std::vector<std::string> codes;
    } cases[] = {
        {"A0101", "0", {"A0101", "A0102", "A0103"}},
        {"A0199", "0", {"A0199", "A0200"}},
        {"ABC01", "0", {"ABC01", "ABC02"}},
        {"A0101", "2", {"W0101", "W0102", "W0103"}},
        {"V1150", "3", {"W1150"}},
        {"V1150", "1", {"V1150"}},
        {"P0298", "", {"P0298", "P0299", "P0300"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> codes;
        for (int k = 0; k < static_cast<int>(c.codes.size()); ++k)
            codes.push_back(pieceMarkingCode(c.name, k, c.condition));
        EXPECT_EQ(codes, c.codes) << c.name << " condition " << c.condition;
    }
}

// Width and length each become four zero-padded digits, 600 → "0600" and 3000 → "3000". An empty
// joint becomes "ZZZ".
TEST(PieceSortKey, DigitsThenTheJointThroughTheReversedAlphabet) {
    EXPECT_EQ(pieceSortKey(piece(0, 600, 3000, 1, "T2")), "06003000FZ"); // T→F, 2 dropped
    EXPECT_EQ(pieceSortKey(piece(0, 600, 3000, 1, "")), "06003000ZZZ");
    EXPECT_EQ(pieceSortKey(piece(0, 450, 900, 1, "AZ BX")), "04500900Y Z");
}

// With sortFlag 0, a (3) and b (2) merge into 5 because b's joint matches once trimmed. c differs
// by its drawing number and keeps 4. With sortFlag 1, nothing merges.
TEST(Pieces, EqualPiecesMergeUnlessTheSortFlagIsOne) {
    for (int sortFlag : {0, 1}) {
        Project p;
        auto part = namedPart("V0101");
        part.sortFlag = sortFlag;
        addPart(p, 0, part);
        auto a = piece(0, 600, 3000, 3, "T2");
        auto b = piece(0, 600, 3000, 2, "T2 "); // the joint is compared trimmed
        auto c = piece(0, 600, 3000, 4, "T2");
        c.drawingNumber = 5;
        addPieces(p, 0, {a, b, c});
        std::vector<int> quantities;
        for (const auto& r : piecesOf(p, 0, 0))
            quantities.push_back(r.quantity);
        if (sortFlag == 0)
            EXPECT_THAT(quantities, ElementsAre(5, 4));
        else
            EXPECT_THAT(quantities, ElementsAre(3, 2, 4));
    }
}

// Ordering is by width, then length, then the mapped joint. B maps before A through the reversed
// alphabet, so 600x3000B precedes 600x3000A. The part 1 piece is left out.
TEST(Pieces, SortedByWidthLengthAndReversedJoint) {
    Project p;
    addPart(p, 0, namedPart("V0101"));
    addPieces(p, 0,
              {piece(0, 900, 2400, 1), piece(0, 600, 3000, 1, "A"), piece(0, 600, 3000, 1, "B"),
               piece(0, 600, 2000, 1), piece(1, 100, 100, 1)}); // the last belongs to another part
    std::vector<std::string> order;
    for (const auto& r : piecesOf(p, 0, 0))
        order.push_back(std::to_string(r.width) + "x" + std::to_string(r.length) + r.jointCode);
    EXPECT_THAT(order, ElementsAre("600x2000", "600x3000B", "600x3000A", "900x2400"));
}

// The zero-quantity X0 item gives no entry. The remaining items come back as AB, CD182, CM242.
TEST(Items, NonzeroItemsByTheEndOfTheirMarkingCode) {
    Project p;
    addPart(p, 6, namedPart("K0001"));
    addItems(p, 6,
             {item(0, "2210", "CM242", 1), item(0, "2210", "CD182", 2), item(0, "2210", "X0", 0),
              item(0, "2210", "AB", 3)});
    std::vector<std::string> order;
    for (const auto& r : itemsOf(p, 6, 0))
        order.push_back(r.markingCode);
    EXPECT_THAT(order, ElementsAre("AB", "CD182", "CM242"));
}

// The two 3000 pieces merge into quantity 5, and the 2000 piece sorts first. The codes count up
// from A0199. The last line of the part carries end mark 1 and the others 0.
TEST(Compile, MergedPiecesGiveOneLineWithMarkingCodesInOrder) {
    Project p;
    addPart(p, 0, namedPart("A0199"));
    addPieces(p, 0, {piece(0, 600, 3000, 3), piece(0, 600, 2000, 1), piece(0, 600, 3000, 2)});
    Compiler c;
    ASSERT_TRUE(c.run(p, 0).ok());
    ASSERT_EQ(c.table.size(), 2u);
    EXPECT_EQ(c.table[0].length, 2000);
    EXPECT_EQ(c.table[1].quantity, 5);
    EXPECT_THAT(c.markings(), ElementsAre("A0199", "A0200"));
    EXPECT_THAT(c.marks(), ElementsAre(0, 1));
}

// Page marks (2) count lines within each part. Part 0's tenth and twentieth lines are indices 9
// and 19, but index 29 is only part 1's seventh line. Part ends (1) fall on indices 22 and 32.
TEST(Compile, PageMarksEveryTenLinesAndThePartEndOnTheLast) {
    Project p;
    addPart(p, 0, namedPart("V0101"));
    addPart(p, 0, namedPart("V0201"));
    for (int i = 0; i < 23; ++i)
        addPieces(p, 0, {piece(0, 600, 1000 + i, 1)});
    for (int i = 0; i < 10; ++i)
        addPieces(p, 0, {piece(1, 600, 1000 + i, 1)});
    Compiler c;
    ASSERT_TRUE(c.run(p, 0).ok());
    ASSERT_EQ(c.table.size(), 33u);
    std::vector<int> expected(33, 0);
    expected[9] = 2;
    expected[19] = 2;
    expected[22] = 1;
    expected[32] = 1; // the tenth line of the next part ends the part, not only the page
    EXPECT_EQ(c.marks(), expected);
}

// All of part 1's items have quantity zero, so it gives no lines, and index 1 of part 0 still ends
// with mark 1.
TEST(Compile, ZeroQuantitiesAreDroppedAndAnEmptyPartLeavesTheMarkBeforeIt) {
    Project p;
    addPart(p, 6, namedPart("K0001"));
    addPart(p, 6, namedPart("K0002"));
    addItems(p, 6,
             {item(0, "2210", "221001", 4), item(0, "2210", "221002", 6),
              item(1, "2210", "221001", 0), item(1, "2210", "221002", 0)});
    Compiler c;
    ASSERT_TRUE(c.run(p, 6).ok());
    EXPECT_THAT(c.markings(), ElementsAre("221001", "221002"));
    EXPECT_THAT(c.marks(), ElementsAre(0, 1));

    Project q;
    addPart(q, 0, namedPart("V0101"));
    // The 2000 piece has quantity zero and is dropped.
    addPieces(q, 0, {piece(0, 600, 1000, 2), piece(0, 600, 2000, 0), piece(0, 600, 3000, 1)});
    Compiler d;
    ASSERT_TRUE(d.run(q, 0).ok());
    // The dropped piece keeps its place in the marking codes.
    EXPECT_THAT(d.markings(), ElementsAre("V0101", "V0103"));
    EXPECT_THAT(d.marks(), ElementsAre(0, 1));
}

// One part compiled under categories 0, 4 and 6. Category 0 fills the bare surface and fixed load.
// Category 4 leaves the bare surface empty and the fixed load "0". Category 6 also clears the
// height, type2, reinforcement and reversal, gives load "0" and an empty drawing number.
TEST(Compile, PartFieldsByCategory) {
    auto part = namedPart("V0101");
    part.deliveryDate = "261209";
    part.deliveryTime = "08:30";
    part.mountingHeight = "12";
    part.type1 = "T1";
    part.type2 = "T2";
    part.allowablePositiveLoad = 800;
    part.allowableNegativeLoad = 1500;
    part.fixedLoad = 1200;
    part.sendCount = 5;
    part.reversal = "01";
    part.rules.reinforcement = "ST";
    part.reserved257 = {3, 'a', 'b', 'c', 0};
    struct Case {
        int category;
        const char* bare;
        const char* height;
        const char* type2;
        const char* reinforcement;
        const char* positive;
        const char* fixed;
        const char* reversal;
    } cases[] = {
        {0, "0", "12", "T2", "ST", "800", "1200", "01"},
        {4, "", "12", "T2", "ST", "800", "0", "01"},
        {6, "", "", "", "", "0", "0", ""},
    };
    for (const Case& k : cases) {
        Project p;
        addPart(p, k.category, part);
        if (k.category == 6)
            addItems(p, 6, {item(0, "2210", "221001", 1)});
        else
            addPieces(p, k.category, {piece(0, 600, 3000, 1)});
        Compiler c;
        ASSERT_TRUE(c.run(p, k.category).ok());
        ASSERT_EQ(c.table.size(), 1u);
        const CompiledLine& l = c.table[0];
        SCOPED_TRACE(k.category);
        EXPECT_EQ(l.bareSurface, k.bare);
        EXPECT_EQ(l.mountingHeight, k.height);
        EXPECT_EQ(l.type1, "T1");
        EXPECT_EQ(l.type2, k.type2);
        EXPECT_EQ(l.reinforcement, k.reinforcement);
        EXPECT_EQ(l.positiveLoad, k.positive);
        EXPECT_EQ(l.fixedLoad, k.fixed);
        EXPECT_EQ(l.reversal, k.reversal);
        EXPECT_EQ(l.partField257, "abc");
        // sendCount 5 becomes the two-digit text "05".
        EXPECT_EQ(l.sendCount, "05");
        EXPECT_EQ(l.condition, "0");
        EXPECT_EQ(l.category, k.category);
        EXPECT_EQ(l.thickness, 100);
        EXPECT_EQ(l.drawingNumber, k.category == 6 ? "" : "0");
        EXPECT_EQ(l.partIndex, 0);
    }
}

// Both texts are cut to ten characters: "221001ABCDEF" → "221001ABCD" and "2210-LONG-CODE" →
// "2210-LONG-".
TEST(Compile, LinesHoldTextsAsTheirFieldsDo) {
    Project p;
    auto part = namedPart("K0001");
    part.productCode = "2210-LONG-CODE";
    addPart(p, 6, part);
    addItems(p, 6, {item(0, "2210", "221001ABCDEF", 1)});
    Compiler c;
    ASSERT_TRUE(c.run(p, 6).ok());
    EXPECT_EQ(c.table[0].markingCode, "221001ABCD");
    EXPECT_EQ(c.table[0].productCode, "2210-LONG-");
}

// Two master rows share product 0101 and code L182, and the expected values are those of the first
// row (種類番号 2). Item M999 has no row.
TEST(Compile, StockItemsTakeTheirSizesFromTheMaster) {
    test::ItemMaster master(R"sql(
INSERT INTO "常備品" ("種類番号", "製品番号", "割符", "種類", "タイプ番号", "タイプ", "厚み", "幅１", "幅２", "長さ", "目地", "Ｍ３／枚") VALUES
    (2, '0101', 'L182', '平板', 0, 'FL', 50, 600, 0, 1820, 'TT', 0.0546),
    (3, '0101', 'L182', '平板', 0, 'FL', 51, 601, 0, 1821, 'TX', 0.5);)sql");
    Project p;
    auto part = namedPart("L0001");
    part.productCode = "0101";
    part.thickness = 0;
    addPart(p, 1, part);
    addItems(p, 1, {item(0, "0101", "L182", 7), item(0, "0101", "M999", 2)});
    Compiler c;
    c.master = &master.db();
    ASSERT_TRUE(c.run(p, 1).ok());
    ASSERT_EQ(c.table.size(), 2u);
    const CompiledLine& l = c.table[0];
    EXPECT_EQ(l.markingCode, "L182");
    EXPECT_EQ(l.quantity, 7);
    EXPECT_EQ(l.thickness, 50);
    EXPECT_EQ(l.width, 600);
    EXPECT_EQ(l.length, 1820);
    EXPECT_EQ(l.jointCode, "TT");
    // 0.0546 is expected to become "0.055".
    EXPECT_EQ(l.volumePerSheet, "0.055");
    // Without its master row an item keeps empty texts and zero values.
    const CompiledLine& none = c.table[1];
    EXPECT_EQ(none.quantity, 2);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.jointCode, "");
    EXPECT_EQ(none.volumePerSheet, "0");
}

// 0.0546 rounds at three decimals to 0.055. 1.2 keeps no trailing zeros, and zero gives "0".
TEST(VolumePerSheetText, ShortestCutToSevenThenThreeDecimals) {
    EXPECT_EQ(volumePerSheetText(0.0546), "0.055");
    EXPECT_EQ(volumePerSheetText(0.123456789), "0.123"); // "0.12345" rounded
    EXPECT_EQ(volumePerSheetText(0.0004999), "0");       // "0.00049" rounded
    EXPECT_EQ(volumePerSheetText(1.2), "1.2");
    EXPECT_EQ(volumePerSheetText(0), "0");
}

// Only parts with an empty orderId get a code, so two are given and run returns 2. Part 0 gets the
// first code. Part 2's next code is already held by the corner part, so part 2 gets the one after
// it.
TEST(Compile, GivesOrderIdsThatNoPartHoldsWithPausesBetween) {
    Project p;
    addPart(p, 0, namedPart("V0101", ""));
    addPart(p, 0, namedPart("V0201", "keep"));
    addPart(p, 0, namedPart("V0301", ""));
    addPart(p, 4, namedPart("C0101", "+c9c76")); // already held: the code of 12:07:06
    addPieces(p, 0, {piece(0, 600, 1000, 1), piece(1, 600, 1000, 1), piece(2, 600, 1000, 1)});
    p.changed() = {};
    Compiler c;
    auto given = c.run(p, 0);
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(*given, 2);
    EXPECT_EQ(p.part(0, 0).orderId, "+c9c75");
    EXPECT_EQ(p.part(0, 1).orderId, "keep");
    EXPECT_EQ(p.part(0, 2).orderId, "+c9c77");
    // One pause after each code given; the held code is stepped over without waiting for it.
    EXPECT_EQ(c.clock.sleptMs(), 2 * 1100);
    EXPECT_TRUE(p.changed().parts);
    // Each part has one piece, so table[0] and table[2] are the lines of parts 0 and 2 and carry
    // their ids.
    EXPECT_EQ(c.table[0].orderId, "+c9c75");
    EXPECT_EQ(c.table[2].orderId, "+c9c77");
}

// The only item has quantity zero, so the part produces no line, receives no id and causes no
// pause.
TEST(Compile, ItemPartWithoutItemsGetsNoOrderId) {
    Project p;
    addPart(p, 6, namedPart("K0001", ""));
    addItems(p, 6, {item(0, "2210", "221001", 0)});
    Compiler c;
    ASSERT_TRUE(c.run(p, 6).ok());
    EXPECT_EQ(p.part(6, 0).orderId, "");
    EXPECT_EQ(c.clock.sleptMs(), 0);
}

// With 1999 lines and 2 new ones, the total of 2001 exceeds 2000. The call fails, and both the
// table and the copy keep their sizes. With 1998, the total is exactly 2000 and passes, and copy
// grows by the 2 new lines, from 5 to 7.
TEST(Compile, MoreThan2000LinesAreRefusedAndTheTableKept) {
    Project p;
    addPart(p, 0, namedPart("V0101"));
    addPieces(p, 0, {piece(0, 600, 1000, 1), piece(0, 600, 2000, 1)});
    Compiler c;
    c.table.resize(1999);
    LineTable copy(5);
    auto refused = c.run(p, 0, {0}, &copy);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), kTooManyLinesMessage);
    EXPECT_EQ(c.table.size(), 1999u);
    EXPECT_EQ(copy.size(), 5u);

    c.table.resize(1998);
    ASSERT_TRUE(c.run(p, 0, {0}, &copy).ok());
    EXPECT_EQ(c.table.size(), 2000u);
    EXPECT_EQ(copy.size(), 7u);
    EXPECT_EQ(copy.back().endMark, EndMark::PartEnd);
}

// The parts are compiled as listed, part 2 then part 0, and part 1 is skipped. The maximum is 2
// size rows × 2 parts = 4, and the last position reaches it.
TEST(Compile, ProgressRangeIsTheSizeCountTimesTheParts) {
    Project p;
    addPart(p, 0, namedPart("V0101"));
    addPart(p, 0, namedPart("V0201"));
    addPart(p, 0, namedPart("V0301"));
    addPieces(p, 0, {piece(0, 600, 1000, 1), piece(2, 600, 1000, 1)});
    Compiler c;
    ASSERT_TRUE(c.run(p, 0, {2, 0}).ok());
    EXPECT_EQ(c.progress.max, 4);
    EXPECT_EQ(c.progress.last, 4);
    EXPECT_THAT(c.markings(), ElementsAre("V0301", "V0101"));
}

} // namespace
} // namespace tavel::output
