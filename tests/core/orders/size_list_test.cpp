// The size list's working copy: loading, insert, delete, copy, cut and paste through the work
// file, the write-back with the part status and the table's capacity, and what the grid and
// the totals show.
#include "orders/size_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../base/temp_folder.h"
#include "../project/scripted_prompter.h"
#include "base/sjis.h"
#include "size_test_util.h"

namespace tavel::orders {
namespace {

using base::Answer;
using project::PanelSizeRecord;
using project::Project;
using sizetest::sized;

// Two panel parts; part 0 owns rows of widths 301.., interleaved with part 1's rows.
Project projectWith(int rowsOfPart0, int rowsOfPart1 = 0) {
    Project p;
    project::PartRecord part;
    part.thickness = 100;
    EXPECT_TRUE(p.addPart(0, part).ok());
    EXPECT_TRUE(p.addPart(0, part).ok());
    // Rows of the two parts are appended alternately, so the list must pick its own rows out of a
    // mixed table.
    for (int i = 0; i < std::max(rowsOfPart0, rowsOfPart1); ++i) {
        if (i < rowsOfPart0) {
            EXPECT_TRUE(p.appendPanelSize(0, sized(0, 301 + i)).ok());
        }
        if (i < rowsOfPart1) {
            EXPECT_TRUE(p.appendPanelSize(0, sized(1, 501 + i)).ok());
        }
    }
    // The change flags are cleared so that later checks of p.changed() see only what the code
    // under test set.
    p.changed() = {};
    return p;
}

std::vector<int> widths(const SizeList& list) {
    std::vector<int> out;
    for (const auto& r : list.rows())
        out.push_back(r.width);
    return out;
}

// The last index picks part 1, so only widths 501 and 502 load. Row numbers are assigned from 1 in
// table order, and nothing is asked.
TEST(SizeListLoad, OwnRowsInTableOrderNumbered) {
    Project p = projectWith(3, 2);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 1, prompter);
    EXPECT_EQ(widths(list), (std::vector<int>{501, 502}));
    EXPECT_EQ(list.row(1).rowNumber, 2);
    EXPECT_TRUE(prompter.asked().empty());
}

// Both 300 and 301 stored rows load as 300 and give the same warning, so the warning comes from
// reaching the limit, not from dropping rows. A full list also refuses a new row with its own
// message.
TEST(SizeListLoad, ThreeHundredRowsWarnEvenWhenNothingIsLeftOut) {
    for (int rows : {300, 301}) {
        Project p = projectWith(rows);
        tavel::test::ScriptedPrompter prompter;
        SizeList list(p, 0, 0, prompter);
        EXPECT_EQ(list.count(), 300);
        EXPECT_EQ(prompter.texts(),
                  (std::vector<std::string>{"データは300件までしか読み込めません。"}));
        EXPECT_FALSE(list.canAddRow());
        EXPECT_EQ(prompter.texts().back(), "これ以上、パネルデータを登録できません。");
    }
}

// insertRows takes a 1-based position, while toggleMark, marked and row take 0-based indexes.
// Inserting 2 rows at position 4 adds two copies of row 3 (width 303) with quantity 0 and the
// joint code TT. The later rows are renumbered, and the mark on 305 moves from index 4 to 6.
// Inserting at position 1 has no row above, so it adds a default record numbered 1.
TEST(SizeListInsert, RowOneIsEmptyElsewhereACopyOfTheRowAboveWithoutCount) {
    Project p = projectWith(5);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 0, prompter);
    list.toggleMark(4);
    ASSERT_TRUE(list.insertRows(4, 2));
    EXPECT_EQ(widths(list), (std::vector<int>{301, 302, 303, 303, 303, 304, 305}));
    EXPECT_EQ(list.row(3).quantity, 0);
    EXPECT_EQ(list.row(4).quantity, 0);
    EXPECT_EQ(list.row(3).jointCode, "TT");
    EXPECT_TRUE(list.marked(6)); // the mark moved with its row
    EXPECT_EQ(list.row(6).rowNumber, 7);
    ASSERT_TRUE(list.insertRows(1, 1));
    PanelSizeRecord cleared;
    cleared.rowNumber = 1;
    EXPECT_EQ(list.row(0), cleared);
    EXPECT_TRUE(list.changed());
}

