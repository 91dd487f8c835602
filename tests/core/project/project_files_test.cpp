// Project folder files against bytes laid out by hand: the current Bui.dat, both older
// generations through the conversion table, the size files, provenance, bad counts and
// saves that fail part-way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "base/bytes.h"
#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "project/project_files.h"

using namespace tavel::project;
using tavel::base::Byte;
using tavel::base::sj;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Writes the string as raw bytes, embedded zeros and "\r\n" included. The unnamed stream closes at
// the end of the statement, so the file is complete before the next line reads or loads it.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Reads the whole file as bytes, zeros included. A file that cannot be opened gives an empty
// string, so concatenated comparisons still work when one file is absent.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Four bytes in whatever order tavel::base::putInt32 writes them, so expected files use the same
// integer encoding as the code under test without the test fixing an order itself.
std::string int32Bytes(std::int32_t v) {
    Byte b[4];
    tavel::base::putInt32(b, v);
    return std::string(reinterpret_cast<char*>(b), 4);
}

// Lays out a length-prefixed string: one byte holding the length, then the characters. The record
// keeps its size only while the text is under 256 characters and at + 1 + size fits inside it.
void putText(std::string& record, std::size_t at, const std::string& text) {
    record[at] = static_cast<char>(text.size());
    record.replace(at + 1, text.size(), text);
}

// Overwrites exactly four bytes at the offset, so the record length stays the same as long as at +
// 4 lies within it.
void putInt(std::string& record, std::size_t at, std::int32_t v) {
    record.replace(at, 4, int32Bytes(v));
}

// The address the fixture's provider reports. In the provenance test its six bytes reappear as the
// hex groups "001A2B" and "3C4D5E" of the generated identifier.
const MachineAddress kAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

struct ProjectFilesTest : ::testing::Test {
    tavel::test::TempFolder temp;
    tavel::base::FakeClock clock{{2026, 12, 9, 12, 7, 5}};
    ProjectFiles files{clock, "1.2.3.4", [] { return std::optional<MachineAddress>(kAddress); }};
    // Declared after temp, so temp is constructed first and its path exists when this initialiser
    // runs.
    fs::path folder = temp.path();
};

// Fields vary with category and index, so a record read back into the wrong slot fails the
// comparison. Reserved and padding fields hold non-zero bytes to prove they survive a round trip.
// Only category 5 gets status 7, and sortFlag alternates 0, 1, 0.
PartRecord samplePart(int category, int index) {
    PartRecord p;
    p.partName = "V" + std::to_string(1000 + index);
    p.deliveryDate = "261209";
    p.productName = sj("製品　") + std::to_string(category);
    p.reversal = "01";
    p.condition = "2";
    p.reserved257 = {3, 'x', 'y', 'z', 0};
    p.orderId = "+c9c75";
    p.fixedLoad = 1200 + index;
    p.thickness = 100;
    p.reserved344 = {1, 2, 3, 4};
    p.sendCount = index;
    p.rules.maxLength = 6000;
    p.rules.reserved = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
    p.rules.reinforcement = "ST";
    p.rules.padding = {0xAA, 0xBB, 0xCC};
    p.rules.anchorBandMode = 2;
    p.status = category == 5 ? 7 : 0;
    p.sortFlag = index % 2;
    return p;
}

// Category c receives 3 + c parts: category 0 has 3, category 1 has 4 and category 5 has 8, the
// counts that the offset arithmetic in the bad-count test relies on. An ASSERT inside this void
// helper only returns from the helper, not from the test.
void fillProject(Project& project) {
    project.header().projectName = sj("ソレア邸");
    project.header().factoryName = sj("ナギ");
    project.header().reserved.fill(0x5A);
    for (int c = 0; c < kStoredCategoryCount; ++c)
        for (int i = 0; i < 3 + c; ++i)
            ASSERT_TRUE(project.addPart(c, samplePart(c, i)).ok());
    // Each panel-size block gets five records whose lengths differ and whose owner indices cycle
    // 0, 1, 2.
    for (int c : kPanelSizeBlockCategories)
        for (int i = 0; i < 5; ++i) {
            PanelSizeRecord s;
            s.width = 600;
            s.length = 3000 + i;
            s.reserved4 = {1, 0, 0, 1};
            s.jointCode = sj("目地");
            s.marks[10] = 1;
            s.ownerPartIndex = i % 3;
            ASSERT_TRUE(project.appendPanelSize(c, s).ok());
        }
    // Each category-data block gets four records. The quantity i + c ties each record to its
    // block.
    for (int c : kCategoryDataBlockCategories)
        for (int i = 0; i < 4; ++i) {
            CategoryDataRecord d;
            d.productCode = "007-" + std::to_string(c);
            d.productName = sj("金具");
            d.padding = {1, 2, 3};
            d.quantity = i + c;
            ASSERT_TRUE(project.appendCategoryData(c, d).ok());
        }
    // Sort state 1 is what SortChk.Dat must hold after the round-trip save.
    project.setSortState(1);
}

