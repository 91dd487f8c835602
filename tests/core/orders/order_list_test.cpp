// The list operations: paste, copy, cut, insert, delete, marks, selection, the send count and
// the part entry bookkeeping, on the project's tables.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "../base/temp_folder.h"
#include "base/atomic_file.h"
#include "order_fixtures.h"
#include "orders/order_list.h"
#include "project/identifiers.h"

using namespace tavel;
using namespace tavel::orders;
using base::Answer;
using base::DateTime;
using base::FakeClock;
using base::sj;
using project::kCornerCategory;
using project::kFittingsCategory;
using project::kLightPanelCategory;
using project::kPanelCategory;
using test::addTaggedPart;
using test::linkedCounts;
using test::ownersConsistent;
using test::partTags;

namespace {

// Bundles the project, scripted prompter, fake clock and temporary program folder, and builds the
// OrderList under test over the list variant of the given category. Members are built in
// declaration order, so list comes last: its constructor takes project, prompter, clock and
// program, and those must already exist.
struct Harness {
    explicit Harness(int category = kPanelCategory)
        : list(*listVariantOf(category), project, {prompter, clock}, program.path()) {}

    // Parts tagged 1..n, part i owning linked[i] records.
    void parts(const std::vector<int>& linked) {
        for (std::size_t i = 0; i < linked.size(); ++i)
            addTaggedPart(project, list.category(), int(i) + 1, linked[i]);
        // Clears the change flags so that a test sees only the flags raised by the operation it
        // runs, not those raised while it set up parts.
        project.changed() = {};
    }
    // Rows are one-based grid rows: mark({1, 2}) marks the parts at indexes 0 and 1.
    void mark(std::initializer_list<int> rows) { list.markRows(rows); }
    // Returns every message text the prompter has shown since the last clear, in the order shown.
    std::vector<std::string> texts() const { return prompter.texts(); }

    test::TempFolder program;
    project::Project project;
    test::ScriptedPrompter prompter;
    // Starts at a fixed time. The paste tests read back the milliseconds slept and the order ids
    // built from the advanced time.
    FakeClock clock{{2026, 5, 1, 12, 0, 0}};
    OrderList list;
};

// Builds the paste-mode callback. It returns mode as given, so std::nullopt stands for a cancelled
// question. When asked is set it counts each call, so a test can tell whether paste asked at all.
AskPasteMode answer(std::optional<PasteMode> mode, int* asked = nullptr) {
    return [mode, asked] {
        if (asked)
            ++*asked;
        return mode;
    };
}

// An absent file reads as "<missing>", nine bytes. A size check therefore tells an absent work
// file from one that was left empty, which CopyWithoutMarks relies on.
std::string fileBytes(const std::filesystem::path& file) {
    auto bytes = base::readFile(file);
    return bytes ? *bytes : std::string("<missing>");
}

} // namespace

// The grid has the header plus four blank rows after the last part, so zero parts give 5 rows.
// Only the first blank row takes a new part; the rows after it are refused with a message.
TEST(OrderList, EmptyCategoryShowsTheHeaderAndFourEmptyRows) {
    Harness h;
    EXPECT_EQ(h.list.gridRowCount(), 5);
    for (int r = 1; r < 5; ++r) {
        EXPECT_FALSE(h.list.row(r).holdsPart);
        EXPECT_EQ(h.list.row(r).texts[2], "");
    }
    EXPECT_EQ(h.list.enterAction(1), EnterAction::New);
    EXPECT_EQ(h.list.newPartIndex(), 0);
    EXPECT_TRUE(h.texts().empty());
    EXPECT_EQ(h.list.enterAction(2), EnterAction::Refused);
    EXPECT_EQ(h.texts(), std::vector<std::string>{"ここには入力できません！"});
}

// Three parts give 3 + 1 + 4 = 8 rows. Row 3 holds the last part, row 4 is the first blank row and
// row 5 is the second.
TEST(OrderList, EnterEditsAPartAndAddsOnlyOnTheFirstEmptyRow) {
    Harness h;
    h.parts({0, 0, 0});
    EXPECT_EQ(h.list.gridRowCount(), 8);
    EXPECT_EQ(h.list.enterAction(3), EnterAction::Edit);
    EXPECT_EQ(h.list.enterAction(4), EnterAction::New);
    EXPECT_EQ(h.list.enterAction(5), EnterAction::Refused);
}

