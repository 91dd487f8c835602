// The files of the dealer master: Dairiten.dat of the Master folder (comma text, one dealer a
// line) and its old binary form in the program folder, the project's dealer file BDairi.dat
// and the paste work file DairiPst.tmp. Readers take any bytes; writers replace atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "masters/dealer_record.h"

namespace tavel::masters {

inline constexpr const char* kMasterFolderName = "Master";
inline constexpr const char* kDealerMasterFileName = "Dairiten.dat";
inline constexpr const char* kProjectDealerFileName = "BDairi.dat";
inline constexpr const char* kDealerPasteFileName = "DairiPst.tmp";
// The project header file whose presence tells a project that has been saved.
inline constexpr const char* kProjectHeaderFileName = "BukenData.dat";

std::filesystem::path masterFolder(const std::filesystem::path& programFolder);
std::filesystem::path dealerMasterFile(const std::filesystem::path& programFolder);
std::filesystem::path oldDealerMasterFile(const std::filesystem::path& programFolder);
std::filesystem::path dealerPasteFile(const std::filesystem::path& programFolder);

// The dealers of a master file. cutLines counts the lines beyond the 201 slots, which were
// not loaded.
struct DealerList {
    std::vector<DealerRecord> dealers;
    int cutLines = 0;
};

// Dairiten.dat of the Master folder: each line (CR LF, LF or CR) split as comma text; a line
// with fewer than five fields gives empty fields for the rest.
DealerList parseDealerMasterText(std::string_view bytes);
// One line per dealer, the five fields as comma text, CR LF after each.
std::string dealerMasterText(const std::vector<DealerRecord>& dealers);

// The old Dairiten.dat of the program folder: 4 bytes not used, then 255-byte records up to
// the end of the file (a short tail is not a record).
DealerList parseOldDealerMaster(std::string_view bytes);

// Loads the dealer master: the text file of the Master folder; else the old binary file,
// which is then written in the text form; else an empty list and an empty text file.
base::Result<DealerList> loadDealerMaster(const std::filesystem::path& programFolder);
base::Status saveDealerMaster(const std::filesystem::path& programFolder,
                              const std::vector<DealerRecord>& dealers);

// BDairi.dat: int32 project dealer mark (1-based row at saving, 0 for none), then the dealer
// record of that row. Every reader takes a missing or short file as five empty fields.
struct ProjectDealer {
    std::int32_t mark = 0;
    DealerRecord record;
};
ProjectDealer parseProjectDealer(std::string_view bytes);
// The mark followed by the record; with no dealer chosen the record is written empty, so that
// every reader finds five empty fields after the mark.
std::string projectDealerBytes(const ProjectDealer& dealer);
// The file of a project folder, its name compared ignoring ASCII case.
base::Result<ProjectDealer> readProjectDealer(const std::filesystem::path& projectFolder);
base::Status writeProjectDealer(const std::filesystem::path& projectFolder,
                                const ProjectDealer& dealer);

// A project folder that holds its header file: a project saved at least once.
bool projectHasBeenSaved(const std::filesystem::path& projectFolder);

// Stores dealer row (1-based) of the dealer master as the dealer of a saved project; refused
// for a project never saved or a row without a dealer.
base::Result<ProjectDealer> storeProjectDealer(const std::filesystem::path& programFolder,
                                               const std::filesystem::path& projectFolder, int row);

// DairiPst.tmp: the copied records one after another.
std::string pasteFileBytes(const std::vector<DealerRecord>& dealers);
std::vector<DealerRecord> parsePasteFile(std::string_view bytes);

} // namespace tavel::masters