// Compares the header, every category's parts, both kinds of size records and the sort state. The
// ASSERT on part counts stops before indexing past the shorter table.
void expectSameTables(const Project& a, const Project& b) {
    EXPECT_EQ(a.header(), b.header());
    for (int c = 0; c < kStoredCategoryCount; ++c) {
        ASSERT_EQ(a.partCount(c), b.partCount(c)) << c;
        for (int i = 0; i < a.partCount(c); ++i)
            EXPECT_EQ(a.part(c, i), b.part(c, i)) << c << "/" << i;
        ASSERT_EQ(a.sizeCount(c), b.sizeCount(c)) << c;
        EXPECT_TRUE(std::ranges::equal(a.panelSizesOf(c), b.panelSizesOf(c))) << c;
        EXPECT_TRUE(std::ranges::equal(a.categoryDataOf(c), b.categoryDataOf(c))) << c;
    }
    EXPECT_EQ(a.sortState(), b.sortState());
}

// The 512-byte record laid out by hand (new offsets).
std::string currentRecordBytes(const std::string& name, const std::string& reversal,
                               std::int32_t thickness, std::int32_t sendCount,
                               std::int32_t maxLength, const std::string& reinforcement,
                               std::int32_t fashionFlag, std::int32_t status,
                               std::int32_t sortFlag) {
    // Fields from offset 340 onward sit four bytes later than in oldRecordBytes (thickness 336
    // becomes 340, status 500 becomes 504), and the last four bytes hold the sort flag.
    std::string r(512, '\0');
    putText(r, 0, name);
    putText(r, 210, reversal);
    putText(r, 262, "abc123");
    putInt(r, 328, 1500);
    putInt(r, 340, thickness);
    putInt(r, 348, sendCount);
    putInt(r, 352, maxLength);
    putText(r, 440, reinforcement);
    putText(r, 462, "T2");
    putInt(r, 476, fashionFlag);
    putInt(r, 500, 3); // anchor band mode
    putInt(r, 504, status);
    putInt(r, 508, sortFlag);
    return r;
}

// The same part as an old record: 508 bytes (with the sort flag) or 504 (without).
std::string oldRecordBytes(std::size_t size, const std::string& name, const std::string& reversal,
                           std::int32_t thickness, std::int32_t sendCount, std::int32_t maxLength,
                           const std::string& reinforcement, std::int32_t fashionFlag,
                           std::int32_t status, std::int32_t sortFlag) {
    // A 504-byte record ends with status at 500; a 508-byte one adds the sort flag at 504. Fields
    // up to offset 328 sit where the current layout has them.
    std::string r(size, '\0');
    putText(r, 0, name);
    putText(r, 210, reversal); // string[20] in the old layout
    putText(r, 262, "abc123");
    putInt(r, 328, 1500);
    putInt(r, 336, thickness);
    putInt(r, 344, sendCount);
    putInt(r, 348, maxLength);
    putText(r, 436, reinforcement);
    putText(r, 458, "T2");
    putInt(r, 472, fashionFlag);
    putInt(r, 496, 3);
    putInt(r, 500, status);
    if (size == 508)
        putInt(r, 504, sortFlag);
    return r;
}

// 19 bytes: a length byte, then 18 characters of tag and version. This is why the category blocks
// below start at offset 19.
const std::string kHeader = std::string("\x12") + "KORVI BUI" + "01.00.01 ";

} // namespace

