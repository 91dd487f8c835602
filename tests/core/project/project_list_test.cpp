// The project list on real project folders: listing, sort, history, and what delete, copy,
// move, pack, unpack and send leave on disk and ask on the way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>

#include "base/clock.h"
#include "base/ini.h"
#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "project/archive.h"
#include "project/file_project_store.h"
#include "project/project_files.h"
#include "project/project_list.h"
#include "scripted_prompter.h"

namespace tavel::project {
namespace {

namespace fs = std::filesystem;
using base::Answer;
using base::sj;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next line runs.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Sets a file's modification time to a local date and time.
void setLocalTime(const fs::path& file, int y, int mo, int d, int h, int mi) {
    // The fields are read as local time. tm_isdst = -1 lets mktime work out daylight saving
    // itself, so the list's updated column shows exactly the hour and minute given here.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&t));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

// The form in which the list reports a folder: the path with a trailing slash, converted to CP932.
std::string folderText(const fs::path& p) {
    return base::toCp932(p.string() + "/");
}

// Trash moves the folder into the test's trash folder by renaming it, and records it. A failed
// rename becomes a failed status. Mail only records the file.
class FakeDesktop : public ProjectListDesktop {
public:
    explicit FakeDesktop(fs::path trash) : m_trash(std::move(trash)) {}
    base::Status moveToTrash(const fs::path& folder) override {
        trashed.push_back(folder);
        std::error_code ec;
        fs::rename(folder, m_trash / folder.filename(), ec);
        if (ec)
            return base::fail("trash: " + ec.message());
        return {};
    }
    base::Status mailAttachment(const fs::path& file) override {
        mailed.push_back(file);
        return {};
    }
    std::vector<fs::path> trashed;
    std::vector<fs::path> mailed;

private:
    fs::path m_trash;
};

class ProjectListTest : public testing::Test {
protected:
    // The clock is fixed at 2026-12-09 12:07:05. Members are built in declaration order, so root
    // exists before desktop takes root / "trash", and rebuilds exists before the store's callback
    // can append to it.
    ProjectListTest()
        : clock(base::DateTime{2026, 12, 9, 12, 7, 5}),
          files(clock, "1.0.0.0", [] { return MachineAddress{1, 2, 3, 4, 5, 6}; }),
          store(
              files, [] { return 1; },
              [this](Project&, const fs::path& f) {
                  // Records the folder name of each project the store rebuilds. The copy test
                  // expects exactly one such entry, for the new folder.
                  rebuilds.push_back(f.filename().string());
                  return base::Status{};
              }),
          desktop(root / "trash") {
        for (const char* sub : {"data", "program", "dest", "trash"})
            fs::create_directory(root / sub);
        data = root / "data";
        program = root / "program";
        dest = root / "dest";
    }

    // A project folder written by the project files, its files dated as given.
    void makeProject(const std::string& utf8Folder, const std::string& utf8Name,
                     const std::string& number, const std::string& date, int hour, int minute) {
        // Saves a header and project files with one panel part named after the number. It then
        // dates every file in the folder to 2007-04-05 at the given time, which gives the updated
        // column and the latest-row selection known values.
        Project p;
        p.header().projectName = sj(utf8Name);
        p.header().projectNumber = number;
        p.header().submissionDate = date;
        PartRecord part;
        part.partName = sj("外壁") + number;
        (void)p.addPart(kPanelCategory, part);
        const fs::path folder = data / utf8Folder;
        fs::create_directory(folder);
        // An ASSERT inside this helper returns only from the helper. The test then goes on with
        // whatever was written.
        ASSERT_TRUE(files.saveHeader(p, folder).ok());
        ASSERT_TRUE(files.saveProject(p, folder).ok());
        for (const auto& file : fs::directory_iterator(folder))
            setLocalTime(file.path(), 2007, 4, 5, hour, minute);
    }

    ProjectList makeList(int mode = kListOpenMode) {
        // openFolder is the folder the list treats as the open project; it is empty unless a test
        // sets it.
        ProjectListFolders folders{program, folderText(data), folderText(root / "drawing"),
                                   folderText(dest), openFolder};
        ProjectList::Ports ports{prompter,
                                 store,
                                 desktop,
                                 [this](const std::string& shown) -> std::optional<std::string> {
                                     saveAsShown.push_back(shown);
                                     if (saveAsAnswers.empty())
                                         return std::nullopt;
                                     auto a = saveAsAnswers.front();
                                     saveAsAnswers.erase(saveAsAnswers.begin());
                                     return a;
                                 },
                                 {},
                                 {}};
        return ProjectList(mode, folders, ports);
    }

    std::vector<std::string> folderColumn(const ProjectList& list) {
        std::vector<std::string> out;
        for (const ProjectRow& row : list.rows())
            out.push_back(base::toUtf8(row.folderName()));
        return out;
    }

    // Selects the row whose folder name matches. With no match the selection stays as it was.
    void selectFolder(ProjectList& list, const std::string& utf8Folder) {
        for (int i = 0; i < static_cast<int>(list.rows().size()); ++i)
            if (list.rows()[i].folderName() == sj(utf8Folder))
                list.select(i);
    }

    test::TempFolder root;
    fs::path data, program, dest;
    fs::path openFolder;
    base::FakeClock clock;
    ProjectFiles files;
    std::vector<std::string> rebuilds;
    FileProjectStore store;
    FakeDesktop desktop;
    test::ScriptedPrompter prompter;
    std::vector<std::string> saveAsShown;
    std::vector<std::optional<std::string>> saveAsAnswers;
};

TEST(ProjectListModes, EachModeShowsItsStatusButtonsAndHistoryFile) {
    struct Case {
        int mode;
        std::string status;
        ListLayout layout;
        std::string history;
    };
    // Modes 1 and 3 keep their history in DataDir.Tmp, and modes 2 and 4 in DataDir2.Tmp. Modes 3
    // and 4 share the same status and layout.
    const Case cases[] = {
        {1, "　デ－タ読み込み", {true, true, false, false, true, false}, "DataDir.Tmp"},
        {2, "　デ－タ取り込み", {true, false, true, false, false, false}, "DataDir2.Tmp"},
        {3, "　デ－タ管理", {false, true, false, true, true, true}, "DataDir.Tmp"},
        {4, "　デ－タ管理", {false, true, false, true, true, true}, "DataDir2.Tmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modeStatus(c.mode), c.status) << c.mode;
        EXPECT_EQ(listLayout(c.mode), c.layout) << c.mode;
        EXPECT_EQ(folderHistoryFile("/p", c.mode), fs::path("/p") / c.history) << c.mode;
    }
}

TEST(ProjectListTexts, ColumnTextsAndCaseInsensitiveComparison) {
    // A slash is added after each pair of characters, so a four-character date ends with one:
    // "0704" becomes "07/04/".
    EXPECT_EQ(createdText("070405"), "07/04/05");
    EXPECT_EQ(createdText(""), "");
    EXPECT_EQ(createdText("0704"), "07/04/");
    EXPECT_EQ(normaliseListFolder("/home/a"), "/home/a/");
    EXPECT_EQ(normaliseListFolder("/home/a/"), "/home/a/");

    // Comparison folds ASCII letters and full-width letters to one case. It is not plain byte
    // order: "abcd" sorts after "ABC" because it is longer.
    EXPECT_EQ(compareListText("abc", "ABC"), 0);
    EXPECT_EQ(compareListText(sj("ａｂｃ"), sj("ＡＢＣ")), 0);
    EXPECT_LT(compareListText("abc", "ABD"), 0);
    EXPECT_GT(compareListText("abcd", "ABC"), 0);
    // A trail byte in the letter range is not a letter: ソ (83 5C) and ボ (83 7B) stay apart
    // from anything folded.
    EXPECT_NE(compareListText(sj("ソ"), sj("ボ")), 0);
    EXPECT_NE(compareListText("\x83\x61", "\x83\x41"), 0);

    // The ending is compared without regard to case. "/a/lz" has no ".lzh" suffix at all.
    EXPECT_TRUE(hasLzhEnding("/a/b.lzh"));
    EXPECT_TRUE(hasLzhEnding("/a/B.LzH"));
    EXPECT_FALSE(hasLzhEnding("/a/b.zip"));
    EXPECT_FALSE(hasLzhEnding("/a/lz"));
}

TEST_F(ProjectListTest, ListsProjectFoldersWithTheirColumnsAndSelectsTheLatest) {
    makeProject("ＢＢ邸", "ＢＢ邸", "0002", "070401", 10, 15);
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 59);
    // The empty folder, the .tavel-unpack- folder (even though it holds a full project copy) and
    // the loose .KVL file must not become rows.
    fs::create_directory(data / "空のフォルダ");
    fs::create_directory(data / ".tavel-unpack-x");
    fs::copy(data / "ＡＡ邸", data / ".tavel-unpack-x" / "ＡＡ邸", fs::copy_options::recursive);
    writeBytes(data / "ＣＣ.KVL", "db");

    ProjectList list = makeList();
    EXPECT_EQ(list.statusText(), "　デ－タ読み込み");
    ASSERT_TRUE(list.listStartFolder());
    EXPECT_THAT(prompter.texts(), IsEmpty());
    ASSERT_EQ(list.rows().size(), 2u);
    const ProjectRow& first = list.rows()[0];
    EXPECT_EQ(first.text(kNumberColumn), "0001");
    EXPECT_EQ(first.text(kNameColumn), sj("ＡＡ邸"));
    // The updated column is the file time in local time, to the minute. The created column is the
    // submission date formatted like createdText.
    EXPECT_EQ(first.text(kUpdatedColumn), "2007/04/05 09:59");
    EXPECT_EQ(first.text(kCreatedColumn), "07/03/15");
    EXPECT_EQ(first.text(kProjectNumberColumn), "0001");
    EXPECT_EQ(first.folderName(), sj("ＡＡ邸"));
    EXPECT_EQ(list.rows()[1].text(kNumberColumn), "0002");
    EXPECT_EQ(list.rows()[1].text(kUpdatedColumn), "2007/04/05 10:15");
    // 10:15 is later than 09:59, although it is found second.
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(list.folder(), folderText(data));

    // A save that leaves the header alone still dates the project.
    setLocalTime(data / "ＡＡ邸" / "Bui.dat", 2007, 4, 6, 8, 30);
    ASSERT_TRUE(list.refresh());
    EXPECT_EQ(list.rows()[0].text(kUpdatedColumn), "2007/04/06 08:30");
    EXPECT_EQ(list.selected(), 0);
}

TEST_F(ProjectListTest, AFolderWithoutItsSeparatorIsCompletedAndJoinsTheHistoryOnce) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 59);
    writeBytes(program / "DataDir.Tmp", "/old/one/\r\n/old/two/\r\n");
    ProjectList list = makeList();
    EXPECT_THAT(list.history(), ElementsAre("/old/one/", "/old/two/"));

