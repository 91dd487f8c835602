// The CSV export: per panel part a usage row (volume split by quality class) and a project
// management row (delivery data, volume, area), written as "-使用数量.CSV" and "-物件管理.CSV".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/progress.h"
#include "base/result.h"
#include "project/project.h"

namespace tavel::output {

// Texts are CP932 unless a name says UTF-8; lines end with CR LF. Errors are base::Result
// messages (UTF-8) naming the file.

inline constexpr std::string_view kUsageFileSuffix = "-使用数量.CSV";
inline constexpr std::string_view kManagementFileSuffix = "-物件管理.CSV";
inline constexpr std::string_view kUsageHeading =
    "No,部位名,許容荷重,厚さ,数量,品種Ａ,品種Ｂ,品種Ｃ,枚数";
inline constexpr std::string_view kManagementHeading =
    "No,部位名,品種,納入日,時間,車種,荷重,厚さ,数量[m3],数量[m2]";
inline constexpr std::string_view kExportCaption = "データのエクスポート";
inline constexpr std::string_view kExportDoneMessage = "エクスポートが終了しました！";

// The export row table holds at most this many rows (one per panel part).
inline constexpr std::size_t kExportRowCapacity = 2000;

// One row of the export row table; every field a text cut to its size (string[N]).
struct ExportRow {
    std::string partName;               // [10]
    std::string load;                   // [10] allowable positive load
    std::string thickness;              // [10]
    std::string volume;                 // [10] m³
    std::string area;                   // [10] m², management rows
    std::string classA, classB, classC; // [10] m³ of each quality class, usage rows
    std::array<std::string, 3> further; // [10] each, never filled
    std::string sheets;                 // [10] usage rows
    std::string productName;            // [50] management rows
    std::string deliveryDate;           // [20] yymmdd
    std::string deliveryTime;           // [20]
    std::string truck;                  // [20] truck text
    std::string nickname;               // [20] filled, never written to a file
};

// The quality class of a piece: "A", or "B" by the tests of the part name's first letter.
char qualityClass(std::string_view partName, std::int32_t width, std::int32_t length,
                  std::int32_t positiveLoad, std::int32_t negativeLoad);

// "ﾋﾗ" + the flat-bed class, else "ﾎｺ" + the other truck's class, else empty; cut to 10.
std::string truckText(const project::PartRecord& part);

// Thousandths as the files write them: "0.000" for zero, else the shortest decimal form.
std::string thousandthsText(std::int64_t thousandths);

// The rows of every panel part (category 0) in index order. Both set the progress window's
// first bar to the part count times the panel size record count.
std::vector<ExportRow> usageRows(const project::Project& project, base::Progress& progress);
std::vector<ExportRow> managementRows(const project::Project& project, base::Progress& progress);

// A field as a CSV line carries it: quoted (inner quotes doubled) only when it holds a comma,
// a double quote or a line break, so that every line keeps its columns.
std::string csvField(std::string_view text);

// The files' contents: heading and one line per row.
std::string usageFileText(const std::vector<ExportRow>& rows);
std::string managementFileText(const std::vector<ExportRow>& rows);

// The export folder as the export uses it: the typed text with "/" appended when it does not
// end with one.
std::string exportFolderOf(std::string_view typed);

// The paths of the two files: export folder + project folder name + suffix.
std::filesystem::path usageFilePath(std::string_view exportFolder, std::string_view folderName);
std::filesystem::path managementFilePath(std::string_view exportFolder,
                                         std::string_view folderName);

// The whole export into a folder (already ending with "/"): the usage file, then the
// management file, each replacing an existing one. The second bar counts the three stages.
// A write that fails stops the export there; a file already written stays.
base::Status exportCsv(const project::Project& project, std::string_view exportFolder,
                       base::Progress& progress);

} // namespace tavel::output
