/*
 * Checks how drawing order files are recognized by name, listed per project folder and per file,
 * and turned into an import selection. Each project folder under a temporary root gets a 発注
 * subfolder of order files built from test bytes and tagged with a factory name. The tests show
 * which files each step keeps or drops for a factory, and how an order file's link to a fittings
 * file is confirmed from both ends.
 */
#include "import/import_choice.h"

#include <gtest/gtest.h>

#include "../base/temp_folder.h"
#include "base/sjis.h"
#include "drawing_bytes.h"

namespace tavel::import {
namespace {

using base::sj;
using test::OrderLine;

// Prefix and extension match regardless of case. A missing or non-digit number after the
// underscore, an unlisted prefix such as Dairi4_, or a name with no extension all give nullopt.
TEST(DrawingFileNames, KindAndNumber) {
    struct Case {
        const char* name;
        std::optional<DrawingFileName> parsed;
    } cases[] = {
        {"Hachu4_12.dat", DrawingFileName{ImportKind::Wall, 12}},
        {"hachu4_3.DAT", DrawingFileName{ImportKind::Wall, 3}},
        {"YHachu4_7.dat", DrawingFileName{ImportKind::Floor, 7}},
        {"KanaSyu4_2.Dat", DrawingFileName{ImportKind::Fittings, 2}},
        {"Dairi4_1.dat", std::nullopt},
        {"Hachu4_x.dat", std::nullopt},
        {"Hachu4_.dat", std::nullopt},
        {"Hachu", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDrawingFileName(c.name), c.parsed) << c.name;
}

// Fixture with a fresh temporary root per test; each project is a subfolder whose order files live
// in its 発注 subfolder.
class DrawingFolder : public ::testing::Test {
protected:
    std::filesystem::path project(const std::string& name) const { return folder.path() / name; }
    void write(const std::string& project, const std::string& name, const std::string& bytes) {
        test::writeFile(folder.path() / project / "発注" / name, bytes);
    }
    // Builds a one-line order file for the given factory; link is the fittings file number the
    // order file names, and 0 is used where no fittings file is linked.
    static std::string order(std::string_view factory, int link, std::string_view title = "wall") {
        return test::orderFile({OrderLine{}}, factory, link, "01.00.01 ", title);
    }
    // Builds a one-line fittings file whose back value names the order file number it belongs to.
    static std::string fittings(std::string_view factory, int back) {
        return test::fittingsFile({test::fittingLine("K", "金物", 1000, 0, true)}, factory, back);
    }

    tavel::test::TempFolder folder;
};

// A and B qualify for panels because each holds a Hachu4_ or YHachu4_ file of アサギ. D has only a
// Dairi4_ file and E's file is unreadable, so neither is listed. Only A has a Dairi4.dat, and B's
// project number column stays empty.
TEST_F(DrawingFolder, ProjectsOfTheFactoryWithTheirNumber) {
    write("A", "Hachu4_1.dat", order("アサギ", 0));
    write("A", "KanaSyu4_1.dat", fittings("ミヤビ", 1));
    test::writeFile(project("A") / "Dairi4.dat", test::DrawingHeaderFields{}.bytes());
    write("B", "YHachu4_1.dat", order("ミヤビ", 0));
    write("B", "yhachu4_2.DAT", order("アサギ", 0));
    write("C", "KanaSyu4_1.dat", fittings("アサギ", 1));
    write("D", "Dairi4_1.dat", test::DrawingHeaderFields{}.bytes());
    write("E", "Hachu4_1.dat", "garbage");

    auto panels = drawingProjectRows(folder.path(), sj("アサギ"), true);
    ASSERT_TRUE(panels.ok()) << panels.error();
    ASSERT_EQ(panels->size(), 2u);
    EXPECT_EQ((*panels)[0].columns, (std::array<std::string, 6>{"0001", "A", "", "", " 12 ", "A"}));
    EXPECT_EQ((*panels)[1].text(project::kNameColumn), "B");
    EXPECT_EQ((*panels)[1].text(project::kProjectNumberColumn), "");

    // With panels false only fittings files count, so C is the single project and A drops out
    // because its fittings file is ミヤビ's. A missing root gives an error rather than an empty list.
    auto fittingRows = drawingProjectRows(folder.path(), sj("アサギ"), false);
    ASSERT_EQ(fittingRows->size(), 1u);
    EXPECT_EQ((*fittingRows)[0].folderName(), "C");
    EXPECT_FALSE(drawingProjectRows(folder.path() / "missing", sj("アサギ"), true).ok());
}

TEST_F(DrawingFolder, OrderFilesOfTheFactory) {
    write("A", "Hachu4_1.dat", order("アサギ", 0, "一階"));
    write("A", "Hachu4_3.dat", order("ミヤビ", 0));
    write("A", "YHachu4_2.dat", order("アサギ", 0, "床"));
    write("A", "Dairi4_1.dat", test::DrawingHeaderFields{}.bytes());
    write("A", "KanaSyu4_1.dat", fittings("アサギ", 1));
    // Only アサギ's panel files are kept: Hachu4_3 belongs to ミヤビ, and the Dairi4_ and KanaSyu4_
    // files are skipped. The number is right-aligned to four characters, so 1 becomes three spaces
    // then 1.
    const auto rows = orderFileRows(project("A"), sj("アサギ"), true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (OrderFileRow{"   1", sj("一階"), "2007/04/06 06:00", "2007/04/05 12:00",
                                     "Hachu4_1.dat"}));
    EXPECT_EQ(rows[1].number, "   2");
    EXPECT_EQ(rows[1].fileName, "YHachu4_2.dat");
    // With panels false the same folder yields just its fittings file.
    const auto fittingRows = orderFileRows(project("A"), sj("アサギ"), false);
    ASSERT_EQ(fittingRows.size(), 1u);
    EXPECT_EQ(fittingRows[0].fileName, "KanaSyu4_1.dat");
}

// Each order file names a fittings number, and each fittings file names its order number back.
// Both is chosen only when the two agree, e.g. Hachu4_1 names 2 and KanaSyu4_2 names 1. A wrong
// back link (9 instead of 3), an unreadable fittings file or a missing one each fall back to
// PanelsOnly with fittings number 0.
TEST_F(DrawingFolder, TheFittingsLinkIsCheckedBothWays) {
    write("A", "Hachu4_1.dat", order("アサギ", 2));
    write("A", "KanaSyu4_2.Dat", fittings("アサギ", 1));
    write("A", "Hachu4_3.dat", order("アサギ", 4));
    write("A", "KanaSyu4_4.dat", fittings("アサギ", 9)); // belongs to another order file
    write("A", "Hachu4_5.dat", order("アサギ", 6));
    write("A", "KanaSyu4_6.dat", "not a fittings file");
    write("A", "Hachu4_7.dat", order("アサギ", 8)); // no such fittings file
    struct Case {
        const char* file;
        bool alsoFittings;
        ImportKind kind;
        int order, fittings;
        ImportWhat what;
    } cases[] = {
        {"Hachu4_1.dat", true, ImportKind::Wall, 1, 2, ImportWhat::Both},
        {"Hachu4_1.dat", false, ImportKind::Wall, 1, 0, ImportWhat::PanelsOnly},
        {"Hachu4_3.dat", true, ImportKind::Wall, 3, 0, ImportWhat::PanelsOnly},
        {"Hachu4_5.dat", true, ImportKind::Wall, 5, 0, ImportWhat::PanelsOnly},
        {"Hachu4_7.dat", true, ImportKind::Wall, 7, 0, ImportWhat::PanelsOnly},
        {"YHachu4_1.dat", true, ImportKind::Floor, 1, 0, ImportWhat::PanelsOnly},
        {"KanaSyu4_2.Dat", true, ImportKind::Fittings, 0, 2, ImportWhat::FittingsOnly},
    };
    // YHachu4_1.dat is never written here, yet a Floor selection is still returned. Picking the
    // fittings file itself gives FittingsOnly with order number 0, and alsoFittings false skips
    // the link and gives PanelsOnly.
    for (const Case& c : cases) {
        auto s = chooseOrderFile(project("A"), "A", c.file, c.alsoFittings);
        ASSERT_TRUE(s) << c.file;
        EXPECT_EQ(s->kind, c.kind) << c.file;
        EXPECT_EQ(s->orderFileNumber, c.order) << c.file;
        EXPECT_EQ(s->fittingsFileNumber, c.fittings) << c.file;
        EXPECT_EQ(s->what, c.what) << c.file;
        EXPECT_EQ(s->drawingProject, project("A"));
        EXPECT_EQ(s->projectFolderName, "A");
    }
    // A name that parses to no kind gives no selection.
    EXPECT_FALSE(chooseOrderFile(project("A"), "A", "Dairi4_1.dat", true));
}

} // namespace
} // namespace tavel::import