    // The folder is given without its separator. The list adds the separator, so the folder
    // matches the history entry that refresh records.
    ASSERT_TRUE(list.list(base::toCp932(data.string())));
    EXPECT_EQ(list.folder(), folderText(data));
    ASSERT_TRUE(list.refresh());
    // The new folder goes to the front of the history. A second refresh does not add it again.
    EXPECT_THAT(list.history(), ElementsAre(folderText(data), "/old/one/", "/old/two/"));

    // Mode 1 writes only DataDir.Tmp, one folder per CRLF line, with the newest first.
    ASSERT_TRUE(list.saveHistory().ok());
    EXPECT_EQ(readBytes(program / "DataDir.Tmp"),
              folderText(data) + "\r\n/old/one/\r\n/old/two/\r\n");
    EXPECT_FALSE(fs::exists(program / "DataDir2.Tmp"));
}

TEST_F(ProjectListTest, AMissingFolderSaysSoAndListsNothing) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 59);
    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());
    // The missing folder clears the rows and the selection and is not added to the history. Only
    // the start folder remains in the history.
    EXPECT_FALSE(list.list(base::toCp932((root / "nowhere").string())));
    EXPECT_THAT(prompter.texts(), ElementsAre("指定されたパスは存在しません"));
    EXPECT_THAT(list.rows(), IsEmpty());
    EXPECT_FALSE(list.selected());
    EXPECT_FALSE(list.open());
    EXPECT_EQ(list.history().size(), 1u);
}

