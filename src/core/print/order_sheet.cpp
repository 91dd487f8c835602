/*
 * Builds the printed order sheet of one category from its compiled order lines. pageSummaries
 * walks the lines once and adds up sheets and volumes per page and per part. summaryFileBytes
 * packs those records into 36-byte records. orderSheetPages walks the lines again and fills each
 * page: header texts come from the page's first line, rows from each line with repeats shown as
 * "〃", and the footer from the summary at the same page index. Both walks close a page at a line
 * whose end mark is a part end or a page end.
 */
#include "print/order_sheet.h"

#include <cstdio>

#include "base/bytes.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "output/compile_text.h"
#include "output/csv_export.h"
#include "output/korvinet.h"
#include "print/order_sheet_layout.h"

namespace tavel::print {

namespace {

using output::CompiledLine;
using output::copyChars;
using output::EndMark;
using output::trimmed;

// Literals in this file are UTF-8, while every printed text and lookup key is CP932, so each
// literal passes through here first.
std::string sj(std::string_view utf8) {
    return base::toCp932(utf8);
}

// Both marks close a page; only PartEnd also closes the part in pageSummaries.
bool endsPage(const CompiledLine& line) {
    return line.endMark == EndMark::PartEnd || line.endMark == EndMark::PageEnd;
}

// A zero value prints as an empty cell instead of "0".
std::string numberUnlessZero(std::int64_t value) {
    return value == 0 ? std::string() : std::to_string(value);
}

// The search resumes after the inserted text, so a replacement is never searched again: "DDDDDD"
// with "DDD"→"DS" gives "DSDS".
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The marking code with its first character replaced by another.
std::string withFirst(std::string_view code, char first) {
    // An empty code stays empty; it does not become the lone letter.
    if (code.empty())
        return {};
    // A CP932 lead byte makes the first character two bytes, and both are dropped; min keeps a
    // code that is a lone lead byte from overrunning. For example, "A12" with 'F' gives "F12".
    const std::size_t n = base::isLeadByte(static_cast<unsigned char>(code[0])) ? 2 : 1;
    return first + std::string(code.substr(std::min(n, code.size())));
}

// Piece kind "1" wins over conditions "2" and "3".
std::string printedMarkingCode(const CompiledLine& line) {
    if (trimmed(line.pieceKind) == "1")
        return withFirst(line.markingCode, 'F');
    const std::string_view condition = trimmed(line.condition);
    if (condition == "2" || condition == "3")
        return withFirst(line.markingCode, 'W');
    return line.markingCode;
}

// Seven characters wide with three decimals, so 1.5 gives "  1.500"; the suffix follows the
// number.
std::string fixed3(double value, const char* suffix = "") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%7.3f%s", value, suffix);
    return buffer;
}

// Thousandths in their shortest decimal form.
std::string shortestThousandths(std::int64_t thousandths) {
    return base::formatNumber(static_cast<double>(thousandths) / 1000.0);
}

// Uses the body font and the position's own pitch, which is non-zero only for the postal and
// dealer code boxes.
TPZA_Print text(const SheetTextPosition& at, std::string_view content) {
    return textRecord(at.x, at.y, at.height, at.justification, sj(kOrderSheetFont), content,
                      at.pitch);
}

// The 58 header texts of a page, from its first line.
std::vector<std::string> headerTexts(const OrderSheetSource& s, const CompiledLine& line,
                                     const SheetLookups& lookups) {
    const project::ProjectHeader& h = s.header;
    // at() maps the 1-based text numbers onto indices. Numbers never assigned (28, 31–41, and
    // whichever of 45/57 is unused) stay empty but still become records.
    std::vector<std::string> t(kOrderSheetHeaderCount);
    const SheetProduct product = orderSheetProduct(s.category, line, lookups);
    auto at = [&t](int number) -> std::string& { return t[static_cast<std::size_t>(number - 1)]; };
    at(1) = addresseeLine(s.dealer.addressee);
    at(2) = product.name;
    at(3) = h.projectName;
    const std::string_view condition = trimmed(line.condition);
    if (condition == "1" || condition == "2" || condition == "3") {
        // The condition digit selects the suffix ('1' → index 0). The project name is cut with
        // base::cutText to 20 before the suffix is added.
        static const char* const kSuffixes[] = {" OS長辺", " OS腰壁", " OSまぐさ"};
        at(3) = base::cutText(h.projectName, 20) + sj(kSuffixes[condition[0] - '1']);
    }
    at(4) = h.projectNameReading;
    at(5) = h.projectNumber;
    at(6) = line.projectCondition;
    at(7) = slashedDate(line.deliveryDate);
    at(8) = line.deliveryTime;
    at(9) = line.truckClassFlatBed;
    at(10) = line.truckClassOther;
    at(11) = telephoneText(h.telephone);
    at(12) = h.personInCharge;
    at(13) = h.personInChargeReading;
    at(14) = product.code;
    at(15) = copyChars(h.postalCode, 1, 3);
    at(16) = copyChars(h.postalCode, 5, 4);
    at(17) = h.deliveryPlace;
    at(18) = line.orderId;
    at(19) = s.dealer.officeCode;
    at(20) = line.bareSurface;
    at(21) = line.reversal;
    at(22) = line.unloadingBatten;
    at(23) = h.structureCode;
    at(24) = h.useCode;
    at(25) = h.fireResistance;
    at(26) = s.provenance.identifier;
    at(27) = line.multipleUnloading;
    at(29) = h.buildingHeight;
    at(30) = line.mountingHeight;
    at(42) = line.type1;
    at(43) = line.type2;
    at(44) = slashedDate(h.submissionDate);
    // The dealer code moves to the box for sheets with a handling store only when a store name is
    // present.
    const bool noStore = trimmed(s.dealer.storeName).empty();
    (noStore ? at(45) : at(57)) = s.dealer.dealerCode;
    at(46) = s.dealer.dealerName;
    at(47) = s.dealer.storeName;
    at(48) = h.author;
    at(49) = h.designerCode;
    at(50) = h.designerName;
    at(51) = h.contractorCode;
    at(52) = h.contractorName;
    at(53) = h.builderCode;
    at(54) = h.builderName;
    at(55) = h.surfaceRoughness;
    at(56) = h.baseWindSpeed;
    // Product "0019" always prints 15. Otherwise the fixed load is divided by 100 and rounded half
    // up (1250 → 12.5 → "13"), and a zero load leaves the text empty.
    if (trimmed(line.productCode) == "0019")
        at(58) = "15";
    else if (const double fixed = base::lenientNumber(line.fixedLoad); fixed != 0)
        at(58) = std::to_string(base::roundHalfUpInt(fixed / 100.0));
    return t;
}

// The 19 texts of a line's row, before "〃" replaces repeated values.
struct RowTexts {
    // Index 0..18 holds columns 1..19; heights start at the body height and only columns 17 and 18
    // are changed.
    std::array<std::string, kOrderSheetColumnCount> text;
    std::array<double, kOrderSheetColumnCount> height;
};

RowTexts rowTexts(int category, const CompiledLine& line, const SheetLookups& lookups) {
    RowTexts row;
    row.height.fill(kOrderSheetTextHeight);
    auto col = [&row](int number) -> std::string& {
        return row.text[static_cast<std::size_t>(number - 1)];
    };
    const bool panelsOrCorners =
        category == project::kPanelCategory || category == project::kCornerCategory;
    const bool stock =
        category == project::kLightPanelCategory || category == project::kBoardCategory;
    const bool fittings = category == project::kFittingsCategory;
    // The type text is worked out once, because stock categories print it in column 3 and every
    // non-panel category prints it in column 18.
    std::string type18;
    if (stock)
        type18 = lookups.stockType(category + 1, trimmed(line.markingCode));
    else if (fittings)
        type18 = lookups.fittingSymbol(trimmed(line.productCode), trimmed(line.markingCode));
    else if (category == project::kCornerCategory && line.supportSpanOrWidth2 != 0)
        type18 = sj("注)不等辺");

    col(1) = printedMarkingCode(line);
    // Spare orders print no loads. The loads are divided by 100 in integers, so 250 prints "2" and
    // 99 prints an empty cell.
    if (category != project::kSpareOrderCategory)
        col(2) = numberUnlessZero(base::lenientInt(line.positiveLoad) / 100);
    if (category != project::kSpareOrderCategory && !fittings)
        col(3) = stock ? type18 : numberUnlessZero(base::lenientInt(line.negativeLoad) / 100);
    if (!fittings) {
        col(4) = std::to_string(line.thickness);
        col(5) = std::to_string(line.width);
        col(6) = std::to_string(line.length);
        // Only corners prefix "巾" to the second width.
        if (line.supportSpanOrWidth2 != 0)
            col(7) = (category == project::kCornerCategory ? sj("巾") : std::string()) +
                     std::to_string(line.supportSpanOrWidth2);
        col(8) = line.jointCode;
    }
    col(9) = std::to_string(line.quantity);
    if (panelsOrCorners) {
        col(10) = numberUnlessZero(line.borderReference);
        col(11) = numberUnlessZero(line.borderVariable);
        col(12) = numberUnlessZero(line.pitchReference);
        col(13) = numberUnlessZero(line.pitchVariable);
        // The drawing number prints, trimmed, only when it reads as a non-zero integer.
        if (base::lenientInt(line.drawingNumber) != 0)
            col(14) = trimmed(line.drawingNumber);
        col(15) = numberUnlessZero(line.anchorReference);
        col(16) = numberUnlessZero(line.anchorVariable);
    }
    if (!fittings) {
        if (category == project::kCornerCategory) {
            // For corners, lineVolume is total length in mm, so dividing by 1000 gives metres,
            // e.g. 2500 mm × 4 → " 10.000m". The smaller height leaves room for the "m".
            col(17) = fixed3(static_cast<double>(lineVolume(category, line)) / 1000.0, "m");
            row.height[16] = 3.8;
        } else if (category == project::kPanelCategory) {
            // Panels print one sheet's volume: litres divided by 1000.
            col(17) = fixed3(static_cast<double>(
                                 output::litresPerSheet(line.width, line.length, line.thickness)) /
                             1000.0);
            row.height[16] = 4.5;
        } else {
            col(17) = fixed3(base::lenientNumber(line.volumePerSheet));
            row.height[16] = 4.5;
        }
    }
    // Panels split the joint shape over columns 18 and 19; other categories leave column 19 empty.
    if (category == project::kPanelCategory) {
        const project::JointShape shape = lookups.jointShape(trimmed(line.jointCode));
        col(18) = shape.tsubaki;
        col(19) = shape.kaede;
    } else {
        col(18) = type18;
    }
    if (fittings)
        row.height[17] = 4;
    return row;
}

std::vector<std::string> footerTexts(const OrderSheetSource& s, const CompiledLine& first,
                                     const PageSummary& p) {
    std::vector<std::string> t(kOrderSheetFooterCount);
    auto at = [&t](int number) -> std::string& { return t[static_cast<std::size_t>(number - 1)]; };
    // Footer text 1 joins the software code, the date code, "V" and the version.
    at(1) = s.provenance.softwareCode +
            output::dateCode(first.deliveryDate, s.header.submissionDate) + "V" +
            s.provenance.version;
    at(2) = s.header.faxCode;
    at(5) = std::to_string(p.sheetsOnPage);
    at(6) = std::to_string(p.sheetsOfPart);
    at(7) = sj("Ａ: ") + groupedThousandths(p.classAOfPart) + " ";
    at(8) = sj("Ｂ: ") + groupedThousandths(p.classBOfPart) + " ";
    at(9) = sj("Ｃ: ") + groupedThousandths(p.classCOfPart) + " ";
    at(10) = std::to_string(p.pageInPart);
    at(11) = std::to_string(p.pageCountOfPart);
    // Fittings print no volume totals, and corner volumes carry "m" because they are lengths.
    if (s.category != project::kFittingsCategory) {
        const char* unit = s.category == project::kCornerCategory ? "m" : "";
        at(12) = shortestThousandths(p.volumeOnPage) + unit;
        at(13) = shortestThousandths(p.volumeOfPart) + unit;
    }
    return t;
}

} // namespace

