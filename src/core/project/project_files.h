// The files of a project folder: BukenData.dat, SortChk.Dat, Bui.dat (three generations),
// Pelta.dat, PanelCona.dat and PeltaID.Dat. Errors are base::Status messages naming the file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/result.h"
#include "project/identifiers.h"
#include "project/project.h"
#include "project/save_transaction.h"

namespace tavel::project {

inline constexpr std::string_view kHeaderFileName = "BukenData.dat";
inline constexpr std::string_view kSortStateFileName = "SortChk.Dat";
inline constexpr std::string_view kPartsFileName = "Bui.dat";
inline constexpr std::string_view kCategoryDataFileName = "Pelta.dat";
inline constexpr std::string_view kPanelSizesFileName = "PanelCona.dat";
inline constexpr std::string_view kProvenanceFileName = "PeltaID.Dat";

inline constexpr std::string_view kHeaderMissingMessage = "処理する物件データが見つかりません。";

// Selector of loadSizeTables: one category number, or every category.
constexpr int kAllCategories = -1;

// The generations of Bui.dat: the current one with 512-byte part records, 01.00.00 with
// 508-byte records and the oldest, headerless one with 504-byte records.
enum class PartsFileGeneration { Current, V010000, Oldest, Unrecognised };
PartsFileGeneration recognisePartsFile(std::string_view bytes);

// The 512-byte record of an older one (508 or 504 bytes) by the conversion table; a 504-byte
// record gets sortFlag as its sort flag.
PartRecord convertOldPartRecord(const Byte* old, std::size_t oldSize, std::int32_t sortFlag);

// The three lines of PeltaID.Dat as stored (missing lines empty); nullopt without the file.
base::Result<std::optional<Provenance>> readProvenanceFile(const std::filesystem::path& folder);

// The project folder of a project: data folder followed by the folder name (both CP932).
std::filesystem::path projectFolderPath(const Project& project);

// Rebuilds the order database of the project in `folder` (the lifecycle's store calls it
// before the saves it belongs to; the project files themselves never do).
using OrderDatabaseRebuild =
    std::function<base::Status(Project& project, const std::filesystem::path& folder)>;

// The files of one save: everything in it is written together (see saveTogether), either
// all of it replaces what is on disk or none of it.
struct SaveSet {
    bool header = false;       // BukenData.dat, SortChk.Dat
    bool parts = false;        // Bui.dat, PeltaID.Dat
    bool categoryData = false; // Pelta.dat
    bool panelSizes = false;   // PanelCona.dat
    static SaveSet all() { return {true, true, true, true}; }
    // The three files of the part tables.
    static SaveSet tables() { return {false, true, true, true}; }
    bool operator==(const SaveSet&) const = default;
};

// Messages of a load that did not stop it: a file holds data that the tables do not take
// (bytes beyond its counts or its record). Each names the file.
using LoadWarnings = std::vector<std::string>;

// Loads and saves the project files. A save writes all its files together through
// saveTogether, so a failed or interrupted save leaves the previous files as they were; every
// load and save first completes or discards a save that was interrupted.
// Reading checks each block's count and size before reading it: a bad block stops the load
// with a message naming the file, the blocks before it stay loaded and the bad one and those
// after it stay empty. A file with data that a load does not take (bytes after its last block
// or record, blocks after a bad one, a form that is not read) is kept as "<name>.bak" beside it
// by the save that first replaces it.
class ProjectFiles {
public:
    // clock and machine address make the project identifier when a project has none;
    // programVersion is the four numbers of the running program joined by points; system is
    // where the saves write (tests fail or stop it).
    explicit ProjectFiles(
        base::Clock& clock, std::string programVersion = TAVEL_VERSION,
        MachineAddressSource machineAddress = [] { return readMachineAddress(); },
        SaveSystem& system = realSaveSystem());

    // Header and sort state. sortCheckSetting is the setting "SortCheck", the sort state when
    // SortChk.Dat is missing. Without BukenData.dat the project is left unchanged. Sets the
    // display and folder names to the header's project name.
    base::Status loadHeader(Project& project, const std::filesystem::path& folder,
                            int sortCheckSetting, LoadWarnings* warnings = nullptr) const;
    // BukenData.dat and SortChk.Dat.
    base::Status saveHeader(Project& project, const std::filesystem::path& folder) const;

    // Part records of categories 0..6 from Bui.dat of any generation. A file of an unknown
    // form loads no part records and is reported, so that it is not overwritten unseen.
    base::Status loadParts(Project& project, const std::filesystem::path& folder,
                           LoadWarnings* warnings = nullptr) const;
    // Bui.dat in the current generation and PeltaID.Dat.
    base::Status saveParts(Project& project, const std::filesystem::path& folder) const;

    // Pelta.dat (selector all or 1, 2, 3, 6) and/or PanelCona.dat (all or 0, 4).
    base::Status loadSizeTables(Project& project, const std::filesystem::path& folder, int selector,
                                LoadWarnings* warnings = nullptr) const;
    base::Status saveCategoryData(Project& project, const std::filesystem::path& folder) const;
    base::Status savePanelSizes(Project& project, const std::filesystem::path& folder) const;

    // PeltaID.Dat read and defaulted (own code, running version, an identifier when blank:
    // the one held in memory if any, so that a save keeps what the order database was given).
    base::Status loadProvenance(Project& project, const std::filesystem::path& folder,
                                LoadWarnings* warnings = nullptr) const;

    // Opening: parts, size tables (all), provenance, header; stops at the first error.
    base::Status loadProject(Project& project, const std::filesystem::path& folder,
                             int sortCheckSetting, LoadWarnings* warnings = nullptr) const;
    // Bui.dat, PeltaID.Dat, Pelta.dat and PanelCona.dat together; the changed flags are
    // cleared when the files are saved.
    base::Status saveProject(Project& project, const std::filesystem::path& folder) const;
    // The files of the set in one save (with their provenance when the part records are in it);
    // the changed flags of the tables saved are cleared.
    base::Status save(Project& project, const std::filesystem::path& folder, SaveSet files) const;

    // The file contents a save writes (for tests and tools).
    static std::string partsFileBytes(const Project& project);
    static std::string categoryDataFileBytes(const Project& project);
    static std::string panelSizesFileBytes(const Project& project);
    static std::string provenanceFileBytes(const Provenance& provenance);

private:
    // PeltaID.Dat of folder when present, else the provenance held in memory, defaulted.
    base::Result<Provenance> readProvenance(const std::filesystem::path& folder,
                                            const Provenance& inMemory) const;

    base::Clock& m_clock;
    std::string m_programVersion;
    MachineAddressSource m_machineAddress;
    SaveSystem& m_system;
};

} // namespace tavel::project
