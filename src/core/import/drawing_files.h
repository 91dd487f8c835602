// Readers of the drawing system's files: wall and floor order files, delivery tables, fittings
// order files and drawing header files. Errors are base::Result messages naming the file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "project/project.h"
#include "project/records.h"

namespace tavel::import {

using base::Byte;

// Limits of the files and of the tables they fill.
constexpr int kMaxOrderRecords = 2000;  // order or fittings records per file
constexpr int kMaxDeliveries = 21;      // entries of a delivery table
constexpr int kMaxImportedParts = 201;  // part records per category
constexpr int kMaxImportedSizes = 2001; // size records per category

// File names inside a drawing project folder (UTF-8 on disk). The drawing system writes the
// number n in plain decimal.
inline constexpr std::string_view kOrderFolderName = "発注";
inline constexpr std::string_view kWallOrderPrefix = "Hachu4_";
inline constexpr std::string_view kFloorOrderPrefix = "YHachu4_";
inline constexpr std::string_view kFittingsOrderPrefix = "KanaSyu4_";
inline constexpr std::string_view kWallDeliveryPrefix = "pelta_";
inline constexpr std::string_view kFloorDeliveryPrefix = "pelta2_";
inline constexpr std::string_view kWallHeaderPrefix = "Dairi4_";
inline constexpr std::string_view kFloorHeaderPrefix = "DairiYuka4_";
inline constexpr std::string_view kProjectHeaderFileName = "Dairi4.dat";
inline constexpr std::string_view kDrawingIdFileName = "PeltaID.Dat";

// Header texts (string[23]): 14 characters of magic, then the 9-character version.
inline constexpr std::string_view kOrderMagic = "SHF-PANEL Hchu";
inline constexpr std::string_view kFittingsMagic = "SHF-PANEL Ksyu";
inline constexpr std::string_view kVersion010000 = "01.00.00 ";
inline constexpr std::string_view kVersion010001 = "01.00.01 ";

enum class DrawingVersion { V010000, V010001 };

// One panel line of an order file. Version 01.00.00 records are 392 bytes, the first 392 bytes
// of this layout; fromBytes reads such a record widened with zero bytes. Only the fields this
// program uses are kept. Texts are CP932.
struct OrderRecord {
    static constexpr std::size_t kSize = 404;
    static constexpr std::size_t kOldSize = 392;

    int kind = 0;                    // 1: 0 ordinary, 1 base slab, 2 partition-type panel
    std::string seriesName;          // string[50] at 3
    std::string partCode;            // string[10] at 54, characters 4-5 the sequence number
    std::int32_t width = 0;          // 68
    std::int32_t length = 0;         // 76
    std::int32_t support = 0;        // 80
    std::int32_t thickness = 0;      // 84
    std::int32_t sheets1 = 0;        // 104
    std::int32_t fashionFlag = 0;    // 108, nonzero patterned
    std::int32_t deliveryNumber = 0; // 116, 1-based into the delivery table
    std::string drawingNumber;       // string[10] at 124
    std::string jointCode;           // string[10] at 135
    std::string positiveLoad;        // string[10] at 146
    std::string fashionTypeName;     // string[20] at 168
    std::int32_t border1 = 0;        // 192
    std::int32_t border2 = 0;        // 196
    std::int32_t pitch1 = 0;         // 200
    std::int32_t pitch2 = 0;         // 204
    std::int32_t anchor1 = 0;        // 208, the variable side
    std::int32_t anchor2 = 0;        // 212, the reference side
    int seriesByte = 0;              // 264
    bool lastOfGroup = false;        // 265 == 1
    std::int32_t flagLA = 0;         // 268
    std::int32_t sheets2 = 0;        // 276
    std::string pieceKind;           // string[2] at 348
    std::string negativeLoad;        // string[10] at 370
    std::string mountingHeight;      // string[10] at 381
    std::string fixedLoad;           // string[10] at 392, version 01.00.01 only

    // record holds kSize bytes (an old record widened with zeros).
    static OrderRecord fromBytes(const Byte* record);
    bool operator==(const OrderRecord&) const = default;
};

// A wall or floor order file. A file whose magic or version is not known counts as empty:
// recognised is false and there are no records, no factory and no fittings link.
struct OrderFile {
    bool recognised = false;
    DrawingVersion version = DrawingVersion::V010001;
    std::string title;  // string[100], CP932
    double created = 0; // days since 1899-12-30
    double updated = 0;
    std::vector<OrderRecord> records;
    std::string factoryName;             // string[10], CP932
    std::int32_t fittingsFileNumber = 0; // 0 none
};

// One line of a fittings file.
struct FittingRecord {
    static constexpr std::size_t kSize = 376;

