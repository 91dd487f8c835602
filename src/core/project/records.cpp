// Byte layouts of the project records. Each record's fields are listed once, in a walker
// that both the reader and the writer run, so the two directions cannot disagree.
#include "project/records.h"

#include "project/record_io.h"

namespace tavel::project {

namespace {

// Lists every header field with its offset and capacity; it runs with a FieldReader to load and a
// FieldWriter to store. Header is a template parameter so that toBytes can pass a const record.
// Each text starts one byte past the end of the one before (submissionDate covers 0..9,
// projectNumber starts at 11), so bytes 10, 21 and so on are listed under no field.
template <typename Io, typename Header> void walkHeader(const Io& io, Header& h) {
    io.text(0, 10, h.submissionDate);
    io.text(11, 10, h.projectNumber);
    io.text(22, 100, h.author);
    io.text(123, 100, h.projectName);
    io.text(224, 100, h.projectNameReading);
    io.text(325, 150, h.deliveryPlace);
    io.text(476, 20, h.telephone);
    io.text(497, 10, h.postalCode);
    io.text(508, 10, h.faxCode);
    io.text(519, 10, h.designerCode);
    io.text(530, 10, h.contractorCode);
    io.text(541, 10, h.builderCode);
    io.text(552, 30, h.designerName);
    io.text(583, 30, h.contractorName);
    io.text(614, 30, h.builderName);
    io.text(645, 30, h.personInChargeReading);
    io.text(676, 30, h.personInCharge);
    io.text(707, 10, h.baseWindSpeed);
    io.text(718, 10, h.structureCode);
    io.text(729, 10, h.useCode);
    io.text(740, 10, h.fireResistance);
    io.text(751, 10, h.surfaceRoughness);
    io.text(762, 10, h.buildingHeight);
    io.text(773, 10, h.factoryName);
    io.text(784, 1, h.autoLoadCalculation);
    // The remaining 242 bytes are copied as one block, so they keep what was read.
    io.raw(786, h.reserved);
}
// Checks that the reserved block ends exactly at the 1028-byte record size, so a shifted offset
// fails to compile.
static_assert(786 + 242 == ProjectHeader::kSize);

// Offsets here are relative to the start of the rule set. The caller positions them with io.at, so
// the same walker would serve a rule set stored anywhere.
template <typename Io, typename Rules> void walkRules(const Io& io, Rules& r) {
    io.int32(0, r.maxLength);
    io.int32(4, r.minLength);
    io.int32(8, r.maxWidth);
    io.int32(12, r.minWidth);
    io.int32(16, r.lengthPitch);
    io.int32(20, r.widthPitch);
    io.int32(24, r.borderPitch);
    io.int32(28, r.maxBorder);
    io.int32(32, r.minBorder);
    io.int32(36, r.maxSupportSpan);
    io.int32(40, r.minSupportSpan1);
    io.int32(44, r.minSupportSpan2);
    // Bytes 48..59 are kept as raw bytes rather than read as three numbers.
    io.raw(48, r.reserved);
    io.int32(60, r.minHorizontalPitch);
    io.int32(64, r.horizontalPitchFixedLength);
    io.int32(68, r.anchorMax);
    io.int32(72, r.anchorMin);
    io.int32(76, r.anchorBandMin);
    io.int32(80, r.anchorBandMax);
    io.int32(84, r.minHorizontalPitchLessBorder);
    io.text(88, 10, r.reinforcement);
    io.text(99, 10, r.fashionCode);
    io.text(110, 10, r.jointType);
    // These three bytes (121..123) bring the next int32 to offset 124, a multiple of 4.
    io.raw(121, r.padding);
    io.int32(124, r.fashionFlag);
    io.int32(128, r.reversal);
    io.int32(132, r.borderVariable);
    io.int32(136, r.borderMode);
    io.int32(140, r.pitchMode);
    io.int32(144, r.anchorMode);
    io.int32(148, r.anchorBandMode);
}
// Ties the last field's end to the rule set size.
static_assert(148 + 4 == PartRuleSet::kSize);
// Ties the rule set's place in the part record to its size: 352 + 152 = 504, the offset where
// status begins.
static_assert(PartRuleSet::kOffset + PartRuleSet::kSize == 504);

template <typename Io, typename Part> void walkPart(const Io& io, Part& p) {
    io.text(0, 20, p.partName);
    io.text(21, 20, p.deliveryDate);
    io.text(42, 20, p.deliveryTime);
    io.text(63, 20, p.productCode);
    io.text(84, 20, p.mountingHeight);
    io.text(105, 20, p.type1);
    io.text(126, 20, p.type2);
    io.text(147, 20, p.truckClassFlatBed);
    io.text(168, 20, p.truckClassOther);
    io.text(189, 10, p.multipleUnloading);
    io.text(200, 9, p.unloadingBatten);
    io.text(210, 10, p.reversal);
    io.text(221, 9, p.condition);
    io.text(231, 20, p.nickname);
    io.text(252, 4, p.projectCondition);
    // Five raw bytes cover the four-byte text at 257 together with the byte after it, so that text
    // is copied and never interpreted.
    io.raw(257, p.reserved257);
    io.text(262, 10, p.orderId);
    io.text(273, 50, p.productName);
    io.int32(324, p.bareSurface);
    io.int32(328, p.allowablePositiveLoad);
    io.int32(332, p.allowableNegativeLoad);
    io.int32(336, p.fixedLoad);
    io.int32(340, p.thickness);
    io.raw(344, p.reserved344);
    io.int32(348, p.sendCount);
    // io.at(352) shifts the reader or writer, so the rule set's own offsets 0..151 land at
    // 352..503 of the part record.
    walkRules(io.at(PartRuleSet::kOffset), p.rules);
    io.int32(504, p.status);
    io.int32(508, p.sortFlag);
}
// Confirms that sortFlag at 508 ends the 512-byte record.
static_assert(508 + 4 == PartRecord::kSize);

template <typename Io, typename Size> void walkPanelSize(const Io& io, Size& s) {
    io.int32(0, s.width);
    io.raw(4, s.reserved4);
    io.int32(8, s.length);
    io.int32(12, s.supportSpanOrWidth2);
    io.int32(16, s.quantity);
    io.int32(20, s.borderReference);
    io.int32(24, s.borderVariable);
    io.int32(28, s.pitchReference);
    io.int32(32, s.pitchVariable);
    io.int32(36, s.anchorReference);
    io.int32(40, s.anchorVariable);
    io.int32(44, s.ownerPartIndex);
    io.int32(48, s.rowNumber);
    io.int32(52, s.drawingNumber);
    io.text(56, 18, s.jointCode);
    io.text(75, 4, s.pieceKind);
    // Eleven int32 values are stored back to back from 80 to 123.
    io.int32s(80, s.marks);
}
// 80 + 4 * 11 = 124, so the marks fill the record to its end.
static_assert(80 + 4 * PanelSizeRecord::kMarkCount == PanelSizeRecord::kSize);

template <typename Io, typename Data> void walkCategoryData(const Io& io, Data& d) {
    io.text(0, 20, d.productCode);
    io.text(21, 20, d.markingCode);
    io.text(42, 50, d.productName);
    // The three bytes at 93..95 bring ownerPartIndex to offset 96.
    io.raw(93, d.padding);
    io.int32(96, d.ownerPartIndex);
    io.int32(100, d.quantity);
}
static_assert(100 + 4 == CategoryDataRecord::kSize);

} // namespace

// The bytes must hold at least kSize bytes. Every listed field is assigned from them, and bytes
// under no field are never read.
ProjectHeader ProjectHeader::fromBytes(const Byte* bytes) {
    ProjectHeader h;
    walkHeader(FieldReader(bytes), h);
    return h;
}

// Writes only the listed fields into an existing buffer. Bytes under no field keep what that
// buffer held.
void ProjectHeader::toBytes(Byte* bytes) const {
    walkHeader(FieldWriter(bytes), *this);
}

ProjectHeader::Bytes ProjectHeader::toBytes() const {
    // The array starts zero-filled, so any byte no field writes comes out as 0.
    Bytes out{};
    toBytes(out.data());
    return out;
}

// Reads a rule set on its own, from bytes that start at the rule set rather than at the part
// record.
PartRuleSet PartRuleSet::fromBytes(const Byte* bytes) {
    PartRuleSet r;
    walkRules(FieldReader(bytes), r);
    return r;
}

void PartRuleSet::toBytes(Byte* bytes) const {
    walkRules(FieldWriter(bytes), *this);
}

// The embedded rule set is read through walkPart as well, so one call fills the whole record.
PartRecord PartRecord::fromBytes(const Byte* bytes) {
    PartRecord p;
    walkPart(FieldReader(bytes), p);
    return p;
}

void PartRecord::toBytes(Byte* bytes) const {
    walkPart(FieldWriter(bytes), *this);
}

PartRecord::Bytes PartRecord::toBytes() const {
    Bytes out{};
    toBytes(out.data());
    return out;
}

PanelSizeRecord PanelSizeRecord::fromBytes(const Byte* bytes) {
    PanelSizeRecord s;
    walkPanelSize(FieldReader(bytes), s);
    return s;
}

void PanelSizeRecord::toBytes(Byte* bytes) const {
    walkPanelSize(FieldWriter(bytes), *this);
}

PanelSizeRecord::Bytes PanelSizeRecord::toBytes() const {
    Bytes out{};
    toBytes(out.data());
    return out;
}

CategoryDataRecord CategoryDataRecord::fromBytes(const Byte* bytes) {
    CategoryDataRecord d;
    walkCategoryData(FieldReader(bytes), d);
    return d;
}

void CategoryDataRecord::toBytes(Byte* bytes) const {
    walkCategoryData(FieldWriter(bytes), *this);
}

CategoryDataRecord::Bytes CategoryDataRecord::toBytes() const {
    Bytes out{};
    toBytes(out.data());
    return out;
}

} // namespace tavel::project
