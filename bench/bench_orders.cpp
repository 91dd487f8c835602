// The order list paths where users wait: the rows of a full list, deleting and pasting parts
// with their size records, and giving order IDs to every part of a full project.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/clock.h"
#include "base/prompter.h"
#include "base/sjis.h"
#include "orders/order_list.h"
#include "project/identifiers.h"

using namespace tavel;
namespace fs = std::filesystem;

namespace {

class AnswerOk : public base::Prompter {
public:
    base::Answer ask(base::MessageKind, base::Buttons, const std::string&,
                     const std::string&) override {
        return base::Answer::Ok;
    }
};

// 200 panel parts owning ten size records each (the whole block), and 200 parts in each other
// category.
void fill(project::Project& p) {
    for (int c = 0; c < project::kStoredCategoryCount; ++c)
        for (int i = 0; i < project::kMaxParts; ++i) {
            project::PartRecord part;
            part.partName = "V" + std::to_string(1000 + i);
            part.productName = base::sj("外壁パネル　厚120");
            part.deliveryDate = "261209";
            part.sendCount = i % 3;
            part.orderId = c == 0 ? std::string() : "x" + std::to_string(c * 1000 + i);
            (void)p.addPart(c, part);
        }
    for (int i = 0; i < project::kMaxSizeRecords; ++i) {
        project::PanelSizeRecord r;
        r.ownerPartIndex = i / 10;
        r.width = 600;
        (void)p.appendPanelSize(0, r);
    }
}

struct Fixture {
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "tavel-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        fill(project);
    }
    ~Fixture() { fs::remove_all(folder); }
    fs::path folder;
    project::Project project;
    AnswerOk prompter;
    base::FakeClock clock{{2026, 5, 1, 12, 0, 0}};
};

void BM_RowsOfAFullList(benchmark::State& state) {
    Fixture f;
    orders::OrderList list(*orders::listVariantOf(0), f.project, {f.prompter, f.clock}, f.folder);
    for (auto _ : state)
        for (int r = 1; r < list.gridRowCount(); ++r)
            benchmark::DoNotOptimize(list.row(r));
}
BENCHMARK(BM_RowsOfAFullList)->Unit(benchmark::kMicrosecond);

void BM_DeleteEveryOtherPartOfAFullList(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        project::Project copy = f.project;
        orders::OrderList list(*orders::listVariantOf(0), copy, {f.prompter, f.clock}, f.folder);
        for (int r = 1; r <= 200; r += 2)
            list.toggleMark(r);
        state.ResumeTiming();
        list.deleteMarked();
    }
}
BENCHMARK(BM_DeleteEveryOtherPartOfAFullList)->Unit(benchmark::kMillisecond);

// Cut 100 parts with their 1000 records and insert them again at row 1.
void BM_CutAndPasteAHundredParts(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        project::Project copy = f.project;
        orders::OrderList list(*orders::listVariantOf(0), copy, {f.prompter, f.clock}, f.folder);
        for (int r = 101; r <= 200; ++r)
            list.toggleMark(r);
        state.ResumeTiming();
        list.cut();
        list.setCurrentRow(1);
        list.paste([] { return std::optional(orders::PasteMode::Insert); });
    }
}
BENCHMARK(BM_CutAndPasteAHundredParts)->Unit(benchmark::kMillisecond);

// 1400 parts without an order ID: the codes that repeat every 24 parts step on by hours.
void BM_OrderIdsOfAFullProject(benchmark::State& state) {
    project::Project empty;
    for (int c = 0; c < project::kStoredCategoryCount; ++c)
        for (int i = 0; i < project::kMaxParts; ++i)
            (void)empty.addPart(c, project::PartRecord{});
    for (auto _ : state) {
        state.PauseTiming();
        project::Project copy = empty;
        state.ResumeTiming();
        benchmark::DoNotOptimize(project::fillEmptyOrderIds(copy, {2026, 5, 1, 12, 0, 0}));
    }
}
BENCHMARK(BM_OrderIdsOfAFullProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
