// Parts and rows for the size rule tests: a wall panel part with plain limits that each test
// narrows to the rule it is about, and a row typed from UTF-8 field texts.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "base/sjis.h"
#include "orders/size_entry.h"
#include "orders/size_joints.h"
#include "project/records.h"

namespace tavel::orders::sizetest {

// A wall panel: widths 300-600 by 100, lengths 1000-4000 by 10, no border, pitch or anchors.
inline project::PartRecord wallPart() {
    project::PartRecord p;
    p.partName = "V1001";
    p.productCode = "0001";
    p.productName = base::sj("ソレア");
    p.thickness = 100;
    p.condition = "0";
    p.projectCondition = "00";
    p.allowablePositiveLoad = 1200;
    p.allowableNegativeLoad = 1800;
    auto& r = p.rules;
    r.minWidth = 300;
    r.maxWidth = 600;
    r.widthPitch = 100;
    r.minLength = 1000;
    r.maxLength = 4000;
    r.lengthPitch = 10;
    r.maxSupportSpan = 3000;
    r.minSupportSpan1 = 1500;
    r.minSupportSpan2 = 500;
    return p;
}

inline SizePartContext contextOf(const project::PartRecord& part, int category = 0) {
    SizePartContext ctx;
    ctx.category = category;
    ctx.part = &part;
    return ctx;
}

// A row from (field, UTF-8 text) pairs.
inline SizeEntry row(std::initializer_list<std::pair<SizeField, const char*>> fields) {
    SizeEntry e;
    for (const auto& [f, text] : fields)
        e[f] = base::toCp932(text);
    return e;
}

// A size record of a part: width × 3000, joint TT.
inline project::PanelSizeRecord sized(int owner, int width, int quantity = 1) {
    project::PanelSizeRecord r;
    r.ownerPartIndex = owner;
    r.width = width;
    r.length = 3000;
    r.quantity = quantity;
    r.jointCode = "TT";
    return r;
}

// A plain valid row of the wall part: 600 × 3000, joint TT, one sheet.
inline SizeEntry plainRow() {
    return row({{SizeField::Width, "600"},
                {SizeField::Length, "3000"},
                {SizeField::Joint, "TT"},
                {SizeField::Count, "1"}});
}

} // namespace tavel::orders::sizetest