// At 200 parts there is no new index, and the refusal is reported through the prompter.
TEST(OrderList, NewPartIsRefusedAtTwoHundred) {
    Harness h;
    h.parts(std::vector<int>(200, 0));
    EXPECT_EQ(h.list.newPartIndex(), std::nullopt);
    EXPECT_EQ(h.texts(), std::vector<std::string>{"これ以上、部位データを登録できません。"});
}

// Copy rows 1-3 (owning 0, 2 and 1 records) and paste them over rows 5-7, whose parts own
// 1, 3 and 0 records.
TEST(OrderList, OverwritePasteReplacesTheLinkedRecordsOfTheOverwrittenParts) {
    // Ten records in all. Overwriting indexes 4-6 drops their 1 + 3 + 0 = 4 records and brings 0 +
    // 2 + 1 = 3, leaving 9.
    Harness h;
    h.parts({0, 2, 1, 1, 1, 3, 0, 2});
    h.mark({1, 2, 3});
    ASSERT_TRUE(h.list.copy());
    // Copying clears every mark.
    EXPECT_EQ(h.list.markedCount(), 0);
    // Row 5 is index 4, so the three copies land on indexes 4, 5 and 6, and tag 8 at index 7 is
    // untouched.
    h.list.setCurrentRow(5);
    int asked = 0;
    ASSERT_TRUE(h.list.paste(answer(PasteMode::Overwrite, &asked)));

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(partTags(h.project, kPanelCategory), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 8}));
    EXPECT_EQ(linkedCounts(h.project, kPanelCategory), (std::vector<int>{0, 2, 1, 1, 0, 2, 1, 2}));
    EXPECT_EQ(h.project.sizeCount(kPanelCategory), 9);
    EXPECT_TRUE(ownersConsistent(h.project, kPanelCategory));
    EXPECT_TRUE(h.project.changed().parts);
    EXPECT_TRUE(h.project.changed().panelSizes);
    // Overwriting raises parts and panelSizes but not categoryData; the append in
    // PasteOnAnEmptyRow does raise categoryData.
    EXPECT_FALSE(h.project.changed().categoryData);
}

// Row 4 is the first blank row after three parts, so paste appends without calling the callback,
// and the nullopt answer is never used.
TEST(OrderList, EveryPastedPartGetsAFreshOrderIdAfterAPauseOfTheClock) {
    Harness h;
    h.parts({1, 1, 1});
    for (int i = 0; i < 3; ++i)
        h.project.part(kPanelCategory, i).orderId = "old" + std::to_string(i);
    h.mark({1, 2, 3});
    ASSERT_TRUE(h.list.copy());
    h.list.setCurrentRow(4);
    ASSERT_TRUE(h.list.paste(answer(std::nullopt)));

    // Each pasted part adds one 1100 ms pause, so three parts sleep 3300 ms. The expected codes
    // below are built from whole seconds only.
    EXPECT_EQ(h.clock.sleptMs(), 3 * 1100);
    // 12:00:00.0, 12:00:01.1 and 12:00:02.2.
    EXPECT_EQ(h.project.part(kPanelCategory, 3).orderId,
              project::compactTimeCode({2026, 5, 1, 12, 0, 0}));
    EXPECT_EQ(h.project.part(kPanelCategory, 4).orderId,
              project::compactTimeCode({2026, 5, 1, 12, 0, 1}));
    EXPECT_EQ(h.project.part(kPanelCategory, 5).orderId,
              project::compactTimeCode({2026, 5, 1, 12, 0, 2}));
    // The copied source parts keep their own ids.
    EXPECT_EQ(h.project.part(kPanelCategory, 0).orderId, "old0");
}

