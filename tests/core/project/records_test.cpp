// Project records against bytes laid out by hand: every field at its offset, reserved and
// padding bytes carried through a round trip, texts cut without splitting a character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/sjis.h"
#include "project/records.h"

using namespace tavel::project;
using tavel::base::Byte;
using tavel::base::sj;

namespace {

// Describes a length-prefixed text: the offset of its length byte, its capacity in text bytes, and
// the record member it fills.
template <typename R> struct TextField {
    std::size_t offset;
    std::size_t capacity;
    std::string R::*member;
};

// Describes a four-byte little-endian int32 at the given offset within the record.
template <typename R> struct IntField {
    std::size_t offset;
    std::int32_t R::*member;
};

// A run of reserved or padding bytes that must come back unchanged after a round trip.
struct Span {
    std::size_t offset;
    std::size_t size;
};

// A text of exactly capacity bytes, different for every field: a field read or written with
// the wrong capacity either loses a byte or spills into its neighbour.
std::string fullText(std::size_t capacity, int k) {
    std::string s(capacity, static_cast<char>('A' + k % 26));
    // The last byte is lowercase, so a field cut one byte short loses it visibly. For example,
    // capacity 3 with k 0 gives "AAa".
    s.back() = static_cast<char>('a' + k % 26);
    return s;
}

std::int32_t distinctInt(int k) {
    // Odd k gives negative values, so sign handling is tested. Each step adds 0x00010101, so no
    // two fields get the same value: k 1 gives -(0x01030405).
    return (k % 2 ? -1 : 1) * (0x01020304 + k * 0x00010101);
}

void putTextByHand(std::vector<Byte>& buf, std::size_t offset, const std::string& text) {
    // The length byte goes first and the text follows it directly, with no terminator.
    buf[offset] = static_cast<Byte>(text.size());
    std::memcpy(buf.data() + offset + 1, text.data(), text.size());
}

void putIntByHand(std::vector<Byte>& buf, std::size_t offset, std::int32_t v) {
    // Lowest byte first. The value is made unsigned first so that shifting a negative value is
    // well defined.
    auto u = static_cast<std::uint32_t>(v);
    buf[offset] = static_cast<Byte>(u & 0xFF);
    buf[offset + 1] = static_cast<Byte>((u >> 8) & 0xFF);
    buf[offset + 2] = static_cast<Byte>((u >> 16) & 0xFF);
    buf[offset + 3] = static_cast<Byte>((u >> 24) & 0xFF);
}

void fillReserved(std::vector<Byte>& buf, const std::vector<Span>& spans) {
    for (const Span& s : spans)
        for (std::size_t i = 0; i < s.size; ++i)
            buf[s.offset + i] = static_cast<Byte>(0xC1 + (s.offset + i) % 61);
}

// Lays out every listed field with a distinct value, base offset added to each.
template <typename R>
void layOut(std::vector<Byte>& buf, std::size_t base, const std::vector<TextField<R>>& texts,
            const std::vector<IntField<R>>& ints, int seed) {
    // Texts take k from the seed upward and ints continue the same count, so expectFields must get
    // the same lists and seed to rebuild the values.
    int k = seed;
    for (const auto& f : texts)
        putTextByHand(buf, base + f.offset, fullText(f.capacity, k++));
    for (const auto& f : ints)
        putIntByHand(buf, base + f.offset, distinctInt(k++));
}

template <typename R>
void expectFields(const R& r, const std::vector<TextField<R>>& texts,
                  const std::vector<IntField<R>>& ints, int seed) {
    int k = seed;
    for (const auto& f : texts)
        EXPECT_EQ(r.*f.member, fullText(f.capacity, k++)) << "text at " << f.offset;
    for (const auto& f : ints)
        EXPECT_EQ(r.*f.member, distinctInt(k++)) << "int32 at " << f.offset;
}

// Turns whatever toBytes returns into a vector, so it can be compared with the hand-built buffer.
template <typename Bytes> std::vector<Byte> asVector(const Bytes& bytes) {
    return std::vector<Byte>(bytes.begin(), bytes.end());
}

// --- layouts, written from the record tables -------------------------------------------

using H = ProjectHeader;
// Each text takes its capacity plus one length byte, so the next offset is offset plus capacity
// plus 1: 0 + 10 + 1 = 11, then 11 + 10 + 1 = 22, then 22 + 100 + 1 = 123.
const std::vector<TextField<H>> kHeaderTexts = {
    {0, 10, &H::submissionDate},
    {11, 10, &H::projectNumber},
    {22, 100, &H::author},
    {123, 100, &H::projectName},
    {224, 100, &H::projectNameReading},
    {325, 150, &H::deliveryPlace},
    {476, 20, &H::telephone},
    {497, 10, &H::postalCode},
    {508, 10, &H::faxCode},
    {519, 10, &H::designerCode},
    {530, 10, &H::contractorCode},
    {541, 10, &H::builderCode},
    {552, 30, &H::designerName},
    {583, 30, &H::contractorName},
    {614, 30, &H::builderName},
    {645, 30, &H::personInChargeReading},
    {676, 30, &H::personInCharge},
    {707, 10, &H::baseWindSpeed},
    {718, 10, &H::structureCode},
    {729, 10, &H::useCode},
    {740, 10, &H::fireResistance},
    {751, 10, &H::surfaceRoughness},
    {762, 10, &H::buildingHeight},
    {773, 10, &H::factoryName},
    {784, 1, &H::autoLoadCalculation},
};
// autoLoadCalculation at 784 ends at 785, and the reserved run covers 786 up to 1027.
const std::vector<Span> kHeaderReserved = {{786, 242}};

using P = PartRecord;
// projectCondition at 252 ends at 256, which leaves 257 to 261 reserved before orderId.
// productName at 273 ends at 323, where the ints begin.
const std::vector<TextField<P>> kPartTexts = {
    {0, 20, &P::partName},          {21, 20, &P::deliveryDate},
    {42, 20, &P::deliveryTime},     {63, 20, &P::productCode},
    {84, 20, &P::mountingHeight},   {105, 20, &P::type1},
    {126, 20, &P::type2},           {147, 20, &P::truckClassFlatBed},
    {168, 20, &P::truckClassOther}, {189, 10, &P::multipleUnloading},
    {200, 9, &P::unloadingBatten},  {210, 10, &P::reversal},
    {221, 9, &P::condition},        {231, 20, &P::nickname},
    {252, 4, &P::projectCondition}, {262, 10, &P::orderId},
    {273, 50, &P::productName},
};
// thickness at 340 ends at 343, so 344 to 347 are reserved before sendCount. status and sortFlag
// follow the rule set at 504 and 508.
const std::vector<IntField<P>> kPartInts = {
    {324, &P::bareSurface},
    {328, &P::allowablePositiveLoad},
    {332, &P::allowableNegativeLoad},
    {336, &P::fixedLoad},
    {340, &P::thickness},
    {348, &P::sendCount},
    {504, &P::status},
    {508, &P::sortFlag},
};
// Offsets of the rule set as they lie in the part record.
using RS = PartRuleSet;
// The rule set lies between sendCount and status. Its ints run from 352 to 399, its three texts
// start at 440 and end at 472, and its ints resume at 476.
const std::vector<TextField<RS>> kRuleTexts = {
    {440, 10, &RS::reinforcement}, {451, 10, &RS::fashionCode}, {462, 10, &RS::jointType}};
const std::vector<IntField<RS>> kRuleInts = {
    {352, &RS::maxLength},
    {356, &RS::minLength},
    {360, &RS::maxWidth},
    {364, &RS::minWidth},
    {368, &RS::lengthPitch},
    {372, &RS::widthPitch},
    {376, &RS::borderPitch},
    {380, &RS::maxBorder},
    {384, &RS::minBorder},
    {388, &RS::maxSupportSpan},
    {392, &RS::minSupportSpan1},
    {396, &RS::minSupportSpan2},
    {412, &RS::minHorizontalPitch},
    {416, &RS::horizontalPitchFixedLength},
    {420, &RS::anchorMax},
    {424, &RS::anchorMin},
    {428, &RS::anchorBandMin},
    {432, &RS::anchorBandMax},
    {436, &RS::minHorizontalPitchLessBorder},
    {476, &RS::fashionFlag},
    {480, &RS::reversal},
    {484, &RS::borderVariable},
    {488, &RS::borderMode},
    {492, &RS::pitchMode},
    {496, &RS::anchorMode},
    {500, &RS::anchorBandMode},
};
// minSupportSpan2 ends at 399 and minHorizontalPitch starts at 412, which leaves 400 to 411
// reserved. After fashionCode's last byte at 472, 473 to 475 are padding.
const std::vector<Span> kPartReserved = {{257, 5}, {344, 4}, {400, 12}, {473, 3}};

using S = PanelSizeRecord;
// drawingNumber ends at 55. jointCode then takes 19 bytes to 74, and pieceKind takes 5 bytes to
// 79, where the marks start at 80.
const std::vector<TextField<S>> kSizeTexts = {{56, 18, &S::jointCode}, {75, 4, &S::pieceKind}};
const std::vector<IntField<S>> kSizeInts = {
    {0, &S::width},           {8, &S::length},           {12, &S::supportSpanOrWidth2},
    {16, &S::quantity},       {20, &S::borderReference}, {24, &S::borderVariable},
    {28, &S::pitchReference}, {32, &S::pitchVariable},   {36, &S::anchorReference},
    {40, &S::anchorVariable}, {44, &S::ownerPartIndex},  {48, &S::rowNumber},
    {52, &S::drawingNumber},
};
// The four bytes between width and length.
const std::vector<Span> kSizeReserved = {{4, 4}};

using D = CategoryDataRecord;
const std::vector<TextField<D>> kDataTexts = {
    {0, 20, &D::productCode}, {21, 20, &D::markingCode}, {42, 50, &D::productName}};
const std::vector<IntField<D>> kDataInts = {{96, &D::ownerPartIndex}, {100, &D::quantity}};
// productName at 42 ends at 92, which leaves 93 to 95 as padding before the ints at 96.
const std::vector<Span> kDataReserved = {{93, 3}};

// Checks that the bytes a record kept for a reserved span match the buffer byte for byte.
bool spanHas(const std::vector<Byte>& buf, const Span& s, const Byte* kept) {
    return std::memcmp(buf.data() + s.offset, kept, s.size) == 0;
}

} // namespace

