// The review of every size row of a full project (2000 rows in each panel size block) as
// `tavel-cli check` runs it: wall panels with the anchor moment check and its search, roofs
// with the span warning, top boards that read the bay-window table for each row, corners.
//
// The program folder is TAVEL_PROGRAM_DIR, else build/bin beside this program's build/bench.
// With TAVEL_BENCH_SIZE_PROJECT set the project is also saved into that folder, so that the
// command itself can be timed on it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "base/clock.h"
#include "base/sjis.h"
#include "orders/size_joints.h"
#include "orders/size_project_check.h"
#include "partentry/load_tables.h"
#include "project/master_db.h"
#include "project/project_files.h"

namespace {

namespace fs = std::filesystem;
using namespace tavel;
using project::PanelSizeRecord;
using project::PartRecord;

fs::path programDir() {
    if (const char* dir = std::getenv("TAVEL_PROGRAM_DIR"); dir && *dir)
        return dir;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

PartRecord part(const char* name, const char* code, int anchorMode) {
    PartRecord p;
    p.partName = name;
    p.productCode = code;
    p.productName = base::sj("ソレア");
    p.thickness = 100;
    p.condition = "0";
    p.projectCondition = "00";
    p.allowablePositiveLoad = 1200;
    p.allowableNegativeLoad = 1800;
    auto& r = p.rules;
    r.minWidth = 300;
    r.maxWidth = 600;
    r.widthPitch = 10;
    r.minLength = 600;
    r.maxLength = 4000;
    r.lengthPitch = 10;
    r.maxSupportSpan = 3000;
    r.minSupportSpan1 = 400;
    r.minSupportSpan2 = 300;
    r.anchorMin = 80;
    r.anchorMax = 540;
    r.anchorMode = anchorMode;
    r.jointType = "T16";
    return p;
}

// 20 parts of 100 rows in each block; a row in ten breaks a rule.
project::Project fullProject() {
    project::Project p;
    p.header().projectName = base::sj("サイズ検査邸");
    p.header().factoryName = base::sj("アサギ");
    const char* kinds[][2] = {{"V", "0021"}, {"R", "0001"}, {"V", "0019"}, {"H", "0011"}};
    for (int i = 0; i < 20; ++i) {
        const auto& kind = kinds[i % 4];
        std::string name = kind[0] + std::to_string(1000 + i);
        (void)p.addPart(0, part(name.c_str(), kind[1], kind[0][0] == 'R' ? 0 : 2));
        PartRecord corner = part(("C" + std::to_string(1000 + i)).c_str(), "0301", 0);
        corner.rules.jointType.clear();
        (void)p.addPart(4, corner);
    }
    for (int category : project::kPanelSizeBlockCategories)
        for (int i = 0; i < project::kMaxSizeRecords; ++i) {
            PanelSizeRecord s;
            s.ownerPartIndex = i % 20;
            s.width = i % 10 == 0 ? 455 : 600;
            s.length = 2400 + 10 * (i % 60);
            s.quantity = 2;
            if (category == 0) {
                const int kind = s.ownerPartIndex % 4;
                s.jointCode = "TT";
                if (kind == 1) { // roofs: the span is given
                    s.supportSpanOrWidth2 = 2400;
                } else {
                    s.anchorReference = 300;
                    s.anchorVariable = 300 + 10 * (i % 5);
                }
                if (kind == 2) { // top boards
                    s.pieceKind = "1";
                    s.length = 1800 + 10 * (i % 50);
                    s.anchorReference = s.anchorVariable = 90;
                }
            }
            (void)p.appendPanelSize(category, s);
        }
    return p;
}

orders::JointTable jointTable(const fs::path& dir) {
    project::MasterDb master;
    if (!master.open(dir, 1, 1))
        return {};
    auto rows = master.jointCheck();
    return rows ? orders::JointTable(*rows) : orders::JointTable{};
}

void BM_ReviewFullProject(benchmark::State& state) {
    const fs::path dir = programDir();
    const project::Project p = fullProject();
    const orders::JointTable joints = jointTable(dir);
    orders::BayWindowLookup bayWindow = [dir](std::int32_t positive, std::int32_t negative,
                                              std::int32_t width) {
        return partentry::bayWindowMaxLength(dir, std::to_string(positive),
                                             std::to_string(negative), width);
    };
    std::size_t findings = 0;
    for (auto _ : state) {
        auto review = orders::reviewProjectSizes(p, joints, bayWindow);
        findings = review.findings.size();
        benchmark::DoNotOptimize(review);
    }
    state.counters["rows"] = 2 * project::kMaxSizeRecords;
    state.counters["failing"] = static_cast<double>(findings);
}
BENCHMARK(BM_ReviewFullProject)->Unit(benchmark::kMillisecond);

// Saves the benchmark's project for timing `tavel-cli check` on it.
struct SaveProjectForTheCommand {
    SaveProjectForTheCommand() {
        const char* out = std::getenv("TAVEL_BENCH_SIZE_PROJECT");
        if (!out || !*out)
            return;
        project::Project p = fullProject();
        base::SystemClock clock;
        project::ProjectFiles files(clock);
        fs::create_directories(out);
        if (!files.saveHeader(p, out) || !files.saveProject(p, out))
            std::cerr << "could not save the project into " << out << "\n";
    }
} saveProjectForTheCommand;

} // namespace

BENCHMARK_MAIN();
