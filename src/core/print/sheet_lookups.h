// The master-table look-ups of the printed sheets, behind one interface so that sheets can be
// generated from fixed answers in tests. A look-up without a matching row gives an empty text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "project/master_db.h"

namespace tavel::print {

// The class prices of a panel product; a price the table leaves empty is nullopt.
struct ClassPrices {
    std::optional<std::int64_t> a;
    std::optional<std::int64_t> b;
    std::optional<std::int64_t> c;
};

// Texts are CP932.
class SheetLookups {
public:
    virtual ~SheetLookups() = default;
    // "製品名２" of the "製品名" row of a kind and product code.
    virtual std::string productName2(int kind, std::string_view code) const = 0;
    // "タイプ" of the "常備品" row of a kind and marking code.
    virtual std::string stockType(int kind, std::string_view marking) const = 0;
    // "記号" of the "金物" row of a product and marking code.
    virtual std::string fittingSymbol(std::string_view code, std::string_view marking) const = 0;
    // "ツバキ" and "カエデ" of the "目地形状" row of a joint code.
    virtual project::JointShape jointShape(std::string_view joint) const = 0;
    // The unit prices of a panel product; nullopt when no row serves it.
    virtual std::optional<ClassPrices> unitPrices(std::string_view productCode) const = 0;
};

// The look-ups on the open master database, each answer kept for the rest of the run.
class MasterSheetLookups : public SheetLookups {
public:
    explicit MasterSheetLookups(const project::MasterDb& master) : m_master(master) {}
    std::string productName2(int kind, std::string_view code) const override;
    std::string stockType(int kind, std::string_view marking) const override;
    std::string fittingSymbol(std::string_view code, std::string_view marking) const override;
    project::JointShape jointShape(std::string_view joint) const override;
    // The row of kind 1 with the greatest product code not above the part's: the part's own
    // product when the table has it.
    std::optional<ClassPrices> unitPrices(std::string_view productCode) const override;

private:
    const project::MasterDb& m_master;
    mutable std::map<std::tuple<int, std::string, std::string>, std::string> m_texts;
    mutable std::map<std::string, project::JointShape> m_joints;
    mutable std::map<std::string, std::optional<ClassPrices>> m_prices;
};

} // namespace tavel::print
