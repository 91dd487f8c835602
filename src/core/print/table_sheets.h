// The four ruled tables drawn entirely by code: the marking correspondence table, the usage
// quantities, the project management table and the amounts. They share one table layout (a
// frame 12 mm from the left edge, a heading band, 8 mm body and footer rows, columns sized in
// character units) and differ in paper, rows, headings, columns and totals.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/csv_export.h"
#include "output/print_compilation.h"
#include "print/page_record.h"
#include "print/sheet_lookups.h"
#include "project/project.h"

namespace tavel::print {

// Texts are CP932 unless a name says UTF-8.
inline constexpr std::string_view kTableFont = "ＭＳ Ｐ明朝"; // UTF-8

using Page = std::vector<TPZA_Print>;

struct TableColumn {
    std::string_view caption; // UTF-8
    int width = 0;            // character units
    Justification justification = kJustifyLeft;
    int group = -1; // index of its group heading (marking table), -1 none
};

struct TableLayout {
    double frameWidth = 0;    // W, mm
    double frameBottom = 0;   // mm
    double frameTop = 0;      // mm
    double headingBottom = 0; // bottom of the heading band
    int bodyRows = 0;
    int footerRows = 0;
    double textCap = 0; // mm
    std::vector<TableColumn> columns;
    std::vector<std::string_view> groups; // group headings (UTF-8)
};

const TableLayout& markingTableLayout();
const TableLayout& usageLayout();
const TableLayout& managementLayout();
const TableLayout& amountsLayout();

// Column geometry in world units: the unit u = round(W × 1000 / (s / 2)) with s the sum of
// (width + 2), column i round((width_i / 2 + 1) × u) wide, from x = 12 mm; text height
// min(u, cap).
class TableGeometry {
public:
    explicit TableGeometry(const TableLayout& layout);
    std::int32_t unit() const { return m_unit; }
    std::int32_t textHeight() const { return m_textHeight; }
    std::int32_t left(int column) const { return m_edges[static_cast<std::size_t>(column)]; }
    std::int32_t right(int column) const { return m_edges[static_cast<std::size_t>(column) + 1]; }
    // The bottom of body row r (1-based) and of footer row f (1-based, upper first), mm.
    double rowBottom(int row) const;
    double footerBottom(int footerRow) const;
    // A cell text anchored by a justification in a column, in an 8 mm band.
    TPZA_Print cell(int column, double bandBottomMm, std::string_view text,
                    Justification justification) const;
    TPZA_Print cell(int column, double bandBottomMm, std::string_view text) const;
    // The frame and the column captions.
    std::vector<TPZA_Print> frame() const;
    std::vector<TPZA_Print> captions() const;

private:
    // The left edge of a group's first column and the right edge of its last.
    std::pair<std::int32_t, std::int32_t> groupSpan(int group) const;

    const TableLayout& m_layout;
    std::int32_t m_unit = 0;
    std::int32_t m_textHeight = 0;
    std::vector<std::int32_t> m_edges; // column edges, world units
};

// Whole pages: a sheet with n rows and N rows to a page has ceil(n / N) pages.
int tablePageCount(std::size_t rows, int rowsPerPage);

// 割符対応表: the print compilation's lines, a page per part or per 27 rows.
std::vector<Page> markingTablePages(std::string_view projectName,
                                    std::span<const output::PrintLine> lines);

// 使用数量: the usage rows with running sums and class percentages; printDate "yyyy.mm.dd".
std::vector<Page> usagePages(std::string_view projectName, std::string_view printDate,
                             std::span<const output::ExportRow> rows);

// 物件管理表: the management rows with the area from volume and thickness.
std::vector<Page> managementPages(const project::ProjectHeader& header,
                                  std::span<const output::ExportRow> rows);

// The amount rows: the usage row of every panel part with its product name, nickname and the
// class amounts (in the three further texts; empty when the part's product has no price).
std::vector<output::ExportRow> amountRows(const project::Project& project,
                                          const SheetLookups& lookups, base::Progress& progress);
// 金額: the amount rows with running sums and, on the last page, the grand total.
std::vector<Page> amountsPages(std::string_view projectName,
                               std::span<const output::ExportRow> rows);

// "#,###,###,##0": 6480 → "6,480".
std::string groupedWhole(std::int64_t value);
// The area of a management row in thousandths of m²: round(volume × 10⁶ / thickness); 0 for a
// thickness of 0.
std::int64_t managementAreaThousandths(std::string_view volume, std::string_view thickness);
// A class sum as a percentage of the volume sum, half up to two decimals, shortest form; "0"
// for a volume sum of 0.
std::string percentText(std::int64_t part, std::int64_t whole);

} // namespace tavel::print
