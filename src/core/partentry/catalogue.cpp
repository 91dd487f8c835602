#include "partentry/catalogue.h"

#include "base/sjis.h"
#include "partentry/catalogue_text.h"

namespace tavel::partentry {

namespace {

bool isEndMark(std::string_view line) {
    return firstField(line) == "*";
}

// Skips the further lines of a block up to and including its "*," separator. Returns false
// when the file ends first (a table without its end mark ends there).
bool skipToSeparator(TextLines& lines) {
    std::string_view line;
    while (lines.next(line))
        if (isEndMark(line))
            return true;
    return false;
}

// What the reader of a block-structured file makes of a block's first line.
enum class BlockHead {
    Skip,    // not the wanted block: skip to its separator
    Found,   // the search ends here
    Details, // search the block's further lines
};

// Reads the blocks of a panel type, corner type or fashion table from the top: a first line,
// further lines and a "*," separator; a "*," in first-line position ends the file, and so does
// the end of the file. A block whose first line onHead takes as Details hands its further
// lines to onDetail until one returns true. Returns true when the search found what it wanted.
template <typename OnHead, typename OnDetail>
bool searchBlocks(TextLines& lines, OnHead onHead, OnDetail onDetail) {
    std::string_view line;
    while (lines.next(line)) {
        if (isEndMark(line))
            return false;
        switch (onHead(line)) {
        case BlockHead::Found:
            return true;
        case BlockHead::Skip:
            if (!skipToSeparator(lines))
                return false;
            continue;
        case BlockHead::Details:
            break;
        }
        bool separatorSeen = false;
        while (!separatorSeen && lines.next(line)) {
            separatorSeen = isEndMark(line);
            if (!separatorSeen && onDetail(line))
                return true;
        }
        if (!separatorSeen)
            return false;
    }
    return false;
}

// Type lines of panel and corner type tables share their eight leading fields.
struct TypeLine {
    Fields<8> f;
    bool matches(std::string_view productCode, char useLetter, std::int64_t thickness) const {
        return f[0] == trimBlanks(productCode) && f[1].size() == 1 && f[1][0] == useLetter &&
               numberOf(f[2]) == thickness;
    }
    PanelType panelType() const {
        return PanelType{std::string(f[3]), std::string(f[5]), std::string(f[6]),
                         std::string(f[7])};
    }
};

TypeLine readTypeLine(std::string_view line) {
    return TypeLine{splitFields<8>(line, false)};
}

} // namespace

FactoryCatalogue factoryCatalogue(std::string_view factoryName) {
    struct Entry {
        std::string name;
        FactoryCatalogue catalogue;
    };
    static const std::vector<Entry> table = {
        {base::toCp932("アサギ"), {"K", "NPANEL.DAT", "CPANEL.DAT"}},
        {base::toCp932("ミヤビ"), {"N", "NPANEL.DAT", "CPANEL.DAT"}},
        {base::toCp932("ナギ"), {"C", "NPANEL4.DAT", "CPANEL2.DAT"}},
        {base::toCp932("ツバキ"), {"Q", "NPANEL2.DAT", "CPANEL2.DAT"}},
        {base::toCp932("コハク"), {"O", "NPANEL3.DAT", "CPANEL3.DAT"}},
    };
    for (const auto& e : table)
        if (e.name == factoryName)
            return e.catalogue;
    return FactoryCatalogue{"", "NPANEL.DAT", "CPANEL.DAT"};
}

std::optional<PanelType> findPanelType(const std::filesystem::path& table,
                                       std::string_view productCode, char useLetter,
                                       std::string_view thickness) {
    auto lines = TextLines::read(table);
    if (!lines)
        return std::nullopt;
    const std::int64_t wantedThickness = numberOf(thickness);
    std::optional<PanelType> found;
    searchBlocks(
        *lines,
        [&](std::string_view line) {
            TypeLine type = readTypeLine(line);
            if (!type.matches(productCode, useLetter, wantedThickness))
                return BlockHead::Skip;
            found = type.panelType();
            return BlockHead::Found;
        },
        [](std::string_view) { return false; });
    return found;
}

std::optional<FixedRules> readFixedRules(const std::filesystem::path& file) {
    auto lines = TextLines::read(file);
    if (!lines)
        return std::nullopt;
    std::string_view line;
    if (!lines->next(line))
        return std::nullopt;
    std::string_view fields[FixedRules::Count];
    splitFields(line, fields, FixedRules::Count, true);
    FixedRules rules;
    for (std::size_t i = 0; i < FixedRules::Count; ++i)
        rules.values[i] = std::string(fields[i]);
    return rules;
}

std::optional<CornerType> findCornerType(const std::filesystem::path& table,
                                         std::string_view productCode, char useLetter,
                                         std::string_view thickness, std::int64_t positiveLoad,
                                         std::int64_t negativeLoad) {
    auto lines = TextLines::read(table);
    if (!lines)
        return std::nullopt;
    const std::int64_t wantedThickness = numberOf(thickness);
    PanelType type;
    std::optional<CornerType> found;
    searchBlocks(
        *lines,
        [&](std::string_view line) {
            TypeLine head = readTypeLine(line);
            if (!head.matches(productCode, useLetter, wantedThickness))
                return BlockHead::Skip;
            type = head.panelType();
            return BlockHead::Details;
        },
        [&](std::string_view line) {
            std::string_view f[CornerLoadLine::Count];
            splitFields(line, f, CornerLoadLine::Count, true);
            if (numberOf(f[CornerLoadLine::PositiveLoad]) != positiveLoad ||
                numberOf(f[CornerLoadLine::NegativeLoad]) != negativeLoad)
                return false;
            found = CornerType{type, {}};
            for (std::size_t i = 0; i < CornerLoadLine::Count; ++i)
                found->load.values[i] = std::string(f[i]);
            return true;
        });
    return found;
}

std::optional<FashionRules> findFashionRules(const std::filesystem::path& table,
                                             std::string_view fashionTypeName,
                                             std::string_view thickness) {
    auto lines = TextLines::read(table);
    if (!lines)
        return std::nullopt;
    const std::string_view wantedName = trimBlanks(fashionTypeName);
    const std::int64_t wantedThickness = numberOf(thickness);
    std::string fashionCode;
    std::optional<FashionRules> found;
    searchBlocks(
        *lines,
        [&](std::string_view line) {
            auto group = splitFields<2>(line, true);
            if (group[0] != wantedName)
                return BlockHead::Skip;
            fashionCode = std::string(group[1]);
            return BlockHead::Details;
        },
        [&](std::string_view line) {
            auto detail = splitFields<12>(line, true);
            if (numberOf(detail[0]) != wantedThickness)
                return false;
            found = FashionRules{};
            found->fashionCode = fashionCode;
            for (std::size_t i = 0; i < FashionRules::Count; ++i)
                found->values[i] = std::string(detail[i + 1]);
            return true;
        });
    return found;
}

} // namespace tavel::partentry
