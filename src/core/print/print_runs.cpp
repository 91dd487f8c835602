/*
 * Runs a print: recordSheet checks that the request's tag has a sheet family, reloads the saved
 * project header, builds the pages and records them through writePages. Order sheet tags go
 * through recordOrderSheet, which needs the dealer file and the DXF template, compiles the chosen
 * parts into a line table, writes the per-page summary file and then builds the pages. Table tags
 * go through tablePages instead. A refusal travels back as a SheetOutcome carrying a message.
 * writePages clears the previous run's files first and puts the template's records at the start of
 * every page; that template stays empty for the tables.
 */
#include "print/print_runs.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "base/sjis.h"
#include "orders/delivery_map.h"
#include "output/compile.h"
#include "output/csv_export.h"
#include "output/print_compilation.h"
#include "print/dxf_template.h"
#include "print/order_sheet.h"
#include "print/page_files.h"
#include "print/print_settings.h"
#include "print/table_sheets.h"
#include "project/project_files.h"
#include "project/project_info.h"

namespace tavel::print {

namespace fs = std::filesystem;

namespace {

using Pages = std::vector<std::vector<TPZA_Print>>;

// Builds the outcome of a run that stops early; pages stays 0, so no preview follows.
SheetOutcome refused(std::string_view message, base::MessageKind kind) {
    SheetOutcome outcome;
    outcome.message = message;
    outcome.kind = kind;
    return outcome;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The header as the project folder holds it, so that the sheet shows what was saved last; a
// project never saved keeps the header in memory.
void reloadHeader(project::Project& project) {
    const auto file = project::findFileIgnoringCase(project::projectFolderPath(project),
                                                    project::kHeaderFileName);
    if (!file)
        return;
    const std::string bytes = readAll(*file);
    // A header file shorter than ProjectHeader::kSize is ignored, and the header in memory is
    // kept.
    if (bytes.size() >= project::ProjectHeader::kSize)
        project.header() =
            project::ProjectHeader::fromBytes(reinterpret_cast<const base::Byte*>(bytes.data()));
}

std::vector<int> orderSheetParts(const project::Project& project, const SheetRequest& request) {
    const int count = project.partCount(request.tag);
    return output::partsToCompile(count, request.markedParts, request.allParts ? count : -1);
}

SheetOutcome recordOrderSheet(const SheetRequest& request, SheetContext& c, Pages& pages,
                              std::vector<TPZA_Print>& templateRecords) {
    const fs::path projectFolder = project::projectFolderPath(c.project);
    // The dealer file is checked first, so a missing dealer gives only a warning, before the
    // template is loaded or anything is compiled.
    if (!project::findFileIgnoringCase(projectFolder, "BDairi.dat"))
        return refused(kDealerMissingMessage, base::MessageKind::Warning);
    auto loaded = loadSheetTemplate(c.templateFile);
    if (!loaded)
        return refused(kTemplateMissingMessage, base::MessageKind::Error);
    // The template records go back to recordSheet through this out-parameter, so that writePages
    // can put them on every page.
    templateRecords = std::move(*loaded);

    output::LineTable lines;
    const output::CompileContext compile{c.clock, c.progress, c.master};
    const std::vector<int> parts = orderSheetParts(c.project, request);
    if (auto compiled = output::compileLines(c.project, request.tag, parts, lines, compile);
        !compiled)
        return refused(compiled.error(), base::MessageKind::Error);
    // No compiled lines gives an outcome with no message and no pages, so recordSheet records
    // nothing.
    if (lines.empty())
        return {};
    const std::vector<PageSummary> summaries = pageSummaries(request.tag, lines);
    const std::string summary = summaryFileBytes(summaries);
    std::error_code ec;
    // The summary file is written before the pages are built, from the same summaries that
    // orderSheetPages receives.
    fs::create_directories(c.summaryFile.parent_path(), ec);
    std::ofstream out(c.summaryFile, std::ios::binary | std::ios::trunc);
    out.write(summary.data(), static_cast<std::streamsize>(summary.size()));
    if (!out)
        return refused("印刷作業ファイルを書き込めません: " + c.summaryFile.string(),
                       base::MessageKind::Error);

    OrderSheetSource source;
    source.category = request.tag;
    source.header = c.project.header();
    source.provenance = c.project.provenance();
    source.dealer = orders::readProjectDealer(projectFolder);
    pages = orderSheetPages(source, lines, summaries, c.lookups);
    return {};
}

// Each table tag gathers its own rows from the project and passes them to its page builder. Only
// the marking table follows the request's choice of parts. An unknown tag yields no pages, which
// recordSheet treats as nothing to record.
Pages tablePages(const SheetRequest& request, SheetContext& c) {
    const project::ProjectHeader& header = c.project.header();
    switch (request.tag) {
    case kMarkingTableTag: {
        const auto parts =
            output::printCompilationParts(c.project, request.allParts, request.markedParts);
        return markingTablePages(header.projectName,
                                 output::printCompilation(c.project, parts, c.progress));
    }
    case kUsageTag:
        // The usage sheet also carries the print date, taken from the clock and formatted by
        // printDateText.
        return usagePages(header.projectName, printDateText(c.clock.now()),
                          output::usageRows(c.project, c.progress));
    case kManagementTag:
        return managementPages(header, output::managementRows(c.project, c.progress));
    case kAmountsTag:
        return amountsPages(header.projectName, amountRows(c.project, c.lookups, c.progress));
    default:
        return {};
    }
}

} // namespace

std::optional<std::vector<TPZA_Print>> loadSheetTemplate(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    // The template's texts are given the order sheet font, converted to CP932 like the other texts
    // in the records.
    return convertDxf(readAll(file), base::toCp932(kOrderSheetTemplateFont));
}

base::Status writePages(const fs::path& workFolder, const Pages& pages,
                        const std::vector<TPZA_Print>& templateRecords, base::Progress& progress) {
    // Clearing first removes the pages of a longer earlier run; without it, countPages would count
    // them as part of this run.
    clearPages(workFolder);
    const int count = static_cast<int>(pages.size());
    // The progress runs from 0 to the page count and advances after each page is written.
    progress.setStep(0, count);
    std::vector<TPZA_Print> records;
    for (int n = 1; n <= count; ++n) {
        const auto& page = pages[static_cast<std::size_t>(n - 1)];
        // Each page starts from a fresh copy of the template records, so one buffer serves every
        // page without one page's records reaching the next.
        records.assign(templateRecords.begin(), templateRecords.end());
        records.insert(records.end(), page.begin(), page.end());
        // A failed write ends the run with its error; the pages already written stay on disk.
        if (auto written = writePage(pageFilePath(workFolder, n), records); !written)
            return written;
        progress.setStep(n, count);
    }
    return {};
}

SheetOutcome recordSheet(const SheetRequest& request, SheetContext& c) {
    // A tag with no family, such as 7 or 14, records nothing and returns no message.
    if (!sheetFamilyOf(request.tag))
        return {};
    // The header is reloaded before both branches, so every sheet shows the header as last saved.
    reloadHeader(c.project);
    Pages pages;
    std::vector<TPZA_Print> templateRecords;
    if (isOrderSheetTag(request.tag)) {
        SheetOutcome refusal = recordOrderSheet(request, c, pages, templateRecords);
        // Only a non-empty message marks a refusal; an empty outcome falls through with whatever
        // pages were built.
        if (!refusal.message.empty())
            return refusal;
    } else {
        pages = tablePages(request, c);
    }
    // When there is nothing to print, the function returns before the work folder is touched, so
    // the previous run's pages are not cleared.
    if (pages.empty())
        return {};
    std::error_code ec;
    // The error is not checked here; if the folder is missing, writing the first page fails and
    // that failure is reported.
    fs::create_directories(c.workFolder, ec);
    if (auto written = writePages(c.workFolder, pages, templateRecords, c.progress); !written)
        return refused(written.error(), base::MessageKind::Error);
    SheetOutcome outcome;
    outcome.pages = static_cast<int>(pages.size());
    return outcome;
}

SheetContext SheetContext::inProgramFolder(project::Project& project,
                                           const project::MasterDb* master,
                                           const SheetLookups& lookups,
                                           const fs::path& programFolder, base::Clock& clock,
                                           base::Progress& progress) {
    // The values are listed in the order of SheetContext's members: project, master, lookups,
    // template, work folder, summary file, clock, progress.
    return {project,
            master,
            lookups,
            sheetTemplatePath(programFolder),
            programFolder / std::string(kPrintWorkFolderName),
            programFolder / std::string(kSummaryFileName),
            clock,
            progress};
}

std::string printDateText(const base::DateTime& date) {
    char buffer[32];
    // Each part is zero-padded to four, two and two digits; the 32-byte buffer also fits fields
    // outside their usual ranges.
    std::snprintf(buffer, sizeof buffer, "%04d.%02d.%02d", date.year, date.month, date.day);
    return buffer;
}

} // namespace tavel::print