TEST(ProjectRecords, HeaderFieldsAtTheirOffsets) {
    std::vector<Byte> buf(ProjectHeader::kSize, 0);
    // The header has only texts, so the int list is empty and all bytes outside the fields and
    // reserved run stay zero.
    layOut(buf, 0, kHeaderTexts, {}, 0);
    fillReserved(buf, kHeaderReserved);

    ProjectHeader h = ProjectHeader::fromBytes(buf.data());
    expectFields(h, kHeaderTexts, {}, 0);
    EXPECT_TRUE(spanHas(buf, kHeaderReserved[0], h.reserved.data()));
    // A round trip that reproduces the whole buffer proves each field is written back at the
    // offset it was read from.
    EXPECT_EQ(asVector(h.toBytes()), buf);
}

TEST(ProjectRecords, PartFieldsAndRuleSetAtTheirOffsets) {
    std::vector<Byte> buf(PartRecord::kSize, 0);
    layOut(buf, 0, kPartTexts, kPartInts, 0);
    // Seed 100 keeps the rule values apart from the part values, so reading a rule field as a part
    // field would fail.
    layOut(buf, 0, kRuleTexts, kRuleInts, 100);
    fillReserved(buf, kPartReserved);

    PartRecord p = PartRecord::fromBytes(buf.data());
    expectFields(p, kPartTexts, kPartInts, 0);
    expectFields(p.rules, kRuleTexts, kRuleInts, 100);
    // Each reserved or padding span is stored in its own array, two in the part and two in the
    // rule set.
    EXPECT_TRUE(spanHas(buf, kPartReserved[0], p.reserved257.data()));
    EXPECT_TRUE(spanHas(buf, kPartReserved[1], p.reserved344.data()));
    EXPECT_TRUE(spanHas(buf, kPartReserved[2], p.rules.reserved.data()));
    EXPECT_TRUE(spanHas(buf, kPartReserved[3], p.rules.padding.data()));
    EXPECT_EQ(asVector(p.toBytes()), buf);

    // The rule set also stands alone, from its own first byte.
    PartRuleSet alone = PartRuleSet::fromBytes(buf.data() + PartRuleSet::kOffset);
    // Reading the rule set on its own must give the same values as reading it inside the part.
    EXPECT_EQ(alone, p.rules);
    std::vector<Byte> out(PartRuleSet::kSize);
    alone.toBytes(out.data());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), buf.begin() + PartRuleSet::kOffset));
}

