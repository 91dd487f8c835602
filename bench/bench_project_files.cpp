// Loading and saving a project filled to capacity: 200 parts in each of categories 0-6 and
// 2000 records in each size block (no order database).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/clock.h"
#include "base/sjis.h"
#include "project/archive.h"
#include "project/project_files.h"

using namespace tavel::project;
namespace fs = std::filesystem;

namespace {

// The fixed machine address that every ProjectFiles in these benchmarks returns through its
// address callback.
const MachineAddress kAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

// Fills every stored category with kMaxParts parts that differ only in name. It then fills every
// panel size block and every category data block with kMaxSizeRecords records each. The results of
// the add calls are ignored.
void fillToCapacity(Project& project) {
    project.header().projectName = tavel::base::sj("ベンチマーク邸");
    project.header().factoryName = tavel::base::sj("ナギ");
    for (int c = 0; c < kStoredCategoryCount; ++c)
        for (int i = 0; i < kMaxParts; ++i) {
            PartRecord p;
            // For example, i = 5 gives "V1005".
            p.partName = "V" + std::to_string(1000 + i);
            p.deliveryDate = "261209";
            p.deliveryTime = "10:30";
            p.productCode = "001-0120";
            p.productName = tavel::base::sj("外壁パネル　厚120");
            p.nickname = tavel::base::sj("北面");
            // Every part in every category gets the same order ID.
            p.orderId = "+c9c75";
            p.thickness = 120;
            p.allowablePositiveLoad = 1600;
            p.rules.maxLength = 6000;
            p.rules.reinforcement = "ST";
            p.rules.jointType = "T2";
            (void)project.addPart(c, p);
        }
    for (int c : kPanelSizeBlockCategories)
        for (int i = 0; i < kMaxSizeRecords; ++i) {
            PanelSizeRecord s;
            s.width = 600;
            // 3000 + i makes each record's length unique within its block.
            s.length = 3000 + i;
            s.quantity = 2;
            // Records go round-robin over the parts, and the row number counts the rounds. With
            // 200 parts, record 450 goes to part 50 as row 3.
            s.ownerPartIndex = i % kMaxParts;
            s.rowNumber = i / kMaxParts + 1;
            s.jointCode = "T2";
            (void)project.appendPanelSize(c, s);
        }
    for (int c : kCategoryDataBlockCategories)
        for (int i = 0; i < kMaxSizeRecords; ++i) {
            CategoryDataRecord d;
            d.productCode = "007-0001";
            // Marking codes run K0, K1, and so on, so each record in a block differs.
            d.markingCode = "K" + std::to_string(i);
            d.productName = tavel::base::sj("取付金物");
            d.ownerPartIndex = i % kMaxParts;
            d.quantity = 4;
            (void)project.appendCategoryData(c, d);
        }
}

// A fresh temporary folder for each benchmark, removed with all its contents when the benchmark
// function returns.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tavel-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// Saving the project: Bui.dat, PeltaID.Dat, Pelta.dat and PanelCona.dat, flushed to disk.
void BM_SaveFullProject(benchmark::State& state) {
    Folder folder;
    tavel::base::SystemClock clock;
    // The clock here is the system clock, not a fake one. The callback always yields kAddress.
    ProjectFiles files(clock, "1.0.0.0", [] { return std::optional<MachineAddress>(kAddress); });
    Project project;
    fillToCapacity(project);
    for (auto _ : state) {
        // Every iteration saves into the same folder.
        if (!files.saveProject(project, folder.path).ok())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullProject)->Unit(benchmark::kMillisecond);

// Saving the header (BukenData.dat, SortChk.Dat) as well, as save as does.
void BM_SaveFullProjectAndHeader(benchmark::State& state) {
    Folder folder;
    tavel::base::SystemClock clock;
    ProjectFiles files(clock, "1.0.0.0", [] { return std::optional<MachineAddress>(kAddress); });
    Project project;
    fillToCapacity(project);
    for (auto _ : state) {
        // The || stops at the first failure, so a failed header save skips the project save in
        // that iteration.
        if (!files.saveHeader(project, folder.path).ok() ||
            !files.saveProject(project, folder.path).ok())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullProjectAndHeader)->Unit(benchmark::kMillisecond);

void BM_LoadFullProject(benchmark::State& state) {
    Folder folder;
    tavel::base::SystemClock clock;
    ProjectFiles files(clock, "1.0.0.0", [] { return std::optional<MachineAddress>(kAddress); });
    {
        Project project;
        fillToCapacity(project);
        if (!files.saveHeader(project, folder.path).ok() ||
            !files.saveProject(project, folder.path).ok()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    // The same Project object is loaded into on every iteration.
    Project project;
    for (auto _ : state) {
        if (!files.loadProject(project, folder.path, 0).ok())
            state.SkipWithError("load failed");
    }
    // The check runs after the timed loop, on the last load only, and looks at category 6 alone.
    if (project.partCount(6) != kMaxParts || project.sizeCount(6) != kMaxSizeRecords)
        state.SkipWithError("not loaded in full");
}
BENCHMARK(BM_LoadFullProject)->Unit(benchmark::kMillisecond);

// Packing the saved files of the full project into an -lh5- archive.
void BM_PackFullProject(benchmark::State& state) {
    Folder folder;
    tavel::base::SystemClock clock;
    ProjectFiles files(clock, "1.0.0.0", [] { return std::optional<MachineAddress>(kAddress); });
    Project project;
    fillToCapacity(project);
    // The files are saved once before the loop, so only packing is timed.
    if (!files.saveHeader(project, folder.path).ok() ||
        !files.saveProject(project, folder.path).ok()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        // The archive path lies inside the folder being packed.
        if (!packProject(folder.path, folder.path / "bench.lzh").ok())
            state.SkipWithError("pack failed");
    }
    // Reports the size of the last archive written as a counter.
    state.counters["archive_bytes"] = static_cast<double>(fs::file_size(folder.path / "bench.lzh"));
}
BENCHMARK(BM_PackFullProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
