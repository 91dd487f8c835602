// The working copy of the panel size list and what its grid and totals show.
#include "orders/size_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/atomic_file.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "orders/size_entry.h"

namespace tavel::orders {

namespace {

namespace fs = std::filesystem;
using project::PanelSizeRecord;

// Keeps one part's size rows as a private working list, with a mark vector kept the same length,
// and turns those rows into grid text and totals. The constructor copies the part's records out of
// the project. store, insertRows, deleteMarked and paste edit only this copy, set the changed flag
// and renumber rows by position. Copy and cut write the marked rows to a work file as fixed-size
// records back to back, and paste reads them back from it. writeBack replaces the part's records
// in the project and updates the part status; the project is not touched before that.
constexpr int kMaxRows = project::kMaxSizeRowsPerPart;
constexpr std::string_view kRowsFullMessage = "これ以上データを登録できません。";

} // namespace

std::vector<PanelSizeRecord> readSizePasteRecords(std::string_view bytes, std::size_t maxRecords) {
    // Only whole records are read, and at most maxRecords of them: bytes holding two and a half
    // records give two, and the partial tail is dropped.
    const std::size_t whole = std::min(bytes.size() / PanelSizeRecord::kSize, maxRecords);
    std::vector<PanelSizeRecord> out;
    out.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i)
        out.push_back(PanelSizeRecord::fromBytes(
            reinterpret_cast<const project::Byte*>(bytes.data() + i * PanelSizeRecord::kSize)));
    return out;
}

// Produces the same layout that readSizePasteRecords parses: each record's bytes in order, with no
// header or separator.
std::string sizePasteBytes(std::span<const PanelSizeRecord> records) {
    std::string bytes;
    bytes.reserve(records.size() * PanelSizeRecord::kSize);
    for (const auto& r : records) {
        auto b = r.toBytes();
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return bytes;
}

SizeList::SizeList(const project::Project& project, int category, int partIndex,
                   base::Prompter& prompter)
    : m_category(category), m_partIndex(partIndex), m_prompter(prompter) {
    // Rows keep their table order. rowNumber is set to count() after the push, so the first kept
    // row is 1. The limit test comes after the push, so reaching the limit warns even when no more
    // records follow.
    for (const auto& r : project.panelSizesOf(category)) {
        if (r.ownerPartIndex != partIndex)
            continue;
        m_rows.push_back(r);
        m_rows.back().rowNumber = count();
        if (count() == kMaxRows) {
            m_prompter.warn("データは" + std::to_string(kMaxRows) + "件までしか読み込めません。");
            break;
        }
    }
    // Marks are created only after loading, one unmarked entry per row.
    m_marks.assign(m_rows.size(), false);
}

const PanelSizeRecord& SizeList::row(int index) const {
    // at() throws for a negative or too-large index instead of reading outside the list.
    return m_rows.at(static_cast<std::size_t>(index));
}

void SizeList::renumber() {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].rowNumber = static_cast<std::int32_t>(i + 1);
}

void SizeList::store(int index, const PanelSizeRecord& record) {
    // index may equal count() to append, but never reach kMaxRows. A bad index throws and leaves
    // both the rows and the changed flag as they were.
    if (index < 0 || index > count() || index >= kMaxRows)
        throw std::out_of_range("size row " + std::to_string(index));
    if (index == count()) {
        m_rows.push_back(record);
        // Each new row gets an unmarked entry, so m_marks stays parallel to m_rows. The row number
        // is taken from the record as given; nothing is renumbered here.
        m_marks.push_back(false);
    } else {
        m_rows[static_cast<std::size_t>(index)] = record;
    }
    m_changed = true;
}

bool SizeList::marked(int index) const {
    // An out-of-range index reads as unmarked instead of failing.
    return index >= 0 && index < count() && m_marks[static_cast<std::size_t>(index)];
}

int SizeList::markedCount() const {
    return static_cast<int>(std::count(m_marks.begin(), m_marks.end(), true));
}

void SizeList::toggleMark(int index) {
    if (index >= 0 && index < count())
        m_marks[static_cast<std::size_t>(index)] = !m_marks[static_cast<std::size_t>(index)];
}

