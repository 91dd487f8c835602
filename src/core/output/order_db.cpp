// The order database rows of a project and their writing into a copy of the template.
#include "output/order_db.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <system_error>

#include "base/atomic_file.h"
#include "base/numbers.h"
#include "base/progress.h"
#include "base/sjis.h"
#include "config/folders.h"
#include "output/compile.h"
#include "output/compile_text.h"
#include "output/print_compilation.h"
#include "project/factories.h"
#include "project/identifiers.h"

namespace tavel::output {

namespace fs = std::filesystem;
using project::PanelSizeRecord;
using project::PartRecord;

namespace {

std::string text(std::int64_t n) {
    return std::to_string(n);
}
// Thousandths as the shortest decimal text (540 → "0.54").
std::string thousandths(std::int64_t n) {
    return base::formatNumber(static_cast<double>(n) / 1000);
}

// Characters from a 1-based position, as the stored bytes count them.
std::string_view chars(std::string_view s, std::size_t from, std::size_t count) {
    // Positions past the end, or position 0, give an empty view, and substr clamps count at the
    // end. For example, chars("13:30", 4, 2) is "30" and chars("ab", 2, 5) is "b".
    if (from == 0 || from > s.size())
        return {};
    return s.substr(from - 1, count);
}

// Rounds half up to a whole number of thousandths. For example, 900 × 3000 mm² = 2,700,000 gives
// 2700, which thousandths shows as "2.7" m².
std::int64_t roundedPer1000(double x) {
    return base::roundHalfUpInt(x / 1000);
}

// Thirty column names, in the same order as the values pieceRow builds.
// detailColumns(DetailForm::Piece) and the merge into PB_MKJUD_TBL both rely on that order.
const std::string kPieceColumns[] = {"MJUCHUID", "MJUCHUDNO", "MGROUPNO",   "MDEMADO",  "JHABA1",
                                     "JHABA2",   "JNAGA1",    "STENKNKYRI", "JSU",      "BDRKJN",
                                     "BDRKHN",   "DFYOKOKJN", "DFYOKOKHN",  "ANCERKJN", "ANCERKHN",
                                     "TYPENO1",  "TYPENO2",   "SEIKAJYUN",  "FUKAJYUN", "JNAGA3",
                                     "JATU",     "M3PMAI",    "M2PMAI",     "MPMAI",    "JM3",
                                     "JM2",      "JM",        "MEJI",       "HAIKIN",   "WARIFU"};

// The row of a panel or corner piece: sizes and per-sheet measures worked out by the caller
// in litres and thousandths so the texts carry no binary noise.
struct PieceValues {
    std::string key, group, topBoard;
    // width2 is non-zero only for corner pieces, where it holds the second leg. supportSpan is
    // then 0.
    std::int32_t width = 0, width2 = 0, length = 0, supportSpan = 0, quantity = 0;
    std::array<std::int32_t, 6> borders{}; // border, pitch and anchor: reference, variable
    std::string type1, type2, positive, negative, fixed;
    std::int32_t thickness = 0;
    std::int64_t litres = 0, squareMillis = 0; // per sheet: m3 and m2 in thousandths
    std::string joint, reinforcement, marking;
};

// Values follow kPieceColumns position by position. The std::monostate in the MJUCHUDNO slot binds
// as SQL NULL in Database::run. Quantity is widened to 64 bits before the products. Example:
// quantity 4, litres 270 and length 3000 give JM3 "1.08", M3PMAI "0.27" and JM "12".
DetailRow pieceRow(const PieceValues& v) {
    const std::int64_t q = v.quantity;
    return {DetailForm::Piece,
            {v.key,
             std::monostate{},
             v.group,
             v.topBoard,
             text(v.width),
             text(v.width2),
             text(v.length),
             text(v.supportSpan),
             text(q),
             text(v.borders[0]),
             text(v.borders[1]),
             text(v.borders[2]),
             text(v.borders[3]),
             text(v.borders[4]),
             text(v.borders[5]),
             v.type1,
             v.type2,
             v.positive,
             v.negative,
             v.fixed,
             text(v.thickness),
             thousandths(v.litres),
             thousandths(v.squareMillis),
             thousandths(v.length),
             thousandths(q * v.litres),
             thousandths(q * v.squareMillis),
             thousandths(q * v.length),
             v.joint,
             v.reinforcement,
             v.marking}};
}

// The MJUCHUID of every row of a part: the project identifier combined with the part's order id
// through project::orderKey.
std::string partKey(const project::Project& project, const PartRecord& part) {
    return project::orderKey(project.provenance().identifier, part.orderId);
}

// Panels go through the print compilation of all panel parts: one row per panel size record
// with the marking code of its piece.
void addPanelRows(const project::Project& project, std::vector<DetailRow>& rows) {
    // Nothing watches this compilation, so its progress goes nowhere.
    base::NullProgress progress;
    const std::vector<PrintLine> lines =
        printCompilation(project, printCompilationParts(project, true, {}), progress);
    // The closing line after the last part carries nothing.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const CompiledLine& l = lines[i].line;
        std::string positive = l.positiveLoad;
        std::string fixed = l.fixedLoad;
        // Roof parts carry their fixed load where the others carry the positive load.
        if (!lines[i].partName().empty() && lines[i].partName()[0] == 'R')
            std::swap(positive, fixed);
        PieceValues v;
        v.key = project::orderKey(project.provenance().identifier, l.orderId);
        v.group = text(lines[i].rowNumber);
        // Only a piece kind that trims to "1" marks the top board.
        v.topBoard = trimmed(l.pieceKind) == "1" ? "1" : "0";
        v.width = l.width;
        v.width2 = 0;
        v.length = l.length;
        v.supportSpan = l.supportSpanOrWidth2;
        v.quantity = l.quantity;
        v.borders = {l.borderReference, l.borderVariable,  l.pitchReference,
                     l.pitchVariable,   l.anchorReference, l.anchorVariable};
        v.type1 = l.type1;
        v.type2 = l.type2;
        v.positive = positive;
        v.negative = l.negativeLoad;
        v.fixed = fixed;
        v.thickness = l.thickness;
        // Width × length × thickness in mm³ divided by 1e6 gives thousandths of a cubic metre,
        // rounded half up. For example, 900 × 3000 × 100 gives 270, shown as "0.27".
        v.litres = base::roundHalfUpInt(double(l.width) * l.length * l.thickness / 1e6);
        v.squareMillis = roundedPer1000(double(l.width) * l.length);
        v.joint = l.jointCode;
        // Panels always carry "ST". Corner rows leave reinforcement empty.
        v.reinforcement = "ST";
        v.marking = l.markingCode;
        rows.push_back(pieceRow(v));
    }
}

// One row per corner panel size record. Records whose owner part index is out of range are
// skipped.
void addCornerRows(const project::Project& project, std::vector<DetailRow>& rows) {
    const int category = project::kCornerCategory;
    for (const PanelSizeRecord& r : project.panelSizesOf(category)) {
        if (r.ownerPartIndex < 0 || r.ownerPartIndex >= project.partCount(category))
            continue;
        const PartRecord& part = project.part(category, r.ownerPartIndex);
        // A zero supportSpanOrWidth2 means both legs have the same width.
        const std::int32_t width2 = r.supportSpanOrWidth2 == 0 ? r.width : r.supportSpanOrWidth2;
        const std::int32_t n = base::lenientInt(chars(part.partName, 4, 2));
        char number[16];
        // The marking number counts on from the two digits at characters 4–5 of the part name,
        // zero-padded. For example, "03" with row 2 gives "04", appended to the first three
        // characters of the name.
        std::snprintf(number, sizeof number, "%02d", n - 1 + r.rowNumber);
        PieceValues v;
        v.key = partKey(project, part);
        v.group = text(r.rowNumber);
        v.topBoard = "0";
        v.width = r.width;
        v.width2 = width2;
        v.length = r.length;
        v.supportSpan = 0;
        v.quantity = r.quantity;
        v.borders = {r.borderReference, r.borderVariable,  r.pitchReference,
                     r.pitchVariable,   r.anchorReference, r.anchorVariable};
        v.type1 = part.type1;
        v.type2 = part.type2;
        // Corner loads come from the part's numbers as decimal text, not from compiled line
        // strings.
        v.positive = text(part.allowablePositiveLoad);
        v.negative = text(part.allowableNegativeLoad);
        v.fixed = text(part.fixedLoad);
        v.thickness = part.thickness;
        // Corner volume uses both leg widths and the length instead of the thickness. For example,
        // 100 × 100 × 3000 / 1e6 gives 30, shown as "0.03".
        v.litres = base::roundHalfUpInt(double(r.width) * width2 * r.length / 1e6);
        // Corner area is the two legs' area: (100 + 100) × 3000 / 1000 gives 600, shown as "0.6".
        v.squareMillis = roundedPer1000(double(r.width + width2) * r.length);
        v.joint = r.jointCode;
        v.marking = std::string(chars(part.partName, 1, 3)) + number;
        rows.push_back(pieceRow(v));
    }
}

// Light panels (stock kind 2) and boards (kind 4): sizes from the first "常備品" row of the
// marking code; a code the master does not know gives empty texts and zeros.
base::Status addStockRows(const project::Project& project, int category, int stockKind,
                          const project::MasterDb* master, std::vector<DetailRow>& rows) {
    const auto records = project.categoryDataOf(category);
    // A block repeats few marking codes many times: each is looked up once.
    std::map<std::string, project::StockItem> known;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const project::CategoryDataRecord& item = records[i];
        if (item.quantity == 0 || item.ownerPartIndex < 0 ||
            item.ownerPartIndex >= project.partCount(category))
            continue;
        // The cache is keyed by marking code. A code missing from the master, or a master that is
        // absent or closed, caches a default StockItem, so its fields stay empty or zero.
        auto at = known.find(item.markingCode);
        if (at == known.end()) {
            project::StockItem row;
            if (master && master->isOpen()) {
                auto found = master->stockItemByMarking(stockKind, item.markingCode);
                // A lookup error, as opposed to an unknown code, aborts the whole build with the
                // master's message.
                if (!found)
                    return base::fail(found.error());
                row = found->value_or(project::StockItem{});
            }
            at = known.emplace(item.markingCode, row).first;
        }
        const project::StockItem& stock = at->second;
        const double q = item.quantity;
        // The fifteen values follow detailColumns(DetailForm::Stock). The group number is the
        // 1-based index in the full record list, so skipped records still use up numbers. The area
        // is rounded to thousandths, e.g. length 1820, width1 910, quantity 3 gives 4.969. The
        // length in metres is 1820 × 3 / 1000 = 5.46.
        rows.push_back(
            {DetailForm::Stock,
             {partKey(project, project.part(category, item.ownerPartIndex)), std::monostate{},
              text(static_cast<std::int64_t>(i) + 1), item.markingCode, text(item.quantity),
              text(stock.thickness), text(stock.width1), text(stock.width2), text(stock.length),
              stock.joint, stock.volume * q,
              static_cast<double>(roundedPer1000(double(stock.length) * stock.width1 * q)) / 1000,
              double(stock.length) * q / 1000, stock.volume, stock.type}});
    }
    return {};
}

