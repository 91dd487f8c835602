// The panel size list of one part: a private working copy of its size records with row
// marks, the row operations (insert, delete, copy, cut, paste through the work file), what
// the grid and the totals show, and the write-back into the project with the part status.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompter.h"
#include "base/result.h"
#include "orders/paste_mode.h"
#include "project/project.h"

namespace tavel::orders {

// The paste work file of the size list, in the program folder: 124-byte records.
inline constexpr std::string_view kSizePasteFileName = "Past_300.Tmp";

// Messages of the size list (UTF-8).
inline constexpr std::string_view kEnterBelowMessage = "ここには入力できません！";
inline constexpr std::string_view kSizeListChangedQuestion =
    "データは変更されています。変更内容を登録しますか？";


// The whole records of a paste work file, at most maxRecords; a trailing partial record is
// ignored.
std::vector<project::PanelSizeRecord> readSizePasteRecords(std::string_view bytes,
                                                           std::size_t maxRecords);
std::string sizePasteBytes(std::span<const project::PanelSizeRecord> records);

class SizeList {
public:
    // Loads the part's records in table order, at most 300; reaching 300 shows the warning
    // (also when nothing was left out).
    SizeList(const project::Project& project, int category, int partIndex,
             base::Prompter& prompter);

    int category() const { return m_category; }
    int partIndex() const { return m_partIndex; }
    int count() const { return static_cast<int>(m_rows.size()); }
    std::span<const project::PanelSizeRecord> rows() const { return m_rows; }
    const project::PanelSizeRecord& row(int index) const;
    // Row numbers follow the position (1-based).
    void renumber();

    // Registration from the entry: stores the record at index (0..count; count appends).
    void store(int index, const project::PanelSizeRecord& record);

    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    bool pasteEnabled() const { return m_pasteEnabled; }

    // Marks (0-based rows).
    bool marked(int index) const;
    int markedCount() const;
    void toggleMark(int index);
    void markAll();
    void unmarkAll();

    // A new row can be added (below 300); otherwise the refusal is shown.
    bool canAddRow();
    // Inserts n rows at 1-based row a: cleared at row 1, else copies of the row above with
    // count 0. Refused (message shown) beyond 300 rows.
    bool insertRows(int a, int n);
    // Deletes the marked rows; asks first unless cutting.
    void deleteMarked(bool cutting = false);
    void copyMarked(const std::filesystem::path& workFile);
    void cutMarked(const std::filesystem::path& workFile);
    // Pastes the work file at 1-based row currentRow (below the last row: appends).
    void paste(const std::filesystem::path& workFile, int currentRow,
               const AskPasteMode& chooseMode);

    // Writes the working copy back over the part's records. Refused with the size table's
    // capacity message when the table would grow beyond 2000 records; then nothing changes.
    base::Status writeBack(project::Project& project);

private:
    void moveMarksDown(int from, int n);

    int m_category;
    int m_partIndex;
    base::Prompter& m_prompter;
    std::vector<project::PanelSizeRecord> m_rows;
    std::vector<bool> m_marks;
    bool m_changed = false;
    bool m_pasteEnabled = false;
};

// The window caption of the list: "パネル データ" or "ソレアコーナー データ".
std::string sizeListCaption(int category);

// What the grid shows.
inline constexpr int kSizeGridColumns = 15;
// Column headers (UTF-8) of a category.
std::array<std::string, kSizeGridColumns> sizeGridHeaders(int category);
// Column widths in pixels.
inline constexpr std::array<int, kSizeGridColumns> kSizeGridWidths = {
    27, 37, 44, 63, 51, 54, 53, 51, 51, 52, 40, 53, 52, 61, 63};

// m3 per sheet as the list shows it: thickness × width × length in m3 rounded to whole
// litres (halves to even), as the first five characters of its shortest text.
std::string volumePerSheetText(std::int32_t thickness, std::int32_t width, std::int32_t length);

// Texts of one grid row (CP932; column 0 the mark).
std::array<std::string, kSizeGridColumns>
sizeRowCells(const project::PanelSizeRecord& r, int category, std::int32_t thickness, bool marked);
// Column (2..12) of rule flag i (0..10).
constexpr int ruleFlagColumn(int flag) {
    return flag + 2;
}

struct SizeTotals {
    std::string quantity; // "#,##0 " + 枚/本
    std::string volume;   // "#,##0.000 " + " m3" (panels) or " m" (corners)
    std::string rows;     // "#,##0 件"
    std::string marked;   // "#,##0 件"
};
SizeTotals sizeTotals(std::span<const project::PanelSizeRecord> rows, int category,
                      std::int32_t thickness, int markedCount);

// FormatFloat-like grouping: thousands separated by ",", decimals rounded half away from 0.
std::string groupedNumber(double value, int decimals);

} // namespace tavel::orders
