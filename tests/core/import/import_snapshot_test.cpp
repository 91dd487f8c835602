/*
 * Tests the snapshot written by snapshotBytes and read by readSnapshot, and appendImported, which
 * merges an imported project into an open one. The layout test pins fixed offsets: length-prefixed
 * texts in 254-byte fields, a size-count and part-count pair per category, fixed-size panel size
 * records, and one byte per flag at the end. Projects are built with fill, which writes records
 * straight into slots past the entry limits and sets the counts afterwards. appendImported returns
 * one line per category that lost records, followed by kDroppedTail, or an empty text when
 * everything fit. Owner indexes of moved size records shift by the parts the open project already
 * held.
 */
#include "import/import_snapshot.h"

#include <gtest/gtest.h>

#include "base/bytes.h"

namespace tavel::import {
namespace {

using project::CategoryDataRecord;
using project::PanelSizeRecord;
using project::PartRecord;
using project::Project;

// This line ends the message from appendImported when records were dropped; each category line
// before it ends in \r.
constexpr char kDroppedTail[] = "＜データ数が限界を超えたので読込めませんでした＞";

PartRecord part(const std::string& name) {
    PartRecord r;
    r.partName = name;
    return r;
}

// Distinct widths (300, then 301 and so on in fill) let tests find a size record by value.
PanelSizeRecord panelSize(int owner, int width) {
    PanelSizeRecord s;
    s.ownerPartIndex = owner;
    s.width = width;
    return s;
}

// Adds parts and size records to a category without the entry limits.
void fill(Project& p, int category, int parts, int sizes, int sizeOwner = 0) {
    // Parts go after those already held, so repeated calls append; names restart at P0 on each
    // call.
    for (int i = 0; i < parts; ++i)
        p.part(category, p.partCount(category) + i) = part("P" + std::to_string(i));
    // ASSERT in a helper returns only from fill; the calling test goes on.
    ASSERT_TRUE(p.setPartCount(category, p.partCount(category) + parts));
    const int from = p.sizeCount(category);
    for (int i = 0; i < sizes; ++i) {
        // Category 6 keeps its size records as CategoryDataRecord in data slot 3, with quantities
        // 1, 2, and so on. Category 4 uses panel size slot 1, and every other category uses slot
        // 0.
        if (category == 6) {
            CategoryDataRecord item;
            item.ownerPartIndex = sizeOwner;
            item.quantity = i + 1;
            p.categoryDataSlots(3)[from + i] = item;
        } else {
            p.panelSizeSlots(category == 4 ? 1 : 0)[from + i] = panelSize(sizeOwner, 300 + i);
        }
    }
    // Size records are numbered on from the category's earlier ones (from + i), and the count is
    // set only after they are written.
    ASSERT_TRUE(p.setSizeCount(category, from + sizes));
}

std::int32_t intAt(const std::string& b, std::size_t at) {
    return base::getInt32(reinterpret_cast<const base::Byte*>(b.data()) + at);
}

// The project here has one part in category 0 with two sizes, one part in category 5, and one part
// in category 6 with one data item.
TEST(ImportSnapshot, LayoutByteForByte) {
    Project p;
    p.header().projectName = "X";
    p.provenance() = {"SHF", "1.0", "ID-not-kept"};
    fill(p, 0, 1, 2);
    fill(p, 5, 1, 0);
    fill(p, 6, 1, 1);
    p.setDisplayName("D");
    p.setFolderName("F");
    p.setDataFolder("/d/");
    SnapshotFlags flags{};
    flags[0] = flags[11] = true;
    const std::string b = snapshotBytes(p, flags);
    ASSERT_EQ(b.size(), 4262u);
    EXPECT_EQ(b.substr(123, 2), std::string("\x01X", 2));
    // Provenance texts start 254 bytes apart. The third text, ID-not-kept, has no field before
    // category 0 begins at 1536, which is why the round-trip test leaves it empty.
    EXPECT_EQ(b.substr(1028, 4), std::string("\x03SHF", 4));
    EXPECT_EQ(b.substr(1282, 4), std::string("\x03"
                                             "1.0",
                                             4));
    EXPECT_EQ(intAt(b, 1536), 2); // category 0: sizes, parts, then its part record
    EXPECT_EQ(intAt(b, 1540), 1);
    EXPECT_EQ(b.substr(1544, 3), std::string("\x02P0", 3));
    // Category 5 has a part but no sizes. Category 7 is written with zero counts even though
    // nothing was put there.
    EXPECT_EQ(intAt(b, 2088), 0); // category 5
    EXPECT_EQ(intAt(b, 2092), 1);
    EXPECT_EQ(intAt(b, 2608), 1); // category 6
    EXPECT_EQ(intAt(b, 2612), 1);
    EXPECT_EQ(intAt(b, 3128), 0); // category 7
    EXPECT_EQ(intAt(b, 3132), 0);
    EXPECT_EQ(intAt(b, 3136 + 100), 1); // the item's quantity
    // The widths lie 124 bytes apart, one fixed-size record per panel size.
    EXPECT_EQ(intAt(b, 3240), 300);     // the panel sizes' widths
    EXPECT_EQ(intAt(b, 3364), 301);
    EXPECT_EQ(b.substr(3488, 2), std::string("\x01"
                                             "D",
                                             2));
    EXPECT_EQ(b.substr(3742, 2), std::string("\x01"
                                             "F",
                                             2));
    EXPECT_EQ(b.substr(3996, 4), std::string("\x03/d/", 4));
    // There is one byte per flag: flags[0] and flags[11] are set, the ten between them are zero,
    // and these 12 bytes end the file at 4262.
    EXPECT_EQ(b.substr(4250), std::string("\x01\0\0\0\0\0\0\0\0\0\0\x01", 12));
}

// Category 4's size goes to panel slot 1, and the part records are compared in every category
// slot.
TEST(ImportSnapshot, ReadsBackWhatWasWritten) {
    Project p;
    p.header().projectName = "X";
    p.provenance() = {"SHF", "1.0", ""};
    fill(p, 0, 2, 3, 1);
    fill(p, 4, 1, 1);
    fill(p, 6, 1, 2);
    p.setDisplayName("D");
    p.setFolderName("F");
    p.setDataFolder("/d/");
    SnapshotFlags flags{};
    flags[3] = true;
    // The name passed here appears in error texts, as the next test checks.
    auto s = readSnapshot(snapshotBytes(p, flags), "TORIKOMI_1.TMP");
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s->flags, flags);
    const Project& q = s->project;
    EXPECT_EQ(q.header(), p.header());
    EXPECT_EQ(q.provenance(), p.provenance());
    EXPECT_EQ(q.displayName(), "D");
    EXPECT_EQ(q.folderName(), "F");
    EXPECT_EQ(q.dataFolder(), "/d/");
    for (int c = 0; c < project::kCategorySlotCount; ++c) {
        ASSERT_EQ(q.partCount(c), p.partCount(c)) << c;
        ASSERT_EQ(q.sizeCount(c), p.sizeCount(c)) << c;
        for (int i = 0; i < p.partCount(c); ++i)
            EXPECT_EQ(q.part(c, i), p.part(c, i));
    }
    EXPECT_TRUE(
        std::equal(q.panelSizesOf(0).begin(), q.panelSizesOf(0).end(), p.panelSizesOf(0).begin()));
    EXPECT_TRUE(std::equal(q.categoryDataOf(6).begin(), q.categoryDataOf(6).end(),
                           p.categoryDataOf(6).begin()));
}

// There are four refusals: one byte short, cut at 1600 just after category 0's part record begins
// at 1544, a part count of 300 written at 1540, and a size count of 1 in category 5.
TEST(ImportSnapshot, DamagedFilesAreRefused) {
    Project p;
    fill(p, 0, 1, 1);
    const std::string good = snapshotBytes(p, {});
    std::string tooMany = good;
    base::putInt32(reinterpret_cast<base::Byte*>(tooMany.data()) + 1540, 300);
    std::string sizesOfReserved = good;
    base::putInt32(reinterpret_cast<base::Byte*>(sizesOfReserved.data()) + 2088, 1);
    for (const std::string& bytes :
         {good.substr(0, good.size() - 1), good.substr(0, 1600), tooMany, sizesOfReserved}) {
        auto s = readSnapshot(bytes, "TORIKOMI_2.TMP");
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.error().find("TORIKOMI_2.TMP"), std::string::npos) << s.error();
    }
}

