// Projects for the order list tests: parts carry a tag (their allowable positive load) and so
// does every linked record (drawing number or quantity), so that a record's owner can be
// checked against the part it was made for.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "../project/scripted_prompter.h"
#include "base/sjis.h"
#include "orders/order_list.h"
#include "project/project.h"

namespace tavel::test {

inline int tagOfPart(const project::PartRecord& p) {
    return p.allowablePositiveLoad;
}

// Adds a part with a tag and a name, and n linked records carrying the same tag.
inline void addTaggedPart(project::Project& project, int category, int tag, int linked,
                          std::string name = {}) {
    project::PartRecord part;
    part.allowablePositiveLoad = tag;
    part.partName = name.empty() ? "V" + std::to_string(1000 + tag) : name;
    part.productCode = "P" + std::to_string(tag);
    part.productName = base::sj("製品") + std::to_string(tag);
    auto index = project.addPart(category, part);
    ASSERT_TRUE(index.ok());
    for (int i = 0; i < linked; ++i) {
        if (project::sizeBlockOf(category).table == project::SizeTable::PanelSizes) {
            project::PanelSizeRecord r;
            r.ownerPartIndex = *index;
            r.drawingNumber = tag;
            r.rowNumber = i + 1;
            ASSERT_TRUE(project.appendPanelSize(category, r).ok());
        } else {
            project::CategoryDataRecord r;
            r.ownerPartIndex = *index;
            r.quantity = tag;
            ASSERT_TRUE(project.appendCategoryData(category, r).ok());
        }
    }
}

// The tag of each linked record's owner part must be the record's own tag, and every owner
// index must name a part.
inline ::testing::AssertionResult ownersConsistent(const project::Project& project, int category) {
    auto check = [&](int owner, int tag) -> std::string {
        if (owner < 0 || owner >= project.partCount(category))
            return "owner " + std::to_string(owner) + " outside the parts";
        if (tagOfPart(project.part(category, owner)) != tag)
            return "record of tag " + std::to_string(tag) + " at part " + std::to_string(owner);
        return {};
    };
    for (const auto& r : project.panelSizesOf(category))
        if (auto e = check(r.ownerPartIndex, r.drawingNumber); !e.empty())
            return ::testing::AssertionFailure() << e;
    for (const auto& r : project.categoryDataOf(category))
        if (auto e = check(r.ownerPartIndex, r.quantity); !e.empty())
            return ::testing::AssertionFailure() << e;
    return ::testing::AssertionSuccess();
}

// Tags of the parts in row order.
inline std::vector<int> partTags(const project::Project& project, int category) {
    std::vector<int> tags;
    for (int i = 0; i < project.partCount(category); ++i)
        tags.push_back(tagOfPart(project.part(category, i)));
    return tags;
}

// How many linked records each part owns, in row order.
inline std::vector<int> linkedCounts(const project::Project& project, int category) {
    std::vector<int> counts(project.partCount(category), 0);
    for (const auto& r : project.panelSizesOf(category))
        ++counts.at(r.ownerPartIndex);
    for (const auto& r : project.categoryDataOf(category))
        ++counts.at(r.ownerPartIndex);
    return counts;
}

} // namespace tavel::test