// A code held by a part of another category also counts as taken: the pasted corner part moves on
// to the next second.
TEST(OrderList, PastedOrderIdsStepPastCodesOtherPartsHold) {
    Harness h(kCornerCategory);
    h.parts({0});
    // Another category already holds the code of now.
    addTaggedPart(h.project, kPanelCategory, 9, 0);
    h.project.part(kPanelCategory, 0).orderId = project::compactTimeCode(h.clock.now());
    h.mark({1});
    ASSERT_TRUE(h.list.copy());
    h.list.setCurrentRow(2);
    ASSERT_TRUE(h.list.paste(answer(std::nullopt)));
    EXPECT_EQ(h.project.part(kCornerCategory, 1).orderId,
              project::compactTimeCode({2026, 5, 1, 12, 0, 1}));
}

// Current row 7 lies past the first blank row. The paste still appends at index 3 and moves the
// current row to 4, the row of the new part.
TEST(OrderList, PasteOnAnEmptyRowAppendsWithoutAsking) {
    Harness h(kLightPanelCategory);
    h.parts({1, 0, 2});
    h.mark({3});
    ASSERT_TRUE(h.list.copy());
    h.list.setCurrentRow(7); // three rows below the last part
    int asked = 0;
    ASSERT_TRUE(h.list.paste(answer(PasteMode::Insert, &asked)));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(h.list.currentRow(), 4);
    EXPECT_EQ(partTags(h.project, kLightPanelCategory), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(linkedCounts(h.project, kLightPanelCategory), (std::vector<int>{1, 0, 2, 2}));
    EXPECT_TRUE(ownersConsistent(h.project, kLightPanelCategory));
    EXPECT_TRUE(h.project.changed().categoryData);
}

// The marks are set as {4, 1}, but the pasted tags come out 1 then 4, so copy writes the marked
// parts in row order. The second mark is set after the copy because copy clears marks.
TEST(OrderList, InsertPasteMovesLaterPartsAndTheirRecordsDown) {
    Harness h;
    h.parts({1, 2, 0, 1});
    h.mark({4, 1});
    ASSERT_TRUE(h.list.copy());
    h.mark({3});
    h.list.setCurrentRow(2);
    ASSERT_TRUE(h.list.paste(answer(PasteMode::Insert)));
    // Inserting two parts at row 2 shifts tags 2, 3 and 4 down by two rows, and their records
    // follow them.
    EXPECT_EQ(partTags(h.project, kPanelCategory), (std::vector<int>{1, 1, 4, 2, 3, 4}));
    EXPECT_EQ(linkedCounts(h.project, kPanelCategory), (std::vector<int>{1, 1, 1, 2, 0, 1}));
    EXPECT_TRUE(ownersConsistent(h.project, kPanelCategory));
    // The mark of row 3 moved with its part to row 5.
    EXPECT_TRUE(h.list.marked(5));
    EXPECT_FALSE(h.list.marked(3));
    EXPECT_EQ(h.list.markedCount(), 1);
}

// With nothing copied yet, paste fails with an error message. After a copy, a nullopt answer on a
// filled row cancels. Copy raises no change flags, so changed().any() stays false.
TEST(OrderList, PasteCancelledOrWithoutWorkFileChangesNothing) {
    Harness h;
    h.parts({1, 1});
    ASSERT_FALSE(h.list.paste(answer(PasteMode::Overwrite)));
    EXPECT_EQ(h.texts(), std::vector<std::string>{"貼り付け用ワークファイルが存在しません。"});
    EXPECT_EQ(h.prompter.asked()[0].kind, base::MessageKind::Error);

    h.mark({1});
    ASSERT_TRUE(h.list.copy());
    h.list.setCurrentRow(2);
    EXPECT_FALSE(h.list.paste(answer(std::nullopt)));
    EXPECT_EQ(partTags(h.project, kPanelCategory), (std::vector<int>{1, 2}));
    EXPECT_FALSE(h.project.changed().any());
}

// Row 300 is far past the parts, so this is an append. Only one of the three copies fits under
// 200: one message, one 1100 ms pause, and the other two are dropped.
TEST(OrderList, PasteStopsBeforeTheTwoHundredAndFirstPart) {
    Harness h(kFittingsCategory);
    h.parts(std::vector<int>(199, 1));
    h.mark({1, 2, 3});
    ASSERT_TRUE(h.list.copy());
    h.list.setCurrentRow(300);
    ASSERT_TRUE(h.list.paste(answer(std::nullopt)));
    EXPECT_EQ(h.project.partCount(kFittingsCategory), 200);
    EXPECT_EQ(h.texts(), std::vector<std::string>{"これ以上データを登録できません。"});
    EXPECT_EQ(h.clock.sleptMs(), 1100);
    EXPECT_TRUE(ownersConsistent(h.project, kFittingsCategory));
}

// Unlike an append, an insert that would pass 200 (199 + 2 = 201) is refused as a whole, and no
// part is added.
TEST(OrderList, InsertPasteBeyondTwoHundredIsRefusedWhole) {
    Harness h;
    h.parts(std::vector<int>(199, 0));
    h.mark({1, 2});
    ASSERT_TRUE(h.list.copy());
    h.list.setCurrentRow(5);
    EXPECT_FALSE(h.list.paste(answer(PasteMode::Insert)));
    EXPECT_EQ(h.texts(),
              std::vector<std::string>{"指定された数のデータを挿入することは不可能です。"});
    EXPECT_EQ(h.project.partCount(kPanelCategory), 199);
}

// 1995 + 2 + 2 = 1999 records before the paste, so only one of the four copied records fits.
TEST(OrderList, AFullLinkedTableSkipsTheRestOfTheSFile) {
    Harness h(kCornerCategory);
    h.parts({1995, 2, 2});
    h.mark({2, 3});
    ASSERT_TRUE(h.list.copy());
    h.list.setCurrentRow(4);
    ASSERT_TRUE(h.list.paste(answer(std::nullopt)));
    // One record fits (2000 in all); the other one of part 4 and both of part 5 are skipped.
    EXPECT_EQ(h.project.sizeCount(kCornerCategory), 2000);
    EXPECT_EQ(linkedCounts(h.project, kCornerCategory), (std::vector<int>{1995, 2, 2, 1, 0}));
    EXPECT_EQ(h.texts(), std::vector<std::string>{"これ以上パネルデータを登録できません"});
    // Both copied parts are still added even though their records were cut short.
    EXPECT_EQ(h.project.partCount(kCornerCategory), 5);
}

// The S file is read by the stored owner index: a part without records takes none, and a
// record of a later part waits for it.
TEST(OrderList, SFileRecordsGoToThePartOfTheirStoredIndex) {
    // 2 + 0 + 1 = 3 records are copied, so the S file holds three records of 104 bytes. The stored
    // owner indexes count from the first copied part, which is why the middle part, owning none,
    // leaves index 1 unused.
    Harness h(kLightPanelCategory);
    h.parts({2, 0, 1});
    h.mark({1, 2, 3});
    ASSERT_TRUE(h.list.copy());
    const std::string s = fileBytes(h.list.workFiles().linked);
    ASSERT_EQ(s.size(), 3u * 104);
    // Owner part index at byte 96 of each record, renumbered 0, 0, 2.
    EXPECT_EQ(s[96], 0);
    EXPECT_EQ(s[104 + 96], 0);
    EXPECT_EQ(s[208 + 96], 2);
    EXPECT_EQ(fileBytes(h.list.workFiles().parts).size(), 3u * 512);

    h.list.setCurrentRow(4);
    ASSERT_TRUE(h.list.paste(answer(std::nullopt)));
    // After appending at index 3, each copy again owns 2, 0 and 1 records, matching its source
    // part.
    EXPECT_EQ(linkedCounts(h.project, kLightPanelCategory), (std::vector<int>{2, 0, 1, 2, 0, 1}));
    EXPECT_TRUE(ownersConsistent(h.project, kLightPanelCategory));
}

// The parts own 1 + 2 + 1 + 3 + 1 = 8 records. Deleting rows 2 and 3 removes 2 + 1 = 3 of them,
// leaving 5. The first attempt is cancelled at the confirmation and changes nothing, which is why
// the confirmation text appears twice.
TEST(OrderList, DeletingRowsTwoAndThreeOfFiveReindexesTheSizeRecords) {
    Harness h;
    h.parts({1, 2, 1, 3, 1});
    h.mark({2, 3});
    h.prompter.then(Answer::Cancel);
    EXPECT_FALSE(h.list.deleteMarked());
    EXPECT_EQ(h.project.partCount(kPanelCategory), 5);

    ASSERT_TRUE(h.list.deleteMarked());
    EXPECT_EQ(h.texts(), (std::vector<std::string>{"チェックされているデータを削除します。",
                                                   "チェックされているデータを削除します。"}));
    EXPECT_EQ(h.prompter.asked()[0].buttons, base::Buttons::OkCancel);
    EXPECT_EQ(partTags(h.project, kPanelCategory), (std::vector<int>{1, 4, 5}));
    // The test picks the records of the part tagged 4 by drawingNumber 4. After the deletion that
    // part sits at index 1, so all three of its records must now store owner index 1.
    int ownedByRow2 = 0;
    for (const auto& r : h.project.panelSizesOf(kPanelCategory))
        if (r.drawingNumber == 4) {
            EXPECT_EQ(r.ownerPartIndex, 1);
            ++ownedByRow2;
        }
    EXPECT_EQ(ownedByRow2, 3);
    EXPECT_EQ(h.project.sizeCount(kPanelCategory), 5);
    EXPECT_EQ(h.list.markedCount(), 0);
    EXPECT_TRUE(h.project.changed().parts && h.project.changed().panelSizes);
}

// Without marks, deleteMarked shows an information message and asks nothing further.
TEST(OrderList, DeleteWithoutMarksSaysSo) {
    Harness h;
    h.parts({1});
    EXPECT_FALSE(h.list.deleteMarked());
    EXPECT_EQ(h.texts(), std::vector<std::string>{"削除したいデータをチェックして下さい"});
    EXPECT_EQ(h.prompter.asked()[0].kind, base::MessageKind::Information);
}

// With nothing marked the panel window keeps the earlier clipboard; the other windows empty
// it, so a paste pastes nothing but still asks on a filled row.
TEST(OrderList, CopyWithoutMarks) {
    // The first copy of one part writes a 512-byte part file and a one-record linked file. The
    // second copy runs with no marks, since copy cleared them: the panel list returns false and
    // leaves both files, while the others return true and truncate them to zero.
    for (int category : {kPanelCategory, kCornerCategory, kLightPanelCategory}) {
        Harness h(category);
        h.parts({1, 1});
        h.mark({2});
        ASSERT_TRUE(h.list.copy());
        const bool keeps = category == kPanelCategory;
        EXPECT_EQ(h.list.copy(), !keeps) << category;
        EXPECT_EQ(fileBytes(h.list.workFiles().parts).size(), keeps ? 512u : 0u) << category;
        EXPECT_EQ(fileBytes(h.list.workFiles().linked).size(), keeps ? 124u : 0u);

        int asked = 0;
        h.list.setCurrentRow(1);
        // Row 1 holds a part, so the paste asks even when the work files are empty, and then adds
        // nothing outside the panel list.
        ASSERT_TRUE(h.list.paste(answer(PasteMode::Insert, &asked)));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(h.project.partCount(category), keeps ? 3 : 2) << category;
    }
}

// Cut removes rows 1 and 2 with no prompt and enables paste. Row 2 is then the first blank row
// after the one remaining part, so the paste appends tags 1 and 2 with their records.
TEST(OrderList, CutDeletesWithoutAskingAndPasteBringsTheParts) {
    Harness h(kFittingsCategory);
    h.parts({2, 1, 0});
    h.mark({1, 2});
    ASSERT_TRUE(h.list.cut());
    EXPECT_TRUE(h.texts().empty());
    EXPECT_EQ(partTags(h.project, kFittingsCategory), std::vector<int>{3});
    EXPECT_TRUE(h.list.pasteEnabled());
    h.list.setCurrentRow(2);
    ASSERT_TRUE(h.list.paste(answer(std::nullopt)));
    EXPECT_EQ(partTags(h.project, kFittingsCategory), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(linkedCounts(h.project, kFittingsCategory), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(ownersConsistent(h.project, kFittingsCategory));
}

TEST(OrderList, WorkFilesLeftFromAnEarlierWindowAreDeletedOnCreation) {
    Harness h;
    h.parts({1});
    h.mark({1});
    ASSERT_TRUE(h.list.copy());
    ASSERT_TRUE(std::filesystem::exists(h.list.workFiles().parts));
    EXPECT_EQ(h.list.workFiles().parts.filename(), "Past004B.Tmp");
    EXPECT_EQ(h.list.workFiles().linked.filename(), "Past004S.Tmp");
    // A second list for the same variant deletes the work files that the first list wrote, and
    // starts with paste disabled.
    OrderList again(*listVariantOf(kPanelCategory), h.project, {h.prompter, h.clock},
                    h.program.path());
    EXPECT_FALSE(std::filesystem::exists(h.list.workFiles().parts));
    EXPECT_FALSE(std::filesystem::exists(h.list.workFiles().linked));
    EXPECT_FALSE(again.pasteEnabled());
}

// Three blank parts go in at row 2. Tags 2 and 3, their records and the mark on row 2 move down
// three rows, and each inserted part is a default PartRecord.
TEST(OrderList, InsertEmptyRowsMovesPartsMarksAndOwners) {
    Harness h(kCornerCategory);
    h.parts({1, 2, 1});
    h.mark({2});
    ASSERT_TRUE(h.list.insertEmptyRows(2, 3));
    EXPECT_EQ(partTags(h.project, kCornerCategory), (std::vector<int>{1, 0, 0, 0, 2, 3}));
    EXPECT_EQ(linkedCounts(h.project, kCornerCategory), (std::vector<int>{1, 0, 0, 0, 2, 1}));
    EXPECT_TRUE(h.list.marked(5));
    EXPECT_EQ(h.list.markedCount(), 1);
    EXPECT_EQ(h.project.part(kCornerCategory, 1), project::PartRecord{});

    // 6 + 194 = 200 parts, so inserting even one more blank row is refused.
    h.parts(std::vector<int>(194, 0));
    EXPECT_FALSE(h.list.insertEmptyRows(1, 1));
    EXPECT_EQ(h.texts(), std::vector<std::string>{"これ以上データを登録できません。"});
}

// resetSendCount takes a grid row: row 1 is the part with count 0, row 2 the part with count 3.
TEST(OrderList, ShiftDResetsANonzeroSendCountAfterAsking) {
    Harness h(kLightPanelCategory);
    h.parts({0, 0});
    h.project.part(kLightPanelCategory, 1).sendCount = 3;

    EXPECT_FALSE(h.list.resetSendCount(1)); // count 0: nothing asked
    EXPECT_TRUE(h.texts().empty());
    h.prompter.then(Answer::Cancel);
    EXPECT_FALSE(h.list.resetSendCount(2));
    EXPECT_EQ(h.project.part(kLightPanelCategory, 1).sendCount, 3);

    // The confirmation is followed by a warning; only after both does the count drop to 0 and the
    // parts and panelSizes flags go up.
    h.prompter.clear();
    ASSERT_TRUE(h.list.resetSendCount(2));
    EXPECT_EQ(h.texts(),
              (std::vector<std::string>{"送信カウントを初期化しますか?",
                                        "送信済がキャンセルされるわけではありません！"}));
    EXPECT_EQ(h.prompter.asked()[1].kind, base::MessageKind::Warning);
    EXPECT_EQ(h.project.part(kLightPanelCategory, 1).sendCount, 0);
    EXPECT_TRUE(h.project.changed().parts && h.project.changed().panelSizes);
}

// With three parts, row 4 is blank and cannot be marked. markAll marks only the part rows.
TEST(OrderList, MarksOnlyOnPartRows) {
    Harness h(kLightPanelCategory);
    h.parts({0, 0, 0});
    EXPECT_FALSE(h.list.toggleMark(4));
    EXPECT_TRUE(h.list.toggleMark(2));
    EXPECT_EQ(h.list.row(2).texts[0], sj("∨"));
    h.list.markAll();
    EXPECT_EQ(h.list.markedCount(), 3);
    EXPECT_FALSE(h.list.marked(4));
    h.list.unmarkAll();
    EXPECT_EQ(h.list.markedCount(), 0);
    EXPECT_EQ(h.list.row(2).texts[0], "");
}

// Row 2 is red through status 1. Row 5 has status 1 too, but project condition 11 makes its row
// green, so select may mark it.
TEST(OrderList, SelectionByConditionsNeverMarksARedRow) {
    Harness h;
    const char* names[] = {"V120", "V130", "H120", "V125", "F1A0"};
    for (int i = 0; i < 5; ++i)
        addTaggedPart(h.project, kPanelCategory, i + 1, 0, names[i]);
    h.project.part(kPanelCategory, 1).status = 1;    // red
    h.project.part(kPanelCategory, 3).sendCount = 1; // sent
    h.project.part(kPanelCategory, 4).status = 1;    // red, but green wins
    h.project.part(kPanelCategory, 4).projectCondition = "11";

    struct Case {
        Selection selection;
        std::vector<int> rows;
    };
    // Each select replaces the earlier marks. The true flag drops the sent row 4. The three
    // strings pick rows whose part name has those characters at positions one, two and three: "3"
    // in the third place matches only V130, which is red, so nothing is marked.
    const Case cases[] = {
        {{}, {1, 3, 4, 5}},
        {{true, "", "", ""}, {1, 3, 5}},
        {{false, "V", "", ""}, {1, 4}},
        {{false, "V", "1", "2"}, {1, 4}},
        {{false, "", "", "3"}, {}},
        {{false, "", "1", ""}, {1, 3, 4, 5}},
        {{false, "F", "1", "A"}, {5}},
    };
    for (const Case& c : cases) {
        h.list.select(c.selection);
        std::vector<int> rows;
        for (int i : h.list.markedIndexes())
            rows.push_back(i + 1);
        EXPECT_EQ(rows, c.rows) << c.selection.first << c.selection.second << c.selection.third;
        EXPECT_EQ(h.list.markedCount(), int(c.rows.size()));
    }
}

// Under the panel variant entryAccepted maps status 2 and 3 to 2 and every other tested value to
// 0. Under the corner variant it leaves the status alone. Both raise the parts flag.
TEST(OrderList, PartStatusAfterAnEntry) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 0}, {-1, 0}};
    for (auto [before, after] : cases) {
        Harness panel;
        Harness corner(kCornerCategory);
        for (Harness* h : {&panel, &corner}) {
            h->parts({0});
            h->project.part(h->list.category(), 0).status = before;
            h->list.entryAccepted(0);
            EXPECT_TRUE(h->project.changed().parts);
        }
        EXPECT_EQ(panel.project.part(kPanelCategory, 0).status, after) << before;
        EXPECT_EQ(corner.project.part(kCornerCategory, 0).status, before);
    }
}

