// The delivery map ("搬入地図") of a project: the dealer record stored with the project
// (BDairi.dat) and the header fields that Sitemap.Ini hands to the map program.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "config/shell_commands.h"
#include "project/project.h"

namespace tavel::orders {

// The five fields of the project's dealer record (CP932).
struct ProjectDealer {
    std::string dealerName; // byte 0
    std::string storeName;  // byte 51, handling store
    std::string officeCode; // byte 102
    std::string dealerCode; // byte 153
    std::string addressee;  // byte 204
};

// BDairi.dat: a 4-byte dealer mark, then the 255-byte record of five string[50]. A short file
// gives the fields it holds in full; the others stay empty.
ProjectDealer parseProjectDealer(std::string_view fileBytes);
// The file of a project folder (its name in any letter case); no file gives empty fields.
ProjectDealer readProjectDealer(const std::filesystem::path& projectFolder);

// The keys of section KORVI_MAP from the dealer and the project header.
config::MapExportFields mapExportFields(const ProjectDealer& dealer,
                                        const project::ProjectHeader& header);

} // namespace tavel::orders
