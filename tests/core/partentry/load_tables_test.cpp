/*
 * Tests the load-table lookups of the part entry. They check reading CSV rows keyed by load and
 * thickness, choosing table file names from factory letter, product code and use letter, and
 * reducing the matched rows to a "a,b,c" span text or a single verdict sign. Each test builds its
 * own FixtureFolder, writes tables under db/ and calls the lookups with a LoadQuery from query().
 * Tables are read from disk at every call, so a test may rewrite or delete a file between lookups
 * and see the change. Results are compared through text(), which holds either three numbers or one
 * of "+", "-" and "0".
 */
#include "partentry/load_tables.h"

#include <gtest/gtest.h>

#include "fixture_folder.h"
#include "partentry/catalogue_text.h"

namespace tavel::partentry {
namespace {

using test::FixtureFolder;

// Packs the arguments in LoadQuery field order. The fixed load defaults to empty because only the
// floor and roof lookups here pass one.
LoadQuery query(const char* letter, const char* code, char use, const char* thickness,
                const char* positive, const char* negative, const char* fixed = "") {
    return LoadQuery{letter, code, use, thickness, positive, negative, fixed};
}

// The first two keys are compared as whole numbers after trimming: " 800 " and " 100 " in the
// table match "800" and " 100 ". A trailing comma after the last value still leaves c as 4500.
TEST(LoadTableRowSearch, KeysAsWholeNumbersAndTrimmedText) {
    FixtureFolder dir;
    auto table = dir.write("db/P_p.csv", "700,100,3200,650,4200\n"
                                         " 800 , 100 ,3000,600,4000\n"
                                         "800,120,3500,700,4500,\n");
    LoadRow row = searchLoadTable(table, "800", " 100 ");
    EXPECT_TRUE(row.tableFound && row.matched);
    EXPECT_EQ(row.a, "3000");
    EXPECT_EQ(row.b, "600");
    EXPECT_EQ(row.c, "4000");
    // loadKey turns "0800" into a key that finds the 800 row, so leading zeros go before the
    // search.
    EXPECT_EQ(searchLoadTable(table, loadKey("0800"), "100").a, "3000");
    EXPECT_EQ(searchLoadTable(table, "800", "120").c, "4500");

    LoadRow none = searchLoadTable(table, "900", "100");
    EXPECT_FALSE(none.matched);
    // A readable table with no matching row gives "0" for each value, so the three together read
    // "000".
    EXPECT_EQ(none.a + none.b + none.c, "000");

    LoadRow missing = searchLoadTable(dir.path() / "db/none.csv", "800", "100");
    EXPECT_FALSE(missing.tableFound);
    // A missing file gives empty values instead, which is how callers tell "no table" from "no
    // row".
    EXPECT_EQ(missing.a + missing.b + missing.c, "");
}

// Nothing is cached: the second lookup sees the rewritten a of 2500, and after removal tableFound
// turns false.
TEST(LoadTableRowSearch, TablesAreReadFreshAtEachLookup) {
    FixtureFolder dir;
    auto table = dir.write("db/P_p.csv", "800,100,3000,600,4000\n");
    EXPECT_EQ(searchLoadTable(table, "800", "100").a, "3000");
    dir.write("db/P_p.csv", "800,100,2500,600,4000\n");
    EXPECT_EQ(searchLoadTable(table, "800", "100").a, "2500");
    std::filesystem::remove(table);
    EXPECT_FALSE(searchLoadTable(table, "800", "100").tableFound);
}

// The code decides before the letter in several rows: K 0006 reads the CQ tables like Q 0001. An
// empty letter with H reads the KN tables like K. Q 0057 H reads the KN slab-light tables, and
// 0099 falls back to the plain P_p/P_m pair.
TEST(LoadTableChoice, WallTablesByCodeUseAndFactory) {
    struct Case {
        const char* letter;
        const char* code;
        char use;
        const char* positive;
        const char* negative;
    } cases[] = {
        {"K", "0099", 'V', "P_p.csv", "P_m.csv"},
        {"Q", "0001", 'V', "P_CQ_hp.csv", "P_CQ_hm.csv"},
        {"K", "0002", 'V', "P_KN_hp.csv", "P_KN_hm.csv"},
        {"", "0001", 'H', "P_KN_hp.csv", "P_KN_hm.csv"},
        {"N", "0004", 'V', "Pf_hp.csv", "Pf_hm.csv"},
        {"O", "0005", 'H', "Pai_hp.csv", "Pai_hm.csv"},
        {"K", "0006", 'V', "P_CQ_hp.csv", "P_CQ_hm.csv"},
        {"C", "0041", 'V', "FC_p.csv", "FC_m.csv"},
        {"Q", "0611", 'V', "3D_CQ_vp.csv", "3D_CQ_vm.csv"},
        {"Q", "0016", 'H', "3D_CQ_hp.csv", "3D_CQ_hm.csv"},
        {"K", "0012", 'H', "3D_KN_hp.csv", "3D_KN_hm.csv"},
        {"Q", "0013", 'V', "3Df_Q_vp.csv", "3Df_Q_vm.csv"},
        {"O", "0014", 'H', "3Df_KN_hp.csv", "3Df_KN_hm.csv"},
        {"K", "0015", 'H', "3Da_hp.csv", "3Da_hm.csv"},
        {"K", "0018", 'H', "3Dt_vp.csv", "3Dt_vm.csv"},
        {"K", "0051", 'H', "SL_KN_vp.csv", "SL_KN_vm.csv"},
        {"Q", "0052", 'H', "SL_Q_vp.csv", "SL_Q_vm.csv"},
        {"", "0051", 'V', "SL_KN_vp.csv", "SL_KN_vm.csv"},
        {"Q", "0057", 'H', "SL_KN_vp.csv", "SL_KN_vm.csv"},
        {"K", "0019", 'H', "dmado_vp.csv", "dmado_vm.csv"},
        {"K", "0026", 'H', "PA_hp.csv", "PA_hm.csv"},
        {"Q", "0023", 'H', "PAf_Q_hp.csv", "PAf_Q_hm.csv"},
        {"N", "0024", 'V', "PAf_KN_vp.csv", "PAf_KN_vm.csv"},
        {"K", "0025", 'V', "PAa_vp.csv", "PAa_vm.csv"},
        {"K", "0028", 'H', "PAt_vp.csv", "PAt_vm.csv"},
    };
    // The letter, code and use are streamed into the failure text so a broken row of the table
    // names itself.
    for (const auto& c : cases) {
        TablePair t = wallTables(c.letter, c.code, c.use);
        EXPECT_EQ(t.positive, c.positive) << c.letter << " " << c.code << " " << c.use;
        EXPECT_EQ(t.negative, c.negative) << c.letter << " " << c.code << " " << c.use;
    }
}

// Only code 0003 reads P_yuka_G for use G; 0091 and 0011 with G both fall back to P_yuka_F. Only
// 0091 with F reads Rinko_F.
TEST(LoadTableChoice, FloorPartitionAndCornerTables) {
    EXPECT_EQ(floorTable("0003", 'G'), "P_yuka_G.csv");
    EXPECT_EQ(floorTable("0003", 'F'), "P_yuka_F.csv");
    EXPECT_EQ(floorTable("0091", 'F'), "Rinko_F.csv");
    EXPECT_EQ(floorTable("0091", 'G'), "P_yuka_F.csv");
    EXPECT_EQ(floorTable("0011", 'G'), "P_yuka_F.csv");

    // FC_maji needs both code 0041 and letter K or Q; letter O or an empty letter with 0041 gives
    // P_maji. 0016 and 0026 read 3Dh_maji; 0011, 0501 and 0021 read 3D_maji.
    struct Case {
        const char* letter;
        const char* code;
        const char* table;
    } cases[] = {
        {"K", "0001", "P_maji.csv"},   {"K", "0006", "Ph_maji.csv"}, {"K", "0041", "FC_maji.csv"},
        {"Q", "0041", "FC_maji.csv"},  {"O", "0041", "P_maji.csv"},  {"", "0041", "P_maji.csv"},
        {"K", "0016", "3Dh_maji.csv"}, {"K", "0011", "3D_maji.csv"}, {"K", "0501", "3D_maji.csv"},
        {"K", "0026", "3Dh_maji.csv"}, {"K", "0021", "3D_maji.csv"}, {"K", "0061", "BS.csv"},
        {"K", "0091", "P_maji.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(partitionTable(c.letter, c.code), c.table) << c.letter << " " << c.code;

    // Corner tables depend on the code alone, so no letter or use is passed.
    EXPECT_EQ(cornerTables("0371").positive, "mini_p.csv");
    EXPECT_EQ(cornerTables("0243").negative, "Conner_m.csv");
}

// Each positive row is found under its load, 1000, and each negative row under the load with a
// minus sign, -800. Each value is the smaller of the two rows. The third value is the smaller of c
// and the product's length rule. For 0099 V the rule is a + b = 3000 + 600 = 3600, below c = 5000.
TEST(WallLookup, SmallerLimitsThenTheLengthRuleOfTheProduct) {
    FixtureFolder dir;
    dir.write("db/P_p.csv", "1000,100,3000,700,6000\n");
    dir.write("db/P_m.csv", "-800,100,3200,600,5000\n");
    dir.write("db/3D_KN_vp.csv", "1000,100,3000,700,6000\n");
    dir.write("db/3D_KN_vm.csv", "-800,100,3200,600,5000\n");
    dir.write("db/3D_KN_hp.csv", "1000,100,3000,700,6000\n");
    dir.write("db/3D_KN_hm.csv", "-800,100,3200,600,5000\n");

    // a = 3000, b = 600, c = 5000.
    EXPECT_EQ(wallLoad(dir.path(), query("K", "0099", 'V', "100", "1000", "800")).text(),
              "3000,600,3600");
    // Code 0011 with V adds 80: 3000 + 600 + 80 = 3680.
    EXPECT_EQ(wallLoad(dir.path(), query("K", "0011", 'V', "100", "1000", "800")).text(),
              "3000,600,3680");
    // With H the rule is a + 2b: 3000 + 2 × 600 = 4200.
    EXPECT_EQ(wallLoad(dir.path(), query("K", "0011", 'H', "100", "1000", "800")).text(),
              "3000,600,4200");
}

// Spans at and beyond the 32-bit range: every length rule is computed without overflow, and a
// value too large for the 32-bit rule fields is capped with a message naming its table.
TEST(WallLookup, SpansAtTheEdgeOfThirtyTwoBits) {
    struct Case {
        const char* code;
        char use;
        const char* span;
        const char* expected;
        bool capped;
    } cases[] = {
        {"0099", 'V', "2147483647", "2147483647,1,4000", false}, // a + b
        {"0011", 'V', "2147483647", "2147483647,1,4000", false}, // a + b + 80
        {"0011", 'H', "2147483647", "2147483647,1,4000", false}, // a + 2b
        {"0099", 'V', "4294967396", "2147483647,1,4000", true},
        {"0011", 'H', "99999999999999999999", "2147483647,1,4000", true},
    };
    // A new folder per case keeps one span's tables from leaking into the next. Tables are written
    // under all three stems so whichever pair the code and use select exists.
    for (const auto& c : cases) {
        FixtureFolder dir;
        for (const char* stem : {"P_", "3D_KN_v", "3D_KN_h"}) {
            dir.write(std::string("db/") + stem + "p.csv",
                      std::string("1000,100,") + c.span + ",1,4000\n");
            dir.write(std::string("db/") + stem + "m.csv",
                      std::string("-800,100,") + c.span + ",1,4000\n");
        }
        // In every case a ends as 2147483647 and c is 4000, so the rule results, all above 4000,
        // leave 4000 as the third value.
        LoadResult r = wallLoad(dir.path(), query("K", c.code, c.use, "100", "1000", "800"));
        EXPECT_EQ(r.text(), c.expected) << c.code << c.use << " " << c.span;
        if (c.capped) {
            ASSERT_FALSE(r.warnings.empty()) << c.span;
            // The warning must name the positive table and repeat the span exactly as it was
            // written in the file.
            EXPECT_NE(r.warnings.front().find("p.csv"), std::string::npos) << r.warnings.front();
            EXPECT_NE(r.warnings.front().find(c.span), std::string::npos) << r.warnings.front();
        } else {
            EXPECT_TRUE(r.warnings.empty()) << c.span;
        }
    }

    // The roof lookup reads three tables. P_yane_s is keyed by the fixed load 600, P_yane_sp by
    // roofLoadClass(600, 500) = 1500, and P_yane_m by -800. The smallest b across them is 1, and c
    // = 4000 stays below the rule.
    FixtureFolder roof;
    roof.write("db/P_yane_s.csv", "600,100,2147483647,1,4000\n");
    roof.write("db/P_yane_sp.csv", "1500,100,2147483647,2147483647,4000\n");
    roof.write("db/P_yane_m.csv", "-800,100,2147483647,1,4000\n");
    EXPECT_EQ(roofLoad(roof.path(), query("K", "0001", 'R', "100", "500", "800", "600")).text(),
              "2147483647,1,4000");
}

// Rows for 2000 and -1600 exist but hold zeros, which the lookup treats as out of range for that
// side.
TEST(WallLookup, VerdictsForLoadsOutOfRange) {
    FixtureFolder dir;
    dir.write("db/P_p.csv", "1000,100,3000,700,6000\n"
                            "2000,100,0,0,0\n");
    dir.write("db/P_m.csv", "-800,100,3200,600,5000\n"
                            "-1600,100,0,0,0\n");
    auto verdict = [&](const char* positive, const char* negative) {
        return wallLoad(dir.path(), query("K", "0099", 'V', "100", positive, negative)).text();
    };
    // Only the positive row is zero, so the verdict is "+"; a zero negative row alone gives "-",
    // and both give "0".
    EXPECT_EQ(verdict("2000", "800"), "+");
    EXPECT_EQ(verdict("1000", "1600"), "-");
    EXPECT_EQ(verdict("2000", "1600"), "0");
    // A zero negative load is looked up as "-0": a table without that row gives "-".
    EXPECT_EQ(verdict("1000", "0"), "-");
    // Leading zeros in the loads are dropped before the search, unlike the floor's fixed load
    // below.
    EXPECT_EQ(verdict("01000", "0800"), "3000,600,3600");
}

// Only P_p exists, so the negative table is missing. The result is flagged tableMissing but keeps
// the Spans verdict, and its empty values print as "0,0,0".
TEST(WallLookup, MissingTableLeavesEmptyValues) {
    FixtureFolder dir;
    dir.write("db/P_p.csv", "1000,100,3000,700,6000\n");
    LoadResult r = wallLoad(dir.path(), query("K", "0099", 'V', "100", "1000", "800"));
    EXPECT_TRUE(r.tableMissing);
    EXPECT_EQ(r.verdict, LoadVerdict::Spans);
    EXPECT_EQ(r.text(), "0,0,0");
}

// The horizontal slab-light panel keeps the H length rule: 2000 + 2 × 400 = 2800, below c = 3000.
TEST(WallLookup, SlabLightPanelsReadTheVerticalTablesForHorizontalWalls) {
    FixtureFolder dir;
    dir.write("db/SL_KN_vp.csv", "1000,100,2000,400,3000\n");
    dir.write("db/SL_KN_vm.csv", "-800,100,2000,400,3000\n");
    LoadResult r = wallLoad(dir.path(), query("K", "0051", 'H', "100", "1000", "800"));
    EXPECT_FALSE(r.tableMissing);
    EXPECT_EQ(r.text(), "2000,400,2800") << "H: a + 2b";
}

// The fixed load is the key. c comes back unchanged, with no length rule applied. Any wind load at
// all makes the verdict a sign.
TEST(FloorLookup, FixedLoadAsEnteredAndNoWindLoad) {
    FixtureFolder dir;
    dir.write("db/P_yuka_F.csv", "2400,100,3000,500,4000\n"
                                 "5000,100,0,0,0\n");
    auto text = [&](const char* fixed, const char* positive, const char* negative) {
        return floorLoad(dir.path(), query("K", "0001", 'F', "100", positive, negative, fixed))
            .text();
    };
    EXPECT_EQ(text("2400", "0", "0"), "3000,500,4000");
    EXPECT_EQ(text(" 2400 ", "0", "0"), "3000,500,4000");
    // "02400" is looked up as written and finds no row, giving "0". A " 2400 " padded with spaces
    // is only trimmed.
    EXPECT_EQ(text("02400", "0", "0"), "0") << "not rewritten as a whole number";
    EXPECT_EQ(text("5000", "0", "0"), "0");
    EXPECT_EQ(text("2400", "600", "0"), "+");
    EXPECT_EQ(text("2400", "0", "600"), "-");
    EXPECT_EQ(text("2400", "600", "600"), "0");
}

// Partitions are keyed by the positive load and thickness. Any negative load gives "-", whether or
// not the positive row holds spans.
TEST(PartitionLookup, PositiveLoadKeyAndNoNegativeLoad) {
    FixtureFolder dir;
    dir.write("db/BS.csv", "3000,150,2000,300,2300\n"
                           "3300,150,0,0,0\n");
    auto text = [&](const char* positive, const char* negative) {
        return partitionLoad(dir.path(), query("K", "0061", 'B', "150", positive, negative)).text();
    };
    EXPECT_EQ(text("3000", "0"), "2000,300,2300");
    EXPECT_EQ(text("3300", "0"), "0");
    EXPECT_EQ(text("3000", "100"), "-");
    EXPECT_EQ(text("3300", "100"), "-");
}

// The cases fit adding the two loads and rounding up to a multiple of 500, never below 1000, with
// sums above 6000 kept. So 600 + 500 = 1100 gives 1500, 1500 + 501 = 2001 gives 2500, and 6000 + 1
// stays 6001.
TEST(RoofLookup, LoadClasses) {
    EXPECT_EQ(roofLoadClass(600, 500), 1500);
    EXPECT_EQ(roofLoadClass(300, 400), 1000);
    EXPECT_EQ(roofLoadClass(1000, 0), 1000);
    EXPECT_EQ(roofLoadClass(1000, 1), 1500);
    EXPECT_EQ(roofLoadClass(1500, 501), 2500);
    EXPECT_EQ(roofLoadClass(5000, 1000), 6000);
    EXPECT_EQ(roofLoadClass(5501, 0), 6000);
    EXPECT_EQ(roofLoadClass(6000, 1), 6001);
}

TEST(RoofLookup, FixedClassAndNegativeRows) {
    FixtureFolder dir;
    dir.write("db/P_yane_s.csv", "600,100,2600,500,3500\n");
    dir.write("db/P_yane_sp.csv", "1500,100,2400,550,3400\n"
                                  "2000,100,0,0,0\n");
    dir.write("db/P_yane_m.csv", "-800,100,2700,450,3300\n"
                                 "-1600,100,0,0,0\n");
    auto text = [&](const char* positive, const char* negative) {
        return roofLoad(dir.path(), query("K", "0001", 'R', "100", positive, negative, "600"))
            .text();
    };
    // S and M: 2600, 450, 3300 → c = 3050; SP lowers a to 2400 → c = 2850.
    EXPECT_EQ(text("500", "800"), "2400,450,2850");
    // With fixed load 600, a positive 1000 gives class 2000, whose zero row in P_yane_sp makes the
    // verdict "+".
    EXPECT_EQ(text("1000", "800"), "+");
    EXPECT_EQ(text("500", "1600"), "-");
    EXPECT_EQ(text("1000", "1600"), "0");
}

// The smaller values are a = 1400 and b = 300. The plain rule gives a + b = 1700, below the
// smaller c of 2000.
TEST(CornerLookup, MiniCornerTablesWithThePlainLengthRule) {
    FixtureFolder dir;
    dir.write("db/mini_p.csv", "2400,100,1500,300,2000\n");
    dir.write("db/mini_m.csv", "-1600,100,1400,300,2500\n");
    EXPECT_EQ(cornerLoad(dir.path(), query("K", "0371", 'L', "100", "2400", "1600")).text(),
              "1400,300,1700");
    // No 3000 row exists in mini_p, so the verdict is "+" without any span.
    EXPECT_EQ(cornerLoad(dir.path(), query("K", "0371", 'L', "100", "3000", "1600")).text(), "+")
        << "a load that the table does not hold has no span";
}

// Use 'P' dispatches to the partition lookup and reads P_maji for K 0001. An unknown use letter
// gives the "0" verdict.
TEST(LoadLookup, DispatchesByUseLetter) {
    FixtureFolder dir;
    dir.write("db/P_maji.csv", "700,100,3000,400,4000\n");
    EXPECT_EQ(loadLookup(dir.path(), query("K", "0001", 'P', "100", "700", "0")).text(),
              "3000,400,4000");
    EXPECT_EQ(loadLookup(dir.path(), query("K", "0001", 'X', "100", "700", "0")).text(), "0");
}

// Each row holds a load key followed by six maximum lengths, one per width band.
TEST(BayWindowLookup, WidthBands) {
    FixtureFolder dir;
    dir.write("db/dmado_f.csv", "1000,3100,3000,2900,2800,2700,2600\n"
                                "1600,2500,2400,2300,2200,2100,2000\n"
                                "2000,1900,1800,1700,1600,1500,1400\n");
    // Both loads are looked up, and the shorter of the two resulting lengths is returned as text.
    auto length = [&](const char* positive, const char* negative, int width) {
        return bayWindowMaxLength(dir.path(), positive, negative, width);
    };
    EXPECT_EQ(length("1000", "1000", 600), "3100");
    EXPECT_EQ(length("1000", "1000", 475), "3000") << "widths 470-480 end in band 2";
    EXPECT_EQ(length("1000", "1000", 465), "3000") << "inside 450-480";
    EXPECT_EQ(length("1000", "1000", 445), "2600") << "between bands: band 6";
    EXPECT_EQ(length("1000", "1000", 420), "2900");
    EXPECT_EQ(length("1000", "1000", 400), "2800");
    EXPECT_EQ(length("1000", "1000", 330), "2700");
    EXPECT_EQ(length("1000", "1000", 310), "2600");
    EXPECT_EQ(length("1000", "1600", 600), "2500") << "the smaller of P and M";
    // "01600" finds the 1600 row, so leading zeros are dropped here too.
    EXPECT_EQ(length("01600", "1000", 600), "2500");
    // No line for the load: the last line read stays.
    EXPECT_EQ(length("1000", "2400", 600), "1900");
    // A folder without the table gives an empty string instead of a length.
    EXPECT_EQ(bayWindowMaxLength(dir.path() / "none", "1000", "1000", 600), "");
}

} // namespace
} // namespace tavel::partentry
