// The review of every size row of a project: each row checked as its list would register it,
// questions answered No, the span warning on, rows of missing parts counted aside.
#include "orders/size_project_check.h"

#include <gtest/gtest.h>

#include "orders/size_joints.h"
#include "size_test_util.h"

namespace tavel::orders {
namespace {

using project::PanelSizeRecord;

// Starts from sizetest::sized, which sets owner, width, quantity 1, length 3000 and joint TT, then
// overrides length and joint so each row in these tests can carry its own values.
PanelSizeRecord sized(int owner, int width, int length, const char* joint) {
    PanelSizeRecord r = sizetest::sized(owner, width);
    r.length = length;
    r.jointCode = joint;
    return r;
}

// Six rows in category 0 and 4. Owner 0 is the wall part, owner 1 the roof and owner 5 matches no
// part. Five rows belong to parts and one is counted as an orphan. Row numbers restart within each
// part: the 455 row is the wall's second row because the wall's 600 row comes before it. Findings
// follow list order: wall width, then roof span, then corner joint.
TEST(ProjectSizeReview, FindsEachFailingRowWithItsPartAndRow) {
    project::Project p;
    auto wall = sizetest::wallPart();
    auto roof = sizetest::wallPart();
    roof.partName = "R2001";
    auto corner = sizetest::wallPart();
    corner.partName = "C3001";
    corner.productName = base::sj("コーナー");
    ASSERT_TRUE(p.addPart(0, wall).ok());
    ASSERT_TRUE(p.addPart(0, roof).ok());
    ASSERT_TRUE(p.addPart(4, corner).ok());
    ASSERT_TRUE(p.appendPanelSize(0, sized(0, 600, 3000, "TT")).ok());
    // The roof's length of 3500 is above the wall part's maxSupportSpan of 3000, and no span is
    // given.
    ASSERT_TRUE(p.appendPanelSize(0, sized(1, 600, 3500, "TT")).ok()); // roof: span warning
    ASSERT_TRUE(p.appendPanelSize(0, sized(0, 455, 3000, "TT")).ok()); // wall row 2: width
    ASSERT_TRUE(p.appendPanelSize(0, sized(5, 455, 3000, "TT")).ok()); // no such part
    // The corner's first row has an empty joint and passes. Only the second row, with joint TT,
    // fails.
    ASSERT_TRUE(p.appendPanelSize(4, sized(0, 400, 3000, "")).ok());
    ASSERT_TRUE(p.appendPanelSize(4, sized(0, 400, 3000, "TT")).ok()); // corner row 2: joint

    // The joint table is empty, so the shape check has no columns to compare the joints against.
    ProjectSizeReview review = reviewProjectSizes(p, JointTable{}, {});
    EXPECT_EQ(review.parts, 3);
    EXPECT_EQ(review.rows, 5);
    EXPECT_EQ(review.orphanRows, 1);
    ASSERT_EQ(review.findings.size(), 3u);
    const auto& width = review.findings[0];
    EXPECT_EQ(width.category, 0);
    EXPECT_EQ(width.partIndex, 0);
    EXPECT_EQ(width.partName, "V1001");
    EXPECT_EQ(width.rowNumber, 2);
    EXPECT_EQ(width.failure.check, SizeCheck::Width);
    EXPECT_EQ(review.findings[1].partName, "R2001");
    EXPECT_EQ(review.findings[1].failure.focus, SizeField::Span);
    EXPECT_EQ(review.findings[2].category, 4);
    EXPECT_EQ(review.findings[2].rowNumber, 2);
    EXPECT_EQ(review.findings[2].failure.message, "目地は指定できません！");
}

// Border values are set on the row, but borderMode 2 leaves them unchecked, so the pitch check is
// the only source of the single finding. Its failure is marked asked, which means a question was
// posed and the review took the answer as No.
TEST(ProjectSizeReview, QuestionsCountAsNo) {
    project::Project p;
    auto part = sizetest::wallPart();
    part.type1 = "DW1";
    part.rules.borderMode = 2; // borders are not checked
    part.rules.pitchMode = 1;
    part.rules.horizontalPitchFixedLength = 910;
    part.rules.minHorizontalPitch = 50;
    ASSERT_TRUE(p.addPart(0, part).ok());
    PanelSizeRecord r = sized(0, 600, 2930, "TT");
    r.borderReference = r.borderVariable = 50;
    r.pitchReference = r.pitchVariable = 100;
    ASSERT_TRUE(p.appendPanelSize(0, r).ok());
    ProjectSizeReview review = reviewProjectSizes(p, JointTable{}, {});
    ASSERT_EQ(review.findings.size(), 1u);
    EXPECT_TRUE(review.findings[0].failure.asked);
    EXPECT_EQ(review.findings[0].failure.check, SizeCheck::HorizontalPitch);
}

// The anchor band is 110–150. The first row, with anchors 110/150, lies inside it, and the second
// row, with 300/300, lies outside it. Only row 2 is reported, so the first row of the part decides
// which sides the part may use.
TEST(ProjectSizeReview, FirstRowOfThePartDecidesThePaSides) {
    project::Project p;
    auto part = sizetest::wallPart();
    part.productCode = "0301";
    part.rules.anchorMode = 2;
    part.rules.anchorMin = 100;
    part.rules.anchorMax = 600;
    part.rules.anchorBandMode = 2;
    part.rules.anchorBandMin = 110;
    part.rules.anchorBandMax = 150;
    ASSERT_TRUE(p.addPart(0, part).ok());
    PanelSizeRecord shortSides = sized(0, 600, 3000, "TT");
    shortSides.anchorReference = 110;
    shortSides.anchorVariable = 150;
    PanelSizeRecord longSides = shortSides;
    longSides.anchorReference = longSides.anchorVariable = 300;
    ASSERT_TRUE(p.appendPanelSize(0, shortSides).ok());
    ASSERT_TRUE(p.appendPanelSize(0, longSides).ok());
    ProjectSizeReview review = reviewProjectSizes(p, JointTable{}, {});
    ASSERT_EQ(review.findings.size(), 1u);
    EXPECT_EQ(review.findings[0].rowNumber, 2);
    EXPECT_EQ(review.findings[0].failure.message, "ＰＡパネルは長辺、短辺の混在注文は出来ません！");
}

} // namespace
} // namespace tavel::orders
