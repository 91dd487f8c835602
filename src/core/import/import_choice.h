// Choosing what to import: the drawing projects of the drawing data folder (the project list in
// import mode), the order files of one project (TMForm003A) and the rules that turn the chosen
// file into an import selection.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "import/drawing_import.h"
#include "project/project_list.h"

namespace tavel::import {

// Captions of TMForm003A and its message (UTF-8).
inline constexpr std::string_view kPanelDataCaption = "パネルデータ取込";
inline constexpr std::string_view kFittingsDataCaption = "金物データ取込";
inline constexpr std::string_view kChooseDataMessage = "データを選択して下さい";

// The kind and number a drawing file name carries ("Hachu4_12.dat": wall order file 12).
struct DrawingFileName {
    ImportKind kind = ImportKind::Wall;
    int number = 0;
    bool operator==(const DrawingFileName&) const = default;
};
// The prefixes "Hachu", "YHachu" and "KanaSyu" are compared without regard to letter case, in
// this order; the number is the text after the two characters "4_" up to the last four. nullopt
// when the name has none of the prefixes or the number is not a whole number.
std::optional<DrawingFileName> parseDrawingFileName(std::string_view fileName);

// Rows of the project list in import mode: the subfolders of the drawing data folder, in name
// order, whose order folder holds an order file (panelData) or a fittings file of the factory
// (CP932, compared exactly). Name column: the folder name; project number: that of the
// project's "Dairi4.dat"; the date columns empty.
base::Result<std::vector<project::ProjectRow>>
drawingProjectRows(const std::filesystem::path& drawingFolder, std::string_view factoryName,
                   bool panelData);

// One line of TMForm003A.
struct OrderFileRow {
    std::string number;   // "No", right-aligned to four characters
    std::string title;    // "名称", CP932
    std::string updated;  // "更新日", "yyyy/mm/dd hh:mm" or "???"
    std::string created;  // "作成日"
    std::string fileName; // the file's name on disk (UTF-8)
    bool operator==(const OrderFileRow&) const = default;
};
// The wall and floor order files (panelData) or the fittings files of a drawing project whose
// factory is the given one, in name order.
std::vector<OrderFileRow> orderFileRows(const std::filesystem::path& drawingProject,
                                        std::string_view factoryName, bool panelData);

// Columns of TMForm003A and their titles (UTF-8).
enum OrderFileColumn { kFileNumberColumn, kTitleColumn, kFileUpdatedColumn, kFileCreatedColumn };
constexpr int kOrderFileColumnCount = 4;
const std::array<std::string_view, kOrderFileColumnCount>& orderFileColumnTitles();
// The list sort of the project list: by one column's text without regard to letter case,
// keeping the order of equal rows.
void sortOrderFileRows(std::vector<OrderFileRow>& rows, int column, bool ascending);

// The selection for a file chosen in TMForm003A. A wall order file with alsoFittings takes the
// fittings file its tail names when that file exists, is of the drawing system, and names the
// chosen order file back; otherwise the panels only. nullopt for a name that carries no kind.
std::optional<ImportSelection> chooseOrderFile(const std::filesystem::path& drawingProject,
                                               std::string_view projectFolderName,
                                               std::string_view fileName, bool alsoFittings);

} // namespace tavel::import
