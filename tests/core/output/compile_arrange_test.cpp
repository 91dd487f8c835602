// Sort and arrange: the marked parts' pieces replaced by their merged, sorted lines.
#include "output/compile_arrange.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output/output_fixture.h"
#include "core/project/scripted_prompter.h"

namespace tavel::output {
namespace {

using project::Project;
using test::addPart;
using test::addPieces;
using test::namedPart;
using test::piece;
using ::testing::ElementsAre;

// Renders each size row of a category as owner:WxLxQ, then the joint, the piece kind and the row
// number, so a whole list can be compared in one expectation.
std::vector<std::string> pieces(const Project& p, int category) {
    std::vector<std::string> out;
    for (const auto& r : p.panelSizesOf(category))
        out.push_back(std::to_string(r.ownerPartIndex) + ":" + std::to_string(r.width) + "x" +
                      std::to_string(r.length) + "x" + std::to_string(r.quantity) + r.jointCode +
                      "/" + r.pieceKind + "/" + std::to_string(r.rowNumber));
    return out;
}

// Holds the clock, progress and prompter for sortAndArrange. run passes no master and records each
// busy callback as "busy" or "idle", in call order.
struct Arrange {
    base::FakeClock clock{{2026, 12, 9, 12, 7, 5}};
    base::NullProgress progress;
    test::ScriptedPrompter prompter;

    std::vector<std::string> busy;

    bool run(Project& p, int category, std::vector<int> parts) {
        return sortAndArrange(p, category, parts, prompter, {clock, progress, nullptr},
                              [this](bool on) { busy.push_back(on ? "busy" : "idle"); });
    }
};

// Part 0 has pieces a (3000×3, T2), b (2000×1), c (3000×2, T2), top (3000×1, T2, kind "1", drawing
// 9) and a zero-quantity 900 piece. Part 1 has one 200×1000×7 piece.
Project cornerProject() {
    Project p;
    addPart(p, 4, namedPart("C0101"));
    addPart(p, 4, namedPart("C0201"));
    auto top = piece(0, 150, 3000, 1, "T2");
    top.pieceKind = "1";
    top.rowNumber = 4;
    top.drawingNumber = 9;
    auto a = piece(0, 150, 3000, 3, "T2");
    a.rowNumber = 1;
    auto b = piece(0, 150, 2000, 1);
    b.rowNumber = 2;
    auto c = piece(0, 150, 3000, 2, "T2");
    c.rowNumber = 3;
    addPieces(p, 4, {a, piece(1, 200, 1000, 7), b, c, top, piece(0, 150, 900, 0)});
    // Clears the change flags so a test can see whether arranging sets them.
    p.changed() = {};
    return p;
}

// Part 0 is arranged. a and c merge into 3 + 2 = 5. top stays apart because its piece kind
// differs. The zero-quantity piece is gone and the row numbers become 0. Part 1's piece is kept.
TEST(SortAndArrange, MarkedPartsGetTheirCompiledPiecesBack) {
    Project p = cornerProject();
    Arrange a;
    ASSERT_TRUE(a.run(p, 4, {0}));
    // The exchange sort does not keep the order of equal keys: the top board piece, found
    // after the merged one, ends up before it.
    EXPECT_THAT(pieces(p, 4), ElementsAre("1:200x1000x7//0", "0:150x2000x1//0",
                                          "0:150x3000x1T2/1/0", "0:150x3000x5T2//0"));
    // The top board keeps its drawing number 9 through the arrangement.
    EXPECT_EQ(p.panelSizesOf(4)[2].drawingNumber, 9);
    EXPECT_TRUE(p.changed().panelSizes);
    EXPECT_THAT(a.busy, ElementsAre("busy", "idle"));
    // The question is asked first and the done message shown after it.
    EXPECT_THAT(a.prompter.texts(),
                ElementsAre(std::string(kArrangeQuestion), std::string(kArrangedMessage)));
}

// An empty list only shows the choose-data message. A No answer leaves the pieces and change flags
// untouched. Neither case toggles busy.
TEST(SortAndArrange, NothingMarkedOrNoChangesNothing) {
    Project p = cornerProject();
    const auto before = pieces(p, 4);
    Arrange nothing;
    EXPECT_FALSE(nothing.run(p, 4, {}));
    EXPECT_THAT(nothing.prompter.texts(), ElementsAre(std::string(kChooseDataMessage)));
    Arrange declined;
    declined.prompter.then(base::Answer::No);
    EXPECT_FALSE(declined.run(p, 4, {0}));
    EXPECT_EQ(pieces(p, 4), before);
    EXPECT_FALSE(p.changed().panelSizes);
    EXPECT_TRUE(nothing.busy.empty());
    EXPECT_TRUE(declined.busy.empty());
}

} // namespace
} // namespace tavel::output
