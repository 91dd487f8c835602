// MasterDb: read access to the master tables through parameterised SQLite statements.
// Stored texts are UTF-8; everything handed out or taken in is CP932.
#include "project/master_db.h"

#include "base/sjis.h"
#include "project/factories.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <system_error>
#include <utility>

namespace tavel::project {

using base::fail;
using base::Result;
using base::Status;

namespace {

// Tables and views the program reads; a file that lacks one is not a master database.
constexpr std::array<std::string_view, 8> kRequiredTables = {
    "新目地形状ﾁｪｯｸ",      "パネル", "目地形状", "製品名", "デザイン", "常備品",
    "パネル単価 クエリー", "金物",
};

// This table is read whole by jointCheck, its rows ordered by this key column.
constexpr std::string_view kJointCheckTable = "新目地形状ﾁｪｯｸ";
constexpr std::string_view kJointCheckKey = "ID";

// Wraps a path in corner brackets for the error messages.
std::string describe(const std::filesystem::path& path) {
    return "「" + path.string() + "」";
}

// Quotes an SQL identifier by doubling embedded quotes: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Byte-by-byte comparison through toupper; texts of different byte lengths never match.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// One prepared statement, finalised on every path out.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // sqlite3_finalize accepts a null statement, so a Statement that was never prepared or failed
    // to prepare is destroyed without harm.
    ~Statement() { sqlite3_finalize(m_stmt); }

    int prepare(sqlite3* db, std::string_view sql, const char** tail) {
        return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, tail);
    }
    sqlite3_stmt* get() const { return m_stmt; }

