// tavel-cli master data: the dealer master listed, a project's dealer chosen from it, and the
// unit price backup written or put back like the price window does.
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/numbers.h"
#include "command.h"
#include "config/folders.h"
#include "masters/dealer_files.h"
#include "masters/unit_prices.h"
#include "project/master_db.h"
#include "record_json.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// no is the listing number from 1, the same number that dealer --choose takes. All text fields are
// converted with utf8.
ordered_json dealerJson(int no, const masters::DealerRecord& d) {
    return {{"no", no},
            {"name", utf8(d.name)},
            {"storeName", utf8(d.storeName)},
            {"officeCode", utf8(d.officeCode)},
            {"dealerCode", utf8(d.dealerCode)},
            {"addressee", utf8(d.addressee)}};
}

// The replace handler keeps dump from throwing on text that is not valid UTF-8.
void print(const ordered_json& json) {
    std::cout << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

int listDealers(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {}, {"--json"}, error);
    if (!options)
        return usageError(error);
    if (!options->positional().empty())
        return usageError("dealers takes no arguments");
    auto list = masters::loadDealerMaster(config::programFolder());
    if (!list)
        return refused(list.error());
    // The dealers that were read are still listed. The lines that were cut are reported only on
    // stderr, so stdout carries just the list.
    if (list->cutLines > 0)
        std::cerr << "tavel-cli: " << list->cutLines << " lines after the first "
                  << masters::kDealerSlots << " dealers were not read\n";
    if (options->flag("--json")) {
        ordered_json out = ordered_json::array();
        int no = 0;
        for (const masters::DealerRecord& d : list->dealers)
            out.push_back(dealerJson(++no, d));
        print(out);
        return kOk;
    }
    // Tab-separated lines with the dealer code second, numbered from 1 as in the JSON output.
    int no = 0;
    for (const masters::DealerRecord& d : list->dealers)
        std::cout << ++no << "\t" << utf8(d.dealerCode) << "\t" << utf8(d.name) << "\t"
                  << utf8(d.storeName) << "\t" << utf8(d.officeCode) << "\t" << utf8(d.addressee)
                  << "\n";
    return kOk;
}

int projectDealer(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {"--choose"}, {}, error);
    if (!options)
        return usageError(error);
    if (options->positional().size() != 1)
        return usageError("dealer expects one project folder");
    const fs::path folder = options->positional()[0];
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return refused("\"" + folder.string() + "\" is not a folder");
    masters::ProjectDealer dealer;
    if (auto choose = options->value("--choose")) {
        // The number must read back exactly as it was typed. For example "3" passes, while "03",
        // "+3" and "3x" fail the round trip, and 0 or a negative number fails the range check.
        const int row = base::lenientInt(*choose);
        if (row < 1 || std::to_string(row) != *choose)
            return usageError("--choose takes a dealer number from 1");
        // The chosen master row is stored in the project folder, and what was stored is what gets
        // printed.
        auto stored = masters::storeProjectDealer(config::programFolder(), folder, row);
        if (!stored)
            return refused(stored.error());
        dealer = *stored;
    } else {
        auto read = masters::readProjectDealer(folder);
        if (!read)
            return refused(read.error());
        dealer = *read;
    }
    // The stored mark of the project dealer is printed as its "no".
    print(dealerJson(dealer.mark, dealer.record));
    return kOk;
}

int prices(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {"--backup", "--restore"}, {}, error);
    if (!options)
        return usageError(error);
    const auto backup = options->value("--backup");
    const auto restore = options->value("--restore");
    // Exactly one of --backup and --restore is required; giving both or neither is a usage error.
    if (!options->positional().empty() || backup.has_value() == restore.has_value())
        return usageError("prices takes --backup FILE or --restore FILE");
    project::MasterDb db;
    if (auto opened = db.open(config::programFolder(), 1, 1); !opened)
        return refused(opened.error());
    // A backup reports on stderr, which leaves stdout empty. A restore prints the number of rows
    // it updated.
    if (backup) {
        if (auto written = masters::writeUnitPriceBackup(db, *backup); !written)
            return refused(written.error());
        std::cerr << "wrote " << *backup << "\n";
        return kOk;
    }
    auto restored = masters::restoreUnitPriceBackup(db, *restore);
    if (!restored)
        return refused(restored.error());
    std::cout << *restored << " rows updated\n";
    return kOk;
}

Registration dealersCommand{{"dealers", "[--json]",
                             "lists the dealer master (Master/Dairiten.dat of the program folder)",
                             listDealers}};
Registration dealerCommand{
    {"dealer", "FOLDER [--choose N]",
     "prints the project's dealer (BDairi.dat); --choose N stores dealer N of the master first",
     projectDealer}};
Registration pricesCommand{
    {"prices", "--backup FILE | --restore FILE",
     "writes the unit prices of the master database to FILE, or puts them back from FILE "
     "(all or none)",
     prices}};

} // namespace

} // namespace tavel::cli
