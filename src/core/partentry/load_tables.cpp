/*
 * Picks the load-table files for a product code, use letter and factory, searches them for the row
 * of a load key and thickness, and turns the rows' three limits into a LoadResult. Walls and
 * corners read a positive and a negative table and keep the smaller of each limit, roofs combine
 * three tables, and floors and partitions read one table and take part of their verdict from the
 * typed loads. Limits pass through Spans as 64-bit numbers, are shortened by a length rule and are
 * clamped back to 32 bits, with one warning per capped table value. Bay-window lengths come from a
 * separate seven-field table chosen by width band.
 */
#include "partentry/load_tables.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "partentry/catalogue_text.h"

namespace tavel::partentry {

namespace {

// Exact text match with no trimming, so callers trim the code first.
bool isOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal rather
// than throwing.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::filesystem::path tablePath(const std::filesystem::path& programDir, std::string_view name) {
    return programDir / kLoadTableFolder / std::string(name);
}

// Limits are held in 64 bits while the length rules add them up: each value is at most the
// 32-bit range, so a + 2b cannot overflow, and the results fit 32 bits again.
struct Spans {
    // a, b and c follow LoadRow's fields 2-4: support span maximum, anchor maximum, maximum
    // length.
    std::int64_t a = 0, b = 0, c = 0;
};

// Each of the three texts goes through tableNumber. Every capped value adds its own warning naming
// the table and the text as written, so a row with two oversized values gives two warnings.
Spans spansOf(const LoadRow& row, std::vector<std::string>& warnings) {
    auto valueOf = [&](const std::string& text) {
        TableNumber n = tableNumber(text);
        if (n.capped)
            warnings.push_back(cappedNumberMessage(row.table, text));
        return n.value;
    };
    return {valueOf(row.a), valueOf(row.b), valueOf(row.c)};
}

// Taken field by field, so the result can mix the rows: {3000,1500,6000} and {2500,1800,5000} give
// {2500,1500,5000}.
Spans smallerOf(const Spans& x, const Spans& y) {
    return {std::min(x.a, y.a), std::min(x.b, y.b), std::min(x.c, y.c)};
}

// Only the maximum length is lowered; a limit at or above c leaves it as it is.
void capLength(Spans& s, std::int64_t limit) {
    if (limit < s.c)
        s.c = limit;
}

// No span at this load: field 2 written "0" (an empty value of a missing table is not "0").
bool noSpan(const LoadRow& row) {
    // Only field a is tested. A table without the wanted row yields "0" in every field, so an
    // unmatched key also counts as no span.
    return row.a == "0";
}

// The two flags map to "0" (both), "+" or "-" (one), or Spans (neither).
LoadVerdict verdictOf(bool positiveOut, bool negativeOut) {
    if (positiveOut && negativeOut)
        return LoadVerdict::BothOut;
    if (positiveOut)
        return LoadVerdict::PositiveOut;
    if (negativeOut)
        return LoadVerdict::NegativeOut;
    return LoadVerdict::Spans;
}

LoadResult resultOf(const Spans& s, LoadVerdict verdict, bool tableMissing,
                    std::vector<std::string> warnings) {
    // Only negative table values (nonsense for spans) can take a sum below the 32-bit range.
    auto fit = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    // The warnings are moved in, so the list gathered from the rows ends up in the result
    // unchanged.
    LoadResult r;
    r.verdict = verdict;
    r.a = fit(s.a);
    r.b = fit(s.b);
    r.c = fit(s.c);
    r.tableMissing = tableMissing;
    r.warnings = std::move(warnings);
    return r;
}

// The walls' and corners' lookup: a positive-load and a negative-load table, the smaller
// limits of both rows, then the length rule of the product.
enum class LengthRule { Plain, Framed };

// The positive table is keyed by loadKey of the positive load and the negative table by
// negativeLoadKey of the negative load, both at the query's thickness. The length cap works on the
// already reduced limits: with a=2000, b=900, c=4000, framed V gives 2980, framed H gives 3800 and
// plain gives 2900 for c. The verdict comes only from whether each row has a span, and a missing
// file in either table marks tableMissing.
LoadResult pairLookup(const std::filesystem::path& programDir, const TablePair& tables,
                      const LoadQuery& q, LengthRule rule) {
    LoadRow plus =
        searchLoadTable(tablePath(programDir, tables.positive), loadKey(q.positive), q.thickness);
    LoadRow minus = searchLoadTable(tablePath(programDir, tables.negative),
                                    negativeLoadKey(q.negative), q.thickness);
    std::vector<std::string> warnings;
    // Held in a variable so the positive row's warnings come before the negative row's; the
    // evaluation order of function arguments is unspecified.
    const Spans positiveSpans = spansOf(plus, warnings);
    Spans s = smallerOf(positiveSpans, spansOf(minus, warnings));
    if (rule == LengthRule::Framed && q.use == 'V')
        capLength(s, s.a + s.b + 80);
    else if (rule == LengthRule::Framed && q.use == 'H')
        capLength(s, s.a + 2 * s.b);
    else
        capLength(s, s.a + s.b);
    return resultOf(s, verdictOf(noSpan(plus), noSpan(minus)),
                    !plus.tableFound || !minus.tableFound, std::move(warnings));
}

} // namespace