    // The CP932 value is converted to UTF-8 for the database. SQLITE_TRANSIENT makes SQLite copy
    // the bytes before the temporary string is destroyed.
    int bindText(int index, std::string_view cp932) {
        const std::string utf8 = base::toUtf8(cp932);
        return sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    int bindInt(int index, std::int64_t value) { return sqlite3_bind_int64(m_stmt, index, value); }
    int bindNull(int index) { return sqlite3_bind_null(m_stmt, index); }

    // A NULL column reads as an empty text. The byte count is taken after sqlite3_column_text so
    // that it measures the converted text.
    std::string text(int column) const {
        const auto* chars = sqlite3_column_text(m_stmt, column);
        if (chars == nullptr)
            return {};
        return base::toCp932(std::string_view(reinterpret_cast<const char*>(chars),
                                              sqlite3_column_bytes(m_stmt, column)));
    }
    // NULL reads as 0 in integer and real columns.
    int integer(int column) const { return sqlite3_column_int(m_stmt, column); }
    double real(int column) const { return sqlite3_column_double(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// True for an empty text as well; it is used for the statement tail and for empty cells.
bool isBlank(std::string_view sql) {
    for (char c : sql) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Column indices follow the column list of kProductColumns; the two must change together.
Product readProduct(const Statement& s) {
    Product p;
    p.kind = s.integer(0);
    p.code = s.text(1);
    p.name = s.text(2);
    p.name2 = s.text(3);
    p.fashionFlag = s.integer(4);
    p.projectCondition = s.text(5);
    p.fittingCount = s.integer(6);
    p.coatingType = s.integer(7);
    p.priceA = s.integer(8);
    p.priceB = s.integer(9);
    p.priceC = s.integer(10);
    return p;
}

// The trailing space lets a WHERE clause be appended directly.
constexpr std::string_view kProductColumns =
    R"(SELECT "種類番号", "製品番号", "製品名", "製品名２", "ファッションフラグ", "物件条件", )"
    R"("金具個数", "タイプ", "品種Ａ", "品種Ｂ", "品種Ｃ" FROM "製品名" )";

// Column indices follow kStockColumns.
StockItem readStockItem(const Statement& s) {
    StockItem item;
    item.kind = s.integer(0);
    item.code = s.text(1);
    item.marking = s.text(2);
    item.sortName = s.text(3);
    item.typeNumber = s.integer(4);
    item.type = s.text(5);
    item.thickness = s.integer(6);
    item.width1 = s.integer(7);
    item.width2 = s.integer(8);
    item.length = s.integer(9);
    item.joint = s.text(10);
    item.volume = s.real(11);
    return item;
}

constexpr std::string_view kStockColumns =
    R"(SELECT "種類番号", "製品番号", "割符", "種類", "タイプ番号", "タイプ", "厚み", "幅１", )"
    R"("幅２", "長さ", "目地", "Ｍ３／枚" FROM "常備品" )";
constexpr std::string_view kStockOrder = R"( ORDER BY "種類番号", "製品番号", "割符")";

Fitting readFitting(const Statement& s) {
    return Fitting{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4)};
}

constexpr std::string_view kFittingColumns =
    R"(SELECT "製品番号", "金物名称", "記号", "割符", "備考" FROM "金物" )";
constexpr std::string_view kFittingOrder = R"( ORDER BY "金物名称", "製品番号", "割符" DESC)";

JointShape readJointShape(const Statement& s) {
    return JointShape{s.text(0), s.text(1), s.text(2)};
}

constexpr std::string_view kJointShapeColumns =
    R"(SELECT "目地形状", "ツバキ", "カエデ" FROM "目地形状" )";

// The condition column of each filter choice; nullptr adds no condition.
const char* wallColumn(FittingFilter::Wall wall) {
    // Each filter choice names a 0/1 column of the fittings table. All adds no condition, so that
    // part of the filter is ignored.
    switch (wall) {
    case FittingFilter::Wall::DddVertical:
        return "DDD_V";
    case FittingFilter::Wall::PaVertical:
        return "PA_V";
    case FittingFilter::Wall::DddHorizontal:
        return "DDD_H";
    case FittingFilter::Wall::PaHorizontal:
        return "PA_H";
    case FittingFilter::Wall::All:
        break;
    }
    return nullptr;
}

const char* thicknessColumn(FittingFilter::Thickness thickness) {
    switch (thickness) {
    case FittingFilter::Thickness::T10:
        return "t10";
    case FittingFilter::Thickness::T12:
        return "t12";
    case FittingFilter::Thickness::T15:
        return "t15";
    case FittingFilter::Thickness::T10Fashion:
        return "t10fa";
    case FittingFilter::Thickness::All:
        break;
    }
    return nullptr;
}

const char* loadColumn(FittingFilter::Load load) {
    switch (load) {
    case FittingFilter::Load::N18:
        return "n18";
    case FittingFilter::Load::N24:
        return "n24";
    case FittingFilter::Load::All:
        break;
    }
    return nullptr;
}

// A price text: blank is no price, otherwise a whole number with an optional minus sign.
bool parsePrice(std::string_view text, std::optional<std::int64_t>& price) {
    // Only ASCII spaces are trimmed. A blank or all-space text is a valid "no price" and leaves
    // price empty.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    price.reset();
    if (text.empty())
        return true;
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // A lone minus sign is rejected. Fifteen digits keep value * 10 within int64: " -120 " gives
    // -120, while "+5" and "1.5" fail.
    if (text.empty() || text.size() > 15)
        return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    price = negative ? -value : value;
    return true;
}

} // namespace

// The factory number does not enter the name, so every factory resolves to the same file.
std::string masterFileName(int /*factoryNumber*/) {
    return std::string(kMasterFileName);
}

// First column with exactly this name, or -1. Names are as SQLite reports them, in UTF-8, not
// converted like the values.
int MasterRows::columnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == column)
            return static_cast<int>(i);
    }
    return -1;
}

// An unknown column or a row past the end gives an empty text rather than an error.
std::string MasterRows::value(std::size_t row, std::string_view column) const {
    const int index = columnIndex(column);
    if (index < 0 || row >= rows.size())
        return {};
    return rows[row][static_cast<std::size_t>(index)];
}

MasterDb::MasterDb() = default;

MasterDb::~MasterDb() {
    close();
}

// The handle is taken with exchange, so the moved-from object's destructor finds nullptr and does
// not close it. Its path is cleared explicitly, because a moved-from string has no fixed value.
MasterDb::MasterDb(MasterDb&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)) {
    other.m_path.clear();
}

MasterDb& MasterDb::operator=(MasterDb&& other) noexcept {
    // Without the self-check, close() would shut the handle that is about to be kept.
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        other.m_path.clear();
    }
    return *this;
}