TEST(ProjectRecords, PanelSizeFieldsAtTheirOffsets) {
    std::vector<Byte> buf(PanelSizeRecord::kSize, 0);
    layOut(buf, 0, kSizeTexts, kSizeInts, 0);
    for (std::size_t i = 0; i < PanelSizeRecord::kMarkCount; ++i)
        putIntByHand(buf, 80 + 4 * i, static_cast<std::int32_t>(i % 2 + 10 * i));
    fillReserved(buf, kSizeReserved);

    PanelSizeRecord s = PanelSizeRecord::fromBytes(buf.data());
    expectFields(s, kSizeTexts, kSizeInts, 0);
    for (std::size_t i = 0; i < PanelSizeRecord::kMarkCount; ++i)
        EXPECT_EQ(s.marks[i], static_cast<std::int32_t>(i % 2 + 10 * i)) << "mark " << i;
    EXPECT_TRUE(spanHas(buf, kSizeReserved[0], s.reserved4.data()));
    EXPECT_EQ(asVector(s.toBytes()), buf);
}

TEST(ProjectRecords, CategoryDataFieldsAtTheirOffsets) {
    std::vector<Byte> buf(CategoryDataRecord::kSize, 0);
    layOut(buf, 0, kDataTexts, kDataInts, 0);
    fillReserved(buf, kDataReserved);

    CategoryDataRecord d = CategoryDataRecord::fromBytes(buf.data());
    expectFields(d, kDataTexts, kDataInts, 0);
    EXPECT_TRUE(spanHas(buf, kDataReserved[0], d.padding.data()));
    EXPECT_EQ(asVector(d.toBytes()), buf);
}