// Outside Spans the limits are ignored. With Spans a=2000, b=900, c=2900 the text is
// "2000,900,2900".
std::string LoadResult::text() const {
    switch (verdict) {
    case LoadVerdict::PositiveOut:
        return "+";
    case LoadVerdict::NegativeOut:
        return "-";
    case LoadVerdict::BothOut:
        return "0";
    case LoadVerdict::Spans:
        break;
    }
    return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
}

// The file name is set first so a missing file is still named in messages. A missing file returns
// tableFound false and empty limits. An existing file without a match returns "0" limits with
// matched false. The first matching line wins, and later duplicates are never read. Key and
// thickness are compared as exact texts after trimming, so "100" and "100.0" do not match.
LoadRow searchLoadTable(const std::filesystem::path& table, std::string_view loadKey,
                        std::string_view thickness) {
    LoadRow row;
    row.table = table.filename().string();
    auto lines = TextLines::read(table);
    if (!lines)
        return row;
    row.tableFound = true;
    const std::string_view key = trimBlanks(loadKey);
    const std::string_view wantedThickness = trimBlanks(thickness);
    std::string_view line;
    while (lines->next(line)) {
        auto f = splitFields<5>(line, true);
        if (f[0] == key && f[1] == wantedThickness) {
            row.matched = true;
            row.a = std::string(f[2]);
            row.b = std::string(f[3]);
            row.c = std::string(f[4]);
            return row;
        }
    }
    row.a = row.b = row.c = "0";
    return row;
}

// Codes outside the lists fall to the stem "P_", giving "P_p.csv" and "P_m.csv". Any use other
// than 'V' picks the "h" suffix, and only some codes depend on factory "Q". For example, code
// "0013", factory "K" and use 'H' give "3Df_KN_hp.csv" and "3Df_KN_hm.csv". Codes 0017/0018 and
// 0027/0028 use their "_v" tables for every use.
TablePair wallTables(std::string_view factoryLetter, std::string_view productCode, char use) {
    const std::string_view code = trimBlanks(productCode);
    const bool q = factoryLetter == "Q";
    const std::string v = use == 'V' ? "v" : "h";
    auto pair = [](const std::string& stem) { return TablePair{stem + "p.csv", stem + "m.csv"}; };

    if (isOneOf(code, {"0001", "0002"}))
        return pair(q ? "P_CQ_h" : "P_KN_h");
    if (isOneOf(code, {"0003", "0004"}))
        return pair("Pf_h");
    if (code == "0005")
        return pair("Pai_h");
    if (code == "0006")
        return pair("P_CQ_h");
    if (code == "0041")
        return pair("FC_");
    if (isOneOf(code, {"0011", "0012", "0016", "0611", "0612"}))
        return pair((q ? "3D_CQ_" : "3D_KN_") + v);
    if (isOneOf(code, {"0013", "0014"}))
        return pair((q ? "3Df_Q_" : "3Df_KN_") + v);
    if (code == "0015")
        return pair("3Da_" + v);
    if (isOneOf(code, {"0017", "0018"}))
        return pair("3Dt_v");
    if (isOneOf(code, {"0051", "0052"}))
        return pair(q ? "SL_Q_v" : "SL_KN_v");
    if (code == "0057")
        return pair("SL_KN_v");
    if (code == "0019")
        return pair("dmado_v");
    if (isOneOf(code, {"0021", "0022", "0026"}))
        return pair("PA_" + v);
    if (isOneOf(code, {"0023", "0024"}))
        return pair((q ? "PAf_Q_" : "PAf_KN_") + v);
    if (code == "0025")
        return pair("PAa_" + v);
    if (isOneOf(code, {"0027", "0028"}))
        return pair("PAt_v");
    return pair("P_");
}

