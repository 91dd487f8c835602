/*
 * Builds the pages of four ruled tables as lists of print records. Each page function makes one
 * TableGeometry from its static TableLayout and starts every page with framedPage, which supplies
 * the frame rules and the captions. It then fills body rows with addRow and closes with footer
 * cells from the same geometry. Cell texts arrive as strings. Decimal sums are kept as integer
 * thousandths through thousandthsOf and printed back with thousandthsShort. amountRows prepares
 * the rows that amountsPages prints, pricing each class volume through SheetLookups.
 */
#include "print/table_sheets.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/sjis.h"
#include "output/compile_text.h"
#include "print/order_sheet.h"

namespace tavel::print {

namespace {

using output::ExportRow;
using output::PrintLine;

// The frame's left edge in mm, which is also the first column edge in TableGeometry's constructor.
constexpr double kFrameLeft = 12;
constexpr double kRowHeight = 8;
// The same 8 mm row as kRowHeight, in the world units that frame() and cell() compute with.
constexpr std::int32_t kRowHeightWorld = 8000;

std::string sj(std::string_view utf8) {
    return base::toCp932(utf8);
}

constexpr Justification L = kJustifyLeft;
constexpr Justification R = kJustifyRight;
constexpr Justification C = kJustifyCentre;

// Halves a world-unit value, rounding half up, so 7 gives 4 and 8000 − 3800 gives 2100.
std::int32_t half(std::int64_t v) {
    return base::roundHalfUpInt(static_cast<double>(v) / 2.0);
}

// Positions are in mm and the text must already be CP932; only the UTF-8 font name is converted
// here.
TPZA_Print tableText(double xMm, double yMm, double heightMm, Justification j,
                     std::string_view textCp932) {
    return textRecord(xMm, yMm, heightMm, j, sj(kTableFont), textCp932);
}

// The record is built with zero coordinates and the endpoints are then overwritten, so callers
// pass world units, not mm.
TPZA_Print worldLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::uint8_t pen) {
    TPZA_Print r = lineRecord(0, 0, 0, 0, pen);
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    return r;
}

// Decimal text to whole thousandths, half up: "1.2345" gives 1234.5, which rounds to 1235.
std::int64_t thousandthsOf(std::string_view text) {
    return base::roundHalfUp(base::lenientNumber(text) * 1000.0);
}

// Whole thousandths back to decimal text in formatNumber's form, for example 1235 → 1.235.
std::string thousandthsShort(std::int64_t thousandths) {
    return base::formatNumber(static_cast<double>(thousandths) / 1000.0);
}

// The heading is converted to CP932 and joined to the value before the cut, so the heading counts
// against max too.
std::string withHeading(std::string_view headingUtf8, std::string_view value, std::size_t max) {
    return base::cutText(sj(headingUtf8) + std::string(value), max);
}

// A page's frame, captions and the texts common to every page of a sheet.
Page framedPage(const TableGeometry& g) {
    // Frame lines come first and captions after, and every sheet appends its own texts and rows
    // behind both.
    Page page = g.frame();
    const std::vector<TPZA_Print> captions = g.captions();
    page.insert(page.end(), captions.begin(), captions.end());
    return page;
}

// Text c goes to column c, so texts must not outnumber the layout's columns, because cell reads
// that column's justification. An empty text produces no record.
void addRow(Page& page, const TableGeometry& g, int row, const std::vector<std::string>& texts) {
    for (std::size_t c = 0; c < texts.size(); ++c)
        if (!texts[c].empty())
            page.push_back(g.cell(static_cast<int>(c), g.rowBottom(row), texts[c]));
}

// A blank amount stays blank; otherwise it is rounded half up to a whole and grouped, so "6480.4"
// → "6,480".
std::string amountText(std::string_view decimal) {
    if (output::trimmed(decimal).empty())
        return {};
    return groupedWhole(base::roundHalfUp(base::lenientNumber(decimal)));
}

} // namespace