// newPartIndex returns the next index and moves the current row to it, but the count grows only
// once entryAccepted is called.
TEST(OrderList, ANewPartCountsOnceTheEntryIsAccepted) {
    Harness h(kLightPanelCategory);
    h.parts({0});
    const auto index = h.list.newPartIndex();
    ASSERT_EQ(index, 1);
    EXPECT_EQ(h.list.currentRow(), 2);
    h.project.part(kLightPanelCategory, 1).productCode = "X";
    h.list.entryAccepted(*index);
    EXPECT_EQ(h.list.count(), 2);

    // A cancel makes askForPartData return false. A yes returns true and moves the current row to
    // the part's row, here index 0 to row 1. The corner list uses its own question text.
    h.prompter.then(Answer::Cancel);
    EXPECT_FALSE(h.list.askForPartData(1));
    EXPECT_TRUE(h.list.askForPartData(0));
    EXPECT_EQ(h.list.currentRow(), 1);
    EXPECT_EQ(h.texts(), (std::vector<std::string>{"データの入力・修正を行いますか?",
                                                   "データの入力・修正を行いますか?"}));
    Harness corner(kCornerCategory);
    EXPECT_TRUE(corner.list.askForPartData(0));
    EXPECT_EQ(corner.texts(), std::vector<std::string>{"パネルデータの入力・修正を行いますか?"});
}

