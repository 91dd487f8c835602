// The typed size row: reading, tidying, Enter routing and the record it becomes.
#include "orders/size_entry.h"

#include <algorithm>
#include <cctype>

#include "base/numbers.h"
#include "base/sjis.h"
#include "orders/size_joints.h"

namespace tavel::orders {

namespace {

// Per-field metadata: the component name, the English key, and the maximum length in characters.
struct FieldInfo {
    std::string_view component;
    std::string_view key;
    int maxLength;
};

// kFields is indexed by indexOf(SizeField), so its order must match the enum order exactly. Adding
// a field means changing the enum, this table and kSizeFieldCount together.
constexpr std::array<FieldInfo, kSizeFieldCount> kFields = {{
    {"HabaE", "width", 3},
    {"Nagasa1E", "length", 4},
    {"MejiE", "joint", 3},
    {"KazuE", "count", 3},
    {"BkijyunE", "border-reference", 4},
    {"BkahenE", "border-variable", 4},
    {"YkijyunE", "pitch-reference", 4},
    {"YkahenE", "pitch-variable", 4},
    {"ZumenE", "drawing", 1},
    {"AkijyunE", "anchor-reference", 4},
    {"AkahenE", "anchor-variable", 4},
    {"Nagasa2E", "span", 4},
}};

// There is no range check here. f must be one of the declared enumerators.
const FieldInfo& infoOf(SizeField f) {
    return kFields[static_cast<std::size_t>(indexOf(f))];
}

// Sizes are compared first, then each byte is lower-cased. The cast to unsigned char keeps CP932
// bytes at 0x80 and above from reaching std::tolower as negative values.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Only spaces and tabs are removed here, unlike trimmedText, which also drops line ends.
std::string trimRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t'))
        --end;
    return std::string(s.substr(0, end));
}

// Every field except Joint holds a number and is tidied when the cursor leaves it.
bool isNumberField(SizeField f) {
    return f != SizeField::Joint;
}

} // namespace

std::string_view componentName(SizeField f) {
    return infoOf(f).component;
}

int maxLength(SizeField f) {
    return infoOf(f).maxLength;
}

std::string_view fieldKey(SizeField f) {
    return infoOf(f).key;
}

// The scan matches either the component name or the key, ignoring ASCII case, and the first match
// wins. "habae" and "WIDTH" both give Width.
std::optional<SizeField> fieldNamed(std::string_view name) {
    for (int i = 0; i < kSizeFieldCount; ++i) {
        const FieldInfo& info = kFields[static_cast<std::size_t>(i)];
        if (equalsIgnoringAsciiCase(name, info.component) ||
            equalsIgnoringAsciiCase(name, info.key))
            return fieldAt(i);
    }
    return std::nullopt;
}

std::string fieldCaption(SizeField f, int category) {
    // Any nonzero category counts as a corner here, not just 4.
    const bool corner = category != 0;
    switch (f) {
    case SizeField::Width:
        return "巾";
    case SizeField::Length:
        return "長さ①";
    case SizeField::Joint:
        return "目地";
    case SizeField::Count:
        return corner ? "本数" : "枚数";
    case SizeField::BorderReference:
        return "ボーダー 基準";
    case SizeField::BorderVariable:
        return "ボーダー 可変";
    case SizeField::PitchReference:
        return "ヨコピッチ 基準";
    case SizeField::PitchVariable:
        return "ヨコピッチ 可変";
    case SizeField::Drawing:
        return "図面";
    case SizeField::AnchorReference:
        return "アンカー 基準";
    case SizeField::AnchorVariable:
        return "アンカー 可変";
    case SizeField::Span:
        return corner ? "巾②" : "支点間";
    }
    return {};
}

std::int32_t SizeEntry::value(SizeField f) const {
    return base::lenientInt((*this)[f]);
}

bool SizePartContext::isBsCorner() const {
    // The CP932 form of the prefix is built once and kept in a static. The test dereferences part,
    // so part must be set.
    static const std::string bs = base::toCp932("ＢＳ");
    return isCorner() && part->productName.starts_with(bs);
}

char SizePartContext::partLetter() const {
    // This returns the first byte of the part name, or '\0' when the name is empty.
    return part->partName.empty() ? '\0' : part->partName.front();
}

double fieldNumber(std::string_view text) {
    return base::lenientNumber(text);
}

