// The address book: small lists of code-and-name pairs (authors, designers, main contractors,
// builders, fire-resistance classes, mail addresses), one comma-text file per kind in the
// Master folder, as its list window TMForm108 keeps, edits, sorts, saves and chooses them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompter.h"
#include "masters/list_sort.h"

namespace tavel::masters {

// A kind of list: caption, file in the Master folder and column captions (UTF-8).
struct AddressKind {
    int kind;
    const char* caption;
    const char* fileName;
    const char* firstColumn;
    const char* secondColumn;
};
// Kinds 1 to 7; nullopt for any other.
std::optional<AddressKind> addressKind(int kind);

// One entry (CP932): the code (the name for mail addresses) and the name (the address).
struct AddressEntry {
    std::string code;
    std::string name;
    bool operator==(const AddressEntry&) const = default;
};

// A list file: one line per entry, the two texts as comma text. A line with one field gives an
// empty name; fields after the second are ignored.
std::vector<AddressEntry> parseAddressBook(std::string_view bytes);
std::string addressBookText(const std::vector<AddressEntry>& entries);

// The entry dialog TMForm109: the texts entered, or nothing when cancelled.
using EditAddressEntry = std::function<std::optional<AddressEntry>(const AddressEntry&)>;

// The list of one kind with the window's selection and changed state. Every command reports
// what it shows through the prompter; file errors are shown as errors.
class AddressBook {
public:
    AddressBook(base::Prompter& prompter, std::filesystem::path programFolder, int kind);

    int kind() const { return m_kind.kind; }
    const AddressKind& kindInfo() const { return m_kind; }
    std::filesystem::path file() const;

    // Empties the list and reads the kind's file when it exists.
    bool load();
    // Writes the list in its current order (the Master folder made when missing).
    bool save();

    const std::vector<AddressEntry>& entries() const { return m_entries; }
    bool changed() const { return m_changed; }
    std::optional<std::size_t> selected() const { return m_selected; }
    void select(std::optional<std::size_t> index);

    void add(const EditAddressEntry& edit);
    void insert(const EditAddressEntry& edit);
    void edit(const EditAddressEntry& edit);
    void remove();
    // The selected entry as the result; false (after a message) without one.
    bool choose();
    const std::optional<AddressEntry>& chosen() const { return m_chosen; }
    // A click on a column header (1-based).
    void sortByColumn(int column);
    // Closing: asks to save when changed; false keeps the window open.
    bool mayClose();

private:
    bool editAt(std::size_t index, const EditAddressEntry& edit);
    void addAt(std::size_t index, const EditAddressEntry& edit);

    base::Prompter& m_prompter;
    std::filesystem::path m_programFolder;
    AddressKind m_kind;
    std::vector<AddressEntry> m_entries;
    std::optional<std::size_t> m_selected;
    std::optional<AddressEntry> m_chosen;
    ListSort m_sort;
    bool m_changed = false;
};

} // namespace tavel::masters
