// tavel-cli import: a project made (or extended) from a drawing project's order files, as the
// import command of the main window makes it, and saved.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "command.h"
#include "config/folders.h"
#include "import/import_choice.h"
#include "import/import_command.h"
#include "project/factories.h"
#include "project/lifecycle.h"
#include "project/master_db.h"
#include "project/project_files.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using import::ImportKind;
using import::ImportSelection;
using import::ImportWhat;

// Takes only a present text that parses as a whole number from 0 to 0x7FFFFFFF, the largest int.
// For example "12" gives 12, while "-1", "x" or no text give nothing. Callers pass "0" for an
// absent --order, so a missing option is not an error there.
std::optional<int> fileNumber(const std::optional<std::string>& text) {
    std::int64_t n = 0;
    if (!text || !base::parseInt(*text, n) || n < 0 || n > 0x7FFFFFFF)
        return std::nullopt;
    return static_cast<int>(n);
}

// The factory a file of the order folder names, as the choice windows read it.
std::optional<std::string> factoryOfFile(const fs::path& drawing, const std::string& name,
                                         bool orderFile) {
    // The file is looked up in the drawing's order folder without regard to case. A missing file,
    // a failed read, a read that returns nothing and an unreadable summary all give nothing, so
    // the caller reports each as a missing file.
    auto file = import::findFileNoCase(import::orderFolder(drawing), name);
    if (!file)
        return std::nullopt;
    auto bytes = import::readDrawingFile(*file);
    if (!bytes || !*bytes)
        return std::nullopt;
    // orderFile chooses which summary reader parses the bytes. Either way only the factory name is
    // kept.
    auto summary = orderFile ? import::readOrderFileSummary(**bytes)
                             : import::readFittingsFileSummary(**bytes);
    if (!summary)
        return std::nullopt;
    return summary->factoryName;
}

// The selection the two choice windows would make for the options, or the reason there is none.
struct Chosen {
    ImportSelection selection;
    std::string factory; // CP932, of the chosen file
};

// Returns kOk with out filled in, or the exit code of the usage or refusal message. An order
// number of 0 means a fittings-only import. Otherwise a wall or floor order file is chosen, with
// or without its fittings.
int choose(const fs::path& drawing, int order, std::optional<std::string> fittingsText, bool floor,
           Chosen& out) {
    std::optional<int> fittings;
    // fittings stays empty when --fittings is absent. A present value that is not a file number is
    // a usage error, not a silent default.
    if (fittingsText && !(fittings = fileNumber(fittingsText)))
        return usageError("--fittings needs a file number");
    const std::string folderName = base::toCp932(drawing.filename().string());
    // A fittings-only import needs a nonzero fittings number. For example --order 0 --fittings 0
    // would import nothing and is refused as a usage error.
    if (order == 0) {
        if (!fittings || *fittings == 0)
            return usageError("import needs --order N or --fittings F");
        const std::string name = import::numberedFileName(import::kFittingsOrderPrefix, *fittings);
        auto factory = factoryOfFile(drawing, name, false);
        if (!factory)
            return refused("no fittings file " + name + " of the drawing system in " +
                           drawing.string());
        out.factory = *factory;
        out.selection = *import::chooseOrderFile(drawing, folderName, name, false);
        return kOk;
    }
    // Floor order files take no fittings file. An explicit --fittings 0 is still accepted with
    // them, because it asks for none.
    if (floor && fittings && *fittings != 0)
        return usageError("--fittings goes with wall order files only");
    const std::string name = import::numberedFileName(
        floor ? import::kFloorOrderPrefix : import::kWallOrderPrefix, order);
    auto factory = factoryOfFile(drawing, name, true);
    if (!factory)
        return refused("no order file " + name + " of the drawing system in " + drawing.string());
    out.factory = *factory;
    // Only an explicit 0 leaves the fittings out. For example no --fittings gives true, "0" gives
    // false and "5" gives true.
    const bool withFittings = !fittings || *fittings != 0;
    out.selection = *import::chooseOrderFile(drawing, folderName, name, withFittings);
    // When a particular fittings number was asked for, it must be the one the order file's
    // selection carries. The chooser is not told the number, so it is checked afterwards.
    if (fittings && *fittings != 0 && out.selection.fittingsFileNumber != *fittings)
        return refused("fittings file " + std::to_string(*fittings) +
                       " does not belong to order file " + std::to_string(order));
    return kOk;
}

