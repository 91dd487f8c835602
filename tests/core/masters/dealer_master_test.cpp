// The dealer master window's table: marks, the project dealer mark, entry, insert, copy, cut,
// paste, delete, save and the close question, on a program folder and a project folder of
// their own.
#include "masters/dealer_master.h"

#include <gtest/gtest.h>

#include "core/project/scripted_prompter.h"
#include "masters_test_util.h"

namespace tavel::masters {
namespace {

using base::Answer;
using base::sj;
using test::dealerOf;
using test::kFixtures;
using test::readBytes;
using test::writeBytes;

// Each test gets a program folder with Master and a project folder holding a 1028-byte
// BukenData.dat. The presence of that file lets a save write the project's dealer file.
class DealerMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program() / "Master");
        fs::create_directories(project());
        writeBytes(project() / "BukenData.dat", std::string(1028, '\0'));
    }
    fs::path program() const { return m_tmp.path() / "prog"; }
    fs::path project() const { return m_tmp.path() / "data" / "project"; }

    // The master of the fixtures (山田建材, 有限会社 "北斗", 川口商会); project dealer row 2.
    DealerMaster openFixture(fs::path projectFolder) {
        // Copies overwrite, so a test may open the fixture twice. BDairi.dat always goes into
        // project(), even when the window is given an empty project folder.
        fs::copy_file(kFixtures / "Dairiten.dat", program() / "Master" / "Dairiten.dat",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(kFixtures / "BDairi.dat", project() / "BDairi.dat",
                      fs::copy_options::overwrite_existing);
        DealerMaster m(prompter, {program(), projectFolder});
        m.open();
        return m;
    }
    // Writes dealers D1 to Dn with no BDairi.dat, so no project dealer is chosen.
    DealerMaster openWith(int dealers) {
        std::string text;
        for (int i = 1; i <= dealers; ++i)
            text += "D" + std::to_string(i) + "\r\n";
        writeBytes(program() / "Master" / "Dairiten.dat", text);
        DealerMaster m(prompter, {program(), project()});
        m.open();
        return m;
    }
    // Grid row r shows dealer r - 1: row 1 is the first dealer, and enter(2) edits slot 1.
    static std::string nameAt(const DealerMaster& m, int row) { return m.gridRow(row).name; }

    tavel::test::TempFolder m_tmp;
    tavel::test::ScriptedPrompter prompter;
};

// Three dealers fill rows 1 to 3 of seven, and the project dealer's row shows ◎. Row 1's menu
// offers edit, insert and mark all; cut, copy and delete wait for marks, paste waits for a work
// file, and save waits for a change. Row 4 has no dealer to edit, and opening asks nothing.
TEST_F(DealerMasterTest, OpensWithTheProjectDealerAndNoMarks) {
    DealerMaster m = openFixture(project());
    EXPECT_EQ(m.count(), 3);
    EXPECT_EQ(m.gridRowCount(), 7);
    EXPECT_EQ(m.projectMark(), 2);
    EXPECT_EQ(m.gridRow(2).choice, sj("◎"));
    EXPECT_EQ(m.gridRow(2).dealerCode, "0345");
    EXPECT_EQ(m.gridRow(1).storeName, sj("東 支店"));
    EXPECT_EQ(m.gridRow(5).name, "");
    EXPECT_FALSE(m.changed());
    const DealerMenuState s = m.menuState(1);
    EXPECT_TRUE(s.edit && s.insert && s.markAll);
    EXPECT_FALSE(s.cut || s.copy || s.remove || s.unmarkAll || s.paste || s.save);
    EXPECT_FALSE(m.menuState(4).edit);
    EXPECT_TRUE(prompter.asked().empty());
}

// Column 0 toggles a row's mark, which is view state. Column 1 moves the project dealer, which is
// a change, but it does not move onto a row without a dealer.
TEST_F(DealerMasterTest, ClicksMarkRowsAndMoveTheProjectDealer) {
    DealerMaster m = openFixture(project());
    m.clickCell(3, 0);
    EXPECT_EQ(m.gridRow(3).mark, sj("∨"));
    EXPECT_EQ(m.markedCount(), 1);
    EXPECT_TRUE(m.menuState(1).copy);
    EXPECT_FALSE(m.changed()) << "marks are view state";
    m.clickCell(1, 1);
    EXPECT_EQ(m.projectMark(), 1);
    EXPECT_TRUE(m.changed());
    m.clickCell(5, 1); // no dealer there
    EXPECT_EQ(m.projectMark(), 1);
    m.markAll();
    EXPECT_EQ(m.markedCount(), 3);
    EXPECT_FALSE(m.menuState(1).markAll);
    m.unmarkAll();
    EXPECT_EQ(m.markedCount(), 0);
}

