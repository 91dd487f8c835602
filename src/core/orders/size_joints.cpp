// Joint shape table, joint choices and the translation of old joint codes.
#include "orders/size_joints.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "base/sjis.h"
#include "orders/size_entry.h"

namespace tavel::orders {

namespace {

// Each byte is upper-cased with std::toupper, which is how column names are matched regardless of
// case.
std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The key column of the table is no joint type.
constexpr std::string_view kKeyColumn = "ID";

using Translation = std::pair<std::string_view, std::string_view>;

// Old joint codes and the current ones, per table.
constexpr std::array<Translation, 18> kStandard = {{{"C2", "BB"},
                                                    {"C2F", "EB"},
                                                    {"F2", "CC"},
                                                    {"T2", "TU"},
                                                    {"T2D", "TE"},
                                                    {"T2B", "EU"},
                                                    {"MW", "BB"},
                                                    {"MR", "EB"},
                                                    {"ML", "BE"},
                                                    {"SW", "CC"},
                                                    {"SR", "EC"},
                                                    {"SL", "CE"},
                                                    {"KW", "EE"},
                                                    {"TW", "TU"},
                                                    {"TL", "TE"},
                                                    {"TR", "EU"},
                                                    {"TG", "TC"},
                                                    {"TF", "CU"}}};
// This table is used instead of kStandard for parts with letter H or B, or V, when the anchor mode
// is nonzero and the factory is one of those named in translateJoint.
constexpr std::array<Translation, 18> kJ = {{{"C2", "BB"},
                                             {"C2F", "EB"},
                                             {"F2", "JJ"},
                                             {"T2", "FG"},
                                             {"T2D", "FE"},
                                             {"T2B", "EG"},
                                             {"MW", "BB"},
                                             {"MR", "EB"},
                                             {"ML", "BE"},
                                             {"SW", "JJ"},
                                             {"SR", "EJ"},
                                             {"SL", "JE"},
                                             {"KW", "EE"},
                                             {"TW", "FG"},
                                             {"TL", "FE"},
                                             {"TR", "EG"},
                                             {"TG", "FJ"},
                                             {"TF", "JG"}}};
// This table is used for every part whose name starts with 'P', whatever the anchor mode.
constexpr std::array<Translation, 12> kP = {{{"C2", "DD"},
                                             {"C2F", "ED"},
                                             {"F2", "EE"},
                                             {"T2", "ZI"},
                                             {"T2D", "ZE"},
                                             {"T2B", "EI"},
                                             {"NW", "DD"},
                                             {"NR", "ED"},
                                             {"KW", "EE"},
                                             {"UW", "ZI"},
                                             {"UL", "ZE"},
                                             {"UR", "EI"}}};
// This table is used when the anchor mode is 0 and the part letter is not V, H or B.
constexpr std::array<Translation, 6> kOther = {
    {{"L1", "AA"}, {"L1F", "EA"}, {"F2", "EE"}, {"LW", "AA"}, {"LL", "EA"}, {"KW", "EE"}}};

// The scan is linear and the first exact, case-sensitive match wins. Codes missing from the table
// come back unchanged.
template <std::size_t N>
std::string translated(const std::array<Translation, N>& table, std::string_view code) {
    for (const auto& [from, to] : table)
        if (from == code)
            return std::string(to);
    return std::string(code);
}

// The UTF-8 name is converted to CP932 on every call and then compared byte for byte.
bool factoryIs(std::string_view factoryName, std::string_view utf8) {
    return factoryName == base::toCp932(utf8);
}

} // namespace

// The "ID" test compares the raw upper-cased name, but the stored key is the upper-cased CP932
// form. Names that become equal after upper-casing append to one vector. Rows shorter than the
// column are skipped, and blank cells are dropped, so positions in different columns do not line
// up.
JointTable::JointTable(const project::MasterRows& rows) {
    for (std::size_t c = 0; c < rows.columns.size(); ++c) {
        if (upperAscii(rows.columns[c]) == kKeyColumn)
            continue;
        std::vector<std::string>& values = m_columns[upperAscii(base::toCp932(rows.columns[c]))];
        for (const auto& row : rows.rows) {
            if (c >= row.size())
                continue;
            std::string v = trimmedText(row[c]);
            if (!v.empty())
                values.push_back(std::move(v));
        }
    }
}

bool JointTable::hasColumn(std::string_view jointType) const {
    // The caller's name is upper-cased but not converted, so it must already be CP932 to match a
    // stored key.
    return m_columns.contains(upperAscii(jointType));
}

const std::vector<std::string>& JointTable::column(std::string_view jointType) const {
    // A missing column gives a shared static empty vector, so callers always receive a valid
    // reference.
    static const std::vector<std::string> none;
    auto it = m_columns.find(upperAscii(jointType));
    return it == m_columns.end() ? none : it->second;
}

bool JointTable::contains(std::string_view jointType, std::string_view code) const {
    const auto& values = column(jointType);
    // Codes compare exactly, with case kept.
    return std::find(values.begin(), values.end(), code) != values.end();
}

bool jointSideIs(std::string_view code, char c) {
    // Only the first two bytes are examined. An 'E' later in the code does not count.
    return (!code.empty() && code[0] == c) || (code.size() > 1 && code[1] == c);
}

std::vector<std::string> jointChoices(const project::PartRecord& part, bool bsCorner,
                                      const JointTable& table) {
    std::vector<std::string> out;
    // The BS pair comes first and is not filtered. If the table column also holds "BB" or "EE",
    // those appear twice.
    if (bsCorner) {
        out.emplace_back("BB");
        out.emplace_back("EE");
    }
    const std::string jointType = trimmedText(part.rules.jointType);
    // A blank joint type offers only the BS pair, or nothing at all.
    if (jointType.empty())
        return out;
    // The 'E' filter applies to table codes only when the fifth character of type 2 is "C".
    const bool flatCorner = charsOf(part.type2, 5, 1) == "C";
    for (const auto& code : table.column(jointType))
        if (!flatCorner || jointSideIs(code, 'E'))
            out.push_back(code);
    return out;
}

std::string translateJoint(std::string_view code, std::string_view partName, int anchorMode,
                           std::string_view factoryName) {
    const char letter = partName.empty() ? '\0' : partName.front();
    std::string out(code);
    // The 'P' branch comes first, so kP applies even when the anchor mode is nonzero. With a
    // nonzero anchor mode, letters other than P, H, B and V keep their code untranslated.
    if (letter == 'P') {
        out = translated(kP, code);
    } else if (anchorMode == 0) {
        if (letter == 'V' || letter == 'H' || letter == 'B')
            out = translated(kStandard, code);
        else
            out = translated(kOther, code);
    } else if (letter == 'H' || letter == 'B') {
        out = factoryIs(factoryName, "コハク") ? translated(kJ, code) : translated(kStandard, code);
    } else if (letter == 'V') {
        const bool j = factoryIs(factoryName, "アサギ") || factoryIs(factoryName, "ミヤビ") ||
                       factoryIs(factoryName, "コハク");
        out = j ? translated(kJ, code) : translated(kStandard, code);
    }
    // Every result is cut to two characters. With letter V and anchor mode 0, "C2F" becomes "EB",
    // and an unknown "XYZ" becomes "XY".
    return charsOf(out, 1, 2);
}

} // namespace tavel::orders
