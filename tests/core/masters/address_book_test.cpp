// The address book: kinds and files, add/insert/edit/delete with the entry dialog's answers,
// choosing, sorting and the changed state, on a program folder of its own.
#include "masters/address_book.h"

#include <gtest/gtest.h>

#include "core/project/scripted_prompter.h"
#include "masters_test_util.h"

namespace tavel::masters {
namespace {

using base::Answer;
using base::sj;
using test::kFixtures;
using test::readBytes;
using test::writeBytes;

// The entry dialog answering with fixed texts, or cancelling.
EditAddressEntry answer(const char* code, const char* name) {
    // The entry shown to the dialog is ignored; the code and name are captured by value and
    // converted with sj at each call.
    return [=](const AddressEntry&) {
        return std::optional<AddressEntry>(AddressEntry{sj(code), sj(name)});
    };
}
// An empty optional is how the dialog reports Cancel.
const EditAddressEntry kCancel = [](const AddressEntry&) { return std::optional<AddressEntry>(); };
// This gives back the entry it was shown, as if OK was pressed without edits.
const EditAddressEntry kUnchanged = [](const AddressEntry& e) {
    return std::optional<AddressEntry>(e);
};

// Each test gets its own temporary program folder and a prompter whose questions and answers it
// can check.
class AddressBookTest : public ::testing::Test {
protected:
    AddressBook openKind(int kind) {
        AddressBook book(prompter, m_tmp.path(), kind);
        book.load();
        return book;
    }
    // Puts the three-entry authors fixture into the Master folder, where kinds 1 and 5 both read
    // it.
    void withAuthors() {
        fs::create_directories(m_tmp.path() / "Master");
        fs::copy_file(kFixtures / "代理_作成者.DAT", m_tmp.path() / "Master" / "代理_作成者.DAT");
    }
    static std::vector<std::string> codes(const AddressBook& book) {
        std::vector<std::string> out;
        for (const AddressEntry& e : book.entries())
            out.push_back(e.code);
        return out;
    }