TEST(ProjectRecords, ClearedRecordsAreAllZeroBytes) {
    // Every byte starts as 0x41, so clear must zero the reserved and padding arrays as well as the
    // fields.
    PartRecord p = PartRecord::fromBytes(std::vector<Byte>(PartRecord::kSize, 0x41).data());
    p.clear();
    EXPECT_EQ(asVector(p.toBytes()), std::vector<Byte>(PartRecord::kSize, 0));
    // A default-constructed record writes nothing but zero bytes.
    EXPECT_EQ(asVector(ProjectHeader{}.toBytes()), std::vector<Byte>(ProjectHeader::kSize, 0));
    EXPECT_EQ(asVector(PanelSizeRecord{}.toBytes()), std::vector<Byte>(PanelSizeRecord::kSize, 0));
    EXPECT_EQ(asVector(CategoryDataRecord{}.toBytes()),
              std::vector<Byte>(CategoryDataRecord::kSize, 0));
}

TEST(ProjectRecords, LongTextIsCutBeforeASplitCharacterAndStaysInItsField) {
    ProjectHeader h;
    std::string wide;
    for (int i = 0; i < 50; ++i)
        wide += sj("Ａ");
    h.projectName = "a" + wide; // 101 bytes: the 100th byte is the lead of a full-width Ａ
    h.projectNameReading = "next";
    auto bytes = h.toBytes();
    // 'a' plus 49 two-byte characters fills 99 bytes. Keeping byte 100 would split a character, so
    // the length byte is 99.
    EXPECT_EQ(bytes[123], 99);
    // The last byte of the 100-byte field stays zero.
    EXPECT_EQ(bytes[123 + 100], 0); // the dropped lead byte is not left behind
    EXPECT_EQ(bytes[224], 4);
    // The 98 bytes kept from wide are exactly 49 whole characters.
    EXPECT_EQ(ProjectHeader::fromBytes(bytes.data()).projectName, "a" + wide.substr(0, 98));

    PartRecord p;
    p.reversal = "0123456789ABCDEF"; // string[10]
    p.condition = "1";
    PartRecord back = PartRecord::fromBytes(p.toBytes().data());
    // ASCII is cut at exactly the capacity of 10 bytes. condition at the next offset reads back
    // unchanged, so the extra bytes did not spill over.
    EXPECT_EQ(back.reversal, "0123456789");
    EXPECT_EQ(back.condition, "1");
}

TEST(ProjectRecords, LengthByteAboveCapacityIsClamped) {
    std::vector<Byte> buf(CategoryDataRecord::kSize, 0);
    // The length byte claims 200 against a capacity of 20. Reading keeps 20 bytes and stops before
    // markingCode's length byte at 21.
    buf[0] = 200; // product code: string[20]
    std::memset(buf.data() + 1, 'x', 20);
    buf[21] = 2;
    buf[22] = 'M';
    buf[23] = '1';
    CategoryDataRecord d = CategoryDataRecord::fromBytes(buf.data());
    EXPECT_EQ(d.productCode, std::string(20, 'x'));
    EXPECT_EQ(d.markingCode, "M1");
    auto out = d.toBytes();
    // Writing back stores the clamped length, not the 200 that was read.
    EXPECT_EQ(out[0], 20);
}

TEST(ProjectRecords, JapaneseTextsSurvive) {
    ProjectHeader h;
    h.projectName = sj("ソレア邸新築工事");
    h.factoryName = sj("ツバキ");
    ProjectHeader back = ProjectHeader::fromBytes(h.toBytes().data());
    EXPECT_EQ(back, h);
    // factoryName's length byte is at 773. Three characters that sj encodes as two bytes each give
    // 6.
    EXPECT_EQ(back.toBytes()[773], 6);
}
