// tavel-cli commands on project folders: dump one as JSON, save one again in the current
// format, pack one into an LZH archive and unpack an archive into a data folder.
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/sjis.h"
#include "command.h"
#include "project/archive.h"
#include "project/project_files.h"
#include "record_json.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using project::Project;

// Turns a recognised parts-file generation into a label. Unrecognised, like any value outside the
// listed cases, falls through to "unrecognised".
const char* generationName(project::PartsFileGeneration g) {
    switch (g) {
    case project::PartsFileGeneration::Current:
        return "01.00.01";
    case project::PartsFileGeneration::V010000:
        return "01.00.00";
    case project::PartsFileGeneration::Oldest:
        return "oldest";
    case project::PartsFileGeneration::Unrecognised:
        break;
    }
    return "unrecognised";
}

// The generation of Bui.dat in folder, or null without the file.
ordered_json partsFileGeneration(const fs::path& folder) {
    // The file is read whole in binary mode and recognised from its bytes; a file that cannot be
    // opened yields JSON null rather than an error.
    std::ifstream in(folder / project::kPartsFileName, std::ios::binary);
    if (!in)
        return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return generationName(project::recognisePartsFile(bytes));
}

// FOLDER as the single positional argument; usage errors print through usageError.
std::optional<fs::path> folderArgument(const Options& options, const std::string& command,
                                       int& exitCode) {
    // On failure, the exit code is handed back through exitCode for the caller to return: a wrong
    // argument count is a usage error, while a path that is not a directory is a refusal.
    if (options.positional().size() != 1) {
        exitCode = usageError(command + " expects one project folder");
        return std::nullopt;
    }
    fs::path folder = options.positional()[0];
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        exitCode = refused("\"" + folder.string() + "\" is not a folder");
        return std::nullopt;
    }
    return folder;
}

// Loads the header, parts and every category's size tables separately, plus the optional
// provenance file, and prints them as one indented JSON document. The first load failure refuses
// with its message.
int dump(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {}, {}, error);
    if (!options)
        return usageError(error);
    int code = kOk;
    auto arg = folderArgument(*options, "dump", code);
    if (!arg)
        return code;
    const fs::path& folder = *arg;

    base::SystemClock clock;
    project::ProjectFiles files(clock);
    Project p;
    if (auto s = files.loadHeader(p, folder, 0); !s)
        return refused(s.error());
    if (auto s = files.loadParts(p, folder); !s)
        return refused(s.error());
    if (auto s = files.loadSizeTables(p, folder, project::kAllCategories); !s)
        return refused(s.error());
    auto provenance = project::readProvenanceFile(folder);
    // A read error refuses, but an absent provenance file is a valid empty result and becomes JSON
    // null.
    if (!provenance)
        return refused(provenance.error());

    ordered_json out;
    out["folder"] = folder.string();
    out["header"] = headerJson(p.header());
    if (*provenance)
        out["provenance"] = {{"softwareCode", utf8((*provenance)->softwareCode)},
                             {"version", utf8((*provenance)->version)},
                             {"identifier", utf8((*provenance)->identifier)}};
    else
        out["provenance"] = nullptr;
    out["sortState"] = p.sortState();
    out["partsFile"] = partsFileGeneration(folder);
    ordered_json categories = ordered_json::array();
    // For each stored category, only the first partCount slots are dumped. The category's size
    // block decides whether panel sizes, category data or neither are added.
    for (int c = 0; c < project::kStoredCategoryCount; ++c) {
        ordered_json category;
        category["category"] = c;
        ordered_json parts = ordered_json::array();
        for (const auto& part : p.partSlots(c).first(p.partCount(c)))
            parts.push_back(partJson(part));
        category["parts"] = parts;
        switch (project::sizeBlockOf(c).table) {
        case project::SizeTable::PanelSizes: {
            ordered_json sizes = ordered_json::array();
            for (const auto& s : p.panelSizesOf(c))
                sizes.push_back(panelSizeJson(s));
            category["panelSizes"] = sizes;
            break;
        }
        case project::SizeTable::CategoryData: {
            ordered_json items = ordered_json::array();
            for (const auto& d : p.categoryDataOf(c))
                items.push_back(categoryDataJson(d));
            category["categoryData"] = items;
            break;
        }
        case project::SizeTable::None:
            break;
        }
        categories.push_back(category);
    }
    out["categories"] = categories;
    // The dump uses an indent of 2 and no ASCII escaping, and invalid UTF-8 is replaced with
    // U+FFFD instead of throwing.
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return kOk;
}