// changed().parts is set so the save writes the parts. A successful save clears every changed
// flag.
TEST_F(ProjectFilesTest, CurrentFormatRoundTripKeepsEveryTableIncludingCategoryFive) {
    Project saved;
    fillProject(saved);
    saved.changed().parts = true;
    ASSERT_TRUE(files.saveHeader(saved, folder).ok());
    auto result = files.saveProject(saved, folder);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_FALSE(saved.changed().any());

    Project loaded;
    // Passing sort setting 0 still yields sortState 1, because the save wrote SortChk.Dat and the
    // load prefers that file over the setting.
    auto loadedOk = files.loadProject(loaded, folder, 0);
    ASSERT_TRUE(loadedOk.ok()) << loadedOk.error();
    expectSameTables(saved, loaded);
    // Category 5 is kReservedCategory: fillProject gave it 3 + 5 = 8 parts, with status 7, and it
    // is stored and reloaded like the others.
    EXPECT_EQ(loaded.partCount(kReservedCategory), 8);
    EXPECT_EQ(loaded.part(kReservedCategory, 2).status, 7);
    EXPECT_EQ(loaded.folderName(), sj("ソレア邸"));
    EXPECT_EQ(loaded.displayName(), sj("ソレア邸"));

    // Saving what was loaded writes the same bytes again.
    std::string before = readBytes(folder / "Bui.dat") + readBytes(folder / "Pelta.dat") +
                         readBytes(folder / "PanelCona.dat") + readBytes(folder / "BukenData.dat");
    // Writing the loaded project back must reproduce every byte of all four files, reserved fields
    // included.
    ASSERT_TRUE(files.saveHeader(loaded, folder).ok());
    ASSERT_TRUE(files.saveProject(loaded, folder).ok());
    EXPECT_EQ(readBytes(folder / "Bui.dat") + readBytes(folder / "Pelta.dat") +
                  readBytes(folder / "PanelCona.dat") + readBytes(folder / "BukenData.dat"),
              before);
    // SortChk.Dat holds the sort state as text followed by CRLF.
    EXPECT_EQ(readBytes(folder / "SortChk.Dat"), "1\r\n");
}

// One record in each of three files shows the block structure: for each category in a fixed order,
// a count followed by that many records.
TEST_F(ProjectFilesTest, FilesAreLaidOutAsCountedBlocks) {
    Project project;
    PartRecord part;
    part.partName = "R0001";
    ASSERT_TRUE(project.addPart(2, part).ok());
    CategoryDataRecord item;
    item.quantity = 5;
    ASSERT_TRUE(project.appendCategoryData(kFittingsCategory, item).ok());
    PanelSizeRecord piece;
    piece.width = 600;
    ASSERT_TRUE(project.appendPanelSize(kCornerCategory, piece).ok());
    ASSERT_TRUE(files.saveProject(project, folder).ok());

    auto p = part.toBytes();
    std::string zero = int32Bytes(0);
    // Bui.dat holds the 19-byte header and seven counted blocks. The part sits in the third block
    // because it was added to category 2.
    EXPECT_EQ(readBytes(folder / "Bui.dat"), kHeader + zero + zero + int32Bytes(1) +
                                                 std::string(p.begin(), p.end()) + zero + zero +
                                                 zero + zero);
    auto d = item.toBytes();
    // Pelta.dat has no header and four blocks; kFittingsCategory is the fourth.
    EXPECT_EQ(readBytes(folder / "Pelta.dat"),
              zero + zero + zero + int32Bytes(1) + std::string(d.begin(), d.end()));
    auto s = piece.toBytes();
    // PanelCona.dat has two blocks; kCornerCategory is the second.
    EXPECT_EQ(readBytes(folder / "PanelCona.dat"),
              zero + int32Bytes(1) + std::string(s.begin(), s.end()));
}

