// tavel-cli commands of the part entry windows: enter or change one part of a project as the
// entry window of its category would (field rules, selection, details, OK), and the detail
// password of a day.
#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/sjis.h"
#include "command.h"
#include "config/folders.h"
#include "partentry/headless_entry.h"
#include "partentry/part_dialogs.h"
#include "project/master_db.h"
#include "project/project_files.h"
#include "record_json.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using namespace tavel::partentry;

// "FIELD=VALUE" values (UTF-8 on the command line) as typed values, the names checked.
std::optional<std::vector<TypedValue>> typedValues(const std::vector<std::string>& sets,
                                                   bool (*known)(std::string_view),
                                                   std::string& error) {
    // Splits at the first '=', so "A=b=c" gives field A and value "b=c". An empty field name
    // ("=x") is rejected while an empty value ("A=") is accepted. The value is converted from
    // UTF-8 to CP932, and the first unknown field name stops the whole list.
    std::vector<TypedValue> values;
    for (const std::string& set : sets) {
        const auto eq = set.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--set takes FIELD=VALUE, not \"" + set + "\"";
            return std::nullopt;
        }
        TypedValue v{set.substr(0, eq), base::toCp932(set.substr(eq + 1))};
        if (!known(v.field)) {
            error = "no field " + v.field + " in this entry window";
            return std::nullopt;
        }
        values.push_back(std::move(v));
    }
    return values;
}

// Returns the name check of the category's entry window. Every category other than panel or corner
// gets the simple-entry names, so the caller must have validated the category first.
bool (*knownNames(int category))(std::string_view) {
    if (category == project::kPanelCategory)
        return isPanelEntryName;
    if (category == project::kCornerCategory)
        return isCornerEntryName;
    return isSimpleEntryName;
}

// simpleCategory is dereferenced without a check, so this must only be called for a category
// already accepted by part().
int productKindOf(int category) {
    if (category == project::kPanelCategory)
        return 1;
    if (category == project::kCornerCategory)
        return 5;
    return simpleCategory(category)->productKind;
}

// The part the window would store, or the window's refusal.
base::Result<project::PartRecord> runEntry(project::Project& p, int category,
                                           std::optional<int> row,
                                           std::vector<project::Product> products,
                                           const std::vector<TypedValue>& values,
                                           HeadlessEntry& run, const base::DateTime& today) {
    // Each branch builds the window from the stored part when a row is given, or from today for a
    // new part, then runs the entry. Only an accepted part is stored, and a store failure replaces
    // the entry's result with that failure. Simple categories store through the entry object
    // itself.
    const EntryProject setting = entryProjectOf(p);
    if (category == project::kPanelCategory) {
        PanelEntry e = row ? PanelEntry(setting, products, p.part(category, *row))
                           : PanelEntry(setting, products, today);
        auto r = enterPanelPart(e, values, run);
        if (r)
            if (auto s = storeEnteredPart(p, category, row, *r); !s)
                return base::fail(s.error());
        return r;
    }
    if (category == project::kCornerCategory) {
        CornerEntry e = row ? CornerEntry(setting, products, p.part(category, *row))
                            : CornerEntry(setting, products, today);
        auto r = enterCornerPart(e, values, run);
        if (r)
            if (auto s = storeEnteredPart(p, category, row, *r); !s)
                return base::fail(s.error());
        return r;
    }
    const SimpleCategory c = *simpleCategory(category);
    SimpleEntry e = row ? SimpleEntry(c, setting, products, p.part(category, *row), today)
                        : SimpleEntry(c, setting, products, today);
    auto r = enterSimplePart(e, values, run);
    if (r)
        if (auto s = storeSimplePart(p, e, row, *r); !s)
            return base::fail(s.error());
    return r;
}