void SizeList::markAll() {
    std::fill(m_marks.begin(), m_marks.end(), true);
}

void SizeList::unmarkAll() {
    std::fill(m_marks.begin(), m_marks.end(), false);
}

bool SizeList::canAddRow() {
    if (count() < kMaxRows)
        return true;
    // The refusal uses the project's message, not the kRowsFullMessage text used by insertRows and
    // paste.
    m_prompter.warn(std::string(project::kSizeRowsFullMessage));
    return false;
}

bool SizeList::insertRows(int a, int n) {
    // Capacity is tested before n. With n of 1 the refusal reads as a full list; with more rows it
    // reads as an insert that cannot be done.
    if (count() + n > kMaxRows) {
        m_prompter.warn(n == 1 ? std::string(kRowsFullMessage)
                               : std::string(project::kInsertPartsImpossibleMessage));
        return false;
    }
    if (n <= 0)
        return true;
    // Row a is 1-based and clamped. With count() of 5, a of 0 inserts at the top and a of 100
    // appends at position 5.
    const auto at = static_cast<std::size_t>(std::clamp(a, 1, count() + 1) - 1);
    PanelSizeRecord fill;
    if (at > 0) {
        // The new rows copy the row above with quantity 0. At the top they stay
        // default-constructed.
        fill = m_rows[at - 1];
        fill.quantity = 0;
    }
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(n),
                  fill);
    // Marks are inserted at the same position, so existing marks stay with their rows.
    m_marks.insert(m_marks.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(n),
                   false);
    renumber();
    m_changed = true;
    return true;
}

void SizeList::deleteMarked(bool cutting) {
    if (markedCount() == 0) {
        m_prompter.inform("削除したいデータをチェックして下さい");
        return;
    }
    // A cut skips the confirmation, because the rows were already written to the work file. Any
    // answer other than OK leaves the list unchanged.
    if (!cutting && m_prompter.ask(base::MessageKind::Confirmation, base::Buttons::OkCancel,
                                   "チェックされているデータを削除します。") != base::Answer::Ok)
        return;
    std::vector<PanelSizeRecord> kept;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (!m_marks[i])
            kept.push_back(m_rows[i]);
    m_rows = std::move(kept);
    // After the delete no row is marked, and row numbers close up from 1.
    m_marks.assign(m_rows.size(), false);
    renumber();
    m_changed = true;
}

namespace {

// The marked rows in row order.
std::vector<PanelSizeRecord> markedRows(const std::vector<PanelSizeRecord>& rows,
                                        const std::vector<bool>& marks) {
    std::vector<PanelSizeRecord> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (marks[i])
            out.push_back(rows[i]);
    return out;
}

void writeWorkFile(const fs::path& workFile, std::span<const PanelSizeRecord> records) {
    std::error_code ec;
    // Any old work file is removed first. The error_code form means a missing file is not an
    // error. A failed write throws with the status text.
    fs::remove(workFile, ec);
    if (auto s = base::writeFileAtomic(workFile, sizePasteBytes(records)); !s)
        throw std::runtime_error(s.error());
}

} // namespace

void SizeList::copyMarked(const fs::path& workFile) {
    if (markedCount() == 0) {
        m_prompter.inform("データを選択して下さい。");
        return;
    }
    writeWorkFile(workFile, markedRows(m_rows, m_marks));
    // Copying changes no rows, so the changed flag stays as it was. Only the marks are cleared.
    m_pasteEnabled = true;
    unmarkAll();
}

void SizeList::cutMarked(const fs::path& workFile) {
    // The marks must survive the copy so that the same rows are removed.
    if (markedCount() == 0)
        m_prompter.inform("データを選択して下さい。");
    else
        writeWorkFile(workFile, markedRows(m_rows, m_marks));
    // The delete is called as a cut, so no confirmation is asked.
    deleteMarked(true);
    m_pasteEnabled = true;
}

