// The sheet template: a DXF drawing (text form) of a sheet's fixed frame, converted into page
// records. Only POINT, LINE, CIRCLE, ARC and TEXT entities are read, with a handful of group
// codes; everything else in the file is skipped.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "print/page_record.h"

namespace tavel::print {

// The template of the order sheet, below the program folder.
inline constexpr std::string_view kSheetTemplateFolder = "集計";
inline constexpr std::string_view kSheetTemplateFile = "SOREA.DXF";
std::filesystem::path sheetTemplatePath(const std::filesystem::path& programFolder);

// The records of a DXF text (CP932). Group code lines are compared as exact strings, the code
// right-aligned in three characters ("  0", " 10", ...), and each is followed by its value
// line; entity names too are compared exactly. Coordinates and lengths are millimetres and
// become world units. Texts get the given font face.
std::vector<TPZA_Print> convertDxf(std::string_view dxfText, std::string_view fontCp932);

// The line style of a DXF line type name, or 0 for a name this conversion does not know.
std::uint8_t lineStyleOfLineType(std::string_view name);

// Converts a template file into a page file, creating or emptying it. A missing template
// leaves the page file alone and returns false.
bool convertTemplate(const std::filesystem::path& templateFile,
                     const std::filesystem::path& pageFile, std::string_view fontCp932);

} // namespace tavel::print