// "E" lines take their stored volume per sheet: 3 sheets × 0.125 × 1000 = 375 thousandths.
std::int64_t lineVolume(int category, const CompiledLine& line) {
    if (category == project::kCornerCategory)
        return static_cast<std::int64_t>(line.length) * line.quantity;
    if (!line.markingCode.empty() && line.markingCode[0] == 'E')
        return base::roundHalfUp(line.quantity * base::lenientNumber(line.volumePerSheet) * 1000);
    return static_cast<std::int64_t>(line.quantity) *
           output::litresPerSheet(line.width, line.length, line.thickness);
}

// The first character of the marking code gives the use, and the loads are passed as integers.
char lineVolumeClass(const CompiledLine& line) {
    return output::qualityClass(line.markingCode, line.width, line.length,
                                base::lenientInt(line.positiveLoad),
                                base::lenientInt(line.negativeLoad));
}

// Page sums reset after every closed page, and part sums reset only at a part end. Lines after the
// last end mark produce no record.
std::vector<PageSummary> pageSummaries(int category, std::span<const CompiledLine> lines) {
    std::vector<PageSummary> records;
    std::int64_t pageSheets = 0, pageVolume = 0;
    std::int64_t partSheets = 0, partVolume = 0, classA = 0, classB = 0, classC = 0;
    std::int32_t pageCounter = 0;
    std::size_t partStart = 0;
    // Totals are kept in 64 bits and narrowed to int32 only when stored.
    auto i32 = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    for (const CompiledLine& line : lines) {
        const std::int64_t volume = lineVolume(category, line);
        pageSheets += line.quantity;
        pageVolume += volume;
        partSheets += line.quantity;
        partVolume += volume;
        // Any class other than 'B' or 'C' counts as A.
        switch (lineVolumeClass(line)) {
        case 'B':
            classB += volume;
            break;
        case 'C':
            classC += volume;
            break;
        default:
            classA += volume;
            break;
        }
        if (!endsPage(line))
            continue;
        ++pageCounter;
        // pageInPart and pageCountOfPart both start as the running page number, and the count is
        // overwritten when the part ends.
        records.push_back({pageCounter, pageCounter, i32(pageSheets), i32(partSheets),
                           i32(pageVolume), i32(partVolume), i32(classA), i32(classB),
                           i32(classC)});
        pageSheets = pageVolume = 0;
        if (line.endMark != EndMark::PartEnd)
            continue;
        // Back-fills every page of the closing part: a three-page part ends with counts 3, 3, 3
        // instead of 1, 2, 3.
        for (std::size_t k = partStart; k < records.size(); ++k) {
            PageSummary& r = records[k];
            r.pageCountOfPart = pageCounter;
            r.sheetsOfPart = i32(partSheets);
            r.volumeOfPart = i32(partVolume);
            r.classAOfPart = i32(classA);
            r.classBOfPart = i32(classB);
            r.classCOfPart = i32(classC);
        }
        partSheets = partVolume = classA = classB = classC = 0;
        pageCounter = 0;
        partStart = records.size();
    }
    return records;
}