// Fittings take only the key, a NULL detail number, the 1-based record index, the marking code and
// the quantity. Zero-quantity records and records with an out-of-range owner are skipped.
void addFittingRows(const project::Project& project, std::vector<DetailRow>& rows) {
    const int category = project::kFittingsCategory;
    const auto records = project.categoryDataOf(category);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const project::CategoryDataRecord& item = records[i];
        if (item.quantity == 0 || item.ownerPartIndex < 0 ||
            item.ownerPartIndex >= project.partCount(category))
            continue;
        rows.push_back(
            {DetailForm::Item,
             {partKey(project, project.part(category, item.ownerPartIndex)), std::monostate{},
              text(static_cast<std::int64_t>(i) + 1), item.markingCode, text(item.quantity)}});
    }
}

// Keeps characters 1–2 and 4–5 and drops the third, so "13:30" gives "1330". An empty time
// defaults to "0900".
std::string timeOfDelivery(std::string_view time) {
    if (time.empty())
        return "0900";
    return std::string(chars(time, 1, 2)) + std::string(chars(time, 4, 2));
}

// Produces the "YYYY-MM-DD hh:mm:ss" text stored as MINPUTDATE_MC7.
std::string timestamp(const base::DateTime& t) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return s;
}

// Twenty-seven values in partColumns order. Part texts are passed as stored, except the nickname,
// which is converted to UTF-8.
std::vector<std::string> partRow(const project::Project& project, int category,
                                 const PartRecord& part, const base::DateTime& now) {
    // Light panel and board parts report a fixed thickness of 50 and 35 instead of the part's own.
    std::string thickness = text(part.thickness);
    if (category == project::kLightPanelCategory)
        thickness = "50";
    else if (category == project::kBoardCategory)
        thickness = "35";
    // Only panel and corner parts with sortFlag 0 are marked "1". Every other case is "0".
    const bool sorted =
        (category == project::kPanelCategory || category == project::kCornerCategory) &&
        part.sortFlag == 0;
    return {partKey(project, part),
            project.provenance().identifier,
            text(category),
            text(part.sendCount),
            part.partName,
            sentProductCode(part),
            part.deliveryDate.empty() ? "20100101" : "20" + part.deliveryDate,
            timeOfDelivery(part.deliveryTime),
            project.header().buildingHeight,
            part.mountingHeight,
            part.projectCondition,
            text(part.bareSurface),
            std::string(chars(part.unloadingBatten, 1, 1)),
            std::string(chars(part.unloadingBatten, 2, 1)),
            text(part.fixedLoad),
            text(part.allowablePositiveLoad),
            text(part.allowableNegativeLoad),
            part.type1,
            part.type2,
            thickness,
            part.reversal,
            vehicleCode(part.truckClassFlatBed, part.truckClassOther),
            base::toUtf8(part.nickname),
            part.condition,
            sorted ? "1" : "0",
            timestamp(now),
            part.multipleUnloading};
}

