// One row of the panel size entry as typed: the twelve field texts and the top-board box,
// how a field's text is read and tidied when the cursor leaves it, where Enter leads, and the
// conversion between the typed row and a panel size record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "project/records.h"

namespace tavel::orders {

class JointTable;

// The fields of the entry in entry order (the tag of field f is index(f) + 1).
enum class SizeField {
    Width,
    Length,
    Joint,
    Count,
    BorderReference,
    BorderVariable,
    PitchReference,
    PitchVariable,
    Drawing,
    AnchorReference,
    AnchorVariable,
    Span, // support span of panels, second width of corners
};
inline constexpr int kSizeFieldCount = 12;

constexpr int indexOf(SizeField f) {
    return static_cast<int>(f);
}
constexpr SizeField fieldAt(int index) {
    return static_cast<SizeField>(index);
}

// Component names of the entry fields ("HabaE" …); the default fields carry "S" before them.
std::string_view componentName(SizeField f);
// Maximum length of a field in characters.
int maxLength(SizeField f);
// The field of a component name or of an English alias ("width", "anchor-reference" …).
std::optional<SizeField> fieldNamed(std::string_view name);
// A short English name of the field for machine-readable output ("width", "joint" …).
std::string_view fieldKey(SizeField f);
// The caption of the field's label, UTF-8 ("巾", "ボーダー 基準" …); count and span read
// "本数" and "巾②" for corners.
std::string fieldCaption(SizeField f, int category);

// The typed row. Texts are CP932 (digits in practice; the joint code is letters).
struct SizeEntry {
    std::array<std::string, kSizeFieldCount> text;
    bool topBoard = false; // "天板"

    std::string& operator[](SizeField f) { return text[static_cast<std::size_t>(indexOf(f))]; }
    const std::string& operator[](SizeField f) const {
        return text[static_cast<std::size_t>(indexOf(f))];
    }
    // The value the checks use: read leniently, rounded half up.
    std::int32_t value(SizeField f) const;
};

// The bay-window lookup of the catalogue: maximum length (text) for the allowable positive
// and negative loads and the width. Passed in so that the rules do not read the catalogue.
using BayWindowLookup =
    std::function<std::string(std::int32_t positive, std::int32_t negative, std::int32_t width)>;

// The part and project values the size rules use, gathered once per part.
struct SizePartContext {
    int category = 0; // 0 panel, 4 corner
    int partIndex = 0;
    const project::PartRecord* part = nullptr;
    std::string factoryName;            // CP932, as in the project header
    const JointTable* joints = nullptr; // "新目地形状ﾁｪｯｸ"; none reads as an empty table
    BayWindowLookup bayWindow;
    // Anchor reference and variable side of the first row of the part's size list.
    std::int32_t firstRowAnchorReference = 0;
    std::int32_t firstRowAnchorVariable = 0;
    // Set while "全ﾁｪｯｸ" runs: suppresses the span warning and one anchor spacing rule.
    bool skipFlag = false;
    // Called before a question is asked, so that the cursor stands in the field it concerns.
    std::function<void(SizeField)> placeCursor;

    const project::PartRecord& p() const { return *part; }
    bool isCorner() const { return category != 0; }
    // A corner part whose product name begins with "ＢＳ".
    bool isBsCorner() const;
    char partLetter() const;
    int borderMode() const { return part->rules.borderMode; }
    int pitchMode() const { return part->rules.pitchMode; }
    int anchorMode() const { return part->rules.anchorMode; }
};

// The number of a typed text: digits, the first point and a leading minus count.
double fieldNumber(std::string_view text);
// The text that replaces a number field's text when the cursor leaves it ("12a3" → "123").
std::string tidyNumberText(std::string_view text);

// Leaving a field: number fields are tidied, and while "天板" is checked both anchors read
// "90"; the joint field gets the joint code translation and is cut to two characters.
void leaveField(SizeEntry& entry, SizeField f, const SizePartContext& ctx);
// Checking or unchecking "天板" (only offered for product code "0019").
void setTopBoard(SizeEntry& entry, bool checked);
// "天板" can be checked only for this product.
bool topBoardAvailable(const project::PartRecord& part);

// Where Enter leads from a field; nullopt means the OK button.
std::optional<SizeField> nextOnEnter(SizeField from, const SizePartContext& ctx);
// Labels drawn in dark red: the values a row must carry.
bool isMandatory(SizeField f, const SizePartContext& ctx);

// The row of a record as the entry shows it: width, length and count plain; border, pitch,
// drawing, anchor and span empty when 0; the joint without trailing blanks.
SizeEntry entryOfRecord(const project::PanelSizeRecord& record);
// The record a registered row becomes: everything cleared first (so the rule flags are 0),
// then the fields.
project::PanelSizeRecord recordOfEntry(const SizeEntry& entry, int partIndex, int rowNumber);

// The marking label of the row: k is the number of rows (new mode) or the row number − 1
// (edit mode). Empty unless the part's sort flag is 1.
std::string markingLabel(const project::PartRecord& part, int k);
// A non-empty label rebuilt for "天板": "(F" or "(V" and characters 3-6 of the old one.
std::string topBoardLabel(std::string_view label, bool topBoard);

// The "#" pattern of the list and the entry: 0 shows as an empty text.
std::string zeroAsEmpty(std::int32_t value);
// A text without blanks (spaces, tabs, line ends) around it.
std::string trimmedText(std::string_view text);

// Characters (not bytes) of a CP932 text, 1-based as the documented rules count them.
std::string charsOf(std::string_view cp932, std::size_t first, std::size_t count);

} // namespace tavel::orders
