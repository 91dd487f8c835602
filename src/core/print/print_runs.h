// A print run of one sheet family: its data built and, when there is any, its pages recorded
// as print work files in the print work folder, ready for the preview, the printer or a PDF.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/progress.h"
#include "base/prompter.h"
#include "print/page_record.h"
#include "print/sheet_lookups.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::print {

inline constexpr std::string_view kDealerMissingMessage = "代理店名等の設定をして下さい。";
inline constexpr std::string_view kTemplateMissingMessage =
    "注文書の雛形ファイル（集計/SOREA.DXF）がありません。\r注文書を印刷できません。";

struct SheetRequest {
    int tag = 0;                  // print window tag: 0..6 order sheets, 10..13 tables
    bool allParts = true;         // "全部位"; otherwise the marked parts below
    std::vector<int> markedParts; // of the category's list (tag 10: the panel list)
};

struct SheetContext {
    project::Project& project;
    const project::MasterDb* master; // "常備品" of the compilation; may be closed
    const SheetLookups& lookups;
    std::filesystem::path templateFile; // the order sheet's DXF template
    std::filesystem::path workFolder;   // where the pages are recorded
    std::filesystem::path summaryFile;  // the order sheet's per-page summary
    base::Clock& clock;                 // order IDs of the compilation, the print date
    base::Progress& progress;           // first bar: compilation; second: pages recorded

    // The places of an installation: the template and the summary file in the program
    // folder, the pages in its print work folder.
    static SheetContext inProgramFolder(project::Project& project, const project::MasterDb* master,
                                        const SheetLookups& lookups,
                                        const std::filesystem::path& programFolder,
                                        base::Clock& clock, base::Progress& progress);
};

struct SheetOutcome {
    int pages = 0;       // 0: nothing recorded, no preview
    std::string message; // UTF-8, shown when not empty
    base::MessageKind kind = base::MessageKind::Warning;
};

// Builds the sheet of a tag and records its pages (the earlier run's pages cleared first).
// The order sheets need the project's dealer file and the sheet template; the compilation
// gives order IDs to parts that have none.
SheetOutcome recordSheet(const SheetRequest& request, SheetContext& context);

// The order sheet's template as page records, converted once for all pages; nullopt when
// the file is missing.
std::optional<std::vector<TPZA_Print>> loadSheetTemplate(const std::filesystem::path& file);

// Writes the pages as Print_1.pza ... after the earlier pages were cleared, each page the
// template's records followed by its own.
base::Status writePages(const std::filesystem::path& workFolder,
                        const std::vector<std::vector<TPZA_Print>>& pages,
                        const std::vector<TPZA_Print>& templateRecords, base::Progress& progress);

// "yyyy.mm.dd" of a date.
std::string printDateText(const base::DateTime& date);

} // namespace tavel::print
