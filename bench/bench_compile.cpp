// Compiling a full panel category (200 parts, 2000 size records) and writing its transmission
// file, as the sending workflow does. Every part already holds its order ID: the 1100 ms
// pauses of new IDs are not part of the measure.
#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "base/progress.h"
#include "base/sjis.h"
#include "output/compile.h"
#include "output/korvinet.h"
#include "project/project.h"

namespace {

using namespace tavel;

// Fills only the panel category: kMaxParts parts whose fields differ only in name and order ID,
// then kMaxSizeRecords size records spread ten per part. The results of the add calls are ignored.
project::Project fullCategory() {
    project::Project p;
    for (int i = 0; i < project::kMaxParts; ++i) {
        project::PartRecord part;
        // The name drops the leading digit of 1000 + i and appends "1". For example, i = 7 gives
        // "1007", then "007", then "V0071".
        part.partName = "V" + std::to_string(1000 + i).substr(1) + "1";
        part.orderId = "ID" + std::to_string(i);
        part.productCode = "0011";
        part.productName = base::toCp932("ソレアパネルＤＤＤ");
        part.thickness = 100;
        part.allowablePositiveLoad = 800;
        part.allowableNegativeLoad = 1500;
        part.deliveryDate = "261209";
        part.deliveryTime = "08:30";
        part.rules.reinforcement = "ST";
        (void)p.addPart(project::kPanelCategory, part);
    }
    // Ten records per part; the first and the last of each part are equal and merge.
    for (int i = 0; i < project::kMaxSizeRecords; ++i) {
        project::PanelSizeRecord r;
        // Integer division assigns owners in runs of ten: records 0 to 9 go to part 0, and record
        // 35 goes to part 3.
        r.ownerPartIndex = i / 10;
        r.width = 600;
        // Length repeats every nine records while the owner changes every ten, so records i and i
        // + 9 of one part share length and joint code. Records 0 and 9 are both 1800 with "TE";
        // records 10 and 19 are both 1900 with "T2".
        r.length = 1800 + 100 * (i % 9);
        r.quantity = 1 + i % 4;
        // An odd i % 9 gives "T2" and an even one gives "TE".
        r.jointCode = (i % 9) % 2 ? "T2" : "TE";
        r.borderReference = 100;
        (void)p.appendPanelSize(project::kPanelCategory, r);
    }
    return p;
}

output::TransmissionSource source() {
    output::TransmissionSource s;
    s.header.submissionDate = "261130";
    s.header.projectName = base::toCp932("ベンチマーク物件");
    s.dealer = output::DealerRecord{base::toCp932("代理店"), base::toCp932("取扱店"), "51", "0012",
                                    base::toCp932("ソレア株式会社")};
    s.provenance = {"KVJ", "1.0.0.0", "001122-334455-+c9c75"};
    s.orderIdSetting = "K123";
    s.now = {2026, 12, 1, 9, 5, 0};
    return s;
}

void BM_CompileAndWriteTransmission(benchmark::State& state) {
    project::Project p = fullCategory();
    base::FakeClock clock({2026, 12, 1, 9, 5, 0});
    base::NullProgress progress;
    // The part list and the transmission source are built once, outside the timed loop.
    const auto parts = output::partsToCompile(p.partCount(0), {}, p.partCount(0));
    const output::TransmissionSource s = source();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh table is made each iteration, so every compile starts from no lines.
        output::LineTable table;
        auto compiled = output::compileLines(p, 0, parts, table, {clock, progress, nullptr});
        auto text = output::transmissionText(table, s);
        // Either failure stops the benchmark at once with an error, so a partial run is never
        // timed.
        if (!compiled || !text) {
            state.SkipWithError("compilation failed");
            return;
        }
        // Only the last iteration's size is kept and reported as the "file bytes" counter.
        // DoNotOptimize keeps the text from being discarded.
        bytes = text->size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CompileAndWriteTransmission)->Unit(benchmark::kMillisecond);

// Runs the same compile without building the transmission text, so subtracting its time from the
// previous benchmark gives the cost of transmissionText.
void BM_CompileOnly(benchmark::State& state) {
    project::Project p = fullCategory();
    base::FakeClock clock({2026, 12, 1, 9, 5, 0});
    base::NullProgress progress;
    const auto parts = output::partsToCompile(p.partCount(0), {}, p.partCount(0));
    std::size_t lines = 0;
    for (auto _ : state) {
        output::LineTable table;
        auto compiled = output::compileLines(p, 0, parts, table, {clock, progress, nullptr});
        lines = table.size();
        benchmark::DoNotOptimize(compiled);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CompileOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