    tavel::test::TempFolder m_tmp;
    tavel::test::ScriptedPrompter prompter;
};

// Kinds 1 and 5 share a caption and a file, and kind 7 has other column names. Kinds 0 and 8 give
// nothing.
TEST(AddressKinds, CaptionsFilesAndColumns) {
    const struct {
        int kind;
        const char* caption;
        const char* file;
        const char* second;
    } cases[] = {
        {1, "作成者/担当者", "代理_作成者.DAT", "名称"},
        {2, "設計", "代理_設計.DAT", "名称"},
        {3, "元請", "代理_元請.DAT", "名称"},
        {4, "工事店", "代理_工事店.DAT", "名称"},
        {5, "作成者/担当者", "代理_作成者.DAT", "名称"},
        {6, "耐火", "代理_耐火.DAT", "名称"},
        {7, "メール", "メール.DAT", "メールアドレス"},
    };
    for (const auto& c : cases) {
        auto k = addressKind(c.kind);
        ASSERT_TRUE(k) << c.kind;
        EXPECT_STREQ(k->caption, c.caption);
        EXPECT_STREQ(k->fileName, c.file);
        EXPECT_STREQ(k->secondColumn, c.second);
    }
    EXPECT_STREQ(addressKind(7)->firstColumn, "名前");
    EXPECT_FALSE(addressKind(0));
    EXPECT_FALSE(addressKind(8));
}

// Quoted fields keep spaces and commas, a line with one field gives an empty name, and fields past
// the second are dropped. Writing quotes every name, empty ones too, and ends lines in CRLF,
// though reading also takes LF.
TEST(AddressBookFile, CommasAndSpacesSurviveAndOneFieldGivesAnEmptyName) {
    const auto entries = parseAddressBook(readBytes(kFixtures / "代理_作成者.DAT"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (AddressEntry{"001", sj("山田 太郎")}));
    EXPECT_EQ(entries[1], (AddressEntry{"002", sj("佐藤,花子")}));
    EXPECT_EQ(entries[2], (AddressEntry{"003", ""}));
    EXPECT_EQ(addressBookText(entries),
              sj("001,\"山田 太郎\"\r\n002,\"佐藤,花子\"\r\n003,\"\"\r\n"));
    EXPECT_EQ(parseAddressBook("a,b,c\n").at(0), (AddressEntry{"a", "b"}));
}

// Saving makes the Master folder. Kind 5 reads the entry kind 1 saved, while kind 6 has a file of
// its own.
TEST_F(AddressBookTest, KindsOneAndFiveShareTheAuthorsList) {
    AddressBook authors = openKind(1);
    authors.add(answer("007", "担当 一郎"));
    ASSERT_TRUE(authors.save());
    EXPECT_TRUE(fs::exists(m_tmp.path() / "Master" / "代理_作成者.DAT")) << "Master folder made";
    AddressBook persons = openKind(5);
    ASSERT_EQ(persons.entries().size(), 1u);
    EXPECT_EQ(persons.entries()[0].name, sj("担当 一郎"));
    EXPECT_TRUE(openKind(6).entries().empty());
}

// A cancelled add still moves the selection to the last entry and leaves changed false. A
// cancelled insert keeps the selection where it is.
TEST_F(AddressBookTest, AddThenCancelLeavesListAndChangedStateAsTheyWere) {
    withAuthors();
    AddressBook book = openKind(1);
    book.select(1);
    book.add(kCancel);
    EXPECT_EQ(book.entries().size(), 3u);
    EXPECT_FALSE(book.changed());
    EXPECT_EQ(book.selected(), std::optional<std::size_t>(2)) << "the last entry";
    book.insert(kCancel);
    EXPECT_EQ(codes(book), (std::vector<std::string>{"001", "002", "003"}));
    EXPECT_EQ(book.selected(), std::optional<std::size_t>(2)) << "the entry at its place";

    // A real add selects the new entry, index 3.
    book.add(answer("004", "新人"));
    EXPECT_TRUE(book.changed());
    EXPECT_EQ(book.selected(), std::optional<std::size_t>(3));
    book.insert(kCancel);
    EXPECT_TRUE(book.changed()) << "an earlier change stays";
}

// Insert puts the new entry at the selected index and moves the rest down; with no selection it
// appends.
TEST_F(AddressBookTest, InsertGoesBeforeTheSelectedEntryOrAtTheEnd) {
    withAuthors();
    AddressBook book = openKind(1);
    book.select(1);
    book.insert(answer("X", "x"));
    EXPECT_EQ(codes(book), (std::vector<std::string>{"001", "X", "002", "003"}));
    book.select(std::nullopt);
    book.insert(answer("Y", "y"));
    EXPECT_EQ(codes(book).back(), "Y");
}

// Editing needs a selection. An answer equal to the current entry, or a cancel, leaves changed
// false; a different entry sets it.
TEST_F(AddressBookTest, EditWithoutChangeLeavesSaveAsItWas) {
    withAuthors();
    AddressBook book = openKind(1);
    book.edit(kUnchanged);
    EXPECT_EQ(prompter.texts().back(), "編集を行いたいデータを選択して下さい");
    book.select(0);
    book.edit(kUnchanged);
    EXPECT_FALSE(book.changed());
    book.edit(kCancel);
    EXPECT_FALSE(book.changed());
    book.edit(answer("001", "山田 次郎"));
    EXPECT_TRUE(book.changed());
    EXPECT_EQ(book.entries()[0].name, sj("山田 次郎"));
}

// With nothing selected, delete asks for a selection. A Cancel keeps the entry. With no answer
// queued, the next delete goes through after a warning, and because the last entry went, the
// selection falls back to the new last, index 1.
TEST_F(AddressBookTest, DeleteAsksAndSelectsTheEntryNowInItsPlace) {
    withAuthors();
    AddressBook book = openKind(1);
    book.remove();
    EXPECT_EQ(prompter.texts().back(), "削除を行いたいデータを選択して下さい");
    book.select(2);
    prompter.then(Answer::Cancel);
    book.remove();
    EXPECT_EQ(book.entries().size(), 3u);
    book.remove();
    EXPECT_EQ(prompter.asked().back().kind, base::MessageKind::Warning);
    EXPECT_EQ(codes(book), (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(book.selected(), std::optional<std::size_t>(1));
    EXPECT_TRUE(book.changed());
}

// choose needs a selection; after one, chosen() gives that entry.
TEST_F(AddressBookTest, ChooseNeedsASelection) {
    withAuthors();
    AddressBook book = openKind(1);
    EXPECT_FALSE(book.choose());
    EXPECT_EQ(prompter.texts().back(), "選択をしたいデータを指定して下さい");
    EXPECT_FALSE(book.chosen());
    book.select(1);
    ASSERT_TRUE(book.choose());
    EXPECT_EQ(*book.chosen(), (AddressEntry{"002", sj("佐藤,花子")}));
}

// Sorting by the same column twice reverses the order, putting 003 first. The first sort sets
// changed even though the order was already ascending. The selection follows entry 001 to index 2,
// and Yes at close saves the sorted order.
TEST_F(AddressBookTest, SortThenCloseWithYesWritesTheSortedOrder) {
    withAuthors();
    AddressBook book = openKind(1);
    book.select(0);
    book.sortByColumn(1);
    EXPECT_TRUE(book.changed()) << "sorting enables 保存";
    book.sortByColumn(1);
    EXPECT_EQ(codes(book), (std::vector<std::string>{"003", "002", "001"}));
    EXPECT_EQ(book.selected(), std::optional<std::size_t>(2)) << "the selection follows its entry";
    prompter.then(Answer::Yes);
    EXPECT_TRUE(book.mayClose());
    EXPECT_EQ(prompter.texts().back(), "データが変更されています。保存しますか？");
    EXPECT_EQ(codes(openKind(1)), (std::vector<std::string>{"003", "002", "001"}));
}

// With one entry, sorting leaves changed false, so closing asks nothing.
TEST_F(AddressBookTest, SortingOneEntryComparesNothing) {
    AddressBook book = openKind(6);
    book.add(answer("60", "1時間"));
    ASSERT_TRUE(book.save());
    book.sortByColumn(2);
    EXPECT_FALSE(book.changed());
    EXPECT_TRUE(book.mayClose());
}

// Cancel keeps the book open, and No closes without saving, so the kind's file is never written.
TEST_F(AddressBookTest, CloseWithNoOrCancel) {
    AddressBook book = openKind(3);
    book.add(answer("1", "元請"));
    prompter.then(Answer::Cancel).then(Answer::No);
    EXPECT_FALSE(book.mayClose());
    EXPECT_TRUE(book.mayClose());
    EXPECT_FALSE(fs::exists(book.file()));
}

} // namespace
} // namespace tavel::masters
