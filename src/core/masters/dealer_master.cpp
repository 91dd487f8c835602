/*
 * Keeps the dealer table in memory as a fixed array of slots whose first m_count entries hold
 * dealers, with a parallel array of marks and a 1-based project dealer row. open and reload fill
 * it through loadDealerMaster, and the grid, menu and click calls read and change it. Copy and cut
 * put marked records into the paste work file, which paste reads back. save writes the project
 * dealer file first and then the master. Edits set m_changed, which save clears and mayClose
 * consults, and normaliseProjectMark sets the project mark to 0 whenever it no longer points at a
 * dealer row.
 */
#include "masters/dealer_master.h"

#include <algorithm>
#include <system_error>

#include "base/atomic_file.h"
#include "base/sjis.h"
#include "masters/close_question.h"

namespace tavel::masters {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;

namespace {

constexpr const char* kTableFull = "これ以上データを登録できません。";
constexpr const char* kCannotInsertMany = "指定された数のデータを挿入することは不可能です。";

// Builds the warning from kDealerSlots and the number of lines left out; each \r starts a new line
// of the message.
std::string cutLinesMessage(int cutLines) {
    return "代理店データが" + std::to_string(kDealerSlots) + "件を超えています。\r" +
           std::to_string(kDealerSlots) + "件目より後の" + std::to_string(cutLines) +
           "件は読み込んでいません。\r保存すると、読み込んでいない代理店データは失われます。";
}

} // namespace

// Groups the digits by threes from the right: for 1234567, commas go in at index 4 and then index
// 1, giving "1,234,567 件". The sign is put back in front.
std::string countText(int n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return (n < 0 ? "-" : "") + digits + " 件";
}

DealerMaster::DealerMaster(base::Prompter& prompter, DealerMasterPaths paths)
    : m_prompter(prompter), m_paths(std::move(paths)) {}

// Marks are cleared before loading so none carry over. A failed project dealer read is shown and
// leaves the earlier mark, which normaliseProjectMark drops if it lies outside the loaded rows.
void DealerMaster::open() {
    clearMarks();
    load();
    auto projectDealer = readProjectDealer(m_paths.projectFolder);
    if (projectDealer)
        m_projectMark = projectDealer->mark;
    else
        m_prompter.error(projectDealer.error());
    normaliseProjectMark();
    m_changed = false;
    std::error_code ec;
    // A paste file left from an earlier session is removed, with errors ignored through ec, so
    // paste stays off until copy or cut writes a new file.
    fs::remove(dealerPasteFile(m_paths.programFolder), ec);
    m_pasteEnabled = false;
}

bool DealerMaster::load() {
    // All slots are emptied first, so a failed load leaves an empty table rather than the old
    // dealers.
    m_slots.fill(DealerRecord{});
    m_count = 0;
    auto list = loadDealerMaster(m_paths.programFolder);
    if (!list) {
        m_prompter.error(list.error());
        return false;
    }
    std::copy(list->dealers.begin(), list->dealers.end(), m_slots.begin());
    m_count = list->dealers.size();
    if (list->cutLines > 0)
        m_prompter.warn(cutLinesMessage(list->cutLines));
    return true;
}

void DealerMaster::closed() {
    std::error_code ec;
    fs::remove(dealerPasteFile(m_paths.programFolder), ec);
}

std::vector<DealerRecord> DealerMaster::dealers() const {
    // Copies only the first m_count slots, which is what save writes.
    return {m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_count)};
}

int DealerMaster::gridRowCount() const {
    // Four empty rows follow the last dealer for entry, capped at the slot count: 10 dealers give
    // 14 rows and 199 dealers give 201.
    return std::min(count() + 4, kDealerSlots);
}

DealerGridRow DealerMaster::gridRow(int row) const {
    DealerGridRow r;
    if (!holdsDealer(row))
        return r;
    // Grid rows are 1-based, so row r reads slot r - 1.
    const DealerRecord& d = m_slots[static_cast<std::size_t>(row - 1)];
    if (isMarked(row))
        r.mark = base::sj(kMarkText);
    if (row == m_projectMark)
        r.choice = base::sj(kProjectDealerText);
    r.dealerCode = d.dealerCode;
    r.name = d.name;
    r.storeName = d.storeName;
    return r;
}

bool DealerMaster::isMarked(int row) const {
    return holdsDealer(row) && m_marks[static_cast<std::size_t>(row - 1)];
}

int DealerMaster::markedCount() const {
    // Counts only the marks of dealer rows, so a stale mark beyond count is ignored.
    return static_cast<int>(std::count(m_marks.begin(), m_marks.begin() + count(), true));
}

DealerMenuState DealerMaster::menuState(int currentRow) const {
    DealerMenuState s;
    const bool anyMarked = markedCount() > 0;
    s.cut = s.copy = s.remove = s.unmarkAll = anyMarked;
    // markAll stays on while some dealer is unmarked; with no dealers both counts are 0, so it is
    // off.
    s.markAll = markedCount() != count();
    s.paste = m_pasteEnabled;
    s.edit = s.insert = holdsDealer(currentRow);
    s.save = m_changed;
    return s;
}

