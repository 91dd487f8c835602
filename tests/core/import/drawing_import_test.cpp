/*
 * Checks the import that builds a project from a drawing's files. It covers filling gaps in part
 * numbering, checking each record against its part's rules for a fail flag and eleven marks,
 * marking joint codes against the master's joint table, and readDrawingData end to end. The
 * ReadDrawing fixture writes a small catalogue into a program folder and fills an ImportMaster
 * before each test. Each test then writes order, delivery, header and ID files under drawing/ABC
 * and reads them through an ImportSelection naming the kind, the file numbers and what to import.
 * Errors must name the file that caused them.
 */
#include "import/drawing_import.h"

#include <gtest/gtest.h>

#include "../partentry/fixture_folder.h"
#include "base/sjis.h"
#include "drawing_bytes.h"

namespace tavel::import {
namespace {

using base::sj;
using project::PartRecord;
using project::PartRuleSet;
using test::OrderLine;
using Marks = std::array<std::int32_t, 11>;

// Encodes the line with the file layout and decodes it with the same fromBytes the reader uses, so
// the checks see exactly what an import would.
OrderRecord recordOf(const OrderLine& line) {
    const std::string bytes = line.bytes();
    return OrderRecord::fromBytes(reinterpret_cast<const Byte*>(bytes.data()));
}

// V0102 then V0105 in one group: V0103 and V0104 are inserted as copies of V0105 with sheets1 0,
// its sheets2 of 3 and no group end. The group end stays on V0105, together with its own count of
// 4.
TEST(SequenceGaps, MissingNumbersAreCopiesOfTheNextRecord) {
    OrderLine a, b, c;
    a.partCode = "V0101";
    b.partCode = "V0102";
    c.partCode = "V0105";
    c.sheets1 = 4;
    c.sheets2 = 3;
    c.last = true;
    const auto out = fillSequenceGaps({recordOf(a), recordOf(b), recordOf(c)});
    ASSERT_EQ(out.size(), 5u);
    const char* codes[] = {"V0101", "V0102", "V0103", "V0104", "V0105"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i].partCode, codes[i]);
    for (int i : {2, 3}) {
        EXPECT_EQ(out[i].sheets1, 0);
        EXPECT_EQ(out[i].sheets2, 3);
        EXPECT_FALSE(out[i].lastOfGroup);
        EXPECT_EQ(out[i].width, out[4].width);
    }
    EXPECT_EQ(out[4].sheets1, 4);
    EXPECT_TRUE(out[4].lastOfGroup);
}

// The group end after V0101 means V0203 gets no 01 and 02 before it. The unreadable V02AB breaks
// the sequence, so V0207 gets no 03 to 06 either; four records go in and four come out.
TEST(SequenceGaps, AGroupEndOrAnUnreadableNumberStartsAfresh) {
    OrderLine a, b, c, d;
    a.partCode = "V0101";
    a.last = true;
    b.partCode = "V0203"; // a new part: no 01 and 02 before it
    c.partCode = "V02AB";
    d.partCode = "V0207";
    const auto out = fillSequenceGaps({recordOf(a), recordOf(b), recordOf(c), recordOf(d)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].partCode, "V0203");
    EXPECT_EQ(out[3].partCode, "V0207");
}

// The rule record of an ordinary wall part as the selection gives it.
PartRuleSet wallRules() {
    // Width 300-600 and length 600-5000 on a pitch of 10, anchors 80-600 in mode 3, and a support
    // span of at most 5000 and at least 400 or 300 depending on panel length.
    PartRuleSet r;
    r.minWidth = 300;
    r.maxWidth = 600;
    r.widthPitch = 10;
    r.minLength = 600;
    r.maxLength = 5000;
    r.lengthPitch = 10;
    r.anchorMin = 80;
    r.anchorMax = 600;
    r.anchorMode = 3;
    r.maxSupportSpan = 5000;
    r.minSupportSpan1 = 400;
    r.minSupportSpan2 = 300;
    r.borderVariable = 2;
    return r;
}

TEST(RecordChecks, StatusAndMarks) {
    // These are indexes into the eleven marks; anchor 1 sets AV and anchor 2 sets AR. No case here
    // sets 3 or 8.
    enum { W = 0, L = 1, J = 2, B1 = 4, B2 = 5, P1 = 6, P2 = 7, AR = 9, AV = 10 };
    struct Case {
        const char* what;
        void (*line)(OrderLine&);
        void (*rules)(PartRuleSet&);
        bool joint;
        bool fails;
        std::vector<int> marks;
    };
    auto none = [](OrderLine&) {};
    auto plain = [](PartRuleSet&) {};
    // Width and length errors fail the record and mark their field, while anchor, border and pitch
    // problems mostly only mark. The span is the length less both anchors. The default 3000 - 100
    // - 100 = 2800 exceeds a maximum of 2000. 900 - 310 - 300 = 290 is under the short-panel
    // minimum of 300, while 900 - 300 - 300 meets it. 1200 - 405 - 400 = 395 is under the
    // long-panel minimum of 400.
    const Case cases[] = {
        {"clean", none, plain, false, false, {}},
        {"width above", [](OrderLine& l) { l.width = 605; }, plain, false, true, {W}},
        {"width off pitch", [](OrderLine& l) { l.width = 455; }, plain, false, true, {W}},
        {"width below", [](OrderLine& l) { l.width = 250; }, plain, false, true, {W}},
        {"length off pitch", [](OrderLine& l) { l.length = 3005; }, plain, false, true, {L}},
        {"length above", [](OrderLine& l) { l.length = 5010; }, plain, false, true, {L}},
        {"no pitch means no pitch test",
         [](OrderLine& l) { l.width = 455; },
         [](PartRuleSet& r) { r.widthPitch = 0; },
         false,
         false,
         {}},
        {"anchor 1 out of range marks its side only",
         [](OrderLine& l) {
             // Anchor 1 at 50 is below the minimum of 80; anchor 2 at 103 adds no mark in this
             // case.
             l.anchor1 = 50;
             l.anchor2 = 103;
         },
         plain,
         false,
         false,
         {AV}},
        {"anchor 2 out of range", [](OrderLine& l) { l.anchor2 = 700; }, plain, false, false, {AR}},
        {"mode 3 with both anchors 0",
         [](OrderLine& l) { l.anchor1 = l.anchor2 = 0; },
         [](PartRuleSet& r) { r.anchorMin = 0; },
         false,
         true,
         {AR, AV}},
        {"mode 1 with both anchors",
         none,
         [](PartRuleSet& r) { r.anchorMode = 1; },
         false,
         true,
         {AR, AV}},
        {"mode 1 with one anchor",
         [](OrderLine& l) { l.anchor2 = 0; },
         [](PartRuleSet& r) {
             // Mode 1 accepts a single anchor, and anchorMin 0 keeps the zero anchor inside the
             // range; with both anchors present, mode 1 fails.
             r.anchorMode = 1;
             r.anchorMin = 0;
         },
         false,
         false,
         {}},
        {"mode 2 with one anchor marks without failing",
         [](OrderLine& l) { l.anchor2 = 0; },
         [](PartRuleSet& r) {
             // Mode 2 with one anchor marks both sides but leaves the record passing.
             r.anchorMode = 2;
             r.anchorMin = 0;
         },
         false,
         false,
         {AR, AV}},
        {"anchor not a multiple of 5",
         [](OrderLine& l) { l.anchor1 = 103; },
         plain,
         false,
         false,
         {AV}},
        {"band mode 2 skips the multiple and span rules",
         [](OrderLine& l) { l.anchor1 = 103; },
         [](PartRuleSet& r) {
             // Band mode 2 turns off the multiple-of-5 test and the span limit, so 103 and a
             // maximum span of 100 both pass.
             r.anchorBandMode = 2;
             r.maxSupportSpan = 100;
         },
         false,
         false,
         {}},
        {"span above the maximum",
         none,
         [](PartRuleSet& r) { r.maxSupportSpan = 2000; },
         false,
         false,
         {AR, AV}},
        {"span of a short panel below minimum 2",
         [](OrderLine& l) {
             l.length = 900;
             l.anchor1 = 310;
             l.anchor2 = 300;
         },
         plain,
         false,
         false,
         {AR, AV}},
        {"span of a short panel at minimum 2",
         [](OrderLine& l) {
             l.length = 900;
             l.anchor1 = 300;
             l.anchor2 = 300;
         },
         plain,
         false,
         false,
         {}},
        {"span of a long panel below minimum 1",
         [](OrderLine& l) {
             l.length = 1200;
             l.anchor1 = 405;
             l.anchor2 = 400;
         },
         plain,
         false,
         false,
         {AR, AV}},
        {"anchor in the band of band mode 1",
         [](OrderLine& l) { l.anchor1 = 250; },
         [](PartRuleSet& r) {
             // In band mode 1, an anchor inside 200-300 fails the record without setting any mark.
             r.anchorBandMode = 1;
             r.anchorBandMin = 200;
             r.anchorBandMax = 300;
         },
         false,
         true,
         {}},
        {"anchor mode 0 checks no anchors",
         [](OrderLine& l) {
             l.anchor1 = 3;
             l.anchor2 = 0;
         },
         [](PartRuleSet& r) { r.anchorMode = 0; },
         false,
         false,
         {}},
        {"borders out of range and off pitch",
         [](OrderLine& l) {
             // 45 is below the minimum of 50, and 57 is off the pitch of 5.
             l.border1 = 45;
             l.border2 = 57;
         },
         [](PartRuleSet& r) {
             r.borderMode = 1;
             r.minBorder = 50;
             r.maxBorder = 150;
             r.borderPitch = 5;
         },
         false,
         false,
         {B1, B2}},
        {"borders too long for the panel",
         [](OrderLine& l) {
             l.border1 = 100;
             l.border2 = 100;
         },
         [](PartRuleSet& r) {
             // Each border is within 150, yet both are marked once borderVariable is 20.
             r.borderMode = 1;
             r.maxBorder = 150;
             r.borderVariable = 20;
         },
         false,
         false,
         {B1, B2}},
        {"border mode 0 checks no borders",
         [](OrderLine& l) { l.border1 = 45; },
         plain,
         false,
         false,
         {}},
        {"pitches off the fixed length",
         [](OrderLine& l) {
             // With a fixed length of 300, pitches 150 and 160 mark both sides, while 150 and 150
             // in the next case mark neither. With no fixed length, as in the case after that,
             // nothing is tested.
             l.pitch1 = 150;
             l.pitch2 = 160;
         },
         [](PartRuleSet& r) {
             r.pitchMode = 1;
             r.horizontalPitchFixedLength = 300;
         },
         false,
         false,
         {P1, P2}},
        {"pitches on the fixed length",
         [](OrderLine& l) {
             l.pitch1 = 150;
             l.pitch2 = 150;
         },
         [](PartRuleSet& r) {
             r.pitchMode = 1;
             r.horizontalPitchFixedLength = 300;
         },
         false,
         false,
         {}},
        {"no fixed length, no multiple test",
         [](OrderLine& l) {
             l.pitch1 = 150;
             l.pitch2 = 160;
         },
         [](PartRuleSet& r) { r.pitchMode = 1; },
         false,
         false,
         {}},
        {"pitch too close to its border",
         [](OrderLine& l) {
             l.border1 = 100;
             l.pitch1 = 120;
             l.border2 = 100;
             l.pitch2 = 100;
         },
         [](PartRuleSet& r) {
             // pitch1 120 is 20 more than border1 100, under the minimum of 30; pitch2 equal to
             // its border gets no mark.
             r.pitchMode = 2;
             r.minHorizontalPitchLessBorder = 30;
         },
         false,
         false,
         {P1}},
        {"joint", none, plain, true, false, {J}},
    };
    // Each case starts from anchors of 100 at both ends, the OrderLine defaults and wallRules, so
    // it states only what differs.
    for (const Case& c : cases) {
        OrderLine line;
        line.anchor1 = 100;
        line.anchor2 = 100;
        c.line(line);
        PartRuleSet rules = wallRules();
        c.rules(rules);
        const RecordCheck check = checkRecord(recordOf(line), rules, c.joint);
        // Every mark not listed must be 0.
        Marks expected{};
        for (int m : c.marks)
            expected[m] = 1;
        EXPECT_EQ(check.fails, c.fails) << c.what;
        EXPECT_EQ(check.marks, expected) << c.what;
    }
}

// The master maps a joint type to its allowed codes; T2 allows TT and TE, so QQ is marked. The
// type matches without regard to case ("t2"). An empty or unknown type and an empty joint are
// marked. A pattern code of N1 checks the N1 column instead, where TE is marked and TT is not.
TEST(JointMark, ColumnOfTheJointTypeAndTheN1Column) {
    ImportMaster master;
    master.jointCodes["T2"] = {"TT", "TE"};
    master.jointCodes["N1"] = {"TT"};
    struct Case {
        const char* type;
        const char* fashion;
        const char* joint;
        bool marked;
    } cases[] = {
        {"T2", "0", "TT", false}, {"T2", "0", "QQ", true},  {"", "0", "TT", true},
        {"t2", "0", "TE", false}, {"T2", "N1", "TE", true}, {"T2", "N1", "TT", false},
        {"T9", "0", "TT", true},  {"T2", "0", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jointMarked(master, c.type, c.fashion, c.joint), c.marked)
            << c.type << " " << c.fashion << " " << c.joint;
}

// A drawing project and a program folder with a small catalogue, factory "アサギ".
class ReadDrawing : public ::testing::Test {
protected:
    // NPANEL.DAT lists products per use letter, with each block closed by a "*" line. The wall
    // product 0001 gives its part anchor mode 3 and joint type T2, and 0003 gives anchor mode 2.
    // The db tables supply the length and span limits, such as 4500 for the patterned part and
    // 3500 for the floor.
    void SetUp() override {
        program.write("NPANEL.DAT", "0001,V,100,0,0,3,0,T2,\n"
                                    "*,\n"
                                    "0003,V,100,0,0,2,1,T2,\n"
                                    "*,\n"
                                    "0001,F,100,0,0,0,0,T2,\n"
                                    "*,\n"
                                    "*,\n");
        program.write("db/P_KN_hp.csv", "1000,100,5400,600,6000\n");
        program.write("db/P_KN_hm.csv", "-800,100,5600,700,6500\n");
        program.write("db/Pf_hp.csv", "1000,100,4000,600,4500\n");
        program.write("db/Pf_hm.csv", "-800,100,4000,600,4500\n");
        program.write("db/P_yuka_F.csv", "600,100,3000,0,3500\n");
        // The pattern YA-TT01 points at the N1 joint column, and its numbers give the patterned
        // part's border and pitch rules, such as maximum border 150, fixed length 600 and a
        // pitch-less-border minimum of 100.
        program.write("FASHION.DAT", "YA-TT01,N1,\n"
                                     "100,600,300,10,1,150,30,5,1,300,600,100,\n"
                                     "*,\n"
                                     "*,\n");
        master.panelProducts = {{"0001", 0, "00"}, {"0003", 1, "00"}};
        master.jointCodes["T2"] = {"TT", "TE"};
        master.jointCodes["N1"] = {"TT"};
        project::Product fittings;
        fittings.kind = 7;
        fittings.code = "2210";
        fittings.name = sj("ソレア取付金物");
        fittings.projectCondition = "00";
        // Every fittings part takes this product's code, name and condition.
        master.fittingsProduct = fittings;
    }

    // Order files and their numbered delivery tables and headers go under the 発注 subfolder through
    // writeOrder. The ID file and the unnumbered header sit in the drawing folder itself.
    std::filesystem::path drawing() const { return program.path() / "drawing" / "ABC"; }
    void write(const std::string& name, const std::string& bytes) const {
        test::writeFile(drawing() / name, bytes);
    }
    void writeOrder(const std::string& name, const std::string& bytes) const {
        write("発注/" + name, bytes);
    }

    // Every read uses factory アサギ and the fixture's program folder and master.
    base::Result<project::Project> read(ImportSelection s) const {
        s.drawingProject = drawing();
        s.projectFolderName = "ABC";
        return readDrawingData(sj("アサギ"), s, ImportSources{program.path(), master});
    }

    // Selects the wall order file Hachu4_n.dat; the numbered delivery table and header beside it
    // go with the same number.
    static ImportSelection wall(int n) {
        ImportSelection s;
        s.kind = ImportKind::Wall;
        s.orderFileNumber = n;
        return s;
    }

    partentry::test::FixtureFolder program;
    ImportMaster master;
};

// Three wall parts: an ordinary one with a gap and a joint outside its type, a patterned one
// whose joint the N1 column refuses, and one of a use the catalogue does not know.
std::vector<OrderLine> wallLines() {
    OrderLine a, b, c, d, e, f;
    a.partCode = "V0101";
    a.sheets1 = 2;
    a.sheets2 = 1;
    a.anchor1 = 100;
    a.anchor2 = 150;
    a.drawing = "3";
    a.piece = "1";
    a.fixed = "600"; // cleared for wall order files
    b.partCode = "V0102";
    b.joint = "QQ";
    c.partCode = "V0105";
    c.sheets1 = 4;
    c.sheets2 = 3;
    c.last = true;
    d.partCode = "V0201";
    d.fashion = 1;
    d.fashionType = "YA-TT01";
    d.border1 = d.border2 = 50;
    d.pitch1 = 200;
    d.pitch2 = 400;
    d.joint = "TE";
    d.delivery = 2;
    d.last = true;
    e.partCode = "X0301";
    e.delivery = 3; // no such entry
    e.last = true;
    f.partCode = "V0401"; // after the last group end: still a part of its own
    return {a, b, c, d, e, f};
}

// There are four parts: the V01 group, V0201, X0301 and V0401. The gap fill turns V0101, V0102 and
// V0105 into five sizes, for eight in all. Delivery number 1 picks the first table row and 2 the
// second, each date reduced to six digits.
TEST_F(ReadDrawing, WallPartsSizesStatusesAndMarks) {
    writeOrder("Hachu4_1.dat", test::orderFile(wallLines(), "アサギ"));
    writeOrder("pelta_1.dat", test::deliveryTable({{"2007/04/05", "08:30", "11", "04"},
                                                   {"20070410", "13:00", "20", "11"}}));
    test::DrawingHeaderFields header;
    // Twenty full-width characters make 40 CP932 bytes, so keeping 32 drops the first four.
    header.name = "ＡＢＣＤＥＦＧＨＩＪ邸新築工事（第二期）";
    writeOrder("Dairi4_1.dat", header.bytes());
    write("PeltaID.Dat", "SHF\r\n3.0\r\nID-0001\r\n");

    auto p = read(wall(1));
    ASSERT_TRUE(p.ok()) << p.error();
    const project::ProjectHeader& h = p->header();
    EXPECT_EQ(h.factoryName, sj("アサギ"));
    EXPECT_EQ(h.autoLoadCalculation, "0");
    EXPECT_EQ(h.submissionDate, "070405");
    // The project number loses its surrounding spaces.
    EXPECT_EQ(h.projectNumber, "12");
    EXPECT_EQ(h.projectName, sj("ＥＦＧＨＩＪ邸新築工事（第二期）")); // the last 32 bytes
    EXPECT_EQ(h.baseWindSpeed, "34");
    EXPECT_EQ(h.surfaceRoughness, "3");
    EXPECT_EQ(h.buildingHeight, "9");
    EXPECT_EQ(p->provenance(), (project::Provenance{"SHF", "3.0", "ID-0001"}));
    EXPECT_EQ(p->sortState(), 1);

    ASSERT_EQ(p->partCount(0), 4);
    ASSERT_EQ(p->sizeCount(0), 8);
    const PartRecord& plain = p->part(0, 0);
    EXPECT_EQ(plain.partName, "V0101");
    EXPECT_EQ(plain.deliveryDate, "070405");
    EXPECT_EQ(plain.deliveryTime, "08:30");
    EXPECT_EQ(plain.truckClassFlatBed, "11");
    EXPECT_EQ(plain.truckClassOther, "04");
    EXPECT_EQ(plain.productCode, "0001");
    EXPECT_EQ(plain.productName, sj("ソレア"));
    EXPECT_EQ(plain.mountingHeight, "12");
    EXPECT_EQ(plain.multipleUnloading, "0");
    EXPECT_EQ(plain.reversal, "00");
    EXPECT_EQ(plain.projectCondition, "00");
    EXPECT_EQ(plain.bareSurface, 1);
    EXPECT_EQ(plain.allowablePositiveLoad, 1000);
    EXPECT_EQ(plain.allowableNegativeLoad, 800);
    EXPECT_EQ(plain.fixedLoad, 0);
    EXPECT_EQ(plain.thickness, 100);
    EXPECT_EQ(plain.sortFlag, 1);
    // Table values 5400/600/6000, capped at 5000.
    EXPECT_EQ(plain.rules.maxLength, 5000);
    EXPECT_EQ(plain.rules.maxSupportSpan, 5000);
    EXPECT_EQ(plain.rules.anchorMax, 600);
    EXPECT_EQ(plain.rules.anchorMode, 3);
    EXPECT_EQ(plain.rules.jointType, "T2");
    EXPECT_EQ(plain.rules.lengthPitch, 10);
    EXPECT_EQ(plain.rules.widthPitch, 10);
    EXPECT_EQ(plain.rules.fashionCode, "0");
    EXPECT_EQ(plain.rules.borderVariable, 2);
    EXPECT_EQ(plain.rules.reinforcement, "ST");
    EXPECT_EQ(plain.status, 2); // the QQ joint is marked

    const auto sizes = p->panelSizesOf(0);
    // Quantity is sheets1 plus sheets2: 2 + 1 = 3 here, 0 + 3 for the inserted copies, and 4 + 3 =
    // 7 for V0105.
    EXPECT_EQ(sizes[0].quantity, 3);
    EXPECT_EQ(sizes[0].anchorReference, 150); // position 2
    EXPECT_EQ(sizes[0].anchorVariable, 100);  // position 1
    EXPECT_EQ(sizes[0].drawingNumber, 3);
    EXPECT_EQ(sizes[0].pieceKind, "1");
    EXPECT_EQ(sizes[0].jointCode, "TT");
    EXPECT_EQ(sizes[0].marks, Marks{});
    EXPECT_EQ(sizes[1].marks[2], 1);
    EXPECT_EQ(sizes[2].quantity, 3); // the copies for 03 and 04 carry 05's second count
    EXPECT_EQ(sizes[3].quantity, 3);
    EXPECT_EQ(sizes[4].quantity, 7);
    // All five sizes of the first group belong to part 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sizes[i].ownerPartIndex, 0);

    const PartRecord& patterned = p->part(0, 1);
    EXPECT_EQ(patterned.productCode, "0003");
    EXPECT_EQ(patterned.productName, sj("ソレアファッション"));
    EXPECT_EQ(patterned.type1, "YA-TT01");
    EXPECT_EQ(patterned.deliveryDate, "070410");
    EXPECT_EQ(patterned.deliveryTime, "13:00");
    EXPECT_EQ(patterned.rules.fashionCode, "N1");
    EXPECT_EQ(patterned.rules.borderMode, 1);
    EXPECT_EQ(patterned.rules.maxBorder, 150);
    EXPECT_EQ(patterned.rules.horizontalPitchFixedLength, 600);
    EXPECT_EQ(patterned.rules.minHorizontalPitchLessBorder, 100);
    EXPECT_EQ(patterned.rules.anchorMode, 2);
    EXPECT_EQ(patterned.rules.maxLength, 4500);
    // Status 2 comes from the joint mark alone: TE is allowed for T2 but refused by the N1 column
    // that YA-TT01 points to.
    EXPECT_EQ(patterned.status, 2);
    Marks jointOnly{};
    jointOnly[2] = 1;
    EXPECT_EQ(sizes[5].marks, jointOnly);
    EXPECT_EQ(sizes[5].ownerPartIndex, 1);

    const PartRecord& refused = p->part(0, 2);
    // X is a use the catalogue does not know. The part gets status 3 and zero limits, and no
    // delivery because number 3 has no table row. Every mark is set except 3 and 8.
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.rules.maxLength, 0);
    EXPECT_EQ(refused.rules.reinforcement, "ST");
    EXPECT_TRUE(refused.deliveryDate.empty());
    Marks allButSheetsAndDrawing;
    allButSheetsAndDrawing.fill(1);
    allButSheetsAndDrawing[3] = allButSheetsAndDrawing[8] = 0;
    EXPECT_EQ(sizes[6].marks, allButSheetsAndDrawing);
    // V0401 follows the last group end, yet it still becomes part 3.
    EXPECT_EQ(p->part(0, 3).partName, "V0401");
    EXPECT_EQ(sizes[7].ownerPartIndex, 3);
}

// The floor reads YHachu4_2.dat and takes deliveries from pelta2_2.dat, ignoring pelta_2.dat. With
// no Dairi4_2.dat, the header comes from Dairi4.dat in the drawing folder. Unlike walls, floors
// keep the fixed load of 600.
TEST_F(ReadDrawing, FloorKeepsTheFixedLoadAndFallsBackToTheProjectHeader) {
    OrderLine l;
    l.partCode = "F0101";
    l.positive = "0";
    l.negative = "0";
    l.fixed = "600";
    l.anchor1 = l.anchor2 = 0;
    l.last = true;
    writeOrder("YHachu4_2.dat", test::orderFile({l}, "アサギ"));
    writeOrder("pelta2_2.dat", test::deliveryTable({{"070501", "10:00", "04", "20"}}));
    writeOrder("pelta_2.dat", test::deliveryTable({{"990101", "", "", ""}}));
    test::DrawingHeaderFields header;
    header.name = "床";
    write("Dairi4.dat", header.bytes());
    ImportSelection s = wall(2);
    s.kind = ImportKind::Floor;
    auto p = read(s);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->header().projectName, sj("床"));
    ASSERT_EQ(p->partCount(0), 1);
    EXPECT_EQ(p->part(0, 0).fixedLoad, 600);
    EXPECT_EQ(p->part(0, 0).deliveryDate, "070501");
    EXPECT_EQ(p->part(0, 0).rules.maxLength, 3500);
}

