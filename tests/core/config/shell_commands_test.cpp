/*
 * Checks the shell's fixed tables and small helpers: the tag-to-command table, which categories
 * have list windows, the reception calendar chosen from a factory and a dealer office code, print
 * targets, the map-export section written into an INI file, label texts and the loading of
 * libraries beside the program. Japanese literals go through sj so they match the CP932 bytes the
 * code under test compares. The receptionCalendar test hands its sources in as callbacks and
 * counts the calls, which pins down which inputs each branch may read.
 */
#include "config/shell_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "base/ini.h"
#include "base/sjis.h"
#include "core/config/config_test_util.h"

namespace tavel::config {
namespace {

using base::sj;

// Tags come in blocks of hundreds (0-4, 100-113, 200-204, 300-302) and each must resolve to its
// command and category. A category of -1 goes with commands that open no category, while the five
// OpenCategory tags carry categories 0, 1, 3, 4 and 6.
TEST(ShellCommands, EveryDocumentedTagHasOneCommand) {
    struct Case {
        int tag;
        Command command;
        int category;
    };
    using C = Command;
    const Case cases[] = {
        {0, C::JobManagement, -1},
        {1, C::ProjectWork, -1},
        {2, C::NetworkMode, -1},
        {3, C::SettingsMode, -1},
        {4, C::Quit, -1},
        {100, C::NewProject, -1},
        {101, C::OpenProject, -1},
        {102, C::SaveProject, -1},
        {103, C::ImportDrawing, -1},
        {104, C::Print, -1},
        {105, C::AmountList, -1},
        {106, C::ProjectHeader, -1},
        {107, C::Dealer, -1},
        {108, C::OpenCategory, 0},
        {109, C::OpenCategory, 1},
        {110, C::OpenCategory, 3},
        {111, C::OpenCategory, 4},
        {112, C::OpenCategory, 6},
        {113, C::TileWindows, -1},
        {200, C::Send, -1},
        {201, C::GroupWebPage, -1},
        {202, C::ReceptionCalendar, -1},
        {203, C::SendHistory, -1},
        {204, C::WebChange, -1},
        {300, C::EnvironmentSettings, -1},
        {301, C::ControlPanel, -1},
        {302, C::UnitPrices, -1},
    };
    for (const Case& c : cases) {
        auto entry = commandOfTag(c.tag);
        ASSERT_TRUE(entry) << c.tag;
        EXPECT_EQ(entry->command, c.command) << c.tag;
        EXPECT_EQ(entry->category, c.category) << c.tag;
    }
    // Comparing the table size with the case count makes the list exhaustive: a table entry added
    // without a case here fails.
    EXPECT_EQ(commandTable().size(), std::size(cases));
    // Values one before a block or one past its end, such as 114 and 205, must find nothing.
    for (int unknown : {-1, 5, 99, 114, 205, 303})
        EXPECT_FALSE(commandOfTag(unknown)) << unknown;
}

// Scanning -1 to 8 must find exactly the categories that the OpenCategory tags 108-112 open.
TEST(ShellCommands, ListWindowCategories) {
    std::set<int> with;
    for (int n = -1; n <= 8; ++n)
        if (hasListWindow(n))
            with.insert(n);
    EXPECT_EQ(with, (std::set<int>{0, 1, 3, 4, 6}));
}

// For every factory name but one the office code makes no difference. For that one, codes 71-73
// give 7, 74 gives 5, and 75 or an empty code give 6. "72 " with a trailing space still gives 7,
// and an empty or unlisted name with code 71 gives 1.
TEST(ReceptionCalendar, ByProjectFactoryAndOfficeCode) {
    struct Case {
        const char* factory;
        const char* office;
        int calendar;
    };
    const Case cases[] = {
        {"アサギ", "71", 1}, {"ナギ", "", 2},     {"コハク", "74", 4},  {"ツバキ", "", 5},
        {"ミヤビ", "71", 7}, {"ミヤビ", "72", 7}, {"ミヤビ", "73", 7},  {"ミヤビ", "74", 5},
        {"ミヤビ", "75", 6}, {"ミヤビ", "", 6},   {"ミヤビ", "72 ", 7}, {"", "71", 1},
        {"東京", "71", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendarForProject(sj(c.factory), c.office), c.calendar)
            << c.factory << " " << c.office;
}

// Here the factory is the current factory number, and its table is not the name-based one: factory
// 3 with code 74 gives 7, whereas the name-based case with 74 above gives 5.
TEST(ReceptionCalendar, ByCurrentFactoryWithoutDealerFile) {
    EXPECT_EQ(calendarForFactory(1, "71"), 1);
    EXPECT_EQ(calendarForFactory(2, "74"), 2);
    EXPECT_EQ(calendarForFactory(3, "71"), 7);
    EXPECT_EQ(calendarForFactory(3, "74"), 7);
    EXPECT_EQ(calendarForFactory(3, "75"), 6);
    EXPECT_EQ(calendarForFactory(3, ""), 6);
    EXPECT_EQ(calendarForFactory(4, "71"), 4);
    EXPECT_EQ(calendarForFactory(5, ""), 5);
}

// There are three branches. A dealer file without an open project gives no calendar and reads
// nothing. An open project with a dealer file uses the project's factory name and office code (74,
// giving 5) and never touches the master. With no dealer file, the current factory and the first
// master office code are used (3 with 72 gives 7), and the project is not read.
TEST(ReceptionCalendar, BranchesReadOnlyWhatTheyNeed) {
    int projectReads = 0, masterReads = 0;
    ReceptionSources s;
    s.currentFactory = 3;
    s.projectFactoryName = [&] {
        ++projectReads;
        return sj("ミヤビ");
    };
    s.projectDealerOfficeCode = [&] {
        ++projectReads;
        return std::string("74");
    };
    s.firstMasterDealerOfficeCode = [&] {
        ++masterReads;
        return std::string("72");
    };

    s.dealerFileExists = true;
    s.projectOpen = false;
    EXPECT_FALSE(receptionCalendar(s));
    EXPECT_EQ(projectReads + masterReads, 0);

    s.projectOpen = true;
    EXPECT_EQ(receptionCalendar(s), 5);
    EXPECT_EQ(masterReads, 0);

    s.dealerFileExists = false;
    // Resetting here makes the zero check below cover only the third call; masterReads is still 0
    // from the earlier calls, so 1 means exactly one master read.
    projectReads = 0;
    EXPECT_EQ(receptionCalendar(s), 7);
    EXPECT_EQ(projectReads, 0);
    EXPECT_EQ(masterReads, 1);
}

// Kinds 0 and 1 pass the second argument through as the window tag. Kinds 2 to 5 use the fixed
// tags 10, 11, 13 and 12, with 4 and 5 in reverse order. Kind 6 exports the map and kind 7 does
// nothing.
TEST(PrintTarget, WindowTagOfEachKind) {
    EXPECT_EQ(printTargetOf(0, 3).windowTag, 3);
    EXPECT_EQ(printTargetOf(1, 6).windowTag, 6);
    EXPECT_EQ(printTargetOf(2, 0).windowTag, 10);
    EXPECT_EQ(printTargetOf(3, 0).windowTag, 11);
    EXPECT_EQ(printTargetOf(4, 0).windowTag, 13);
    EXPECT_EQ(printTargetOf(5, 0).windowTag, 12);
    EXPECT_EQ(printTargetOf(5, 0).kind, PrintTarget::Window);
    EXPECT_EQ(printTargetOf(6, 0).kind, PrintTarget::MapExport);
    EXPECT_EQ(printTargetOf(7, 0).kind, PrintTarget::Nothing);
}

// The fields run code, store name, dealer name, the name written to ANS, phone, postal code,
// project name and place. A store name made only of full- and half-width spaces counts as blank,
// so DIR takes the dealer name. The existing section "Other" must survive the write.
TEST(MapExport, WritesSectionWithStoreOrDealerName) {
    test::TempFolder tmp;
    const auto file = tmp.path() / "Sitemap.Ini";
    test::writeBytes(file, "[Other]\r\nA=1\r\n");
    MapExportFields f{"D001",         sj("　 "),  sj("山田建材"), sj("佐藤"),
                      "03-1234-5678", "100-0001", sj("青葉邸"),   sj("千代田区1-1")};
    ASSERT_TRUE(writeMapExport(file, f).ok());
    base::IniFile ini(file);
    EXPECT_EQ(ini.readString("KORVI_MAP", "CODE"), "D001");
    EXPECT_EQ(ini.readString("KORVI_MAP", "DIR"), sj("山田建材")); // blank store name
    EXPECT_EQ(ini.readString("KORVI_MAP", "ANS"), sj("佐藤"));
    EXPECT_EQ(ini.readString("KORVI_MAP", "TEL"), "03-1234-5678");
    EXPECT_EQ(ini.readString("KORVI_MAP", "ZIPCODE"), "100-0001");
    EXPECT_EQ(ini.readString("KORVI_MAP", "BUKKEN"), sj("青葉邸"));
    EXPECT_EQ(ini.readString("KORVI_MAP", "BASYO"), sj("千代田区1-1"));
    EXPECT_EQ(ini.readString("Other", "A"), "1");

    // A second write into the same file replaces DIR once a non-blank store name is set.
    f.storeName = sj("川口店");
    ASSERT_TRUE(writeMapExport(file, f).ok());
    EXPECT_EQ(base::IniFile(file).readString("KORVI_MAP", "DIR"), sj("川口店"));
}

// versionLabel pads with three spaces, and dateLabel zero-pads month and day (3 and 9 become 03
// and 09). makerPdfFolder climbs two levels, from /opt/a/b/c to /opt/a, before appending its fixed
// subpath.
TEST(ShellLabels, VersionAndDate) {
    EXPECT_EQ(versionLabel("1.0.0.0"), "   Ver.1.0.0.0");
    EXPECT_EQ(dateLabel(2024, 3, 9), " 2024/03/09版");
    EXPECT_EQ(splashVersion("1.2.3.4"), "Version 1.2.3.4");
    EXPECT_EQ(makerPdfFolder("/opt/a/b/c"),
              std::filesystem::path("/opt/a/SOREA/panel/ＰＤＦフォルダ"));
    EXPECT_EQ(orderFormFiles().size(), 9u);
    EXPECT_EQ(orderFormFiles()[0], "ソレア注文書.pdf");
}

} // namespace
} // namespace tavel::config

#include "config/sibling_library.h"

namespace tavel::config {
namespace {

// The extension is matched without regard to case and replaced by .so, and the bare name is tried
// before the lib-prefixed one.
TEST(SiblingLibrary, DocumentedNamesBecomeSharedLibraries) {
    const auto files = libraryCandidates("/opt/t", "Postool.Dll");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], std::filesystem::path("/opt/t/Postool.so"));
    EXPECT_EQ(files[1], std::filesystem::path("/opt/t/libPostool.so"));
    EXPECT_EQ(libraryCandidates("/opt/t", "Histview.dll")[0],
              std::filesystem::path("/opt/t/Histview.so"));
}

// A file that is not a shared library and a folder that does not exist both leave loaded() false,
// without the construction failing.
TEST(SiblingLibrary, AFileThatIsNoLibraryOrNoFileLoadsNothing) {
    test::TempFolder tmp;
    test::writeBytes(tmp.path() / "Histview.so", "not a library");
    EXPECT_FALSE(SiblingLibrary(tmp.path(), "Histview.dll").loaded());
    EXPECT_FALSE(SiblingLibrary("/nonexistent", "Histview.dll").loaded());
}

TEST(SiblingLibrary, MissingLibraryMessageNamesTheLibrary) {
    // The extension comes out upper case whether it was given as .Dll or left out.
    EXPECT_EQ(missingLibraryMessage("Postool.Dll"), "Postool.DLLがありません。");
    EXPECT_EQ(missingLibraryMessage("Dbtool"), "Dbtool.DLLがありません。");
}

} // namespace
} // namespace tavel::config