// The open project holds 198 parts, so one of the three imported parts fits, making 199. Each
// imported part owns its own size record (owner i); only the kept part's record is appended,
// re-owned as 0 + 198.
TEST(ImportAppend, ThreePanelPartsIntoOneHundredNinetyEight) {
    Project open, imported;
    fill(open, 0, 198, 0);
    for (int i = 0; i < 3; ++i) {
        fill(imported, 0, 1, 1, i);
    }
    const std::string message = appendImported(open, imported);
    EXPECT_EQ(message, std::string("パネル部位データ\r") + kDroppedTail);
    EXPECT_EQ(open.partCount(0), 199);
    // The size record of the part taken belongs to it; those of the parts dropped go too.
    ASSERT_EQ(open.sizeCount(0), 1);
    EXPECT_EQ(open.panelSizesOf(0)[0].ownerPartIndex, 198);
}

// Owner indexes shift by the parts already open: imported owners 0, 1, 1 become 2, 3, 3 in
// category 0, and the category 6 item owned by 0 becomes owned by 1. When nothing is dropped, the
// message is empty.
TEST(ImportAppend, OwnerIndexesMoveByThePartsHeldBefore) {
    Project open, imported;
    fill(open, 0, 2, 3, 1);
    fill(open, 6, 1, 1);
    fill(imported, 0, 2, 0);
    fill(imported, 0, 0, 1, 0);
    fill(imported, 0, 0, 2, 1);
    fill(imported, 6, 1, 1);
    EXPECT_EQ(appendImported(open, imported), "");
    EXPECT_EQ(open.partCount(0), 4);
    ASSERT_EQ(open.sizeCount(0), 6);
    EXPECT_EQ(open.panelSizesOf(0)[3].ownerPartIndex, 2);
    EXPECT_EQ(open.panelSizesOf(0)[4].ownerPartIndex, 3);
    EXPECT_EQ(open.panelSizesOf(0)[5].ownerPartIndex, 3);
    EXPECT_EQ(open.partCount(6), 2);
    EXPECT_EQ(open.categoryDataOf(6)[1].ownerPartIndex, 1);
}

// Category 0 holds 1998 size records, so one of the three imported ones fits, with owner 0 + 1.
// Category 6 holds 199 parts, so its imported part and that part's item are both dropped. Dropped
// sizes get a line distinct from the parts line above, and the lines follow category order.
TEST(ImportAppend, SizeRecordsStopAt1999AndEveryCategoryIsNamed) {
    Project open, imported;
    fill(open, 0, 1, 1998);
    fill(open, 6, 199, 0);
    fill(imported, 0, 1, 3);
    fill(imported, 6, 1, 1);
    EXPECT_EQ(appendImported(open, imported),
              std::string("パネルデータ\r金具・他部位データ\r") + kDroppedTail);
    EXPECT_EQ(open.sizeCount(0), 1999);
    EXPECT_EQ(open.panelSizesOf(0)[1998].ownerPartIndex, 1);
    EXPECT_EQ(open.partCount(6), 199);
    EXPECT_EQ(open.sizeCount(6), 0);
}

} // namespace
} // namespace tavel::import
