// Row texts and colours of the order lists, the send status and the counters.
#include <gtest/gtest.h>

#include "base/sjis.h"
#include "orders/row_looks.h"
#include "project/project.h"

using namespace tavel;
using namespace tavel::orders;
using base::sj;

// Count 0 gives no text, 1 gives the sent text in blue, and every other tested count shows count −
// 1 in brackets: 11 gives 10 and −1 gives −2.
TEST(RowLooks, SendStatus) {
    struct Case {
        int count;
        const char* text;
        Rgb colour;
    };
    const Case cases[] = {{0, "", kBlack},
                          {1, "済", {0, 0, 255}},
                          {2, "再(1)", {0, 128, 0}},
                          {11, "再(10)", kGreen},
                          {-1, "再(-2)", kGreen}};
    for (const Case& c : cases) {
        EXPECT_EQ(sendStatus(c.count).text, c.text) << c.count;
        EXPECT_EQ(sendStatus(c.count).colour, c.colour) << c.count;
    }
}

// Only variant 0 colours rows. Status 1 or −3 gives red, and the tested conditions 10, 13, 9.6,
// 13.4 and 1x2 give green even over status 5 or 2. Conditions 9 and 14 leave the status colour,
// and so does 13.5.
TEST(RowLooks, PanelRowColourFromStatusAndProjectCondition) {
    struct Case {
        int status;
        const char* condition;
        Rgb panel;
    };
    const Case cases[] = {
        {0, "", kBlack},     {1, "", {255, 0, 0}}, {-3, "9", kRed},    {0, "10", {0, 128, 0}},
        {5, "13", kGreen},   {0, "14", kBlack},    {2, "9.6", kGreen}, {2, "13.4", kGreen},
        {0, "13.5", kBlack}, {0, "1x2", kGreen},
    };
    for (const Case& c : cases) {
        project::PartRecord part;
        part.status = c.status;
        part.projectCondition = c.condition;
        EXPECT_EQ(rowColour(*listVariantOf(0), part), c.panel) << c.status << c.condition;
        for (int category : {1, 2, 3, 4, 6})
            EXPECT_EQ(rowColour(*listVariantOf(category), part), kBlack);
    }
}

// Column 1 shows the part name for variants 0 and 4 and the product code for variant 1. Send count
// 2 shows as "02" with status text (1). The date gets slashes, and column 0 carries the mark only
// when the flag is true.
TEST(RowLooks, ColumnsOfAPart) {
    project::PartRecord part;
    part.partName = "V1201";
    part.productCode = "001-75";
    part.productName = sj("ソレア７５");
    part.sendCount = 2;
    part.deliveryDate = "260315";
    part.deliveryTime = "08:30";
    part.truckClassFlatBed = "11";
    part.truckClassOther = "20";
    part.reversal = "01";
    part.nickname = sj("北面");

    const RowView panel = rowViewOf(*listVariantOf(0), part, true);
    const std::array<std::string, kColumnCount> expected = {
        sj("∨"), "V1201", sj("ソレア７５"), "02", sj("再(1)"), "26/03/15", "08:30", "11",
        "20",    "01",    sj("北面")};
    EXPECT_EQ(panel.texts, expected);
    EXPECT_EQ(panel.sendStatusColour, kGreen);
    EXPECT_EQ(panel.sendCountColour, kRed);

    const RowView light = rowViewOf(*listVariantOf(1), part, false);
    EXPECT_EQ(light.texts[0], "");
    EXPECT_EQ(light.texts[1], "001-75");
    EXPECT_EQ(rowViewOf(*listVariantOf(4), part, false).texts[1], "V1201");
}

// Column 0 has the mark background and is centred. Columns 1, 3 and 5-9 take the row colour, which
// here is red from status 1. Column 4 takes the status colour, black for count 0. A blank row has
// no background.
TEST(RowLooks, CellLooks) {
    project::PartRecord part;
    part.status = 1;
    RowView row = rowViewOf(*listVariantOf(0), part, false);
    EXPECT_EQ(cellLook(row, 0).background, kMarkBackground);
    EXPECT_TRUE(cellLook(row, 0).centred);
    EXPECT_EQ(cellLook(row, 1).text, kRed);
    EXPECT_FALSE(cellLook(row, 2).centred);
    EXPECT_EQ(cellLook(row, 3).text, kRed); // the row colour while nothing was sent
    EXPECT_EQ(cellLook(row, 4).text, kBlack);
    for (int c = 5; c <= 9; ++c) {
        EXPECT_TRUE(cellLook(row, c).centred);
        EXPECT_EQ(cellLook(row, c).text, kRed);
    }
    EXPECT_EQ(cellLook(row, 10).text, kBlack);
    EXPECT_FALSE(cellLook(row, 10).centred);
    EXPECT_FALSE(cellLook(emptyRowView(), 0).background.has_value());
}

// dateText turns 6 digits into yy/mm/dd, keeps a trailing slash for 4 digits, and gives "" for
// blank input. twoDigits pads to two digits after the sign. counterText groups thousands with
// commas.
TEST(RowLooks, Texts) {
    EXPECT_EQ(dateText("260315"), "26/03/15");
    EXPECT_EQ(dateText("2603"), "26/03/");
    EXPECT_EQ(dateText(""), "");
    EXPECT_EQ(dateText("      "), "");
    EXPECT_EQ(twoDigits(0), "00");
    EXPECT_EQ(twoDigits(7), "07");
    EXPECT_EQ(twoDigits(123), "123");
    EXPECT_EQ(twoDigits(-5), "-05");
    EXPECT_EQ(counterText(0), "0 件");
    EXPECT_EQ(counterText(200), "200 件");
    EXPECT_EQ(counterText(1234567), "1,234,567 件");
    EXPECT_EQ(hexOf(kMarkBackground), "#FFDDFF");
}
