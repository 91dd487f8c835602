// Parts and pieces for the order output tests, built in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/sjis.h"
#include "project/project.h"

namespace tavel::test {

// A panel or corner piece: width, length, quantity; the rest as given afterwards.
inline project::PanelSizeRecord piece(int owner, int width, int length, int quantity,
                                      const std::string& joint = "") {
    // Sets only the owner part index, sizes, quantity and joint code; every other field keeps what
    // a default-constructed record holds.
    project::PanelSizeRecord r;
    r.ownerPartIndex = owner;
    r.width = width;
    r.length = length;
    r.quantity = quantity;
    r.jointCode = joint;
    return r;
}

inline project::CategoryDataRecord item(int owner, const std::string& code,
                                        const std::string& marking, int quantity) {
    project::CategoryDataRecord r;
    r.ownerPartIndex = owner;
    r.productCode = code;
    r.markingCode = marking;
    r.quantity = quantity;
    return r;
}

// Product code, product name and a thickness of 100 are fixed, so every part built here reads as
// the same product and only the name and order id vary.
inline project::PartRecord namedPart(const std::string& name,
                                     const std::string& orderId = "ID0001") {
    project::PartRecord p;
    p.partName = name;
    p.orderId = orderId;
    p.productCode = "0001";
    p.productName = base::sj("ソレアパネル");
    p.thickness = 100;
    return p;
}

// A failed add is recorded by EXPECT_TRUE without stopping the test, and -1 is returned in place
// of the index the project handed back.
inline int addPart(project::Project& p, int category, const project::PartRecord& part) {
    auto added = p.addPart(category, part);
    EXPECT_TRUE(added.ok());
    return added.ok() ? *added : -1;
}

inline void addPieces(project::Project& p, int category,
                      std::initializer_list<project::PanelSizeRecord> pieces) {
    // Records go in list order; a failed append is flagged but the loop carries on with the rest.
    for (const auto& r : pieces)
        EXPECT_TRUE(p.appendPanelSize(category, r).ok());
}

inline void addItems(project::Project& p, int category,
                     std::initializer_list<project::CategoryDataRecord> items) {
    for (const auto& r : items)
        EXPECT_TRUE(p.appendCategoryData(category, r).ok());
}

} // namespace tavel::test
