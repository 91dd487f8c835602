// Compact time codes, order IDs, order keys, the project identifier and the factory table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "base/sjis.h"
#include "project/factories.h"
#include "project/identifiers.h"
#include "project/project.h"

using namespace tavel::project;
using tavel::base::DateTime;
using tavel::base::FakeClock;
using tavel::base::sj;

// Each row is checked against compactTimeCode, and the year is streamed on failure so a broken row
// can be found. The 2069 row gives the same code as the 2000 row, which follows from the table
// repeating itself, as the next test checks.
TEST(TimeCode, DocumentedExamples) {
    struct Case {
        DateTime t;
        const char* code;
    };
    const Case cases[] = {
        {{2026, 12, 9, 12, 7, 5}, "+c9c75"},
        {{2099, 12, 31, 23, 59, 59}, "ucvnXX"},
        {{2000, 1, 1, 0, 0, 0}, "011000"},
        // 62..68 are the seven signs, 21/24/26/50/52 stand in for l, o, q, O, Q.
        {{2062, 3, 4, 21, 24, 26}, "#34?=+"},
        {{2068, 5, 6, 7, 50, 52}, "@567-/"},
        {{2069, 1, 1, 0, 0, 0}, "011000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compactTimeCode(c.t), c.code) << c.t.year;
}

TEST(TimeCode, SecondRunRepeatsTheFirst) {
    // Entries 69 to 99 must equal the entries 69 places earlier, so any field value from 69 up
    // gives the same character as that value minus 69.
    for (int v = 69; v < 100; ++v)
        EXPECT_EQ(kTimeCodeTable[v], kTimeCodeTable[v - 69]) << v;
    // Checks the last entry on its own: 99 − 69 = 30.
    EXPECT_EQ(kTimeCodeTable[99], kTimeCodeTable[30]);
    // The seven entries from 62 on are compared as one slice, which fixes their order as well as
    // their content.
    EXPECT_EQ(kTimeCodeTable.substr(62, 7), "#$%&!\\@");
}

TEST(TimeCode, ClockCodesPauseBetweenThemselves) {
    FakeClock clock({2026, 12, 9, 12, 7, 5});
    // nowCode reads the clock without pausing. Each nextClockCode call then pauses, so two calls
    // in a row return codes one second apart. The first call still returns the starting second,
    // and the pauses add up to two spacings.
    EXPECT_EQ(nowCode(clock), "+c9c75");
    EXPECT_EQ(nextClockCode(clock), "+c9c75");
    EXPECT_EQ(nextClockCode(clock), "+c9c76");
    EXPECT_EQ(clock.sleptMs(), 2 * kCodeSpacingMs);
}

TEST(OrderIds, EmptyOnesGetNowMinusCategoryDaysPlusIndexHours) {
    Project project;
    for (int c : {0, 1, 5, 6, 7})
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(project.addPart(c, PartRecord{}).ok());
    // A part with any non-empty order ID, even a single space, counts as set and is left alone.
    project.part(0, 1).orderId = "kept01";
    project.part(6, 2).orderId = " ";
    // Clears the change flags, so the checks below see only what fillEmptyOrderIds marks.
    project.changed() = {};

    // With now at 2026-03-01 22:30, part i of category c gets now − c days + i hours. Part (1,2)
    // is 02-28 22:30 + 2 h = 03-01 00:30, and part (6,1) is 02-23 22:30 + 1 h = 23:30.
    FakeClock clock({2026, 3, 1, 22, 30, 0});
    int given = fillEmptyOrderIds(project, clock.now());

    EXPECT_EQ(given, 10); // 4 categories x 3 less the two set; category 7 untouched
    EXPECT_TRUE(project.changed().parts);
    EXPECT_EQ(project.part(0, 0).orderId, compactTimeCode({2026, 3, 1, 22, 30, 0}));
    EXPECT_EQ(project.part(0, 1).orderId, "kept01");
    EXPECT_EQ(project.part(0, 2).orderId, compactTimeCode({2026, 3, 2, 0, 30, 0}));
    EXPECT_EQ(project.part(1, 2).orderId, compactTimeCode({2026, 3, 1, 0, 30, 0}));
    EXPECT_EQ(project.part(5, 0).orderId, compactTimeCode({2026, 2, 24, 22, 30, 0}));
    EXPECT_EQ(project.part(6, 1).orderId, compactTimeCode({2026, 2, 23, 23, 30, 0}));
    EXPECT_EQ(project.part(6, 2).orderId, " ");
    EXPECT_EQ(project.part(7, 0).orderId, "");
    EXPECT_EQ(project.part(0, 3).orderId, ""); // beyond the count

    // A day later nothing is empty. The pass gives no codes, marks nothing changed and does not
    // move existing codes to the new time.
    project.changed() = {};
    clock.advanceSeconds(86400);
    EXPECT_EQ(fillEmptyOrderIds(project, clock.now()), 0);
    EXPECT_FALSE(project.changed().parts);
    EXPECT_EQ(project.part(0, 0).orderId, compactTimeCode({2026, 3, 1, 22, 30, 0}));
}

// The plain rule gives part 24 of category 1 the code of part 0 of category 0 (and so on every
// 24 parts): a held code steps on by an hour until it is free.
TEST(OrderIds, OnePassNeverRepeatsACode) {
    Project project;
    for (int c = 0; c < kStoredCategoryCount; ++c)
        for (int i = 0; i < kMaxParts; ++i)
            ASSERT_TRUE(project.addPart(c, PartRecord{}).ok());
    const DateTime now{2026, 3, 1, 10, 0, 0};
    // Every part starts empty, so the number given equals every stored part.
    EXPECT_EQ(fillEmptyOrderIds(project, now), kStoredCategoryCount * kMaxParts);

    std::set<std::string> codes;
    for (int c = 0; c < kStoredCategoryCount; ++c)
        for (int i = 0; i < kMaxParts; ++i)
            codes.insert(project.part(c, i).orderId);
    // The set drops duplicates, so its size equals the part count only when no code repeats.
    EXPECT_EQ(codes.size(), std::size_t(kStoredCategoryCount * kMaxParts));

    // Category 0 holds now + 0..199 h. Category 1 parts 0..23 lie before now; part 24 would be
    // now again and every hour up to 199 is held, so parts 24.. take now + 200 h on.
    EXPECT_EQ(project.part(0, 0).orderId, compactTimeCode(now));
    // Part 23 of category 1 is now − 24 h + 23 h = now − 1 h, which no other part holds.
    EXPECT_EQ(project.part(1, 23).orderId, compactTimeCode(now.addSeconds(-3600)));
    EXPECT_EQ(project.part(1, 24).orderId, compactTimeCode(now.addSeconds(200 * 3600)));
    // Part 24 takes now + 200 h and each later part one more hour, so part 199 lands at 200 + (199
    // − 24) = 375 h.
    EXPECT_EQ(project.part(1, 199).orderId, compactTimeCode(now.addSeconds(375 * 3600)));
}

TEST(OrderIds, ACodeHeldBeforeThePassIsNotGivenAgain) {
    Project project;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(project.addPart(0, PartRecord{}).ok());
    const DateTime now{2026, 3, 1, 10, 0, 0};
    project.part(0, 1).orderId = compactTimeCode(now);
    fillEmptyOrderIds(project, now);
    // Part 0 would get now, but part 1 already holds that code, so part 0 steps one hour on. Part
    // 1 keeps its code.
    EXPECT_EQ(project.part(0, 0).orderId, compactTimeCode(now.addSeconds(3600)));
}

TEST(OrderIds, ClockCodesStepPastHeldOnesBySeconds) {
    Project project;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(project.addPart(3, PartRecord{}).ok());
    project.part(3, 0).orderId = "+c9c75";
    project.part(3, 1).orderId = "+c9c76";
    project.part(3, 2).orderId = "+c9c77";

    // heldOrderIds leaves out the part at the given index (part 2 here), so that part's own code
    // is not counted as held.
    std::set<std::string> held = heldOrderIds(project, 3, 2);
    EXPECT_EQ(held, (std::set<std::string>{"+c9c75", "+c9c76"}));
    FakeClock clock({2026, 12, 9, 12, 7, 5});
    // Held codes are passed by adding seconds rather than by pausing again. Only one spacing is
    // slept while 75 and 76 are stepped over.
    EXPECT_EQ(nextFreeClockCode(clock, held), "+c9c77");
    EXPECT_EQ(clock.sleptMs(), kCodeSpacingMs);
    // 12:07:06.1 now, and 07 was just given.
    EXPECT_EQ(nextFreeClockCode(clock, held), "+c9c78");
}

TEST(OrderIds, ShiftsCrossMonthYearAndLeapDay) {
    // orderIdFor(now, category, index) follows the same days-and-hours rule. One day back from
    // 2024-03-01 lands on the leap day. Three days back from 2026-01-02, plus one hour, crosses
    // into 2025. 199 h is 8 days 7 h, so 2026-12-31 20:00 becomes 2027-01-09 03:00.
    EXPECT_EQ(orderIdFor({2024, 3, 1, 1, 0, 0}, 1, 0), compactTimeCode({2024, 2, 29, 1, 0, 0}));
    EXPECT_EQ(orderIdFor({2026, 1, 2, 0, 0, 0}, 3, 1), compactTimeCode({2025, 12, 30, 1, 0, 0}));
    EXPECT_EQ(orderIdFor({2026, 12, 31, 20, 0, 0}, 0, 199), compactTimeCode({2027, 1, 9, 3, 0, 0}));
}

TEST(OrderIds, OrderKeyTakesFourteenCharactersOfTheIdentifier) {
    // The first 14 characters of the identifier (the two hex groups and their dashes) are kept,
    // and the given code is appended. A shorter identifier is kept whole, and two empty strings
    // give an empty key.
    EXPECT_EQ(orderKey("0A1B2C-3D4E5F-+c9c75", "+c9c76"), "0A1B2C-3D4E5F-+c9c76");
    EXPECT_EQ(orderKey("SHORT", "abc"), "SHORTabc");
    EXPECT_EQ(orderKey("", ""), "");
}

TEST(ProjectIdentifier, SixBytesInTwoGroupsThenTheCodeOfNow) {
    FakeClock clock({2026, 12, 9, 12, 7, 5});
    // Each byte is written as two uppercase hex digits, three bytes per group. That gives 6 + 1 +
    // 6 + 1 + 6 = 20 characters, ending with the code of the clock's time.
    MachineAddress mac = {0x0A, 0x1b, 0xC2, 0x00, 0xff, 0x7E};
    std::string id = makeProjectIdentifier(clock, [&] { return std::optional(mac); });
    EXPECT_EQ(id, "0A1BC2-00FF7E-+c9c75");
    EXPECT_EQ(id.size(), 20u);
    // When the address reader returns nothing, the identifier is empty.
    EXPECT_EQ(makeProjectIdentifier(clock, [] { return std::optional<MachineAddress>(); }), "");
}

// Each test gets its own folder under the temp directory, named from the run's random seed and the
// test name. It holds a net folder with one subfolder per interface, each containing an address
// file, plus a machine-id file.
class MachineAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() /
                 ("tavel_mac_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes anything left under the same name by an earlier run before the folders are made.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "net");
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // Writes net/<name>/address with a trailing newline, which the reader has to accept.
    void interface(const std::string& name, const std::string& address) {
        std::filesystem::create_directories(m_root / "net" / name);
        std::ofstream(m_root / "net" / name / "address") << address << "\n";
    }
    void machineId(const std::string& id) { std::ofstream(m_root / "machine-id") << id << "\n"; }
    std::optional<MachineAddress> read() {
        return readMachineAddress(m_root / "net", m_root / "machine-id");
    }

    std::filesystem::path m_root;
};

// Interfaces are taken in name order: docker0, eth1, lo, tun0, wlan0. docker0 is all zeros, so
// eth1 is chosen before wlan0 is reached, and neither lo nor the four-byte tun0 is returned.
TEST_F(MachineAddressTest, FirstInterfaceByNameSkippingLoopbackAndZeros) {
    interface("lo", "00:00:00:00:00:00");
    interface("wlan0", "aa:bb:cc:dd:ee:ff");
    interface("eth1", "02:42:ac:11:00:02");
    interface("docker0", "00:00:00:00:00:00");
    interface("tun0", "00:00:00:00"); // not an adapter address
    auto mac = read();
    ASSERT_TRUE(mac);
    EXPECT_EQ(*mac, (MachineAddress{0x02, 0x42, 0xac, 0x11, 0x00, 0x02}));
}

// With only a zero loopback address, the value comes from machine-id. The same file gives the same
// value, and a different file gives a different value.
TEST_F(MachineAddressTest, MachineIdStandsInWhenNoInterfaceHasAnAddress) {
    interface("lo", "00:00:00:00:00:00");
    machineId("0123456789abcdef0123456789abcdef");
    auto first = read();
    ASSERT_TRUE(first);
    EXPECT_EQ(read(), first); // stable
    machineId("fedcba9876543210fedcba9876543210");
    EXPECT_NE(read(), first);
}

TEST_F(MachineAddressTest, NothingToReadGivesNoAddress) {
    // An empty net folder with no machine-id gives no address.
    EXPECT_FALSE(read());
    std::filesystem::remove_all(m_root / "net");
    // A net folder that does not exist also gives no address rather than an error.
    EXPECT_FALSE(read());
}

TEST(Factories, NamesNumbersAndCodes) {
    struct Case {
        const char* name;
        int number;
        const char* code;
    };
    const Case cases[] = {
        {"アサギ", 1, "30"}, {"ナギ", 2, "35"},  {"ミヤビ", 3, "20"}, {"コハク", 4, "26"},
        {"ツバキ", 5, "25"}, {"ツバキ ", 0, ""}, {"ツバキ　", 0, ""}, {" ナギ", 0, ""},
        {"", 0, ""},         {"ｱｻｷﾞ", 0, ""},
    };
    // Names must match exactly in CP932. A trailing half-width or full-width space, a leading
    // space, an empty name or the half-width katakana spelling all give number 0 and an empty
    // code.
    for (const Case& c : cases) {
        EXPECT_EQ(factoryNumber(sj(c.name)), c.number) << c.name;
        EXPECT_EQ(factoryCode(sj(c.name)), c.code) << c.name;
    }
    EXPECT_EQ(factoryName(3), sj("ミヤビ"));
    EXPECT_EQ(factoryCodeOfNumber(5), "25");
    // Numbers 0 and 6 fall outside the five entries and give empty strings. The entries are in
    // number order, so factories()[1] is number 2.
    EXPECT_EQ(factoryName(0), "");
    EXPECT_EQ(factoryCodeOfNumber(6), "");
    ASSERT_EQ(factories().size(), 5u);
    EXPECT_EQ(factories()[1].name, sj("ナギ"));
}