// A headerless file made of seven 4-byte counts plus whole 504-byte records is recognised as the
// oldest generation.
TEST_F(ProjectFilesTest, OldestGenerationTakesItsSortFlagsFromSortChk) {
    std::string bytes;
    std::string expected = kHeader;
    for (int c = 0; c < kStoredCategoryCount; ++c) {
        int count = c == 0 ? 2 : c == 5 ? 1 : 0;
        bytes += int32Bytes(count);
        expected += int32Bytes(count);
        for (int i = 0; i < count; ++i) {
            std::string name = "F00" + std::to_string(c * 10 + i);
            // The old record carries sort flag 0 but the expected record carries 1. This
            // generation stores no flag, so every part takes the value in SortChk.Dat.
            bytes += oldRecordBytes(504, name, "01", 120, 3, 6000 + i, "ST", 1, 4, 0);
            expected += currentRecordBytes(name, "01", 120, 3, 6000 + i, "ST", 1, 4, 1);
        }
    }
    // 28 is seven counts of 4 bytes, and there are three parts in total: two in category 0 and one
    // in category 5.
    ASSERT_EQ(bytes.size(), 28u + 504 * 3);
    writeBytes(folder / "Bui.dat", bytes);
    writeBytes(folder / "SortChk.Dat", "1\r\n");

    Project project;
    auto loaded = files.loadParts(project, folder);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(recognisePartsFile(bytes), PartsFileGeneration::Oldest);
    ASSERT_EQ(project.partCount(0), 2);
    ASSERT_EQ(project.partCount(5), 1);
    EXPECT_EQ(project.part(0, 1).sortFlag, 1);
    EXPECT_EQ(project.part(5, 0).sortFlag, 1);
    EXPECT_EQ(project.part(0, 1).fixedLoad, 0);
    // Thickness, maxLength and status come from the old offsets 336, 348 and 500.
    EXPECT_EQ(project.part(0, 1).thickness, 120);
    EXPECT_EQ(project.part(0, 1).rules.maxLength, 6001);
    EXPECT_EQ(project.part(0, 1).status, 4);
    // Saving converts the file to the current generation byte for byte.
    EXPECT_EQ(ProjectFiles::partsFileBytes(project), expected);

    // Without SortChk.Dat the flag falls back to 0.
    fs::remove(folder / "SortChk.Dat");
    ASSERT_TRUE(files.loadParts(project, folder).ok());
    EXPECT_EQ(project.part(0, 0).sortFlag, 0);
}

// Version 01.00.00 uses the 508-byte old record. The sort flag is present, the 15-character
// reversal is cut to 10 characters, and condition is left empty.
TEST_F(ProjectFilesTest, Version010000KeepsTenCharactersOfTheReversal) {
    // Keeps the length byte and tag of kHeader and replaces only the version.
    std::string bytes = kHeader.substr(0, 10) + "01.00.00 ";
    std::string expected = kHeader;
    for (int c = 0; c < kStoredCategoryCount; ++c) {
        int count = c == 3 ? 1 : 0;
        bytes += int32Bytes(count);
        expected += int32Bytes(count);
        if (count) {
            bytes += oldRecordBytes(508, "G0001", "0123456789ABCDE", 75, 9, 4000, "HT", 0, 0, 1);
            expected += currentRecordBytes("G0001", "0123456789", 75, 9, 4000, "HT", 0, 0, 1);
        }
    }
    writeBytes(folder / "Bui.dat", bytes);
    // Holding 0 here while the record holds 1 shows which source wins.
    writeBytes(folder / "SortChk.Dat", "0\r\n"); // not consulted for this generation

    Project project;
    auto loaded = files.loadParts(project, folder);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ASSERT_EQ(project.partCount(3), 1);
    EXPECT_EQ(project.part(3, 0).reversal, "0123456789");
    EXPECT_EQ(project.part(3, 0).condition, "");
    EXPECT_EQ(project.part(3, 0).sortFlag, 1);
    EXPECT_EQ(ProjectFiles::partsFileBytes(project), expected);
}

// Each case starts from a filled project. The zero counts checked at the end show that a failed or
// empty load leaves no parts behind.
TEST_F(ProjectFilesTest, UnreadablePartsFilesLoadNoPartsAndSaySo) {
    Project full;
    fillProject(full);
    std::string good = ProjectFiles::partsFileBytes(full);
    // A null message means the load must succeed; otherwise the error must name Bui.dat and
    // contain the message.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"later version", kHeader.substr(0, 10) + "01.00.02 " + good.substr(19), "01.00.02"},
        {"headerless of another size", std::string(28 + 504 + 1, '\0'), "形式を認識できません"},
        // Too short to hold a part: nothing to protect, so the project opens without parts.
        {"18 bytes", good.substr(0, 18), nullptr},
        {"empty", "", nullptr},
    };
    // A later version is rejected with that version in the error. A headerless file one byte
    // longer than seven counts plus one old record matches no generation.
    for (const auto& c : cases) {
        writeBytes(folder / "Bui.dat", c.bytes);
        Project project;
        fillProject(project);
        auto loaded = files.loadParts(project, folder);
        if (c.message == nullptr) {
            EXPECT_TRUE(loaded.ok()) << c.what;
        } else {
            ASSERT_FALSE(loaded.ok()) << c.what;
            EXPECT_THAT(loaded.error(), HasSubstr("Bui.dat")) << c.what;
            EXPECT_THAT(loaded.error(), HasSubstr(c.message)) << c.what;
        }
        for (int cat = 0; cat < kStoredCategoryCount; ++cat)
            EXPECT_EQ(project.partCount(cat), 0) << c.what;
    }
}