// Column and value pairs for the single UPDATE of BUKEN_TBL. CP932 texts are converted to UTF-8.
// Without a dealer record, all four dealer columns are empty, and "mail" is always empty.
std::vector<std::pair<std::string, std::string>> headerValues(const project::Project& project,
                                                              const OrderDbSource& source) {
    const project::ProjectHeader& h = project.header();
    const DealerRecord dealer = source.dealer.value_or(DealerRecord{});
    auto u = [](std::string_view cp932) { return base::toUtf8(cp932); };
    return {{"SakuseiSoftC", "KVJ"},
            {"SakuseiVersion", source.programVersion},
            {"BukenID", u(project.provenance().identifier)},
            {"KojoC", project::factoryCode(h.factoryName)},
            {"DairitenC", u(dealer.dealerCode)},
            {"JigoC", u(dealer.officeCode)},
            {"DairiName", u(dealer.name)},
            {"ToriName", u(dealer.storeName)},
            {"Teisyutsu", submissionTimestamp(h.submissionDate)},
            {"BukenNo", u(h.projectNumber)},
            {"Sakuseisya", u(h.author)},
            {"Bukenmei", u(h.projectName)},
            {"BukenKana", u(h.projectNameReading)},
            {"Basyo", u(h.deliveryPlace)},
            {"KijyunVo", u(h.baseWindSpeed)},
            {"Tel", u(h.telephone)},
            {"YubinC", u(h.postalCode)},
            {"Sekei", u(h.designerName)},
            {"Moto", u(h.contractorName)},
            {"Kojiten", u(h.builderName)},
            {"SekeiC", u(h.designerCode)},
            {"MotoC", u(h.contractorCode)},
            {"KojitenC", u(h.builderCode)},
            {"Tantosya", u(h.personInCharge)},
            {"TantosyaKana", u(h.personInChargeReading)},
            {"FaxC", u(h.faxCode)},
            {"Kozo", u(h.structureCode)},
            {"Yoto", u(h.useCode)},
            {"Taika", u(h.fireResistance)},
            {"Takasa", u(h.buildingHeight)},
            {"Sodokubun", u(h.surfaceRoughness)},
            {"KajyuKeisan", u(h.autoLoadCalculation)},
            {"mail", ""}};
}

} // namespace

