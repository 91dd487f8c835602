// Printing a full panel category: the order sheet of 2000 size records (20 parts of 100
// distinct pieces, 200 pages) compiled and recorded as page files over the sample template,
// then written as one PDF file through the page replay.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/clock.h"
#include "base/progress.h"
#include "base/sjis.h"
#include "print/dxf_template.h"
#include "print/order_sheet.h"
#include "print/print_runs.h"
#include "print/render/PageRenderer.h"
#include "project/master_db.h"
#include "project/project.h"

using namespace tavel;
namespace fs = std::filesystem;

namespace {

// Builds a temporary data folder holding a project of 20 panel parts, each owning 100 size
// records. It opens the master from the folder named by TAVEL_BENCH_PROGRAM_DIR and ignores the
// result of that open.
struct Fixture {
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "tavel-bench-print-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        (void)master.open(TAVEL_BENCH_PROGRAM_DIR, 1, 1);
        // The data folder is stored as CP932 with a trailing slash. The project itself lives in
        // its "project" subfolder, which is created next.
        project.setDataFolder(base::toCp932(folder.string() + "/"));
        project.setFolderName("project");
        fs::create_directories(folder / "project");
        // BDairi.dat is written into the project folder as 259 zero bytes before any recording.
        std::ofstream(folder / "project" / "BDairi.dat", std::ios::binary)
            << std::string(259, '\0');
        project.header().projectName = base::sj("ベンチマーク物件");
        for (int p = 0; p < 20; ++p) {
            project::PartRecord part;
            // Drops the leading digit of 1001 + p * 100. For example, p = 3 gives "1301" and then
            // "V301".
            part.partName = "V" + std::to_string(1001 + p * 100).substr(1);
            part.orderId = "ID" + std::to_string(p);
            part.productCode = "0001";
            part.thickness = 100;
            part.allowablePositiveLoad = 2400;
            part.deliveryDate = "261209";
            // The index that addPart returns is dereferenced and becomes the owner of this part's
            // 100 records.
            const int index = *project.addPart(0, part);
            for (int k = 0; k < 100; ++k) {
                project::PanelSizeRecord r;
                r.ownerPartIndex = index;
                r.width = 600;
                // Lengths run from 1000 to 1990 in steps of ten, so the 100 records of one part
                // are all distinct pieces.
                r.length = 1000 + 10 * k;
                r.quantity = 1 + k % 4;
                r.borderReference = 150;
                r.jointCode = "N1";
                (void)project.appendPanelSize(0, r);
            }
        }
    }
    ~Fixture() { fs::remove_all(folder); }

    // The context refers to fixture members and to a fresh lookup object built from the master. It
    // is therefore rebuilt on every call, and building it counts in the timing wherever record()
    // is timed.
    print::SheetOutcome record() {
        base::NullProgress progress;
        const print::MasterSheetLookups lookups(master);
        print::SheetContext context{project,
                                    &master,
                                    lookups,
                                    print::sheetTemplatePath(TAVEL_BENCH_PROGRAM_DIR),
                                    folder / "pages",
                                    folder / "summary.tmp",
                                    clock,
                                    progress};
        return print::recordSheet({0, true, {}}, context);
    }
    // Replays every page file under the pages folder into sheet.pdf in landscape. The result is
    // whatever writePdf reports.
    bool pdf() {
        return ui::writePdf(QString::fromStdString((folder / "sheet.pdf").string()),
                            QStringLiteral("パネル注文書"), print::Orientation::Landscape,
                            ui::pageFiles(folder / "pages"), {});
    }

    fs::path folder;
    project::Project project;
    project::MasterDb master;
    base::FakeClock clock{{2026, 12, 9, 12, 0, 0}};
};

void BM_OrderSheetPages(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        const print::SheetOutcome outcome = f.record();
        if (outcome.pages != 200)
            state.SkipWithError("expected 200 pages");
    }
}
BENCHMARK(BM_OrderSheetPages)->Unit(benchmark::kMillisecond);

void BM_OrderSheetPdf(benchmark::State& state) {
    // Pages are recorded once before the loop, so only the PDF replay is timed.
    Fixture f;
    (void)f.record();
    for (auto _ : state)
        if (!f.pdf())
            state.SkipWithError("PDF not written");
}
BENCHMARK(BM_OrderSheetPdf)->Unit(benchmark::kMillisecond);

// What the user waits for: pages recorded and the PDF written.
void BM_OrderSheetPagesAndPdf(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        (void)f.record();
        if (!f.pdf())
            state.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_OrderSheetPagesAndPdf)->Unit(benchmark::kMillisecond);

} // namespace

// A custom main replaces BENCHMARK_MAIN because PDF writing needs a QGuiApplication. The offscreen
// platform is set before the application is constructed, since Qt chooses its platform then, so
// the benchmarks run without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
