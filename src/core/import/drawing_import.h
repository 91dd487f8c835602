// Read panels and read fittings: a drawing project's order files turned into the project
// header, panel parts (category 0) with their size records and marks, and fittings parts
// (category 6). Errors are base::Status messages naming the file; on an error the project
// given may hold a part of the data and is to be thrown away.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "import/drawing_files.h"
#include "partentry/product_naming.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::import {

// What an import reads: the import kind, the file numbers and the drawing project.
enum class ImportKind { Wall = 1, Floor = 2, Fittings = 3 };
enum class ImportWhat { Both = 0, PanelsOnly = 1, FittingsOnly = 2 };

struct ImportSelection {
    ImportKind kind = ImportKind::Wall;
    int orderFileNumber = 0;    // positive: read panels
    int fittingsFileNumber = 0; // positive: read fittings
    ImportWhat what = ImportWhat::PanelsOnly;
    std::filesystem::path drawingProject; // the drawing project's folder
    std::string projectFolderName;        // its folder name (CP932)
    bool readsPanels() const { return what != ImportWhat::FittingsOnly && orderFileNumber > 0; }
    bool readsFittings() const { return what != ImportWhat::PanelsOnly && fittingsFileNumber > 0; }
};

// The master rows an import looks at, read once before it starts.
struct ImportMaster {
    std::vector<partentry::MasterProduct> panelProducts; // "製品名" of kind 1
    std::optional<project::Product> fittingsProduct;     // kind 7, product "2210"
    // "新目地形状ﾁｪｯｸ": the joint codes of each column (a joint type, or "N1"), keyed by the
    // column name in upper case (UTF-8); blank cells are left out.
    std::map<std::string, std::vector<std::string>> jointCodes;
};
// Reads them from the open master database.
base::Result<ImportMaster> readImportMaster(const project::MasterDb& master);

inline constexpr std::string_view kFittingsProductCode = "2210";

// The places the readers look: the catalogue of the program folder and the master rows.
struct ImportSources {
    std::filesystem::path programDir;
    const ImportMaster& master;
};

// Read panels: sets the header (keeping its factory), the provenance and the sort state, and
// appends the parts of category 0 and their size records.
base::Status readPanels(project::Project& project, const ImportSelection& selection,
                        const ImportSources& sources);
// Read fittings: appends the parts of category 6 and their items; the header is read again
// when the fittings file holds records.
base::Status readFittings(project::Project& project, const ImportSelection& selection,
                          const ImportSources& sources);
// Both, as the selection says, into a cleared project that carries the factory of the current
// header; the header is cleared but for the factory even when nothing is read.
base::Result<project::Project> readDrawingData(const std::string& factoryName,
                                               const ImportSelection& selection,
                                               const ImportSources& sources);

// The order records of one file after the sequence gaps are filled: a record whose sequence
// number (characters 4-5 of its part code) is more than one above the previous record's in the
// same part group is preceded by copies for the missing numbers, with no first count and no
// group end.
std::vector<OrderRecord> fillSequenceGaps(const std::vector<OrderRecord>& records);

// The eleven marks of a size record and whether the record fails the part's status test.
struct RecordCheck {
    bool fails = false;
    std::array<std::int32_t, project::PanelSizeRecord::kMarkCount> marks{};
};
// Checks of one record of a part the selection accepted; jointMarked is the joint code check.
RecordCheck checkRecord(const OrderRecord& record, const project::PartRuleSet& rules,
                        bool jointMarked);
// The joint mark: the joint code looked up in the column of the part's joint type, and for the
// fashion code "N1" also in the column "N1".
bool jointMarked(const ImportMaster& master, std::string_view jointType,
                 std::string_view fashionCode, std::string_view jointCode);

// The drawing project's header: the order kind's own file, else "Dairi4.dat"; the drawing ID
// file. Applied to a project header as read panels' first step does.
base::Status readDrawingProjectHeader(project::Project& project, const ImportSelection& selection,
                                      bool& baseFlag);

} // namespace tavel::import
