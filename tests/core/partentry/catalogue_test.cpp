/*
 * Checks the catalogue text helpers and the table lookups built on them. Splitting, number
 * parsing, load keys and line reading are tested on literal text, and factory names are mapped to
 * a letter and two table file names. The table tests write small files into a FixtureFolder and
 * look them up. Those files share one layout: blocks whose first line is a type or group line,
 * each ended by a "*," line, with two such lines in a row ending the table.
 */
#include "partentry/catalogue.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "fixture_folder.h"
#include "partentry/catalogue_text.h"

namespace tavel::partentry {
namespace {

using base::sj;
using test::FixtureFolder;

// A field is taken only when a comma follows it, trimmed of blanks; the last flag lets just the
// final slot end at the line's end, so "4000" fills slot 4 while "100" in "800,100" stays empty.
TEST(CatalogueText, FieldCountsOnlyWhenACommaFollowsIt) {
    std::string_view f[5];
    splitFields(" 800 , 100,3000,600,4000", f, 5, true);
    EXPECT_EQ(f[0], "800");
    EXPECT_EQ(f[1], "100");
    EXPECT_EQ(f[4], "4000");

    // Fields beyond the slot count are ignored.
    splitFields("0001,V,100,0,0,3,0,T16", f, 5, false);
    EXPECT_EQ(f[3], "0");
    EXPECT_EQ(f[4], "0");
    std::string_view eight[8];
    splitFields("0001,V,100,0,0,3,0,T16", eight, 8, false);
    EXPECT_EQ(eight[6], "0");
    EXPECT_EQ(eight[7], "") << "a type line's last field needs its comma";
    splitFields("800,100", f, 5, true);
    EXPECT_EQ(f[1], "") << "a middle field without a comma is not taken";
    EXPECT_EQ(f[4], "");

    EXPECT_EQ(firstField(" * ,"), "*");
    EXPECT_EQ(firstField("*"), "") << "a line without a comma has an empty first field";
}

TEST(CatalogueText, NumbersAndLoadKeys) {
    // Blanks and leading zeros are dropped; any other stray character gives 0.
    EXPECT_EQ(numberOf(" 0800 "), 800);
    EXPECT_EQ(numberOf("-800"), -800);
    EXPECT_EQ(numberOf("12a"), 0);
    EXPECT_EQ(numberOf(""), 0);
    // The range of the 32-bit rule fields: at its edges kept, beyond them capped and flagged.
    struct Case {
        const char* text;
        std::int64_t value;
        bool capped;
    } edges[] = {
        {"2147483647", 2147483647, false},   {"-2147483648", -2147483648LL, false},
        {"2147483648", 2147483647, true},    {"-2147483649", -2147483648LL, true},
        {"4294967396", 2147483647, true},    {"123456789012345678901234567890", 2147483647, true},
        {"99999999999999999999x", 0, false},
    };
    // Text that is not a number gives 0 and is not flagged even when its digits overflow, as the
    // last case shows.
    for (const auto& e : edges) {
        EXPECT_EQ(tableNumber(e.text).value, e.value) << e.text;
        EXPECT_EQ(tableNumber(e.text).capped, e.capped) << e.text;
    }
    // Load keys are the number rewritten without leading zeros, with 0 for empty or non-numeric
    // text; the negative form always carries exactly one minus, so "-0800" becomes "-800" and not
    // a double sign.
    EXPECT_EQ(loadKey("0800"), "800");
    EXPECT_EQ(loadKey(""), "0");
    EXPECT_EQ(loadKey("abc"), "0");
    EXPECT_EQ(negativeLoadKey("0"), "-0");
    EXPECT_EQ(negativeLoadKey(""), "-0");
    EXPECT_EQ(negativeLoadKey("800"), "-800");
    EXPECT_EQ(negativeLoadKey("-0800"), "-800");
}

TEST(CatalogueText, LinesEndInCrLfLfOrCr) {
    // A lone CR ends a line just as CRLF and LF do, and the last line needs no ending.
    TextLines lines(std::string("a,\r\nb,\nc,\rd,"));
    std::string_view line;
    std::string seen;
    while (lines.next(line))
        seen += std::string(line) + "|";
    EXPECT_EQ(seen, "a,|b,|c,|d,|");
}

// Names must match exactly: a trailing blank or an empty name gives no letter and falls back to
// NPANEL.DAT and CPANEL.DAT.
TEST(FactoryCatalogue, LetterAndFilesByFactoryName) {
    struct Case {
        const char* name;
        const char* letter;
        const char* panels;
        const char* corners;
    } cases[] = {
        {"アサギ", "K", "NPANEL.DAT", "CPANEL.DAT"},
        {"ミヤビ", "N", "NPANEL.DAT", "CPANEL.DAT"},
        {"ナギ", "C", "NPANEL4.DAT", "CPANEL2.DAT"},
        {"ツバキ", "Q", "NPANEL2.DAT", "CPANEL2.DAT"},
        {"コハク", "O", "NPANEL3.DAT", "CPANEL3.DAT"},
        {"ナギ ", "", "NPANEL.DAT", "CPANEL.DAT"},
        {"", "", "NPANEL.DAT", "CPANEL.DAT"},
    };
    for (const auto& c : cases) {
        FactoryCatalogue f = factoryCatalogue(sj(c.name));
        EXPECT_EQ(f.letter, c.letter) << c.name;
        EXPECT_EQ(f.panelTypeTable, c.panels) << c.name;
        EXPECT_EQ(f.cornerTypeTable, c.corners) << c.name;
    }
}

// Only the first line of each block is a type line; the second block, with its blanks and a
// thickness of 0100, still matches 100, so its fields win over the third block's, while the code
// must match as written and a missing table finds nothing.
TEST(PanelTypeTable, FirstMatchingTypeLineAfterSkippedBlocks) {
    FixtureFolder dir;
    auto table = dir.write("NPANEL.DAT", "0001,V,100,1,0,3,0,T16,\n"
                                         "further,line,of,the,block,\n"
                                         "*,\n"
                                         " 0001 , H , 0100 ,2,x,2,1,NN,\n"
                                         "*,\n"
                                         "0001,H,100,3,x,4,0,T2,\n"
                                         "*,\n"
                                         "*,\n"
                                         "0002,V,100,0,0,3,0,T16,\n");
    auto h = findPanelType(table, "0001", 'H', "100");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->reversalValue, "2");
    EXPECT_EQ(h->anchorMode, "2");
    EXPECT_EQ(h->fashionFlag, "1");
    EXPECT_EQ(h->jointType, "NN");

