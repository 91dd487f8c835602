// The lifecycle on the real project files: what reaches the disk through new, save, close,
// re-open and save as.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "base/clock.h"
#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "lifecycle_fakes.h"
#include "project/file_project_store.h"
#include "project/lifecycle.h"
#include "scripted_prompter.h"

namespace tavel::project {
namespace {

namespace fs = std::filesystem;
using base::Answer;
using base::sj;
using testing::ElementsAre;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

PartRecord partNamed(const std::string& name) {
    PartRecord r;
    r.partName = name;
    return r;
}

class LifecycleFilesTest : public testing::Test {
protected:
    // Members are built in declaration order: files needs clock, the store's callback uses
    // rebuilds and onRebuild, and lifecycle holds references to project, store, dialogs, host and
    // prompter. That order must be kept. The fixed clock and machine address make identifiers
    // repeatable until the clock is moved.
    LifecycleFilesTest()
        : clock(base::DateTime{2026, 12, 9, 12, 7, 5}),
          files(clock, "1.0.0.0", [] { return MachineAddress{1, 2, 3, 4, 5, 6}; }),
          store(
              files, [] { return 1; },
              [this](Project& p, const fs::path& f) {
                  // Records the folder of each rebuild and returns what onRebuild gives, or
                  // success when it is unset.
                  rebuilds.push_back(f.filename().string());
                  return onRebuild ? onRebuild(p) : base::Status{};
              }),
          lifecycle(project, store, dialogs, host, prompter) {
        // The setting is a CP932 path with a trailing slash. The project gets the same value, so
        // both agree before the first project is made.
        host.dataFolder = base::toCp932(data.path().string() + "/");
        project.setDataFolder(host.dataFolder);
        dialogs.project = &project;
    }

    // Queues one accepted header window that names the project and sets its number and factory,
    // then creates the project.
    void newProject(const std::string& utf8Name) {
        dialogs.editors.push_back(test::EditorScript{true, sj(utf8Name), [](ProjectHeader& h) {
                                                         h.projectNumber = "0012";
                                                         h.factoryName = sj("アサギ");
                                                     }});
        lifecycle.newProject();
        ASSERT_TRUE(lifecycle.projectOpen());
    }