TEST_F(ProjectListTest, HeaderClicksSortEitherWayWithoutRegardToCaseAndKeepTheSelection) {
    makeProject("p1", "abc", "0003", "070101", 8, 0);
    makeProject("p2", "ABD", "0001", "070102", 9, 0);
    makeProject("p3", "Abb", "0002", "070103", 10, 0);
    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());
    // p3 has the latest time (10:00), so it is selected after listing.
    EXPECT_EQ(list.rows()[*list.selected()].folderName(), "p3");

    // Sorting by name ignores case: Abb < abc < ABD. The selection stays on p3 wherever that row
    // moves.
    list.sortBy(kNameColumn);
    EXPECT_THAT(folderColumn(list), ElementsAre("p3", "p1", "p2"));
    EXPECT_TRUE(list.sortAscending());
    EXPECT_EQ(list.rows()[*list.selected()].folderName(), "p3");
    // Clicking the same column again reverses the order. Clicking another column starts ascending
    // again.
    list.sortBy(kNameColumn);
    EXPECT_THAT(folderColumn(list), ElementsAre("p2", "p1", "p3"));
    EXPECT_FALSE(list.sortAscending());
    list.sortBy(kProjectNumberColumn);
    EXPECT_THAT(folderColumn(list), ElementsAre("p2", "p3", "p1"));
    EXPECT_TRUE(list.sortAscending());
    EXPECT_EQ(list.rows()[*list.selected()].folderName(), "p3");
}