// clang-format off
const TableLayout& markingTableLayout() {
    // W, frame bottom and top, heading band bottom, body rows, footer rows, text height cap.
    static const TableLayout layout{186, 24, 258, 248, 27, 1, 3.8,
        {{"No", 4, R}, {"割符", 5, L}, {"荷重", 4, R}, {"厚さ", 4, R}, {"巾", 4, R},
         {"長さ", 5, R}, {"目地", 2, C}, {"枚数", 4, R}, {"基準", 4, R, 0}, {"可変", 4, R, 0},
         {"基準", 4, R, 1}, {"可変", 4, R, 1}, {"図面", 2, C}, {"基準", 4, R, 2},
         {"可変", 4, R, 2}},
        {"ボーダー", "ヨコピッチ", "アンカー"}};
    // Fields follow TableLayout's order. The body rows exactly fill the space between heading band
    // and footer: 248 − 27 × 8 = 32 = 24 + 1 × 8. The other three layouts keep the same rule, for
    // example 254 − 27 × 8 = 38 = 22 + 2 × 8 for usage.
    return layout;
}

// Two footer rows: the running sums above and the class percentages below.
const TableLayout& usageLayout() {
    static const TableLayout layout{186, 22, 262, 254, 27, 2, 4,
        {{"No", 4, R}, {"部位名", 6, L}, {"許容荷重", 5, R}, {"厚さ", 5, R},
         {"数量[m3]", 8, R}, {"品種Ａ", 8, R}, {"品種Ｂ", 8, R}, {"品種Ｃ", 8, R},
         {"枚数", 5, R}},
        {}};
    return layout;
}

// A wider frame of 273 mm with 15 body rows under a heading band from 152 to 160 mm.
const TableLayout& managementLayout() {
    static const TableLayout layout{273, 24, 160, 152, 15, 1, 4,
        {{"No", 4, R}, {"部位名", 5, L}, {"品種", 20, L}, {"愛称", 10, L}, {"納入日", 8, C},
         {"時間", 5, C}, {"車種", 6, C}, {"荷重", 4, R}, {"厚さ", 4, R}, {"数量[m3]", 8, R},
         {"数量[m2]", 9, R}},
        {}};
    return layout;
}

const TableLayout& amountsLayout() {
    static const TableLayout layout{273, 24, 184, 176, 18, 1, 4,
        {{"No", 4, R}, {"部位名", 6, L}, {"製品名", 30, L}, {"荷重", 4, R}, {"厚さ", 4, R},
         {"数量[m3]", 8, R}, {"Ａ数量", 8, R}, {"Ａ金額", 12, R}, {"Ｂ数量", 8, R},
         {"Ｂ金額", 12, R}, {"Ｃ数量", 8, R}, {"Ｃ金額", 12, R}, {"枚数", 6, R}},
        {}};
    return layout;
}
// clang-format on

TableGeometry::TableGeometry(const TableLayout& layout) : m_layout(layout) {
    // s sums (width + 2) over the columns. For the marking table the 15 widths total 58, so s =
    // 88.
    int s = 0;
    for (const TableColumn& c : layout.columns)
        s += c.width + 2;
    // Column c is (width/2 + 1) × unit wide, and these sum to unit × s/2, so unit spreads the
    // frame width over the columns. Marking table: round(186 × 1000 / 44) = 4227.
    m_unit = base::roundHalfUpInt(layout.frameWidth * 1000.0 / (s / 2.0));
    // Text is as tall as one unit but never taller than the layout's cap.
    m_textHeight = std::min(m_unit, worldUnits(layout.textCap));
    // m_edges gets one entry more than there are columns, and column c lies between m_edges[c] and
    // m_edges[c + 1]. Rounding each width separately can leave the last edge a few units off the
    // frame width. The marking table's first column is round(3 × 4227) = 12681 wide.
    m_edges.push_back(worldUnits(kFrameLeft));
    for (const TableColumn& c : layout.columns)
        m_edges.push_back(m_edges.back() + base::roundHalfUpInt((c.width / 2.0 + 1) * m_unit));
}

