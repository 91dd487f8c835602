// The narrowing window of the 2210 fittings: conditions against the master table, the load
// label, box order, help texts, the calculator and the carrying of quantities.
#include "orders/items_narrowing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/sjis.h"
#include "items_fixture.h"

namespace tavel::orders {
namespace {

using base::sj;
using ::testing::ElementsAre;

// Fittings with their condition columns: DDD_V, PA_V, DDD_H, PA_H, t10, t12, t15, t10fa,
// n18, n24.
const char* kFittingRows = R"sql(
INSERT INTO "金物" ("製品番号", "金物名称", "記号", "割符", "備考", "DDD_V", "PA_V", "DDD_H", "PA_H", "t10", "t12", "t15", "t10fa", "n18", "n24") VALUES
    ('2210', 'ライゴウプレート', 'R10', 'F01', '', '1', '1', '1', '1', '1', '0', '0', '1', '1', '1'),
    ('2210', 'ライゴウプレート', 'R15', 'F02', '', '1', '1', '1', '1', '0', '0', '1', '0', '1', '1'),
    ('2210', '鋼棒アンカー', 'K13', 'F03', '', '0', '1', '0', '1', '1', '1', '1', '1', '1', '0'),
    ('2210', '鋼棒アンカー', 'K16', 'F04', '', '0', '1', '0', '1', '1', '1', '1', '1', '0', '1'),
    ('2210', 'スライドライナー', 'S1', 'F05', '', '0', '0', '1', '1', '1', '1', '1', '1', '1', '1'),
    ('2220', 'ライゴウプレート', 'X', 'G01', '', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1');
)sql";

// A filter, and the marking codes the narrowed rows must give, in the order they must come.
struct FilterCase {
    project::FittingFilter filter;
    std::vector<std::string> markings;
};

// A row stays when its column is "1" for the chosen wall, thickness and load, and a condition left
// at All does not narrow. For example, PaVertical with T15 drops F01 (t15 "0") and F05 (PA_V "0").
TEST(Narrowing, ConditionsOfTheThreeGroupsNarrowTheProductsFittings) {
    test::ItemMaster master(kFittingRows);
    const std::vector<FilterCase> cases = {
        {{}, {"F05", "F02", "F01", "F04", "F03"}},
        {{Wall::DddVertical}, {"F02", "F01"}},
        {{Wall::PaHorizontal}, {"F05", "F02", "F01", "F04", "F03"}},
        {{Wall::PaVertical, Thickness::T15}, {"F02", "F04", "F03"}},
        {{Wall::PaVertical, Thickness::All, Load::N24}, {"F02", "F01", "F04"}},
        {{Wall::DddHorizontal, Thickness::T10Fashion, Load::N18}, {"F05", "F01"}},
        {{Wall::DddVertical, Thickness::T12}, {}},
    };
    for (const FilterCase& c : cases) {
        // The 2220 row never comes back, so only the narrowed product's fittings are read.
        auto rows = fittingRows(master.db(), kNarrowedFittingProduct, c.filter);
        ASSERT_TRUE(rows.ok()) << rows.error();
        std::vector<std::string> markings;
        for (const auto& r : *rows) {
            // Column 2 holds the marking code and column 3 the quantity, which starts at "0".
            markings.push_back(r[2]);
            EXPECT_EQ(r[3], "0");
        }
        EXPECT_EQ(markings, c.markings);
    }
}

// Only T10Fashion changes the label; the other four thicknesses share one text.
TEST(Narrowing, PatternedHundredRenamesTheSecondLoadOption) {
    EXPECT_EQ(secondLoadLabel(Thickness::T10Fashion), "正圧2000、負圧1300N/m2以下");
    for (Thickness t : {Thickness::All, Thickness::T10, Thickness::T12, Thickness::T15})
        EXPECT_EQ(secondLoadLabel(t), "正圧2400、負圧1600N/m2以下");
}

// Enter moves to the next box. PaVertical wraps from box 4 to 1 and DddHorizontal from box 2 to 1,
// so horizontal walls use two boxes.
TEST(Narrowing, EnterMovesThroughTheBoxesOfTheWallType) {
    EXPECT_EQ(nextCountBox(1, Wall::DddVertical), 2);
    EXPECT_EQ(nextCountBox(2, Wall::DddVertical), 3);
    EXPECT_EQ(nextCountBox(2, Wall::PaVertical), 3);
    EXPECT_EQ(nextCountBox(3, Wall::PaVertical), 4);
    EXPECT_EQ(nextCountBox(4, Wall::PaVertical), 1);
    EXPECT_EQ(nextCountBox(2, Wall::DddHorizontal), 1);
    EXPECT_EQ(nextCountBox(1, Wall::PaHorizontal), 2);
    EXPECT_TRUE(isVerticalWall(Wall::PaVertical));
    EXPECT_FALSE(isVerticalWall(Wall::All));
    EXPECT_TRUE(isHorizontalWall(Wall::DddHorizontal));
}

// Position and wall type pick the text, and lines end in CR alone. The PA vertical text of
// position 3 adds anchor and nut lines to the DDD one.
TEST(Narrowing, HelpTextsListTheFittingsOfEachPosition) {
    EXPECT_EQ(positionHelpText(1, Wall::DddVertical),
              "※基礎部：\r\r　ライゴウプレート\r　セットボルト\r　ロッキングスペーサ\r");
    EXPECT_EQ(positionHelpText(1, Wall::PaHorizontal),
              "※収縮目地部：\r\r　ライゴウプレート\r　セットボルト\r　鋼棒アンカー\r"
              "　パイプナット\r　自重受けプレート\r　スライドライナー\r");
    EXPECT_EQ(positionHelpText(2, Wall::DddHorizontal),
              "※開口部 コーナ部：\r\r　ライゴウプレート\r　セットボルト\r");
    EXPECT_EQ(positionHelpText(2, Wall::PaVertical),
              "※開口 パラペット タレ壁部：\r\r　ライゴウプレート\r　セットボルト\r"
              "　鋼棒アンカー\r　パイプナット\r");
    EXPECT_EQ(positionHelpText(3, Wall::DddVertical),
              "※一般部上、下：\r\r　■一般部（下）\r　　トドロキプレート\r　　受けプレート\r"
              "　　セットボルト\r\r　□一般部（上）\r　　平プレート\r　　セットボルト\r\r"
              "　注）一般部上下を、一セットとして数を数えてください\r");
    EXPECT_EQ(positionHelpText(3, Wall::PaVertical),
              "※一般部上、下：\r\r　■一般部（下）\r　　トドロキプレート\r　　受けプレート\r"
              "　　セットボルト\r　　鋼棒アンカー\r　　パイプナット\r\r　□一般部（上）\r"
              "　　平プレート\r　　セットボルト\r　　鋼棒アンカー\r　　パイプナット\r\r"
              "　注）一般部上下を、一セットとして数を数えてください\r");
    EXPECT_EQ(positionHelpText(4, Wall::DddHorizontal), "※目地部：\r\r　目地プレート\r");
}

// Row cells are the name converted by sj, the symbol, "M" plus the symbol as marking code, the
// quantity, and an empty last cell.
ItemRow fitting(const char* name, const char* symbol, const char* quantity) {
    return {sj(name), symbol, std::string("M") + symbol, quantity, ""};
}

// The fittings the calculator knows, one row each, plus one it does not.
std::vector<ItemRow> calculatorRows() {
    // The ライゴウプレート name carries blanks on both sides and still gets its count, and コーナー金物 is the
    // row the calculator leaves at 1.
    return {fitting("平プレート", "HP", "1"),         fitting("トドロキプレート", "TP", "1"),
            fitting("受けプレート", "UP", "1"),       fitting("目地プレート", "MP", "1"),
            fitting(" ライゴウプレート ", "RP", "1"), fitting("鋼棒アンカー", "KA", "1"),
            fitting("ﾊﾟｲﾌﾟﾅｯﾄ+ｾｯﾄﾎﾞﾙﾄ", "PN", "1"),   fitting("ロッキングスペーサー", "LS", "1"),
            fitting("スライドライナー", "SL", "1"),   fitting("自重受けプレート", "JP", "1"),
            fitting("コーナー金物", "CK", "1")};
}

// Builds name=quantity strings in UTF-8 so failures are readable.
std::vector<std::string> quantities(const std::vector<ItemRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(base::toUtf8(r[0]) + "=" + r[3]);
    return out;
}

TEST(Calculator, VerticalWallCounts) {
    auto rows = calculatorRows();
    // A 3, B 2, C 4, D 5: plates A + B = 5, anchors and nuts P = 3 + 2 + 2 x 4 = 13.
    auto changes = calculatorChanges(Wall::DddVertical, {"3", "2", "4", "5"}, rows);
    ASSERT_TRUE(changes.ok()) << changes.error();
    // Besides the sums in the comment, the three general-part plates take C (4), the joint plate
    // takes D (5) and the spacer takes A (3); the slide liner and the self-weight plate keep 1.
    applyCalculator(*changes, rows);
    EXPECT_THAT(quantities(rows),
                ElementsAre("平プレート=4", "トドロキプレート=4", "受けプレート=4",
                            "目地プレート=5", " ライゴウプレート =5", "鋼棒アンカー=13",
                            "ﾊﾟｲﾌﾟﾅｯﾄ+ｾｯﾄﾎﾞﾙﾄ=13", "ロッキングスペーサー=3", "スライドライナー=1",
                            "自重受けプレート=1", "コーナー金物=1"));
}

// Horizontal walls set the four plates to 0, give the spacer and the slide liner A (3), and give
// the self-weight plate S.
TEST(Calculator, HorizontalWallCounts) {
    auto rows = calculatorRows();
    // A 3, B 2 (boxes 3 and 4 hidden, still 0): P = 5, S = 3 / 2 rounded half up = 2.
    auto changes = calculatorChanges(Wall::DddHorizontal, {"3", "2", "0", "0"}, rows);
    ASSERT_TRUE(changes.ok()) << changes.error();
    applyCalculator(*changes, rows);
    EXPECT_THAT(quantities(rows),
                ElementsAre("平プレート=0", "トドロキプレート=0", "受けプレート=0",
                            "目地プレート=0", " ライゴウプレート =5", "鋼棒アンカー=5",
                            "ﾊﾟｲﾌﾟﾅｯﾄ+ｾｯﾄﾎﾞﾙﾄ=5", "ロッキングスペーサー=3", "スライドライナー=3",
                            "自重受けプレート=2", "コーナー金物=1"));
}

// With counts 1, 1, 2, 0 the plate takes C = 2, and the anchors and nuts take 1 + 1 + 2 x 2 = 6.
// An empty old quantity leaves nothing before "=>", and each line carries its own padding before
// the tab.
TEST(Calculator, QuestionListsEachChangeWithItsSpacing) {
    std::vector<ItemRow> rows = {fitting("平プレート", "HP-10", "1"),
                                 fitting("鋼棒アンカー", "KBA", "0"),
                                 fitting("ﾊﾟｲﾌﾟﾅｯﾄ+ｾｯﾄﾎﾞﾙﾄ", "PN", "")};
    auto changes = calculatorChanges(Wall::PaVertical, {"1", "1", "2", "0"}, rows);
    ASSERT_TRUE(changes.ok());
    EXPECT_EQ(calculatorQuestion(*changes),
              "■■下記の様に、表のデータを変更してもよろしいですか？■■\r\r"
              "平プレート(HP-10) ：      \t1\t=>\t2\r"
              "鋼棒アンカー(KBA) ：            \t0\t=>\t6\r"
              "ﾊﾟｲﾌﾟﾅｯﾄ+ｾｯﾄﾎﾞﾙﾄ(PN) ：            \t=>\t6\r");
}

// A count that is not a whole number turns the whole result into an error naming its position and
// text, so no row changes.
TEST(Calculator, CountThatIsNotAWholeNumberChangesNothing) {
    auto rows = calculatorRows();
    auto changes = calculatorChanges(Wall::DddVertical, {"3", "2.5", "4", "5"}, rows);
    ASSERT_FALSE(changes.ok());
    EXPECT_EQ(changes.error(), "2番目の数「2.5」は整数ではありません。");
}

// Rows meet by the marking code in column 2, not by position. takeQuantities copies the fitting
// grid's quantities into the narrowed rows, and carryBack writes the edited ones back, leaving
// fittings outside the narrowed grid as they were.
TEST(CarryQuantities, NarrowedGridAndFittingGridMeetByMarkingCode) {
    std::vector<ItemRow> fittings = {fitting("A", "1", "0"), fitting("B", "2", "4"),
                                     fitting("C", "3", "0")};
    std::vector<ItemRow> narrowed = {fitting("C", "3", "0"), fitting("B", "2", "0")};
    takeQuantities(narrowed, fittings);
    EXPECT_EQ(narrowed[1][3], "4");
    narrowed[0][3] = "7";
    narrowed[1][3] = "9";
    carryBack(narrowed, fittings);
    EXPECT_THAT(quantities(fittings), ElementsAre("A=0", "B=9", "C=7"));
}

} // namespace
} // namespace tavel::orders