// writeRows prepares one statement per form by casting 0..2 to DetailForm and picks it by the
// row's form value. Piece, Stock and Item must therefore keep the values 0, 1 and 2, in the order
// of its placeholder lists. Any form outside the switch returns the item list.
const std::vector<std::string>& detailColumns(DetailForm form) {
    static const std::vector<std::string> piece(std::begin(kPieceColumns), std::end(kPieceColumns));
    static const std::vector<std::string> stock = {
        "MJUCHUID", "MJUCHUDNO", "MGROUPNO", "WARIFU", "JSU", "JATU",   "JHABA1", "JHABA2",
        "JNAGA1",   "MEJI",      "JM3",      "JM2",    "JM",  "M3PMAI", "TYPENO1"};
    static const std::vector<std::string> item = {"MJUCHUID", "MJUCHUDNO", "MGROUPNO", "WARIFU",
                                                  "JSU"};
    switch (form) {
    case DetailForm::Piece:
        return piece;
    case DetailForm::Stock:
        return stock;
    case DetailForm::Item:
        break;
    }
    return item;
}

// The order must match the values of partRow one for one.
const std::vector<std::string>& partColumns() {
    static const std::vector<std::string> columns = {
        "MJUCHUID_MC7",   "MBUKENID_MC7",  "MBUNRUI_MC7",    "MSOSHINKAI_MC7", "MSWARIFU_MC7",
        "SEIHINNO_MC7",   "KIBONYUBI_MC7", "NOUNYUTIME_MC7", "TATEKAISU_MC7",  "TATEMENSEK_MC7",
        "BUKENJYOKN_MC7", "SOJINO_MC7",    "CANSSKKBN_MC7",  "SANGINO_MC7",    "MSKAJYUN_MC7",
        "MSEIKAJYUN_MC7", "MFUKAJYUN_MC7", "MTYPENO1_MC7",   "MTYPENO2_MC7",   "MJATU_MC7",
        "HANTENNO_MC7",   "SHASHUNO_MC7",  "MAISYOU_MC7",    "SHOUHINNO_MC7",  "MSORT_MC7",
        "MINPUTDATE_MC7", "FUKUORSINO_MC7"};
    return columns;
}