// With 299 rows, inserting 2 is refused with one message. One insert fills the list to 300, and
// the next is refused with a different message.
TEST(SizeListInsert, RefusedBeyond300) {
    Project p = projectWith(299);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 0, prompter);
    EXPECT_FALSE(list.insertRows(1, 2));
    EXPECT_TRUE(list.insertRows(1, 1));
    EXPECT_FALSE(list.insertRows(1, 1));
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{"指定された数のデータを挿入することは不可能です。",
                                        "これ以上データを登録できません。"}));
}

// With no marks, delete only prompts. With marks it asks first, and the scripted Cancel keeps all
// four rows. The next call, with no Cancel scripted, removes indexes 1 and 3, clears the marks and
// renumbers the rest.
TEST(SizeListDelete, AsksUnlessCuttingAndNeedsMarks) {
    Project p = projectWith(4);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 0, prompter);
    list.deleteMarked();
    EXPECT_EQ(prompter.texts().back(), "削除したいデータをチェックして下さい");
    list.toggleMark(1);
    list.toggleMark(3);
    prompter.then(Answer::Cancel);
    list.deleteMarked();
    EXPECT_EQ(list.count(), 4);
    list.deleteMarked();
    EXPECT_EQ(widths(list), (std::vector<int>{301, 303}));
    EXPECT_EQ(list.markedCount(), 0);
    EXPECT_EQ(list.row(1).rowNumber, 2);
}

// Pasting before any copy reports the missing work file as an Error. Copying with no marks prompts
// and leaves paste disabled.
TEST(SizeListClipboard, CopyCutAndPasteThroughTheWorkFile) {
    tavel::test::TempFolder dir;
    const auto work = dir / "Past_300.Tmp";
    Project p = projectWith(5);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 0, prompter);
    list.paste(work, 1, {});
    EXPECT_EQ(prompter.texts().back(), "貼り付け用ワークファイルが存在しません。");
    EXPECT_EQ(prompter.asked().back().kind, base::MessageKind::Error);

    list.copyMarked(work);
    EXPECT_EQ(prompter.texts().back(), "データを選択して下さい。");
    EXPECT_FALSE(list.pasteEnabled());

    list.toggleMark(3);
    list.toggleMark(1);
    // Indexes 3 and 1 are marked in that order, but the file holds 302 then 304, that is, list
    // order. Each row takes kSize bytes, and the marks are cleared.
    list.copyMarked(work);
    EXPECT_TRUE(list.pasteEnabled());
    EXPECT_EQ(list.markedCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(work), 2 * PanelSizeRecord::kSize);

    // Below the last row: appended without asking.
    int asked = 0;
    AskPasteMode chooser = [&]() -> std::optional<PasteMode> {
        ++asked;
        return PasteMode::Insert;
    };
    // Position 7 is past the 5 rows, yet the rows go straight after 305 and the chooser is never
    // called.
    list.paste(work, 7, chooser);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(widths(list), (std::vector<int>{301, 302, 303, 304, 305, 302, 304}));

    // On a row: insert mode opens room first.
    list.paste(work, 2, chooser);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(widths(list), (std::vector<int>{301, 302, 304, 302, 303, 304, 305, 302, 304}));

    // Overwrite mode writes over the rows from the current one; past the end the list grows.
    list.paste(work, 9, [] { return std::optional<PasteMode>(PasteMode::Overwrite); });
    EXPECT_EQ(list.count(), 10);
    EXPECT_EQ(list.row(9).width, 304);
    EXPECT_EQ(list.row(9).rowNumber, 10);

    // Cancel pastes nothing.
    list.paste(work, 1, [] { return std::optional<PasteMode>(); });
    EXPECT_EQ(list.count(), 10);

    // Cut writes the marked rows and removes them without asking.
    list.setChanged(false);
    list.toggleMark(0);
    const auto before = prompter.asked().size();
    list.cutMarked(work);
    EXPECT_EQ(prompter.asked().size(), before);
    EXPECT_EQ(list.count(), 9);
    EXPECT_EQ(std::filesystem::file_size(work), PanelSizeRecord::kSize);
    EXPECT_TRUE(list.changed());
}

// A cut without marks shows the copy message, then the delete message, and keeps both rows.
TEST(SizeListClipboard, CutWithoutMarksShowsBothMessages) {
    tavel::test::TempFolder dir;
    Project p = projectWith(2);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 0, prompter);
    list.cutMarked(dir / "Past_300.Tmp");
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"データを選択して下さい。",
                                                          "削除したいデータをチェックして下さい"}));
    EXPECT_EQ(list.count(), 2);
}