int resave(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {}, {}, error);
    if (!options)
        return usageError(error);
    int code = kOk;
    auto arg = folderArgument(*options, "resave", code);
    if (!arg)
        return code;
    base::SystemClock clock;
    project::ProjectFiles files(clock);
    Project p;
    // Nothing is written unless every file was read in full; data a file holds beyond what
    // is read is kept as "<name>.bak" by the save.
    project::LoadWarnings warnings;
    // Load warnings are collected and printed to stderr, but they do not stop the save.
    if (auto s = files.loadProject(p, *arg, 0, &warnings); !s)
        return refused(s.error());
    for (const std::string& warning : warnings)
        std::cerr << warning << "\n";
    // Every file in SaveSet::all() is written; on success only a confirmation goes to stderr, and
    // stdout stays empty.
    if (auto s = files.save(p, *arg, project::SaveSet::all()); !s)
        return refused(s.error());
    std::cerr << "saved " << arg->string() << "\n";
    return kOk;
}

// The folder itself, without a trailing separator, so that its name can be taken.
fs::path withoutTrailingSeparator(const fs::path& folder) {
    // Normalising and dropping an empty filename turns "a/b/" into "a/b". A relative "." or ".."
    // has no usable name of its own, so it is made absolute first.
    fs::path p = folder.lexically_normal();
    if (p.filename().empty())
        p = p.parent_path();
    if (p == "." || p.filename() == "..")
        p = fs::absolute(p).lexically_normal();
    return p;
}

int pack(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {"--to"}, {}, error);
    if (!options)
        return usageError(error);
    auto to = options->value("--to");
    if (!to)
        return usageError("pack needs --to DIR");
    int code = kOk;
    auto arg = folderArgument(*options, "pack", code);
    if (!arg)
        return code;
    fs::path folder = withoutTrailingSeparator(*arg);
    std::error_code ec;
    // The folder must hold the header file before any archive is made, and the refusal names the
    // folder checked.
    if (!fs::is_regular_file(folder / project::kHeaderFileName, ec))
        return refused(std::string(project::kHeaderMissingMessage) + " (" + folder.string() + ")");
    if (!fs::is_directory(*to, ec))
        return refused("\"" + *to + "\" is not a folder");
    const std::string name = folder.filename().string();
    // The archive is named after the project folder, e.g. folder "P1" with --to out gives
    // out/P1.lzh, whose path is printed on success.
    fs::path archive = fs::path(*to) / (name + ".lzh");
    if (auto s = project::packProject(folder, archive); !s)
        return refused(s.error());
    std::cout << archive.string() << "\n";
    return kOk;
}

int unpack(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {"--into"}, {"--replace"}, error);
    if (!options)
        return usageError(error);
    auto into = options->value("--into");
    if (!into)
        return usageError("unpack needs --into DATAFOLDER");
    if (options->positional().size() != 1)
        return usageError("unpack expects one archive");
    fs::path archive = options->positional()[0];
    std::error_code ec;
    if (!fs::is_directory(*into, ec))
        return refused("\"" + *into + "\" is not a folder");

    // The archive is checked before anything else, so that a refusal names what is wrong
    // with it rather than a folder it would touch.
    auto folder = project::projectArchiveFolder(archive);
    if (!folder)
        return refused(folder.error());
    const bool replace = options->flag("--replace");
    // symlink_status counts any entry with the project's name, including a dangling link, as
    // existing; without --replace this refuses before unpacking.
    if (fs::exists(fs::symlink_status(fs::path(*into) / *folder, ec)) && !replace)
        return refused("a project \"" + *folder + "\" exists in " + *into +
                       " (use --replace to replace it)");
    if (auto s = project::unpackProject(archive, *into, replace); !s)
        return refused(s.error());
    // On success, the path of the unpacked project folder inside DATAFOLDER is printed.
    std::cout << (fs::path(*into) / *folder).string() << "\n";
    return kOk;
}

Registration dumpCommand{
    {"dump", "FOLDER", "prints the project in FOLDER as JSON (texts converted to UTF-8)", dump}};
Registration resaveCommand{{"resave", "FOLDER",
                            "loads the project in FOLDER (any generation) and saves it in the "
                            "current format",
                            resave}};
Registration packCommand{{"pack", "FOLDER --to DIR",
                          "packs the project files of FOLDER into DIR/<folder name>.lzh", pack}};
Registration unpackCommand{{"unpack", "ARCHIVE --into DATAFOLDER [--replace]",
                            "unpacks an LZH project archive into DATAFOLDER; an existing project "
                            "is replaced only with --replace",
                            unpack}};

} // namespace

} // namespace tavel::cli