// Steps in order: check the options, choose the drawing files, match the factory, load the merge
// target or check the data folder, open the factory's master, build the imported project, then
// either merge and save or make and save a new project folder.
int importCommand(const Args& args) {
    std::string error;
    auto o = Options::parse(
        args, {"--order", "--fittings", "--kind", "--into", "--merge-into", "--factory"}, {},
        error);
    if (!o)
        return usageError(error);
    if (o->positional().size() != 1)
        return usageError("import expects one drawing project folder");
    // Normalising keeps a trailing slash as an empty file name. That is why the folder passed to
    // choose falls back to the parent path, so the file's folder name is not empty.
    const fs::path drawing = fs::path(o->positional()[0]).lexically_normal();
    // An absent --order reads as "0", the fittings-only case that choose handles.
    const std::optional<int> order = fileNumber(o->value("--order").value_or("0"));
    if (!order)
        return usageError("--order needs a file number");
    const std::string kind = o->value("--kind").value_or("wall");
    if (kind != "wall" && kind != "floor")
        return usageError("--kind is wall or floor");
    const auto into = o->value("--into");
    const auto mergeInto = o->value("--merge-into");
    // --into alone makes a new project. --merge-into, with or without --into, extends an existing
    // one.
    if (!into && !mergeInto)
        return usageError("import needs --into DATAFOLDER or --merge-into PROJECT");
    std::error_code ec;
    // A folder counts as a drawing project only when it has the order subfolder. The error code
    // keeps a missing path from throwing, so it just reads as false.
    if (!fs::is_directory(drawing / std::string(import::kOrderFolderName), ec))
        return refused("\"" + drawing.string() + "\" is not a drawing project folder");

    Chosen chosen;
    if (int code = choose(drawing.filename().empty() ? drawing.parent_path() : drawing, *order,
                          o->value("--fittings"), kind == "floor", chosen);
        code != kOk)
        return code;
    // --factory is given in UTF-8 and is compared in CP932 against the factory named in the chosen
    // drawing file.
    if (auto factory = o->value("--factory"); factory && base::toCp932(*factory) != chosen.factory)
        return refused("the drawing files are of the factory " + base::toUtf8(chosen.factory));

    base::SystemClock clock;
    project::ProjectFiles files(clock);
    project::Project open;
    fs::path projectFolder;
    if (mergeInto) {
        // With both options the project to merge is looked up inside the data folder. For example
        // --into /data --merge-into P gives /data/P.
        projectFolder = into ? fs::path(*into) / *mergeInto : fs::path(*mergeInto);
        if (!fs::is_directory(projectFolder, ec))
            return refused("\"" + projectFolder.string() + "\" is not a project folder");
        if (auto s = files.loadProject(open, projectFolder, 0); !s)
            return refused(s.error());
        // The project list offers only drawing projects of the open project's factory.
        if (open.header().factoryName != chosen.factory)
            return refused("the drawing files are of the factory " + base::toUtf8(chosen.factory) +
                           ", the project of " + base::toUtf8(open.header().factoryName));
    } else if (!fs::is_directory(*into, ec)) {
        return refused("\"" + *into + "\" is not a folder");
    }

    const fs::path programDir = config::programFolder();
    project::MasterDb master;
    // The factory number of the drawing file's factory opens the master. Its second use is raised
    // to at least 1, so a number below 1 passes 1 there.
    const int factory = project::factoryNumber(chosen.factory);
    if (auto s = master.open(programDir, factory, factory >= 1 ? factory : 1); !s)
        return refused(s.error());
    auto importMaster = import::readImportMaster(master);
    if (!importMaster)
        return refused(importMaster.error());
    const import::ImportSources sources{programDir, *importMaster};
    // The data folder is handed over in CP932 with a trailing "/". For a merge it is the project
    // folder's parent, otherwise the --into folder.
    const std::string dataFolder =
        base::toCp932((mergeInto ? projectFolder.parent_path() : fs::path(*into)).string() + "/");
    auto imported =
        import::importedProject(chosen.selection, chosen.factory, sources, dataFolder, factory);
    if (!imported)
        return refused(imported.error());

    if (mergeInto) {
        // Whatever the merge reports as dropped is only warned about on stderr. The merged project
        // is still saved.
        auto dropped = import::mergeThroughSnapshots(open, *imported, {}, programDir);
        if (!dropped)
            return refused(dropped.error());
        if (!dropped->empty())
            std::cerr << "tavel-cli: " << *dropped << "\n";
        // Only the project is saved here; the header is not written again for the existing folder.
        if (auto s = files.saveProject(open, projectFolder); !s)
            return refused(s.error());
        std::cout << projectFolder.string() << "\n";
        return kOk;
    }

    // The folder is made as the first save of an imported project makes it.
    project::Project& p = *imported;
    const std::string name = p.header().projectName;
    // A missing project name is refused before any folder is made.
    if (name.empty())
        return refused(std::string(project::kEnterProjectNameMessage));
    if (project::isProjectNameTaken(*into, name))
        return refused(std::string(project::kDuplicateNewMessage) + " (" + base::toUtf8(name) +
                       ")");
    // create_directory also returns false when the folder already exists, so a name that maps onto
    // an existing folder is refused too.
    projectFolder = fs::path(*into) / project::pathOfText(name);
    if (!fs::create_directory(projectFolder, ec))
        return refused(std::string(project::kNoDataAreaMessage));
    p.setFolderName(name);
    // The header is saved first and the project only if that worked. If either fails, the whole
    // new folder is removed, so no half-saved project is left behind.
    auto saved = files.saveHeader(p, projectFolder);
    if (saved)
        saved = files.saveProject(p, projectFolder);
    if (!saved) {
        fs::remove_all(projectFolder, ec);
        return refused(saved.error());
    }
    std::cout << projectFolder.string() << "\n";
    return kOk;
}

Registration importRegistration{
    {"import",
     "DRAWING_FOLDER --order N [--fittings F] [--kind wall|floor] (--into DATAFOLDER | "
     "[--into DATAFOLDER] --merge-into PROJECT) [--factory NAME]",
     "makes a project in DATAFOLDER from the drawing project's order file N (and its fittings "
     "file), or appends them to PROJECT, and saves it; --fittings 0 leaves the fittings out, "
     "--order 0 --fittings F imports the fittings only",
     importCommand}};

} // namespace

} // namespace tavel::cli
