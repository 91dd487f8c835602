// The import snapshots TORIKOMI_1.TMP (the open project before a merge) and TORIKOMI_2.TMP (the
// imported data), and the append of an import to the open project with its limits.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "project/lifecycle_ports.h"
#include "project/project.h"

namespace tavel::import {

// Work files of the program folder.
inline constexpr std::string_view kSnapshot1FileName = "TORIKOMI_1.TMP";
inline constexpr std::string_view kSnapshot2FileName = "TORIKOMI_2.TMP";

// The main window's enabled commands a snapshot keeps, in file order: project, save-as, save,
// print, export, panel, 50 mm, light order, 35 mm, corner, fittings, view.
using SnapshotFlags = std::array<bool, 12>;
SnapshotFlags snapshotFlagsOf(const project::CommandState& commands);

// Layout: the 1028-byte header; the creating software code and creating version as string[253];
// for categories 0-7 the size count, the part count and the 512-byte part records; the 104-byte
// records of categories 1, 2, 3 and 6; the 124-byte records of categories 0 and 4; the project
// name, project folder name and data folder as string[253]; the twelve flags, one byte each.
// The project holds the header, provenance (without identifier), tables and the three names.
struct Snapshot {
    project::Project project;
    SnapshotFlags flags{};
};

std::string snapshotBytes(const project::Project& project, const SnapshotFlags& flags);
// Counts are checked against the tables' capacities before anything is read.
base::Result<Snapshot> readSnapshot(std::string_view bytes, const std::string& fileName);

// The appended data of a merge stops at these counts per category.
constexpr int kAppendPartLimit = 199;
constexpr int kAppendSizeLimit = 1999;

// Appends the parts and size records of every category of imported to project. A category
// takes parts while it holds fewer than 199 and size records while it holds fewer than 1999;
// appended size records point at the appended parts. The size records of a part that was not
// taken go with it. Returns the message (UTF-8) that names what was dropped, empty when nothing
// was.
std::string appendImported(project::Project& project, const project::Project& imported);

} // namespace tavel::import