// The project mark is a row number: deleting dealer 1 leaves it on row 2, which now shows the next
// dealer.
TEST_F(DealerMasterTest, TheProjectDealerStaysOnItsRowNumber) {
    DealerMaster m = openFixture(project());
    m.clickCell(1, 0);
    prompter.then(Answer::Ok);
    m.removeMarked();
    EXPECT_EQ(prompter.asked().back().text, "チェックされているデータを削除します。");
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.projectMark(), 2);
    EXPECT_EQ(nameAt(m, 2), sj("川口商会")) << "the following dealer is now on the ◎ row";
    EXPECT_EQ(m.markedCount(), 0);
    // Deleting the ◎ row's dealer past the end leaves no project dealer.
    m.clickCell(2, 0);
    prompter.then(Answer::Ok);
    m.removeMarked();
    EXPECT_EQ(m.projectMark(), 0);
}

// Delete without marks only asks the user to check rows. A Cancel keeps all three dealers and
// leaves changed false.
TEST_F(DealerMasterTest, DeleteAsksAndNeedsMarks) {
    DealerMaster m = openFixture(project());
    m.removeMarked();
    EXPECT_EQ(prompter.texts().back(), "削除したいデータをチェックして下さい");
    m.clickCell(1, 0);
    prompter.then(Answer::Cancel);
    m.removeMarked();
    EXPECT_EQ(m.count(), 3);
    EXPECT_FALSE(m.changed());
}

// A dealer row opens Edit on slot row - 1. Row 4, just after the last dealer, starts New on slot
// 3, and row 6 is refused.
TEST_F(DealerMasterTest, EnterEditsADealerStartsANewOneOrRefuses) {
    DealerMaster m = openFixture(project());
    auto edit = m.enter(2);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->mode, EntryMode::Edit);
    EXPECT_EQ(edit->slot, 1);
    auto fresh = m.enter(4);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->mode, EntryMode::New);
    EXPECT_EQ(fresh->slot, 3);
    EXPECT_FALSE(m.enter(6));
    EXPECT_EQ(prompter.texts().back(), "ここには入力できません！");
}

// Each New store adds one dealer and hands back the next slot for the following entry. The 201st
// store closes the entry instead, and requestNew is refused after that.
TEST_F(DealerMasterTest, NewDealersOneAfterAnotherUpTo201) {
    DealerMaster m = openWith(0);
    EXPECT_FALSE(m.menuState(1).edit);
    auto request = m.requestNew();
    ASSERT_TRUE(request);
    int slot = request->slot;
    EXPECT_EQ(slot, 0);
    for (int n = 1; n <= 201; ++n) {
        const EntryStep step = m.storeEntry(EntryMode::New, slot, dealerOf("新規"));
        EXPECT_EQ(m.count(), n);
        if (n < 201) {
            ASSERT_FALSE(step.close) << n;
            EXPECT_EQ(step.nextSlot, slot + 1);
            slot = step.nextSlot;
        } else {
            EXPECT_TRUE(step.close);
        }
    }
    EXPECT_EQ(m.gridRowCount(), 201);
    EXPECT_FALSE(m.requestNew());
    EXPECT_EQ(prompter.texts().back(), "これ以上、代理店データを登録できません。");
    // Edit mode closes after one OK and keeps the count.
    EXPECT_TRUE(m.storeEntry(EntryMode::Edit, 5, dealerOf("修正")).close);
    EXPECT_EQ(nameAt(m, 6), sj("修正"));
    EXPECT_EQ(m.count(), 201);
}

// Inserting on row 2 puts an empty dealer there and moves the dealers below, with their marks, one
// row down. The project mark, being a row number, stays 2.
TEST_F(DealerMasterTest, InsertMovesDealersAndTheirMarksDown) {
    DealerMaster m = openFixture(project());
    m.clickCell(2, 0);
    m.insertOne(2);
    EXPECT_EQ(m.count(), 4);
    EXPECT_EQ(nameAt(m, 2), "");
    EXPECT_FALSE(m.isMarked(2));
    EXPECT_TRUE(m.isMarked(3));
    EXPECT_EQ(nameAt(m, 3), sj("有限会社 \"北斗\""));
    EXPECT_EQ(m.projectMark(), 2) << "a row number: inserting does not move it";
    EXPECT_TRUE(m.changed());
}

// Inserting stops at 200 dealers, though entry goes to 201. Inserting two at 199 would make 201,
// so the whole request is refused, while one fits.
TEST_F(DealerMasterTest, InsertKeepsTheListAt200) {
    DealerMaster m = openWith(200);
    m.insertOne(1);
    EXPECT_EQ(prompter.texts().back(), "これ以上データを登録できません。");
    EXPECT_EQ(m.count(), 200);
    DealerMaster n = openWith(199);
    EXPECT_FALSE(n.insertEmpty(1, 2));
    EXPECT_EQ(prompter.texts().back(), "指定された数のデータを挿入することは不可能です。");
    EXPECT_TRUE(n.insertEmpty(1, 1));
    EXPECT_EQ(n.count(), 200);
}

