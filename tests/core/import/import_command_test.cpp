/*
 * Drives the drawing import command end to end against a scripted prompter and a fake host. A
 * temporary drawing folder holds project ABC with a three-line order file for アサギ. FakeHost
 * records each host call in order, so the tests can check whether an open project was closed, a
 * factory chosen, the result shown as replaced or merged, and the project saved. The prompter's
 * scripted answers steer the path: merge into the open project or replace it, then save or not.
 * Snapshots land in a temporary program folder and are read back to see what the merge kept.
 */
#include "import/import_command.h"

#include <gtest/gtest.h>

#include "../base/temp_folder.h"
#include "../project/scripted_prompter.h"
#include "base/atomic_file.h"
#include "base/sjis.h"
#include "drawing_bytes.h"

namespace tavel::import {
namespace {

using base::Answer;
using base::Buttons;
using base::MessageKind;
using base::sj;
using project::Project;
using test::OrderLine;

// Host stub whose answers come from its public fields. chooseFactory writes through project, so
// project must point at the test's project before run.
class FakeHost : public ImportHost {
public:
    bool open = false;
    // Makes closeProject report failure, which ends the import at that point.
    bool closeRefused = false;
    std::string drawingFolder = "/drawing/";
    std::optional<ImportSelection> selection;
    // Host calls in order, e.g. close, factory, choose, show replaced, save.
    std::vector<std::string> calls;
    Project* project = nullptr;

    bool projectOpen() override { return open; }
    bool closeProject() override {
        calls.push_back("close");
        return !closeRefused;
    }
    std::string drawingFolderSetting() override { return drawingFolder; }
    std::string dataFolderSetting() override { return "/data/"; }
    // Sets the factory name to アサギ, the factory the SetUp order file was written for.
    bool chooseFactory() override {
        calls.push_back("factory");
        project->header().factoryName = sj("アサギ");
        return true;
    }
    std::optional<ImportSelection> chooseDrawingData() override {
        calls.push_back("choose");
        return selection;
    }
    base::Result<ImportMaster> importMaster() override { return ImportMaster{}; }
    // Only flag 2 is set, and the merge test finds it again in the first snapshot's flags.
    SnapshotFlags commandFlags() override {
        SnapshotFlags f{};
        f[2] = true;
        return f;
    }
    void showImportedProject(bool replaced) override {
        calls.push_back(replaced ? "show replaced" : "show merged");
    }
    void saveProject() override { calls.push_back("save"); }
};

class ImportCommand : public ::testing::Test {
protected:
    // The selection points straight at drawing/ABC rather than at the /drawing/ setting.
    void SetUp() override {
        host.project = &project;
        ImportSelection s;
        s.kind = ImportKind::Wall;
        s.orderFileNumber = 1;
        s.drawingProject = drawing.path() / "ABC";
        s.projectFolderName = "ABC";
        host.selection = s;
        // Three order lines, each with last set, become the three parts seen after a replace run.
        std::vector<OrderLine> lines(3);
        for (OrderLine& l : lines)
            l.last = true;
        writeOrder("Hachu4_1.dat", test::orderFile(lines, "アサギ"));
        test::DrawingHeaderFields header;
        header.name = "ABC";
        // The name ABC written here comes back as full-width ＡＢＣ in the project and display names,
        // while the folder name stays ABC.
        test::writeFile(drawing.path() / "ABC" / "Dairi4.dat", header.bytes());
    }
    void writeOrder(const std::string& name, const std::string& bytes) {
        test::writeFile(drawing.path() / "ABC" / "発注" / name, bytes);
    }
    // Simulates an open アサギ project with identifier OPEN-ID and parts named V1000 upward. changed
    // is cleared last, so any flag seen after run comes from the import.
    void openProjectWithParts(int parts) {
        host.open = true;
        project.header().factoryName = sj("アサギ");
        project.header().projectName = sj("既存");
        project.provenance() = {"KVJ", "1.0.0.0", "OPEN-ID"};
        project.setFolderName(sj("既存"));
        project.setDisplayName(sj("既存"));
        project.setDataFolder("/data/");
        for (int i = 0; i < parts; ++i)
            project.part(0, i).partName = "V" + std::to_string(1000 + i);
        ASSERT_TRUE(project.setPartCount(0, parts));
        project.changed() = {};
    }
    bool snapshotExists(std::string_view name) const {
        return std::filesystem::exists(programDir.path() / std::string(name));
    }
    // Each call builds a fresh DrawingImport over the same project, host and prompter, so one test
    // can run twice with new answers queued.
    void run() { DrawingImport(project, host, prompter, programDir.path()).run(); }

