// The project tables: capacities refused with their messages and the tables left as they
// were, owner part indexes kept in step when parts move, and the category to block mapping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/sjis.h"
#include "project/project.h"

using namespace tavel::project;
using tavel::base::sj;

namespace {

// Only partName is set and every other field keeps its default, so a slot that was never filled
// compares equal to PartRecord{} while a filled one does not.
PartRecord named(const std::string& name) {
    PartRecord p;
    p.partName = name;
    return p;
}

// The width doubles as a tag, so the tests can tell which piece survived an insert or remove.
PanelSizeRecord pieceOf(int owner, int width) {
    PanelSizeRecord s;
    s.ownerPartIndex = owner;
    s.width = width;
    return s;
}

// The quantity doubles as a tag, so the order of the remaining records can be read back after a
// removal.
CategoryDataRecord itemOf(int owner, int quantity) {
    CategoryDataRecord d;
    d.ownerPartIndex = owner;
    d.quantity = quantity;
    return d;
}

// Packs owner and width into one number so that one vector compare checks both: owner 3 with width
// 601 gives 3601. This stays unambiguous only while widths are below 1000, and the tests use 600
// to 602.
std::vector<int> owners(std::span<const PanelSizeRecord> records) {
    std::vector<int> out;
    for (const auto& r : records)
        out.push_back(r.ownerPartIndex * 1000 + r.width);
    return out;
}

} // namespace

// Categories 0 and 4 share the panel size table as blocks 0 and 1. Categories 1, 2, 3 and 6 take
// category data blocks 0 to 3. Categories 5 and 7 have no size table.
TEST(Project, CategoriesMapToTheirSizeBlocks) {
    EXPECT_EQ(sizeBlockOf(0), (SizeBlock{SizeTable::PanelSizes, 0}));
    EXPECT_EQ(sizeBlockOf(4), (SizeBlock{SizeTable::PanelSizes, 1}));
    EXPECT_EQ(sizeBlockOf(1), (SizeBlock{SizeTable::CategoryData, 0}));
    EXPECT_EQ(sizeBlockOf(2), (SizeBlock{SizeTable::CategoryData, 1}));
    EXPECT_EQ(sizeBlockOf(3), (SizeBlock{SizeTable::CategoryData, 2}));
    EXPECT_EQ(sizeBlockOf(6), (SizeBlock{SizeTable::CategoryData, 3}));
    EXPECT_EQ(sizeBlockOf(5).table, SizeTable::None);
    EXPECT_EQ(sizeBlockOf(7).table, SizeTable::None);
}

// Each table holds one slot more than the number of records it accepts, 201 against 200 and 2001
// against 2000. Out-of-range category, slot or block indexes throw instead of returning an error.
TEST(Project, TablesHaveTheirSlots) {
    Project project;
    for (int c = 0; c < kCategorySlotCount; ++c)
        EXPECT_EQ(project.partSlots(c).size(), 201u);
    EXPECT_EQ(project.panelSizeSlots(1).size(), 2001u);
    EXPECT_EQ(project.categoryDataSlots(3).size(), 2001u);
    EXPECT_THROW(project.partSlots(8), std::out_of_range);
    EXPECT_THROW(project.part(0, 201), std::out_of_range);
    EXPECT_THROW(project.panelSizeSlots(2), std::out_of_range);
}