// Copy needs marks. It writes the marked dealers to DairiPst.tmp in the program folder (one
// 255-byte record here), clears the marks and enables paste.
TEST_F(DealerMasterTest, CopyThenPasteByInsertAndOverwrite) {
    DealerMaster m = openFixture(project());
    m.copyMarked();
    EXPECT_EQ(prompter.texts().back(), "データを選択して下さい。");
    EXPECT_FALSE(m.pasteEnabled());
    m.clickCell(1, 0);
    m.copyMarked();
    EXPECT_TRUE(m.pasteEnabled());
    EXPECT_EQ(m.markedCount(), 0);
    EXPECT_EQ(readBytes(program() / "DairiPst.tmp").size(), 255u);

    int asked = 0;
    // Pasting on a dealer row asks once for a mode. Insert puts the copy on row 3 and moves 川口商会
    // to row 4.
    m.paste(3, [&] {
        ++asked;
        return std::optional<PasteMode>(PasteMode::Insert);
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m.count(), 4);
    EXPECT_EQ(nameAt(m, 3), sj("山田建材"));
    EXPECT_EQ(nameAt(m, 4), sj("川口商会"));

    // Overwrite replaces row 2's dealer and keeps the count.
    m.paste(2, [] { return std::optional<PasteMode>(PasteMode::Overwrite); });
    EXPECT_EQ(m.count(), 4);
    EXPECT_EQ(nameAt(m, 2), sj("山田建材"));

    // Below the last dealer: appended without a question.
    m.paste(6, [&] {
        ++asked;
        return std::optional<PasteMode>();
    });
    EXPECT_EQ(asked, 1);
    // With four dealers, the copy lands on row 5, the first free row, not on row 6 where it was
    // pasted.
    EXPECT_EQ(m.count(), 5);
    EXPECT_EQ(nameAt(m, 5), sj("山田建材"));

    // An empty answer cancels, so nothing is pasted; row 1 already held 山田建材.
    m.paste(1, [] { return std::optional<PasteMode>(); });
    EXPECT_EQ(nameAt(m, 1), sj("山田建材"));
    EXPECT_EQ(m.count(), 5) << "cancelled";
}

// Cut writes the marked rows 1 and 3 to the work file in row order, then deletes them without a
// question.
TEST_F(DealerMasterTest, CutRemovesWhatItCopied) {
    DealerMaster m = openFixture(project());
    m.clickCell(1, 0);
    m.clickCell(3, 0);
    m.cutMarked();
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(nameAt(m, 1), sj("有限会社 \"北斗\""));
    EXPECT_TRUE(m.pasteEnabled());
    EXPECT_EQ(m.markedCount(), 0);
    EXPECT_TRUE(prompter.asked().empty()) << "cut deletes without asking";
    const auto pasted = parsePasteFile(readBytes(program() / "DairiPst.tmp"));
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[1].name, sj("川口商会"));
}

// Paste without DairiPst.tmp only reports the missing file. Row 200 at 199 dealers is the first
// free row, so the fixture's first record is appended without a question and the second is refused
// at 200.
TEST_F(DealerMasterTest, PasteNeedsTheWorkFileAndStopsAtRow200) {
    DealerMaster m = openWith(199);
    m.paste(1, [] { return std::optional<PasteMode>(PasteMode::Overwrite); });
    EXPECT_EQ(prompter.texts().back(), "貼り付け用ワークファイルが存在しません。");
    fs::copy_file(kFixtures / "DairiPst.tmp", program() / "DairiPst.tmp");
    m.paste(200, [] { return std::optional<PasteMode>(); });
    EXPECT_EQ(m.count(), 200);
    EXPECT_EQ(nameAt(m, 200), sj("貼付一"));
    EXPECT_EQ(prompter.texts().back(), "これ以上データを登録できません。");
}

// Opening deletes a leftover work file, and closed() deletes the one made by copy.
TEST_F(DealerMasterTest, OpeningDeletesAPasteFileLeftOver) {
    writeBytes(program() / "DairiPst.tmp", std::string(255, '\0'));
    DealerMaster m = openWith(1);
    EXPECT_FALSE(fs::exists(program() / "DairiPst.tmp"));
    m.clickCell(1, 0);
    m.copyMarked();
    m.closed();
    EXPECT_FALSE(fs::exists(program() / "DairiPst.tmp"));
}

