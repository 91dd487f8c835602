/*
 * Turns project records into ordered JSON for the command line, with keys kept in the order
 * written here. Text fields are held in CP932 and go through utf8. Fixed byte arrays become
 * lowercase hex strings. Numbers pass through unchanged. partJson nests rulesJson, so a part
 * prints with its rule set inline.
 */
#include "record_json.h"

#include <array>

#include "base/sjis.h"

namespace tavel::cli {

using nlohmann::ordered_json;

// One shared CP932-to-UTF-8 conversion for every command's JSON and text output.
std::string utf8(const std::string& cp932) {
    return base::toUtf8(cp932);
}

namespace {

// Two lowercase digits per byte, high nibble first: bytes {0x3A, 0x05} become "3a05", and an empty
// array gives "". N comes from the array type, so each fixed-size field gets its own instance.
template <std::size_t N> std::string hex(const std::array<base::Byte, N>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (base::Byte b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

// Every header field converted to UTF-8 in record order, with the reserved bytes shown as hex.
nlohmann::ordered_json headerJson(const project::ProjectHeader& h) {
    return {
        {"submissionDate", utf8(h.submissionDate)},
        {"projectNumber", utf8(h.projectNumber)},
        {"author", utf8(h.author)},
        {"projectName", utf8(h.projectName)},
        {"projectNameReading", utf8(h.projectNameReading)},
        {"deliveryPlace", utf8(h.deliveryPlace)},
        {"telephone", utf8(h.telephone)},
        {"postalCode", utf8(h.postalCode)},
        {"faxCode", utf8(h.faxCode)},
        {"designerCode", utf8(h.designerCode)},
        {"contractorCode", utf8(h.contractorCode)},
        {"builderCode", utf8(h.builderCode)},
        {"designerName", utf8(h.designerName)},
        {"contractorName", utf8(h.contractorName)},
        {"builderName", utf8(h.builderName)},
        {"personInChargeReading", utf8(h.personInChargeReading)},
        {"personInCharge", utf8(h.personInCharge)},
        {"baseWindSpeed", utf8(h.baseWindSpeed)},
        {"structureCode", utf8(h.structureCode)},
        {"useCode", utf8(h.useCode)},
        {"fireResistance", utf8(h.fireResistance)},
        {"surfaceRoughness", utf8(h.surfaceRoughness)},
        {"buildingHeight", utf8(h.buildingHeight)},
        {"factoryName", utf8(h.factoryName)},
        {"autoLoadCalculation", utf8(h.autoLoadCalculation)},
        {"reserved", hex(h.reserved)},
    };
}

// Numeric rule values pass through as stored; the three text fields are converted, and the
// reserved and padding bytes appear as hex.
nlohmann::ordered_json rulesJson(const project::PartRuleSet& r) {
    return {
        {"maxLength", r.maxLength},
        {"minLength", r.minLength},
        {"maxWidth", r.maxWidth},
        {"minWidth", r.minWidth},
        {"lengthPitch", r.lengthPitch},
        {"widthPitch", r.widthPitch},
        {"borderPitch", r.borderPitch},
        {"maxBorder", r.maxBorder},
        {"minBorder", r.minBorder},
        {"maxSupportSpan", r.maxSupportSpan},
        {"minSupportSpan1", r.minSupportSpan1},
        {"minSupportSpan2", r.minSupportSpan2},
        {"reserved", hex(r.reserved)},
        {"minHorizontalPitch", r.minHorizontalPitch},
        {"horizontalPitchFixedLength", r.horizontalPitchFixedLength},
        {"anchorMax", r.anchorMax},
        {"anchorMin", r.anchorMin},
        {"anchorBandMin", r.anchorBandMin},
        {"anchorBandMax", r.anchorBandMax},
        {"minHorizontalPitchLessBorder", r.minHorizontalPitchLessBorder},
        {"reinforcement", utf8(r.reinforcement)},
        {"fashionCode", utf8(r.fashionCode)},
        {"jointType", utf8(r.jointType)},
        {"padding", hex(r.padding)},
        {"fashionFlag", r.fashionFlag},
        {"reversal", r.reversal},
        {"borderVariable", r.borderVariable},
        {"borderMode", r.borderMode},
        {"pitchMode", r.pitchMode},
        {"anchorMode", r.anchorMode},
        {"anchorBandMode", r.anchorBandMode},
    };
}

// The stored values of a part, including the reserved byte ranges as hex, with the rule set nested
// under "rules".
nlohmann::ordered_json partJson(const project::PartRecord& p) {
    return {
        {"partName", utf8(p.partName)},
        {"deliveryDate", utf8(p.deliveryDate)},
        {"deliveryTime", utf8(p.deliveryTime)},
        {"productCode", utf8(p.productCode)},
        {"mountingHeight", utf8(p.mountingHeight)},
        {"type1", utf8(p.type1)},
        {"type2", utf8(p.type2)},
        {"truckClassFlatBed", utf8(p.truckClassFlatBed)},
        {"truckClassOther", utf8(p.truckClassOther)},
        {"multipleUnloading", utf8(p.multipleUnloading)},
        {"unloadingBatten", utf8(p.unloadingBatten)},
        {"reversal", utf8(p.reversal)},
        {"condition", utf8(p.condition)},
        {"nickname", utf8(p.nickname)},
        {"projectCondition", utf8(p.projectCondition)},
        {"reserved257", hex(p.reserved257)},
        {"orderId", utf8(p.orderId)},
        {"productName", utf8(p.productName)},
        {"bareSurface", p.bareSurface},
        {"allowablePositiveLoad", p.allowablePositiveLoad},
        {"allowableNegativeLoad", p.allowableNegativeLoad},
        {"fixedLoad", p.fixedLoad},
        {"thickness", p.thickness},
        {"reserved344", hex(p.reserved344)},
        {"sendCount", p.sendCount},
        {"rules", rulesJson(p.rules)},
        {"status", p.status},
        {"sortFlag", p.sortFlag},
    };
}

// Raw stored values of one size row, unlike rowJson in the sizes commands, which prints the grid's
// cell texts.
nlohmann::ordered_json panelSizeJson(const project::PanelSizeRecord& s) {
    return {
        {"width", s.width},
        {"reserved4", hex(s.reserved4)},
        {"length", s.length},
        {"supportSpanOrWidth2", s.supportSpanOrWidth2},
        {"quantity", s.quantity},
        {"borderReference", s.borderReference},
        {"borderVariable", s.borderVariable},
        {"pitchReference", s.pitchReference},
        {"pitchVariable", s.pitchVariable},
        {"anchorReference", s.anchorReference},
        {"anchorVariable", s.anchorVariable},
        {"ownerPartIndex", s.ownerPartIndex},
        {"rowNumber", s.rowNumber},
        {"drawingNumber", s.drawingNumber},
        {"jointCode", utf8(s.jointCode)},
        {"pieceKind", utf8(s.pieceKind)},
        {"marks", s.marks},
    };
}

// Product texts converted to UTF-8, padding as hex, and the owning part index and quantity as
// stored.
nlohmann::ordered_json categoryDataJson(const project::CategoryDataRecord& d) {
    return {
        {"productCode", utf8(d.productCode)}, {"markingCode", utf8(d.markingCode)},
        {"productName", utf8(d.productName)}, {"padding", hex(d.padding)},
        {"ownerPartIndex", d.ownerPartIndex}, {"quantity", d.quantity},
    };
}

} // namespace tavel::cli