    EXPECT_TRUE(findPanelType(table, "0001", 'V', "100"));
    EXPECT_FALSE(findPanelType(table, "0001", 'V', "120"));
    EXPECT_FALSE(findPanelType(table, "001", 'V', "100"));
    EXPECT_FALSE(findPanelType(table, "0002", 'V', "100")) << "behind the end mark";
    EXPECT_FALSE(findPanelType(dir.path() / "NPANEL2.DAT", "0001", 'V', "100"));
}

// A bare "*" is an ordinary line, so the 0003 line stays inside the first block and is never read
// as a type line.
TEST(PanelTypeTable, SeparatorWithoutCommaNeverEndsABlock) {
    FixtureFolder dir;
    auto table = dir.write("NPANEL.DAT", "0001,V,100,0,0,3,0,T16,\n"
                                         "*\n"
                                         "0003,V,120,0,0,3,1,T16,\n"
                                         "*\n");
    EXPECT_TRUE(findPanelType(table, "0001", 'V', "100"));
    EXPECT_FALSE(findPanelType(table, "0003", 'V', "120"));
}

// Eighteen values in one line, the last with no comma before the line end; a missing file gives no
// rules.
TEST(FixedRuleLine, EighteenValuesTheLastMayEndTheLine) {
    FixtureFolder dir;
    auto file = dir.write("BJPANEL.DAT",
                          "6000,600,10,600,300,10,2400,400,300,600,80,50,10,2,5,300,100,60\n");
    auto rules = readFixedRules(file);
    ASSERT_TRUE(rules);
    EXPECT_EQ((*rules)[FixedRules::MaxLength], "6000");
    EXPECT_EQ((*rules)[FixedRules::BorderVariable], "2");
    EXPECT_EQ((*rules)[FixedRules::MinPitchLessBorder], "60");
    EXPECT_FALSE(readFixedRules(dir.path() / "missing.DAT"));
}

// A block matches on code, shape and thickness in its type line and on a load line whose first two
// values are the given pair; 2400,1600 picks the second load line of the second block.
TEST(CornerTypeTable, LoadLineOfTheMatchingBlock) {
    FixtureFolder dir;
    auto table =
        dir.write("CPANEL.DAT", "0243,L,120,0,0,3,0,T16,\n"
                                "2400,1600,3000,600,600,150,1800,400,300,500,80,1,100,900\n"
                                "*,\n"
                                "0243,L,100,0,0,2,1,NN,\n"
                                "2000,0,2500,600,600,150,1500,400,300,500,80,0,0,0,\n"
                                "2400,1600,2800,600,450,150,1700,400,300,500,80,2,150,850,\n"
                                "*,\n"
                                "0243,L,100,0,0,4,0,T2,\n"
                                "3000,0,2600,600,600,150,1500,400,300,500,80,0,0,0,\n"
                                "*,\n"
                                "*,\n");
    auto hit = findCornerType(table, "0243", 'L', "100", 2400, 1600);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->type.anchorMode, "2");
    EXPECT_EQ(hit->load[CornerLoadLine::MaxLength], "2800");
    EXPECT_EQ(hit->load[CornerLoadLine::AnchorBandMax], "850");

