// tavel-cli order outputs: compile the parts of a category into order lines, write the
// transmission file korvinet.dat, export the two CSV files, and sort and arrange the pieces
// of panel or corner parts. Order IDs given on the way are saved with the parts.
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/clock.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "command.h"
#include "config/folders.h"
#include "config/settings.h"
#include "output/compile.h"
#include "output/compile_arrange.h"
#include "output/csv_export.h"
#include "output/korvinet.h"
#include "project/master_db.h"
#include "project/project_files.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using output::CompiledLine;

// The order categories, also used in this order to compile every category when korvinet is given
// category 10.
constexpr int kOrderCategories[] = {0, 1, 2, 3, 4, 6};

bool isOrderCategory(std::int64_t c) {
    for (int k : kOrderCategories)
        if (k == c)
            return true;
    return false;
}

// Only categories 1 to 3 open the master before compiling.
bool needsMaster(int category) {
    return category >= 1 && category <= 3;
}

// "--category" of the order categories (and 10 where every category is meant).
std::optional<int> categoryOption(const Options& o, bool everyAllowed, std::string& error) {
    // -1 stays when --category is absent or not an integer, and then the error branch below is
    // taken.
    std::int64_t c = -1;
    auto v = o.value("--category");
    if (v && base::parseInt(*v, c) &&
        (isOrderCategory(c) || (everyAllowed && c == output::kEveryCategory)))
        return static_cast<int>(c);
    error = everyAllowed ? "--category takes 0, 1, 2, 3, 4, 6 or 10"
                         : "--category takes 0, 1, 2, 3, 4 or 6";
    return std::nullopt;
}

// "--rows 0,2,5": 0-based part indexes of the category, as a list window marks them.
std::optional<std::vector<int>> rowsOption(const Options& o, int partCount, std::string& error) {
    std::vector<int> rows;
    auto v = o.value("--rows");
    // Without --rows, the selection is whatever partsToCompile returns when given the part count
    // and no marked rows.
    if (!v)
        return output::partsToCompile(partCount, {}, partCount);
    std::size_t start = 0;
    // Same splitting as in the list commands, but the indexes are 0-based: with 6 parts, "0,2,5"
    // gives [0,2,5], while "6", "-1" and "2," are rejected. With 0 parts, any --rows value is
    // rejected.
    while (start <= v->size()) {
        std::size_t end = v->find(',', start);
        if (end == std::string::npos)
            end = v->size();
        std::int64_t index = -1;
        if (!base::parseInt(v->substr(start, end - start), index) || index < 0 ||
            index >= partCount) {
            error = "--rows takes 0-based part indexes below " + std::to_string(partCount) +
                    ", separated by commas";
            return std::nullopt;
        }
        rows.push_back(static_cast<int>(index));
        start = end + 1;
    }
    return rows;
}

// A one-digit option of the communication dialog, "0" when absent.
std::optional<std::string> digitOption(const Options& o, const std::string& name,
                                       std::string& error) {
    // An absent option counts as "0"; "12", "" and "a" are rejected because exactly one character
    // in 0..9 is required.
    std::string v = o.value(name).value_or("0");
    if (v.size() != 1 || v[0] < '0' || v[0] > '9') {
        error = name + " takes one digit";
        return std::nullopt;
    }
    return v;
}

// The project of FOLDER with its files; refusals print themselves.
struct LoadedProject {
    fs::path folder;
    project::Project project;
    project::MasterDb master;
};

// Returns kOk or the code of a usage error or refusal that has already been printed; the caller
// must stop on anything else than kOk.
int loadProject(const Options& o, const std::string& command, LoadedProject& loaded,
                base::Clock& clock) {
    if (o.positional().size() != 1)
        return usageError(command + " expects one project folder");
    loaded.folder = o.positional()[0];
    std::error_code ec;
    if (!fs::is_directory(loaded.folder, ec))
        return refused("\"" + loaded.folder.string() + "\" is not a folder");
    project::ProjectFiles files(clock);
    if (auto s = files.loadProject(loaded.project, loaded.folder, 0); !s)
        return refused(s.error());
    return kOk;
}