std::string tidyNumberText(std::string_view text) {
    // The text is read leniently and then formatted back, so stray characters disappear ("12a3"
    // becomes "123").
    return base::formatNumber(base::lenientNumber(text));
}

bool topBoardAvailable(const project::PartRecord& part) {
    // The comparison is exact, so "19" or a padded code does not qualify.
    return part.productCode == "0019";
}

void setTopBoard(SizeEntry& entry, bool checked) {
    // Unchecking only clears the flag and leaves the anchor texts as they are.
    entry.topBoard = checked;
    if (checked) {
        entry[SizeField::AnchorReference] = "90";
        entry[SizeField::AnchorVariable] = "90";
    }
}

void leaveField(SizeEntry& entry, SizeField f, const SizePartContext& ctx) {
    // The joint is translated only for non-corner parts that have a part name. Otherwise the typed
    // text is kept as it is and is not cut.
    if (!isNumberField(f)) {
        if (!ctx.isCorner() && !ctx.p().partName.empty())
            entry[f] =
                translateJoint(entry[f], ctx.p().partName, ctx.anchorMode(), ctx.factoryName);
        return;
    }
    // Top board is re-applied after tidying, so an anchor typed while "天板" is checked reverts to
    // "90".
    entry[f] = tidyNumberText(entry[f]);
    if (entry.topBoard)
        setTopBoard(entry, true);
}

std::optional<SizeField> nextOnEnter(SizeField from, const SizePartContext& ctx) {
    // Checks run in a fixed order, and the first match decides. For example, with a factory other
    // than "ナギ", border 0, pitch 1 and anchor 0, the path is Count → PitchReference →
    // PitchVariable → OK.
    const int border = ctx.borderMode(), pitch = ctx.pitchMode(), anchor = ctx.anchorMode();
    const bool nagi = ctx.factoryName == base::toCp932("ナギ");
    auto anchorOrOk = [&]() -> std::optional<SizeField> {
        if (anchor != 0)
            return SizeField::AnchorReference;
        return std::nullopt;
    };
    switch (from) {
    case SizeField::Width:
        return SizeField::Length;
    case SizeField::Length:
        // Corners other than BS corners skip the joint field, which matches isMandatory.
        if (ctx.isCorner() && !ctx.isBsCorner())
            return SizeField::Count;
        return SizeField::Joint;
    case SizeField::Joint:
        return SizeField::Count;
    case SizeField::Count:
        // Product "0371" goes straight to Span before any factory or mode check. From Span, Enter
        // leads to OK.
        if (ctx.p().productCode == "0371")
            return SizeField::Span;
        // For the "ナギ" factory, Count goes to Drawing even when border or pitch modes are set.
        if (nagi)
            return SizeField::Drawing;
        if (border != 0)
            return SizeField::BorderReference;
        if (pitch != 0)
            return SizeField::PitchReference;
        return anchorOrOk();
    case SizeField::BorderReference:
        return SizeField::BorderVariable;
    case SizeField::BorderVariable:
        if (nagi)
            return SizeField::Drawing;
        if (pitch != 0)
            return SizeField::PitchReference;
        return anchorOrOk();
    case SizeField::PitchReference:
        return SizeField::PitchVariable;
    case SizeField::PitchVariable:
    case SizeField::Drawing:
        return anchorOrOk();
    case SizeField::AnchorReference:
        return SizeField::AnchorVariable;
    case SizeField::AnchorVariable:
    case SizeField::Span:
        return std::nullopt;
    }
    return std::nullopt;
}

// Joint is mandatory exactly where nextOnEnter visits it. Drawing and Span are never mandatory.
bool isMandatory(SizeField f, const SizePartContext& ctx) {
    switch (f) {
    case SizeField::Width:
    case SizeField::Length:
    case SizeField::Count:
        return true;
    case SizeField::Joint:
        return !ctx.isCorner() || ctx.isBsCorner();
    case SizeField::BorderReference:
    case SizeField::BorderVariable:
        return ctx.borderMode() != 0;
    case SizeField::PitchReference:
    case SizeField::PitchVariable:
        return ctx.pitchMode() != 0;
    case SizeField::AnchorReference:
    case SizeField::AnchorVariable:
        return ctx.anchorMode() != 0;
    case SizeField::Drawing:
    case SizeField::Span:
        return false;
    }
    return false;
}