// Appending "010101" fills a missing month, day or century. For example, "2412" becomes
// "2412010101", then "202412010101", giving "2024/12/01 00:00:00". An eight-digit "20241209" gives
// "2024/12/09 00:00:00".
std::string submissionTimestamp(std::string_view date) {
    std::string d = std::string(date) + "010101";
    // A stored yymmdd of the 2020s also begins with "20": only a date that already carries its
    // century (eight digits) is taken as it is.
    if (!(date.size() >= 8 && date.substr(0, 2) == "20"))
        d = "20" + d;
    return d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2) + " 00:00:00";
}

// A flat-bed class that parses as 1 or more wins, e.g. "4" gives "14". Otherwise "2" is put before
// the other class, e.g. "3" gives "23". A bare "2", with no other class, becomes "111".
std::string vehicleCode(std::string_view flatBed, std::string_view other) {
    std::int64_t n = 0;
    std::string code = base::parseInt(flatBed, n) && n >= 1 ? "1" + std::string(flatBed)
                                                            : "2" + std::string(other);
    return code == "2" ? "111" : code;
}

// The product rule also rewrites a name. Here a throwaway name is passed and only the code is
// kept. The loads are given as decimal text.
std::string sentProductCode(const PartRecord& part) {
    std::string name;
    std::string code = part.productCode;
    applyProductRule(name, code, part.thickness, text(part.allowablePositiveLoad),
                     text(part.allowableNegativeLoad));
    return code;
}

