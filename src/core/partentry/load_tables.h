// The load tables of the program's "db" folder: which table serves a product, the row search
// by load and thickness, and the lookups of walls, floors, partitions, roofs and corners.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavel::partentry {

inline constexpr const char* kLoadTableFolder = "db";
inline constexpr const char* kBayWindowTable = "dmado_f.csv";

// The result of one row search: the row's fields 2-4 (support span maximum, anchor maximum,
// maximum length) as trimmed texts; "0" for each when the table holds no such row; empty
// when the table file does not exist.
struct LoadRow {
    bool tableFound = false;
    bool matched = false;
    std::string a, b, c;
    std::string table; // the file name, for messages
};

// Load table reader: five comma-separated fields per line, no header. Returns the first row
// whose field 0 equals loadKey and field 1 equals thickness (both trimmed texts).
LoadRow searchLoadTable(const std::filesystem::path& table, std::string_view loadKey,
                        std::string_view thickness);

// The inputs of a load lookup. Loads are texts as entered or stored; they are turned into
// the keys of the tables by the documented rules.
struct LoadQuery {
    std::string factoryLetter; // "K", "N", "C", "Q", "O" or empty
    std::string productCode;   // four digits
    char use = 0;              // use letter: R, F, G, V, H, P, B (corner parts: any)
    std::string thickness;     // mm
    std::string positive;      // allowable positive load, N/m²
    std::string negative;      // allowable negative load, N/m² (a magnitude)
    std::string fixed;         // fixed load of roofs and floors
};

enum class LoadVerdict {
    Spans,       // the loads can be carried: a, b, c hold the limits
    PositiveOut, // "+"
    NegativeOut, // "-"
    BothOut,     // "0": both loads out of range, or no data
};

// A load lookup result: the verdict, the limits (support span maximum a, anchor maximum b,
// maximum length c, mm) and whether a table that the lookup needs was missing.
struct LoadResult {
    LoadVerdict verdict = LoadVerdict::Spans;
    std::int32_t a = 0, b = 0, c = 0;
    bool tableMissing = false;
    // Table values beyond the 32-bit range, capped (one message each, naming the table).
    std::vector<std::string> warnings;
    // "+", "-", "0" or "a,b,c".
    std::string text() const;
};

// Table files (names in the db folder) per product code, use and factory.
struct TablePair {
    std::string positive, negative;
};
TablePair wallTables(std::string_view factoryLetter, std::string_view productCode, char use);
std::string floorTable(std::string_view productCode, char use);
std::string partitionTable(std::string_view factoryLetter, std::string_view productCode);
TablePair cornerTables(std::string_view productCode);
inline constexpr const char* kRoofFixedTable = "P_yane_s.csv";
inline constexpr const char* kRoofClassTable = "P_yane_sp.csv";
inline constexpr const char* kRoofNegativeTable = "P_yane_m.csv";

// The fixed-plus-positive load class of roofs: at least 1000, raised to the next multiple of
// 500 up to 6000, kept as it is above 6000.
std::int64_t roofLoadClass(std::int64_t fixedLoad, std::int64_t positiveLoad);

// Lookups by use; programDir is the program folder, whose "db" sub-folder holds the tables.
LoadResult wallLoad(const std::filesystem::path& programDir, const LoadQuery& q);
LoadResult floorLoad(const std::filesystem::path& programDir, const LoadQuery& q);
LoadResult partitionLoad(const std::filesystem::path& programDir, const LoadQuery& q);
LoadResult roofLoad(const std::filesystem::path& programDir, const LoadQuery& q);
LoadResult cornerLoad(const std::filesystem::path& programDir, const LoadQuery& q);
// By the use letter: V, H walls; F, G floors; P, B partitions and base slabs; R roofs.
// Any other letter finds no data ("0").
LoadResult loadLookup(const std::filesystem::path& programDir, const LoadQuery& q);

// Bay-window panels: the maximum length (text) for the loads and the panel width in mm, from
// the six width bands of dmado_f.csv. Empty when the table is missing or empty.
std::string bayWindowMaxLength(const std::filesystem::path& programDir,
                               std::string_view positiveLoad, std::string_view negativeLoad,
                               std::int64_t width);

} // namespace tavel::partentry