// For codes starting "000", 'G' picks the G table and any other use picks the F table. "0091" gets
// its own table only for 'F'; "0091" with 'G' and every other code get the F table.
std::string floorTable(std::string_view productCode, char use) {
    const std::string_view code = trimBlanks(productCode);
    if (startsWith(code, "000"))
        return use == 'G' ? "P_yuka_G.csv" : "P_yuka_F.csv";
    if (code == "0091" && use == 'F')
        return "Rinko_F.csv";
    return "P_yuka_F.csv";
}

// The prefix tests do not overlap, so at most one branch overrides the default. "0041" gets its
// own table only for the four listed factories and otherwise keeps "P_maji.csv". Codes starting
// "050" share the 3D tables.
std::string partitionTable(std::string_view factoryLetter, std::string_view productCode) {
    const std::string_view code = trimBlanks(productCode);
    std::string table = "P_maji.csv";
    if (startsWith(code, "000"))
        table = code == "0006" ? "Ph_maji.csv" : "P_maji.csv";
    if (code == "0041" && isOneOf(factoryLetter, {"K", "C", "N", "Q"}))
        table = "FC_maji.csv";
    if (startsWith(code, "001") || startsWith(code, "050"))
        table = code == "0016" ? "3Dh_maji.csv" : "3D_maji.csv";
    if (startsWith(code, "002"))
        table = code == "0026" ? "3Dh_maji.csv" : "3D_maji.csv";
    if (startsWith(code, "006"))
        table = "BS.csv";
    return table;
}

TablePair cornerTables(std::string_view productCode) {
    if (trimBlanks(productCode) == "0371")
        return {"mini_p.csv", "mini_m.csv"};
    return {"Conner_p.csv", "Conner_m.csv"};
}

// With n = fixed + positive: 800 gives 1000, 1200 gives (1699)/500*500 = 1500, 6000 stays 6000,
// and 6001 stays 6001. A negative sum also gives 1000.
std::int64_t roofLoadClass(std::int64_t fixedLoad, std::int64_t positiveLoad) {
    std::int64_t n = fixedLoad + positiveLoad;
    if (n <= 1000)
        return 1000;
    if (n <= 6000)
        return (n + 499) / 500 * 500;
    return n;
}

// Codes starting "001", "002" or "005" use the framed length rule of pairLookup; all others use a
// + b.
LoadResult wallLoad(const std::filesystem::path& programDir, const LoadQuery& q) {
    const std::string_view code = trimBlanks(q.productCode);
    const bool framed =
        startsWith(code, "001") || startsWith(code, "002") || startsWith(code, "005");
    return pairLookup(programDir, wallTables(q.factoryLetter, code, q.use), q,
                      framed ? LengthRule::Framed : LengthRule::Plain);
}

// Corners always use the plain rule, so the use letter plays no part in their result.
LoadResult cornerLoad(const std::filesystem::path& programDir, const LoadQuery& q) {
    return pairLookup(programDir, cornerTables(q.productCode), q, LengthRule::Plain);
}

LoadResult floorLoad(const std::filesystem::path& programDir, const LoadQuery& q) {
    // The fixed load is a choice from a list and is compared as entered.
    LoadRow row = searchLoadTable(tablePath(programDir, floorTable(q.productCode, q.use)),
                                  trimBlanks(q.fixed), q.thickness);
    // A floor carries no wind load: any allowable load puts it out of range.
    const bool positiveOut = numberOf(q.positive) != 0;
    // A negative load alone gives "-" and both loads give "0". Only with both loads zero does the
    // table row decide, and a row without span, or no matching row, makes it "0". No length cap is
    // applied, so c stays as the table gives it.
    const bool negativeOut = numberOf(q.negative) != 0;
    LoadVerdict verdict = verdictOf(positiveOut, negativeOut);
    if (verdict == LoadVerdict::Spans && noSpan(row))
        verdict = LoadVerdict::BothOut;
    std::vector<std::string> warnings;
    Spans s = spansOf(row, warnings);
    return resultOf(s, verdict, !row.tableFound, std::move(warnings));
}

LoadResult partitionLoad(const std::filesystem::path& programDir, const LoadQuery& q) {
    LoadRow row =
        searchLoadTable(tablePath(programDir, partitionTable(q.factoryLetter, q.productCode)),
                        loadKey(q.positive), q.thickness);
    // A nonzero negative load overrides even a row without span. The positive load never gives "+"
    // here, because it only serves as the search key.
    LoadVerdict verdict = noSpan(row) ? LoadVerdict::BothOut : LoadVerdict::Spans;
    if (numberOf(q.negative) != 0)
        verdict = LoadVerdict::NegativeOut;
    std::vector<std::string> warnings;
    Spans s = spansOf(row, warnings);
    return resultOf(s, verdict, !row.tableFound, std::move(warnings));
}