void SizeList::paste(const fs::path& workFile, int currentRow,
                     const AskPasteMode& chooseMode) {
    std::error_code ec;
    if (!fs::exists(workFile, ec)) {
        m_prompter.error("貼り付け用ワークファイルが存在しません。");
        return;
    }
    auto bytes = base::readFile(workFile);
    if (!bytes)
        throw std::runtime_error(bytes.error());
    // b is the 1-based row where pasting starts.
    int b = currentRow;
    // When the cursor is past the last row, records are appended without asking for a mode.
    if (currentRow > count()) {
        b = count() + 1;
    } else {
        // Without a chooser the paste overwrites. A chooser that returns no mode cancels the paste
        // and nothing changes.
        std::optional<PasteMode> mode = chooseMode ? chooseMode() : PasteMode::Overwrite;
        if (!mode)
            return;
        if (*mode == PasteMode::Insert) {
            const auto n = bytes->size() / PanelSizeRecord::kSize;
            // In insert mode, room for every record is made first, starting at currentRow; the
            // loop below then overwrites those rows. The count is capped at kMaxRows + 1, which
            // still exceeds the limit and is refused, and keeps a huge file's record count within
            // int.
            if (!insertRows(currentRow, static_cast<int>(std::min<std::size_t>(n, kMaxRows + 1))))
                return;
        }
    }
    // One record more than fits is enough to know that the rest is refused.
    const auto records = readSizePasteRecords(*bytes, kMaxRows + 1);
    // A start row of 0 or below is treated as row 1.
    int target = std::max(b, 1);
    for (const auto& r : records) {
        if (target > kMaxRows) {
            m_prompter.warn(std::string(kRowsFullMessage));
            break;
        }
        // Past the end, target is pulled back to count() + 1, so rows are appended with no gaps.
        // Example: with 299 rows and a start at 300, the first record appends as row 300 and the
        // next one stops the loop with the warning.
        if (target > count()) {
            target = count() + 1;
            m_rows.push_back(r);
            m_marks.push_back(false);
        } else {
            m_rows[static_cast<std::size_t>(target - 1)] = r;
        }
        ++target;
    }
    renumber();
    m_changed = true;
}

base::Status SizeList::writeBack(project::Project& project) {
    project::PartRecord& part = project.part(m_category, m_partIndex);
    // Only the low bit of the old status is kept; it is set for 1 and 3.
    const bool wasOneOrThree = part.status == 1 || part.status == 3;

    const int oldTotal = project.sizeCount(m_category);
    int owned = 0;
    for (const auto& r : project.panelSizesOf(m_category))
        owned += r.ownerPartIndex == m_partIndex ? 1 : 0;
    // This counts this part's records in the project before they are removed, so the total is
    // worked out as if the write had already happened.
    const int newTotal = oldTotal - owned + count();
    // A table read from a file may hold a record more than the entry limit; a write-back
    // that does not grow it stays possible.
    if (newTotal > project::kMaxSizeRecords && newTotal > oldTotal)
        return base::fail(std::string(project::kSizeRecordsFullMessage));

    project.removeSizeRecordsOf(m_category, m_partIndex);
    auto slots = project.panelSizeSlots(project::sizeBlockOf(m_category).block);
    // The rows are written from the category's count onward, that is, after the records that
    // remain once this part's own are removed.
    int at = project.sizeCount(m_category);
    bool anyFlag = false;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        PanelSizeRecord r = m_rows[i];
        r.ownerPartIndex = m_partIndex;
        r.rowNumber = static_cast<std::int32_t>(i + 1);
        // anyFlag looks at each record's own marks field, which holds the rule flags; it is
        // unrelated to the list's row marks in m_marks.
        anyFlag = anyFlag || std::any_of(r.marks.begin(), r.marks.end(),
                                         [](std::int32_t flag) { return flag == 1; });
        slots[static_cast<std::size_t>(at++)] = r;
    }
    // If setting the count fails, its status is returned at once, and the part status and change
    // flags below are left as they were.
    if (auto s = project.setSizeCount(m_category, at); !s)
        return s;
    project.changed().panelSizes = true;

    // The low bit keeps the old value and the value 2 means some rule flag is 1. Example: an old
    // status of 3 with no flags gives 1; an old status of 0 with a flag gives 2.
    const int status = (wasOneOrThree ? 1 : 0) + (anyFlag ? 2 : 0);
    if (part.status != status) {
        part.status = status;
        project.changed().parts = true;
    }
    m_changed = false;
    return {};
}

