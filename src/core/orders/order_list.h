// The order list of one category: the rows a list window shows, its marks and current row,
// and the list operations (copy, cut and paste through the work files, insert, delete, mark,
// select, reset the send count, the bookkeeping around a part entry). Every operation keeps
// the owner part indexes of the category's linked records in step with its parts.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/prompter.h"
#include "orders/list_variants.h"
#include "orders/marked_rows.h"
#include "orders/paste_mode.h"
#include "orders/row_looks.h"
#include "orders/work_files.h"
#include "project/project.h"

namespace tavel::orders {

// Messages (UTF-8).
inline constexpr std::string_view kNoWorkFileMessage = "貼り付け用ワークファイルが存在しません。";
inline constexpr std::string_view kCannotEnterHereMessage = "ここには入力できません！";
inline constexpr std::string_view kMarkToDeleteMessage = "削除したいデータをチェックして下さい";
inline constexpr std::string_view kDeleteMarkedQuestion = "チェックされているデータを削除します。";
inline constexpr std::string_view kResetSendQuestion = "送信カウントを初期化しますか?";
inline constexpr std::string_view kResetSendNotice = "送信済がキャンセルされるわけではありません！";
inline constexpr std::string_view kPanelDataQuestion = "パネルデータの入力・修正を行いますか?";
inline constexpr std::string_view kDataQuestion = "データの入力・修正を行いますか?";
inline constexpr std::string_view kChooseDataMessage = "処理するデータを指示して下さい。";
// A key whose command leads to a window that this installation does not have.
inline constexpr std::string_view kNotAvailableMessage = "この機能はまだ使用できません。";

// What Enter on a row does.
enum class EnterAction { Edit, New, Refused };

// The selection by conditions of the panel window. Texts CP932; an empty text takes any.
struct Selection {
    bool unsentOnly = false;
    std::string first;  // CmbBui: first character of column 1
    std::string second; // CmbKai1
    std::string third;  // CmbKai
};

// Items of the selection combo boxes (UTF-8, the first one empty).
const std::vector<std::string_view>& partLetterItems();
const std::vector<std::string_view>& secondCharItems();
const std::vector<std::string_view>& thirdCharItems();

class OrderList {
public:
    struct Ports {
        base::Prompter& prompter;
        base::Clock& clock;
    };

    // Deletes the work files of the variant left from an earlier window; paste starts
    // disabled, nothing is marked and row 1 is current.
    OrderList(const ListVariant& variant, project::Project& project, Ports ports,
              const std::filesystem::path& programFolder);

    const ListVariant& variant() const { return m_variant; }
    int category() const { return m_variant.category; }
    project::Project& project() { return m_project; }
    const WorkFiles& workFiles() const { return m_files; }

    // Part records of the category, and the grid rows with the header (count + 5).
    int count() const;
    int gridRowCount() const { return count() + 5; }
    bool holdsPart(int row) const { return row >= 1 && row <= count(); }
    // Rows 1..gridRowCount() - 1.
    RowView row(int row) const;

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row < 1 ? 1 : row; }

    bool marked(int row) const;
    int markedCount() const { return m_markedCount; }
    // Toggles the mark of a row that holds a part; false for any other row.
    bool toggleMark(int row);
    void markAll();
    void unmarkAll();
    void select(const Selection& selection);
    // The 0-based indexes of the marked parts in row order.
    std::vector<int> markedIndexes() const;
    // Marks the parts of these 1-based rows (the command line's choice of rows).
    void markRows(const std::vector<int>& rows);

    bool pasteEnabled() const { return m_pasteEnabled; }

    // Writes the marked parts and their linked records to the work files and enables paste;
    // the panel window leaves the files alone when nothing is marked. A copy clears the marks.
    bool copy();
    // Copy, then delete the marked parts without asking.
    bool cut();
    // Pastes the B file at the current row: below the last part it appends without asking,
    // else askMode decides. Every pasted part gets a new order ID, with the clock's pause after
    // each. false when nothing was pasted (no work file, cancelled, refused insert).
    bool paste(const AskPasteMode& askMode);
    // Opens n cleared rows at a row (1..count + 1); refused past 200 parts.
    bool insertEmptyRows(int row, int n);
    // Deletes the marked parts with their linked records after asking (not when cutting).
    bool deleteMarked(bool fromCut = false);
    // Shift+D: sets the send count of the part at a row to 0 after asking; false when the
    // count is already 0 or the user cancels.
    bool resetSendCount(int row);

    // Enter on a row: edit a part, add one on the first empty row, else refused (said).
    EnterAction enterAction(int row);
    // The index a new part gets, with the cursor on its row; nothing (said) when full.
    std::optional<int> newPartIndex();
    // After a part entry closed with OK for a 0-based index: the panel window's part status
    // rule, the changed flag, the count.
    void entryAccepted(int index);
    // The question that follows an accepted entry; true (row index + 1 current) to go on to
    // the part's pieces or items.
    bool askForPartData(int index);
    // The row whose pieces or items are to be opened, after the check of the window that opens
    // them; nothing (said where that window says so) when the row has no part.
    std::optional<int> partDataRow(int row);

    // Fills the marked-row lists as the main window asks before printing or sending: cleared,
    // then list [category] from the marks.
    void collectMarks(MarkedRows& rows) const;
    // The panel window's print: the lists cleared, filled from the marks only for the order
    // sheet (kind 0) and the marking table (kind 10).
    void collectForPrintKind(int printKind, MarkedRows& rows) const;

private:
    bool warn(std::string_view text);
    bool confirm(std::string_view text);
    void raiseChangedFlags();
    void removeMark(int index);
    bool writeWorkFiles(const CopiedBytes& bytes);
    void pastePart(int index, int k, const project::PartRecord& record, const PasteSource& source,
                   std::size_t& next);

    const ListVariant& m_variant;
    project::Project& m_project;
    Ports m_ports;
    WorkFiles m_files;
    std::vector<bool> m_marks;
    int m_markedCount = 0;
    int m_currentRow = 1;
    bool m_pasteEnabled = false;
};

} // namespace tavel::orders
