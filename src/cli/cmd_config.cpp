// tavel-cli settings: the program-wide values as the program reads them at start-up.
#include <iostream>

#include "command.h"
#include "config/folders.h"
#include "config/settings.h"

namespace tavel::cli {

namespace {

// Reads the settings file and prints what the program would take from it at start-up. The per-user
// folder and the program folder are found first, because both the --folders header and the reading
// need them.
int printSettings(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {"--ini"}, {"--folders"}, error);
    if (!options)
        return usageError(error);
    if (!options->positional().empty())
        return usageError("settings takes no arguments");

    const auto perUser = config::perUserFolder();
    const auto program = config::programFolder();
    // An --ini path replaces the per-user main settings file, but the folders are still worked out
    // so that --folders shows them either way.
    const auto file = options->value("--ini") ? std::filesystem::path(*options->value("--ini"))
                                              : config::mainSettingsFile(perUser);
    if (options->flag("--folders")) {
        std::cout << "# program folder: " << program.string() << "\n"
                  << "# per-user folder: " << perUser.string() << "\n"
                  << "# settings file: " << file.string() << "\n";
    }
    // The file is read against the locations made from the home folder and the program folder, and
    // settingLines turns what was read into the section/key=value lines printed.
    const auto where = config::Locations::of(config::homeFolder(), program);
    for (const auto& line : config::settingLines(config::readStartUpSettings(file, where)))
        std::cout << line << "\n";
    return kOk;
}

Registration settingsCommand{
    {"settings", "[--ini FILE] [--folders]",
     "prints the program-wide settings as read at start-up (section/key=value)", printSettings}};

} // namespace

} // namespace tavel::cli