// Counted down from the heading band: marking row 1 ends at 240 mm and row 27 at 32 mm.
double TableGeometry::rowBottom(int row) const {
    return m_layout.headingBottom - kRowHeight * row;
}

// Counted up from the frame bottom: in the usage table footer row 1 sits at 22 + 8 × (2 − 1) = 30
// mm and row 2 at 22 mm.
double TableGeometry::footerBottom(int footerRow) const {
    return m_layout.frameBottom + kRowHeight * (m_layout.footerRows - footerRow);
}

TPZA_Print TableGeometry::cell(int column, double bandBottomMm, std::string_view text,
                               Justification justification) const {
    // The anchor sits half a unit inside the right edge for right-justified text, half a unit
    // inside the left edge for left-justified text, and on the midpoint for centred text.
    std::int32_t x = 0;
    switch (justification) {
    case kJustifyRight:
        x = right(column) - half(m_unit);
        break;
    case kJustifyCentre:
        x = half(std::int64_t(left(column)) + right(column));
        break;
    default:
        x = left(column) + half(m_unit);
        break;
    }
    // The record is made at the origin and then overwritten: x1 and y1 get the world-unit anchor
    // and x2 carries the text height.
    TPZA_Print r = textRecord(0, 0, 0, justification, sj(kTableFont), text);
    r.x1 = x;
    // This centres the text vertically in the 8 mm band: with a 3800-unit text it sits 2100 units
    // above the band's bottom.
    r.y1 = worldUnits(bandBottomMm) + half(kRowHeightWorld - m_textHeight);
    r.x2 = m_textHeight;
    return r;
}

// Uses the column's own justification from the layout.
TPZA_Print TableGeometry::cell(int column, double bandBottomMm, std::string_view text) const {
    return cell(column, bandBottomMm, text,
                m_layout.columns[static_cast<std::size_t>(column)].justification);
}

// Scans every column, so a group's span runs from its first member to its last. A group that no
// column names gives {-1, -1}.
std::pair<std::int32_t, std::int32_t> TableGeometry::groupSpan(int group) const {
    std::int32_t from = -1, to = -1;
    for (std::size_t c = 0; c < m_layout.columns.size(); ++c)
        if (m_layout.columns[c].group == group) {
            if (from < 0)
                from = m_edges[c];
            to = m_edges[c + 1];
        }
    return {from, to};
}

std::vector<TPZA_Print> TableGeometry::frame() const {
    // The outer box, the heading line and the footer's top line are thick; the rules between rows
    // are thin.
    const std::int32_t left = m_edges.front(), right = m_edges.back();
    const std::int32_t bottom = worldUnits(m_layout.frameBottom);
    const std::int32_t top = worldUnits(m_layout.frameTop);
    const std::int32_t heading = worldUnits(m_layout.headingBottom);
    const std::int32_t footerTop = bottom + kRowHeightWorld * m_layout.footerRows;
    std::vector<TPZA_Print> lines = {
        worldLine(left, bottom, right, bottom, kThickPen),
        worldLine(right, bottom, right, top, kThickPen),
        worldLine(right, top, left, top, kThickPen),
        worldLine(left, top, left, bottom, kThickPen),
        worldLine(left, heading, right, heading, kThickPen),
        worldLine(left, footerTop, right, footerTop, kThickPen),
    };
    // Only bodyRows − 1 inner rules are drawn, because the last body row's bottom is footerTop,
    // already drawn thick.
    for (int r = 1; r < m_layout.bodyRows; ++r) {
        const std::int32_t y = heading - kRowHeightWorld * r;
        lines.push_back(worldLine(left, y, right, y, kThinPen));
    }
    for (int f = 1; f < m_layout.footerRows; ++f) {
        const std::int32_t y = bottom + kRowHeightWorld * f;
        lines.push_back(worldLine(left, y, right, y, kThinPen));
    }
    const bool grouped = !m_layout.groups.empty();
    // The group heading rule runs halfway up the heading band: 253 mm in the marking table.
    const std::int32_t groupRule = heading + (top - heading) / 2;
    // Starts at 1 and stops before the last edge, because those two edges are the frame's own
    // sides.
    for (std::size_t c = 1; c < m_layout.columns.size(); ++c) {
        const std::int32_t x = m_edges[c];
        if (!grouped) {
            lines.push_back(worldLine(x, bottom, x, top, kThinPen));
            continue;
        }
        // Within a group the rule stops under the group heading.
        const int before = m_layout.columns[c - 1].group, after = m_layout.columns[c].group;
        // A rule between two columns of the same group stops at groupRule so the group heading
        // spans across them. In the marking table, 基準 and 可変 of group 0 get a short rule, while 枚数
        // and 基準 get a full-height one.
        const bool inside = before >= 0 && before == after;
        lines.push_back(worldLine(x, bottom, x, heading, kThinPen));
        lines.push_back(worldLine(x, heading, x, inside ? groupRule : top, kThinPen));
    }
    // Each group gets a horizontal rule under its heading, across its span.
    for (int g = 0; g < static_cast<int>(m_layout.groups.size()); ++g) {
        const auto [from, to] = groupSpan(g);
        lines.push_back(worldLine(from, groupRule, to, groupRule, kThinPen));
    }
    return lines;
}