// Returns at once if the master is already open, so compileInto and korvinet can both call it for
// the same project without opening it twice. The factory index passed is 1.
int openMaster(LoadedProject& loaded) {
    if (loaded.master.isOpen())
        return kOk;
    if (auto s = loaded.master.openForFactory(config::programFolder(),
                                              loaded.project.header().factoryName, 1);
        !s)
        return refused(s.error());
    return kOk;
}

// Compiles the parts of a category into the table; order IDs given are saved at once.
int compileInto(LoadedProject& loaded, int category, const std::vector<int>& parts,
                output::LineTable& table, base::Clock& clock, output::LineTable* copy = nullptr) {
    if (needsMaster(category))
        if (int code = openMaster(loaded); code != kOk)
            return code;
    base::NullProgress progress;
    auto given = output::compileLines(loaded.project, category, parts, table,
                                      {clock, progress, &loaded.master}, copy);
    if (!given)
        return refused(given.error());
    // *given is the number of order IDs handed out while compiling. Only then are the parts saved,
    // and only the parts file, so the IDs stay with the parts even if a later step fails.
    if (*given > 0) {
        project::ProjectFiles files(clock);
        if (auto s = files.saveParts(loaded.project, loaded.folder); !s)
            return refused(s.error());
    }
    return kOk;
}

ordered_json lineJson(const CompiledLine& l, std::size_t number) {
    // Text fields are CP932 and are converted to UTF-8; numeric fields go into the JSON unchanged,
    // and endMark is written as its integer value.
    auto u = [](const std::string& cp932) { return base::toUtf8(cp932); };
    ordered_json j;
    j["line"] = number;
    j["part"] = l.partIndex;
    j["category"] = l.category;
    j["markingCode"] = u(l.markingCode);
    j["endMark"] = static_cast<int>(l.endMark);
    j["productName"] = u(l.productName);
    j["productCode"] = u(l.productCode);
    j["orderId"] = u(l.orderId);
    j["width"] = l.width;
    j["length"] = l.length;
    j["supportSpanOrWidth2"] = l.supportSpanOrWidth2;
    j["thickness"] = l.thickness;
    j["quantity"] = l.quantity;
    j["jointCode"] = u(l.jointCode);
    j["drawingNumber"] = u(l.drawingNumber);
    j["volumePerSheet"] = u(l.volumePerSheet);
    j["borderReference"] = l.borderReference;
    j["borderVariable"] = l.borderVariable;
    j["pitchReference"] = l.pitchReference;
    j["pitchVariable"] = l.pitchVariable;
    j["anchorReference"] = l.anchorReference;
    j["anchorVariable"] = l.anchorVariable;
    j["pieceKind"] = u(l.pieceKind);
    j["reinforcement"] = u(l.reinforcement);
    j["positiveLoad"] = u(l.positiveLoad);
    j["negativeLoad"] = u(l.negativeLoad);
    j["fixedLoad"] = u(l.fixedLoad);
    j["projectCondition"] = u(l.projectCondition);
    j["partField257"] = u(l.partField257);
    j["multipleUnloading"] = u(l.multipleUnloading);
    j["unloadingBatten"] = u(l.unloadingBatten);
    j["truckClassFlatBed"] = u(l.truckClassFlatBed);
    j["truckClassOther"] = u(l.truckClassOther);
    j["bareSurface"] = u(l.bareSurface);
    j["deliveryDate"] = u(l.deliveryDate);
    j["deliveryTime"] = u(l.deliveryTime);
    j["mountingHeight"] = u(l.mountingHeight);
    j["type1"] = u(l.type1);
    j["type2"] = u(l.type2);
    j["sendCount"] = u(l.sendCount);
    j["condition"] = u(l.condition);
    j["reversal"] = u(l.reversal);
    return j;
}