    // A block without a matching load line does not end the search.
    auto next = findCornerType(table, "0243", 'L', "100", 3000, 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->type.jointType, "T2");

    // The loads of another thickness's block are not used.
    EXPECT_FALSE(findCornerType(table, "0243", 'L', "100", 2400, 0));
    // The first block's load line ends without a comma, yet its last value, 900, is still read.
    auto lastField = findCornerType(table, "0243", 'L', "120", 2400, 1600);
    ASSERT_TRUE(lastField);
    EXPECT_EQ(lastField->load[CornerLoadLine::AnchorBandMax], "900");
}

// A group starts with a name and fashion code, then rule lines whose first value is the thickness
// compared as a number, so 0120 matches 120; the code is read even without its trailing comma, a
// name prefix does not match, and ZZ-1 lies past the end mark.
TEST(FashionTable, GroupByExactNameThenThicknessAsNumber) {
    FixtureFolder dir;
    auto table = dir.write("FASHION.DAT", "YA-101,F101,\n"
                                          "100,600,300,10,1,150,50,5,1,300,600,100,\n"
                                          "*,\n"
                                          "MA-201,F201\n"
                                          "100,600,350,10,1,200,60,10,1,350,600,120\n"
                                          "0120,590,400,5,2,210,70,10,2,360,610,130,\n"
                                          "*,\n"
                                          "*,\n"
                                          "ZZ-1,FZ,\n");
    auto rules = findFashionRules(table, sj("MA-201"), "120");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->fashionCode, "F201");
    EXPECT_EQ((*rules)[FashionRules::MaxWidth], "590");
    EXPECT_EQ((*rules)[FashionRules::BorderMode], "2");
    EXPECT_EQ((*rules)[FashionRules::MinPitchLessBorder], "130");

    // The 100 line's last value has no comma after it and is still read.
    auto last = findFashionRules(table, sj("MA-201"), "100");
    ASSERT_TRUE(last);
    EXPECT_EQ((*last)[FashionRules::MinPitchLessBorder], "120");

    EXPECT_FALSE(findFashionRules(table, sj("MA-20"), "100"));
    EXPECT_FALSE(findFashionRules(table, sj("YA-101"), "150"));
    EXPECT_FALSE(findFashionRules(table, sj("ZZ-1"), "100"));
}

TEST(FashionTable, JapaneseTypeNamesCompareAsCp932Text) {
    FixtureFolder dir;
    auto table = dir.write("CFASHION.DAT", "ミストラ溝,ZM01,\n"
                                           "120,600,300,10,1,150,50,5,1,300,600,100,\n"
                                           "*,\n");
    // The type name is passed through sj, and the lookup is expected to find the block written
    // under the same name.
    auto rules = findFashionRules(table, sj("ミストラ溝"), "120");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->fashionCode, "ZM01");
}

} // namespace
} // namespace tavel::partentry