LoadResult roofLoad(const std::filesystem::path& programDir, const LoadQuery& q) {
    // The fixed-load table is keyed by the fixed load, and the class table by the text of
    // roofLoadClass. The order matters: fixed {3000,1200,5000} and negative {2800,1500,6000} give
    // {2800,1200,5000}, and the cap lowers c to 4000. The class row {2500,1300,4500} then gives
    // {2500,1200,4000}, and the second cap lowers c to 3700.
    LoadRow fixedRow =
        searchLoadTable(tablePath(programDir, kRoofFixedTable), loadKey(q.fixed), q.thickness);
    const std::int64_t loadClass = roofLoadClass(numberOf(q.fixed), numberOf(q.positive));
    LoadRow classRow = searchLoadTable(tablePath(programDir, kRoofClassTable),
                                       std::to_string(loadClass), q.thickness);
    LoadRow minusRow = searchLoadTable(tablePath(programDir, kRoofNegativeTable),
                                       negativeLoadKey(q.negative), q.thickness);

    std::vector<std::string> warnings;
    const Spans fixedSpans = spansOf(fixedRow, warnings);
    Spans s = smallerOf(fixedSpans, spansOf(minusRow, warnings));
    capLength(s, s.a + s.b);
    s = smallerOf(s, spansOf(classRow, warnings));
    capLength(s, s.a + s.b);
    // The fixed-load row limits the spans but never sets the verdict; only the class and negative
    // rows can do that.
    return resultOf(s, verdictOf(noSpan(classRow), noSpan(minusRow)),
                    !fixedRow.tableFound || !classRow.tableFound || !minusRow.tableFound,
                    std::move(warnings));
}

LoadResult loadLookup(const std::filesystem::path& programDir, const LoadQuery& q) {
    switch (q.use) {
    case 'V':
    case 'H':
        return wallLoad(programDir, q);
    case 'F':
    case 'G':
        return floorLoad(programDir, q);
    case 'P':
    case 'B':
        return partitionLoad(programDir, q);
    case 'R':
        return roofLoad(programDir, q);
    default:
        break;
    }
    // This fallback reads no table, so tableMissing stays false and the limits stay zero.
    LoadResult none;
    none.verdict = LoadVerdict::BothOut;
    return none;
}

std::string bayWindowMaxLength(const std::filesystem::path& programDir,
                               std::string_view positiveLoad, std::string_view negativeLoad,
                               std::int64_t width) {
    auto lines = TextLines::read(tablePath(programDir, kBayWindowTable));
    if (!lines)
        return {};
    // The table writes both loads as plain magnitudes.
    auto keyOf = [](std::string_view load) {
        // Magnitudes only, so "-800" and "800" find the same row.
        std::int64_t n = numberOf(load);
        return std::to_string(n < 0 ? -n : n);
    };
    // Reads to the first line whose load equals key; without one the last line read stays.
    auto bandsFor = [&](const std::string& key) {
        Fields<7> bands{};
        std::string_view line;
        // The rewind makes the second search start from the first line again.
        lines->rewind();
        while (lines->next(line)) {
            bands = splitFields<7>(line, true);
            if (bands[0] == key)
                break;
        }
        return bands;
    };
    const Fields<7> plus = bandsFor(keyOf(positiveLoad));
    const Fields<7> minus = bandsFor(keyOf(negativeLoad));

    // Later tests override earlier ones, so the overlapping widths 470-480 end in band 2: for
    // width 475, band 1 is replaced by 2. Widths inside no range, such as 200, 445, 465 or 610,
    // keep band 6. Field 0 holds the load, so bands are fields 1-6.
    int band = 6;
    if (width >= 470 && width <= 600)
        band = 1;
    if (width >= 450 && width <= 480)
        band = 2;
    if (width >= 410 && width <= 440)
        band = 3;
    if (width >= 370 && width <= 400)
        band = 4;
    if (width >= 330 && width <= 360)
        band = 5;
    if (width >= 300 && width <= 320)
        band = 6;
    const std::string_view p = plus[band];
    const std::string_view m = minus[band];
    // The numerically smaller of the two texts is returned as written. A tie returns the positive
    // row's text, and an empty file gives empty fields and an empty result.
    return std::string(numberOf(m) < numberOf(p) ? m : p);
}

} // namespace tavel::partentry