// The work file is written directly with sizePasteBytes. With 298 rows, pasting 3 at position 299
// fits only 401 and 402, and 403 is dropped with the full-list message.
TEST(SizeListClipboard, PasteStopsAt300) {
    tavel::test::TempFolder dir;
    const auto work = dir / "Past_300.Tmp";
    std::vector<PanelSizeRecord> three = {sized(0, 401), sized(0, 402), sized(0, 403)};
    std::ofstream(work, std::ios::binary) << sizePasteBytes(three);
    Project p = projectWith(298);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 0, prompter);
    list.paste(work, 299, {});
    EXPECT_EQ(list.count(), 300);
    EXPECT_EQ(list.row(299).width, 402);
    EXPECT_EQ(prompter.texts().back(), "これ以上データを登録できません。");
}

// A trailing partial record is ignored, and the limit caps the count. A 100-byte slice yields no
// record at all.
TEST(SizePasteFile, WholeRecordsOnlyAndAtMostTheLimit) {
    std::string bytes = sizePasteBytes(std::vector<PanelSizeRecord>{sized(0, 401), sized(0, 402)});
    EXPECT_EQ(readSizePasteRecords(bytes + "xyz", 10).size(), 2u);
    EXPECT_EQ(readSizePasteRecords(bytes, 1).size(), 1u);
    EXPECT_EQ(readSizePasteRecords(bytes.substr(0, 100), 10).size(), 0u);
    EXPECT_EQ(readSizePasteRecords(bytes, 10)[1].width, 402);
}

TEST(SizeListWriteBack, ReplacesThePartsRowsAndSetsItsStatus) {
    struct Case {
        int statusBefore;
        bool ruleFlag;
        int statusAfter;
    };
    // Without a flagged row, status 0 and 2 become 0 and 3 becomes 1. With marks[10] set on a row,
    // 1 becomes 3, while 2 and 3 stay as they were.
    const Case cases[] = {{0, false, 0}, {2, false, 0}, {3, false, 1},
                          {1, true, 3},  {2, true, 2},  {3, true, 3}};
    // Each case inserts a blank row at position 1 and may flag the row at index 2. After the
    // write-back the list is unchanged and the project's panelSizes flag is set.
    for (const auto& c : cases) {
        Project p = projectWith(3, 2);
        p.part(0, 0).status = c.statusBefore;
        tavel::test::ScriptedPrompter prompter;
        SizeList list(p, 0, 0, prompter);
        ASSERT_TRUE(list.insertRows(1, 1));
        if (c.ruleFlag) {
            PanelSizeRecord flagged = list.row(2);
            flagged.marks[10] = 1;
            list.store(2, flagged);
        }
        ASSERT_TRUE(list.writeBack(p).ok());
        EXPECT_EQ(p.part(0, 0).status, c.statusAfter) << c.statusBefore << " " << c.ruleFlag;
        EXPECT_FALSE(list.changed());
        EXPECT_TRUE(p.changed().panelSizes);
        auto rows = p.panelSizesOf(0);
        ASSERT_EQ(rows.size(), 6u);
        // Part 1's rows first (kept in order), then part 0's working rows numbered 1-4.
        EXPECT_EQ(rows[0].width, 501);
        EXPECT_EQ(rows[1].width, 502);
        EXPECT_EQ(rows[2].width, 0);
        EXPECT_EQ(rows[2].ownerPartIndex, 0);
        EXPECT_EQ(rows[5].width, 303);
        EXPECT_EQ(rows[5].rowNumber, 4);
    }
}

// 200 + 1790 rows make 1990, so inserting 10 reaches exactly 2000 and writes.
TEST(SizeListWriteBack, RefusedWhenTheTableWouldPass2000) {
    Project p = projectWith(200, 1790);
    tavel::test::ScriptedPrompter prompter;
    SizeList list(p, 0, 0, prompter);
    ASSERT_TRUE(list.insertRows(1, 10)); // 1990 + 10 = 2000 fits
    ASSERT_TRUE(list.writeBack(p).ok());
    EXPECT_EQ(p.sizeCount(0), 2000);

    ASSERT_TRUE(list.insertRows(1, 1));
    const auto before =
        std::vector<PanelSizeRecord>(p.panelSizesOf(0).begin(), p.panelSizesOf(0).end());
    // One more row would pass 2000, so writeBack fails with a message. The table is left as it
    // was, and the working copy keeps all 211 rows and its changed flag.
    auto refused = list.writeBack(p);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "これ以上パネルデータを登録できません");
    EXPECT_TRUE(list.changed());
    EXPECT_EQ(list.count(), 211); // nothing lost in the working copy
    EXPECT_EQ(std::vector<PanelSizeRecord>(p.panelSizesOf(0).begin(), p.panelSizesOf(0).end()),
              before);
}