// An empty project folder counts as never saved. Only the master is written, with a message, and
// BDairi.dat keeps the fixture's bytes.
TEST_F(DealerMasterTest, SaveWithoutASavedProjectWritesOnlyTheMaster) {
    DealerMaster m = openFixture({});
    m.clickCell(3, 1);
    ASSERT_TRUE(m.save());
    EXPECT_EQ(prompter.texts().back(), "物件が開かれていないか、物件が一度も保存されていません\r\r"
                                       "代理店マスタのみ保存しました");
    EXPECT_FALSE(m.changed());
    EXPECT_EQ(readBytes(project() / "BDairi.dat"), readBytes(kFixtures / "BDairi.dat"));
    // A project folder without its header file has never been saved either.
    fs::remove(project() / "BukenData.dat");
    DealerMaster n = openFixture(project());
    n.clickCell(3, 1);
    ASSERT_TRUE(n.save());
    EXPECT_EQ(readBytes(project() / "BDairi.dat"), readBytes(kFixtures / "BDairi.dat"));
}

// The saved record is the dealer on the ◎ row at save time, 川口商会 on row 3. It is not the dealer
// entered at slot 3, which sits on row 4.
TEST_F(DealerMasterTest, SaveStoresTheChosenDealerAndTheMaster) {
    DealerMaster m = openFixture(project());
    m.chooseProjectDealer(3);
    m.storeEntry(EntryMode::New, 3, dealerOf("新 代理店", "a,b", "10", "0099", "\"御\""));
    ASSERT_TRUE(m.save());
    EXPECT_TRUE(prompter.asked().empty());
    const ProjectDealer saved = parseProjectDealer(readBytes(project() / "BDairi.dat"));
    EXPECT_EQ(saved.mark, 3);
    EXPECT_EQ(saved.record, dealerOf("川口商会", "本店"));
    // Names with commas, spaces and quotes come back unchanged.
    DealerMaster again(prompter, {program(), project()});
    again.open();
    ASSERT_EQ(again.count(), 4);
    EXPECT_EQ(again.dealer(3), dealerOf("新 代理店", "a,b", "10", "0099", "\"御\""));
    EXPECT_EQ(again.dealer(1), dealerOf("有限会社 \"北斗\"", "A,B", "71", "0345", ""));
    EXPECT_EQ(again.projectMark(), 3);
}

// With no dealer chosen, saving writes 259 zero bytes, the same as an empty ProjectDealer;
// insertOne gives save a change to write.
TEST_F(DealerMasterTest, SaveWithNoDealerChosenWritesEmptyFields) {
    DealerMaster m = openWith(2);
    EXPECT_EQ(m.projectMark(), 0);
    m.clickCell(1, 0);
    m.insertOne(1);
    ASSERT_TRUE(m.save());
    EXPECT_EQ(readBytes(project() / "BDairi.dat"), std::string(259, '\0'));
}

// An unchanged window closes without a question. Cancel keeps it open, No closes without saving,
// and Yes saves first, so the stored mark goes from 2 to 1.
TEST_F(DealerMasterTest, CloseAsksWhenChanged) {
    DealerMaster m = openFixture(project());
    EXPECT_TRUE(m.mayClose());
    EXPECT_TRUE(prompter.asked().empty());
    m.clickCell(1, 1);
    prompter.then(Answer::Cancel).then(Answer::No);
    EXPECT_FALSE(m.mayClose());
    EXPECT_EQ(prompter.texts().back(), "データが変更されています。保存しますか？");
    EXPECT_TRUE(m.mayClose());
    EXPECT_EQ(parseProjectDealer(readBytes(project() / "BDairi.dat")).mark, 2) << "not saved";
    prompter.then(Answer::Yes);
    EXPECT_TRUE(m.mayClose());
    EXPECT_EQ(parseProjectDealer(readBytes(project() / "BDairi.dat")).mark, 1);
}

// 203 lines load 201 and bring one warning giving the two lines left out.
TEST_F(DealerMasterTest, MoreThan201LinesAreReportedOnOpening) {
    std::string text;
    for (int i = 1; i <= 203; ++i)
        text += "D" + std::to_string(i) + "\r\n";
    writeBytes(program() / "Master" / "Dairiten.dat", text);
    DealerMaster m(prompter, {program(), project()});
    m.open();
    EXPECT_EQ(m.count(), 201);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].kind, base::MessageKind::Warning);
    EXPECT_NE(prompter.asked()[0].text.find("2件"), std::string::npos);
}

// Thousands are grouped with commas, and " 件" follows the number.
TEST(DealerCounters, GroupedByThousands) {
    EXPECT_EQ(countText(0), "0 件");
    EXPECT_EQ(countText(201), "201 件");
    EXPECT_EQ(countText(1234567), "1,234,567 件");
}

} // namespace
} // namespace tavel::masters
