// tavel-cli commands of the part entry: the panel type selection of one part, the allowable
// loads from the design wind pressures, and a row search in a load table.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/atomic_file.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "command.h"
#include "config/folders.h"
#include "partentry/catalogue_text.h"
#include "partentry/load_tables.h"
#include "partentry/panel_selection.h"
#include "partentry/wind_pressure.h"
#include "record_json.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using namespace tavel::partentry;

// A required "--name value" option; empty with an error message when missing.
bool require(const Options& o, const std::string& name, std::string& value, std::string& error) {
    // Options::value gives an empty optional for an absent option; in the chained calls below,
    // evaluation stops at the first missing option, so error names only that one and the later
    // outputs are not assigned.
    auto v = o.value(name);
    if (!v) {
        error = "missing " + name;
        return false;
    }
    value = *v;
    return true;
}

// Names, codes and type texts given on the command line are converted from UTF-8 to CP932 before
// selection. Numeric options such as thickness and loads are passed through unconverted.
std::string cp932(const std::string& utf8) {
    return base::toCp932(utf8);
}

// Fills a fresh part record from the selection input. Each text is cut to its field width with
// base::cutText: 20 for part name, product code and type, 4 for the project condition and 10 for
// reversal. The three loads and the thickness are parsed leniently with base::lenientInt.
project::PartRecord partOf(const SelectionInput& in) {
    project::PartRecord part;
    part.partName = base::cutText(in.partName, 20);
    part.productCode = base::cutText(in.productCode, 20);
    part.projectCondition = base::cutText(in.projectCondition, 4);
    part.reversal = base::cutText(in.reversal, 10);
    // The condition is always "0" here, and select later passes this same value to newPartDetails.
    part.condition = "0";
    part.type1 = base::cutText(in.fashionTypeName, 20);
    part.thickness = base::lenientInt(in.thickness);
    part.allowablePositiveLoad = base::lenientInt(in.positive);
    part.allowableNegativeLoad = base::lenientInt(in.negative);
    const char use = in.use();
    // Only the uses R, F and G keep a fixed load. For example, use 'V' with --fixed 30 stores 0,
    // while use 'R' with --fixed 30 stores 30.
    part.fixedLoad = use == 'R' || use == 'F' || use == 'G' ? base::lenientInt(in.fixed) : 0;
    return part;
}

// Produces one part record in two ways. With --import, only the panel rules from
// selectPanelForImport are filled in. Otherwise selectPanel runs, its warnings go to stderr,
// details are built and checked by detailsRefusal, and storePartDetails fills the record. Either
// way the record is written atomically to --out, and its rules are then printed as JSON.
int select(const Args& args) {
    std::string error;
    // The first list holds options that take a value and the second holds bare flags; --import is
    // the only flag.
    auto o = Options::parse(args,
                            {"--factory", "--product", "--part-name", "--thickness", "--positive",
                             "--negative", "--fixed", "--condition", "--reversal", "--type",
                             "--project-folder", "--out"},
                            {"--import"}, error);
    if (!o)
        return usageError(error);
    if (!o->positional().empty())
        return usageError("select takes no positional arguments");
    std::string factory, product, partName, thickness, positive, negative, out;
    if (!require(*o, "--factory", factory, error) || !require(*o, "--product", product, error) ||
        !require(*o, "--part-name", partName, error) ||
        !require(*o, "--thickness", thickness, error) ||
        !require(*o, "--positive", positive, error) ||
        !require(*o, "--negative", negative, error) || !require(*o, "--out", out, error))
        return usageError(error);

    SelectionInput in;
    in.factoryName = cp932(factory);
    in.partName = cp932(partName);
    in.productCode = cp932(product);
    in.thickness = thickness;
    in.positive = positive;
    in.negative = negative;
    // Absent optional options default to "0" for the fixed load and "00" for condition and
    // reversal, and the type defaults to an empty text.
    in.fixed = o->value("--fixed").value_or("0");
    in.projectCondition = o->value("--condition").value_or("00");
    in.reversal = o->value("--reversal").value_or("00");
    in.fashionTypeName = cp932(o->value("--type").value_or(""));
    // This check runs before partOf, which reads the use letter through in.use(), so an empty part
    // name never reaches it.
    if (in.partName.empty())
        return usageError("--part-name must begin with the use letter");

    const fs::path programDir = config::programFolder();
    project::PartRecord part = partOf(in);
    // The import path only replaces part.rules. An empty result is reported as status 0 with the
    // NoData message, and no warnings or details are produced.
    if (o->flag("--import")) {
        auto rules = selectPanelForImport(programDir, in.factoryName, in.productCode, in.partName,
                                          in.positive, in.negative, in.fixed, in.thickness);
        if (!rules)
            return refused("selection status 0: " + selectionMessage(SelectionStatus::NoData));
        part.rules = *rules;
    } else {
        Selection selection = selectPanel(programDir, in);
        if (!selection.ok())
            return refused("selection status " +
                           std::to_string(static_cast<int>(*selection.failure)) + ": " +
                           selectionMessage(*selection.failure));
        for (const std::string& warning : selection.warnings)
            std::cerr << warning << "\n";
        ProjectOptions options;
        // Without --project-folder, the project options stay default-constructed.
        if (auto folder = o->value("--project-folder"))
            options = readProjectOptions(*folder);
        PartDetails details = newPartDetails(programDir, selection, in, part.condition, options);
        if (auto refusal = detailsRefusal(in.productCode, details))
            return refused(*refusal);
        storePartDetails(details, selection, part);
    }

    // The record bytes are viewed as chars for writeFileAtomic. The rules JSON is printed only
    // after the write succeeds, so stdout stays empty on any refusal.
    auto bytes = part.toBytes();
    auto written = base::writeFileAtomic(
        out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!written.ok())
        return refused(written.error());
    std::cout << rulesJson(part.rules).dump() << "\n";
    return kOk;
}