// sized(owner, width, quantity) builds the row here. Zero quantity and zero volume cells show "0",
// while zero border and variable cells stay empty. With category 4 and the flag false, the volume
// cell is blank. Headers change with the category.
TEST(SizeGrid, CellsAndHeaders) {
    PanelSizeRecord r = sized(0, 0, 0);
    r.rowNumber = 3;
    r.anchorReference = 150;
    auto cells = sizeRowCells(r, 0, 100, true);
    EXPECT_EQ(cells[0], base::sj("∨"));
    EXPECT_EQ(cells[1], "3");
    EXPECT_EQ(cells[2], "0"); // a zero width shows
    EXPECT_EQ(cells[5], "0");
    EXPECT_EQ(cells[6], ""); // a zero border does not
    EXPECT_EQ(cells[10], "");
    EXPECT_EQ(cells[11], "150");
    EXPECT_EQ(cells[13], "");
    EXPECT_EQ(cells[14], "0");
    EXPECT_EQ(sizeRowCells(r, 4, 100, false)[14], "");
    EXPECT_EQ(sizeGridHeaders(0)[5], "枚数");
    EXPECT_EQ(sizeGridHeaders(4)[5], "本数");
    EXPECT_EQ(sizeGridHeaders(4)[13], "巾②");
    EXPECT_EQ(sizeGridHeaders(0)[14], "M3/枚");
}

TEST(SizeGrid, VolumePerSheet) {
    // Thickness × width × length in mm³ gives litres after dividing by 10⁶; 100 × 600 × 3000 = 180
    // l shows as 0.18 m³, with trailing zeros dropped.
    EXPECT_EQ(volumePerSheetText(100, 600, 3000), "0.18");
    // 125 × 455 × 2730 mm³ = 155.26875 litres → 155 → 0.155
    EXPECT_EQ(volumePerSheetText(125, 455, 2730), "0.155");
    // Halves go to even: 1.5 litres → 2, 2.5 litres → 2.
    EXPECT_EQ(volumePerSheetText(100, 15, 1000), "0.002");
    EXPECT_EQ(volumePerSheetText(100, 25, 1000), "0.002");
    // Only five characters: 150 × 600 × 60000 = 5400 l → "5.4"; 12,345 l → "12.34".
    EXPECT_EQ(volumePerSheetText(150, 600, 60000), "5.4");
    EXPECT_EQ(volumePerSheetText(100, 1000, 123450), "12.34");
}

// The quantity total is 1200 + 3 with digit grouping, and its unit follows the category. The
// volume is each row's per-sheet value times its quantity. The marked count comes from the last
// argument.
TEST(SizeGrid, Totals) {
    std::vector<PanelSizeRecord> rows = {sized(0, 600, 1200), sized(0, 600, 3)};
    rows[1].length = 2500;
    auto panel = sizeTotals(rows, 0, 100, 1);
    EXPECT_EQ(panel.quantity, "1,203 枚");
    // 0.18 × 1200 + 0.15 × 3
    EXPECT_EQ(panel.volume, "216.450  m3");
    EXPECT_EQ(panel.rows, "2 件");
    EXPECT_EQ(panel.marked, "1 件");
    auto corner = sizeTotals(rows, 4, 100, 0);
    EXPECT_EQ(corner.quantity, "1,203 本");
    // 3 m × 1200 + 2.5 m × 3
    EXPECT_EQ(corner.volume, "3,607.500  m");
    // The value is grouped in threes with the given number of decimals. A minus sign stays in
    // front, and zero still shows all its decimals.
    EXPECT_EQ(groupedNumber(1234567.0005, 3), "1,234,567.001");
    EXPECT_EQ(groupedNumber(-1234, 0), "-1,234");
    EXPECT_EQ(groupedNumber(0, 3), "0.000");
}

} // namespace
} // namespace tavel::orders