// Clearing m_path too means open's check for an already open file cannot match after a close.
void MasterDb::close() {
    if (m_db != nullptr)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

Status MasterDb::openForFactory(const std::filesystem::path& programDir,
                                std::string_view factoryName, int currentFactoryNumber) {
    return open(programDir, factoryNumber(factoryName), currentFactoryNumber);
}

Status MasterDb::open(const std::filesystem::path& programDir, int factoryNumber,
                      int currentFactoryNumber) {
    // A number outside 1..5 falls back to the current factory.
    const int factory =
        (factoryNumber >= 1 && factoryNumber <= 5) ? factoryNumber : currentFactoryNumber;
    const std::filesystem::path path = programDir / masterFileName(factory);
    // Asking again for the file already open keeps the connection and its state.
    if (m_db != nullptr && m_path == path)
        return {};
    close();

    std::error_code ec;
    // The error_code overload does not throw; a missing file or an inaccessible path both read as
    // "not there".
    if (!std::filesystem::is_regular_file(path, ec))
        return fail("マスタデータベース" + describe(path) + "がありません。");

    sqlite3* db = nullptr;
    // The reading connection is read-only; only updateUnitPrices writes, through its own
    // connection.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. Its message is preferred, and the
        // handle must still be closed.
        std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return fail("マスタデータベース" + describe(path) + "を開けません: " + message);
    }
    m_db = db;
    m_path = path;

    // SQLite reads the file lazily: the first query tells whether it is a database at all.
    auto tables = query(R"(SELECT "name" FROM "sqlite_master" WHERE "type" IN ('table', 'view'))");
    // Every failure below closes the connection again, so open either succeeds or leaves the
    // object closed.
    if (!tables) {
        std::string message = tables.error();
        close();
        return fail(std::move(message));
    }
    for (std::string_view required : kRequiredTables) {
        bool found = false;
        for (const auto& row : tables->rows)
            found = found || base::toUtf8(row[0]) == required;
        if (!found) {
            const std::string message = "マスタデータベース" + describe(path) + "にテーブル「" +
                                        std::string(required) + "」がありません。";
            close();
            return fail(message);
        }
    }
    return {};
}

Result<MasterRows> MasterDb::query(std::string_view sql,
                                   const std::vector<std::string>& params) const {
    if (m_db == nullptr)
        return fail("マスタデータベースが開かれていません。");
    Statement stmt;
    const char* tail = nullptr;
    // A text holding no statement (empty, only comments) prepares with OK but a null statement,
    // which is also refused here.
    if (stmt.prepare(m_db, sql, &tail) != SQLITE_OK || stmt.get() == nullptr)
        return fail("マスタデータベース" + describe(m_path) +
                    "を読めません: " + sqlite3_errmsg(m_db));
    // Whatever follows the first statement must be blank, so a second statement cannot ride along.
    if (tail != nullptr && !isBlank(std::string_view(tail, sql.data() + sql.size() - tail)))
        return fail("マスタデータベースへの問い合わせは一文だけです。");
    // Statements that could write are refused, whatever the connection allows.
    if (!sqlite3_stmt_readonly(stmt.get()))
        return fail("マスタデータベースへの問い合わせは読み取りだけです。");
    // Every placeholder must get a value and no value may be left over; all values are bound as
    // CP932 texts.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt.get()))
        return fail("マスタデータベースへの問い合わせの値の数が合いません。");
    for (std::size_t i = 0; i < params.size(); ++i)
        stmt.bindText(static_cast<int>(i) + 1, params[i]);

    MasterRows result;
    const int columnCount = sqlite3_column_count(stmt.get());
    for (int c = 0; c < columnCount; ++c) {
        const char* name = sqlite3_column_name(stmt.get(), c);
        result.columns.emplace_back(name != nullptr ? name : "");
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<std::string> row;
        row.reserve(static_cast<std::size_t>(columnCount));
        for (int c = 0; c < columnCount; ++c)
            row.push_back(stmt.text(c));
        result.rows.push_back(std::move(row));
    }
    // Any step result other than DONE is a failure; the rows read so far are dropped.
    if (rc != SQLITE_DONE)
        return fail("マスタデータベース" + describe(m_path) +
                    "を読めません: " + sqlite3_errmsg(m_db));
    return result;
}