// Only the order file exists, so header fields other than the factory name stay empty, provenance
// stays default and the part has no delivery. An order file number with no file behind it gives an
// empty project rather than an error.
TEST_F(ReadDrawing, MissingFilesLeaveTheirPartsEmpty) {
    OrderLine l;
    l.last = true;
    writeOrder("Hachu4_1.dat", test::orderFile({l}, "アサギ"));
    auto p = read(wall(1));
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->header().factoryName, sj("アサギ"));
    EXPECT_TRUE(p->header().projectName.empty());
    EXPECT_EQ(p->provenance(), project::Provenance{});
    ASSERT_EQ(p->partCount(0), 1);
    EXPECT_TRUE(p->part(0, 0).deliveryDate.empty());
    auto none = read(wall(9));
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none->partCount(0), 0);
}

// File 2 is version 01.00.00, whose quantities are scaled by 1000. Lines group up to each group
// end: K-01 and K-02 form part 0, K-03 forms part 1, and K-04 after the last end is left out,
// unlike a trailing panel line. As items, 2000 and 1000 thousandths give 3, and 1500 in the
// 01.00.01 file 3 gives 2.
TEST_F(ReadDrawing, FittingsGroupedIntoPartsOfProduct2210) {
    writeOrder("KanaSyu4_2.dat",
               test::fittingsFile({test::fittingLine("K-01", "アンカー金物", 2, 1, false),
                                   test::fittingLine("K-02", "ボルト", 1, 0, true),
                                   test::fittingLine("K-03", "ナット", 3, 0, true),
                                   test::fittingLine("K-04", "座金", 5, 0, false)},
                                  "アサギ", 1, "01.00.00 "));
    writeOrder(
        "KanaSyu4_3.dat",
        test::fittingsFile({test::fittingLine("K-05", "プレート", 1500, 0, true)}, "アサギ", 1));
    write("Dairi4.dat", test::DrawingHeaderFields{}.bytes());
    ImportSelection s;
    s.kind = ImportKind::Fittings;
    s.fittingsFileNumber = 2;
    s.what = ImportWhat::FittingsOnly;
    auto p = read(s);
    ASSERT_TRUE(p.ok()) << p.error();
    // The default header's half-width ABC comes back full-width.
    EXPECT_EQ(p->header().projectName, sj("ＡＢＣ邸"));
    ASSERT_EQ(p->partCount(6), 2);
    EXPECT_EQ(p->part(6, 0).productCode, "2210");
    EXPECT_EQ(p->part(6, 0).productName, sj("ソレア取付金物"));
    EXPECT_EQ(p->part(6, 0).projectCondition, "00");
    const auto items = p->categoryDataOf(6);
    ASSERT_EQ(items.size(), 3u); // K-04 follows the last group end
    EXPECT_EQ(items[0].productCode, "2210");
    EXPECT_EQ(items[0].markingCode, "K-01");
    EXPECT_EQ(items[0].productName, sj("アンカー金物"));
    EXPECT_EQ(items[0].quantity, 3);
    EXPECT_EQ(items[1].ownerPartIndex, 0);
    EXPECT_EQ(items[2].ownerPartIndex, 1);
    s.fittingsFileNumber = 3;
    auto current = read(s);
    ASSERT_TRUE(current.ok()) << current.error();
    EXPECT_EQ(current->categoryDataOf(6)[0].quantity, 2);
}