void DealerMaster::clickCell(int row, int column) {
    if (!holdsDealer(row))
        return;
    // Toggling a mark leaves m_changed alone. Choosing the project dealer sets it, because save
    // writes that choice to the project file.
    if (column == 0) {
        m_marks[static_cast<std::size_t>(row - 1)] = !m_marks[static_cast<std::size_t>(row - 1)];
    } else if (column == 1) {
        m_projectMark = row;
        m_changed = true;
    }
}

void DealerMaster::chooseProjectDealer(int row) {
    // Accepts any grid row, including the empty rows below the last dealer; normaliseProjectMark
    // then turns a row beyond count into 0, meaning no dealer.
    if (row < 1 || row > gridRowCount())
        return;
    m_projectMark = row;
    normaliseProjectMark();
    m_changed = true;
}

std::optional<EntryRequest> DealerMaster::enter(int currentRow) {
    if (holdsDealer(currentRow))
        return requestEdit(currentRow);
    // count() + 1 is the first empty row. With 5 dealers, rows 1 to 5 edit, row 6 opens a new
    // entry and row 7 warns.
    if (currentRow == count() + 1)
        return requestNew();
    m_prompter.warn("ここには入力できません！");
    return std::nullopt;
}

std::optional<EntryRequest> DealerMaster::requestNew() {
    if (count() >= kDealerSlots) {
        m_prompter.warn("これ以上、代理店データを登録できません。");
        return std::nullopt;
    }
    // Slots are 0-based, so the new dealer goes into slot count(), just after the last dealer.
    return EntryRequest{EntryMode::New, count()};
}

std::optional<EntryRequest> DealerMaster::requestEdit(int currentRow) {
    if (!holdsDealer(currentRow))
        return std::nullopt;
    return EntryRequest{EntryMode::Edit, currentRow - 1};
}

// An out-of-range slot stores nothing and closes the dialog. With count 5, a New entry at slot 5
// makes count 6 and returns {false, 6}, so the dialog moves on. An edit, or a table that has
// reached kDealerSlots, closes the dialog.
EntryStep DealerMaster::storeEntry(EntryMode mode, int slot, const DealerRecord& record) {
    if (slot < 0 || slot >= kDealerSlots)
        return {true, slot};
    // The record is rebuilt from its fields so that each text is cut to the field size.
    m_slots[static_cast<std::size_t>(slot)] = DealerRecord::fromFields(record.fields());
    m_count = std::max(m_count, static_cast<std::size_t>(slot) + 1);
    if (mode == EntryMode::Edit || count() == kDealerSlots)
        return {true, slot};
    return {false, slot + 1};
}

void DealerMaster::insertOne(int currentRow) {
    if (holdsDealer(currentRow) && insertEmpty(currentRow, 1))
        m_changed = true;
}

bool DealerMaster::insertEmpty(int row, int n) {
    // The limit is kDealerInsertLimit, one below the slot count, so the shifted tail always fits
    // the arrays. With count 198, inserting 2 is allowed and inserting 3 is refused with the
    // many-rows warning.
    if (count() + n > kDealerInsertLimit) {
        m_prompter.warn(n == 1 ? kTableFull : kCannotInsertMany);
        return false;
    }
    if (row < 1 || n < 0)
        return false;
    // A row past the end inserts at count, which appends empty dealers. Marks move with their
    // rows, so a marked dealer stays marked.
    const auto at = static_cast<std::size_t>(std::min(row - 1, count()));
    const auto shift = static_cast<std::size_t>(n);
    std::move_backward(m_slots.begin() + at, m_slots.begin() + m_count,
                       m_slots.begin() + m_count + shift);
    std::move_backward(m_marks.begin() + at, m_marks.begin() + m_count,
                       m_marks.begin() + m_count + shift);
    std::fill(m_slots.begin() + at, m_slots.begin() + at + shift, DealerRecord{});
    std::fill(m_marks.begin() + at, m_marks.begin() + at + shift, false);
    m_count += shift;
    return true;
}

bool DealerMaster::writePasteFile() {
    // Collects the marked dealers in table order; paste is enabled only after the file has been
    // written.
    std::vector<DealerRecord> marked;
    for (std::size_t i = 0; i < m_count; ++i)
        if (m_marks[i])
            marked.push_back(m_slots[i]);
    if (auto written =
            base::writeFileAtomic(dealerPasteFile(m_paths.programFolder), pasteFileBytes(marked));
        !written) {
        m_prompter.error(written.error());
        return false;
    }
    m_pasteEnabled = true;
    return true;
}

void DealerMaster::copyMarked() {
    if (markedCount() == 0) {
        m_prompter.inform("データを選択して下さい。");
        return;
    }
    if (writePasteFile())
        clearMarks();
}

