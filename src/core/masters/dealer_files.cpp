/*
 * Reads and writes the dealer master, the dealer chosen for a project, and the paste file. The
 * master is a comma-text file in the Master folder. loadDealerMaster prefers that file; otherwise
 * it converts the old fixed-record file of the program folder, then writes the text form at once
 * so later loads find it. A project's dealer file holds a 32-bit mark and one fixed record, and
 * storeProjectDealer fills it from a 1-based master row, but only in a project folder that already
 * holds its header file. The paste file is a bare run of fixed records.
 */
#include "masters/dealer_files.h"

#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/comma_text.h"
#include "partentry/catalogue_text.h"
#include "project/project_info.h"

namespace tavel::masters {

namespace fs = std::filesystem;
using base::fail;

namespace {

// The old binary master begins with these bytes, which are skipped before the first record.
constexpr std::size_t kOldHeaderBytes = 4;
// The project dealer file begins with this 32-bit mark; storeProjectDealer writes the chosen row
// number there.
constexpr std::size_t kMarkBytes = 4;

void appendRecord(std::string& out, const DealerRecord& record) {
    const DealerRecord::Bytes bytes = record.toBytes();
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Records of kSize bytes from offset to the end; a short tail is not a record.
std::vector<DealerRecord> recordsFrom(std::string_view bytes, std::size_t offset,
                                      std::size_t limit) {
    std::vector<DealerRecord> records;
    // Stops at the first short tail or after limit records, whichever comes first.
    while (offset + DealerRecord::kSize <= bytes.size() && records.size() < limit) {
        records.push_back(
            DealerRecord::fromBytes(reinterpret_cast<const Byte*>(bytes.data() + offset)));
        offset += DealerRecord::kSize;
    }
    return records;
}

base::Status ensureMasterFolder(const fs::path& programFolder) {
    std::error_code ec;
    fs::create_directories(masterFolder(programFolder), ec);
    if (ec)
        return fail("フォルダ\"" + masterFolder(programFolder).string() +
                    "\"を作成できません: " + ec.message());
    return {};
}

} // namespace

fs::path masterFolder(const fs::path& programFolder) {
    return programFolder / kMasterFolderName;
}

fs::path dealerMasterFile(const fs::path& programFolder) {
    return masterFolder(programFolder) / kDealerMasterFileName;
}

fs::path oldDealerMasterFile(const fs::path& programFolder) {
    return programFolder / kDealerMasterFileName;
}

fs::path dealerPasteFile(const fs::path& programFolder) {
    return programFolder / kDealerPasteFileName;
}

DealerList parseDealerMasterText(std::string_view bytes) {
    DealerList list;
    partentry::TextLines lines{std::string(bytes)};
    std::string_view line;
    while (lines.next(line)) {
        // Lines past kDealerSlots are not kept but counted in cutLines, so the caller can tell how
        // many were lost.
        if (list.dealers.size() == kDealerSlots) {
            ++list.cutLines;
            continue;
        }
        list.dealers.push_back(DealerRecord::fromFields(base::splitCommaText(line)));
    }
    return list;
}

std::string dealerMasterText(const std::vector<DealerRecord>& dealers) {
    std::string out;
    for (const DealerRecord& d : dealers)
        out += base::joinCommaText(d.fields()) + "\r\n";
    return out;
}

DealerList parseOldDealerMaster(std::string_view bytes) {
    DealerList list;
    // Input shorter than the header gives an empty list with no cut lines.
    if (bytes.size() < kOldHeaderBytes)
        return list;
    list.dealers = recordsFrom(bytes, kOldHeaderBytes, kDealerSlots);
    // total counts the whole records after the header. With kDealerSlots + 2 full records and a
    // 10-byte tail, dealers holds kDealerSlots and cutLines is 2.
    const std::size_t total = (bytes.size() - kOldHeaderBytes) / DealerRecord::kSize;
    list.cutLines = static_cast<int>(total - list.dealers.size());
    return list;
}

base::Result<DealerList> loadDealerMaster(const fs::path& programFolder) {
    std::error_code ec;
    // When both files exist the text file wins and the old file is not read.
    if (fs::exists(dealerMasterFile(programFolder), ec)) {
        auto bytes = base::readFile(dealerMasterFile(programFolder));
        if (!bytes)
            return fail(bytes.error());
        return parseDealerMasterText(*bytes);
    }
    DealerList list;
    if (fs::exists(oldDealerMasterFile(programFolder), ec)) {
        auto bytes = base::readFile(oldDealerMasterFile(programFolder));
        if (!bytes)
            return fail(bytes.error());
        list = parseOldDealerMaster(*bytes);
    }
    // The text form is written at once: the conversion of the old file, or an empty master.
    if (auto saved = saveDealerMaster(programFolder, list.dealers); !saved)
        return fail(saved.error());
    return list;
}

base::Status saveDealerMaster(const fs::path& programFolder,
                              const std::vector<DealerRecord>& dealers) {
    // The Master folder is made first, so the first save into a fresh program folder has a folder
    // to write into.
    if (auto made = ensureMasterFolder(programFolder); !made)
        return made;
    return base::writeFileAtomic(dealerMasterFile(programFolder), dealerMasterText(dealers));
}

ProjectDealer parseProjectDealer(std::string_view bytes) {
    ProjectDealer dealer;
    // A file shorter than the mark keeps the default mark, and one shorter than mark plus record
    // keeps the default record, so a partial file never fails.
    if (bytes.size() >= kMarkBytes)
        dealer.mark = base::getInt32(reinterpret_cast<const Byte*>(bytes.data()));
    if (bytes.size() >= kMarkBytes + DealerRecord::kSize)
        dealer.record =
            DealerRecord::fromBytes(reinterpret_cast<const Byte*>(bytes.data() + kMarkBytes));
    return dealer;
}

std::string projectDealerBytes(const ProjectDealer& dealer) {
    std::string out(kMarkBytes, '\0');
    base::putInt32(reinterpret_cast<Byte*>(out.data()), dealer.mark);
    appendRecord(out, dealer.record);
    return out;
}

base::Result<ProjectDealer> readProjectDealer(const fs::path& projectFolder) {
    // An empty folder (no project open) and a missing file both give the default dealer rather
    // than an error.
    if (projectFolder.empty())
        return ProjectDealer{};
    std::optional<fs::path> file =
        project::findFileIgnoringCase(projectFolder, kProjectDealerFileName);
    if (!file)
        return ProjectDealer{};
    auto bytes = base::readFile(*file);
    if (!bytes)
        return fail(bytes.error());
    return parseProjectDealer(*bytes);
}

base::Status writeProjectDealer(const fs::path& projectFolder, const ProjectDealer& dealer) {
    // A copy under another case (from an archive made elsewhere) would hide the new file from
    // readers that look ignoring case.
    std::optional<fs::path> old =
        project::findFileIgnoringCase(projectFolder, kProjectDealerFileName);
    // The new file always takes the exact name. A differently cased old copy is removed only after
    // the write succeeded, and a failed removal is ignored.
    const fs::path target = projectFolder / kProjectDealerFileName;
    if (auto written = base::writeFileAtomic(target, projectDealerBytes(dealer)); !written)
        return written;
    std::error_code ec;
    if (old && old->filename() != target.filename())
        fs::remove(*old, ec);
    return {};
}

bool projectHasBeenSaved(const fs::path& projectFolder) {
    // A project counts as saved when its folder holds the header file under any case.
    return !projectFolder.empty() &&
           project::findFileIgnoringCase(projectFolder, kProjectHeaderFileName).has_value();
}

base::Result<ProjectDealer> storeProjectDealer(const fs::path& programFolder,
                                               const fs::path& projectFolder, int row) {
    if (!projectHasBeenSaved(projectFolder))
        return fail("物件が開かれていないか、物件が一度も保存されていません (" +
                    projectFolder.string() + ")");
    auto list = loadDealerMaster(programFolder);
    if (!list)
        return fail(list.error());
    // row is 1-based, so row 1 is dealers[0]. Zero, negatives and rows past the list are refused
    // with a message that gives the number of entries.
    if (row < 1 || row > static_cast<int>(list->dealers.size()))
        return fail("代理店 " + std::to_string(row) + " は登録されていません（登録数 " +
                    std::to_string(list->dealers.size()) + " 件）。");
    // The row number becomes the mark stored with the record.
    ProjectDealer chosen{row, list->dealers[static_cast<std::size_t>(row - 1)]};
    if (auto written = writeProjectDealer(projectFolder, chosen); !written)
        return fail(written.error());
    return chosen;
}

std::string pasteFileBytes(const std::vector<DealerRecord>& dealers) {
    std::string out;
    for (const DealerRecord& d : dealers)
        appendRecord(out, d);
    return out;
}

std::vector<DealerRecord> parsePasteFile(std::string_view bytes) {
    // The limit equals the number of whole records, so every whole record is read and only a short
    // tail is skipped.
    return recordsFrom(bytes, 0, bytes.size() / DealerRecord::kSize);
}

} // namespace tavel::masters
