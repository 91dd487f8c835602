// The order database of a project: a copy of the template order.db beside the project folder
// (folder + ".KVL") holding the project header, one row per part, the detail rows of the
// pieces and items, and those rows merged per marking code; read by a program outside this one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/clock.h"
#include "base/result.h"
#include "output/korvinet.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::output {

// Errors are base::Result messages (UTF-8). Every value reaches SQLite as a bound parameter;
// the texts of BUKEN_TBL and MAISYOU_MC7 are UTF-8, every other text the project's CP932
// bytes (the reading program relies on that).

inline constexpr std::string_view kOrderDbTemplateName = "order.db";

// One bound value: NULL, a text (bytes as given) or a real.
using SqlValue = std::variant<std::monostate, std::string, double>;

// The three forms of a detail row, each its own statement.
enum class DetailForm {
    Piece, // the 30 columns of panel and corner pieces
    Stock, // light panels and boards: 15 columns, the totals rounded by SQLite
    Item,  // fittings: order key, number, marking code, quantity
};

struct DetailRow {
    DetailForm form = DetailForm::Piece;
    std::vector<SqlValue> values; // in the column order of the form
};

// Everything the database receives, worked out from the project before SQLite is opened.
struct OrderDbRows {
    // BUKEN_TBL columns and their UTF-8 values, in the documented order.
    std::vector<std::pair<std::string, std::string>> header;
    std::vector<DetailRow> details;
    std::vector<std::vector<std::string>> parts; // 27 values each
};

// What the rows are made of besides the project.
struct OrderDbSource {
    std::string programVersion;
    std::optional<DealerRecord> dealer;        // BDairi.dat of the project
    const project::MasterDb* master = nullptr; // "常備品" of light panels and boards
    base::DateTime now;
};

// Column names of the statements (tests and the benchmark use them).
const std::vector<std::string>& detailColumns(DetailForm form);
const std::vector<std::string>& partColumns();

// "Teisyutsu": the submission date (yymmdd) as "yyyy/mm/dd 00:00:00"; empty gives 2001/01/01.
std::string submissionTimestamp(std::string_view date);
// "SHASHUNO_MC7": "1" + the flat-bed loading class when it is a number of at least 1, else "2" +
// the other class; a bare "2" becomes "111".
std::string vehicleCode(std::string_view flatBed, std::string_view other);
// "SEIHINNO_MC7": the product code after the product rule of thin panels.
std::string sentProductCode(const project::PartRecord& part);

// The rows of the project. Parts must already have their order IDs.
base::Result<OrderDbRows> orderDbRows(const project::Project& project, const OrderDbSource& source);

// Writes rows into a copy of the template at target: the header update, the detail rows, the
// part rows and the merged rows with the totals, each in its own transaction. The copy is made
// under a temporary name and renamed over target only when all four succeeded, so a failure
// leaves the last good database in place.
base::Status writeOrderDb(const std::filesystem::path& templateFile,
                          const std::filesystem::path& target, const OrderDbRows& rows);

// Tavel.xml: the XML manifest naming the order database (path as UTF-8 text).
std::string manifestText(const std::filesystem::path& orderDb);
base::Status writeManifest(const std::filesystem::path& perUserFolder,
                           const std::filesystem::path& orderDb);

// The order database of a project folder: folder + ".KVL".
std::filesystem::path orderDbPath(const std::filesystem::path& projectFolder);

struct RebuildContext {
    std::filesystem::path programFolder; // holds order.db
    std::filesystem::path perUserFolder; // receives Tavel.xml
    std::string programVersion;
    const project::MasterDb* master = nullptr;
    base::Clock& clock;
};

// The whole rebuild on a save: order IDs for parts without one (never one another part
// holds), the rows, the database, then the manifest (written also when the database was not,
// so that it names the last good one).
base::Status rebuildOrderDb(project::Project& project, const std::filesystem::path& projectFolder,
                            const RebuildContext& context);

} // namespace tavel::output
