// The panel unit prices of the master database as the price window TMForm013 works on them:
// the view "パネル単価 クエリー", its text copy Tanka.dat in the Master folder, and the restore of
// the prices from that copy.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompter.h"
#include "base/result.h"
#include "project/master_db.h"

namespace tavel::masters {

inline constexpr const char* kUnitPriceBackupFileName = "Tanka.dat";
// Positions in the view's fields: the key of a row and its three class prices.
inline constexpr std::size_t kPriceKeyField = 1;
inline constexpr std::size_t kFirstPriceField = 4;
inline constexpr std::size_t kPriceFieldCount = 7;
// Lines of Tanka.dat a restore takes, the field-name line included.
inline constexpr std::size_t kPriceRestoreLines = 201;

std::filesystem::path unitPriceBackupFile(const std::filesystem::path& programFolder);

// The backup text: the field names, then the values of every row, each line comma text.
std::string unitPriceBackupText(const project::MasterRows& rows);

// The lines a restore takes (at most 201), each split as comma text. A line with fewer than
// seven fields fails the whole file with its line number.
base::Result<std::vector<std::vector<std::string>>> parseUnitPriceBackup(std::string_view bytes);

// The price changes a backup makes on the view's rows: one per line whose key names a row, in
// line order (the field-name line too, should a key equal its name). A price that is not a
// whole number fails with its line number.
base::Result<std::vector<project::UnitPriceChange>>
priceChangesOf(const std::vector<std::vector<std::string>>& lines, const project::MasterRows& rows);

// Writes the backup text of the view into a file.
base::Status writeUnitPriceBackup(const project::MasterDb& db, const std::filesystem::path& file);
// Puts the prices of a backup file back: the whole file is checked first, then every change is
// made in one transaction. The number of rows changed.
base::Result<int> restoreUnitPriceBackup(project::MasterDb& db, const std::filesystem::path& file);

// The window's commands. Messages and questions go through the prompter.
class UnitPrices {
public:
    UnitPrices(base::Prompter& prompter, project::MasterDb& db,
               std::filesystem::path programFolder);

    // Reads the view; an error is shown and leaves no rows.
    bool reload();
    const project::MasterRows& rows() const { return m_rows; }

    // Sets the three prices of a row (index into rows()); false after an error message.
    bool setPrices(std::size_t row, const std::string& priceA, const std::string& priceB,
                   const std::string& priceC);

    // OK: writes the backup file when there is none yet.
    bool ok();
    // "バックアップ": asks, then writes the backup file.
    void backup();
    // "復元": asks, then puts the prices of the backup file back, all of them or none.
    void restore();

private:
    bool writeBackup();

    base::Prompter& m_prompter;
    project::MasterDb& m_db;
    std::filesystem::path m_programFolder;
    project::MasterRows m_rows;
};

} // namespace tavel::masters