// Detail rows come in this order: panels, light panels, boards, corners, fittings. Part rows
// follow category by category. A stock lookup error returns before any part rows are built.
base::Result<OrderDbRows> orderDbRows(const project::Project& project,
                                      const OrderDbSource& source) {
    OrderDbRows rows;
    rows.header = headerValues(project, source);
    addPanelRows(project, rows.details);
    if (auto s =
            addStockRows(project, project::kLightPanelCategory, 2, source.master, rows.details);
        !s)
        return base::fail(s.error());
    if (auto s = addStockRows(project, project::kBoardCategory, 4, source.master, rows.details); !s)
        return base::fail(s.error());
    addCornerRows(project, rows.details);
    addFittingRows(project, rows.details);
    for (int category = 0; category < project::kStoredCategoryCount; ++category)
        for (int i = 0; i < project.partCount(category); ++i)
            rows.parts.push_back(partRow(project, category, project.part(category, i), source.now));
    return rows;
}

namespace {

// One connection to the copy being filled; every failure carries SQLite's message.
class Database {
public:
    // SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE, so the file must already exist (the
    // template copy). On failure, the handle, if any, still yields the message and is closed by
    // the destructor.
    explicit Database(const fs::path& path) {
        if (sqlite3_open_v2(path.string().c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            m_error = message();
    }
    // Statements are finalized before the close. sqlite3_close refuses to close a connection with
    // live statements.
    ~Database() {
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& openError() const { return m_error; }
    std::string message() const { return m_db ? sqlite3_errmsg(m_db) : "out of memory"; }

    base::Status exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            return base::fail(message());
        return {};
    }
    // The statement stays owned by the Database until destruction, so callers never finalize it.
    base::Result<sqlite3_stmt*> prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return base::fail(message());
        m_statements.push_back(s);
        return s;
    }
    // Resetting first lets one prepared statement be run once per row. SQLITE_STATIC means the
    // bound strings are not copied: the values vector must stay alive until the step has finished,
    // which holds here because binding and stepping happen in one call.
    base::Status run(sqlite3_stmt* s, const std::vector<SqlValue>& values) {
        sqlite3_reset(s);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            if (const auto* t = std::get_if<std::string>(&values[i]))
                sqlite3_bind_text(s, at, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
            else if (const auto* d = std::get_if<double>(&values[i]))
                sqlite3_bind_double(s, at, *d);
            else
                sqlite3_bind_null(s, at);
        }
        // Only SQLITE_DONE counts as success, so a statement that returns a row is treated as a
        // failure.
        if (sqlite3_step(s) != SQLITE_DONE)
            return base::fail(message());
        return {};
    }

    // BEGIN, the work, COMMIT; ROLLBACK when the work fails.
    template <typename Work> base::Status transaction(Work work) {
        if (auto s = exec("BEGIN TRANSACTION"); !s)
            return s;
        base::Status done = work();
        if (done)
            done = exec("COMMIT");
        if (!done)
            (void)exec("ROLLBACK"); // the error that led here is the one reported
        return done;
    }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    std::string m_error;
};

// Each name gets the suffix: {"A", "B"} with "_MC8" gives "A_MC8, B_MC8".
std::string joined(const std::vector<std::string>& names, std::string_view suffix = "") {
    std::string s;
    for (const auto& n : names)
        s += (s.empty() ? "" : ", ") + n + std::string(suffix);
    return s;
}

std::string insertSql(const std::string& table, const std::vector<std::string>& columns,
                      const std::vector<std::string>& placeholders) {
    return "INSERT INTO " + table + "(" + joined(columns) + ") VALUES(" + joined(placeholders) +
           ");";
}

std::vector<std::string> placeholders(std::size_t n) {
    return std::vector<std::string>(n, "?");
}

// Four transactions, each committed on its own, in this order: the header row with ID 1, all
// detail rows, all part rows, then the merged lines and the part totals. If a later one fails,
// earlier commits stay in the temporary copy, which writeOrderDb then deletes.
base::Status writeRows(Database& db, const OrderDbRows& rows) {
    if (auto s = db.transaction([&]() -> base::Status {
            std::string sql = "UPDATE BUKEN_TBL SET ";
            std::vector<SqlValue> values;
            for (const auto& [column, value] : rows.header) {
                sql += (values.empty() ? "" : ", ") + column + " = ?";
                values.emplace_back(value);
            }
            auto st = db.prepare(sql + " WHERE ID=1;");
            return st ? db.run(*st, values) : base::fail(st.error());
        });
        !s)
        return s;

    if (auto s = db.transaction([&]() -> base::Status {
            // In the stock form, positions 11–14 (JM3, JM2, JM, M3PMAI) are rounded to three
            // decimals by SQLite. The other positions are bound as given.
            std::vector<std::string> stockPlaces = placeholders(10);
            for (int i = 0; i < 4; ++i)
                stockPlaces.push_back("ROUND(?,3)");
            stockPlaces.push_back("?");
            sqlite3_stmt* statements[3] = {};
            const std::vector<std::string> places[3] = {
                placeholders(detailColumns(DetailForm::Piece).size()), stockPlaces,
                placeholders(detailColumns(DetailForm::Item).size())};
            for (int f = 0; f < 3; ++f) {
                auto st = db.prepare(
                    insertSql("MJUCHUD_TBL", detailColumns(static_cast<DetailForm>(f)), places[f]));
                if (!st)
                    return base::fail(st.error());
                statements[f] = *st;
            }
            // The statement is picked by the row's form, so mixed forms can be inserted in one
            // pass.
            for (const DetailRow& row : rows.details)
                if (auto r = db.run(statements[static_cast<int>(row.form)], row.values); !r)
                    return r;
            return {};
        });
        !s)
        return s;

    if (auto s = db.transaction([&]() -> base::Status {
            auto st = db.prepare(
                insertSql("PB_MKJUH_TBL", partColumns(), placeholders(partColumns().size())));
            if (!st)
                return base::fail(st.error());
            std::vector<SqlValue> values;
            for (const auto& part : rows.parts) {
                // Each part's strings become text bindings, reusing one vector across rows.
                values.assign(part.begin(), part.end());
                if (auto r = db.run(*st, values); !r)
                    return r;
            }
            return {};
        });
        !s)
        return s;

    // Detail rows of all forms are merged per order key and marking code. Quantities and rounded
    // totals are summed, and the smallest detail and group numbers are kept. Other columns come
    // from whichever row SQLite picks in the group, so rows merged this way must agree on them.
    return db.transaction([&]() -> base::Status {
        const auto& columns = detailColumns(DetailForm::Piece);
        std::vector<std::string> selected;
        for (const auto& c : columns) {
            if (c == "MJUCHUDNO" || c == "MGROUPNO")
                selected.push_back("MIN(" + c + ")");
            else if (c == "JSU")
                selected.push_back("SUM(JSU)");
            else if (c == "JM3" || c == "JM2" || c == "JM")
                selected.push_back("ROUND(SUM(" + c + "),3)");
            else
                selected.push_back(c);
        }
        const std::string merge = "INSERT INTO PB_MKJUD_TBL(" + joined(columns, "_MC8") +
                                  ")SELECT " + joined(selected) +
                                  " FROM MJUCHUD_TBL GROUP BY MJUCHUID,WARIFU ORDER BY WARIFU";
        if (auto r = db.exec(merge.c_str()); !r)
            return r;
        // Each part gets its total quantity, m³ and m² from its detail rows. Parts with no detail
        // rows are left unchanged by the WHERE clause.
        return db.exec(" UPDATE PB_MKJUH_TBL SET KJGOKEISU_MC7 = ( SELECT SUM(JSU) FROM MJUCHUD_TBL"
                       " WHERE MJUCHUID = MJUCHUID_MC7 ),"
                       " KJGOKEIM3_MC7 = ( SELECT ROUND(SUM(JM3),3) FROM MJUCHUD_TBL"
                       " WHERE MJUCHUID = MJUCHUID_MC7 ),"
                       " KJGOKEIM2_MC7 = ( SELECT ROUND(SUM(JM2),3) FROM MJUCHUD_TBL"
                       " WHERE MJUCHUID = MJUCHUID_MC7 )"
                       " WHERE MJUCHUID_MC7 IN ( SELECT MJUCHUID FROM MJUCHUD_TBL )");
    });
}

// Flushes the finished copy to disk before the rename, since the copy was written with
// synchronous=OFF.
bool syncFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Escapes only &, < and >. The text goes between element tags, so quotes need no escaping there.
std::string xmlEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace

// The template is copied to target.tmp, filled, closed, synced and renamed over the target. Any
// failure removes the temporary file and reports one message with a common prefix. The target is
// therefore either the old file or a complete new one.
base::Status writeOrderDb(const fs::path& templateFile, const fs::path& target,
                          const OrderDbRows& rows) {
    const fs::path temporary = target.string() + ".tmp";
    std::error_code ec;
    if (!fs::is_regular_file(templateFile, ec))
        return base::fail("注文データベースの雛形がありません: " + templateFile.string());
    fs::copy_file(templateFile, temporary, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return base::fail(temporary.string() + ": " + ec.message());
    base::Status written;
    {
        Database db(temporary);
        if (!db.openError().empty())
            written = base::fail(db.openError());
        // The copy is private until it is renamed: no journal file and no sync per commit,
        // one sync before the rename instead.
        else if (written = db.exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;"); written)
            written = writeRows(db, rows);
    }
    // errno still holds the failure of open or fsync inside syncFile.
    if (written && !syncFile(temporary))
        written = base::fail(temporary.string() + ": " + std::generic_category().message(errno));
    if (written) {
        fs::rename(temporary, target, ec);
        if (ec)
            written = base::fail(target.string() + ": " + ec.message());
    }
    if (!written) {
        fs::remove(temporary, ec);
        return base::fail("注文データベースを作成できません: " + written.error());
    }
    return {};
}

// The path is written as given, in XML element text, with CR LF line ends.
std::string manifestText(const fs::path& orderDb) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root>\r\n    <File>" +
           xmlEscaped(orderDb.string()) + "</File>\r\n</root>\r\n";
}

base::Status writeManifest(const fs::path& perUserFolder, const fs::path& orderDb) {
    return base::writeFileAtomic(perUserFolder / config::kManifestFileName, manifestText(orderDb));
}

// Trailing slashes are stripped so the file sits next to the folder: "/data/p1/" gives
// "/data/p1.KVL". A lone "/" is kept.
fs::path orderDbPath(const fs::path& projectFolder) {
    std::string folder = projectFolder.string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + ".KVL";
}

// Empty order ids are filled first, which changes the project, so every row gets a key. The
// manifest is written even when the database failed; a database error is reported ahead of a
// manifest error.
base::Status rebuildOrderDb(project::Project& project, const fs::path& projectFolder,
                            const RebuildContext& context) {
    project::fillEmptyOrderIds(project, context.clock.now());
    OrderDbSource source{context.programVersion, readProjectDealer(projectFolder), context.master,
                         context.clock.now()};
    const fs::path target = orderDbPath(projectFolder);
    base::Status written;
    if (auto rows = orderDbRows(project, source); !rows)
        written = base::fail(rows.error());
    else
        written = writeOrderDb(context.programFolder / kOrderDbTemplateName, target, *rows);
    std::error_code ec;
    fs::create_directories(context.perUserFolder, ec);
    if (auto m = writeManifest(context.perUserFolder, target); !m && written)
        return m;
    return written;
}

} // namespace tavel::output
