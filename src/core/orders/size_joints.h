// Joint codes of the panel size entry: the joint shape check table of the master database,
// the joint list a part offers, the translation of old joint codes and the joint check.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "project/master_db.h"
#include "project/records.h"

namespace tavel::orders {

// "新目地形状ﾁｪｯｸ": one column per joint type, one row per joint code. Held as the non-blank
// values of each column (trimmed, table order); column names compare ignoring ASCII case as
// the database does.
class JointTable {
public:
    JointTable() = default;
    explicit JointTable(const project::MasterRows& rows);

    bool hasColumn(std::string_view jointType) const;
    // The non-blank values of a column; empty for a name that is no column.
    const std::vector<std::string>& column(std::string_view jointType) const;
    bool contains(std::string_view jointType, std::string_view code) const;

private:
    std::unordered_map<std::string, std::vector<std::string>> m_columns; // by upper-case name
};

// The codes the joint box of a part offers: "BB" and "EE" for a BS corner, then the column of
// the part's joint type — only the codes with "E" as first or second character when the fifth
// character of type 2 is "C".
std::vector<std::string> jointChoices(const project::PartRecord& part, bool bsCorner,
                                      const JointTable& table);

// The translation of old joint codes when the cursor leaves the joint field (not for corners,
// not without a part name): by the first letter of the part name, the anchor mode and the
// factory name (CP932). The result is cut to its first two characters.
std::string translateJoint(std::string_view code, std::string_view partName, int anchorMode,
                           std::string_view factoryName);

// True when the first or second character of a code is c.
bool jointSideIs(std::string_view code, char c);

} // namespace tavel::orders