TEST_F(ProjectListTest, OpenGivesTheSelectedFolderOnlyWhenOneIsSelected) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 59);
    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());
    auto choice = list.open();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->dataFolder, folderText(data));
    EXPECT_EQ(choice->folderName, sj("ＡＡ邸"));
    // An index outside the rows clears the selection, and open then gives nothing.
    list.select(5);
    EXPECT_FALSE(list.selected());
    EXPECT_FALSE(list.open());
}

TEST_F(ProjectListTest, ImportModeListsThroughItsSourceAndOpensOnlyAfterTheOrderFileChoice) {
    fs::create_directory(root / "drawing");
    std::vector<ProjectChoice> asked;
    bool confirmChoice = false;
    ProjectListFolders folders{program, folderText(data), folderText(root / "drawing"), "", {}};
    ProjectList::Ports ports{prompter,
                             store,
                             desktop,
                             {},
                             [](const fs::path&) -> base::Result<std::vector<ProjectRow>> {
                                 ProjectRow row;
                                 row.columns[kNumberColumn] = "0001";
                                 row.columns[kNameColumn] = "KOJI";
                                 row.columns[kFolderColumn] = "KOJI";
                                 return std::vector<ProjectRow>{row};
                             },
                             [&](const ProjectChoice& c) {
                                 asked.push_back(c);
                                 return confirmChoice;
                             }};
    // In import mode the rows come from the source port and the folder shown is the drawing
    // folder. Open asks the confirmation port every time and gives a choice only when the port
    // agrees, which is why it is asked twice here.
    ProjectList list(kListImportMode, folders, ports);
    ASSERT_TRUE(list.listStartFolder());
    EXPECT_EQ(list.folder(), folderText(root / "drawing"));
    EXPECT_EQ(list.selected(), 0);
    EXPECT_FALSE(list.open());
    confirmChoice = true;
    auto choice = list.open();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->folderName, "KOJI");
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ProjectListTest, DeleteAsksAndMovesTheFolderToTheTrash) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 0);
    makeProject("ＢＢ邸", "ＢＢ邸", "0002", "070401", 10, 0);
    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());
    ASSERT_EQ(list.selected(), 1);

    // Each delete asks with OK and Cancel. Cancel leaves the folder in place; OK hands it to the
    // desktop's trash and removes its row.
    prompter.then(Answer::Cancel);
    EXPECT_FALSE(list.deleteSelected());
    EXPECT_TRUE(fs::exists(data / "ＢＢ邸"));

    prompter.then(Answer::Ok);
    EXPECT_TRUE(list.deleteSelected());
    EXPECT_THAT(prompter.texts(), ElementsAre("ＢＢ邸をゴミ箱に移動してもよろしいか？",
                                              "ＢＢ邸をゴミ箱に移動してもよろしいか？"));
    EXPECT_EQ(prompter.asked()[1].buttons, base::Buttons::OkCancel);
    EXPECT_THAT(desktop.trashed, ElementsAre(data / "ＢＢ邸"));
    EXPECT_TRUE(fs::exists(root / "trash" / "ＢＢ邸" / "BukenData.dat"));
    EXPECT_THAT(folderColumn(list), ElementsAre("ＡＡ邸"));
    // The deleted row was the last one: the row above it is selected.
    EXPECT_EQ(list.selected(), 0);
}

