// The files of a project folder: BukenData.dat, SortChk.Dat, Bui.dat (three generations),
// Pelta.dat, PanelCona.dat and PeltaID.Dat. Errors are base::Status messages naming the file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/result.h"
#include "project/identifiers.h"
#include "project/project.h"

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

// Loads and saves the project files. Every save writes through a temporary file that is
// renamed over the old one, so a failed save leaves the previous files as they were.
// Reading checks each block's count and size before reading it: a bad block stops the load
// with a message naming the file, the blocks before it stay loaded and the bad one and those
// after it stay empty.
class ProjectFiles {
public:
    // clock and machine address make the project identifier when a project has none;
    // programVersion is the four numbers of the running program joined by points.
    explicit ProjectFiles(
        base::Clock& clock, std::string programVersion = TAVEL_VERSION,
        MachineAddressSource machineAddress = [] { return readMachineAddress(); });

    // Header and sort state. sortCheckSetting is the setting "SortCheck", the sort state when
    // SortChk.Dat is missing. Without BukenData.dat the project is left unchanged. Sets the
    // display and folder names to the header's project name.
    base::Status loadHeader(Project& project, const std::filesystem::path& folder,
                            int sortCheckSetting) const;
    // BukenData.dat and SortChk.Dat.
    base::Status saveHeader(Project& project, const std::filesystem::path& folder) const;

    // Part records of categories 0..6 from Bui.dat of any generation. A file of an unknown
    // form loads no part records and is reported, so that it is not overwritten unseen.
    base::Status loadParts(Project& project, const std::filesystem::path& folder) const;
    // Bui.dat in the current generation and PeltaID.Dat.
    base::Status saveParts(Project& project, const std::filesystem::path& folder) const;

    // Pelta.dat (selector all or 1, 2, 3, 6) and/or PanelCona.dat (all or 0, 4).
    base::Status loadSizeTables(Project& project, const std::filesystem::path& folder,
                                int selector) const;
    base::Status saveCategoryData(const Project& project,
                                  const std::filesystem::path& folder) const;
    base::Status savePanelSizes(const Project& project, const std::filesystem::path& folder) const;

    // PeltaID.Dat read and defaulted (own code, running version, an identifier when blank:
    // the one held in memory if any, so that a save keeps what the order database was given).
    base::Status loadProvenance(Project& project, const std::filesystem::path& folder) const;

    // Opening: parts, size tables (all), provenance, header; stops at the first error.
    base::Status loadProject(Project& project, const std::filesystem::path& folder,
                             int sortCheckSetting) const;
    // Saving: provenance, then Bui.dat, PeltaID.Dat, Pelta.dat and PanelCona.dat all written
    // to temporary files before any is renamed into place; the changed flags are cleared when
    // the files are saved.
    base::Status saveProject(Project& project, const std::filesystem::path& folder) const;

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
};

} // namespace tavel::project
