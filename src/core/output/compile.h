// Order compilation: the compiled order lines of the parts of one category, one line per
// distinct piece (panels, corners) or per item (light panels, spare order, boards, fittings),
// with marking codes, end marks and order IDs given to parts that have none.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/progress.h"
#include "base/result.h"
#include "output/compiled_line.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::output {

// Texts are CP932 unless a name says UTF-8. Errors come back as base::Result with the message
// to show (UTF-8).

// The line table holds at most this many lines; the next free line number is size() + 1.
inline constexpr std::size_t kLineCapacity = 2000;
using LineTable = std::vector<CompiledLine>;

inline constexpr std::string_view kTooManyLinesMessage =
    "注文データが2000行を超えるため、処理を中止しました。\r部位を分けて出力して下さい。";

// The parts to compile: every part 0..partCount-1 when the marked count equals the part
// count, else the marked list in list order without its -1 entries (and without indexes
// outside the category).
std::vector<int> partsToCompile(int partCount, std::span<const int> markedList, int markedCount);

// The sort key of a piece: width and length as four digits, then the first three characters
// of the joint code (padded with spaces) through the reversed alphabet (space → "Z", "A" →
// "Y", ... "Z" → space); other characters are dropped.
std::string pieceSortKey(const project::PanelSizeRecord& piece);

// Equal in every value the compilation compares: width, length, second width or support span,
// the border, pitch and anchor values, drawing number, trimmed joint code and piece kind.
bool samePiece(const project::PanelSizeRecord& a, const project::PanelSizeRecord& b);

// The pieces of one part's panel size records (in record order) in output order.
std::vector<project::PanelSizeRecord>
mergedPieces(std::span<const project::PanelSizeRecord> records, int sortFlag);
// The items of one part's records with a nonzero quantity in output order.
std::vector<project::CategoryDataRecord>
sortedItems(std::span<const project::CategoryDataRecord> records);

// The panel size records of a category grouped by owner part (index = part), in record order.
std::vector<std::vector<project::PanelSizeRecord>> panelSizesByPart(const project::Project& project,
                                                                    int category);

// The pieces of a panel or corner part in output order. Unless the part's sort flag is 1,
// equal records are merged (quantities summed into the first) and the distinct pieces sorted
// by pieceSortKey; with sort flag 1 every record is a piece of its own, in record order.
std::vector<project::PanelSizeRecord> piecesOf(const project::Project& project, int category,
                                               int partIndex);

// The items of a light panel, spare order, board or fitting part with a nonzero quantity,
// sorted by the last four characters of the marking code right-aligned with spaces.
std::vector<project::CategoryDataRecord> itemsOf(const project::Project& project, int category,
                                                 int partIndex);

// Marking code of the piece at 0-based position k of a part: from the part name, the first
// two characters and d × 100 + n + k as three digits when its third character is a digit d,
// else the first three characters and n + k as two digits (n: characters 4 and 5 as a
// number). Condition "2" or "3" makes the first character "W".
std::string pieceMarkingCode(std::string_view partName, int k, std::string_view condition);

// "Ｍ３／枚" as the line carries it: the shortest form, cut to 7 characters, rounded to three
// decimals and written again in its shortest form (0.02156 → "0.022").
std::string volumePerSheetText(double volume);

// A now-based order ID that no part of the project holds yet. Each code taken from the clock
// is followed by the 1100 ms pause that keeps the next one different.
std::string newOrderId(const project::Project& project, base::Clock& clock);

struct CompileContext {
    base::Clock& clock;                        // order IDs and their pauses
    base::Progress& progress;                  // first bar
    const project::MasterDb* master = nullptr; // "常備品", needed for categories 1..3
};

// Appends the lines of the given parts of a category to the table (indexes that are no part of
// the category are passed over). A part without an order
// ID gets one (stored in the part, part-records-changed flag raised). With keepCopy the kept
// lines are also appended there. Lines of quantity 0 are dropped. End marks: every 10th
// line of a part ends a page (2), the last line of a part ends the part (1).
// More than kLineCapacity lines in the table refuse the compilation: the table and the copy
// are left as they were before the call (order IDs already given stay). Returns the number
// of order IDs given.
base::Result<int> compileLines(project::Project& project, int category, std::span<const int> parts,
                               LineTable& table, const CompileContext& context,
                               LineTable* keepCopy = nullptr);

} // namespace tavel::output