// The order file's trailer links fittings file 2, matching the selection. Both reads panels into
// category 0 and fittings into category 6, while PanelsOnly leaves category 6 empty.
TEST_F(ReadDrawing, BothPanelsAndFittings) {
    OrderLine l;
    l.last = true;
    writeOrder("Hachu4_1.dat", test::orderFile({l}, "アサギ", 2));
    writeOrder("KanaSyu4_2.dat",
               test::fittingsFile({test::fittingLine("K-01", "金物", 1000, 0, true)}, "アサギ", 1));
    ImportSelection s = wall(1);
    s.fittingsFileNumber = 2;
    s.what = ImportWhat::Both;
    auto p = read(s);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p->partCount(0), 1);
    EXPECT_EQ(p->partCount(6), 1);
    s.what = ImportWhat::PanelsOnly;
    EXPECT_EQ(read(s)->partCount(6), 0);
}

TEST_F(ReadDrawing, LimitsAndBadDrawingNumbersStopWithTheFileName) {
    // 40 groups of the odd numbers 01..99: 2000 lines that the gaps make 3960.
    std::vector<OrderLine> gaps;
    for (int g = 0; g < 40; ++g)
        for (int n = 1; n < 100; n += 2) {
            OrderLine l;
            // Codes run V1001, V1003 up to V1099 for the first group and end with V4999; only the
            // 99 line closes a group.
            l.partCode = "V" + std::to_string(10 + g) + (n < 10 ? "0" : "") + std::to_string(n);
            l.last = n == 99;
            gaps.push_back(l);
        }
    writeOrder("Hachu4_1.dat", test::orderFile(gaps, "アサギ"));
    // 202 one-line groups make 202 parts, and the error names 201.
    std::vector<OrderLine> parts(202);
    for (OrderLine& l : parts)
        l.last = true;
    writeOrder("Hachu4_2.dat", test::orderFile(parts, "アサギ"));
    OrderLine bad;
    // A drawing number that is not a whole number stops the import with that text in the error.
    bad.drawing = "1A";
    writeOrder("Hachu4_3.dat", test::orderFile({bad}, "アサギ"));
    struct Case {
        int file;
        // Each case pairs the file number with two texts the error must contain: the file name,
        // and the 2001 sizes, the 201 parts or the drawing number "1A".
        const char* needles[2];
    } cases[] = {
        {1, {"Hachu4_1.dat", "2001"}}, {2, {"Hachu4_2.dat", "201"}}, {3, {"Hachu4_3.dat", "1A"}}};
    for (const Case& c : cases) {
        auto p = read(wall(c.file));
        ASSERT_FALSE(p.ok()) << c.file;
        for (const char* needle : c.needles)
            EXPECT_NE(p.error().find(needle), std::string::npos) << p.error();
    }
}

} // namespace
} // namespace tavel::import
