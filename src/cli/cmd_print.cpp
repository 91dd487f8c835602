// tavel-cli print: a sheet of a saved project recorded as page files and written as one PDF
// file, without a display (Qt's offscreen platform). Order IDs that the order sheet's
// compilation gives are saved with the parts, as the compile command does.
#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "cli_support.h"
#include "command.h"
#include "config/folders.h"
#include "print/dxf_template.h"
#include "print/order_sheet.h"
#include "print/print_runs.h"
#include "print/print_settings.h"
#include "print/render/PageRenderer.h"
#include "project/master_db.h"
#include "project/project_files.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;

// Maps a --sheet name to a sheet tag. "order" uses the category itself as the tag, and an unknown
// or absent name gives nullopt, which the caller turns into a usage error.
std::optional<int> sheetTag(const std::string& sheet, int category) {
    if (sheet == "order")
        return category;
    if (sheet == "warifu")
        return print::kMarkingTableTag;
    if (sheet == "usage")
        return print::kUsageTag;
    if (sheet == "management")
        return print::kManagementTag;
    if (sheet == "amounts")
        return print::kAmountsTag;
    return std::nullopt;
}

// "--rows 0,2": 0-based indexes of marked parts.
std::optional<std::vector<int>> markedRows(const std::string& text) {
    // Each comma-separated piece must parse as an integer from 0 to 200, or the whole list is
    // rejected. Duplicates and order are kept as given. Example: "0,2" gives pieces "0" and "2"
    // and the result {0, 2}; the loop ends once start passes the text's end.
    std::vector<int> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::int64_t index = -1;
        if (!base::parseInt(text.substr(start, end - start), index) || index < 0 || index > 200)
            return std::nullopt;
        rows.push_back(static_cast<int>(index));
        start = end + 1;
    }
    return rows;
}

// Validates options, loads the project and its factory's master, and records the sheet's page
// files in a work folder. It saves any changed parts, then renders the pages to one PDF through a
// headless QGuiApplication and prints a JSON summary.
int printSheet(const Args& args) {
    std::string error;
    auto options =
        Options::parse(args, {"--sheet", "--category", "--rows", "--pdf", "--pza"}, {}, error);
    if (!options)
        return usageError(error);
    const Options& o = *options;
    if (o.positional().size() != 1)
        return usageError("print expects one project folder");
    std::int64_t category = 0;
    // Without --category the category stays 0; given values must be 0 to 4 or 6.
    if (auto c = o.value("--category");
        c && (!base::parseInt(*c, category) || category < 0 || category > 6 || category == 5))
        return usageError("--category takes 0, 1, 2, 3, 4 or 6");
    const auto tag = sheetTag(o.value("--sheet").value_or(""), static_cast<int>(category));
    if (!tag)
        return usageError("--sheet takes order, warifu, usage, management or amounts");
    const auto pdf = o.value("--pdf");
    if (!pdf)
        return usageError("print needs --pdf FILE");
    print::SheetRequest request;
    request.tag = *tag;
    // Only with --rows are allParts cleared and the marked indexes set.
    if (auto rows = o.value("--rows")) {
        auto marked = markedRows(*rows);
        if (!marked)
            return usageError("--rows takes 0-based part indexes separated by commas");
        request.allParts = false;
        request.markedParts = *marked;
    }

    std::error_code ec;
    // A trailing separator leaves an empty filename, so the parent is taken; folder.filename()
    // then gives the project folder's own name for setFolderName.
    fs::path folder = fs::absolute(o.positional()[0], ec).lexically_normal();
    if (folder.filename().empty())
        folder = folder.parent_path();
    if (!fs::is_directory(folder, ec))
        return refused("\"" + folder.string() + "\" is not a folder");
    SteppingClock clock;
    project::ProjectFiles files(clock);
    project::Project project;
    if (auto loaded = files.loadProject(project, folder, 0); !loaded)
        return refused(loaded.error());
    // The project is placed as in the windows: its data folder is the parent folder, and its
    // folder name is converted to CP932.
    project.setDataFolder(config::folderText(folder.parent_path()));
    project.setFolderName(base::toCp932(folder.filename().string()));
    const fs::path programFolder = config::programFolder();
    project::MasterDb master;
    if (auto opened = master.openForFactory(programFolder, project.header().factoryName, 1);
        !opened)
        return refused(opened.error());
    print::MasterSheetLookups lookups(master);

    // The temporary work folder is always created, but with --pza the given directory is used
    // instead, so the page files remain there after the command.
    WorkFolder temporary;
    const fs::path work = o.value("--pza") ? fs::path(*o.value("--pza")) : temporary.path();
    base::NullProgress progress;
    print::SheetContext context{project, &master,
                                lookups, print::sheetTemplatePath(programFolder),
                                work,    work / std::string(print::kSummaryFileName),
                                clock,   progress};
    const print::SheetOutcome outcome = print::recordSheet(request, context);
    // A non-empty message from recordSheet means refusal, and in that case nothing is saved or
    // printed.
    if (!outcome.message.empty())
        return refused(outcome.message);
    // Parts are saved before the page count is checked, so order IDs given during recording are
    // kept even when there is nothing to print.
    if (project.changed().parts)
        if (auto saved = files.saveParts(project, folder); !saved)
            return refused(saved.error());
    if (outcome.pages == 0)
        return refused("nothing to print");

    const print::SheetFamily& family = *print::sheetFamilyOf(request.tag);
    const base::IniFile ini(config::mainSettingsFile(config::perUserFolder()));
    const print::PrintSettings settings = print::readPrintSettings(ini, family.section);
    // The offscreen platform is set only when QT_QPA_PLATFORM is unset or empty, so a caller's own
    // choice stands; it must be set before QGuiApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so both live in this scope for as long as
    // the application does.
    int argc = 1;
    char name[] = "tavel-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    // The page files are rendered in the work folder with the title and orientation of the sheet's
    // family. Margins and pen widths come from that family's section of the per-user settings
    // file.
    if (!ui::writePdf(
            QString::fromStdString(*pdf),
            QString::fromUtf8(family.title.data(), qsizetype(family.title.size())),
            family.orientation, ui::pageFiles(work),
            {settings.leftMargin, settings.topMargin, settings.thinPen, settings.thickPen}))
        return refused("cannot write " + *pdf);
    nlohmann::ordered_json out;
    out["pages"] = outcome.pages;
    out["pdf"] = *pdf;
    std::cout << out.dump() << "\n";
    return kOk;
}

Registration printCommand{
    {"print",
     "FOLDER --sheet order|warifu|usage|management|amounts [--category C] [--rows ROWS] "
     "--pdf FILE [--pza DIR]",
     "writes a sheet of a project as a PDF file (and keeps its page files with --pza)",
     printSheet}};

} // namespace

} // namespace tavel::cli