namespace {

// Runs a prepared typed query and maps each row; the statement's values are already bound.
template <typename T, typename Read>
Result<std::vector<T>> collect(sqlite3* db, const std::filesystem::path& path, Statement& stmt,
                               Read read) {
    // The same step loop as query, but mapping each row to a typed record; a failure drops the
    // partial list.
    std::vector<T> rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        rows.push_back(read(stmt));
    if (rc != SQLITE_DONE)
        return fail("マスタデータベース" + describe(path) + "を読めません: " + sqlite3_errmsg(db));
    return rows;
}

// Prepares a typed read; the error message when the database is closed or the SQL fails.
std::optional<std::string> prepareRead(sqlite3* db, const std::filesystem::path& path,
                                       Statement& stmt, std::string_view sql) {
    // Typed reads use fixed single statements, so unlike query they do not check a tail, the
    // read-only flag or the count of values.
    if (db == nullptr)
        return std::string("マスタデータベースが開かれていません。");
    if (stmt.prepare(db, sql, nullptr) != SQLITE_OK)
        return "マスタデータベース" + describe(path) + "を読めません: " + sqlite3_errmsg(db);
    return std::nullopt;
}

// An error passes through, no rows gives an empty optional, otherwise the first row. The
// single-record queries add LIMIT 1 as well.
template <typename T> Result<std::optional<T>> first(Result<std::vector<T>> rows) {
    if (!rows)
        return fail(rows.error());
    if (rows->empty())
        return std::optional<T>{};
    return std::optional<T>(std::move(rows->front()));
}

} // namespace

Result<std::vector<Product>> MasterDb::products(int kind) const {
    Statement stmt;
    const std::string sql =
        std::string(kProductColumns) + R"(WHERE "種類番号" = ? ORDER BY "種類番号", "製品番号")";
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    // Kinds are bound as integers; codes and markings are bound as texts converted to UTF-8.
    stmt.bindInt(1, kind);
    return collect<Product>(m_db, m_path, stmt, readProduct);
}

Result<std::optional<Product>> MasterDb::product(int kind, std::string_view code) const {
    Statement stmt;
    const std::string sql = std::string(kProductColumns) +
                            R"(WHERE "種類番号" = ? AND "製品番号" = ? )"
                            R"(ORDER BY "種類番号", "製品番号" LIMIT 1)";
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    stmt.bindInt(1, kind);
    stmt.bindText(2, code);
    return first(collect<Product>(m_db, m_path, stmt, readProduct));
}

Result<std::vector<StockItem>> MasterDb::stockItems(int kind) const {
    Statement stmt;
    const std::string sql =
        std::string(kStockColumns) + R"(WHERE "種類番号" = ?)" + std::string(kStockOrder);
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    stmt.bindInt(1, kind);
    return collect<StockItem>(m_db, m_path, stmt, readStockItem);
}

Result<std::optional<StockItem>> MasterDb::stockItem(int kind, std::string_view code,
                                                     std::string_view marking) const {
    Statement stmt;
    const std::string sql = std::string(kStockColumns) +
                            R"(WHERE "種類番号" = ? AND "製品番号" = ? AND "割符" = ?)" +
                            std::string(kStockOrder) + " LIMIT 1";
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    stmt.bindInt(1, kind);
    stmt.bindText(2, code);
    stmt.bindText(3, marking);
    return first(collect<StockItem>(m_db, m_path, stmt, readStockItem));
}

Result<std::optional<StockItem>> MasterDb::stockItemByMarking(int kind,
                                                              std::string_view marking) const {
    Statement stmt;
    const std::string sql = std::string(kStockColumns) + R"(WHERE "種類番号" = ? AND "割符" = ?)" +
                            std::string(kStockOrder) + " LIMIT 1";
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    stmt.bindInt(1, kind);
    stmt.bindText(2, marking);
    return first(collect<StockItem>(m_db, m_path, stmt, readStockItem));
}