std::string sizeListCaption(int category) {
    return category == 0 ? "パネル データ" : "ソレアコーナー データ";
}

std::array<std::string, kSizeGridColumns> sizeGridHeaders(int category) {
    const bool panel = category == 0;
    // Category 0 gets panel labels. Any other category gets corner labels and an empty last
    // column.
    return {"∨",
            "No",
            "巾",
            "長さ①",
            "目地",
            panel ? "枚数" : "本数",
            "基準",
            "可変",
            "基準",
            "可変",
            "図面",
            "基準",
            "可変",
            panel ? "支点" : "巾②",
            panel ? "M3/枚" : ""};
}

std::string volumePerSheetText(std::int32_t thickness, std::int32_t width, std::int32_t length) {
    // The product is divided by 1,000,000 and rounded half to even, then divided by 1000. Example:
    // 100 × 910 × 2730 gives 248.43, which rounds to 248 and becomes 0.248 before the text is cut
    // to five characters.
    const double litres =
        base::roundHalfEven(static_cast<double>(thickness) * width * length / 1'000'000.0);
    return base::formatNumber(litres / 1000).substr(0, 5);
}

std::array<std::string, kSizeGridColumns> sizeRowCells(const PanelSizeRecord& r, int category,
                                                       std::int32_t thickness, bool marked) {
    // The mark glyph is converted to CP932 to match the other cells. Optional numbers show blank
    // when zero. The volume cell is filled only for category 0.
    return {marked ? base::toCp932("∨") : std::string(),
            std::to_string(r.rowNumber),
            std::to_string(r.width),
            std::to_string(r.length),
            r.jointCode,
            std::to_string(r.quantity),
            zeroAsEmpty(r.borderReference),
            zeroAsEmpty(r.borderVariable),
            zeroAsEmpty(r.pitchReference),
            zeroAsEmpty(r.pitchVariable),
            zeroAsEmpty(r.drawingNumber),
            zeroAsEmpty(r.anchorReference),
            zeroAsEmpty(r.anchorVariable),
            zeroAsEmpty(r.supportSpanOrWidth2),
            category == 0 ? volumePerSheetText(thickness, r.width, r.length) : std::string()};
}

std::string groupedNumber(double value, int decimals) {
    // The magnitude is rounded half up and the sign put back, so -2.5 at 0 decimals becomes -3.
    const double rounded = std::copysign(base::roundHalfUpTo(std::fabs(value), decimals), value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(rounded));
    std::string digits = buffer;
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : digits.substr(point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Commas go in where the number of digits still to come is a multiple of three: "1234567"
        // gets them before positions 1 and 4, giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    // A minus sign is written only when the integer part has a nonzero digit. So -0.0004 at 3
    // decimals prints as "0.000".
    const bool negative = rounded < 0 && grouped.find_first_not_of("0,") != std::string::npos;
    return (negative ? "-" : "") + grouped + fraction;
}

SizeTotals sizeTotals(std::span<const PanelSizeRecord> rows, int category, std::int32_t thickness,
                      int markedCount) {
    double quantity = 0, volume = 0;
    for (const auto& r : rows) {
        quantity += r.quantity;
        if (category == 0)
            volume +=
                base::lenientNumber(volumePerSheetText(thickness, r.width, r.length)) * r.quantity;
        else
            volume += r.length / 1000.0 * r.quantity;
    }
    const bool panel = category == 0;
    return {groupedNumber(quantity, 0) + " " + (panel ? "枚" : "本"),
            groupedNumber(volume, 3) + " " + (panel ? " m3" : " m"),
            groupedNumber(static_cast<double>(rows.size()), 0) + " 件",
            groupedNumber(markedCount, 0) + " 件"};
}

} // namespace tavel::orders
