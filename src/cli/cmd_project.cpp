// tavel-cli commands on project folders: dump one as JSON, save one again in the current
// format, pack one into an LZH archive and unpack an archive into a data folder.
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/sjis.h"
#include "command.h"
#include "project/archive.h"
#include "project/project_files.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using project::Project;

std::string utf8(const std::string& cp932) {
    return base::toUtf8(cp932);
}

template <std::size_t N> std::string hex(const std::array<base::Byte, N>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (base::Byte b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

ordered_json headerJson(const project::ProjectHeader& h) {
    return {
        {"submissionDate", utf8(h.submissionDate)},
        {"projectNumber", utf8(h.projectNumber)},
        {"author", utf8(h.author)},
        {"projectName", utf8(h.projectName)},
        {"projectNameReading", utf8(h.projectNameReading)},
        {"deliveryPlace", utf8(h.deliveryPlace)},
        {"telephone", utf8(h.telephone)},
        {"postalCode", utf8(h.postalCode)},
        {"faxCode", utf8(h.faxCode)},
        {"designerCode", utf8(h.designerCode)},
        {"contractorCode", utf8(h.contractorCode)},
        {"builderCode", utf8(h.builderCode)},
        {"designerName", utf8(h.designerName)},
        {"contractorName", utf8(h.contractorName)},
        {"builderName", utf8(h.builderName)},
        {"personInChargeReading", utf8(h.personInChargeReading)},
        {"personInCharge", utf8(h.personInCharge)},
        {"baseWindSpeed", utf8(h.baseWindSpeed)},
        {"structureCode", utf8(h.structureCode)},
        {"useCode", utf8(h.useCode)},
        {"fireResistance", utf8(h.fireResistance)},
        {"surfaceRoughness", utf8(h.surfaceRoughness)},
        {"buildingHeight", utf8(h.buildingHeight)},
        {"factoryName", utf8(h.factoryName)},
        {"autoLoadCalculation", utf8(h.autoLoadCalculation)},
        {"reserved", hex(h.reserved)},
    };
}

ordered_json rulesJson(const project::PartRuleSet& r) {
    return {
        {"maxLength", r.maxLength},
        {"minLength", r.minLength},
        {"maxWidth", r.maxWidth},
        {"minWidth", r.minWidth},
        {"lengthPitch", r.lengthPitch},
        {"widthPitch", r.widthPitch},
        {"borderPitch", r.borderPitch},
        {"maxBorder", r.maxBorder},
        {"minBorder", r.minBorder},
        {"maxSupportSpan", r.maxSupportSpan},
        {"minSupportSpan1", r.minSupportSpan1},
        {"minSupportSpan2", r.minSupportSpan2},
        {"reserved", hex(r.reserved)},
        {"minHorizontalPitch", r.minHorizontalPitch},
        {"horizontalPitchFixedLength", r.horizontalPitchFixedLength},
        {"anchorMax", r.anchorMax},
        {"anchorMin", r.anchorMin},
        {"anchorBandMin", r.anchorBandMin},
        {"anchorBandMax", r.anchorBandMax},
        {"minHorizontalPitchLessBorder", r.minHorizontalPitchLessBorder},
        {"reinforcement", utf8(r.reinforcement)},
        {"fashionCode", utf8(r.fashionCode)},
        {"jointType", utf8(r.jointType)},
        {"padding", hex(r.padding)},
        {"fashionFlag", r.fashionFlag},
        {"reversal", r.reversal},
        {"borderVariable", r.borderVariable},
        {"borderMode", r.borderMode},
        {"pitchMode", r.pitchMode},
        {"anchorMode", r.anchorMode},
        {"anchorBandMode", r.anchorBandMode},
    };
}

ordered_json partJson(const project::PartRecord& p) {
    return {
        {"partName", utf8(p.partName)},
        {"deliveryDate", utf8(p.deliveryDate)},
        {"deliveryTime", utf8(p.deliveryTime)},
        {"productCode", utf8(p.productCode)},
        {"mountingHeight", utf8(p.mountingHeight)},
        {"type1", utf8(p.type1)},
        {"type2", utf8(p.type2)},
        {"truckClassFlatBed", utf8(p.truckClassFlatBed)},
        {"truckClassOther", utf8(p.truckClassOther)},
        {"multipleUnloading", utf8(p.multipleUnloading)},
        {"unloadingBatten", utf8(p.unloadingBatten)},
        {"reversal", utf8(p.reversal)},
        {"condition", utf8(p.condition)},
        {"nickname", utf8(p.nickname)},
        {"projectCondition", utf8(p.projectCondition)},
        {"reserved257", hex(p.reserved257)},
        {"orderId", utf8(p.orderId)},
        {"productName", utf8(p.productName)},
        {"bareSurface", p.bareSurface},
        {"allowablePositiveLoad", p.allowablePositiveLoad},
        {"allowableNegativeLoad", p.allowableNegativeLoad},
        {"fixedLoad", p.fixedLoad},
        {"thickness", p.thickness},
        {"reserved344", hex(p.reserved344)},
        {"sendCount", p.sendCount},
        {"rules", rulesJson(p.rules)},
        {"status", p.status},
        {"sortFlag", p.sortFlag},
    };
}

ordered_json panelSizeJson(const project::PanelSizeRecord& s) {
    return {
        {"width", s.width},
        {"reserved4", hex(s.reserved4)},
        {"length", s.length},
        {"supportSpanOrWidth2", s.supportSpanOrWidth2},
        {"quantity", s.quantity},
        {"borderReference", s.borderReference},
        {"borderVariable", s.borderVariable},
        {"pitchReference", s.pitchReference},
        {"pitchVariable", s.pitchVariable},
        {"anchorReference", s.anchorReference},
        {"anchorVariable", s.anchorVariable},
        {"ownerPartIndex", s.ownerPartIndex},
        {"rowNumber", s.rowNumber},
        {"drawingNumber", s.drawingNumber},
        {"jointCode", utf8(s.jointCode)},
        {"pieceKind", utf8(s.pieceKind)},
        {"marks", s.marks},
    };
}

ordered_json categoryDataJson(const project::CategoryDataRecord& d) {
    return {
        {"productCode", utf8(d.productCode)}, {"markingCode", utf8(d.markingCode)},
        {"productName", utf8(d.productName)}, {"padding", hex(d.padding)},
        {"ownerPartIndex", d.ownerPartIndex}, {"quantity", d.quantity},
    };
}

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
    std::ifstream in(folder / project::kPartsFileName, std::ios::binary);
    if (!in)
        return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return generationName(project::recognisePartsFile(bytes));
}

// FOLDER as the single positional argument; usage errors print through usageError.
std::optional<fs::path> folderArgument(const Options& options, const std::string& command,
                                       int& exitCode) {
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
    // Nothing is written unless every file was read in full.
    if (auto s = files.loadProject(p, *arg, 0); !s)
        return refused(s.error());
    if (auto s = files.saveHeader(p, *arg); !s)
        return refused(s.error());
    if (auto s = files.saveProject(p, *arg); !s)
        return refused(s.error());
    std::cerr << "saved " << arg->string() << "\n";
    return kOk;
}

// The folder itself, without a trailing separator, so that its name can be taken.
fs::path withoutTrailingSeparator(const fs::path& folder) {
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
    if (!fs::is_regular_file(folder / project::kHeaderFileName, ec))
        return refused(std::string(project::kHeaderMissingMessage) + " (" + folder.string() + ")");
    if (!fs::is_directory(*to, ec))
        return refused("\"" + *to + "\" is not a folder");
    const std::string name = folder.filename().string();
    fs::path archive = fs::path(*to) / (name + ".lzh");
    if (auto s = project::packProject(folder, base::toCp932(name), archive); !s)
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

    auto entries = project::listArchive(archive);
    if (!entries)
        return refused(entries.error());
    std::set<std::string> topLevel;
    for (const auto& e : *entries)
        topLevel.insert(e.name.substr(0, e.name.find('/')));
    const bool replace = options->flag("--replace");
    for (const auto& name : topLevel) {
        if (fs::exists(fs::symlink_status(fs::path(*into) / name, ec)) && !replace)
            return refused("a project \"" + name + "\" exists in " + *into +
                           " (use --replace to replace it)");
    }
    if (auto s = project::extractArchive(archive, *into, {.replaceExisting = replace}); !s)
        return refused(s.error());
    for (const auto& name : topLevel)
        std::cout << (fs::path(*into) / name).string() << "\n";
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