// A caption outside any group is centred in the whole band. A grouped column's caption is centred
// in the lower half, and its group heading in the upper half.
std::vector<TPZA_Print> TableGeometry::captions() const {
    std::vector<TPZA_Print> texts;
    const std::int32_t heading = worldUnits(m_layout.headingBottom);
    const std::int32_t band = worldUnits(m_layout.frameTop) - heading;
    const bool grouped = !m_layout.groups.empty();
    auto centred = [this](std::int32_t from, std::int32_t to, std::int32_t y,
                          std::string_view caption) {
        // Captions are UTF-8 in the layouts and are converted here.
        TPZA_Print r = textRecord(0, 0, 0, kJustifyCentre, sj(kTableFont), sj(caption));
        r.x1 = half(std::int64_t(from) + to);
        r.y1 = y;
        r.x2 = m_textHeight;
        return r;
    };
    for (std::size_t c = 0; c < m_layout.columns.size(); ++c) {
        const TableColumn& column = m_layout.columns[c];
        // Grouped captions share the band with their group heading: each takes one half.
        const std::int32_t y = grouped && column.group >= 0
                                   ? heading + half(band / 2 - m_textHeight)
                                   : heading + half(band - m_textHeight);
        texts.push_back(centred(m_edges[c], m_edges[c + 1], y, column.caption));
    }
    for (int g = 0; g < static_cast<int>(m_layout.groups.size()); ++g) {
        const auto [from, to] = groupSpan(g);
        texts.push_back(centred(from, to, heading + band / 2 + half(band / 2 - m_textHeight),
                                m_layout.groups[static_cast<std::size_t>(g)]));
    }
    return texts;
}

// A ceiling division: 28 rows at 27 per page give 2 pages, and 0 rows give no pages at all.
// rowsPerPage must be above 0.
int tablePageCount(std::size_t rows, int rowsPerPage) {
    return static_cast<int>((rows + rowsPerPage - 1) / rowsPerPage);
}

