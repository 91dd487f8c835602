/*
 * Answers the sheet builders' look-ups against the master database and caches every answer, found
 * or not, in member maps that the const methods fill, so repeating a look-up on the same object
 * does not query again. A failed query or a missing row caches an empty text, a default joint
 * shape or no prices, and that answer is then returned for the rest of the object's life. The
 * three text look-ups share one cache and are told apart by the first part of the key.
 */
#include "print/sheet_lookups.h"

#include "base/numbers.h"

namespace tavel::print {

namespace {

// Keys of the text cache: which look-up, then its two arguments.
enum Lookup { kProductName2, kStockType, kFittingSymbol };

// Returns nullopt for text that parseInt rejects, so one unreadable price does not hide the other
// two.
std::optional<std::int64_t> priceOf(const std::string& text) {
    std::int64_t value = 0;
    if (!base::parseInt(text, value))
        return std::nullopt;
    return value;
}

} // namespace

std::string MasterSheetLookups::productName2(int kind, std::string_view code) const {
    // The first key part combines the look-up and the kind: a product name of kind 3 gives 3,
    // while a stock type of kind 3 gives 103.
    auto key = std::make_tuple(kProductName2 * 100 + kind, std::string(code), std::string());
    if (auto it = m_texts.find(key); it != m_texts.end())
        return it->second;
    std::string text;
    if (auto product = m_master.product(kind, code); product.ok() && *product)
        text = (*product)->name2;
    // The result is cached even when it is empty, so a product missing from the master is queried
    // only once.
    return m_texts[key] = text;
}

std::string MasterSheetLookups::stockType(int kind, std::string_view marking) const {
    auto key = std::make_tuple(kStockType * 100 + kind, std::string(marking), std::string());
    if (auto it = m_texts.find(key); it != m_texts.end())
        return it->second;
    std::string text;
    if (auto item = m_master.stockItemByMarking(kind, marking); item.ok() && *item)
        text = (*item)->type;
    return m_texts[key] = text;
}

std::string MasterSheetLookups::fittingSymbol(std::string_view code,
                                              std::string_view marking) const {
    // The fitting look-up has no kind, so the first part is 200 alone, and both strings make up
    // the rest of the key.
    auto key = std::make_tuple(kFittingSymbol * 100, std::string(code), std::string(marking));
    if (auto it = m_texts.find(key); it != m_texts.end())
        return it->second;
    std::string text;
    if (auto fitting = m_master.fitting(code, marking); fitting.ok() && *fitting)
        text = (*fitting)->symbol;
    return m_texts[key] = text;
}

project::JointShape MasterSheetLookups::jointShape(std::string_view joint) const {
    const std::string key(joint);
    if (auto it = m_joints.find(key); it != m_joints.end())
        return it->second;
    project::JointShape shape;
    if (auto found = m_master.jointShape(joint); found.ok() && *found)
        shape = **found;
    return m_joints[key] = shape;
}

std::optional<ClassPrices> MasterSheetLookups::unitPrices(std::string_view productCode) const {
    const std::string key(productCode);
    if (auto it = m_prices.find(key); it != m_prices.end())
        return it->second;
    std::optional<ClassPrices> prices;
    // Among rows of 種類番号 1, takes the one row with the highest 製品番号 that is not greater than the
    // given code.
    auto rows = m_master.query("SELECT \"品種Ａ\", \"品種Ｂ\", \"品種Ｃ\" FROM \"製品名\" "
                               "WHERE \"種類番号\" = 1 AND \"製品番号\" <= ? "
                               "ORDER BY \"製品番号\" DESC LIMIT 1",
                               {key});
    if (rows.ok() && !rows->rows.empty()) {
        const auto& row = rows->rows.front();
        // Each of the three columns is parsed on its own, so a row that is found but has
        // unreadable prices still caches a ClassPrices with empty members.
        prices = ClassPrices{priceOf(row.at(0)), priceOf(row.at(1)), priceOf(row.at(2))};
    }
    // A missing row caches nullopt, so the query is not repeated for that code.
    return m_prices[key] = prices;
}

} // namespace tavel::print