// A bad count stops the load. Categories before it stay loaded and the rest stay empty.
TEST_F(ProjectFilesTest, BadCountsStopTheLoadWithConsistentTables) {
    Project full;
    fillProject(full);
    std::string good = ProjectFiles::partsFileBytes(full);
    // Category 2 starts after the header and the blocks of categories 0 (3 parts) and 1 (4).
    const std::size_t category2 = 19 + (4 + 3 * 512) + (4 + 4 * 512);
    // category2 = 19 + (4 + 3×512) + (4 + 4×512) = 3611, the offset of category 2's count.
    auto withCount = [&](std::int32_t count) {
        std::string b = good;
        b.replace(category2, 4, int32Bytes(count));
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
        // Categories with an index below this one must match the full project; the rest must be
        // empty.
        int lastLoaded; // categories before this one are loaded
    } cases[] = {
        {"above capacity", withCount(202), "202", 2},
        {"huge", withCount(0x7FFFFFFF), "2147483647", 2},
        {"negative", withCount(-1), "-1", 2},
        {"truncated", good.substr(0, good.size() - 100), "途中で切れています", 6},
    };
    // 202 is one above the 201 that fills every slot. Cutting 100 bytes lands inside category 6's
    // nine records, so categories 0 to 5 load.
    for (const auto& c : cases) {
        writeBytes(folder / "Bui.dat", c.bytes);
        Project project;
        auto loaded = files.loadParts(project, folder);
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_THAT(loaded.error(), HasSubstr("Bui.dat")) << c.what;
        EXPECT_THAT(loaded.error(), HasSubstr(c.message)) << c.what;
        for (int cat = 0; cat < kStoredCategoryCount; ++cat)
            EXPECT_EQ(project.partCount(cat), cat < c.lastLoaded ? full.partCount(cat) : 0)
                << c.what << " category " << cat;
    }

    // 201 records fill the slots and still load.
    std::string full201 = kHeader + int32Bytes(201) + std::string(201 * 512, '\0');
    // 201 zero records in category 0, then six empty counts, one for each remaining category.
    for (int cat = 1; cat < kStoredCategoryCount; ++cat)
        full201 += int32Bytes(0);
    writeBytes(folder / "Bui.dat", full201);
    Project project;
    ASSERT_TRUE(files.loadParts(project, folder).ok());
    EXPECT_EQ(project.partCount(0), 201);
}

// Pelta.dat's first block (category 1, four 104-byte records) ends at 4 + 4×104 = 420. Category
// 2's count there is replaced by 2002, and PanelCona.dat loses its last byte.
TEST_F(ProjectFilesTest, BadSizeFileCountsStopTheLoad) {
    Project full;
    fillProject(full);
    std::string pelta = ProjectFiles::categoryDataFileBytes(full);
    pelta.replace(4 + 4 * 104, 4, int32Bytes(2002)); // the block of category 2
    writeBytes(folder / "Pelta.dat", pelta);
    std::string panels = ProjectFiles::panelSizesFileBytes(full);
    writeBytes(folder / "PanelCona.dat", panels.substr(0, panels.size() - 1));

    Project project;
    // kLightPanelCategory makes the load read Pelta.dat. Category 1 loads; category 2 and later
    // blocks such as 6 stay empty.
    auto loaded = files.loadSizeTables(project, folder, kLightPanelCategory);
    ASSERT_FALSE(loaded.ok());
    EXPECT_THAT(loaded.error(), HasSubstr("Pelta.dat"));
    EXPECT_THAT(loaded.error(), HasSubstr("2002"));
    EXPECT_EQ(project.sizeCount(1), 4);
    EXPECT_EQ(project.sizeCount(2), 0);
    EXPECT_EQ(project.sizeCount(6), 0);

    // kCornerCategory reads PanelCona.dat instead. Its first block, category 0, loads before the
    // truncation is found, category 4 does not, and Pelta.dat's blocks keep what the first call
    // loaded.
    loaded = files.loadSizeTables(project, folder, kCornerCategory);
    ASSERT_FALSE(loaded.ok());
    EXPECT_THAT(loaded.error(), HasSubstr("PanelCona.dat"));
    EXPECT_EQ(project.sizeCount(0), 5);
    EXPECT_EQ(project.sizeCount(4), 0);
    EXPECT_EQ(project.sizeCount(1), 4); // the other file's blocks keep their contents
}

