// Importing a drawing project of 200 wall parts with 2000 size records on the sample
// installation: the master rows, the order file, the selection of every part (each reading the
// catalogue afresh), the marks, and the merge through the two snapshot files.
//
// The program folder is TAVEL_PROGRAM_DIR, else build/bin beside this program's build/bench.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "../tools/drawing-sample/drawing_sample.h"
#include "base/sjis.h"
#include "import/import_command.h"
#include "project/master_db.h"

namespace {

namespace fs = std::filesystem;
using namespace tavel;

fs::path programDir() {
    if (const char* dir = std::getenv("TAVEL_PROGRAM_DIR"); dir && *dir)
        return dir;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

// A drawing data folder of its own, removed at the end.
struct LargeDrawing {
    fs::path folder;
    LargeDrawing() {
        std::string pattern = (fs::temp_directory_path() / "tavel-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        drawingsample::writeLargeProject(folder / "large", 200, 10);
    }
    ~LargeDrawing() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

import::ImportSelection selection(const LargeDrawing& drawing){import::ImportSelection s;
s.kind = import::ImportKind::Wall;
s.orderFileNumber = 1;
s.drawingProject = drawing.folder / "large";
s.projectFolderName = "large";
return s;
} // namespace

void BM_ImportLargeProject(benchmark::State& state) {
    const LargeDrawing drawing;
    const fs::path dir = programDir();
    const std::string factory = base::toCp932("アサギ");
    for (auto _ : state) {
        project::MasterDb master;
        if (auto s = master.open(dir, 1, 1); !s) {
            state.SkipWithError(s.error().c_str());
            return;
        }
        auto rows = import::readImportMaster(master);
        auto p = import::importedProject(selection(drawing), factory, {dir, *rows}, "/data/", 1);
        if (!p || p->sizeCount(0) != 2000 || p->partCount(0) != 200) {
            state.SkipWithError("the large drawing project was not imported whole");
            return;
        }
        benchmark::DoNotOptimize(p->part(0, 199).status);
    }
}
BENCHMARK(BM_ImportLargeProject)->Unit(benchmark::kMillisecond);

void BM_MergeThroughSnapshots(benchmark::State& state) {
    const LargeDrawing drawing;
    const fs::path dir = programDir();
    project::MasterDb master;
    if (auto s = master.open(dir, 1, 1); !s) {
        state.SkipWithError(s.error().c_str());
        return;
    }
    auto rows = import::readImportMaster(master);
    auto imported = import::importedProject(selection(drawing), base::toCp932("アサギ"),
                                            {dir, *rows}, "/data/", 1);
    for (auto _ : state) {
        project::Project open;
        auto dropped = import::mergeThroughSnapshots(open, *imported, {}, drawing.folder);
        benchmark::DoNotOptimize(dropped);
    }
}
BENCHMARK(BM_MergeThroughSnapshots)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