SizeEntry entryOfRecord(const project::PanelSizeRecord& r) {
    SizeEntry e;
    // Width, length and count show "0" when zero, while the optional fields go through zeroAsEmpty
    // and show nothing.
    e[SizeField::Width] = std::to_string(r.width);
    e[SizeField::Length] = std::to_string(r.length);
    e[SizeField::Joint] = trimRight(r.jointCode);
    e[SizeField::Count] = std::to_string(r.quantity);
    e[SizeField::BorderReference] = zeroAsEmpty(r.borderReference);
    e[SizeField::BorderVariable] = zeroAsEmpty(r.borderVariable);
    e[SizeField::PitchReference] = zeroAsEmpty(r.pitchReference);
    e[SizeField::PitchVariable] = zeroAsEmpty(r.pitchVariable);
    e[SizeField::Drawing] = zeroAsEmpty(r.drawingNumber);
    e[SizeField::AnchorReference] = zeroAsEmpty(r.anchorReference);
    e[SizeField::AnchorVariable] = zeroAsEmpty(r.anchorVariable);
    e[SizeField::Span] = zeroAsEmpty(r.supportSpanOrWidth2);
    // Top board is read back only from a piece kind of exactly "1".
    e.topBoard = r.pieceKind == "1";
    return e;
}

project::PanelSizeRecord recordOfEntry(const SizeEntry& e, int partIndex, int rowNumber) {
    // The record starts value-initialised, so any field not set below keeps its default.
    project::PanelSizeRecord r;
    r.ownerPartIndex = partIndex;
    r.rowNumber = rowNumber;
    r.width = e.value(SizeField::Width);
    r.length = e.value(SizeField::Length);
    // The joint text is cut to 18 by base::cutText before it is stored.
    r.jointCode = base::cutText(e[SizeField::Joint], 18);
    r.quantity = e.value(SizeField::Count);
    r.borderReference = e.value(SizeField::BorderReference);
    r.borderVariable = e.value(SizeField::BorderVariable);
    r.pitchReference = e.value(SizeField::PitchReference);
    r.pitchVariable = e.value(SizeField::PitchVariable);
    r.drawingNumber = e.value(SizeField::Drawing);
    r.anchorReference = e.value(SizeField::AnchorReference);
    r.anchorVariable = e.value(SizeField::AnchorVariable);
    r.pieceKind = e.topBoard ? "1" : "";
    r.supportSpanOrWidth2 = e.value(SizeField::Span);
    return r;
}

std::string zeroAsEmpty(std::int32_t value) {
    return value == 0 ? std::string() : std::to_string(value);
}

std::string trimmedText(std::string_view s) {
    // This trims both ends and also treats CR and LF as blanks.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// index counts characters from 1, and a lead byte counts as two bytes only when a byte follows it.
// For example, with "ＡB", first 2 and count 1, the result is "B". A first of 0 behaves like 1.
std::string charsOf(std::string_view cp932, std::size_t first, std::size_t count) {
    std::string out;
    std::size_t index = 1;
    for (std::size_t i = 0; i < cp932.size() && count > 0;) {
        const std::size_t width =
            base::isLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
        if (index >= first) {
            out.append(cp932.substr(i, width));
            --count;
        }
        i += width;
        ++index;
    }
    return out;
}

std::string markingLabel(const project::PartRecord& part, int k) {
    if (part.sortFlag != 1)
        return {};
    const std::string& p = part.partName;
    // When character 3 is a digit, characters 3-5 are read as a number. Part "AB012" with k = 3
    // gives 12+3 = 15, then "0015", and the last three characters make "(AB015)". Otherwise
    // characters 4-5 are used: "ABX12" with k = 2 gives "014", so the label is "(AB014)".
    const std::string third = charsOf(p, 3, 1);
    std::string s;
    if (third.size() == 1 && std::isdigit(static_cast<unsigned char>(third[0])))
        s = "00" + std::to_string(base::lenientInt(charsOf(p, 3, 3)) + k);
    else
        s = "0" + std::to_string(base::lenientInt(charsOf(p, 4, 2)) + k);
    return "(" + charsOf(p, 1, 2) + s.substr(s.size() - 3) + ")";
}

std::string topBoardLabel(std::string_view label, bool topBoard) {
    if (label.empty())
        return {};
    // Characters 3-6 of the old label are kept. "(AB015)" gives "B015", which becomes "(FB015)"
    // when checked.
    return std::string(topBoard ? "(F" : "(V") + charsOf(label, 3, 4) + ")";
}

} // namespace tavel::orders