// Each selector reloads only the file holding its blocks. A missing file is not an error, but its
// blocks are emptied.
TEST_F(ProjectFilesTest, SizeTableSelectorReadsOnlyItsFile) {
    Project saved;
    fillProject(saved);
    ASSERT_TRUE(files.saveProject(saved, folder).ok());
    Project project;
    ASSERT_TRUE(files.loadSizeTables(project, folder, kAllCategories).ok());
    fs::remove(folder / "Pelta.dat");
    // kPanelCategory reads PanelCona.dat only, so removing Pelta.dat leaves category 6 at 4.
    ASSERT_TRUE(files.loadSizeTables(project, folder, kPanelCategory).ok());
    EXPECT_EQ(project.sizeCount(6), 4); // untouched
    // kSpareOrderCategory reads Pelta.dat, which is now missing.
    ASSERT_TRUE(files.loadSizeTables(project, folder, kSpareOrderCategory).ok());
    EXPECT_EQ(project.sizeCount(6), 0); // missing file: the blocks are emptied
    EXPECT_EQ(project.sizeCount(0), 5);
    // This selector succeeds and leaves category 0's five panel sizes as they were.
    ASSERT_TRUE(files.loadSizeTables(project, folder, kReservedCategory).ok());
    EXPECT_EQ(project.sizeCount(0), 5);
}

// Each failing load leaves the header as it was.
TEST_F(ProjectFilesTest, HeaderLoadNeedsBukenDataAndReadsTheSortState) {
    Project project;
    project.header().projectName = "keep";
    auto missing = files.loadHeader(project, folder, 1);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "処理する物件データが見つかりません。");
    EXPECT_EQ(project.header().projectName, "keep");

    // 100 bytes is shorter than a header, so the load fails with an error naming the file.
    writeBytes(folder / "BukenData.dat", std::string(100, '\0'));
    auto shortFile = files.loadHeader(project, folder, 1);
    ASSERT_FALSE(shortFile.ok());
    EXPECT_THAT(shortFile.error(), HasSubstr("BukenData.dat"));
    EXPECT_EQ(project.header().projectName, "keep");

    ProjectHeader header;
    header.projectName = sj("ＡＢＣ");
    auto bytes = header.toBytes();
    // Trailing bytes after a full header do not fail the load.
    writeBytes(folder / "BukenData.dat", std::string(bytes.begin(), bytes.end()) + "tail");
    ASSERT_TRUE(files.loadHeader(project, folder, 1).ok());
    EXPECT_EQ(project.header(), header);
    // Without SortChk.Dat the sort state is the setting passed in.
    EXPECT_EQ(project.sortState(), 1); // the setting, no SortChk.Dat
    ASSERT_TRUE(files.loadHeader(project, folder, 0).ok());
    EXPECT_EQ(project.sortState(), 0);
    // When SortChk.Dat exists it wins over setting 0. Surrounding spaces are tolerated, and text
    // after the first line is ignored.
    writeBytes(folder / "SortChk.Dat", " 1 \r\nignored");
    ASSERT_TRUE(files.loadHeader(project, folder, 0).ok());
    EXPECT_EQ(project.sortState(), 1);
}

