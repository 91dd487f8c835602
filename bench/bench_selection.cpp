// The panel type selection on the sample installation, as the part entry runs it on OK: every
// catalogue file and load table is read fresh, so each run pays the file reads.
//
// The program folder is TAVEL_PROGRAM_DIR, else build/bin beside this program's build/bench.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "base/sjis.h"
#include "partentry/panel_selection.h"

namespace {

namespace fs = std::filesystem;
using namespace tavel::partentry;

fs::path programDir() {
    if (const char* dir = std::getenv("TAVEL_PROGRAM_DIR"); dir && *dir)
        return dir;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

SelectionInput wall(const char* factory, const char* code, const char* thickness) {
    SelectionInput in;
    in.factoryName = tavel::base::toCp932(factory);
    in.partName = "V0001";
    in.productCode = code;
    in.thickness = thickness;
    in.projectCondition = "00";
    in.positive = "2100";
    in.negative = "1500";
    in.reversal = "01";
    return in;
}

void runSelection(benchmark::State& state, const SelectionInput& in) {
    const fs::path dir = programDir();
    if (!selectPanel(dir, in).ok()) {
        state.SkipWithError("the sample installation does not select this part");
        return;
    }
    for (auto _ : state) {
        Selection s = selectPanel(dir, in);
        PartDetails d = newPartDetails(dir, s, in, "0", {});
        benchmark::DoNotOptimize(d);
    }
}

// The first product of the table, a plain wall.
void BM_SelectPlainWall(benchmark::State& state) {
    runSelection(state, wall("アサギ", "0001", "100"));
}

// A product near the end of the largest panel type table, with a fashion lookup.
void BM_SelectPatternedWallLateInTable(benchmark::State& state) {
    SelectionInput in = wall("コハク", "0514", "150");
    in.fashionTypeName = tavel::base::toCp932("DW-02");
    runSelection(state, in);
}

// Roofs read three load tables.
void BM_SelectRoof(benchmark::State& state) {
    SelectionInput in = wall("ミヤビ", "0001", "150");
    in.partName = "R0001";
    in.positive = "0";
    in.negative = "1100";
    in.fixed = "2400";
    runSelection(state, in);
}

void BM_SelectImport(benchmark::State& state) {
    const fs::path dir = programDir();
    const std::string factory = tavel::base::toCp932("ツバキ");
    for (auto _ : state) {
        auto rules =
            selectPanelForImport(dir, factory, "0011", "H0001", "2100", "1500", "0", "125");
        benchmark::DoNotOptimize(rules);
    }
}

BENCHMARK(BM_SelectPlainWall)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectPatternedWallLateInTable)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectRoof)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectImport)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
