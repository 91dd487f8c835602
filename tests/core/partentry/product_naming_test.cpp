/*
 * Tests how nameDrawingProduct turns a drawing's series, kind, patterned and LA flags into a
 * product code, name, reversal and project condition. An optional master product list can override
 * the fashion flag and condition. The drawing helper always sets the same design name, so the
 * cases can check that it is passed on only for patterned products.
 */
#include "partentry/product_naming.h"

#include <gtest/gtest.h>

#include "base/sjis.h"

namespace tavel::partentry {
namespace {

using base::sj;

// The design name is fixed, and mode defaults to 0.
DrawingProduct drawing(const char* series, int kind, bool patterned, bool la, int thickness,
                       int mode = 0) {
    DrawingProduct d;
    d.seriesName = sj(series);
    d.kind = kind;
    d.patterned = patterned;
    d.fashionTypeName = sj("YA-101");
    d.la = la;
    d.thickness = thickness;
    d.mode = mode;
    return d;
}

// In these cases thickness never changes the code: 0001 is chosen at 100 and 0002 at 180, by the
// LA flag alone. The last case, in mode 2, gives the same result as the first series' patterned
// product.
TEST(ProductNaming, SeriesKindsAndOptions) {
    struct Case {
        DrawingProduct in;
        const char* code;
        const char* name;
        const char* reversal;
        const char* condition;
        bool typeName;
    } cases[] = {
        {drawing("ソレア", 0, false, false, 100), "0001", "ソレア", "00", "00", false},
        {drawing("ソレア", 0, true, false, 120), "0003", "ソレアファッション", "00", "00", true},
        {drawing("ソレア", 0, false, true, 180), "0002", "ソレアＬＡ", "00", "01", false},
        {drawing("ＱＲＸ（深目地）", 0, false, false, 150), "0011", "ソレアＤＤＤ", "01", "00",
         false},
        {drawing("ＱＲＸ（浅目地）", 0, true, false, 150), "0013", "ソレアＤＤＤファッション", "00",
         "00", true},
        {drawing("ＱＲＸ（深目地）", 0, false, true, 160), "0012", "ソレアＤＤＤ・ＬＡ", "01", "",
         false},
        {drawing("ソレア", 1, false, true, 100), "0062", "ソレアＢＳ・ＬＡ", "01", "00", false},
        {drawing("ソレア", 1, true, false, 100), "0063", "ソレアＢＳファッション", "00", "00",
         true},
        {drawing("ソレア", 2, false, false, 100), "0021", "ソレアＰＡ", "01", "00", false},
        {drawing("ＱＲＸ（深目地）", 0, true, false, 100, 2), "0003", "ソレアファッション", "00",
         "00", true},
    };
    for (const auto& c : cases) {
        NamedProduct p = nameDrawingProduct(c.in, {});
        std::string label = base::toUtf8(c.in.seriesName) + " kind " + std::to_string(c.in.kind);
        EXPECT_EQ(p.productCode, c.code) << label;
        EXPECT_EQ(p.productName, sj(c.name)) << label;
        EXPECT_EQ(p.reversal, c.reversal) << label;
        EXPECT_EQ(p.projectCondition, c.condition) << label;
        EXPECT_EQ(p.fashionTypeName, c.typeName ? sj("YA-101") : "") << label;
    }
    // takesSeriesByte is expected to be set for one of the second series' names and clear for the
    // first series.
    EXPECT_TRUE(
        nameDrawingProduct(drawing("ＱＲＸ（浅目地）", 0, false, false, 100), {}).takesSeriesByte);
    EXPECT_FALSE(nameDrawingProduct(drawing("ソレア", 0, false, false, 100), {}).takesSeriesByte);
}

// Two master rows share code 0003, and the first one wins: flag 1 and condition 10 rather than 99.
// For a code with no row, the condition comes from the naming alone.
TEST(ProductNaming, MasterProductRowReplacesFlagAndCondition) {
    std::vector<MasterProduct> master = {
        {"0001", 0, "00"},
        {"0003", 1, "10"},
        {"0003", 0, "99"},
    };
    NamedProduct p = nameDrawingProduct(drawing("ソレア", 0, true, false, 200), master);
    EXPECT_EQ(p.fashionFlag, 1);
    EXPECT_EQ(p.projectCondition, "10");
    p = nameDrawingProduct(drawing("ソレア", 1, false, false, 200), master);
    EXPECT_EQ(p.projectCondition, "01") << "code 0061 is not in the table";
}

} // namespace
} // namespace tavel::partentry