void DealerMaster::cutMarked() {
    if (markedCount() == 0) {
        m_prompter.inform("データを選択して下さい。");
        return;
    }
    // The copied dealers are removed only once they are safe in the paste work file.
    if (writePasteFile() && removeMarkedRows())
        m_changed = true;
    // Marks are cleared whether or not the cut went through.
    clearMarks();
}

void DealerMaster::paste(int currentRow, const std::function<std::optional<PasteMode>()>& askMode) {
    std::error_code ec;
    if (!fs::exists(dealerPasteFile(m_paths.programFolder), ec)) {
        m_prompter.error("貼り付け用ワークファイルが存在しません。");
        return;
    }
    auto bytes = base::readFile(dealerPasteFile(m_paths.programFolder));
    if (!bytes) {
        m_prompter.error(bytes.error());
        return;
    }
    const std::vector<DealerRecord> records = parsePasteFile(*bytes);
    // A current row outside the dealers appends at count() + 1 without asking. Inside the dealers,
    // askMode chooses the mode, and no answer cancels. Insert first makes room with insertEmpty,
    // while overwrite writes over the existing rows. For example, with 3 dealers, overwriting 4
    // records at row 2 fills rows 2 to 5 and makes count 5.
    int start = currentRow;
    if (currentRow > count() || currentRow < 1) {
        start = count() + 1;
    } else {
        std::optional<PasteMode> mode = askMode();
        if (!mode)
            return;
        if (*mode == PasteMode::Insert && !insertEmpty(start, static_cast<int>(records.size())))
            return;
    }
    int row = start;
    for (const DealerRecord& record : records) {
        // Records that would land past row kDealerInsertLimit are dropped after the table-full
        // warning.
        if (row > kDealerInsertLimit) {
            m_prompter.warn(kTableFull);
            break;
        }
        m_slots[static_cast<std::size_t>(row - 1)] = record;
        m_count = std::max(m_count, static_cast<std::size_t>(row));
        ++row;
    }
    m_changed = true;
}

// Moves the unmarked dealers to the front in order, empties the freed slots and returns whether
// any row went. The project mark is a row number and is not shifted; it only becomes 0 when it
// falls past the new count.
bool DealerMaster::removeMarkedRows() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_marks[i])
            continue;
        m_slots[kept] = std::move(m_slots[i]);
        m_marks[kept] = false;
        ++kept;
    }
    std::fill(m_slots.begin() + kept, m_slots.begin() + m_count, DealerRecord{});
    const bool removed = kept != m_count;
    m_count = kept;
    normaliseProjectMark();
    return removed;
}

void DealerMaster::removeMarked() {
    if (markedCount() == 0) {
        m_prompter.inform("削除したいデータをチェックして下さい");
        return;
    }
    // Nothing is removed unless the user answers OK.
    if (m_prompter.ask(MessageKind::Confirmation, Buttons::OkCancel,
                       "チェックされているデータを削除します。") != Answer::Ok)
        return;
    removeMarkedRows();
    m_changed = true;
    clearMarks();
}

void DealerMaster::markAll() {
    std::fill(m_marks.begin(), m_marks.begin() + count(), true);
}

void DealerMaster::unmarkAll() {
    clearMarks();
}

void DealerMaster::clearMarks() {
    m_marks.fill(false);
}

void DealerMaster::normaliseProjectMark() {
    if (m_projectMark < 1 || m_projectMark > count())
        m_projectMark = 0;
}

bool DealerMaster::save() {
    normaliseProjectMark();
    // With no saved project, only the master is written, after a warning. Otherwise the project
    // file is written first; if that fails, the master is not written and m_changed stays set.
    if (!projectHasBeenSaved(m_paths.projectFolder)) {
        m_prompter.warn("物件が開かれていないか、物件が一度も保存されていません\r\r"
                        "代理店マスタのみ保存しました");
    } else {
        ProjectDealer chosen;
        chosen.mark = m_projectMark;
        // A mark of 0 leaves the record empty, which is the form projectDealerBytes writes for no
        // dealer.
        if (m_projectMark > 0)
            chosen.record = m_slots[static_cast<std::size_t>(m_projectMark - 1)];
        if (auto written = writeProjectDealer(m_paths.projectFolder, chosen); !written) {
            m_prompter.error(written.error());
            return false;
        }
    }
    if (auto saved = saveDealerMaster(m_paths.programFolder, dealers()); !saved) {
        m_prompter.error(saved.error());
        return false;
    }
    m_changed = false;
    return true;
}

bool DealerMaster::mayClose() {
    // Passes the changed state, and save as the action for saving, to the shared close question.
    return mayCloseAfterAsking(m_prompter, m_changed, [this] { return save(); });
}

// Unlike open, this keeps the project mark read earlier, dropping it only if the reloaded table is
// shorter, and it leaves the paste file alone.
void DealerMaster::reload() {
    load();
    normaliseProjectMark();
    m_changed = false;
    clearMarks();
}

} // namespace tavel::masters
