// The order database of a project filled to capacity (200 parts in each of categories 0-6,
// 2000 records in each size block): the rebuild of a save against inserting the same rows into
// the same tables with prepared statements in one transaction, and a full save with the rebuild.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/sjis.h"
#include "config/folders.h"
#include "output/order_db.h"
#include "project/factories.h"
#include "project/master_db.h"
#include "project/project_files.h"

using namespace tavel;
using namespace tavel::project;
namespace fs = std::filesystem;

namespace {

const MachineAddress kAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

void fillToCapacity(Project& project) {
    project.header().projectName = base::sj("ベンチマーク邸");
    project.header().factoryName = factoryName(1);
    project.provenance().identifier = "001A2B-3C4D5E-pq7a9b";
    for (int c = 0; c < kStoredCategoryCount; ++c)
        for (int i = 0; i < kMaxParts; ++i) {
            PartRecord p;
            p.partName = (c == kPanelCategory ? "A" : "C") + std::to_string(1000 + i);
            p.deliveryDate = "261209";
            p.deliveryTime = "10:30";
            p.productCode = "0011";
            p.productName = base::sj("外壁パネル　厚100");
            p.nickname = base::sj("北面");
            p.orderId = "o" + std::to_string(c * 1000 + i);
            p.thickness = 100;
            p.allowablePositiveLoad = 1600;
            p.truckClassOther = "04";
            (void)project.addPart(c, p);
        }
    for (int c : kPanelSizeBlockCategories)
        for (int i = 0; i < kMaxSizeRecords; ++i) {
            PanelSizeRecord s;
            s.width = 600;
            s.length = 3000 + (i / kMaxParts) * 100;
            s.quantity = 2;
            s.ownerPartIndex = i % kMaxParts;
            s.rowNumber = i / kMaxParts + 1;
            s.jointCode = "TT";
            (void)project.appendPanelSize(c, s);
        }
    for (int c : kCategoryDataBlockCategories)
        for (int i = 0; i < kMaxSizeRecords; ++i) {
            CategoryDataRecord d;
            d.productCode = "0101";
            d.markingCode = "LA182";
            d.ownerPartIndex = i % kMaxParts;
            d.quantity = 4;
            (void)project.appendCategoryData(c, d);
        }
}

// The program folder of the build (order.db, the master): TAVEL_PROGRAM_DIR, else bin beside
// the folder of the benchmarks.
fs::path programFolder() {
    fs::path p = config::programFolder();
    if (!fs::exists(p / "order.db"))
        p = p.parent_path() / "bin";
    return p;
}

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tavel-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        fs::create_directories(path / "data" / "bench");
    }
    ~Folder() { fs::remove_all(path); }
    fs::path project() const { return path / "data" / "bench"; }
    fs::path path;
};

struct Setup {
    Setup() {
        fillToCapacity(project);
        (void)master.open(programFolder(), 1, 1);
    }
    output::RebuildContext context(const Folder& f) {
        return {programFolder(), f.path, "1.0.0.0", master.isOpen() ? &master : nullptr, clock};
    }
    Project project;
    MasterDb master;
    base::SystemClock clock;
};

void BM_RebuildOrderDb(benchmark::State& state) {
    Folder folder;
    Setup s;
    for (auto _ : state)
        if (!output::rebuildOrderDb(s.project, folder.project(), s.context(folder)).ok())
            state.SkipWithError("rebuild failed");
}
BENCHMARK(BM_RebuildOrderDb)->Unit(benchmark::kMillisecond);

using Table = std::vector<std::vector<std::string>>;

// The rows of a table as texts, and a statement that inserts them again.
struct Copied {
    std::string insert;
    Table rows;
};

Copied copyTable(sqlite3* db, const std::string& table) {
    Copied c;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table).c_str(), -1, &s, nullptr);
    std::string columns, places;
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
        columns += (i ? "," : "") + std::string(sqlite3_column_name(s, i));
        places += i ? ",?" : "?";
    }
    c.insert = "INSERT INTO " + table + "(" + columns + ") VALUES(" + places + ")";
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const auto* t = sqlite3_column_text(s, i);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        c.rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    return c;
}

// The baseline: the finished rows of a rebuild (header row, details, parts, merged rows)
// inserted into a fresh copy of the template in one transaction with prepared statements.
void BM_PlainPreparedInserts(benchmark::State& state) {
    Folder folder;
    Setup s;
    if (!output::rebuildOrderDb(s.project, folder.project(), s.context(folder)).ok()) {
        state.SkipWithError("rebuild failed");
        return;
    }
    std::vector<Copied> tables;
    sqlite3* built = nullptr;
    sqlite3_open(output::orderDbPath(folder.project()).c_str(), &built);
    for (const char* t : {"MJUCHUD_TBL", "PB_MKJUH_TBL", "PB_MKJUD_TBL", "BUKEN_TBL"})
        tables.push_back(copyTable(built, t));
    sqlite3_close(built);
    const fs::path target = folder.path / "plain.db";
    std::size_t rows = 0;
    for (auto _ : state) {
        fs::copy_file(programFolder() / "order.db", target, fs::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        sqlite3_open(target.c_str(), &db);
        sqlite3_exec(db, "DELETE FROM BUKEN_TBL; BEGIN", nullptr, nullptr, nullptr);
        rows = 0;
        for (const Copied& c : tables) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, c.insert.c_str(), -1, &st, nullptr);
            for (const auto& row : c.rows) {
                for (std::size_t i = 0; i < row.size(); ++i)
                    sqlite3_bind_text(st, static_cast<int>(i) + 1, row[i].data(),
                                      static_cast<int>(row[i].size()), SQLITE_STATIC);
                if (sqlite3_step(st) != SQLITE_DONE)
                    state.SkipWithError(sqlite3_errmsg(db));
                sqlite3_reset(st);
                ++rows;
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PlainPreparedInserts)->Unit(benchmark::kMillisecond);

// A save of the whole project as the save command runs it: header, the order database and
// manifest, then the part, category data and panel size files.
void BM_SaveFullProjectWithRebuild(benchmark::State& state) {
    Folder folder;
    Setup s;
    ProjectFiles files(s.clock, "1.0.0.0", [] { return std::optional<MachineAddress>(kAddress); });
    for (auto _ : state) {
        if (!files.saveHeader(s.project, folder.project()).ok() ||
            !output::rebuildOrderDb(s.project, folder.project(), s.context(folder)).ok() ||
            !files.saveProject(s.project, folder.project()).ok())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullProjectWithRebuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
