// The lifecycle's side of an imported project: open at once, its folder made by the first save.
#include <gtest/gtest.h>

#include "../base/temp_folder.h"
#include "../project/lifecycle_fakes.h"
#include "../project/scripted_prompter.h"
#include "base/sjis.h"
#include "project/lifecycle.h"

namespace tavel::project {
namespace {

using base::sj;

TEST(ImportedProjectLifecycle, OpenWithItsFolderMadeByTheFirstSave) {
    tavel::test::TempFolder data;
    tavel::test::FakeStore store;
    tavel::test::FakeDialogs dialogs;
    tavel::test::FakeHost host;
    tavel::test::ScriptedPrompter prompter;
    Project project;
    dialogs.project = &project;
    Lifecycle lifecycle(project, store, dialogs, host, prompter);
    // The data folder text is CP932 and ends in a slash; the project's folder is made under it.
    project.setDataFolder(base::toCp932(data.path().string() + "/"));
    project.header().projectName = sj("ＡＢＣ邸");
    project.setFolderName("ABC");
    project.setDisplayName(sj("ＡＢＣ邸"));
    project.changed() = {true, true, true};

    // The project opens with no folder yet. The save, category, header and view commands are on,
    // one window opens, and the caption carries the display name.
    lifecycle.showImportedProject();
    EXPECT_TRUE(lifecycle.projectOpen());
    EXPECT_TRUE(lifecycle.folderPending());
    EXPECT_TRUE(host.commands.saveButton && host.commands.categoryButtons &&
                host.commands.headerButton && host.commands.viewMenu);
    EXPECT_EQ(host.windows, std::vector<std::string>{"open 0"});
    EXPECT_EQ(host.caption, "ＫＯＲＶＩシステム  -  ＡＢＣ邸");

    // The first save makes the folder from the display name, not from the folderName set above. It
    // writes the header there and clears every changed flag.
    EXPECT_TRUE(lifecycle.saveProject());
    EXPECT_FALSE(lifecycle.folderPending());
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "ＡＢＣ邸"));
    EXPECT_EQ(project.folderName(), sj("ＡＢＣ邸"));
    EXPECT_TRUE(store.at(data.path() / "ＡＢＣ邸").header.has_value());
    EXPECT_FALSE(project.changed().any());
}

} // namespace
} // namespace tavel::project
