/*
 * Tests the project lifecycle (new, open, close, re-open, save, save-as, header change and folder
 * creation) together with the free helpers for duplicate names, the window caption and the factory
 * choice. The fixture wires one Lifecycle to a Project, a store that keeps per-folder files and
 * logs each operation, dialogs fed from queued editor scripts, choices and save-as names, a host
 * that records caption, commands and windows, and a prompter that queues answers and records every
 * message. Each test first queues its dialog input and answers, then calls a Lifecycle method. It
 * then checks the store log, the prompter's messages, the host state and the real folders under a
 * temporary data folder. Paths are UTF-8 while project values are CP932, so names cross between
 * the two through sj, toUtf8 and toCp932.
 */
#include "project/lifecycle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "lifecycle_fakes.h"
#include "scripted_prompter.h"

namespace tavel::project {
namespace {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;
using base::sj;
using test::EditorScript;
using testing::ElementsAre;

// Turns a CP932 project value back into UTF-8 so it can name a path under the temporary folder, as
// the save-as test does with the cut name.
std::string u8(const std::string& cp932) {
    return base::toUtf8(cp932);
}

// A part record with only its name set and every other field default, enough for the part counts
// the tests check.
PartRecord partNamed(const std::string& name) {
    PartRecord r;
    r.partName = name;
    return r;
}

// Holds one lifecycle over one temporary data folder per test; the store, dialogs, host and
// prompter are members so a test can both script them and inspect them after the call.
class LifecycleTest : public testing::Test {
protected:
    // The lifecycle binds references to the members declared above it; it is declared last, so all
    // of them are constructed before it is.
    LifecycleTest() : lifecycle(project, store, dialogs, host, prompter) {
        // The data folder ends in a slash, and the host and project get the same folder in CP932,
        // so a chosen folder name appended to it names a directory under the temporary folder.
        dataFolder = folder.path().string() + "/";
        host.dataFolder = base::toCp932(dataFolder);
        project.setDataFolder(host.dataFolder);
        dialogs.project = &project;
    }

    // Maps a UTF-8 folder name to its path in the temporary data folder, for checks with
    // std::filesystem.
    fs::path dir(const std::string& utf8) const { return folder.path() / utf8; }
    void makeDir(const std::string& utf8) { fs::create_directory(dir(utf8)); }

    // A project saved in the data folder under a name: header and one panel part.
    void saveProjectOnDisk(const std::string& utf8Name, int panelParts = 1) {
        // Only the directory is real; the header and tables live in the store, keyed by that path.
        // With panelParts 2 the parts are named V0000 and V0001.
        makeDir(utf8Name);
        Project saved;
        saved.header().projectName = sj(utf8Name);
        for (int i = 0; i < panelParts; ++i)
            (void)saved.addPart(kPanelCategory, partNamed("V000" + std::to_string(i)));
        // The header slot takes the header, and the parts, category data and panel sizes slots
        // each take the whole saved project.
        test::FolderFiles& files = store.at(dir(utf8Name));
        files.header = saved.header();
        files.parts = saved;
        files.categoryData = saved;
        files.panelSizes = saved;
    }

    // Queues a single choice of data folder and folder name, opens it, then clears the store log
    // and the prompter so the test sees only what it does next. The assertion returns from this
    // helper only, not from the test.
    void openFromDisk(const std::string& utf8Folder) {
        dialogs.choices.push_back(ProjectChoice{host.dataFolder, sj(utf8Folder)});
        lifecycle.openProject();
        ASSERT_TRUE(lifecycle.projectOpen());
        store.log.clear();
        prompter.clear();
    }

