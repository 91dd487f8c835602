// The dealer master as its window TMForm012 works on it: the dealer table of 201 slots with its
// marks, the project dealer mark ("◎"), the paste work file, the changed state, and the save
// into Dairiten.dat and the project's BDairi.dat. Questions and messages go through the
// Prompter; file errors are shown as errors and leave the state as it was.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/prompter.h"
#include "masters/dealer_files.h"

namespace tavel::masters {

struct DealerMasterPaths {
    std::filesystem::path programFolder;
    std::filesystem::path projectFolder; // the open project's folder; empty when none is open
};

// One grid row (CP932 texts): "∨" when marked, "◎" for the project dealer, then the dealer
// code, the dealer name and the handling-store name.
struct DealerGridRow {
    std::string mark, choice, dealerCode, name, storeName;
};

struct DealerMenuState {
    bool edit = false, insert = false, cut = false, copy = false, paste = false, remove = false,
         markAll = false, unmarkAll = false, save = false;
};

// The entry dialog a command opens: its mode, the slot it works on, and the grid row the
// cursor goes to.
enum class EntryMode { New = 0, Edit = 1 };
struct EntryRequest {
    EntryMode mode;
    int slot;
};

// After OK in the entry dialog: close it, or stay open on the next slot.
struct EntryStep {
    bool close;
    int nextSlot;
};

// The paste question's answer: overwrite (1) or insert (2) at the current row.
enum class PasteMode { Overwrite = 1, Insert = 2 };

// A counter of the window, "#,##0 件" (UTF-8).
std::string countText(int n);

inline constexpr const char* kMarkText = "∨";
inline constexpr const char* kProjectDealerText = "◎";

class DealerMaster {
public:
    DealerMaster(base::Prompter& prompter, DealerMasterPaths paths);

    // Opening: loads the master (saying when lines were left out), reads the project dealer
    // file, deletes a paste work file left over. Nothing is marked or changed afterwards.
    void open();
    // The window closes: the paste work file goes.
    void closed();

    int count() const { return static_cast<int>(m_count); }
    const DealerRecord& dealer(int slot) const { return m_slots.at(slot); }
    std::vector<DealerRecord> dealers() const;

    // Grid rows below the header: count + 4, at most 201. Rows are 1-based.
    int gridRowCount() const;
    DealerGridRow gridRow(int row) const;
    bool isMarked(int row) const;
    int markedCount() const;
    int projectMark() const { return m_projectMark; }
    bool changed() const { return m_changed; }
    bool pasteEnabled() const { return m_pasteEnabled; }
    DealerMenuState menuState(int currentRow) const;

    // Left click on a dealer row: column 0 toggles its mark, column 1 makes it the project
    // dealer. Rows without a dealer do nothing.
    void clickCell(int row, int column);
    // The project dealer chosen in the chooser (1-based row).
    void chooseProjectDealer(int row);

    // Enter: edit a dealer row, new on the first empty row, else a warning.
    std::optional<EntryRequest> enter(int currentRow);
    // New: the slot after the last dealer while there is room, else a warning.
    std::optional<EntryRequest> requestNew();
    std::optional<EntryRequest> requestEdit(int currentRow);
    // OK in the entry dialog: stores the record into the slot and grows the count.
    EntryStep storeEntry(EntryMode mode, int slot, const DealerRecord& record);
    // The entry dialog closed, with or without OK.
    void entryClosed() { m_changed = true; }

    void insertOne(int currentRow);
    // Inserts n empty dealers at a row; false (after a warning) when they do not fit.
    bool insertEmpty(int row, int n);
    void copyMarked();
    void cutMarked();
    void paste(int currentRow, const std::function<std::optional<PasteMode>()>& askMode);
    void removeMarked();
    void markAll();
    void unmarkAll();

    // Writes BDairi.dat (when the project has been saved; else warns) and Dairiten.dat.
    bool save();
    // Closing: asks to save when something changed; false keeps the window open.
    bool mayClose();
    // After a restore of the dealer master file.
    void reload();

private:
    bool load();
    void normaliseProjectMark();
    bool writePasteFile();
    bool removeMarkedRows();
    void clearMarks();
    bool holdsDealer(int row) const { return row >= 1 && row <= count(); }

    base::Prompter& m_prompter;
    DealerMasterPaths m_paths;
    std::array<DealerRecord, kDealerSlots> m_slots{};
    std::array<bool, kDealerSlots> m_marks{};
    std::size_t m_count = 0;
    int m_projectMark = 0;
    bool m_pasteEnabled = false;
    bool m_changed = false;
};

} // namespace tavel::masters