// partDataRow returns the row only when it holds a part. For a blank row the fittings list stays
// silent while the other lists show a message.
TEST(OrderList, PartDataNeedsAPartAtTheRow) {
    for (int category : {kPanelCategory, kCornerCategory, kLightPanelCategory, kFittingsCategory}) {
        Harness h(category);
        h.parts({0});
        EXPECT_EQ(h.list.partDataRow(1), 1);
        EXPECT_EQ(h.list.partDataRow(2), std::nullopt);
        const bool says = category != kFittingsCategory;
        EXPECT_EQ(h.texts(), says ? std::vector<std::string>{"処理するデータを指示して下さい。"}
                                  : std::vector<std::string>{})
            << category;
    }
}

// The corner list's collection stops at the first row without a part name; the others take
// every marked part.
TEST(OrderList, CollectingMarks) {
    // Index 2 loses its name and product code, and rows 2 and 4 (indexes 1 and 3) are marked.
    // Corner collection stops at index 2 and keeps only 1; light panel keeps 1 and 3.
    for (int category : {kCornerCategory, kLightPanelCategory}) {
        Harness h(category);
        h.parts({0, 0, 0, 0});
        h.project.part(category, 2).partName.clear();
        h.project.part(category, 2).productCode.clear();
        h.mark({2, 4});
        // The entry added to list 0 beforehand is gone after collectMarks, and a read past the
        // last entry gives −1.
        MarkedRows rows;
        rows.add(0, 7);
        h.list.collectMarks(rows);
        EXPECT_EQ(rows.entries(0), std::vector<int>{});
        const std::vector<int> expected =
            category == kCornerCategory ? std::vector<int>{1} : std::vector<int>{1, 3};
        EXPECT_EQ(rows.entries(category), expected);
        EXPECT_EQ(rows.count(), int(expected.size()));
        EXPECT_EQ(rows.entry(category, int(expected.size())), -1);
    }
}