    tavel::test::TempFolder drawing, programDir;
    tavel::test::ScriptedPrompter prompter;
    FakeHost host;
    Project project;
};

TEST_F(ImportCommand, ReplacePathBuildsANewProject) {
    // The first Yes acknowledges the check-contents warning and the second answers the save
    // question, which is why save follows show replaced. With no open project there is no merge
    // question and no close call.
    prompter.then(Answer::Yes).then(Answer::Yes);
    run();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"factory", "choose", "show replaced", "save"}));
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[0].text, std::string(kCheckContentsWarning));
    EXPECT_EQ(prompter.asked()[0].buttons, Buttons::Yes);
    EXPECT_EQ(prompter.asked()[1].text, std::string(kSaveQuestion));
    EXPECT_EQ(prompter.asked()[1].kind, MessageKind::Information);
    EXPECT_EQ(project.partCount(0), 3);
    EXPECT_EQ(project.header().factoryName, sj("アサギ"));
    EXPECT_EQ(project.header().projectName, sj("ＡＢＣ"));
    EXPECT_EQ(project.displayName(), sj("ＡＢＣ"));
    EXPECT_EQ(project.folderName(), "ABC");
    EXPECT_EQ(project.dataFolder(), "/data/");
    EXPECT_EQ(project.currentFactory(), 1);
    EXPECT_TRUE(project.changed().parts && project.changed().categoryData &&
                project.changed().panelSizes);
}

// First run: No to merging means the open project must close, the host refuses, and the two parts
// stay. Second run: No to merging, Yes to the warning, No to saving. The project is replaced by
// three parts, save is never called, and the old identifier is cleared.
TEST_F(ImportCommand, AnOpenProjectIsClosedFirstUnlessMerged) {
    openProjectWithParts(2);
    host.closeRefused = true;
    prompter.then(Answer::No);
    run();
    EXPECT_EQ(prompter.asked()[0].text, std::string(kMergeQuestion));
    EXPECT_EQ(host.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(project.partCount(0), 2);

    host.closeRefused = false;
    host.calls.clear();
    prompter.then(Answer::No).then(Answer::Yes).then(Answer::No);
    run();
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"close", "factory", "choose", "show replaced"}));
    EXPECT_EQ(project.partCount(0), 3);
    EXPECT_TRUE(project.provenance().identifier.empty());
}

// An empty drawing folder setting stops the command with one message before any host call,
// including chooseDrawingData.
TEST_F(ImportCommand, WithoutADrawingFolderNothingIsChosen) {
    host.drawingFolder.clear();
    run();
    EXPECT_EQ(host.calls, std::vector<std::string>{});
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, std::string(kNoDrawingFolderMessage));
    EXPECT_EQ(prompter.asked()[0].buttons, Buttons::Yes);
}

// Yes to the merge question skips closing and choosing a factory. Appending to 198 parts ends at
// 199 with an error about the part data count, and the new panel size points at part index 198.
// The first snapshot holds the project as it was before the merge, with the host's command flags.
TEST_F(ImportCommand, MergeAppendsThroughTheSnapshots) {
    openProjectWithParts(198);
    prompter.then(Answer::Yes);
    run();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"choose", "show merged", "save"}));
    ASSERT_EQ(prompter.asked().size(), 4u);
    EXPECT_EQ(prompter.asked()[1].kind, MessageKind::Error);
    EXPECT_EQ(prompter.asked()[1].text,
              "パネル部位データ\r＜データ数が限界を超えたので読込めませんでした＞");
    EXPECT_EQ(project.partCount(0), 199);
    EXPECT_EQ(project.panelSizesOf(0)[0].ownerPartIndex, 198);
    // The open project keeps its own header, names and identifier.
    EXPECT_EQ(project.header().projectName, sj("既存"));
    EXPECT_EQ(project.folderName(), sj("既存"));
    EXPECT_EQ(project.provenance().identifier, "OPEN-ID");
    EXPECT_TRUE(project.changed().parts);
    ASSERT_TRUE(snapshotExists(kSnapshot1FileName));
    ASSERT_TRUE(snapshotExists(kSnapshot2FileName));
    auto first = base::readFile(programDir.path() / std::string(kSnapshot1FileName));
    auto snapshot = readSnapshot(*first, "1");
    ASSERT_TRUE(snapshot.ok()) << snapshot.error();
    EXPECT_EQ(snapshot->project.partCount(0), 198);
    EXPECT_TRUE(snapshot->flags[2]);
}

TEST_F(ImportCommand, AFileBeyondTheLimitsChangesNothing) {
    openProjectWithParts(5);
    test::writeFile(programDir.path() / "TORIKOMI_1.TMP", "old");
    test::Bytes over;
    // Hand-built order file whose header states 2001 records and which really holds 2001 zeroed
    // records of 404 bytes, followed by the factory name. The resulting error names the file and
    // the number 2000.
    over.str(23, "SHF-PANEL Hchu01.00.01 ").str(100, "").real(0).real(0).i32(0).i32(2001);
    writeOrder("Hachu4_1.dat",
               over.raw(std::string(2001 * 404, '\0')).str(10, sj("アサギ")).i32(0));
    prompter.then(Answer::Yes);
    run();
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[1].kind, MessageKind::Error);
    EXPECT_NE(prompter.asked()[1].text.find("Hachu4_1.dat"), std::string::npos);
    EXPECT_NE(prompter.asked()[1].text.find("2000"), std::string::npos);
    // The rejected file leaves the project, its changed flags and both snapshot files untouched;
    // only choose is recorded.
    EXPECT_EQ(host.calls, std::vector<std::string>{"choose"});
    EXPECT_EQ(project.partCount(0), 5);
    EXPECT_FALSE(project.changed().any());
    EXPECT_FALSE(snapshotExists(kSnapshot1FileName));
    EXPECT_FALSE(snapshotExists(kSnapshot2FileName));
}

} // namespace
} // namespace tavel::import