// Either prints the two design wind pressures (--pressures) or derives the allowable loads. Both
// results go to stdout, separated by a space.
int windload(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--height", "--roughness", "--vo", "--use"},
                            {"--button", "--pressures"}, error);
    if (!o)
        return usageError(error);
    std::string height, roughness, vo, use;
    if (!require(*o, "--height", height, error) || !require(*o, "--roughness", roughness, error) ||
        !require(*o, "--vo", vo, error) || !require(*o, "--use", use, error))
        return usageError(error);
    // Only the length is checked here; the letter itself is passed on to the pressure or load code
    // unvalidated.
    if (use.size() != 1)
        return usageError("--use takes one letter (R, F, G, V, H, P, B)");
    const char letter = use[0];

    if (o->flag("--pressures")) {
        // For use R the height is taken as 0 and --height is ignored; for any other letter it is
        // wholeMetres(height).
        const double h = letter == 'R' ? 0 : static_cast<double>(wholeMetres(height));
        auto p =
            designWindPressures(h, static_cast<int>(numberOf(roughness)), base::lenientNumber(vo));
        if (!p)
            return refused("roughness must be 1 to 4 and the base wind speed above 0");
        std::cout << pressureText(p->positive) << " " << pressureText(p->negative) << "\n";
        return kOk;
    }
    // --button selects LoadMode::Button and its absence LoadMode::Auto; the raw option texts are
    // passed on for parsing.
    auto loads = deriveAllowableLoads(height, roughness, vo, letter,
                                      o->flag("--button") ? LoadMode::Button : LoadMode::Auto);
    if (!loads)
        return refused("roughness must be 1 to 4 and the base wind speed above 0");
    std::cout << loads->positive << " " << loads->negative << "\n";
    return kOk;
}

int lookup(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--table", "--load", "--thickness"}, {}, error);
    if (!o)
        return usageError(error);
    std::string table, load, thickness;
    if (!require(*o, "--table", table, error) || !require(*o, "--load", load, error) ||
        !require(*o, "--thickness", thickness, error))
        return usageError(error);
    // A bare table name is one of the program folder's load tables.
    fs::path path = table;
    // A table that does not exist as given and has no directory part is looked up under the
    // program folder's load table folder. For example, "--table T.dat" missing from the current
    // directory becomes <program folder>/<load table folder>/T.dat, while "x/T.dat" is never
    // redirected.
    if (!fs::exists(path) && !path.has_parent_path())
        path = config::programFolder() / kLoadTableFolder / path;
    const std::string_view trimmed = trimBlanks(load);
    // The load is trimmed first. A leading '-' picks the negative-load key form, and anything
    // else, including an empty load, uses loadKey.
    const std::string key =
        !trimmed.empty() && trimmed.front() == '-' ? negativeLoadKey(trimmed) : loadKey(trimmed);
    LoadRow row = searchLoadTable(path, key, thickness);
    // The a,b,c line is printed before the found check, so a missing table still writes a line to
    // stdout and then exits refused.
    std::cout << row.a << "," << row.b << "," << row.c << "\n";
    if (!row.tableFound)
        return refused("no load table " + path.string());
    return kOk;
}

// Each Registration is built during static initialisation from a name, a usage text, a description
// and the handler.
Registration selectCommand{
    {"select",
     "--factory NAME --product CODE --part-name NAME --thickness T --positive P --negative N "
     "[--fixed F] [--condition CC] [--reversal RR] [--type TEXT] [--project-folder DIR] "
     "[--import] --out FILE",
     "selects the panel type of a new part and writes its 512-byte part record to FILE", select}};
Registration windloadCommand{
    {"windload", "--height H --roughness R --vo V --use LETTER [--button] [--pressures]",
     "prints the allowable positive and negative loads (or the two design wind pressures)",
     windload}};
Registration lookupCommand{{"lookup", "--table FILE --load L --thickness T",
                            "prints the row search result of a load table (a,b,c)", lookup}};

} // namespace

} // namespace tavel::cli