// Writes the nine fields in declaration order, 4 bytes each, into a buffer sized for all records
// beforehand.
std::string summaryFileBytes(std::span<const PageSummary> summaries) {
    std::string bytes(summaries.size() * PageSummary::kSize, '\0');
    auto* p = reinterpret_cast<base::Byte*>(bytes.data());
    for (const PageSummary& s : summaries) {
        for (std::int32_t v :
             {s.pageInPart, s.pageCountOfPart, s.sheetsOnPage, s.sheetsOfPart, s.volumeOnPage,
              s.volumeOfPart, s.classAOfPart, s.classBOfPart, s.classCOfPart}) {
            base::putInt32(p, v);
            p += 4;
        }
    }
    return bytes;
}

std::vector<std::vector<TPZA_Print>> orderSheetPages(const OrderSheetSource& source,
                                                     std::span<const CompiledLine> lines,
                                                     std::span<const PageSummary> summaries,
                                                     const SheetLookups& lookups) {
    std::vector<std::vector<TPZA_Print>> pages;
    std::size_t next = 0;
    // Each pass builds one page starting at `next`, which keeps advancing across pages.
    while (next < lines.size()) {
        std::vector<TPZA_Print> page;
        page.reserve(kOrderSheetHeaderCount + kOrderSheetRows * kOrderSheetColumnCount +
                     kOrderSheetFooterCount);
        const CompiledLine& first = lines[next];
        const std::vector<std::string> header = headerTexts(source, first, lookups);
        for (int i = 0; i < kOrderSheetHeaderCount; ++i)
            page.push_back(text(kOrderSheetHeader[i], header[i]));

        // Starts empty; row 1 is never compared with it.
        RowTexts previous;
        // A page also ends after ten rows, even without an end mark.
        for (int row = 1; row <= kOrderSheetRows && next < lines.size(); ++row) {
            const CompiledLine& line = lines[next++];
            const RowTexts current = rowTexts(source.category, line, lookups);
            RowTexts printed = current;
            // Columns 2 to 16 repeat the row above as "〃"; a page starts with its values.
            for (int c = 1; c <= 15 && row > 1; ++c)
                if (!current.text[c].empty() && current.text[c] == previous.text[c])
                    printed.text[c] = sj("〃");
            // Every column becomes a record, even when its text is empty.
            for (int c = 0; c < kOrderSheetColumnCount; ++c) {
                const SheetColumn& column = kOrderSheetColumns[c];
                page.push_back(textRecord(column.x, orderSheetRowY(row), printed.height[c],
                                          column.justification, sj(kOrderSheetFont),
                                          printed.text[c]));
            }
            // The unreplaced texts are kept, so three equal values print as the value, "〃", "〃".
            previous = current;
            if (endsPage(line))
                break;
        }

        // Page k takes summary k, or an all-zero summary when there are fewer summaries than
        // pages.
        const std::size_t index = pages.size();
        const PageSummary summary = index < summaries.size() ? summaries[index] : PageSummary{};
        const std::vector<std::string> footer = footerTexts(source, first, summary);
        for (int i = 0; i < kOrderSheetFooterCount; ++i)
            page.push_back(text(kOrderSheetFooter[i], footer[i]));
        pages.push_back(std::move(page));
    }
    return pages;
}