TEST_F(ProjectListTest, TheOpenProjectIsNeverDeletedMovedOrReplaced) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 0);
    // The archive is packed before the list opens. This gives unpack something to refuse once the
    // project counts as open.
    ASSERT_TRUE(packProject(data / "ＡＡ邸", dest / "ＡＡ邸.lzh").ok());
    openFolder = data / "ＡＡ邸";
    ProjectList list = makeList(kListManagementMode);
    ASSERT_TRUE(list.listStartFolder());
    list.setDestination(folderText(dest));

    // Delete and move refuse without asking anything first. Unpack asks its usual question and
    // then refuses, as the third and fourth prompt texts show.
    EXPECT_FALSE(list.deleteSelected());
    EXPECT_FALSE(list.moveSelected());
    prompter.then(Answer::Ok);
    EXPECT_FALSE(list.unpack({dest / "ＡＡ邸.lzh"}));
    const std::string refusal(kProjectIsOpenMessage);
    EXPECT_THAT(prompter.texts(), ElementsAre(refusal, refusal,
                                              "”  " + (dest / "ＡＡ邸.lzh").string() +
                                                  "　” を解凍してもよろしいですか？",
                                              refusal));
    EXPECT_TRUE(desktop.trashed.empty());
    EXPECT_TRUE(fs::exists(data / "ＡＡ邸" / "BukenData.dat"));
}

TEST_F(ProjectListTest, PackAndUnpackRestoreTheProjectFilesUnderTheirFolderName) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 0);
    // Removing Pelta.dat shows that packing takes only the files that are present. The expected
    // entries list exactly the five files that remain.
    fs::remove(data / "ＡＡ邸" / "Pelta.dat");
    const fs::path folder = data / "ＡＡ邸";
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(folder))
        before[e.path().filename().string()] = readBytes(e.path());

    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());
    prompter.then(Answer::Ok);
    ASSERT_TRUE(list.packSelected());
    // After the question, the list tells the user the archive's name in the destination folder.
    // That text contains the destination path with its trailing slash.
    const std::string dest8 = dest.string() + "/";
    EXPECT_THAT(prompter.texts(),
                ElementsAre("”  ＡＡ邸　” を圧縮してもよろしいですか？",
                            "圧縮ファイル名は： ”" + dest8 + "ＡＡ邸.lzh”です。 "));
    const fs::path archive = dest / "ＡＡ邸.lzh";
    auto entries = listArchive(archive);
    ASSERT_TRUE(entries.ok()) << entries.error();
    std::vector<std::string> names;
    for (const ArchiveEntry& e : *entries)
        names.push_back(e.name);
    // Each entry is stored under the project folder's name, which is why unpack can restore the
    // project under that name.
    EXPECT_THAT(names,
                UnorderedElementsAre("ＡＡ邸/Bui.dat", "ＡＡ邸/BukenData.dat", "ＡＡ邸/PeltaID.Dat",
                                     "ＡＡ邸/PanelCona.dat", "ＡＡ邸/SortChk.Dat"));

    // Unpacking over the project asks first; Cancel leaves it alone.
    writeBytes(folder / "Bui.dat", "changed");
    prompter.clear();
    // OK to unpack, then Cancel at the overwrite question: the changed Bui.dat is kept.
    prompter.then(Answer::Ok).then(Answer::Cancel);
    EXPECT_FALSE(list.unpack({archive}));
    EXPECT_EQ(readBytes(folder / "Bui.dat"), "changed");
    const std::string replace = "同名の物件”  ＡＡ邸　”が存在します。\r 上書きしますか？";
    EXPECT_THAT(
        prompter.texts(),
        ElementsAre("”  " + archive.string() + "　” を解凍してもよろしいですか？", replace));

    // The stray file is gone after the overwrite, and the folder matches its state before packing
    // byte for byte. The folder is replaced, not merged.
    writeBytes(folder / "stray.txt", "not in the archive");
    prompter.then(Answer::Ok).then(Answer::Ok);
    EXPECT_TRUE(list.unpack({archive}));
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(folder))
        after[e.path().filename().string()] = readBytes(e.path());
    EXPECT_EQ(after, before);
    EXPECT_EQ(list.rows().size(), 1u);

    // Into an empty data folder nothing is asked beyond the unpack question.
    fs::remove_all(folder);
    prompter.clear();
    EXPECT_TRUE(list.unpack({archive}));
    EXPECT_EQ(prompter.texts().size(), 1u);
    EXPECT_EQ(readBytes(folder / "BukenData.dat"), before["BukenData.dat"]);
    EXPECT_THAT(folderColumn(list), ElementsAre("ＡＡ邸"));
}

