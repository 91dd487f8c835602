// tavel-cli orderdb: rebuilds the order database (.KVL beside the project folder) and the
// manifest Tavel.xml of the per-user folder, as a save of the project does.
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/clock.h"
#include "command.h"
#include "config/folders.h"
#include "output/order_db.h"
#include "project/master_db.h"
#include "project/project_files.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;

int orderDb(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {}, {}, error);
    if (!o)
        return usageError(error);
    if (o->positional().size() != 1)
        return usageError("orderdb expects one project folder");
    const fs::path folder = o->positional()[0];
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return refused("\"" + folder.string() + "\" is not a folder");
    base::SystemClock clock;
    project::ProjectFiles files(clock);
    project::Project project;
    if (auto s = files.loadProject(project, folder, 0); !s)
        return refused(s.error());
    // Light panels and boards take their sizes from the master; without it they are written
    // with empty sizes, as an unknown marking code would be.
    project::MasterDb master;
    if (auto s = master.openForFactory(config::programFolder(), project.header().factoryName, 1);
        !s)
        std::cerr << "tavel-cli: " << s.error() << "\n";
    const output::RebuildContext context{config::programFolder(), config::perUserFolder(),
                                         TAVEL_VERSION, &master, clock};
    if (auto s = output::rebuildOrderDb(project, folder, context); !s)
        return refused(s.error());
    // Order IDs given on the way belong to the parts from now on.
    if (project.changed().parts)
        if (auto s = files.saveParts(project, folder); !s)
            return refused(s.error());
    nlohmann::ordered_json j;
    j["database"] = output::orderDbPath(folder).string();
    j["manifest"] = (config::perUserFolder() / output::kManifestName).string();
    std::cout << j.dump(2) << "\n";
    return kOk;
}

Registration orderDbCommand{
    {"orderdb", "FOLDER",
     "rebuilds the order database FOLDER.KVL and the manifest Tavel.xml, giving order IDs to "
     "parts without one (saved with the parts)",
     orderDb}};

} // namespace

} // namespace tavel::cli
