/*
 * Tests SimpleEntry, the form model for simple part categories. It is built from a category, the
 * project, a product list, and either a clock for a new part or a stored record. Tests edit its
 * fields directly, then call enter, leave and pressEnter, which check the fields and return the
 * next focus. ok turns the fields into a PartRecord, taking a new order id from a callback, and
 * storeSimplePart writes that record into a Project. enterSimplePart drives the same steps from a
 * map of named field values, without a form.
 */
#include "partentry/simple_entry.h"

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "partentry/headless_entry.h"

namespace tavel::partentry {
namespace {

using base::sj;
using F = SimpleField;

// Each product has project condition 00; the fashion flag and fitting count default to 0.
project::Product item(int kind, const char* code, const char* name, int fashion = 0,
                      int fittings = 0) {
    project::Product p;
    p.kind = kind;
    p.code = code;
    p.name = sj(name);
    p.fashionFlag = fashion;
    p.projectCondition = "00";
    p.fittingCount = fittings;
    return p;
}

// Every test uses the same project and clock, and an id callback that always returns sid001.
class SimpleEntryTest : public ::testing::Test {
protected:
    SimpleEntry fresh(int category, std::vector<project::Product> list) {
        return SimpleEntry(*simpleCategory(category), project, std::move(list), today);
    }
    EntryProject project{sj("ナギ"), "12", "3", "34", false, 0};
    // A fixed clock, so the default delivery date checked in FieldRules is the same on every run.
    base::DateTime today{2026, 3, 7, 10, 0, 0};
    std::function<std::string()> ids = [] { return std::string("sid001"); };
};

// Categories 0 and 4 do not exist. Captions differ between a new part and an edited one, and they
// include the factory name.
TEST_F(SimpleEntryTest, CategoriesAndCaptions) {
    EXPECT_FALSE(simpleCategory(0));
    EXPECT_FALSE(simpleCategory(4));
    EXPECT_EQ(simpleCategory(6)->productKind, 7);
    EXPECT_EQ(simpleEntryCaption(*simpleCategory(1), true, sj("ナギ")),
              "ソレアライト常備部位データ 入力（ナギ）");
    EXPECT_EQ(simpleEntryCaption(*simpleCategory(3), false, sj("ツバキ")),
              "ルナボード部位データ 修正（ツバキ）");
}

// An impossible date or time is handled in two ways. The date falls back to its previous value,
// while the time 10:75 keeps focus on the field. An unloading count is kept only for a one-digit
// non-empty entry in these cases; "12" and "" become "0".
TEST_F(SimpleEntryTest, FieldRules) {
    SimpleEntry e = fresh(1, {item(2, "0101", "ソレアライト")});
    EXPECT_EQ(e.fields().deliveryDate, "260327");
    e.fields().deliveryDate = "261340";
    e.leave(F::NDayE);
    EXPECT_EQ(e.fields().deliveryDate, "260327");
    e.enter(F::TimeE);
    EXPECT_EQ(e.fields().deliveryTime, "09:00");
    e.fields().deliveryTime = "00:00";
    e.leave(F::TimeE);
    EXPECT_EQ(e.fields().deliveryTime, "09:00");
    e.fields().deliveryTime = "10:75";
    EXPECT_EQ(e.leave(F::TimeE).focus, F::TimeE);
    for (auto [typed, kept] : {std::pair{"12", "0"}, {"3", "3"}, {"", "0"}}) {
        e.fields().multipleUnloading = typed;
        e.leave(F::ForosiE);
        EXPECT_EQ(e.fields().multipleUnloading, kept) << typed;
    }
    EXPECT_EQ(e.pressEnter(F::ForosiE).focus, F::Bok);
}

// Fittings drop the stored length, type and joint type. A part opened from a stored record keeps
// its order id instead of taking one from the callback.
TEST_F(SimpleEntryTest, FittingsNeverHaveALengthOrAType) {
    project::PartRecord stored;
    stored.productCode = "0701";
    stored.productName = sj("金物");
    stored.type1 = "YA-TT01";
    stored.rules.maxLength = 2400;
    stored.rules.jointType = "T16";
    stored.deliveryDate = "260401";
    stored.deliveryTime = "09:00";
    stored.truckClassFlatBed = "11";
    stored.multipleUnloading = "0";
    stored.sendCount = 1;
    stored.orderId = "old001";
    SimpleEntry e(*simpleCategory(6), project, {item(7, "0701", "金物")}, stored, today);
    EXPECT_FALSE(e.hasLengthAndType());
    EXPECT_EQ(e.fields().length, "");
    ASSERT_TRUE(e.okEnabled());
    project::PartRecord r = e.ok(ids);
    EXPECT_EQ(r.rules.maxLength, 0);
    EXPECT_EQ(r.type1, "");
    EXPECT_EQ(r.rules.jointType, "");
    EXPECT_EQ(r.orderId, "old001");
}

// A fashion product cannot be confirmed without a type, and Enter from the unloading field goes to
// the type box instead of OK. Each category lists only its own designs, from the same design list.
TEST_F(SimpleEntryTest, OrderedLightPanelsNeedATypeForFashionProducts) {
    SimpleEntry e = fresh(
        2, {item(3, "0101", "ソレアライト"), item(3, "0103", "ソレアライトファッション", 1, 1)});
    ASSERT_TRUE(e.chooseProductCode("0103"));
    EXPECT_EQ(e.fields().productName, sj("ソレアライトファッション"));
    EXPECT_EQ(e.fields().bareSurface, "1");
    e.fields().deliveryTime = "09:00";
    e.fields().truckClass = "11";
    e.fields().multipleUnloading = "0";
    EXPECT_FALSE(e.okEnabled());
    e.fields().type = "YA-TT01";
    EXPECT_TRUE(e.okEnabled());
    EXPECT_EQ(e.pressEnter(F::ForosiE).focus, F::TypeBox);

    std::vector<project::Design> designs = {{"YA-TT01", 1, 1, 0, 1},
                                            {"LB-01", 0, 0, 1, 0},
                                            {"LB-11", 0, 0, 2, 0},
                                            {"ZM-01", 7, 0, 0, 1}};
    EXPECT_EQ(e.typeList(designs), std::vector<std::string>{"YA-TT01"});
    SimpleEntry board = fresh(3, {});
    EXPECT_EQ(board.typeList(designs), (std::vector<std::string>{"LB-01", "LB-11"}));

    project::PartRecord r = e.ok(ids);
    EXPECT_EQ(r.orderId, "sid001");
    EXPECT_EQ(r.type1, "YA-TT01");
    EXPECT_EQ(r.rules.fashionFlag, 1);
    EXPECT_EQ(r.bareSurface, 1);
    EXPECT_EQ(r.sendCount, 0);
}

// Two parts share four category data items, owned alternately. Confirming with the same product
// leaves all four. Changing the product removes only part 0's items, so the two left are owned by
// part 1.
TEST_F(SimpleEntryTest, ChangingTheProductRemovesTheItems) {
    project::Project p;
    project::PartRecord first, second;
    first.productCode = "0101";
    first.productName = sj("ソレアライト");
    first.deliveryDate = "260401";
    first.deliveryTime = "09:00";
    first.truckClassFlatBed = "11";
    first.multipleUnloading = "0";
    second = first;
    ASSERT_TRUE(p.addPart(project::kSpareOrderCategory, first));
    ASSERT_TRUE(p.addPart(project::kSpareOrderCategory, second));
    project::CategoryDataRecord d;
    for (int owner : {0, 1, 0, 1}) {
        d.ownerPartIndex = owner;
        ASSERT_TRUE(p.appendCategoryData(project::kSpareOrderCategory, d));
    }
    std::vector<project::Product> list = {item(3, "0101", "ソレアライト"),
                                          item(3, "0103", "ソレアライトファッション", 1)};

    // Confirming without a change keeps the items.
    SimpleEntry same(*simpleCategory(2), project, list, p.part(2, 0), today);
    same.chooseProductCode("0101");
    ASSERT_TRUE(storeSimplePart(p, same, 0, same.ok(ids)));
    EXPECT_EQ(p.sizeCount(2), 4);

    SimpleEntry changed(*simpleCategory(2), project, list, p.part(2, 0), today);
    changed.chooseProductCode("0103");
    EXPECT_TRUE(changed.productChanged());
    ASSERT_TRUE(storeSimplePart(p, changed, 0, changed.ok(ids)));
    EXPECT_EQ(p.part(2, 0).productCode, "0103");
    ASSERT_EQ(p.sizeCount(2), 2);
    for (const auto& left : p.categoryDataOf(2))
        EXPECT_EQ(left.ownerPartIndex, 1);

    // Back to the product it was opened with: nothing changed after all.
    SimpleEntry back(*simpleCategory(2), project, list, p.part(2, 1), today);
    back.chooseProductCode("0103");
    back.chooseProductCode("0101");
    EXPECT_FALSE(back.productChanged());
}

// Field values are keyed by control name. Giving a type to fittings, or a product code not in the
// list, makes the entry fail.
TEST_F(SimpleEntryTest, HeadlessFittingsEntry) {
    SimpleEntry e = fresh(6, {item(7, "0701", "金物")});
    HeadlessEntry run{{}, {}, ids, {}};
    auto r = enterSimplePart(e, {{"SHinmeiBox", sj("金物")}, {"ESeki", "20"}}, run);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->productCode, "0701");
    EXPECT_EQ(r->deliveryTime, "09:00");
    EXPECT_EQ(r->truckClassFlatBed, "20");
    EXPECT_EQ(r->multipleUnloading, "0");
    EXPECT_EQ(r->rules.maxLength, 0);
    SimpleEntry typed = fresh(6, {item(7, "0701", "金物")});
    EXPECT_FALSE(enterSimplePart(typed, {{"TypeBox", "X"}}, run));
    SimpleEntry unknown = fresh(6, {item(7, "0701", "金物")});
    EXPECT_FALSE(enterSimplePart(unknown, {{"SCodeBox", "9999"}}, run));
}

} // namespace
} // namespace tavel::partentry