TEST_F(ProjectListTest, UnpackSkipsOtherFilesAndAsksAboutTheFolderTheArchiveHolds) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 0);
    ASSERT_TRUE(packProject(data / "ＡＡ邸", dest / "renamed.lzh").ok());
    writeBytes(dest / "notes.zip", "zip");
    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());

    // A file without the .lzh ending is reported with an Information message and skipped. The
    // overwrite question names the folder inside the archive (ＡＡ邸), not the archive's file name.
    prompter.then(Answer::Ok).then(Answer::Ok).then(Answer::Cancel);
    EXPECT_FALSE(list.unpack({dest / "notes.zip", dest / "renamed.lzh"}));
    EXPECT_THAT(
        prompter.texts(),
        ElementsAre("”  " + (dest / "notes.zip").string() +
                        "　” はLZH形式の圧縮ファイルではありません",
                    "”  " + (dest / "renamed.lzh").string() + "　” を解凍してもよろしいですか？",
                    "同名の物件”  ＡＡ邸　”が存在します。\r 上書きしますか？"));
    EXPECT_EQ(prompter.asked()[0].kind, base::MessageKind::Information);

    // A damaged archive leaves the project as it was.
    std::string bytes = readBytes(dest / "renamed.lzh");
    // An archive cut in half fails with an Error message, and the existing header file is
    // unchanged afterwards.
    bytes.resize(bytes.size() / 2);
    writeBytes(dest / "broken.lzh", bytes);
    const std::string header = readBytes(data / "ＡＡ邸" / "BukenData.dat");
    prompter.clear();
    prompter.then(Answer::Ok).then(Answer::Ok);
    EXPECT_FALSE(list.unpack({dest / "broken.lzh"}));
    EXPECT_EQ(readBytes(data / "ＡＡ邸" / "BukenData.dat"), header);
    EXPECT_EQ(prompter.asked().back().kind, base::MessageKind::Error);
}

TEST_F(ProjectListTest, CopySavesTheSelectedProjectUnderTheNewNameThroughSaveAs) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 0);
    const std::string originalBui = readBytes(data / "ＡＡ邸" / "Bui.dat");
    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());

    // No answer is queued, so the save-as dialog counts as cancelled and nothing is copied.
    EXPECT_FALSE(list.copySelected()); // the save-as dialog was cancelled
    // The half-width "CC" becomes the folder and project name "ＣＣ". The number and the parts are
    // carried over, and the source files stay untouched.
    saveAsAnswers.push_back(sj("CC"));
    ASSERT_TRUE(list.copySelected());
    EXPECT_THAT(saveAsShown, ElementsAre(sj("ＡＡ邸"), sj("ＡＡ邸")));
    EXPECT_THAT(prompter.texts(), IsEmpty());

    Project copy;
    ASSERT_TRUE(files.loadProject(copy, data / "ＣＣ", 1).ok());
    EXPECT_EQ(copy.header().projectName, sj("ＣＣ"));
    EXPECT_EQ(copy.header().projectNumber, "0001");
    ASSERT_EQ(copy.partCount(kPanelCategory), 1);
    EXPECT_EQ(copy.part(kPanelCategory, 0).partName, sj("外壁") + "0001");
    EXPECT_EQ(readBytes(data / "ＡＡ邸" / "Bui.dat"), originalBui);
    // The store rebuilds only the new copy.
    EXPECT_THAT(rebuilds, ElementsAre("ＣＣ"));
    EXPECT_THAT(folderColumn(list), ElementsAre("ＡＡ邸", "ＣＣ"));

    // A name in use asks whether to overwrite; No changes nothing.
    saveAsAnswers.push_back(sj("CC"));
    prompter.then(Answer::No);
    EXPECT_FALSE(list.copySelected());
    EXPECT_THAT(prompter.texts(), ElementsAre("同一の物件データがあります。上書きしますか？",
                                              "物件名を変更して下さい。"));
}