// A blank addressee prints the default; otherwise the untrimmed addressee gets " 御中".
std::string addresseeLine(std::string_view addressee) {
    if (trimmed(addressee).empty())
        return sj(kDefaultAddressee);
    return std::string(addressee) + sj(" 御中");
}

std::string slashedDate(std::string_view yymmdd) {
    return std::string(copyChars(yymmdd, 1, 2)) + "/" + std::string(copyChars(yymmdd, 3, 2)) + "/" +
           std::string(copyChars(yymmdd, 5, 2));
}

// Takes fixed fields at positions 1–6, 8–11 and 13–16, trims each and joins them with hyphens, so
// a blank number still prints "--".
std::string telephoneText(std::string_view telephone) {
    return std::string(trimmed(copyChars(telephone, 1, 6))) + "-" +
           std::string(trimmed(copyChars(telephone, 8, 4))) + "-" +
           std::string(trimmed(copyChars(telephone, 13, 4)));
}

SheetProduct orderSheetProduct(int category, const CompiledLine& line,
                               const SheetLookups& lookups) {
    // Name and code come from the product master (kind = category + 1) and the trimmed code, and
    // applyProductRule may rewrite both.
    SheetProduct product{lookups.productName2(category + 1, trimmed(line.productCode)),
                         std::string(trimmed(line.productCode))};
    output::applyProductRule(product.name, product.code, line.thickness, line.positiveLoad,
                             line.negativeLoad);
    if (product.code.compare(0, 3, "031") == 0) {
        // Both the full-width and the ASCII spelling are replaced.
        product.name = replaceAll(product.name, sj("ＤＤＤ"), sj("ＤＳ"));
        product.name = replaceAll(product.name, "DDD", "DS");
    }
    return product;
}

std::string groupedThousandths(std::int64_t thousandths) {
    const bool negative = thousandths < 0;
    // Negating in unsigned arithmetic also handles the most negative int64.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(thousandths)
                                             : static_cast<std::uint64_t>(thousandths);
    std::string whole = std::to_string(magnitude / 1000);
    // Commas go in from the right: "1234567" becomes "1234,567" and then "1,234,567".
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    char fraction[8];
    // The fraction is zero-padded, so 5 thousandths gives "0.005".
    std::snprintf(fraction, sizeof fraction, ".%03u", static_cast<unsigned>(magnitude % 1000));
    return (negative ? "-" : "") + whole + fraction;
}

} // namespace tavel::print
