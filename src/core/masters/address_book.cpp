/*
 * Keeps one code-and-name list in memory for the list window. load reads the kind's comma-text
 * file; add, insert, edit, remove and sortByColumn change the list and the selection; save writes
 * it back through writeFileAtomic. m_changed records unsaved edits and is cleared only by load and
 * by a save that succeeds. mayClose asks before closing through the shared close question. The
 * entry dialog is passed in as a function, so each command that edits opens it and treats an empty
 * result as cancel.
 */
#include "masters/address_book.h"

#include <array>
#include <system_error>

#include "base/atomic_file.h"
#include "base/comma_text.h"
#include "masters/close_question.h"
#include "masters/dealer_files.h"
#include "partentry/catalogue_text.h"

namespace tavel::masters {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;

namespace {

// Kinds 1 and 5 share one caption and one file, so both buttons edit the same list.
constexpr std::array<AddressKind, 7> kKinds = {{
    {1, "作成者/担当者", "代理_作成者.DAT", "コード", "名称"},
    {2, "設計", "代理_設計.DAT", "コード", "名称"},
    {3, "元請", "代理_元請.DAT", "コード", "名称"},
    {4, "工事店", "代理_工事店.DAT", "コード", "名称"},
    // The persons in charge are the authors' list under another button.
    {5, "作成者/担当者", "代理_作成者.DAT", "コード", "名称"},
    {6, "耐火", "代理_耐火.DAT", "コード", "名称"},
    {7, "メール", "メール.DAT", "名前", "メールアドレス"},
}};

} // namespace

std::optional<AddressKind> addressKind(int kind) {
    for (const AddressKind& k : kKinds)
        if (k.kind == kind)
            return k;
    return std::nullopt;
}

std::vector<AddressEntry> parseAddressBook(std::string_view bytes) {
    std::vector<AddressEntry> entries;
    partentry::TextLines lines{std::string(bytes)};
    std::string_view line;
    while (lines.next(line)) {
        std::vector<std::string> fields = base::splitCommaText(line);
        // Pads a one-field line with an empty name and drops any fields past the second.
        fields.resize(2);
        entries.push_back({fields[0], fields[1]});
    }
    return entries;
}

std::string addressBookText(const std::vector<AddressEntry>& entries) {
    std::string out;
    for (const AddressEntry& e : entries)
        out += base::joinCommaText({e.code, e.name}) + "\r\n";
    return out;
}

// An unknown kind falls back to the first table entry, kind 1, rather than failing.
AddressBook::AddressBook(base::Prompter& prompter, fs::path programFolder, int kind)
    : m_prompter(prompter), m_programFolder(std::move(programFolder)),
      m_kind(addressKind(kind).value_or(kKinds.front())) {}

fs::path AddressBook::file() const {
    return masterFolder(m_programFolder) / m_kind.fileName;
}

bool AddressBook::load() {
    m_entries.clear();
    m_selected.reset();
    m_changed = false;
    std::error_code ec;
    // A missing file is an empty list and counts as success; only a read failure returns false.
    if (!fs::exists(file(), ec))
        return true;
    auto bytes = base::readFile(file());
    if (!bytes) {
        m_prompter.error(bytes.error());
        return false;
    }
    m_entries = parseAddressBook(*bytes);
    return true;
}

bool AddressBook::save() {
    std::error_code ec;
    fs::create_directories(masterFolder(m_programFolder), ec);
    if (ec) {
        m_prompter.error("フォルダ\"" + masterFolder(m_programFolder).string() +
                         "\"を作成できません: " + ec.message());
        return false;
    }
    if (auto written = base::writeFileAtomic(file(), addressBookText(m_entries)); !written) {
        m_prompter.error(written.error());
        return false;
    }
    // The changed flag is cleared only after the write succeeded, so a failed save still counts as
    // unsaved.
    m_changed = false;
    return true;
}

void AddressBook::select(std::optional<std::size_t> index) {
    // An index past the end clears the selection instead of keeping a stale one.
    m_selected = index && *index < m_entries.size() ? index : std::nullopt;
}

// index must be in range, because nothing is checked here. Changed is set only when the returned
// entry differs, so OK without edits leaves the flag as it was.
bool AddressBook::editAt(std::size_t index, const EditAddressEntry& edit) {
    std::optional<AddressEntry> entered = edit(m_entries[index]);
    if (!entered)
        return false;
    if (!(*entered == m_entries[index]))
        m_changed = true;
    m_entries[index] = std::move(*entered);
    return true;
}

void AddressBook::addAt(std::size_t index, const EditAddressEntry& edit) {
    const bool wasChanged = m_changed;
    // The blank entry is inserted and selected before the dialog opens. On cancel it is removed
    // again, the selection moves to the entry now at that index or to the last one, and the
    // changed flag returns to its earlier value.
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(index), AddressEntry{});
    m_selected = index;
    if (editAt(index, edit))
        return;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // On a list that is now empty, size() - 1 wraps around and select turns it into no selection.
    select(index < m_entries.size() ? index : m_entries.size() - 1);
    m_changed = wasChanged;
}

void AddressBook::add(const EditAddressEntry& edit) {
    addAt(m_entries.size(), edit);
}

void AddressBook::insert(const EditAddressEntry& edit) {
    // Inserts before the selected entry, or appends when nothing is selected.
    addAt(m_selected.value_or(m_entries.size()), edit);
}

void AddressBook::edit(const EditAddressEntry& edit) {
    if (!m_selected) {
        m_prompter.inform("編集を行いたいデータを選択して下さい");
        return;
    }
    editAt(*m_selected, edit);
}

void AddressBook::remove() {
    if (!m_selected) {
        m_prompter.inform("削除を行いたいデータを選択して下さい");
        return;
    }
    if (m_prompter.ask(MessageKind::Warning, Buttons::OkCancel,
                       "選択中のデータを削除します。よろしいですか？") != Answer::Ok)
        return;
    const std::size_t index = *m_selected;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // As in addAt: the entry that moved into the removed place, else the last one, else no
    // selection on an empty list.
    select(index < m_entries.size() ? index : m_entries.size() - 1);
    m_changed = true;
}

bool AddressBook::choose() {
    if (!m_selected) {
        m_prompter.inform("選択をしたいデータを指定して下さい");
        return false;
    }
    m_chosen = m_entries[*m_selected];
    return true;
}

void AddressBook::sortByColumn(int column) {
    const int k = m_sort.click(column);
    std::vector<std::vector<std::string>> rows;
    for (const AddressEntry& e : m_entries)
        rows.push_back({e.code, e.name});
    std::vector<AddressEntry> sorted;
    std::optional<std::size_t> selected;
    // The selection follows its entry to the entry's new position after sorting.
    for (std::size_t index : sortedOrder(rows, k)) {
        if (m_selected == index)
            selected = sorted.size();
        sorted.push_back(m_entries[index]);
    }
    m_entries = std::move(sorted);
    m_selected = selected;
    // Sorting compares entries only when there are two; each comparison marks the list changed.
    if (m_entries.size() >= 2)
        m_changed = true;
}

bool AddressBook::mayClose() {
    return mayCloseAfterAsking(m_prompter, m_changed, [this] { return save(); });
}

} // namespace tavel::masters