TEST_F(ProjectListTest, MoveAsksAndMovesTheFolderIntoTheDestination) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 0);
    makeProject("ＢＢ邸", "ＢＢ邸", "0002", "070315", 8, 0);
    // A folder named ＢＢ邸 in the destination sets up the refusal further down.
    fs::create_directory(dest / "ＢＢ邸");
    ProjectList list = makeList();
    ASSERT_TRUE(list.listStartFolder());
    selectFolder(list, "ＡＡ邸");

    prompter.then(Answer::Cancel);
    EXPECT_FALSE(list.moveSelected());
    prompter.then(Answer::Ok);
    EXPECT_TRUE(list.moveSelected());
    const std::string dest8 = dest.string() + "/";
    // The move question ends the destination path with a slash.
    EXPECT_EQ(prompter.texts()[1],
              "”  ＡＡ邸　” を ” " + dest8 + "  ”へ移動してもよろしいですか？");
    EXPECT_TRUE(fs::exists(dest / "ＡＡ邸" / "Bui.dat"));
    EXPECT_FALSE(fs::exists(data / "ＡＡ邸"));
    EXPECT_THAT(folderColumn(list), ElementsAre("ＢＢ邸"));

    // A folder of that name in the destination is never overwritten.
    list.select(0);
    prompter.clear();
    prompter.then(Answer::Ok);
    // The question is answered OK, yet the move fails with an Error message, and the data folder
    // keeps its copy.
    EXPECT_FALSE(list.moveSelected());
    EXPECT_EQ(prompter.asked().back().kind, base::MessageKind::Error);
    EXPECT_TRUE(fs::exists(data / "ＢＢ邸" / "Bui.dat"));

    // Without a destination folder nothing moves.
    list.setDestination(base::toCp932((root / "nowhere").string()));
    prompter.clear();
    // A missing destination is reported without asking first, and nothing moves.
    EXPECT_FALSE(list.moveSelected());
    EXPECT_THAT(prompter.texts(), ElementsAre("指定されたパスは存在しません"));
}

TEST_F(ProjectListTest, SendPacksIntoTheEmptiedTempFolderAndHandsTheArchiveToTheMailProgram) {
    makeProject("ＡＡ邸", "ＡＡ邸", "0001", "070315", 9, 0);
    fs::create_directory(program / "Temp");
    writeBytes(program / "Temp" / "old.lzh", "old");
    ProjectList list = makeList(kListManagementMode);
    ASSERT_TRUE(list.listStartFolder());

    prompter.then(Answer::Ok);
    // Send empties the program's Temp folder, packs the project there and hands the archive to the
    // mail port. It then writes the project name and the attachment path (in CP932) to the Mail
    // section of Mmail.Ini.
    ASSERT_TRUE(list.sendSelected());
    EXPECT_THAT(prompter.texts(), ElementsAre("”  ＡＡ邸　” をメールにて転送しますか？",
                                              "転送するファイルは： ”ＡＡ邸.lzh”です。 "));
    const fs::path archive = program / "Temp" / "ＡＡ邸.lzh";
    EXPECT_FALSE(fs::exists(program / "Temp" / "old.lzh"));
    EXPECT_TRUE(listArchive(archive).ok());
    EXPECT_THAT(desktop.mailed, ElementsAre(archive));
    base::IniFile ini(program / "Mmail.Ini");
    EXPECT_EQ(ini.readString("Mail", sj("物件名")), sj("ＡＡ邸"));
    EXPECT_EQ(ini.readString("Mail", sj("添付ファイル")), base::toCp932(archive.string()));
}

TEST_F(ProjectListTest, HistoryDeleteAsksAndRemovesBothFiles) {
    writeBytes(program / "DataDir.Tmp", "/a/\r\n");
    writeBytes(program / "DataDir2.Tmp", "/b/\r\n");
    ProjectList list = makeList();
    prompter.then(Answer::Cancel);
    // Cancel keeps the history. Only DataDir.Tmp is loaded in mode 1, so the history holds one
    // entry.
    EXPECT_FALSE(list.deleteHistory());
    EXPECT_EQ(list.history().size(), 1u);
    // The second call asks the same question and succeeds. It removes both history files,
    // including the mode 2 file that this list never loaded.
    EXPECT_TRUE(list.deleteHistory());
    EXPECT_THAT(prompter.texts(), ElementsAre("これまでに参照したフォルダの履歴を削除しますか？",
                                              "これまでに参照したフォルダの履歴を削除しますか？"));
    EXPECT_THAT(list.history(), IsEmpty());
    EXPECT_FALSE(fs::exists(program / "DataDir.Tmp"));
    EXPECT_FALSE(fs::exists(program / "DataDir2.Tmp"));
}

} // namespace
} // namespace tavel::project