TEST_F(ProjectFilesTest, ProvenanceIsDefaultedAndKeptWhereGiven) {
    // The fixture's address and clock are fixed, so every generated identifier in this test equals
    // this string.
    const std::string generated = "001A2B-3C4D5E-+c9c75";
    Project project;
    // Without PeltaID.Dat the load succeeds with maker KVJ, the running version and a generated
    // identifier.
    ASSERT_TRUE(files.loadProvenance(project, folder).ok());
    EXPECT_EQ(project.provenance(), (Provenance{"KVJ", "1.2.3.4", generated}));

    // A KVJ file takes the running version and keeps its identifier. Another maker keeps its own
    // version, a missing line gives an empty version, and a blank or space-only identifier is
    // generated.
    struct Case {
        std::string file;
        Provenance expected;
    } cases[] = {
        {"KVJ\r\n0.9.0.0\r\nAAAAAA-BBBBBB-xxxxxx\r\n", {"KVJ", "1.2.3.4", "AAAAAA-BBBBBB-xxxxxx"}},
        {"CAD\r\n5.0\r\n   \r\n", {"CAD", "5.0", generated}},
        {"CAD", {"CAD", "", generated}},
    };
    for (const auto& c : cases) {
        writeBytes(folder / "PeltaID.Dat", c.file);
        Project fresh;
        ASSERT_TRUE(files.loadProvenance(fresh, folder).ok());
        EXPECT_EQ(fresh.provenance(), c.expected) << c.file;
    }

    // A blank stored identifier is made once: the project keeps the one it was given.
    writeBytes(folder / "PeltaID.Dat", "CAD\r\n5.0\r\n\r\n");
    project.provenance().identifier = "GIVEN0-BEFORE-abcdef";
    // Maker and version come from the file; the identifier comes from the project in memory.
    ASSERT_TRUE(files.saveParts(project, folder).ok());
    EXPECT_EQ(readBytes(folder / "PeltaID.Dat"), "CAD\r\n5.0\r\nGIVEN0-BEFORE-abcdef\r\n");

    // Without a file, what the project was given in memory is written.
    fs::remove(folder / "PeltaID.Dat");
    project.provenance() = {"CAD", "7.1", "FROM-A-CASE"};
    // All three lines come from memory.
    ASSERT_TRUE(files.saveParts(project, folder).ok());
    EXPECT_EQ(readBytes(folder / "PeltaID.Dat"), "CAD\r\n7.1\r\nFROM-A-CASE\r\n");
}

// The first save leaves exactly four files. A save that fails on one of them must leave all four
// unchanged and add nothing to the folder.
TEST_F(ProjectFilesTest, ASaveThatFailsPartWayLeavesThePreviousFiles) {
    Project first;
    fillProject(first);
    ASSERT_TRUE(files.saveProject(first, folder).ok());
    std::string before = readBytes(folder / "Bui.dat") + readBytes(folder / "Pelta.dat") +
                         readBytes(folder / "PanelCona.dat") + readBytes(folder / "PeltaID.Dat");

    // A large Pelta.dat over a file size limit stands for a disk that fills mid-save.
    Project second;
    // 2000 records of 104 bytes make Pelta.dat about 208000 bytes, above the 100000-byte limit set
    // below, while the other files stay far under it.
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(second.appendCategoryData(kFittingsCategory, CategoryDataRecord{}).ok());
    second.changed().parts = true;
    // Ignoring SIGXFSZ turns a write past the limit into a failed write the save can report,
    // instead of a signal that ends the test process.
    auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 100000;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    // The limit and the handler are restored right after the save, before any ASSERT can return
    // early and leave them set.
    auto result = files.saveProject(second, folder);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr("Pelta.dat"));
    // The failed save leaves the changed flag set, so the project still counts as unsaved.
    EXPECT_TRUE(second.changed().parts);
    EXPECT_EQ(readBytes(folder / "Bui.dat") + readBytes(folder / "Pelta.dat") +
                  readBytes(folder / "PanelCona.dat") + readBytes(folder / "PeltaID.Dat"),
              before);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        (void)e;
        ++entries;
    }
    // Four entries: the files of the first save.
    EXPECT_EQ(entries, 4); // no temporary files left
}

