// The narrowing window of the 2210 fittings: labels, help texts, calculator, carry-back.
#include "orders/items_narrowing.h"

#include <cstdint>
#include <initializer_list>

#include "base/numbers.h"
#include "base/sjis.h"

namespace tavel::orders {

using base::fail;
using base::Result;

namespace {

// Help texts and the calculator question end each line with a lone CR, not CR LF.
constexpr std::string_view kCr = "\r";
// A full-width blank that indents each fitting under its heading in the help texts.
constexpr std::string_view kIndent = "　";

// Reading a column past the end of a short row gives a shared empty string, so callers can read
// any column without resizing the row. The reference stays valid for the whole run.
const std::string& cellOf(const ItemRow& row, int column) {
    static const std::string kEmpty;
    return static_cast<std::size_t>(column) < row.size() ? row[column] : kEmpty;
}

// A short row is first padded with empty cells up to the column. For example, a 3-cell row written
// at column 3 becomes 4 cells.
void setCell(ItemRow& row, int column, const std::string& text) {
    if (row.size() <= static_cast<std::size_t>(column))
        row.resize(column + 1);
    row[column] = text;
}

// The heading comes first, then a blank line, then one indented line per fitting. Every line ends
// with CR, so the text ends with CR too.
std::string helpText(std::string_view heading, std::initializer_list<std::string_view> fittings) {
    std::string text = std::string(heading) + std::string(kCr) + std::string(kCr);
    for (std::string_view f : fittings)
        text += std::string(kIndent) + std::string(f) + std::string(kCr);
    return text;
}

// Position 3: the lower and the upper plate of the general part, counted as one set.
std::string generalPartHelp(bool withAnchors) {
    // The anchor and nut lines go under both the lower and the upper plate, or under neither.
    const std::string anchors =
        withAnchors ? "　　鋼棒アンカー" + std::string(kCr) + "　　パイプナット" + std::string(kCr)
                    : std::string();
    const std::string cr(kCr);
    return "※一般部上、下：" + cr + cr + "　■一般部（下）" + cr + "　　トドロキプレート" + cr +
           "　　受けプレート" + cr + "　　セットボルト" + cr + anchors + cr + "　□一般部（上）" +
           cr + "　　平プレート" + cr + "　　セットボルト" + cr + anchors + cr +
           "　注）一般部上下を、一セットとして数を数えてください" + cr;
}

// Delphi-style trim: every character up to the blank goes at both ends.
std::string trimmed(std::string_view text) {
    // Bytes are compared as unsigned char, so only bytes up to 0x20 count as blanks. CP932 lead
    // bytes (0x81 and above) are kept, which means a full-width blank at either end stays.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Which count box, or which number derived from the boxes, a matched fitting row receives.
enum class NewValue { A, C, D, AB, P, S, SlideLiner };

struct CalculatorRule {
    std::string_view name; // UTF-8
    NewValue value;
    std::string_view spacing;
};

// Row names are matched against these after conversion to CP932, and the first match wins. The
// spacing only lines up the old quantities in the confirmation question.
const CalculatorRule kCalculatorRules[] = {
    {"平プレート", NewValue::C, "      \t"},
    {"トドロキプレート", NewValue::C, "\t"},
    {"受けプレート", NewValue::C, "      \t"},
    {"目地プレート", NewValue::D, "            \t"},
    {"ライゴウプレート", NewValue::AB, "\t"},
    {"鋼棒アンカー", NewValue::P, "            \t"},
    {"ﾊﾟｲﾌﾟﾅｯﾄ+ｾｯﾄﾎﾞﾙﾄ", NewValue::P, "            "},
    {"ロッキングスペーサー", NewValue::A, "\t"},
    {"スライドライナー", NewValue::SlideLiner, "            \t"},
    {"自重受けプレート", NewValue::S, "\t"},
};

} // namespace

// Only T10Fashion gets the lower limits; every other thickness gets the 2400/1600 label.
std::string_view secondLoadLabel(Thickness thickness) {
    return thickness == Thickness::T10Fashion ? "正圧2000、負圧1300N/m2以下"
                                              : "正圧2400、負圧1600N/m2以下";
}

bool isVerticalWall(Wall wall) {
    return wall == Wall::DddVertical || wall == Wall::PaVertical;
}

bool isHorizontalWall(Wall wall) {
    return wall == Wall::DddHorizontal || wall == Wall::PaHorizontal;
}

// On a vertical wall Enter cycles 1→2→3→4→1. On any other wall, box 2 goes back to 1, so only
// boxes 1 and 2 take part. Any unknown box number goes to 1.
int nextCountBox(int box, Wall wall) {
    switch (box) {
    case 1:
        return 2;
    case 2:
        return isVerticalWall(wall) ? 3 : 1;
    case 3:
        return 4;
    default:
        return 1;
    }
}

// Button 4, and any number other than 1 to 3, gives the joint help.
std::string positionHelpText(int button, Wall wall) {
    switch (button) {
    case 1:
        if (wall == Wall::DddVertical)
            return helpText("※基礎部：",
                            {"ライゴウプレート", "セットボルト", "ロッキングスペーサ"});
        if (wall == Wall::PaVertical)
            return helpText("※基礎部：", {"ライゴウプレート", "セットボルト", "鋼棒アンカー",
                                          "パイプナット", "ロッキングスペーサ"});
        if (wall == Wall::DddHorizontal)
            return helpText("※収縮目地部：", {"ライゴウプレート", "セットボルト",
                                              "自重受けプレート", "スライドライナー"});
        // The fallback covers PaHorizontal and any other wall value.
        return helpText("※収縮目地部：", {"ライゴウプレート", "セットボルト", "鋼棒アンカー",
                                          "パイプナット", "自重受けプレート", "スライドライナー"});
    case 2: {
        const std::string_view heading =
            isVerticalWall(wall) ? "※開口 パラペット タレ壁部：" : "※開口部 コーナ部：";
        // The Ddd walls list no anchors or pipe nuts.
        if (wall == Wall::DddVertical || wall == Wall::DddHorizontal)
            return helpText(heading, {"ライゴウプレート", "セットボルト"});
        return helpText(heading,
                        {"ライゴウプレート", "セットボルト", "鋼棒アンカー", "パイプナット"});
    }
    case 3:
        // Only DddVertical leaves the anchors out of the general part.
        return generalPartHelp(wall != Wall::DddVertical);
    default:
        return helpText("※目地部：", {"目地プレート"});
    }
}

// Narrowed rows with an empty marking are skipped, so they never overwrite fitting rows whose
// marking is also empty. When two narrowed rows share a marking, the later one's quantity wins.
void carryBack(const std::vector<ItemRow>& narrowed, std::vector<ItemRow>& fittings) {
    const ItemColumns& c = kFittingColumns;
    for (const ItemRow& from : narrowed) {
        const std::string& marking = cellOf(from, c.marking);
        if (marking.empty())
            continue;
        for (ItemRow& to : fittings) {
            if (cellOf(to, c.marking) == marking)
                setCell(to, c.quantity, cellOf(from, c.quantity));
        }
    }
}

// A narrowed row with no matching fitting row keeps its quantity. When several fitting rows share
// the marking, the last one wins.
void takeQuantities(std::vector<ItemRow>& narrowed, const std::vector<ItemRow>& fittings) {
    const ItemColumns& c = kFittingColumns;
    for (ItemRow& to : narrowed) {
        const std::string& marking = cellOf(to, c.marking);
        if (marking.empty())
            continue;
        for (const ItemRow& from : fittings) {
            if (cellOf(from, c.marking) == marking)
                setCell(to, c.quantity, cellOf(from, c.quantity));
        }
    }
}

Result<std::vector<CalculatorChange>> calculatorChanges(Wall wall, const CountBoxes& boxes,
                                                        const std::vector<ItemRow>& rows) {
    // Every box must parse before any change is derived. The first bad box is named by its 1-based
    // number.
    std::int32_t n[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!wholeNumber(boxes[i], n[i]))
            return fail(std::to_string(i + 1) + "番目の数「" + base::toUtf8(boxes[i]) +
                        "」は整数ではありません。");
    }
    // Widening to 64 bits keeps a + b + 2c from overflowing when the boxes hold large 32-bit
    // values.
    const std::int64_t a = n[0], b = n[1], c = n[2];
    const bool horizontal = isHorizontalWall(wall);
    // Example: with A=3, B=2, C=4, a vertical wall gives P = 3+2+8 = 13 and a horizontal wall
    // gives P = 5.
    const std::int64_t p = horizontal ? a + b : a + b + 2 * c;
    // Example: A=5 gives 2.5, rounded half up to 3. On vertical walls S is empty, so self-weight
    // plates are left unchanged.
    const std::string s =
        horizontal ? std::to_string(base::roundHalfUpInt(static_cast<double>(a) / 2)) : "";
    const std::string slideLiner = horizontal ? boxes[0] : "";