    test::TempFolder data;
    base::FakeClock clock;
    ProjectFiles files;
    std::vector<std::string> rebuilds;
    std::function<base::Status(Project&)> onRebuild;
    FileProjectStore store;
    Project project;
    test::FakeDialogs dialogs;
    test::FakeHost host;
    test::ScriptedPrompter prompter;
    Lifecycle lifecycle;
};

TEST_F(LifecycleFilesTest, ANewProjectSurvivesCloseWithoutSavingAndIsReopenedAsSaved) {
    newProject("田中邸");
    const fs::path folder = data / "田中邸";
    // The header file is written at creation, exactly kSize bytes, before any save.
    EXPECT_EQ(readBytes(folder / "BukenData.dat").size(), ProjectHeader::kSize);
    EXPECT_EQ(project.provenance().softwareCode, "KVJ");
    EXPECT_EQ(project.provenance().identifier.size(), 20u);

    (void)project.addPart(kPanelCategory, partNamed("V0001"));
    ASSERT_TRUE(lifecycle.saveProject());
    // By the end of the first save, two rebuilds of this folder have run.
    EXPECT_THAT(rebuilds, ElementsAre("田中邸", "田中邸"));
    const std::string savedParts = readBytes(folder / "Bui.dat");

    (void)project.addPart(kPanelCategory, partNamed("V0002"));
    // Declining the save question closes without writing. Bui.dat still holds one part, and the
    // change flags are cleared.
    prompter.then(Answer::No);
    ASSERT_EQ(lifecycle.closeProject(), CloseResult::Closed);
    EXPECT_EQ(readBytes(folder / "Bui.dat"), savedParts);
    EXPECT_FALSE(project.changed().any());

    // Reopening reads the saved state: one part, plus the number set in the header window.
    lifecycle.reopen(kAllCategories);
    ASSERT_EQ(project.partCount(kPanelCategory), 1);
    EXPECT_EQ(project.part(kPanelCategory, 0).partName, "V0001");
    EXPECT_EQ(project.header().projectNumber, "0012");
    EXPECT_THAT(prompter.texts(), ElementsAre("データを保存します。"));
}

TEST_F(LifecycleFilesTest, TheFirstProjectMakesTheMissingDataFolder) {
    // Two missing levels below the temp folder. Creating the first project makes them without any
    // message.
    host.dataFolder = base::toCp932((data / "WLISTDAT" / "sub").string() + "/");
    project.setDataFolder(host.dataFolder);
    newProject("田中邸");
    EXPECT_TRUE(fs::exists(data / "WLISTDAT" / "sub" / "田中邸" / "BukenData.dat"));
    EXPECT_TRUE(prompter.texts().empty());
}

TEST_F(LifecycleFilesTest, SaveAsWritesAllFilesUnderTheCutNameAndLeavesTheOriginal) {
    newProject("田中邸");
    (void)project.addPart(kPanelCategory, partNamed("V0001"));
    ASSERT_TRUE(lifecycle.saveProject());
    (void)project.addPart(kCornerCategory, partNamed("C0001"));

    const std::string originalId = project.provenance().identifier;
    // The identifier ends with the code of the current time, so moving the clock a minute makes
    // the copy's identifier differ from the original's.
    clock.advanceSeconds(60);
    // 18 full-width characters. The folder and the stored project name keep the first 16, while
    // the caption shows all 18.
    dialogs.saveAsNames.push_back(sj("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲ")); // 18 characters
    ASSERT_TRUE(lifecycle.saveAs());
    const fs::path copy = data / "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ";
    for (const char* name :
         {"BukenData.dat", "SortChk.Dat", "Bui.dat", "Pelta.dat", "PanelCona.dat", "PeltaID.Dat"})
        EXPECT_TRUE(fs::exists(copy / name)) << name;

    Project reread;
    ASSERT_TRUE(files.loadProject(reread, copy, 1).ok());
    EXPECT_EQ(reread.header().projectName, sj("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ"));
    EXPECT_EQ(reread.partCount(kCornerCategory), 1);
    EXPECT_EQ(reread.provenance().identifier.size(), 20u);
    EXPECT_NE(reread.provenance().identifier, originalId);
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム  -  ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲ");

    // The original folder is untouched: it has no corner part and keeps its first identifier.
    Project original;
    ASSERT_TRUE(files.loadProject(original, data / "田中邸", 1).ok());
    EXPECT_EQ(original.header().projectName, sj("田中邸"));
    EXPECT_EQ(original.partCount(kCornerCategory), 0);
    EXPECT_EQ(original.provenance().identifier, originalId);
}

TEST_F(LifecycleFilesTest, TheOrderDatabaseIsGivenWhatTheSavedFilesCarry) {
    // The rebuild keys orders by the identifier and gives parts their order IDs; the files
    // saved after it must carry the same, even when the rebuild itself fails.
    std::vector<std::string> identifiers;
    // Records the identifier each rebuild sees, gives empty panel parts an order ID and then
    // fails. This shows that changes made by a failed rebuild are still saved.
    onRebuild = [&](Project& p) {
        identifiers.push_back(p.provenance().identifier);
        for (int i = 0; i < p.partCount(kPanelCategory); ++i)
            if (p.part(kPanelCategory, i).orderId.empty())
                p.part(kPanelCategory, i).orderId = "gIVEN1";
        return base::Status(base::fail("order database busy"));
    };
    newProject("田中邸");
    (void)project.addPart(kPanelCategory, partNamed("V0001"));
    clock.advanceSeconds(60);
    dialogs.saveAsNames.push_back(sj("写し"));
    ASSERT_TRUE(lifecycle.saveAs());

    Project copy;
    ASSERT_TRUE(files.loadProject(copy, data / "写し", 1).ok());
    ASSERT_FALSE(identifiers.empty());
    // The copy's saved identifier is the one the last rebuild saw, and its part carries the order
    // ID that the rebuild gave.
    EXPECT_EQ(identifiers.back(), copy.provenance().identifier);
    EXPECT_EQ(copy.provenance().identifier.size(), 20u);
    ASSERT_EQ(copy.partCount(kPanelCategory), 1);
    EXPECT_EQ(copy.part(kPanelCategory, 0).orderId, "gIVEN1");
    // The change flags are cleared even though the rebuild reported a failure.
    EXPECT_FALSE(project.changed().any());

    // A project that has no provenance file does not take over the identifier of the project
    // opened before it.
    fs::create_directory(data / "古い");
    // A header of kSize zero bytes and no provenance file.
    std::ofstream(data / "古い" / "BukenData.dat", std::ios::binary)
        << std::string(ProjectHeader::kSize, '\0');
    clock.advanceSeconds(60);
    dialogs.choices.push_back(ProjectChoice{host.dataFolder, sj("古い")});
    lifecycle.openProject();
    ASSERT_TRUE(lifecycle.projectOpen());
    EXPECT_EQ(project.provenance().identifier.size(), 20u);
    // The old folder gets a new identifier, since the clock moved on a minute, rather than the
    // copy's.
    EXPECT_NE(project.provenance().identifier, copy.provenance().identifier);
}

TEST_F(LifecycleFilesTest, OpeningAFolderWithoutHeaderWarnsAndOpensEmpty) {
    // A folder with no header file opens empty after one warning, named after the folder.
    fs::create_directory(data / "空");
    dialogs.choices.push_back(ProjectChoice{host.dataFolder, sj("空")});
    lifecycle.openProject();
    EXPECT_THAT(prompter.texts(), ElementsAre("処理する物件データが見つかりません。"));
    EXPECT_TRUE(lifecycle.projectOpen());
    EXPECT_EQ(project.folderName(), sj("空"));
}

// A Bui.dat whose counts say one record but which holds two opens with a warning naming it;
// the save keeps the original beside it, so the second record is not lost unseen.
TEST_F(LifecycleFilesTest, OpeningAFileWithDataBeyondItsCountsWarnsAndTheSaveKeepsIt) {
    newProject("田中邸");
    (void)project.addPart(kPanelCategory, partNamed("V0001"));
    ASSERT_TRUE(lifecycle.saveProject());
    ASSERT_EQ(lifecycle.closeProject(), CloseResult::Closed);
    const fs::path folder = data / "田中邸";
    std::string bui = readBytes(folder / "Bui.dat");
    // Copies 512 bytes starting at offset 19 + 4 as a sample record and appends it, so the file
    // holds more data than its counts allow.
    const std::string record = bui.substr(19 + 4, 512);
    bui += record; // a second record after the counts
    std::ofstream(folder / "Bui.dat", std::ios::binary) << bui;

    prompter.clear();
    dialogs.choices.push_back(ProjectChoice{host.dataFolder, sj("田中邸")});
    lifecycle.openProject();
    ASSERT_TRUE(lifecycle.projectOpen());
    // Exactly one message is shown: a warning naming the file and the 512 extra bytes, while only
    // the counted part is loaded.
    ASSERT_EQ(prompter.texts().size(), 1u);
    EXPECT_THAT(prompter.texts()[0], testing::HasSubstr("Bui.dat"));
    EXPECT_THAT(prompter.texts()[0], testing::HasSubstr("512 バイト"));
    EXPECT_EQ(prompter.asked()[0].kind, base::MessageKind::Warning);
    EXPECT_EQ(project.partCount(kPanelCategory), 1);

    ASSERT_TRUE(lifecycle.saveProject());
    // The save keeps the file as read, extra bytes included, under .bak. It then writes Bui.dat
    // without the extra bytes, 512 bytes shorter.
    EXPECT_EQ(readBytes(folder / "Bui.dat.bak"), bui);
    EXPECT_EQ(readBytes(folder / "Bui.dat").size(), bui.size() - 512);
}

} // namespace
} // namespace tavel::project