std::vector<Page> markingTablePages(std::string_view projectName,
                                    std::span<const PrintLine> lines) {
    const TableLayout& layout = markingTableLayout();
    const TableGeometry g(layout);
    // A page ends at the start of a part (and at the closing line) or after 27 rows.
    int pageCount = 0;
    int counter = 0;
    for (const PrintLine& line : lines) {
        ++counter;
        if (line.partStart() || counter > layout.bodyRows) {
            ++pageCount;
            counter = 1;
        }
    }
    std::vector<Page> pages;
    std::size_t next = 0;
    // The row number restarts at 1 at each part start and carries on across the pages of one part.
    int position = 0;
    for (int number = 1; number <= pageCount && next < lines.size(); ++number) {
        Page page = framedPage(g);
        page.push_back(tableText(15.8, 276, 6, L, sj("割符対応表")));
        page.push_back(tableText(15.8, 266, 4, L, withHeading("物件名：　", projectName, 110)));
        // The part name shown is that of the page's first line.
        page.push_back(tableText(15.8, 260, 4, L, sj("部位名：　") + lines[next].partName()));
        page.push_back(tableText(194.2, 260, 4, R, "No." + std::to_string(number)));
        // Unlike the other sheets, this total is reset on each page, so the footer shows only that
        // page's sheet count.
        std::int64_t sheets = 0;
        for (int row = 1; row <= layout.bodyRows && next < lines.size(); ++row) {
            const PrintLine& p = lines[next++];
            const output::CompiledLine& l = p.line;
            if (p.partStart())
                position = 0;
            ++position;
            sheets += l.quantity;
            // Zero values print as blank cells, because addRow skips empty texts.
            auto nonZero = [](std::int32_t v) {
                return v == 0 ? std::string() : std::to_string(v);
            };
            addRow(page, g, row,
                   {std::to_string(position), l.markingCode, l.positiveLoad,
                    std::to_string(l.thickness), std::to_string(l.width), std::to_string(l.length),
                    l.jointCode, std::to_string(l.quantity), nonZero(l.borderReference),
                    nonZero(l.borderVariable), nonZero(l.pitchReference), nonZero(l.pitchVariable),
                    l.drawingNumber, nonZero(l.anchorReference), nonZero(l.anchorVariable)});
            // Stops the page early so the next part starts on a fresh page.
            if (next < lines.size() && lines[next].partStart())
                break;
        }
        // The caption sits centred in column 5 and the sheet total in column 7, the 枚数 column.
        page.push_back(g.cell(5, g.footerBottom(1), sj("合計"), kJustifyCentre));
        page.push_back(g.cell(7, g.footerBottom(1), std::to_string(sheets)));
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<Page> usagePages(std::string_view projectName, std::string_view printDate,
                             std::span<const ExportRow> rows) {
    const TableLayout& layout = usageLayout();
    const TableGeometry g(layout);
    std::vector<Page> pages;
    // These sums run across pages, so each page's footer shows the totals of every row up to that
    // page.
    std::int64_t volume = 0, classA = 0, classB = 0, classC = 0, sheets = 0;
    std::size_t next = 0;
    const int pageCount = tablePageCount(rows.size(), layout.bodyRows);
    for (int number = 1; number <= pageCount; ++number) {
        Page page = framedPage(g);
        page.push_back(tableText(16, 274, 6, L, sj("使用数量")));
        page.push_back(tableText(16, 264, 4, L, withHeading("物件名：　", projectName, 255)));
        page.push_back(tableText(194, 264, 4, R, printDate));
        // The row number, next + 1, continues across pages.
        for (int row = 1; row <= layout.bodyRows && next < rows.size(); ++row, ++next) {
            const ExportRow& r = rows[next];
            addRow(page, g, row,
                   {std::to_string(next + 1), r.partName, r.load, r.thickness, r.volume, r.classA,
                    r.classB, r.classC, r.sheets});
            // Adding thousandths keeps decimal texts exact: "0.125" and "0.375" give 125 + 375 =
            // 500, printed as 0.5.
            volume += thousandthsOf(r.volume);
            classA += thousandthsOf(r.classA);
            classB += thousandthsOf(r.classB);
            classC += thousandthsOf(r.classC);
            sheets += base::lenientInt(r.sheets);
        }
        const double upper = g.footerBottom(1), lower = g.footerBottom(2);
        page.push_back(g.cell(3, upper, sj("累計"), kJustifyCentre));
        page.push_back(g.cell(4, upper, thousandthsShort(volume)));
        page.push_back(g.cell(5, upper, thousandthsShort(classA)));
        page.push_back(g.cell(6, upper, thousandthsShort(classB)));
        page.push_back(g.cell(7, upper, thousandthsShort(classC)));
        page.push_back(g.cell(8, upper, std::to_string(sheets)));
        page.push_back(g.cell(3, lower, sj("割合(%)"), kJustifyCentre));
        // Each class sum as a share of the volume sum: class A at 1250 against a volume of 5000
        // prints 25.
        page.push_back(g.cell(5, lower, percentText(classA, volume)));
        page.push_back(g.cell(6, lower, percentText(classB, volume)));
        page.push_back(g.cell(7, lower, percentText(classC, volume)));
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<Page> managementPages(const project::ProjectHeader& header,
                                  std::span<const ExportRow> rows) {
    const TableLayout& layout = managementLayout();
    const TableGeometry g(layout);
    std::vector<Page> pages;
    std::int64_t volume = 0, area = 0;
    std::size_t next = 0;
    const int pageCount = tablePageCount(rows.size(), layout.bodyRows);
    for (int number = 1; number <= pageCount; ++number) {
        Page page = framedPage(g);
        page.push_back(tableText(16, 190, 6, L, sj("物件管理表")));
        page.push_back(
            tableText(16, 180, 4, L, withHeading("物件名：　", header.projectName, 255)));
        page.push_back(
            tableText(16, 174, 4, L, withHeading("場　 所：　", header.deliveryPlace, 161)));
        page.push_back(
            tableText(16, 168, 4, L, withHeading("設　 計：　", header.designerName, 255)));
        page.push_back(
            tableText(16, 162, 4, L, withHeading("元　 請：　", header.contractorName, 255)));
        for (int row = 1; row <= layout.bodyRows && next < rows.size(); ++row, ++next) {
            const ExportRow& r = rows[next];
            // For example, volume "1.5" with thickness "100" gives 1.5 × 10⁶ / 100 = 15000
            // thousandths, printed as 15.
            const std::int64_t rowArea = managementAreaThousandths(r.volume, r.thickness);
            addRow(page, g, row,
                   {std::to_string(next + 1), r.partName, r.productName, r.nickname,
                    slashedDate(r.deliveryDate), r.deliveryTime, r.truck, r.load, r.thickness,
                    r.volume, thousandthsShort(rowArea)});
            volume += thousandthsOf(r.volume);
            area += rowArea;
        }
        const double footer = g.footerBottom(1);
        // Right-justified in column 8 so the caption ends next to the volume total.
        page.push_back(g.cell(8, footer, sj("累計"), kJustifyRight));
        page.push_back(g.cell(9, footer, thousandthsShort(volume)));
        page.push_back(g.cell(10, footer, thousandthsShort(area)));
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<ExportRow> amountRows(const project::Project& project, const SheetLookups& lookups,
                                  base::Progress& progress) {
    // Row i is paired with panel part i, so usageRows must give one row per panel part in part
    // order.
    std::vector<ExportRow> rows = output::usageRows(project, progress);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const project::PartRecord& part =
            project.part(project::kPanelCategory, static_cast<int>(i));
        ExportRow& row = rows[i];
        row.productName = part.productName;
        row.nickname = part.nickname;
        // The code is trimmed before the look-up. A product with no price row leaves all three
        // amounts as usageRows left them.
        const std::optional<ClassPrices> prices =
            lookups.unitPrices(output::trimmed(part.productCode));
        const std::optional<std::int64_t> price[3] = {prices ? prices->a : std::nullopt,
                                                      prices ? prices->b : std::nullopt,
                                                      prices ? prices->c : std::nullopt};
        const std::string* volumes[3] = {&row.classA, &row.classB, &row.classC};
        for (int k = 0; k < 3; ++k) {
            if (!price[k])
                continue; // no price: the amount stays empty
            // Price times class volume: price 1200 with volume "5.4" gives 1200 × 5400 / 1000 =
            // 6480.
            const double amount =
                static_cast<double>(*price[k]) * thousandthsOf(*volumes[k]) / 1000.0;
            // further[0], [1] and [2] hold the A, B and C amounts as whole-number text.
            row.further[static_cast<std::size_t>(k)] =
                std::to_string(static_cast<std::int64_t>(base::roundHalfUp(amount)));
        }
    }
    return rows;
}

std::vector<Page> amountsPages(std::string_view projectName, std::span<const ExportRow> rows) {
    const TableLayout& layout = amountsLayout();
    const TableGeometry g(layout);
    std::vector<Page> pages;
    // Running totals across pages, as in usagePages.
    std::int64_t volume = 0, classes[3] = {0, 0, 0}, amounts[3] = {0, 0, 0}, sheets = 0;
    std::size_t next = 0;
    const int pageCount = tablePageCount(rows.size(), layout.bodyRows);
    for (int number = 1; number <= pageCount; ++number) {
        Page page = framedPage(g);
        page.push_back(tableText(16, 186, 4, L, withHeading("物件名：　", projectName, 255)));
        for (int row = 1; row <= layout.bodyRows && next < rows.size(); ++row, ++next) {
            const ExportRow& r = rows[next];
            addRow(page, g, row,
                   {std::to_string(next + 1), r.partName, r.productName, r.load, r.thickness,
                    r.volume, r.classA, amountText(r.further[0]), r.classB,
                    amountText(r.further[1]), r.classC, amountText(r.further[2]), r.sheets});
            volume += thousandthsOf(r.volume);
            const std::string* classVolumes[3] = {&r.classA, &r.classB, &r.classC};
            for (int k = 0; k < 3; ++k) {
                classes[k] += thousandthsOf(*classVolumes[k]);
                amounts[k] += base::roundHalfUp(base::lenientNumber(r.further[k]));
            }
            sheets += base::lenientInt(r.sheets);
        }
        const double footer = g.footerBottom(1);
        page.push_back(g.cell(2, footer, sj("累　計"), kJustifyCentre));
        page.push_back(g.cell(5, footer, thousandthsShort(volume)));
        for (int k = 0; k < 3; ++k) {
            // Class k's volume total goes to column 6 + 2k and its amount to 7 + 2k: A to 6 and 7,
            // B to 8 and 9, C to 10 and 11.
            page.push_back(g.cell(6 + 2 * k, footer, thousandthsShort(classes[k])));
            page.push_back(g.cell(7 + 2 * k, footer, groupedWhole(amounts[k])));
        }
        page.push_back(g.cell(12, footer, std::to_string(sheets)));
        // Only the last page gets the grand total, drawn below the frame over a thin rule at 16.5
        // mm.
        if (number == pageCount) {
            page.push_back(lineRecord(16, 16.5, 64, 16.5, kThinPen));
            page.push_back(tableText(18, 17, 4, L, sj("総金額：")));
            page.push_back(
                tableText(62, 17, 4, R, groupedWhole(amounts[0] + amounts[1] + amounts[2])));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

std::string groupedWhole(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Commas go in every three digits from the right: "1234567" gets one at 4, giving "1234,567",
    // then one at 1, giving "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (negative ? "-" : "") + digits;
}

std::int64_t managementAreaThousandths(std::string_view volume, std::string_view thickness) {
    const double t = base::lenientNumber(thickness);
    // A zero thickness gives 0 instead of dividing by it.
    if (t == 0)
        return 0;
    return base::roundHalfUp(base::lenientNumber(volume) * 1e6 / t);
}

// A zero volume sum prints "0". Otherwise the result is rounded half up to two decimals: 1 of 3
// gives 33.333…, which prints as 33.33.
std::string percentText(std::int64_t part, std::int64_t whole) {
    if (whole == 0)
        return "0";
    return base::formatNumber(
        base::roundHalfUpTo(static_cast<double>(part) * 100.0 / static_cast<double>(whole), 2));
}

} // namespace tavel::print
