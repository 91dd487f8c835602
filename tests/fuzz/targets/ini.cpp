// INI files with the profile semantics, and the settings files read through them: the main
// settings file, Korvi.Ini and Jobfile.Ini.
#include "base/ini.h"
#include "config/mail_settings.h"
#include "config/settings.h"
#include "fuzz_support.h"
#include "project/project_info.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::freshFolder();
    const auto file = fuzz::writeFile(folder, "Tavel.INI", fuzz::bytesOf(data, size));
    base::IniFile ini(file);
    for (const std::string& section : ini.sectionNames())
        for (const std::string& key : ini.keyNames(section)) {
            (void)ini.readString(section, key);
            (void)ini.readInt(section, key, 0);
        }
    const auto where = config::Locations::of("/home/user", "/opt/tavel");
    const config::Settings settings = config::readSettings(ini, where);
    (void)config::readMailSettings(file, settings);
    (void)project::readJobfileCase(file);

    // A key written is read back as written, and every other key keeps its value.
    const std::string value = "v" + std::to_string(size);
    const std::vector<std::string> sections = ini.sectionNames();
    ini.writeString("Fuzz", "Key", value);
    FUZZ_CHECK(ini.save().ok());
    base::IniFile again(file);
    FUZZ_CHECK(again.readString("Fuzz", "Key") == value);
    for (const std::string& section : sections)
        for (const std::string& key : ini.keyNames(section))
            FUZZ_CHECK(again.readString(section, key) == ini.readString(section, key));
    return 0;
}
