// The order sheet of a category: the compiled order lines printed ten rows to a page over the
// sheet template, with a header from the project and the dealer, and a footer from the
// per-page summary (sheets and volumes of the page and of its part, by class A, B and C).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orders/delivery_map.h"
#include "output/compiled_line.h"
#include "print/page_record.h"
#include "print/sheet_lookups.h"
#include "project/project.h"

namespace tavel::print {

// Texts are CP932 unless a name says UTF-8.

inline constexpr std::string_view kOrderSheetTemplateFont = "ＭＳ ゴシック";  // UTF-8
inline constexpr std::string_view kOrderSheetFont = "ＭＳ Ｐゴシック";        // UTF-8
inline constexpr std::string_view kDefaultAddressee = "ソレア 株式会社 御中"; // UTF-8
inline constexpr std::string_view kSummaryFileName = "印刷作業用.Tmp";

// One page's record of the per-page summary file: nine little-endian int32, 36 bytes.
// Volumes are litres (thousandths of a cubic metre); for corners millimetres of length.
struct PageSummary {
    static constexpr std::size_t kSize = 36;
    std::int32_t pageInPart = 0;
    std::int32_t pageCountOfPart = 0;
    std::int32_t sheetsOnPage = 0;
    std::int32_t sheetsOfPart = 0;
    std::int32_t volumeOnPage = 0;
    std::int32_t volumeOfPart = 0;
    std::int32_t classAOfPart = 0;
    std::int32_t classBOfPart = 0;
    std::int32_t classCOfPart = 0;
    bool operator==(const PageSummary&) const = default;
};

// The volume of one compiled line in thousandths: corners their total length in mm; other
// lines quantity × the volume of one sheet (from width, length and thickness, or the line's
// volume per sheet when the marking code begins with "E"), rounded half up.
std::int64_t lineVolume(int category, const output::CompiledLine& line);

// The volume class 'A' or 'B' of a line: the class rule of the export rows, with the first
// character of the marking code as the use letter.
char lineVolumeClass(const output::CompiledLine& line);

// One record per page, in page order: a page ends at each line with an end mark; a part ends
// at mark 1, and its earlier pages then get the final page count and part sums.
std::vector<PageSummary> pageSummaries(int category, std::span<const output::CompiledLine> lines);
std::string summaryFileBytes(std::span<const PageSummary> summaries);

// What the order sheet prints besides the lines.
struct OrderSheetSource {
    int category = 0;
    project::ProjectHeader header;
    project::Provenance provenance;
    orders::ProjectDealer dealer;
};

// The pages' own records (the template's records go before them): 58 header texts, one row of
// 19 texts per line (ten rows at most; a line with an end mark ends the page) and 13 footer
// texts, every text in "ＭＳ Ｐゴシック" with pen 0.
std::vector<std::vector<TPZA_Print>> orderSheetPages(const OrderSheetSource& source,
                                                     std::span<const output::CompiledLine> lines,
                                                     std::span<const PageSummary> summaries,
                                                     const SheetLookups& lookups);

// Single texts of the sheet, as the header and the body compute them.
std::string addresseeLine(std::string_view addressee);
std::string slashedDate(std::string_view yymmdd); // "240531" → "24/05/31"
std::string telephoneText(std::string_view telephone);
// The product name and code the header prints: the master's "製品名２" (kind = category + 1)
// with "DDD" as "DS" for the light-load codes of the product rule, where the code becomes "051"
// and its fourth character, and always for codes beginning "031".
struct SheetProduct {
    std::string name;
    std::string code;
};
SheetProduct orderSheetProduct(int category, const output::CompiledLine& line,
                               const SheetLookups& lookups);
// "#,##0.000" of thousandths: 1234567 → "1,234.567".
std::string groupedThousandths(std::int64_t thousandths);

} // namespace tavel::print