// Data a file holds beyond what the tables take loads with a warning naming the file, and the
// first save that replaces the file keeps the original beside it as "<name>.bak".
TEST_F(ProjectFilesTest, DataBeyondTheCountsIsNamedAndKeptBeforeTheFirstSave) {
    // Each case gets a fresh folder with a 1028-byte zeroed BukenData.dat, so loadProject finds a
    // header. The case's file then replaces or joins it.
    const std::string record = currentRecordBytes("V1001", "00", 100, 0, 6000, "ST", 0, 0, 0);
    const std::string emptyBlocks6 = std::string(6 * 4, '\0');
    const std::string header(1028, '\0');
    const std::string item(104, '\x01');
    const std::string piece(124, '\x02');
    struct Case {
        const char* file;
        std::string bytes;
        // Bytes past what the tables take, which the warning must state.
        std::size_t unread;
    } cases[] = {
        // Counts of 1, 0, 0, … but a second record after the first.
        {"Bui.dat", kHeader + int32Bytes(1) + record + emptyBlocks6 + record, 512},
        {"Bui.dat", kHeader + int32Bytes(1) + record + emptyBlocks6 + "tail", 4},
        {"Pelta.dat", int32Bytes(1) + item + std::string(12, '\0') + item, 104},
        {"PanelCona.dat", int32Bytes(0) + int32Bytes(1) + piece + "\r\n", 2},
        {"BukenData.dat", header + "more", 4},
        {"PeltaID.Dat", "KVJ\r\n1.0.0.0\r\nID-1\r\nextra line\r\n", 12},
    };
    for (const auto& c : cases) {
        // Removing the folder means a .bak file from an earlier case cannot affect this one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeBytes(folder / "BukenData.dat", header);
        writeBytes(folder / c.file, c.bytes);

        Project project;
        LoadWarnings warnings;
        auto loaded = files.loadProject(project, folder, 0, &warnings);
        ASSERT_TRUE(loaded.ok()) << c.file << ": " << loaded.error();
        // Exactly one warning, naming the file, the unread byte count and the backup name.
        ASSERT_EQ(warnings.size(), 1u) << c.file;
        EXPECT_THAT(warnings[0], HasSubstr(c.file));
        EXPECT_THAT(warnings[0], HasSubstr(std::to_string(c.unread) + " バイト"));
        EXPECT_THAT(warnings[0], HasSubstr(std::string(c.file) + ".bak"));
        EXPECT_FALSE(fs::exists(folder / (std::string(c.file) + ".bak")))
            << "loading writes nothing";

        // The first save writes the .bak file with the original bytes before replacing the file.
        ASSERT_TRUE(files.save(project, folder, SaveSet::all()).ok()) << c.file;
        EXPECT_EQ(readBytes(folder / (std::string(c.file) + ".bak")), c.bytes) << c.file;
        // The saved file holds what the tables hold; saving again keeps the first backup.
        LoadWarnings again;
        Project reloaded;
        // The saved files reload without a warning, and the second save leaves the existing backup
        // untouched.
        ASSERT_TRUE(files.loadProject(reloaded, folder, 0, &again).ok());
        EXPECT_TRUE(again.empty()) << c.file;
        ASSERT_TRUE(files.save(reloaded, folder, SaveSet::all()).ok());
        EXPECT_EQ(readBytes(folder / (std::string(c.file) + ".bak")), c.bytes) << c.file;
    }
}

// A file that is not read at all (a later Bui.dat version) or only up to a bad block is kept
// as well before a save of the tables replaces it.
TEST_F(ProjectFilesTest, AFileThatDoesNotLoadIsKeptBeforeASaveReplacesIt) {
    // A later version followed by one count, so the file is not read at all.
    const std::string later = std::string("\x12") + "KORVI BUI" + "01.00.02 " + int32Bytes(0);
    writeBytes(folder / "Bui.dat", later);
    Project project;
    EXPECT_FALSE(files.loadParts(project, folder).ok());
    // Saving the empty parts table replaces Bui.dat after keeping the original as Bui.dat.bak.
    ASSERT_TRUE(files.saveParts(project, folder).ok());
    EXPECT_EQ(readBytes(folder / "Bui.dat.bak"), later);

    // First block empty, second count 5000 followed by 50 bytes, so loading stops at the second
    // block.
    const std::string badSecondBlock = int32Bytes(0) + int32Bytes(5000) + std::string(50, 'x');
    writeBytes(folder / "PanelCona.dat", badSecondBlock);
    EXPECT_FALSE(files.loadSizeTables(project, folder, kAllCategories).ok());
    // Saving the panel sizes keeps the partly read file as PanelCona.dat.bak.
    ASSERT_TRUE(files.savePanelSizes(project, folder).ok());
    EXPECT_EQ(readBytes(folder / "PanelCona.dat.bak"), badSecondBlock);
}