Result<std::vector<Fitting>> MasterDb::fittings(std::string_view code,
                                                const FittingFilter& filter) const {
    // The condition columns are fixed names of the table; their value is bound like the code.
    std::string sql = std::string(kFittingColumns) + R"(WHERE "製品番号" = ?)";
    // The placeholders are numbered as they appear: the code is 1 and the conditions follow from
    // 2. For DddVertical with load N24 and thickness All, the clause is "DDD_V" = ? AND "n24" = ?,
    // bound to the code, "1" and "1".
    int conditions = 0;
    for (const char* column :
         {wallColumn(filter.wall), thicknessColumn(filter.thickness), loadColumn(filter.load)}) {
        if (column != nullptr) {
            sql += " AND " + quoteIdentifier(column) + " = ?";
            ++conditions;
        }
    }
    sql += kFittingOrder;
    Statement stmt;
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    stmt.bindText(1, code);
    for (int i = 0; i < conditions; ++i)
        stmt.bindText(2 + i, "1");
    return collect<Fitting>(m_db, m_path, stmt, readFitting);
}

Result<std::optional<Fitting>> MasterDb::fitting(std::string_view code,
                                                 std::string_view marking) const {
    Statement stmt;
    const std::string sql = std::string(kFittingColumns) +
                            R"(WHERE "製品番号" = ? AND "割符" = ?)" + std::string(kFittingOrder) +
                            " LIMIT 1";
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    stmt.bindText(1, code);
    stmt.bindText(2, marking);
    return first(collect<Fitting>(m_db, m_path, stmt, readFitting));
}

Result<std::vector<CoatingType>> MasterDb::coatingTypes(int type) const {
    Statement stmt;
    // Rows with NO 0 are left out.
    if (auto error = prepareRead(m_db, m_path, stmt,
                                 R"(SELECT "タイプ", "NO", "製品名" FROM "パネル" )"
                                 R"(WHERE "タイプ" = ? AND "NO" <> 0 ORDER BY "タイプ", "NO")"))
        return fail(*error);
    stmt.bindInt(1, type);
    return collect<CoatingType>(m_db, m_path, stmt, [](const Statement& s) {
        return CoatingType{s.integer(0), s.integer(1), s.text(2)};
    });
}

Result<std::vector<Design>> MasterDb::designs() const {
    Statement stmt;
    if (auto error =
            prepareRead(m_db, m_path, stmt,
                        R"(SELECT "製品名", "①", "③", "④", "⑤" FROM "デザイン" ORDER BY "製品名")"))
        return fail(*error);
    return collect<Design>(m_db, m_path, stmt, [](const Statement& s) {
        return Design{s.text(0), s.integer(1), s.integer(2), s.integer(3), s.integer(4)};
    });
}

Result<std::vector<JointShape>> MasterDb::jointShapes() const {
    Statement stmt;
    const std::string sql = std::string(kJointShapeColumns) + R"(ORDER BY "目地形状")";
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    return collect<JointShape>(m_db, m_path, stmt, readJointShape);
}

Result<std::optional<JointShape>> MasterDb::jointShape(std::string_view joint) const {
    Statement stmt;
    const std::string sql =
        std::string(kJointShapeColumns) + R"(WHERE "目地形状" = ? ORDER BY "目地形状" LIMIT 1)";
    if (auto error = prepareRead(m_db, m_path, stmt, sql))
        return fail(*error);
    stmt.bindText(1, joint);
    return first(collect<JointShape>(m_db, m_path, stmt, readJointShape));
}

// SELECT * is used here, so the columns are whatever the file's table has, not a fixed list.
Result<MasterRows> MasterDb::jointCheck() const {
    return query("SELECT * FROM " + quoteIdentifier(kJointCheckTable) + " ORDER BY " +
                 quoteIdentifier(kJointCheckKey));
}