    std::string code;           // string[10] at 208
    std::string name;           // string[30] at 219
    std::int64_t quantity1 = 0; // 280, thousandths
    std::int64_t quantity2 = 0; // 292, thousandths
    bool lastOfGroup = false;   // 296 nonzero

    // Version 01.00.00 stores whole units: wholeUnits multiplies the quantities by 1000.
    static FittingRecord fromBytes(const Byte* record, bool wholeUnits);
    bool operator==(const FittingRecord&) const = default;
};

struct FittingsFile {
    bool recognised = false;
    DrawingVersion version = DrawingVersion::V010001;
    std::string title;
    double created = 0;
    double updated = 0;
    std::vector<FittingRecord> records;
    std::string factoryName;
    std::int32_t wallOrderFileNumber = 0; // the wall order file this one belongs to
};

// An entry of a delivery table (texts CP932).
struct Delivery {
    std::string date;       // string[20]
    std::string time;       // string[10]
    std::string flatBed;    // string[5], column "ﾋﾗ"
    std::string otherTruck; // string[5], column "ﾎｺ"
    bool operator==(const Delivery&) const = default;
};

// A drawing header file: the project header fields the drawing system shares with ours, the
// moved ones put in their places. The factory and the automatic load calculation stay empty.
struct DrawingHeader {
    static constexpr std::size_t kSize = 1028;
    project::ProjectHeader header;
    bool baseFlag = false; // "1" at 799: the bare-surface flag of every imported part
};

// What the listings show of an order or fittings file: read up to its tail without reading the
// records, so a file beyond the record limit is still listed (and refused when it is read).
struct OrderFileSummary {
    DrawingVersion version = DrawingVersion::V010001;
    std::string title;
    double created = 0;
    double updated = 0;
    std::string factoryName;
    std::int32_t link = 0; // order file: its fittings file; fittings file: its wall order file
};
// nullopt for a file of another kind, an unknown version or one that ends too early.
std::optional<OrderFileSummary> readOrderFileSummary(std::string_view bytes);
std::optional<OrderFileSummary> readFittingsFileSummary(std::string_view bytes);

// The readers take the whole file as bytes and the name to put into messages. Limits and a
// file that ends too early are errors; a wrong magic or version is not.
base::Result<OrderFile> readOrderFile(std::string_view bytes, const std::string& fileName);
base::Result<FittingsFile> readFittingsFile(std::string_view bytes, const std::string& fileName);
base::Result<std::vector<Delivery>> readDeliveryTable(std::string_view bytes,
                                                      const std::string& fileName);
base::Result<DrawingHeader> readDrawingHeader(std::string_view bytes, const std::string& fileName);

// The drawing ID file: three lines (CR LF), the creating software code, the creating version
// and the project identifier; missing lines are empty.
project::Provenance readDrawingId(std::string_view bytes);

// The header date: characters 1-2, 5-6 and 9-10 of the stored date ("07年04月05日" gives
// "070405"); characters are bytes, as the drawing system counts them.
std::string headerDate(std::string_view stored);
// A delivery table date as the table is read: with a "/" after the third character the text
// from two characters before the first "/" ("2007/04/05" gives "07/04/05").
std::string shortDeliveryDate(std::string_view stored);
// The delivery date of a part (yymmdd): without "/" the last six characters; with "/" the two
// characters before the first "/", the two after it and the last two.
std::string partDeliveryDate(std::string_view date);

// "yyyy/mm/dd hh:mm" of a file date (days since 1899-12-30); "???" for a zero date.
std::string drawingDateText(double days);

// Looks a file up in a folder without regard to letter case, as the drawing system's platform
// does; the exact name first. nullopt when there is none.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);
// The drawing project's order folder ("発注").
std::filesystem::path orderFolder(const std::filesystem::path& drawingProject);
// prefix + n + ".dat", e.g. "Hachu4_12.dat".
std::string numberedFileName(std::string_view prefix, int number);
// Reads a file of the drawing project; nullopt when it does not exist.
base::Result<std::optional<std::string>> readDrawingFile(const std::filesystem::path& file);

} // namespace tavel::import