TEST(Project, TheTwoHundredFirstPartIsRefusedAndNothingChanges) {
    Project project;
    for (int i = 0; i < kMaxParts; ++i)
        ASSERT_EQ(*project.addPart(2, named("P" + std::to_string(i))), i);
    // Clears the change flags so the refused add can be shown to set none of them.
    project.changed() = {};

    auto refused = project.addPart(2, named("extra"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "これ以上、部位データを登録できません。");
    EXPECT_EQ(project.partCount(2), 200);
    // The spare slot at index 200 stays default, so the refused add wrote nothing.
    EXPECT_EQ(project.part(2, 200), PartRecord{});
    EXPECT_FALSE(project.changed().parts);

    // Placing at index 200, which equals the count, would append, and it is refused with a
    // different message from addPart.
    auto pasted = project.placePart(2, 200, named("extra"));
    EXPECT_EQ(pasted.error(), "これ以上データを登録できません。");
    EXPECT_EQ(project.part(2, 200), PartRecord{});

    // A full table gives one message for a single insert and another when more than one part is
    // asked for. Part 0 is still P0 afterwards, so no part was shifted.
    EXPECT_EQ(project.insertEmptyParts(2, 0, 1).error(), "これ以上データを登録できません。");
    EXPECT_EQ(project.insertEmptyParts(2, 0, 2).error(),
              "指定された数のデータを挿入することは不可能です。");
    EXPECT_EQ(project.part(2, 0).partName, "P0");
    EXPECT_EQ(project.partCount(2), 200);
}

TEST(Project, TheTwoThousandFirstSizeRecordIsRefused) {
    Project project;
    for (int i = 0; i < kMaxSizeRecords; ++i)
        ASSERT_TRUE(project.appendPanelSize(4, pieceOf(0, i)).ok());
    auto refused = project.appendPanelSize(4, pieceOf(0, 9999));
    EXPECT_EQ(refused.error(), "これ以上パネルデータを登録できません");
    EXPECT_EQ(project.sizeCount(4), 2000);
    EXPECT_EQ(project.panelSizeSlots(1)[2000], PanelSizeRecord{});
    // Category 0 is panel size block 0, so filling category 4 (block 1) leaves it empty.
    EXPECT_EQ(project.sizeCount(0), 0); // block 0 is another table
    // Categories 1 and 4 have no table of the requested kind, so these calls throw instead of
    // returning an error.
    EXPECT_THROW((void)project.appendPanelSize(1, pieceOf(0, 1)), std::out_of_range);
    EXPECT_THROW((void)project.appendCategoryData(4, itemOf(0, 1)), std::out_of_range);
}

TEST(Project, CountsFromFilesAreCheckedAgainstTheSlots) {
    Project project;
    // File counts are checked against the slot count (201), not against the add limit. A refused
    // count leaves the earlier value of 201 in place.
    EXPECT_TRUE(project.setPartCount(5, 201).ok());
    EXPECT_FALSE(project.setPartCount(5, 202).ok());
    EXPECT_FALSE(project.setPartCount(5, -1).ok());
    EXPECT_EQ(project.partCount(5), 201);
    EXPECT_TRUE(project.setSizeCount(6, 2001).ok());
    EXPECT_FALSE(project.setSizeCount(6, 2002).ok());
    EXPECT_FALSE(project.setSizeCount(5, 1).ok()); // no size table
    EXPECT_EQ(project.categoryDataOf(6).size(), 2001u);
    EXPECT_TRUE(project.panelSizesOf(6).empty());
}

// Parts V0001 to V0003 sit at 0 to 2 with pieces owned by 0, 1, 2 and 1. Inserting two empty parts
// at index 1 moves owners 1 and 2 to 3 and 4, giving 600, 3601, 4602, 3601.
TEST(Project, InsertingAndRemovingPartsKeepsOwnerIndexesInStep) {
    Project project;
    for (const char* name : {"V0001", "V0002", "V0003"})
        ASSERT_TRUE(project.addPart(0, named(name)).ok());
    for (int owner : {0, 1, 2, 1})
        ASSERT_TRUE(project.appendPanelSize(0, pieceOf(owner, 600 + owner)).ok());
    project.changed() = {};

    ASSERT_TRUE(project.insertEmptyParts(0, 1, 2).ok());
    EXPECT_EQ(project.partCount(0), 5);
    EXPECT_EQ(project.part(0, 0).partName, "V0001");
    EXPECT_EQ(project.part(0, 1), PartRecord{});
    EXPECT_EQ(project.part(0, 2), PartRecord{});
    EXPECT_EQ(project.part(0, 3).partName, "V0002");
    EXPECT_EQ(project.part(0, 4).partName, "V0003");
    EXPECT_EQ(owners(project.panelSizesOf(0)), (std::vector<int>{600, 3601, 4602, 3601}));
    EXPECT_TRUE(project.changed().parts);
    EXPECT_TRUE(project.changed().panelSizes);
    EXPECT_FALSE(project.changed().categoryData);

    // The two pieces owned by 3 are dropped and owner 4 moves down to 3, so 4602 becomes 3602. The
    // freed part slot 4 and size slot 2 go back to default.
    project.removePart(0, 3); // V0002 and its two pieces
    EXPECT_EQ(project.partCount(0), 4);
    EXPECT_EQ(project.part(0, 3).partName, "V0003");
    EXPECT_EQ(project.part(0, 4), PartRecord{});
    EXPECT_EQ(owners(project.panelSizesOf(0)), (std::vector<int>{600, 3602}));
    EXPECT_EQ(project.sizeCount(0), 2);
    EXPECT_EQ(project.panelSizeSlots(0)[2], PanelSizeRecord{});
}

TEST(Project, RemovingSizeRecordsOfAPartLeavesTheOthersInOrder) {
    Project project;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(project.addPart(6, named("K")).ok());
    for (auto [owner, q] : {std::pair{1, 1}, {0, 2}, {1, 3}, {0, 4}})
        ASSERT_TRUE(project.appendCategoryData(6, itemOf(owner, q)).ok());
    project.changed() = {};

    // Returns how many records were removed. The quantities 2 and 4 show the kept records stay in
    // their old order, and only the category data flag is set.
    EXPECT_EQ(project.removeSizeRecordsOf(6, 1), 2);
    ASSERT_EQ(project.sizeCount(6), 2);
    EXPECT_EQ(project.categoryDataOf(6)[0].quantity, 2);
    EXPECT_EQ(project.categoryDataOf(6)[1].quantity, 4);
    EXPECT_TRUE(project.changed().categoryData);
    EXPECT_FALSE(project.changed().parts);
}

TEST(Project, PastedPartsFillTheNextSlotOrOverwrite) {
    Project project;
    ASSERT_TRUE(project.placePart(1, 0, named("L1")).ok());
    ASSERT_TRUE(project.placePart(1, 1, named("L2")).ok());
    ASSERT_TRUE(project.placePart(1, 0, named("L0")).ok());
    EXPECT_EQ(project.partCount(1), 2);
    EXPECT_EQ(project.part(1, 0).partName, "L0");
    // Index 3 lies past the count of 2, so it would leave a gap, and it throws instead of
    // appending.
    EXPECT_THROW((void)project.placePart(1, 3, named("gap")), std::out_of_range);
}

TEST(Project, ClearEmptiesTheProjectButKeepsSettings) {
    Project project;
    project.header().projectName = sj("物件");
    project.provenance() = {"KVJ", "1.0.0.0", "ID"};
    ASSERT_TRUE(project.addPart(3, named("B")).ok());
    ASSERT_TRUE(project.appendCategoryData(3, itemOf(0, 5)).ok());
    project.setFolderName(sj("物件"));
    project.setDisplayName(sj("物件"));
    project.setSortState(1);
    project.setCurrentFactory(4);

    // The header, provenance, tables, change flags and open state are reset, while the sort state
    // and current factory keep their values.
    project.clear();
    EXPECT_EQ(project.header(), ProjectHeader{});
    EXPECT_EQ(project.provenance(), Provenance{});
    EXPECT_EQ(project.partCount(3), 0);
    EXPECT_EQ(project.sizeCount(3), 0);
    EXPECT_EQ(project.part(3, 0), PartRecord{});
    EXPECT_FALSE(project.changed().any());
    EXPECT_FALSE(project.isOpen());
    EXPECT_EQ(project.sortState(), 1);
    EXPECT_EQ(project.currentFactory(), 4);
}

TEST(Project, MasterFactoryFallsBackToTheCurrentFactory) {
    Project project;
    project.setCurrentFactory(3);
    EXPECT_EQ(project.masterFactoryNumber(), 3);
    project.header().factoryName = sj("コハク");
    // A factory name that is recognised overrides the current factory. The trailing space below
    // breaks the match, so the comparison is exact and does not trim.
    EXPECT_EQ(project.masterFactoryNumber(), 4);
    project.header().factoryName = sj("コハク ");
    EXPECT_EQ(project.masterFactoryNumber(), 3);
}