    test::TempFolder folder;
    std::string dataFolder;
    Project project;
    test::FakeStore store;
    test::FakeDialogs dialogs;
    test::FakeHost host;
    test::ScriptedPrompter prompter;
    Lifecycle lifecycle;
};

// --- duplicate check ---------------------------------------------------------------------------

TEST(ProjectNameTaken, PlainFoldersByWholeNameOrWithoutACopySuffix) {
    // Full-width folders, one with a ".001" copy suffix and one with a shorter ".12" suffix, next
    // to a plain file, a file with an extension and a symlink to a folder, so each kind of
    // directory entry is compared against the names below.
    test::TempFolder data;
    for (const char* name : {"ＡＢＣ", "ＤＥＦ.001", "ＪＫ", "mixed.abc", "ＰＱ.12"})
        fs::create_directory(data / name);
    std::ofstream(data / "ＧＨＩ") << "a file, not a project";
    std::ofstream(data / "ＰＱＲ.KVL") << "order database beside a folder";
    fs::create_directory_symlink(data / "ＡＢＣ", data / "ＬＩＮＫ");

    struct Case {
        const char* name;
        bool taken;
    } cases[] = {
        {"ＡＢＣ", true},                        // exact
        {"ＤＥＦ", true},                        // a copy ".001" of it exists
        {"ＤＥＦ.001", false},                   // the copy's own name is compared cut
        {"Ｐ", true},                            // "ＰＱ.12" less its last four characters
        {"ＡＢ", false},                         // only a prefix of a folder
        {"ＪＫＬ", false},                       // a folder that is only a prefix of the name
        {"ＧＨＩ", false},                       // a file of that name
        {"ＰＱＲ", false},                       // a file with an extension
        {"ＬＩＮＫ", false},                     // a link to a folder
        {"mixed", true},       {"MIXED", false}, // exact case
    };
    // Each case reports its own name on failure, so one wrong entry does not hide the others.
    for (const Case& c : cases)
        EXPECT_EQ(isProjectNameTaken(data.path(), sj(c.name)), c.taken) << c.name;
    // A data folder that does not exist takes no name at all, rather than failing.
    EXPECT_FALSE(isProjectNameTaken(data / "missing", sj("ＡＢＣ")));
}

// An empty display name gives the title by itself. Any other name is appended after two spaces, a
// dash and two spaces, exactly as typed, half-width kana included.
TEST(Caption, FollowsTheDisplayName) {
    EXPECT_EQ(captionFor(""), "ＫＯＲＶＩシステム"); // the title alone, no dangling dash
    EXPECT_EQ(captionFor(sj("田中邸 ﾃｽﾄ")), "ＫＯＲＶＩシステム  -  田中邸 ﾃｽﾄ");
}

// --- new project -------------------------------------------------------------------------------

TEST_F(LifecycleTest, NewProjectMakesTheFullWidthFolderAndOpensTheProject) {
    // The previous project's tables must not leak into the new one.
    (void)project.addPart(kPanelCategory, partNamed("OLD"));
    // The leftover part and author must not reach the new project; the flags are cleared so that
    // newProject has nothing to offer to save, which is why no prompt is expected at the end.
    project.header().author = sj("前の物件");
    project.changed() = {};

    // A name that still holds half-width characters becomes a full-width folder name.
    dialogs.editors.push_back(
        EditorScript{true, sj("Ab3ﾃｽﾄ邸"), [](ProjectHeader& h) { h.factoryName = sj("ミヤビ"); }});
    // Takes the queued editor script: the dialog is accepted with the typed name, and the script's
    // function sets the factory name in the header before the lifecycle stores it.
    lifecycle.newProject();

    ASSERT_TRUE(lifecycle.projectOpen());
    // The typed "Ab3ﾃｽﾄ邸" becomes the folder "Ａｂ３テスト邸", each half-width letter, digit and kana
    // turned full-width. The display name keeps the typed text.
    EXPECT_TRUE(fs::is_directory(dir("Ａｂ３テスト邸")));
    EXPECT_EQ(project.folderName(), sj("Ａｂ３テスト邸"));
    EXPECT_EQ(project.displayName(), sj("Ab3ﾃｽﾄ邸"));
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム  -  Ab3ﾃｽﾄ邸");

    // The window opened on a cleared header with the automatic load calculation on.
    ASSERT_EQ(dialogs.headersSeen.size(), 1u);
    EXPECT_EQ(dialogs.headersSeen[0].author, "");
    EXPECT_EQ(dialogs.headersSeen[0].autoLoadCalculation, "1");
    EXPECT_THAT(dialogs.editorModes, ElementsAre(HeaderMode::New));

    EXPECT_EQ(project.partCount(kPanelCategory), 0);
    EXPECT_EQ(project.currentFactory(), 3);
    // The new project's identifier is made before the order database is built with it.
    EXPECT_THAT(store.operations(),
                ElementsAre("loadProvenance", "rebuildOrderDatabase", "saveHeader", "loadParts",
                            "loadSizeTables-1", "loadProvenance"));
    EXPECT_EQ(store.at(dir("Ａｂ３テスト邸")).header->factoryName, sj("ミヤビ"));
    // The dealer choice was offered once and one window was opened during the new-project flow.
    EXPECT_EQ(dialogs.dealerChoices, 1);
    EXPECT_THAT(host.windows, ElementsAre("open 0"));

    // With a project open, every project command is on. The re-open menu is on as well, with item
    // 0 off and items 1 and 6 on.
    const CommandState& c = host.commands;
    EXPECT_TRUE(c.headerButton && c.saveButton && c.printButton && c.saveAsItem && c.exportItem &&
                c.categoryButtons && c.viewMenu && c.reopenMenu);
    EXPECT_FALSE(c.reopenItems[0]);
    EXPECT_TRUE(c.reopenItems[1] && c.reopenItems[6]);
    EXPECT_TRUE(prompter.asked().empty());
}

// Only "田中邸.001" exists, yet the plain name counts as taken, as in the duplicate-check cases. The
// lifecycle warns with a single Yes button and stops before making a folder or touching the store,
// and the caption stays bare.
TEST_F(LifecycleTest, NewProjectRefusesANameTakenByACopy) {
    makeDir("田中邸.001");
    dialogs.editors.push_back(EditorScript{true, sj("田中邸"), {}});
    lifecycle.newProject();

    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "同一の物件データがあります！");
    EXPECT_EQ(prompter.asked()[0].buttons, Buttons::Yes);
    EXPECT_EQ(prompter.asked()[0].kind, MessageKind::Warning);
    EXPECT_FALSE(fs::exists(dir("田中邸")));
    EXPECT_FALSE(lifecycle.projectOpen());
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム");
}

// A regular file with the folder's name means the directory cannot be made. One error message
// follows, and the lifecycle stops before any store operation.
TEST_F(LifecycleTest, NewProjectSaysWhenTheFolderCannotBeMade) {
    std::ofstream(dir("田中邸")) << "a file in the way";
    dialogs.editors.push_back(EditorScript{true, sj("田中邸"), {}});
    lifecycle.newProject();

    EXPECT_THAT(prompter.texts(),
                ElementsAre("既にデータがあるため、データエリアが確保できません！\r環境設定を確認"
                            "して下さい。"));
    EXPECT_FALSE(lifecycle.projectOpen());
    EXPECT_TRUE(store.log.empty());
}

// Cancelling the editor after a project was open leaves nothing behind: the old project's list
// window is closed, its tables and name are gone, and every command that writes is off.
TEST_F(LifecycleTest, NewProjectCancelledLeavesNoProject) {
    saveProjectOnDisk("前");
    openFromDisk("前");
    dialogs.editors.push_back(EditorScript{false, sj("後"), {}});
    lifecycle.newProject();

    EXPECT_FALSE(lifecycle.projectOpen());
    EXPECT_EQ(project.partCount(kPanelCategory), 0);
    EXPECT_EQ(project.folderName(), "");
    EXPECT_FALSE(fs::exists(dir("後")));
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム");
    EXPECT_FALSE(host.commands.saveButton || host.commands.headerButton);
    EXPECT_THAT(host.windows, ElementsAre("open 0", "close"));
}

// --- open, close, re-open ------------------------------------------------------------------------

TEST_F(LifecycleTest, OpenLoadsEverythingAndSavesBackIntoTheFolderThatWasRead) {
    // A copy of a project keeps the name of its original in its header.
    saveProjectOnDisk("田中邸");
    saveProjectOnDisk("田中邸.001", 2);
    store.at(dir("田中邸.001")).header->projectName = sj("田中邸");

    openFromDisk("田中邸.001");
    EXPECT_EQ(project.partCount(kPanelCategory), 2);
    EXPECT_EQ(project.displayName(), sj("田中邸"));
    EXPECT_EQ(project.folderName(), sj("田中邸.001"));
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム  -  田中邸");
    // The master database is opened once as part of opening the project.
    EXPECT_EQ(host.masterOpens, 1);

    (void)project.addPart(kPanelCategory, partNamed("V0003"));
    // The save goes to the folder that was read, "田中邸.001", after rebuilding its order database;
    // the original folder keeps its single part. The busy counter is back to 0 after two calls.
    ASSERT_TRUE(lifecycle.saveProject());
    EXPECT_THAT(store.log,
                ElementsAre("rebuildOrderDatabase 田中邸.001", "saveProject 田中邸.001"));
    EXPECT_EQ(store.at(dir("田中邸")).parts->partCount(kPanelCategory), 1);
    EXPECT_FALSE(project.changed().any());
    EXPECT_EQ(host.busy, 0);
    EXPECT_EQ(host.busyCalls, 2);
}

// The empty folder has no header to load. After the message, the project is open with an empty
// header rather than the previously open project's header, and the folder name is the one chosen.
TEST_F(LifecycleTest, OpenWithoutHeaderGivesAnEmptyHeaderNotThePreviousOne) {
    saveProjectOnDisk("前");
    openFromDisk("前");
    makeDir("空");
    dialogs.choices.push_back(ProjectChoice{host.dataFolder, sj("空")});
    lifecycle.openProject();

    EXPECT_THAT(prompter.texts(), ElementsAre("処理する物件データが見つかりません。"));
    EXPECT_TRUE(lifecycle.projectOpen());
    EXPECT_EQ(project.header().projectName, "");
    EXPECT_EQ(project.folderName(), sj("空"));
    EXPECT_EQ(project.partCount(kPanelCategory), 0);
}

// The failing size-table load is reported as an error and closes the project, so a later save has
// no folder to write half-loaded tables into.
TEST_F(LifecycleTest, OpenThatCannotReadTheFilesLeavesNoProjectToSaveOver) {
    saveProjectOnDisk("壊れ");
    store.failing.insert("loadSizeTables-1");
    dialogs.choices.push_back(ProjectChoice{host.dataFolder, sj("壊れ")});
    lifecycle.openProject();

    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].kind, MessageKind::Error);
    EXPECT_FALSE(lifecycle.projectOpen());
    EXPECT_EQ(project.folderName(), "");
    EXPECT_EQ(project.partCount(kPanelCategory), 0);
    EXPECT_FALSE(host.commands.saveButton);
    store.log.clear();
    EXPECT_FALSE(lifecycle.saveProject());
    EXPECT_TRUE(store.log.empty());
}

