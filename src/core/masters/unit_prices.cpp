/*
 * Backs up the master database's unit price table to a comma text file in the Master folder and
 * restores it from there. The backup is a CP932 line of column names followed by one line per row.
 * A restore parses at most kPriceRestoreLines lines, each needing kPriceFieldCount fields, and
 * keeps only the lines whose key matches a database row. It checks their prices and applies them
 * in one update, so a bad line stops the restore before any price changes. UnitPrices holds a copy
 * of the rows for the window and reloads it after each change.
 */
#include "masters/unit_prices.h"

#include <set>
#include <system_error>

#include "base/atomic_file.h"
#include "base/comma_text.h"
#include "base/sjis.h"
#include "masters/dealer_files.h"
#include "partentry/catalogue_text.h"

namespace tavel::masters {

namespace fs = std::filesystem;
using base::fail;

namespace {

// Names the backup file and the 1-based line, and adds that no price was restored.
std::string lineError(std::size_t line, const std::string& what) {
    return std::string(kUnitPriceBackupFileName) + " の " + std::to_string(line) + " 行目" + what +
           "\r単価は復元していません。";
}

} // namespace

fs::path unitPriceBackupFile(const fs::path& programFolder) {
    return masterFolder(programFolder) / kUnitPriceBackupFileName;
}

// Column names are converted to CP932; row texts are written as the database gives them.
std::string unitPriceBackupText(const project::MasterRows& rows) {
    std::vector<std::string> names;
    for (const std::string& column : rows.columns)
        names.push_back(base::toCp932(column));
    std::string out = base::joinCommaText(names) + "\r\n";
    for (const std::vector<std::string>& row : rows.rows)
        out += base::joinCommaText(row) + "\r\n";
    return out;
}

base::Result<std::vector<std::vector<std::string>>> parseUnitPriceBackup(std::string_view bytes) {
    std::vector<std::vector<std::string>> lines;
    partentry::TextLines text{std::string(bytes)};
    std::string_view line;
    // Reading stops after kPriceRestoreLines lines. The first line is parsed like any other, so it
    // too must have enough fields.
    while (lines.size() < kPriceRestoreLines && text.next(line)) {
        std::vector<std::string> fields = base::splitCommaText(line);
        if (fields.size() < kPriceFieldCount)
            return fail(lineError(lines.size() + 1, "の項目が" + std::to_string(fields.size()) +
                                                        "個しかありません（" +
                                                        std::to_string(kPriceFieldCount) +
                                                        "個必要です）。"));
        // Extra fields are dropped, so every kept line has exactly kPriceFieldCount fields.
        fields.resize(kPriceFieldCount);
        lines.push_back(std::move(fields));
    }
    return lines;
}

base::Result<std::vector<project::UnitPriceChange>>
priceChangesOf(const std::vector<std::vector<std::string>>& lines,
               const project::MasterRows& rows) {
    // The keys of the database rows; backup lines with any other key are skipped.
    std::set<std::string> keys;
    for (const std::vector<std::string>& row : rows.rows)
        if (row.size() > kPriceKeyField)
            keys.insert(row[kPriceKeyField]);
    std::vector<project::UnitPriceChange> changes;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string>& f = lines[n];
        if (!keys.count(f[kPriceKeyField]))
            continue;
        // Only the prices of lines that will be applied are checked, and line numbers count from
        // the file's first line.
        for (std::size_t i = kFirstPriceField; i < kPriceFieldCount; ++i)
            if (!project::isPriceText(f[i]))
                return fail(
                    lineError(n + 1, "の単価「" + base::toUtf8(f[i]) + "」が整数ではありません。"));
        changes.push_back({f[kPriceKeyField], f[kFirstPriceField], f[kFirstPriceField + 1],
                           f[kFirstPriceField + 2]});
    }
    return changes;
}

base::Status writeUnitPriceBackup(const project::MasterDb& db, const fs::path& file) {
    auto rows = db.unitPrices();
    if (!rows)
        return fail(rows.error());
    return base::writeFileAtomic(file, unitPriceBackupText(*rows));
}

// Reads, parses and matches the whole file before the single database update, so a read or parse
// failure changes nothing.
base::Result<int> restoreUnitPriceBackup(project::MasterDb& db, const fs::path& file) {
    auto bytes = base::readFile(file);
    if (!bytes)
        return fail(bytes.error());
    auto lines = parseUnitPriceBackup(*bytes);
    if (!lines)
        return fail(lines.error());
    auto rows = db.unitPrices();
    if (!rows)
        return fail(rows.error());
    auto changes = priceChangesOf(*lines, *rows);
    if (!changes)
        return fail(changes.error());
    return db.updateUnitPrices(*changes);
}

UnitPrices::UnitPrices(base::Prompter& prompter, project::MasterDb& db, fs::path programFolder)
    : m_prompter(prompter), m_db(db), m_programFolder(std::move(programFolder)) {}

bool UnitPrices::reload() {
    m_rows = {};
    auto rows = m_db.unitPrices();
    if (!rows) {
        m_prompter.error(rows.error());
        return false;
    }
    m_rows = std::move(*rows);
    return true;
}

bool UnitPrices::setPrices(std::size_t row, const std::string& priceA, const std::string& priceB,
                           const std::string& priceC) {
    // A row too short to hold its key and three prices is refused without a message.
    if (row >= m_rows.rows.size() || m_rows.rows[row].size() < kPriceFieldCount)
        return false;
    std::vector<std::string>& values = m_rows.rows[row];
    auto updated = m_db.updateUnitPrices(values[kPriceKeyField], priceA, priceB, priceC);
    if (!updated) {
        m_prompter.error(updated.error());
        return false;
    }
    // The view shows what the database now holds (a price is stored as a number).
    reload();
    return true;
}

bool UnitPrices::writeBackup() {
    std::error_code ec;
    fs::create_directories(masterFolder(m_programFolder), ec);
    if (auto written = writeUnitPriceBackup(m_db, unitPriceBackupFile(m_programFolder)); !written) {
        m_prompter.error(written.error());
        return false;
    }
    return true;
}

// A backup is written only when none exists yet, so an existing backup is kept as it is.
bool UnitPrices::ok() {
    std::error_code ec;
    if (fs::exists(unitPriceBackupFile(m_programFolder), ec))
        return true;
    return writeBackup();
}

void UnitPrices::backup() {
    if (!m_prompter.confirm("データをMasterフォルダにバックアップしますか？"))
        return;
    if (writeBackup())
        m_prompter.inform("Masterフォルダに保存しました。");
}

void UnitPrices::restore() {
    if (!m_prompter.confirm("Masterフォルダからデータを復元しますか？"))
        return;
    std::error_code ec;
    // On failure the error is shown and the view keeps its old rows; after a restore the rows are
    // read again from the database.
    if (fs::exists(unitPriceBackupFile(m_programFolder), ec)) {
        if (auto restored = restoreUnitPriceBackup(m_db, unitPriceBackupFile(m_programFolder));
            !restored) {
            m_prompter.error(restored.error());
            return;
        }
        reload();
    }
    m_prompter.inform("Masterフォルダからデータを復元しました。");
}

} // namespace tavel::masters