int part(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--category", "--row", "--set"}, {"--new", "--json"}, error);
    if (!o)
        return usageError(error);
    if (o->positional().size() != 1)
        return usageError("part expects one project folder");
    const fs::path folder = o->positional()[0];
    const auto categoryText = o->value("--category");
    if (!categoryText)
        return usageError("part needs --category C");
    // atoi followed by the round-trip comparison rejects "01", "+1" and "1x", because to_string of
    // the parsed number differs from the text. The value must then be the panel or corner category
    // or one that simpleCategory knows.
    const int category = std::atoi(categoryText->c_str());
    if (*categoryText != std::to_string(category) ||
        (category != project::kPanelCategory && category != project::kCornerCategory &&
         !simpleCategory(category)))
        return usageError("--category is 0, 1, 2, 3, 4 or 6");
    // Exactly one of the two is required: --new with --row, or neither, is a usage error.
    if (o->flag("--new") == o->value("--row").has_value())
        return usageError("part needs either --new or --row R");
    auto values = typedValues(o->values("--set"), knownNames(category), error);
    if (!values)
        return usageError(error);

    base::SystemClock clock;
    project::ProjectFiles files(clock);
    project::Project p;
    if (auto s = files.loadProject(p, folder, 0); !s)
        return refused(s.error());
    std::optional<int> row;
    if (auto r = o->value("--row")) {
        // A text that atoi reads as 0, such as "abc", falls below 1 and is refused. The 1-based
        // shown row becomes a 0-based index.
        const int shown = std::atoi(r->c_str());
        if (shown < 1 || shown > p.partCount(category))
            return refused("no part in row " + *r + " of category " + *categoryText);
        row = shown - 1;
    }

    const fs::path programDir = config::programFolder();
    project::MasterDb master;
    // Unlike the output commands, the master is opened for the project's current factory rather
    // than factory 1.
    if (auto s = master.openForFactory(programDir, p.header().factoryName, p.currentFactory()); !s)
        return refused(s.error());
    auto products = master.products(productKindOf(category));
    if (!products)
        return refused(products.error());

    HeadlessEntry run;
    run.programDir = programDir;
    run.options = readProjectOptions(folder);
    // The lambda keeps references to p and clock, so run must not outlive this function.
    run.newOrderId = [&p, &clock] { return newOrderId(p, clock); };
    auto stored = runEntry(p, category, row, *products, *values, run, clock.now());
    // Notes are printed even when the entry is refused.
    for (const std::string& note : run.notes)
        std::cerr << "tavel-cli: " << note << "\n";
    if (!stored)
        return refused(stored.error());
    // The project is saved only after the entry window accepted and stored the part.
    if (auto s = files.saveProject(p, folder); !s)
        return refused(s.error());
    if (o->flag("--json"))
        std::cout << partJson(*stored).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                  << "\n";
    return kOk;
}

int password(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--date", "--version"}, {}, error);
    if (!o)
        return usageError(error);
    if (!o->positional().empty())
        return usageError("password takes no positional arguments");
    base::DateTime day = base::SystemClock().now();
    if (auto d = o->value("--date")) {
        std::smatch m;
        // The regex enforces the YYYY-MM-DD shape only. The conversion to seconds and back then
        // refuses a day such as 2023-02-30, since it does not come back as the same date.
        if (!std::regex_match(*d, m, std::regex(R"((\d{4})-(\d{2})-(\d{2}))")))
            return usageError("--date takes YYYY-MM-DD");
        day = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), 0, 0, 0};
        if (base::DateTime::fromSeconds(day.toSeconds()) != day)
            return usageError("--date " + *d + " is no day of the calendar");
    }
    // Without --version, this program's own version is used.
    std::cout << detailPassword(day, o->value("--version").value_or(TAVEL_VERSION)) << "\n";
    return kOk;
}

Registration partCommand{
    {"part", "FOLDER --category C (--new | --row R) [--set FIELD=VALUE]... [--json]",
     "enters a new part (or changes the part in row R, 1-based) as the category's entry "
     "window does, typing each VALUE into the field named FIELD (BuiE, Kyoyo1E, ...), and "
     "saves the project",
     part}};
Registration passwordCommand{{"password", "[--date YYYY-MM-DD] [--version V]",
                              "prints the detail password of a day (today) for a program "
                              "version (this one)",
                              password}};

} // namespace

} // namespace tavel::cli
