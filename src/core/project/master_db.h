// MasterDb: the master tables of the program folder (products, stock items, fittings,
// designs, coating types, joint shapes and their check table, unit prices) in SQLite.
#pragma once

#include "base/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tavel::project {

// Every factory names the same master database file (UTF-8 on disk).
inline constexpr std::string_view kMasterFileName = "KORVI材料注文書作成ﾏｽﾀ.sqlite";

// File name of the master database of a factory number (any number: all share one file).
std::string masterFileName(int factoryNumber);

// Rows of a free query: column names as UTF-8 (as written in the source), values as CP932.
// NULL reads as an empty text; numbers read in their decimal form.
struct MasterRows {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    // Index of a column by name, or -1.
    int columnIndex(std::string_view column) const;
    // The value of a row in a named column; empty when the column is unknown.
    std::string value(std::size_t row, std::string_view column) const;
};

// A row of "製品名". Texts are CP932.
struct Product {
    int kind = 0;                 // 種類番号
    std::string code;             // 製品番号
    std::string name;             // 製品名
    std::string name2;            // 製品名２ (the name printed on the order sheet)
    int fashionFlag = 0;          // ファッションフラグ
    std::string projectCondition; // 物件条件
    int fittingCount = 0;         // 金具個数 (gives the bare-surface flag)
    int coatingType = 0;          // タイプ (coating group of "パネル", 0 none)
    int priceA = 0;               // 品種Ａ
    int priceB = 0;               // 品種Ｂ
    int priceC = 0;               // 品種Ｃ
};

// A row of "常備品".
struct StockItem {
    int kind = 0;         // 種類番号
    std::string code;     // 製品番号
    std::string marking;  // 割符
    std::string sortName; // 種類
    int typeNumber = 0;   // タイプ番号
    std::string type;     // タイプ
    int thickness = 0;    // 厚み
    int width1 = 0;       // 幅１
    int width2 = 0;       // 幅２
    int length = 0;       // 長さ
    std::string joint;    // 目地
    double volume = 0;    // Ｍ３／枚
};

// A row of "金物".
struct Fitting {
    std::string code;    // 製品番号
    std::string name;    // 金物名称
    std::string symbol;  // 記号
    std::string marking; // 割符
    std::string note;    // 備考
};

// Narrowing of the fittings by their condition columns; All adds no condition.
struct FittingFilter {
    enum class Wall { All, DddVertical, PaVertical, DddHorizontal, PaHorizontal };
    enum class Thickness { All, T10, T12, T15, T10Fashion };
    enum class Load { All, N18, N24 };
    Wall wall = Wall::All;
    Thickness thickness = Thickness::All;
    Load load = Load::All;
};

// A row of "デザイン".
struct Design {
    std::string name;   // 製品名
    int typeKind = 0;   // ① kind of the panel type choice (1..11, 0 none)
    int lightType = 0;  // ③ 1: type of the ordered light panels
    int boardList = 0;  // ④ board lists (not 0; 2 the second list)
    int cornerType = 0; // ⑤ 1: corner type
};

// A row of "パネル" (coating types of a coating group).
struct CoatingType {
    int type = 0;     // タイプ
    int no = 0;       // NO
    std::string name; // 製品名
};

// A row of "目地形状".
struct JointShape {
    std::string joint;   // 目地形状
    std::string tsubaki; // ツバキ (shape text of the first side)
    std::string kaede;   // カエデ (shape text of the second side)
};

// New class prices for the rows of a product code (CP932 texts; each price a whole number or
// empty for no price).
struct UnitPriceChange {
    std::string code;
    std::string priceA, priceB, priceC;
};

// A price text as the unit price view takes it: blank (no price) or a whole number with an
// optional minus sign.
bool isPriceText(std::string_view text);

// The open master database. Reads go through one read-only connection; the unit price
// update opens its own short read-write connection. Errors come back as Result with a
// message that names the file; nothing here throws.
class MasterDb {
public:
    MasterDb();
    ~MasterDb();
    MasterDb(const MasterDb&) = delete;
    MasterDb& operator=(const MasterDb&) = delete;
    MasterDb(MasterDb&& other) noexcept;
    MasterDb& operator=(MasterDb&& other) noexcept;

    // Opens the master tables for a factory: the factory number of the project (1..5), or
    // the current factory number when it is not 1..5. The connection is kept when it
    // already holds that factory's file; otherwise it is closed and the file opened.
    base::Status open(const std::filesystem::path& programDir, int factoryNumber,
                      int currentFactoryNumber);
    // The same for the factory named in a project header (CP932); a name that is none of
    // the five factories falls back to the current factory number.
    base::Status openForFactory(const std::filesystem::path& programDir,
                                std::string_view factoryName, int currentFactoryNumber);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const std::filesystem::path& path() const { return m_path; }

    // "製品名" of a kind, in the order 種類番号, 製品番号.
    base::Result<std::vector<Product>> products(int kind) const;
    // The first product of a kind with a product code.
    base::Result<std::optional<Product>> product(int kind, std::string_view code) const;

    // "常備品" of a kind, in the order 種類番号, 製品番号, 割符.
    base::Result<std::vector<StockItem>> stockItems(int kind) const;
    // The first stock item of a kind with product code and marking code.
    base::Result<std::optional<StockItem>> stockItem(int kind, std::string_view code,
                                                     std::string_view marking) const;
    // The first stock item of a kind with a marking code, whatever its product.
    base::Result<std::optional<StockItem>> stockItemByMarking(int kind,
                                                              std::string_view marking) const;

    // "金物" of a product, narrowed by the filter, in the order 金物名称, 製品番号, 割符 DESC.
    base::Result<std::vector<Fitting>> fittings(std::string_view code,
                                                const FittingFilter& filter = {}) const;
    // The first fitting of a product with a marking code.
    base::Result<std::optional<Fitting>> fitting(std::string_view code,
                                                 std::string_view marking) const;

    // "パネル" rows of a coating group without its group row (NO 0), in the order タイプ, NO.
    base::Result<std::vector<CoatingType>> coatingTypes(int type) const;

    // "デザイン", in the order 製品名.
    base::Result<std::vector<Design>> designs() const;

    // "目地形状", in the order 目地形状; and the row of one joint code.
    base::Result<std::vector<JointShape>> jointShapes() const;
    base::Result<std::optional<JointShape>> jointShape(std::string_view joint) const;

    // "新目地形状ﾁｪｯｸ" whole, rows in table order (one column per joint type).
    base::Result<MasterRows> jointCheck() const;
    // The non-blank joint codes of the column of a joint type, in table order. A joint type
    // that names no column allows nothing.
    base::Result<std::vector<std::string>> jointCodesOfType(std::string_view jointType) const;

    // "パネル単価 クエリー": all fields in field order, rows in product code order.
    base::Result<MasterRows> unitPrices() const;
    // Sets the three class prices of the rows whose product code (the second field) is the
    // given one; each price a whole number or empty (no price). Returns the rows updated (also those whose prices stay the same).
    base::Result<int> updateUnitPrices(std::string_view code, std::string_view priceA,
                                       std::string_view priceB, std::string_view priceC);
    // Several such updates in one transaction: all of them, or none when one fails.
    base::Result<int> updateUnitPrices(const std::vector<UnitPriceChange>& changes);

    // A read query with values bound to its "?" parameters (CP932 texts). One statement.
    base::Result<MasterRows> query(std::string_view sql,
                                   const std::vector<std::string>& params = {}) const;

private:
    sqlite3* m_db = nullptr;
    std::filesystem::path m_path;
};

} // namespace tavel::project
