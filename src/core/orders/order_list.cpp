// The list operations on the project's tables.
#include "orders/order_list.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/sjis.h"
#include "project/identifiers.h"

namespace tavel::orders {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;

namespace {

// Copies a UTF-8 view into the string the prompter takes.
std::string text(std::string_view utf8) {
    return std::string(utf8);
}

// The character at a 0-based position of a CP932 text; empty past its end.
std::string charAt(std::string_view cp932, std::size_t position) {
    // Walks the text one character at a time: a lead byte with a byte after it makes a two-byte
    // character, and a lead byte at the very end counts as one. For "V1", position 1 gives "1" and
    // position 2 gives an empty text.
    std::size_t at = 0;
    for (std::size_t i = 0; at < cp932.size(); ++i) {
        std::size_t width =
            base::isLeadByte(static_cast<unsigned char>(cp932[at])) && at + 1 < cp932.size() ? 2
                                                                                             : 1;
        if (i == position)
            return std::string(cp932.substr(at, width));
        at += width;
    }
    return {};
}

} // namespace

const std::vector<std::string_view>& partLetterItems() {
    static const std::vector<std::string_view> items = {"", "V", "H", "P", "B", "F", "G", "R"};
    return items;
}

const std::vector<std::string_view>& secondCharItems() {
    static const std::vector<std::string_view> items = {
        "",  "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "C", "D",
        "E", "J", "K", "M", "N", "Q", "S", "T", "U", "W", "X", "Y", "Z"};
    return items;
}

const std::vector<std::string_view>& thirdCharItems() {
    static const std::vector<std::string_view> items = {"",  "0", "1", "2", "3", "4",
                                                        "5", "6", "7", "8", "9"};
    return items;
}

// The marks cover every part slot, all false at the start; removing leftover work files makes
// paste's existence check fail until this window copies or cuts.
OrderList::OrderList(const ListVariant& variant, project::Project& project, Ports ports,
                     const fs::path& programFolder)
    : m_variant(variant), m_project(project), m_ports(ports),
      m_files(workFilesOf(programFolder, variant)), m_marks(project::kPartSlots, false) {
    deleteWorkFiles(m_files);
}

int OrderList::count() const {
    return m_project.partCount(category());
}

// Grid row r shows part r - 1; rows past the count show the empty row.
RowView OrderList::row(int row) const {
    if (!holdsPart(row))
        return emptyRowView();
    return rowViewOf(m_variant, m_project.part(category(), row - 1), marked(row));
}

bool OrderList::marked(int row) const {
    return row >= 1 && row <= project::kPartSlots && m_marks[row - 1];
}

// m_markedCount is kept in step here, so markedCount never has to recount.
bool OrderList::toggleMark(int row) {
    if (!holdsPart(row))
        return false;
    const bool on = !m_marks[row - 1];
    m_marks[row - 1] = on;
    m_markedCount += on ? 1 : -1;
    return true;
}

// Clears every slot first, so marks left beyond the count are dropped too.
void OrderList::markAll() {
    std::fill(m_marks.begin(), m_marks.end(), false);
    std::fill(m_marks.begin(), m_marks.begin() + count(), true);
    m_markedCount = count();
}

void OrderList::unmarkAll() {
    std::fill(m_marks.begin(), m_marks.end(), false);
    m_markedCount = 0;
}

// Starts from no marks and scans every grid row; empty rows drop out through their blank product
// name. The character tests compare CP932 characters of column 1: first "V" with second "1" marks
// rows whose code starts with "V1", whatever follows.
void OrderList::select(const Selection& s) {
    unmarkAll();
    for (int r = 1; r < gridRowCount(); ++r) {
        const RowView v = row(r);
        if (v.texts[2].empty() || v.rowColour == kRed)
            continue;
        if (s.unsentOnly && !v.texts[4].empty())
            continue;
        if (!s.third.empty() && charAt(v.texts[1], 2) != s.third)
            continue;
        if (!s.second.empty() && charAt(v.texts[1], 1) != s.second)
            continue;
        if (!s.first.empty() && charAt(v.texts[1], 0) != s.first)
            continue;
        toggleMark(r);
    }
}

// Reads only the first count slots, so marks beyond the count are never reported.
std::vector<int> OrderList::markedIndexes() const {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (m_marks[i])
            out.push_back(i);
    return out;
}

// Rows without a part are ignored, and already marked rows are skipped so that toggling never
// unmarks them.
void OrderList::markRows(const std::vector<int>& rows) {
    for (int r : rows)
        if (holdsPart(r) && !marked(r))
            toggleMark(r);
}

bool OrderList::warn(std::string_view message) {
    m_ports.prompter.warn(text(message));
    return false;
}

bool OrderList::confirm(std::string_view question) {
    return m_ports.prompter.ask(MessageKind::Confirmation, Buttons::OkCancel, text(question)) ==
           Answer::Ok;
}

// The parts flag is always raised; the linked table's flag follows the category's size table, and
// a category without one raises nothing more.
void OrderList::raiseChangedFlags() {
    project::ChangedFlags& changed = m_project.changed();
    changed.parts = true;
    switch (project::sizeBlockOf(category()).table) {
    case project::SizeTable::PanelSizes:
        changed.panelSizes = true;
        break;
    case project::SizeTable::CategoryData:
        changed.categoryData = true;
        break;
    case project::SizeTable::None:
        break;
    }
}

// Both old files go first, so no earlier linked file can sit beside new parts. Each file is
// written atomically, and the first failure is shown and returns false.
bool OrderList::writeWorkFiles(const CopiedBytes& bytes) {
    deleteWorkFiles(m_files);
    for (const auto& [path, content] :
         {std::pair{m_files.parts, &bytes.parts}, std::pair{m_files.linked, &bytes.linked}}) {
        if (auto written = base::writeFileAtomic(path, *content); !written) {
            m_ports.prompter.error(written.error());
            return false;
        }
    }
    return true;
}

// In the panel window, an empty selection leaves the existing files alone and returns false; other
// windows write a copy of no parts. Paste is enabled and the marks cleared only after both files
// are written.
bool OrderList::copy() {
    if (m_markedCount == 0 && m_variant.keepsWorkFilesWithoutMarks)
        return false;
    if (!writeWorkFiles(copiedBytes(m_project, category(), m_marks)))
        return false;
    m_pasteEnabled = true;
    unmarkAll();
    return true;
}

// deleteMarked(true) skips the confirmation, because the user chose cut.
bool OrderList::cut() {
    // Parts are deleted only once they are safe in the work files.
    if (m_markedCount > 0 && !writeWorkFiles(copiedBytes(m_project, category(), m_marks)))
        return false;
    const bool deleted = deleteMarked(true);
    m_pasteEnabled = true;
    return deleted;
}

// A current row past the last part appends at count + 1 in overwrite mode without asking.
// Otherwise a missing askMode or an empty answer cancels. For example, with 5 parts and row 3
// current, the user is asked, and Insert opens n rows at 3.
bool OrderList::paste(const AskPasteMode& askMode) {
    std::error_code ec;
    if (!fs::exists(m_files.parts, ec)) {
        m_ports.prompter.error(text(kNoWorkFileMessage));
        return false;
    }
    PasteMode mode = PasteMode::Overwrite;
    int start = count() + 1;
    if (m_currentRow <= count()) {
        std::optional<PasteMode> chosen = askMode ? askMode() : std::nullopt;
        if (!chosen)
            return false;
        mode = *chosen;
        start = m_currentRow;
    }
    m_currentRow = start;

    base::Result<std::string> parts = base::readFile(m_files.parts);
    if (!parts) {
        m_ports.prompter.error(parts.error());
        return false;
    }
    // The linked file is optional; without it no linked records are pasted.
    std::string linked;
    if (fs::exists(m_files.linked, ec)) {
        base::Result<std::string> read = base::readFile(m_files.linked);
        if (!read) {
            m_ports.prompter.error(read.error());
            return false;
        }
        linked = std::move(*read);
    }
    const PasteSource source =
        readPasteSource(*parts, linked, project::sizeBlockOf(category()).table);
    const int n = static_cast<int>(source.parts.size());
    // The rows are opened before any part is written, so inserted parts land in empty rows instead
    // of overwriting.
    if (mode == PasteMode::Insert && !insertEmptyRows(start, n))
        return false;

    std::size_t next = 0;
    for (int k = 0; k < n; ++k) {
        // start + k is the 1-based target row. With start 199 and three parts, rows 199 and 200
        // are filled and the third part warns and stops.
        if (start + k > project::kMaxParts) {
            warn(project::kPastePartsFullMessage);
            break;
        }
        // next is shared by every pasted part, so the linked records are used up in order, each
        // part taking those up to its own position.
        pastePart(start + k - 1, k, source.parts[k], source, next);
    }
    // Raised even when the paste stopped early, since some parts may already be placed.
    raiseChangedFlags();
    return true;
}

namespace {

// Appends the records of the S file that belong to the k-th pasted part (stored owner index
// up to k) to the linked table with the new owner index; a full table skips the rest.
template <typename Record, typename Append>
void appendLinked(const std::vector<Record>& records, std::size_t& next, int k, int owner,
                  Append append, base::Prompter& prompter) {
    // Stops at the first record that belongs to a later part. A failed append skips every
    // remaining record, for this part and the following ones.
    while (next < records.size()) {
        Record record = records[next];
        if (record.ownerPartIndex > k)
            return;
        record.ownerPartIndex = owner;
        if (auto added = append(record); !added) {
            prompter.warn(added.error());
            next = records.size();
            return;
        }
        ++next;
    }
}

} // namespace

void OrderList::pastePart(int index, int k, const project::PartRecord& record,
                          const PasteSource& source, std::size_t& next) {
    // The pasted part never keeps its stored order ID; it gets a clock code outside the set
    // heldOrderIds returns for this slot.
    project::PartRecord part = record;
    std::set<std::string> held = project::heldOrderIds(m_project, category(), index);
    part.orderId = project::nextFreeClockCode(m_ports.clock, held);
    // The index is at most the count and below 200: the caller stops before.
    (void)m_project.placePart(category(), index, part);
    // Old linked records of the slot are removed first, so an overwrite leaves only the pasted
    // part's records.
    m_project.removeSizeRecordsOf(category(), index);
    const int c = category();
    appendLinked(
        source.panelSizes, next, k, index,
        [this, c](const project::PanelSizeRecord& r) { return m_project.appendPanelSize(c, r); },
        m_ports.prompter);
    appendLinked(
        source.categoryData, next, k, index,
        [this, c](const project::CategoryDataRecord& r) {
            return m_project.appendCategoryData(c, r);
        },
        m_ports.prompter);
}

// Refuses a row outside 1..count + 1 or a negative n. The marks move from the end backwards so
// none is overwritten before it moves: with 4 parts, row 2 and n 2, marks 3, 2 and 1 go to 5, 4
// and 3, then 1 and 2 are cleared.
bool OrderList::insertEmptyRows(int row, int n) {
    const int before = count();
    if (row < 1 || row > before + 1 || n < 0)
        return false;
    if (auto inserted = m_project.insertEmptyParts(category(), row - 1, n); !inserted)
        return warn(inserted.error());
    for (int i = before - 1; i >= row - 1; --i)
        m_marks[i + n] = m_marks[i];
    for (int i = row - 1; i < row - 1 + n; ++i)
        m_marks[i] = false;
    return true;
}

// Shifts the later marks up one slot to follow the removed part; the freed last slot is cleared.
void OrderList::removeMark(int index) {
    if (m_marks[index])
        --m_markedCount;
    std::move(m_marks.begin() + index + 1, m_marks.end(), m_marks.begin() + index);
    m_marks.back() = false;
}

// After a removal i stays put, because the next part has moved into slot i.
bool OrderList::deleteMarked(bool fromCut) {
    if (m_markedCount == 0) {
        m_ports.prompter.inform(text(kMarkToDeleteMessage));
        return false;
    }
    if (!fromCut && !confirm(kDeleteMarkedQuestion))
        return false;
    for (int i = 0; i < count();) {
        if (!m_marks[i]) {
            ++i;
            continue;
        }
        m_project.removePart(category(), i);
        removeMark(i);
    }
    raiseChangedFlags();
    unmarkAll();
    return true;
}

// Only a part with a nonzero send count asks. The notice comes after confirmation and before the
// reset, and the panel size flag is raised whatever the category.
bool OrderList::resetSendCount(int row) {
    if (!holdsPart(row))
        return false;
    project::PartRecord& part = m_project.part(category(), row - 1);
    if (part.sendCount == 0 || !confirm(kResetSendQuestion))
        return false;
    warn(kResetSendNotice);
    part.sendCount = 0;
    m_project.changed().parts = true;
    m_project.changed().panelSizes = true;
    return true;
}

// count + 1 is the first empty row, the only one where a new part can start.
EnterAction OrderList::enterAction(int row) {
    if (holdsPart(row))
        return EnterAction::Edit;
    if (row == count() + 1)
        return EnterAction::New;
    warn(kCannotEnterHereMessage);
    return EnterAction::Refused;
}

// Returns the 0-based index equal to the count and makes its 1-based row current.
std::optional<int> OrderList::newPartIndex() {
    if (count() >= project::kMaxParts) {
        warn(project::kPartsFullMessage);
        return std::nullopt;
    }
    m_currentRow = count() + 1;
    return count();
}

// For the panel window, status 2 or 3 becomes 2 and anything else 0. An index at or past the count
// grows the count: count 5 and index 5 give 6.
void OrderList::entryAccepted(int index) {
    project::PartRecord& part = m_project.part(category(), index);
    if (m_variant.rewritesStatusAfterEntry)
        part.status = part.status == 2 || part.status == 3 ? 2 : 0;
    m_project.changed().parts = true;
    if (index >= count())
        (void)m_project.setPartCount(category(), index + 1);
}

// The panel size question is used for categories that own panel sizes, the general one otherwise.
bool OrderList::askForPartData(int index) {
    if (!confirm(ownsPanelSizes(m_variant) ? kPanelDataQuestion : kDataQuestion))
        return false;
    m_currentRow = index + 1;
    return true;
}

// Fittings accept any row that holds a part, without a warning. Other categories need a nonempty
// key: column 1 for panel sizes, column 2 otherwise.
std::optional<int> OrderList::partDataRow(int r) {
    const RowView v = row(r);
    if (category() == project::kFittingsCategory)
        return v.holdsPart ? std::optional(r) : std::nullopt;
    // The size list reads the part's name or code, the stock-item window its product name.
    const std::string& key = ownsPanelSizes(m_variant) ? v.texts[1] : v.texts[2];
    if (r < 1 || key.empty()) {
        warn(kChooseDataMessage);
        return std::nullopt;
    }
    return r;
}

// For the corner list, marks below the first row with an empty column 1 are not collected.
void OrderList::collectMarks(MarkedRows& rows) const {
    rows.clear();
    for (int r = 1; r <= count(); ++r) {
        if (m_variant.collectionStopsAtBlankName && row(r).texts[1].empty())
            break;
        if (marked(r))
            rows.add(category(), r - 1);
    }
}

// Any other print kind leaves every list cleared.
void OrderList::collectForPrintKind(int printKind, MarkedRows& rows) const {
    rows.clear();
    if (printKind != 0 && printKind != 10)
        return;
    for (int index : markedIndexes())
        rows.add(category(), index);
}

} // namespace tavel::orders