// No choice is queued, so the open dialog is cancelled. This closes the open project and sets the
// project's data folder back to the host's data folder.
TEST_F(LifecycleTest, OpenCancelledClosesTheProjectAndResetsTheFolderBase) {
    saveProjectOnDisk("前");
    openFromDisk("前");
    project.setDataFolder("/elsewhere/");
    lifecycle.openProject();

    EXPECT_FALSE(lifecycle.projectOpen());
    EXPECT_EQ(project.displayName(), "");
    EXPECT_EQ(project.folderName(), "");
    EXPECT_EQ(project.dataFolder(), host.dataFolder);
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム");
    EXPECT_THAT(host.windows, ElementsAre("open 0", "close"));
}

// Only the parts flag is set, so answering Yes before opening the other project writes just the
// parts file (saveParts), and only then loads the new one.
TEST_F(LifecycleTest, SavingOnRequestWritesFlaggedFilesWhenOpeningAndAllWhenClosing) {
    saveProjectOnDisk("甲");
    saveProjectOnDisk("乙");
    openFromDisk("甲");
    project.changed().parts = true;
    dialogs.choices.push_back(ProjectChoice{host.dataFolder, sj("乙")});
    prompter.then(Answer::Yes);
    lifecycle.openProject();
    EXPECT_THAT(prompter.texts(), ElementsAre("データを保存します。"));
    EXPECT_EQ(prompter.asked()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(store.log.front(), "saveParts 甲");
    EXPECT_EQ(store.log[1], "loadParts 乙");

    // On close, Yes writes the whole project in one saveProject call, whatever flags are set, and
    // the flags are cleared afterwards.
    store.log.clear();
    project.changed().parts = true;
    prompter.then(Answer::Yes);
    EXPECT_EQ(lifecycle.closeProject(), CloseResult::Closed);
    EXPECT_THAT(store.log, ElementsAre("saveProject 乙"));
    EXPECT_FALSE(project.changed().any());
}

TEST_F(LifecycleTest, ClosingWithNoDiscardsChangesAndReopenReadsTheSavedState) {
    saveProjectOnDisk("田中邸");
    openFromDisk("田中邸");
    (void)project.addPart(kPanelCategory, partNamed("NEW"));
    ASSERT_TRUE(project.changed().any());

    // Answering No writes nothing, yet the close still happens and the change flags are cleared.
    prompter.then(Answer::No);
    EXPECT_EQ(lifecycle.closeProject(), CloseResult::Closed);
    EXPECT_THAT(prompter.texts(), ElementsAre("データを保存します。"));
    EXPECT_TRUE(store.log.empty());
    EXPECT_FALSE(project.changed().any());
    EXPECT_FALSE(lifecycle.projectOpen());
    EXPECT_TRUE(host.openLists.empty());

    // Closed means gone: no name, no tables, no command that would write them.
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム");
    EXPECT_TRUE(project.folderName().empty());
    EXPECT_EQ(project.partCount(kPanelCategory), 0);
    const CommandState& c = host.commands;
    EXPECT_FALSE(c.headerButton || c.saveButton || c.printButton || c.saveAsItem || c.exportItem ||
                 c.categoryButtons || c.viewMenu);
    // Once the project is closed, the re-open menu, its all-categories entry and item 0 are
    // offered, since a closed project can be shown again.
    EXPECT_TRUE(c.reopenMenu && c.reopenAll);
    EXPECT_TRUE(c.reopenItems[0]);
    EXPECT_FALSE(lifecycle.saveProject());
    EXPECT_TRUE(store.log.empty());

    // Re-opening reads the closed project's saved state, header and all.
    lifecycle.reopen(kAllCategories);
    EXPECT_TRUE(lifecycle.projectOpen());
    EXPECT_EQ(project.partCount(kPanelCategory), 1);
    EXPECT_EQ(project.part(kPanelCategory, 0).partName, "V0000");
    EXPECT_THAT(store.operations(),
                ElementsAre("loadParts", "loadSizeTables-1", "loadProvenance", "loadHeader"));
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム  -  田中邸");
    EXPECT_FALSE(host.commands.reopenMenu);
    EXPECT_TRUE(host.commands.headerButton && host.commands.saveButton);
    EXPECT_EQ(host.windows.back(), "open -1");
}

TEST_F(LifecycleTest, CloseRefusedKeepsTheProjectAndItsChanges) {
    // A project built in memory without a folder yet and without a name.
    lifecycle.reopen(kAllCategories); // no folder: nothing to show
    EXPECT_FALSE(lifecycle.projectOpen());
    dialogs.editors.push_back(EditorScript{true, sj("仮"), {}});
    lifecycle.newProject();
    ASSERT_TRUE(lifecycle.projectOpen());
    // A pending folder marks a project whose folder is not made yet. With the name cleared as
    // well, saving cannot choose a folder.
    lifecycle.setFolderPending(true);
    project.header().projectName.clear();
    (void)project.addPart(kCornerCategory, partNamed("C0001"));
    project.changed().panelSizes = true;
    store.log.clear();
    host.windows.clear();

    prompter.then(Answer::Yes);
    // Yes to the save prompt leads to the request for a name and a refused close. The project, its
    // flags and its windows all stay, and the store is not touched.
    EXPECT_EQ(lifecycle.closeProject(), CloseResult::Refused);
    EXPECT_THAT(prompter.texts(), ElementsAre("データを保存します。", "物件名を入力して下さい。"));
    EXPECT_TRUE(lifecycle.projectOpen());
    EXPECT_TRUE(lifecycle.folderPending());
    EXPECT_TRUE(project.changed().panelSizes);
    EXPECT_EQ(project.partCount(kCornerCategory), 1);
    EXPECT_TRUE(host.windows.empty());
    EXPECT_TRUE(store.log.empty());

    // A failed write refuses the close as well, and keeps the flags for the next try.
    lifecycle.setFolderPending(false);
    // A failing saveProject likewise refuses the close, with an error message, and keeps the
    // panelSizes flag so the next close can try again.
    store.failing.insert("saveProject");
    prompter.clear();
    prompter.then(Answer::Yes);
    EXPECT_EQ(lifecycle.closeProject(), CloseResult::Refused);
    EXPECT_EQ(prompter.asked().back().kind, MessageKind::Error);
    EXPECT_TRUE(project.changed().panelSizes);
    EXPECT_TRUE(lifecycle.projectOpen());
}

// Re-opening one category reads the parts and that category's size tables ("loadSizeTables3" for
// the board category). Its re-open item is then turned off and its window opened.
TEST_F(LifecycleTest, ReopenOneCategoryReadsItsTablesAndShowsItsWindow) {
    saveProjectOnDisk("田中邸");
    openFromDisk("田中邸");
    lifecycle.reopen(kBoardCategory);
    EXPECT_THAT(store.operations(), ElementsAre("loadParts", "loadSizeTables3"));
    EXPECT_FALSE(host.commands.reopenItems[kBoardCategory]);
    EXPECT_EQ(host.windows.back(), "open 3");

    // Changes not yet saved are newer than the folder: re-opening shows, never reloads.
    store.log.clear();
    (void)project.addPart(kPanelCategory, partNamed("NEW"));
    // After an unsaved change, the store log stays empty: another category's window is shown from
    // memory, and the unsaved part is still counted.
    lifecycle.reopen(kCornerCategory);
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(project.partCount(kPanelCategory), 2);
    EXPECT_EQ(host.windows.back(), "open 4");
}

TEST_F(LifecycleTest, ListWindowsOfTheMainWindowKeepTheReopenMenuInStep) {
    saveProjectOnDisk("田中邸");
    openFromDisk("田中邸");
    lifecycle.reopen(kAllCategories);
    EXPECT_FALSE(host.commands.reopenMenu);
    // The user closes the board list: its item and the menu are offered again.
    lifecycle.listWindowChanged(kBoardCategory, false);
    EXPECT_TRUE(host.commands.reopenMenu);
    EXPECT_TRUE(host.commands.reopenItems[kBoardCategory]);
    EXPECT_FALSE(host.commands.reopenItems[kPanelCategory]);
    lifecycle.listWindowChanged(kBoardCategory, true);
    EXPECT_FALSE(host.commands.reopenItems[kBoardCategory]);

    // A closed project shown again through a list window counts as open.
    EXPECT_EQ(lifecycle.closeProject(), CloseResult::Closed);
    EXPECT_FALSE(host.commands.headerButton);
    // After a close, showing a list window again marks the project open and turns the project
    // commands back on.
    lifecycle.listWindowShown();
    EXPECT_TRUE(lifecycle.projectOpen());
    EXPECT_TRUE(host.commands.headerButton && host.commands.saveAsItem);
}

// --- save
// ------------------------------------------------------------------------------------------

TEST_F(LifecycleTest, SaveWithPendingFolderMakesItFirstOrRefusesWithoutAName) {
    // newProject made the folder; removing it and then flagging the folder as pending gives an
    // open project without a folder.
    dialogs.editors.push_back(EditorScript{true, sj("取込"), {}});
    lifecycle.newProject();
    fs::remove(dir("取込"));
    lifecycle.setFolderPending(true);
    project.header().projectName.clear();
    store.log.clear();

    // Without a name the save is refused before the busy state is entered and before any store
    // call.
    EXPECT_FALSE(lifecycle.saveProject());
    EXPECT_THAT(prompter.texts(), ElementsAre("物件名を入力して下さい。"));
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(host.busy, 0);

    // The half-width "ｲﾝﾄﾛ" names the folder "イントロ", which is made by the save; the save then
    // clears the pending flag.
    project.header().projectName = sj("ｲﾝﾄﾛ");
    EXPECT_TRUE(lifecycle.saveProject());
    EXPECT_FALSE(lifecycle.folderPending());
    EXPECT_TRUE(fs::is_directory(dir("イントロ")));
    // The new folder gets its header and its tables in one save.
    EXPECT_THAT(store.log,
                ElementsAre("rebuildOrderDatabase イントロ", "saveHeaderAndProject イントロ"));
}

TEST_F(LifecycleTest, SaveAsWithoutANameAsksForOne) {
    saveProjectOnDisk("田中邸");
    openFromDisk("田中邸");
    // An empty name and a name of spaces alone are each refused with the request for a name; the
    // header keeps its name and nothing is written.
    for (const char* blank : {"", "   "}) {
        dialogs.saveAsNames.push_back(std::string(blank));
        EXPECT_FALSE(lifecycle.saveAs());
        EXPECT_EQ(prompter.texts().back(), "物件名を入力して下さい。");
    }
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(project.header().projectName, sj("田中邸"));
}

TEST_F(LifecycleTest, SaveAsCutsTheHeaderNameButShowsTheWholeText) {
    saveProjectOnDisk("田中邸");
    openFromDisk("田中邸");
    (void)project.addPart(kPanelCategory, partNamed("NEW"));

    // Twenty half-width characters are entered. Made full-width and cut to their first sixteen,
    // they become the header name and folder name, while the display name and caption keep all
    // twenty as typed.
    const std::string entered = sj("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"); // 20 half-width characters
    dialogs.saveAsNames.push_back(entered);
    store.log.clear();
    ASSERT_TRUE(lifecycle.saveAs());
    // The copy's header and tables in one save.
    EXPECT_THAT(store.operations(),
                ElementsAre("loadProvenance", "rebuildOrderDatabase", "saveHeaderAndProject"));

    // The save-as dialog was preset with the current header name.
    EXPECT_THAT(dialogs.saveAsPresets, ElementsAre(sj("田中邸")));
    const std::string sixteen = sj("アイウエオカキクケコサシスセソタ");
    EXPECT_EQ(project.header().projectName, sixteen);
    EXPECT_EQ(project.folderName(), sixteen);
    EXPECT_EQ(project.displayName(), entered);
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム  -  ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");

    // The copy folder holds the new header and both parts, and the original folder keeps its
    // single part, so the unsaved change went only to the copy.
    const fs::path copy = dir(u8(sixteen));
    EXPECT_TRUE(fs::is_directory(copy));
    EXPECT_EQ(store.at(copy).header->projectName, sixteen);
    EXPECT_EQ(store.at(copy).parts->partCount(kPanelCategory), 2);
    EXPECT_EQ(store.at(dir("田中邸")).parts->partCount(kPanelCategory), 1);
    EXPECT_FALSE(project.changed().any());
}

TEST_F(LifecycleTest, SaveAsOntoATakenNameAsksAndOnNoSavesNothing) {
    saveProjectOnDisk("田中邸");
    saveProjectOnDisk("鈴木邸");
    openFromDisk("田中邸");
    // "鈴木邸" already exists. Answering No to the overwrite question is followed by a request to
    // change the name, and the save is refused with nothing written.
    dialogs.saveAsNames.push_back(sj("鈴木邸"));
    prompter.then(Answer::No);
    EXPECT_FALSE(lifecycle.saveAs());

    EXPECT_THAT(prompter.texts(), ElementsAre("同一の物件データがあります。上書きしますか？",
                                              "物件名を変更して下さい。"));
    EXPECT_EQ(prompter.asked()[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(project.header().projectName, sj("鈴木邸")); // the header keeps the new name
    EXPECT_EQ(project.folderName(), sj("田中邸"));         // but saves still go to its folder
    EXPECT_EQ(project.displayName(), sj("田中邸"));

    // Yes uses the existing folder; a name taken only by a copy gets its own folder.
    makeDir("佐藤邸.001");
    prompter.clear();
    dialogs.saveAsNames.push_back(sj("佐藤邸"));
    prompter.then(Answer::Yes);
    EXPECT_TRUE(lifecycle.saveAs());
    EXPECT_TRUE(fs::is_directory(dir("佐藤邸")));
    EXPECT_EQ(store.at(dir("佐藤邸")).header->projectName, sj("佐藤邸"));
}

// --- change header and the project folder
// ---------------------------------------------------------

TEST_F(LifecycleTest, CreateFolderTakesTheCurrentNameWithTheRenameFlag) {
    // The header name and the lifecycle's current name differ, so the folder that is made shows
    // which one the flag picked. True takes the current name, false the header name, each made
    // full-width.
    project.header().projectName = sj("ﾎﾝﾀｲ");
    lifecycle.setCurrentName(sj("ｶﾚﾝﾄ"));
    ASSERT_TRUE(lifecycle.createProjectFolder(true));
    EXPECT_TRUE(fs::is_directory(dir("カレント")));
    EXPECT_EQ(project.folderName(), sj("カレント"));
    ASSERT_TRUE(lifecycle.createProjectFolder(false));
    EXPECT_TRUE(fs::is_directory(dir("ホンタイ")));
    EXPECT_EQ(project.folderName(), sj("ホンタイ"));

    // A folder that cannot be made (a file stands where the data folder should be) fails and
    // keeps the folder name.
    std::ofstream(dir("file")) << "x";
    project.setDataFolder(host.dataFolder + "file/");
    EXPECT_FALSE(lifecycle.createProjectFolder(true));
    EXPECT_THAT(prompter.texts(),
                ElementsAre("データエリアが確保できません！\r環境設定を確認して下さい。"));
    EXPECT_EQ(project.folderName(), sj("ホンタイ"));
}

TEST_F(LifecycleTest, ChangeHeaderWithoutNewNameOnlyStoresTheHeader) {
    saveProjectOnDisk("田中邸");
    openFromDisk("田中邸");
    (void)project.addPart(kPanelCategory, partNamed("NEW"));
    // The same name is typed, so only the header is written, after the order database is rebuilt.
    // The added part stays flagged as unsaved.
    dialogs.editors.push_back(
        EditorScript{true, sj("田中邸"), [](ProjectHeader& h) { h.author = sj("山田"); }});
    lifecycle.changeHeader();

    EXPECT_THAT(dialogs.editorModes, ElementsAre(HeaderMode::Change));
    EXPECT_THAT(store.log, ElementsAre("rebuildOrderDatabase 田中邸", "saveHeader 田中邸"));
    EXPECT_EQ(store.at(dir("田中邸")).header->author, sj("山田"));
    EXPECT_TRUE(project.changed().parts);
}

TEST_F(LifecycleTest, ChangeHeaderWithNewNameMovesTheProjectToANewFolder) {
    saveProjectOnDisk("田中邸");
    openFromDisk("田中邸");
    (void)project.addPart(kPanelCategory, partNamed("NEW"));
    // A new name gets a new folder, where the header and all tables are written in a single save.
    // The old folder keeps its old header and its one part, and the flags are cleared.
    dialogs.editors.push_back(EditorScript{true, sj("田中新邸"), {}});
    lifecycle.changeHeader();

    EXPECT_EQ(lifecycle.currentName(), sj("田中新邸"));
    EXPECT_EQ(project.folderName(), sj("田中新邸"));
    EXPECT_EQ(project.displayName(), sj("田中新邸"));
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム  -  田中新邸");
    // One save of the header and the tables: never a new header beside old part files.
    EXPECT_THAT(store.operations(), ElementsAre("rebuildOrderDatabase", "saveHeaderAndProject"));
    EXPECT_EQ(store.at(dir("田中新邸")).parts->partCount(kPanelCategory), 2);
    EXPECT_EQ(store.at(dir("田中邸")).parts->partCount(kPanelCategory), 1);
    EXPECT_EQ(store.at(dir("田中邸")).header->projectName, sj("田中邸"));
    EXPECT_FALSE(project.changed().any());
}

TEST_F(LifecycleTest, ChangeHeaderOfAPendingProjectMakesItsFolder) {
    dialogs.editors.push_back(EditorScript{true, sj("仮"), {}});
    lifecycle.newProject();
    // The pending flag set here is what makes changeHeader create the folder; the change flags and
    // log are cleared so only changeHeader's effects are seen.
    lifecycle.setFolderPending(true);
    project.changed() = {};
    store.log.clear();

    dialogs.editors.push_back(EditorScript{true, sj("取込邸"), {}});
    lifecycle.changeHeader();
    EXPECT_FALSE(lifecycle.folderPending());
    EXPECT_TRUE(fs::is_directory(dir("取込邸")));
    // The new folder receives the header, and the parts and panel sizes are flagged for the next
    // save, while category data is not.
    EXPECT_THAT(store.log, ElementsAre("rebuildOrderDatabase 取込邸", "saveHeader 取込邸"));
    EXPECT_TRUE(project.changed().parts);
    EXPECT_TRUE(project.changed().panelSizes);
    EXPECT_FALSE(project.changed().categoryData);
}

// --- factory choice
// ----------------------------------------------------------------------------------

TEST(FactoryChoice, ListsPreselectsAndStores) {
    // Mode 1 offers two factories and mode 0 offers five.
    EXPECT_THAT(factoryChoices(1), ElementsAre(sj("アサギ"), sj("ミヤビ")));
    EXPECT_EQ(factoryChoices(0).size(), 5u);

    struct Case {
        int mode;
        const char* header;
        int current;
        std::optional<int> selected;
    } cases[] = {
        {0, "ツバキ", 1, 4},      {0, "", 2, 1},
        {1, "ミヤビ", 1, 1},      {1, "ナギ", 1, std::nullopt},
        {1, "", 4, std::nullopt}, {0, "ミヤビ ", 3, std::nullopt},
    };
    for (const Case& c : cases) {
        Project p;
        p.header().factoryName = sj(c.header);
        p.setCurrentFactory(c.current);
        EXPECT_EQ(preselectedFactory(factoryChoices(c.mode), p), c.selected)
            << c.mode << " " << c.header;
    }

    Project p;
    test::ScriptedPrompter prompter;
    int opened = 0;
    auto open = [&](const Project&) { ++opened; };
    // With no selection, an information message asks for a factory and the open function is not
    // called. Selecting index 1 writes the second listed name into the header and calls open
    // exactly once.
    EXPECT_FALSE(acceptFactoryChoice(p, factoryChoices(1), std::nullopt, prompter, open));
    EXPECT_THAT(prompter.texts(), ElementsAre("工場を選択して下さい"));
    EXPECT_EQ(prompter.asked()[0].kind, MessageKind::Information);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(acceptFactoryChoice(p, factoryChoices(1), 1, prompter, open));
    EXPECT_EQ(p.header().factoryName, sj("ミヤビ"));
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace tavel::project
