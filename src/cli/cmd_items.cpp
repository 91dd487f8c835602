// tavel-cli items: the item rows of a light panel, spare order, board or fittings part as its
// entry window lists them, with the stored quantities; --set stores quantities as the
// window's OK does and saves the project.
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "command.h"
#include "config/folders.h"
#include "orders/items.h"
#include "orders/items_narrowing.h"
#include "project/master_db.h"
#include "project/project_files.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using orders::ItemRow;

// Column titles of the JSON output, one set for stock items and one for fittings. They go out as
// written, without the toUtf8 conversion that the row cells get.
const std::vector<std::string> kStockTitles = {"種類", "寸法", "ｍ3/枚", "タイプ", "割符", "枚数"};
const std::vector<std::string> kFittingTitles = {"金物名称", "記号", "割符", "数量", "備考"};

// A choice of 1..n of a radio group, or nothing when the option is absent.
bool choiceOf(const Options& o, const std::string& name, int n, int& choice, std::string& error) {
    choice = 0;
    auto v = o.value(name);
    if (!v)
        return true;
    std::int64_t number = 0;
    if (!base::parseInt(*v, number) || number < 1 || number > n) {
        error = name + " takes 1 to " + std::to_string(n);
        return false;
    }
    choice = static_cast<int>(number);
    return true;
}

// "MARKING=QTY" pairs of every --set, several also separated by commas.
bool quantitiesToSet(const Args& args, std::vector<std::pair<std::string, std::string>>& out,
                     std::string& error) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--set")
            continue;
        std::string list = args[i + 1];
        std::size_t start = 0;
        // Scanning while start <= size makes an empty list, or a trailing comma, give an empty
        // pair. That pair has no "=" and fails, so "A=1," is an error. "=3" fails as well, because
        // the marking is empty, but "A=" is kept with an empty quantity.
        while (start <= list.size()) {
            std::size_t end = list.find(',', start);
            if (end == std::string::npos)
                end = list.size();
            const std::string pair = list.substr(start, end - start);
            const std::size_t eq = pair.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set takes MARKING=QTY, not \"" + pair + "\"";
                return false;
            }
            // The marking is turned into CP932 so it can be compared with the list's cells. The
            // quantity is kept as typed.
            out.emplace_back(base::toCp932(pair.substr(0, eq)), pair.substr(eq + 1));
            start = end + 1;
        }
    }
    return true;
}

// One JSON array per item row, each cell converted to UTF-8.
ordered_json rowsJson(const std::vector<ItemRow>& rows) {
    ordered_json out = ordered_json::array();
    for (const ItemRow& row : rows) {
        ordered_json cells = ordered_json::array();
        for (const std::string& cell : row)
            cells.push_back(base::toUtf8(cell));
        out.push_back(cells);
    }
    return out;
}