// Rows 3 and 1 come back as indexes 0 and 2, sorted. Only kinds 0 and 10 fill list 0; kinds 11-13
// leave MarkedRows empty.
TEST(OrderList, PanelPrintKindsFillListZeroOnlyForTheOrderSheetAndMarkingTable) {
    Harness h;
    h.parts({0, 0, 0});
    h.mark({3, 1});
    for (int kind : {0, 10, 11, 12, 13}) {
        MarkedRows rows;
        h.list.collectForPrintKind(kind, rows);
        const bool fills = kind == 0 || kind == 10;
        EXPECT_EQ(rows.entries(0), fills ? std::vector<int>({0, 2}) : std::vector<int>{}) << kind;
        EXPECT_EQ(rows.count(), fills ? 2 : 0);
    }
}

// Random operations keep every linked record with the part it was made for.
TEST(OrderList, OwnerIndexesStayConsistentThroughRandomOperations) {
    // A fixed seed makes each run repeat the same 300 steps. Picks up to count + 1 and count + 3
    // also reach blank rows and rows past them.
    for (int category : {kPanelCategory, kLightPanelCategory, kCornerCategory}) {
        Harness h(category);
        std::mt19937 random(20260501u + category);
        auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        for (int i = 0; i < 12; ++i)
            addTaggedPart(h.project, category, i + 1, pick(0, 4));
        for (int step = 0; step < 300; ++step) {
            const int count = h.list.count();
            switch (pick(0, 6)) {
            case 0:
                h.list.toggleMark(pick(1, count + 1));
                break;
            case 1:
                h.list.copy();
                break;
            case 2:
                h.list.cut();
                break;
            case 3:
                h.list.setCurrentRow(pick(1, count + 3));
                h.list.paste(answer(pick(0, 1) ? PasteMode::Insert : PasteMode::Overwrite));
                break;
            case 4:
                h.list.insertEmptyRows(pick(1, count + 1), pick(0, 3));
                break;
            case 5:
                h.list.deleteMarked();
                break;
            case 6:
                // Adding stops below 150 parts and 1990 records, so random adds alone cannot hit
                // the table limits.
                if (count < 150 && h.project.sizeCount(category) < 1990)
                    addTaggedPart(h.project, category, 100 + step, pick(0, 3));
                break;
            }
            ASSERT_TRUE(ownersConsistent(h.project, category)) << "step " << step;
            ASSERT_LE(h.list.count(), 200);
        }
    }
}