    // A, C and D copy the box text exactly as typed, blanks included. AB, P and S are re-formatted
    // numbers.
    auto newValue = [&](NewValue v) -> std::string {
        switch (v) {
        case NewValue::A:
            return boxes[0];
        case NewValue::C:
            return boxes[2];
        case NewValue::D:
            return boxes[3];
        case NewValue::AB:
            return std::to_string(a + b);
        case NewValue::P:
            return std::to_string(p);
        case NewValue::S:
            return s;
        case NewValue::SlideLiner:
            return slideLiner;
        }
        return {};
    };

    std::vector<CalculatorChange> changes;
    const ItemColumns& cols = kFittingColumns;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // Column 0 holds the name; only blanks at either end are ignored when matching.
        const std::string name = trimmed(cellOf(rows[i], 0));
        for (const CalculatorRule& rule : kCalculatorRules) {
            if (name != base::toCp932(rule.name))
                continue;
            std::string value = newValue(rule.value);
            // An empty quantity would only stop the store later; such a row keeps its own.
            if (value.empty())
                break;
            // Column 1 is the symbol. The old quantity is kept so the question can show it next to
            // the new one.
            changes.push_back({i, name, cellOf(rows[i], 1), std::string(rule.spacing),
                               cellOf(rows[i], cols.quantity), std::move(value)});
            break;
        }
    }
    return changes;
}

// Each change gives one CR-ended line: name(symbol), then the spacing, then old and new quantities
// separated by tab arrows. All of it is in UTF-8.
std::string calculatorQuestion(const std::vector<CalculatorChange>& changes) {
    std::string text = "■■下記の様に、表のデータを変更してもよろしいですか？■■\r\r";
    for (const CalculatorChange& c : changes) {
        text += base::toUtf8(c.name) + "(" + base::toUtf8(c.symbol) + ") ：" + c.spacing +
                base::toUtf8(c.oldQuantity) + "\t=>\t" + base::toUtf8(c.newQuantity) + "\r";
    }
    return text;
}

// Changes whose row index lies outside rows are skipped rather than indexed.
void applyCalculator(const std::vector<CalculatorChange>& changes, std::vector<ItemRow>& rows) {
    for (const CalculatorChange& c : changes) {
        if (c.row >= 0 && c.row < static_cast<int>(rows.size()))
            setCell(rows[c.row], kFittingColumns.quantity, c.newQuantity);
    }
}

} // namespace tavel::orders