void printJson(const ordered_json& j) {
    // The replace handler turns bytes the converter left invalid into replacement characters
    // rather than letting dump throw.
    std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

int compile(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--category", "--rows", "--out"}, {}, error);
    if (!o)
        return usageError(error);
    auto category = categoryOption(*o, false, error);
    if (!category)
        return usageError(error);
    base::SystemClock clock;
    LoadedProject loaded;
    if (int code = loadProject(*o, "compile", loaded, clock); code != kOk)
        return code;
    auto rows = rowsOption(*o, loaded.project.partCount(*category), error);
    if (!rows)
        return usageError(error);

    output::LineTable table;
    if (int code = compileInto(loaded, *category, *rows, table, clock); code != kOk)
        return code;
    // The raw lines are concatenated through toBytes and written atomically before any JSON is
    // printed. A failed write refuses the command and prints no lines, although order IDs may
    // already have been saved by compileInto.
    if (auto out = o->value("--out")) {
        std::string bytes;
        for (const CompiledLine& l : table) {
            const auto b = l.toBytes();
            bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        if (auto s = base::writeFileAtomic(*out, bytes); !s)
            return refused(s.error());
    }
    ordered_json lines = ordered_json::array();
    // Line numbers in the JSON are 1-based positions in the table.
    for (std::size_t i = 0; i < table.size(); ++i)
        lines.push_back(lineJson(table[i], i + 1));
    printJson({{"category", *category}, {"lines", lines}});
    return kOk;
}

// "発注ＩＤ" of the main settings file (or of --ini).
std::string orderIdSetting(const Options& o) {
    // --ini replaces the main settings file of the per-user folder; the order identifier is read
    // from whichever file is chosen.
    const auto file = o.value("--ini") ? fs::path(*o.value("--ini"))
                                       : config::mainSettingsFile(config::perUserFolder());
    const auto where = config::Locations::of(config::homeFolder(), config::programFolder());
    return config::readStartUpSettings(file, where).orderId;
}

int korvinet(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--category", "--flag", "--rc", "--out", "--ini"}, {}, error);
    if (!o)
        return usageError(error);
    // Each option is parsed only when the one before it succeeded, so error holds the first
    // failure's message and rc is empty whenever any of the three failed; the single check on rc
    // covers all three.
    auto category = categoryOption(*o, true, error);
    auto flag = category ? digitOption(*o, "--flag", error) : std::nullopt;
    auto rc = flag ? digitOption(*o, "--rc", error) : std::nullopt;
    if (!rc)
        return usageError(error);
    if (!o->value("--out"))
        return usageError("korvinet needs --out FILE");
    base::SystemClock clock;
    LoadedProject loaded;
    if (int code = loadProject(*o, "korvinet", loaded, clock); code != kOk)
        return code;

    output::LineTable table;
    std::vector<int> categories;
    // Category 10 compiles each order category in kOrderCategories order into one table; any other
    // category compiles just itself.
    if (*category == output::kEveryCategory)
        categories.assign(std::begin(kOrderCategories), std::end(kOrderCategories));
    else
        categories.push_back(*category);
    for (int c : categories) {
        const int count = loaded.project.partCount(c);
        if (int code =
                compileInto(loaded, c, output::partsToCompile(count, {}, count), table, clock);
            code != kOk)
            return code;
    }
    // The types of the detail lines of light panels and boards come from the master.
    if (*category == project::kLightPanelCategory || *category == project::kBoardCategory)
        if (int code = openMaster(loaded); code != kOk)
            return code;

    output::TransmissionSource source;
    source.header = output::savedHeader(loaded.project, loaded.folder);
    source.dealer = output::readProjectDealer(loaded.folder);
    source.provenance = loaded.project.provenance();
    source.orderIdSetting = orderIdSetting(*o);
    source.now = clock.now();
    source.category = *category;
    source.sendFlag = *flag;
    source.sendRc = *rc;
    // The master is passed only when it is open; otherwise transmissionText receives nullptr.
    source.master = loaded.master.isOpen() ? &loaded.master : nullptr;
    auto text = output::transmissionText(table, source);
    if (!text)
        return refused(text.error());
    // The file is written only after the whole text was built, so a failed build leaves no partial
    // file.
    if (auto s = base::writeFileAtomic(*o->value("--out"), *text); !s)
        return refused(s.error());
    printJson({{"category", *category}, {"lines", table.size()}, {"file", *o->value("--out")}});
    return kOk;
}

int exportFiles(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--to"}, {}, error);
    if (!o)
        return usageError(error);
    if (!o->value("--to"))
        return usageError("export needs --to DIR");
    base::SystemClock clock;
    LoadedProject loaded;
    if (int code = loadProject(*o, "export", loaded, clock); code != kOk)
        return code;
    // The UTF-8 --to path is converted to CP932 before exportFolderOf decides the folder, and the
    // printed file paths are built from that folder.
    const std::string folder = output::exportFolderOf(base::toCp932(*o->value("--to")));
    base::NullProgress progress;
    if (auto s = output::exportCsv(loaded.project, folder, progress); !s)
        return refused(s.error());
    const auto& name = loaded.project.folderName();
    printJson({{"usage", output::usageFilePath(folder, name).string()},
               {"management", output::managementFilePath(folder, name).string()}});
    return kOk;
}

int arrange(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--category", "--rows"}, {}, error);
    if (!o)
        return usageError(error);
    auto category = categoryOption(*o, false, error);
    // A valid category other than 0 or 4 gets this narrower message instead of the one from
    // categoryOption.
    if (!category ||
        (*category != project::kPanelCategory && *category != project::kCornerCategory))
        return usageError("--category takes 0 or 4");
    base::SystemClock clock;
    LoadedProject loaded;
    if (int code = loadProject(*o, "arrange", loaded, clock); code != kOk)
        return code;
    auto rows = rowsOption(*o, loaded.project.partCount(*category), error);
    if (!rows)
        return usageError(error);
    output::LineTable table, copy;
    // The copy table is filled through compileInto's copy pointer, and rewritePieces takes its
    // pieces from that copy. The whole project is then saved, in addition to any parts save
    // compileInto already made for new order IDs.
    if (int code = compileInto(loaded, *category, *rows, table, clock, &copy); code != kOk)
        return code;
    output::rewritePieces(loaded.project, *category, *rows, copy);
    project::ProjectFiles files(clock);
    if (auto s = files.saveProject(loaded.project, loaded.folder); !s)
        return refused(s.error());
    printJson({{"category", *category}, {"pieces", copy.size()}});
    return kOk;
}

Registration compileCommand{
    {"compile", "FOLDER --category 0|1|2|3|4|6 [--rows I,J,...] [--out FILE]",
     "prints the compiled order lines of the parts of a category as JSON (all parts, or the "
     "0-based part indexes of --rows); --out also writes the raw 440-byte lines; order IDs "
     "given are saved",
     compile}};
Registration korvinetCommand{
    {"korvinet", "FOLDER --category 0|1|2|3|4|6|10 [--flag D] [--rc D] [--ini FILE] --out FILE",
     "writes the transmission file of all parts of a category (10: every category) to FILE, "
     "with the send flag and send RC digits and the order identifier of the settings; order "
     "IDs given are saved",
     korvinet}};
Registration exportCommand{{"export", "FOLDER --to DIR",
                            "writes the usage and project management CSV files of the panel "
                            "parts into DIR",
                            exportFiles}};
Registration arrangeCommand{
    {"arrange", "FOLDER --category 0|4 [--rows I,J,...]",
     "sort and arrange: replaces the pieces of the parts (all, or --rows) by their merged, "
     "sorted compiled lines and saves the project",
     arrange}};

} // namespace

} // namespace tavel::cli