Result<std::vector<std::string>> MasterDb::jointCodesOfType(std::string_view jointType) const {
    auto table = jointCheck();
    if (!table)
        return fail(table.error());
    // Column names cannot be bound: pick the column from the table's own names.
    const std::string wanted = base::toUtf8(jointType);
    int index = -1;
    for (std::size_t i = 0; i < table->columns.size(); ++i) {
        // The key column is never taken. When several columns match, the last one wins because the
        // loop keeps overwriting index.
        if (table->columns[i] != kJointCheckKey &&
            equalsIgnoringAsciiCase(table->columns[i], wanted))
            index = static_cast<int>(i);
    }
    std::vector<std::string> codes;
    // An unknown type gives an empty list, not an error.
    if (index < 0)
        return codes;
    for (const auto& row : table->rows) {
        const std::string& code = row[static_cast<std::size_t>(index)];
        // Empty and all-whitespace cells are not codes and are skipped.
        if (!isBlank(code))
            codes.push_back(code);
    }
    return codes;
}

// The same rule that updateUnitPrices applies, so a text passing here is accepted there.
bool isPriceText(std::string_view text) {
    std::optional<std::int64_t> price;
    return parsePrice(text, price);
}

Result<MasterRows> MasterDb::unitPrices() const {
    return query(R"(SELECT * FROM "パネル単価 クエリー" ORDER BY "製品番号")");
}

Result<int> MasterDb::updateUnitPrices(std::string_view code, std::string_view priceA,
                                       std::string_view priceB, std::string_view priceC) {
    return updateUnitPrices({UnitPriceChange{std::string(code), std::string(priceA),
                                             std::string(priceB), std::string(priceC)}});
}

Result<int> MasterDb::updateUnitPrices(const std::vector<UnitPriceChange>& changes) {
    if (m_db == nullptr)
        return fail("マスタデータベースが開かれていません。");
    // Every price text is checked before any connection opens; one bad text fails the whole call
    // with nothing written.
    std::vector<std::array<std::optional<std::int64_t>, 3>> prices(changes.size());
    for (std::size_t n = 0; n < changes.size(); ++n) {
        const UnitPriceChange& c = changes[n];
        const std::array<std::string_view, 3> texts = {c.priceA, c.priceB, c.priceC};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!parsePrice(texts[i], prices[n][i]))
                return fail("単価は整数で指定してください: " + base::toUtf8(texts[i]));
        }
    }

    // The reading connection stays read-only; the update gets a connection of its own.
    sqlite3* db = nullptr;
    // m_path is the open database's file; this separate connection leaves the read-only one
    // untouched.
    if (sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return fail("マスタデータベース" + describe(m_path) + "に書き込めません: " + message);
    }
    // Waits up to 2000 ms for another connection's lock before a step fails as busy.
    sqlite3_busy_timeout(db, 2000);
    int changed = 0;
    std::string error;
    // All changes or none: one transaction, rolled back on the first failure.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        Statement stmt;
        if (stmt.prepare(db,
                         R"(UPDATE "パネル単価 クエリー" SET "品種Ａ" = ?, "品種Ｂ" = ?, )"
                         R"("品種Ｃ" = ? WHERE "製品番号" = ?)",
                         nullptr) != SQLITE_OK)
            error = sqlite3_errmsg(db);
        // Rows changed by the view's trigger count only in the connection's total.
        const int before = sqlite3_total_changes(db);
        for (std::size_t n = 0; n < changes.size() && error.empty(); ++n) {
            // The statement is reset and rebound for each change; an empty price binds NULL.
            sqlite3_reset(stmt.get());
            for (std::size_t i = 0; i < prices[n].size(); ++i) {
                const int index = static_cast<int>(i) + 1;
                prices[n][i] ? stmt.bindInt(index, *prices[n][i]) : stmt.bindNull(index);
            }
            stmt.bindText(4, changes[n].code);
            if (sqlite3_step(stmt.get()) != SQLITE_DONE)
                error = sqlite3_errmsg(db);
        }
        // The difference counts every row changed in this transaction, including rows changed
        // through the view's trigger; on failure the count is computed but not returned.
        changed = sqlite3_total_changes(db) - before;
        if (error.empty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            error = sqlite3_errmsg(db);
        // After a failed prepare, step or commit, the whole batch is undone.
        if (!error.empty())
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    if (!error.empty())
        return fail("マスタデータベース" + describe(m_path) + "に書き込めません: " + error);
    // This count is the number of rows changed, which may differ from the number of changes passed
    // in.
    return changed;
}

} // namespace tavel::project