int items(const Args& args) {
    std::string error;
    auto o = Options::parse(
        args, {"--category", "--part", "--position", "--thickness", "--load-class", "--set"}, {},
        error);
    if (!o)
        return usageError(error);
    if (o->positional().size() != 1)
        return usageError("items expects one project folder");
    std::int64_t category = 0, part = 0;
    // hasItems decides which categories are valid; the usage text names them as 1, 2, 3 and 6.
    if (!o->value("--category") || !base::parseInt(*o->value("--category"), category) ||
        !orders::hasItems(static_cast<int>(category)))
        return usageError("--category takes 1, 2, 3 or 6");
    // The part index is 0-based and must be below kPartSlots.
    if (!o->value("--part") || !base::parseInt(*o->value("--part"), part) || part < 0 ||
        part >= project::kPartSlots)
        return usageError("--part takes the 0-based index of the part in its category");
    int wall = 0, thickness = 0, load = 0;
    if (!choiceOf(*o, "--position", 4, wall, error) ||
        !choiceOf(*o, "--thickness", 4, thickness, error) ||
        !choiceOf(*o, "--load-class", 2, load, error))
        return usageError(error);
    std::vector<std::pair<std::string, std::string>> toSet;
    if (!quantitiesToSet(args, toSet, error))
        return usageError(error);
    // Any narrowing option narrows the list. --set writes back the whole list, so it cannot be
    // combined with a narrowed one.
    const bool narrowed = wall != 0 || thickness != 0 || load != 0;
    if (narrowed && !toSet.empty())
        return usageError("--set stores the whole list and takes no narrowing");

    const fs::path folder = o->positional()[0];
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return refused("\"" + folder.string() + "\" is not a folder");
    base::SystemClock clock;
    project::ProjectFiles files(clock);
    project::Project p;
    if (auto s = files.loadProject(p, folder, 0); !s)
        return refused(s.error());
    // A refusal that comes with no reason gets the general choose-a-part message instead.
    auto owner = orders::itemOwnerAt(p, static_cast<int>(category), static_cast<int>(part));
    if (!owner)
        return refused(owner.error().empty() ? std::string(orders::kChoosePartMessage)
                                             : owner.error());
    project::MasterDb master;
    if (auto s = master.openForFactory(config::programFolder(), p.header().factoryName, 1); !s)
        return refused(s.error());

    // Stock-item categories use the stock columns and the stock loader; every other category uses
    // the fittings columns and loader.
    const bool stock = orders::isStockItemCategory(owner->category);
    const orders::ItemColumns& columns =
        stock ? orders::kStockItemColumns : orders::kFittingColumns;
    auto list =
        stock ? orders::loadStockItems(master, p, *owner) : orders::loadFittings(master, p, *owner);
    if (!list)
        return refused(list.error());

    ordered_json out;
    if (narrowed) {
        // Narrowing applies only to the fittings of the one product kNarrowedFittingProduct.
        if (stock || owner->productCode != orders::kNarrowedFittingProduct)
            return refused("only the fittings of product " +
                           std::string(orders::kNarrowedFittingProduct) + " are narrowed");
        project::FittingFilter filter;
        // Each choice becomes its enum value, with 0 standing for an option that was not given.
        filter.wall = static_cast<orders::Wall>(wall);
        filter.thickness = static_cast<orders::Thickness>(thickness);
        filter.load = static_cast<orders::Load>(load);
        auto rows = orders::fittingRows(master, owner->productCode, filter);
        if (!rows)
            return refused(rows.error());
        // The narrowed rows receive the full list's rows through takeQuantities. The total is then
        // counted over the narrowed rows, and these rows replace the list.
        orders::takeQuantities(*rows, list->rows);
        auto total = orders::quantityTotal(*rows, columns);
        if (!total)
            return refused(total.error());
        list->rows = std::move(*rows);
        list->total = *total;
    }

    if (!toSet.empty()) {
        // Every row with a matching marking takes the quantity, and a later pair for the same
        // marking overrides an earlier one. An unknown marking refuses the whole command before
        // anything is stored or saved.
        for (const auto& [marking, quantity] : toSet) {
            bool found = false;
            for (ItemRow& row : list->rows) {
                if (row[columns.marking] == marking) {
                    row[columns.quantity] = quantity;
                    found = true;
                }
            }
            if (!found)
                return refused("no item " + base::toUtf8(marking) + " in the list of the part");
        }
        if (auto s = orders::storeItems(p, *owner, list->rows, columns); !s)
            return refused(s.error());
        // A stock category's item block is sorted after storing and before the project is saved.
        if (stock)
            orders::sortItemBlock(p, owner->category);
        if (auto s = files.saveProject(p, folder); !s)
            return refused(s.error());
        auto total = orders::quantityTotal(list->rows, columns);
        // The printed total is counted again from the updated rows. A count that fails shows as 0,
        // because the save has already happened.
        list->total = total ? *total : 0;
    }

    out["category"] = owner->category;
    out["part"] = owner->partIndex;
    out["productCode"] = base::toUtf8(owner->productCode);
    out["productName"] = base::toUtf8(owner->productName);
    out["caption"] = base::toUtf8(stock ? orders::stockItemCaption(owner->category, p.displayName())
                                        : orders::fittingCaption(p.displayName()));
    out["columns"] = stock ? kStockTitles : kFittingTitles;
    out["rows"] = rowsJson(list->rows);
    out["total"] = list->total;
    // The replace handler puts a replacement character in place of bytes that are not valid UTF-8,
    // so dump does not throw on a bad cell.
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return kOk;
}

Registration itemsCommand{
    {"items",
     "FOLDER --category 1|2|3|6 --part I [--position 1-4] [--thickness 1-4] [--load-class 1-2] "
     "[--set MARKING=QTY[,MARKING=QTY...]]...",
     "prints the items of part I (0-based) of a category as its entry window lists them, with "
     "the stored quantities (JSON); the fittings of 2210 narrow by wall position (1 DDD縦壁, "
     "2 PA縦壁, 3 DDD横壁, 4 PA横壁), thickness (1 100, 2 120/125, 3 150, 4 100Fa) and load "
     "class (1 1800/1100, 2 2400/1600); --set stores quantities as OK does and saves the "
     "project",
     items}};

} // namespace

} // namespace tavel::cli
