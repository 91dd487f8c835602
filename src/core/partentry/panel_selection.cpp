/*
 * Picks the production rules for a panel part from the program's tables and turns them into the
 * details the details window shows and the part record stores. selectPanel branches on the trimmed
 * project condition: "00" and "01" look up the panel type and its load table, "10" to "13" read
 * the fixed rule file, and every other condition fails with NoData. newPartDetails then shapes a
 * Selection into PartDetails, applying the fashion table, the part condition's joint type and the
 * reversal and factory length caps, while existingPartDetails reads the same fields back from a
 * stored record. storePartDetails writes confirmed details, plus the selection's anchor settings,
 * into the record's rule set. selectPanelForImport repeats the panel type path with other anchor
 * limits and writes straight into a PartRuleSet.
 */
#include "partentry/panel_selection.h"

#include "base/ini.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "partentry/catalogue_text.h"
#include "partentry/load_tables.h"

namespace tavel::partentry {

namespace {

// A prefix longer than the text makes substr return the whole text, which then compares unequal,
// so a short code never matches.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Character n (1-based) of a text, or 0 when the text is shorter.
char charAt(std::string_view text, std::size_t n) {
    // For example, charAt("01", 2) is '1' and charAt("0", 2) is '\0'. This is how the reversal's
    // second character and the product code's fourth character are tested.
    return text.size() >= n ? text[n - 1] : '\0';
}

// These four conditions take their limits from the fixed rule file instead of the panel type and
// load tables; callers pass the condition already trimmed.
bool isFixedRuleCondition(std::string_view condition) {
    return condition == "10" || condition == "11" || condition == "12" || condition == "13";
}

std::string text(std::int64_t value) {
    return std::to_string(value);
}

// Anchor mode 3 (at least one anchor) asks for both anchors above these loads.
void lowerAnchorMode(std::string& mode, std::int64_t positive, std::int64_t negative,
                     std::int64_t positiveLimit, std::int64_t negativeLimit) {
    // Only a trimmed mode of "3" is touched, and either load above its limit lowers it to "2". For
    // example, with limits 2700/2200, a positive load of 3000 turns "3" into "2", and the second
    // test then sees "2" and leaves it.
    if (trimBlanks(mode) == "3" && positive > positiveLimit)
        mode = "2";
    if (trimBlanks(mode) == "3" && negative > negativeLimit)
        mode = "2";
}

// Copies every view into an owned string, so the query does not depend on the caller's buffers.
LoadQuery loadQueryOf(std::string_view factoryLetter, std::string_view productCode, char use,
                      std::string_view thickness, std::string_view positive,
                      std::string_view negative, std::string_view fixed) {
    LoadQuery q;
    q.factoryLetter = std::string(factoryLetter);
    q.productCode = std::string(productCode);
    q.use = use;
    q.thickness = std::string(thickness);
    q.positive = std::string(positive);
    q.negative = std::string(negative);
    q.fixed = std::string(fixed);
    return q;
}

// A failed selection carries only its status; its rules and warnings keep their defaults.
Selection failed(SelectionStatus status) {
    Selection s;
    s.failure = status;
    return s;
}

// A missing or unreadable fixed rule file means NoData. Each value is copied as text by index, and
// each value that tableNumber reports as capped adds a warning but is still used.
Selection selectByFixedRules(const std::filesystem::path& programDir) {
    auto fixed = readFixedRules(programDir / kFixedRuleFile);
    if (!fixed)
        return failed(SelectionStatus::NoData);
    const FixedRules& f = *fixed;
    Selection s;
    SelectedRules& r = s.rules;
    r.fromFixedRules = true;
    r.maxLength = f[FixedRules::MaxLength];
    r.minLength = f[FixedRules::MinLength];
    r.lengthPitch = f[FixedRules::LengthPitch];
    r.maxWidth = f[FixedRules::MaxWidth];
    r.minWidth = f[FixedRules::MinWidth];
    r.widthPitch = f[FixedRules::WidthPitch];
    r.supportSpanMax = f[FixedRules::SupportSpanMax];
    r.supportSpanMin1 = f[FixedRules::SupportSpanMin1];
    r.supportSpanMin2 = f[FixedRules::SupportSpanMin2];
    r.anchorMax = f[FixedRules::AnchorMax];
    r.anchorMin = f[FixedRules::AnchorMin];
    r.maxBorder = f[FixedRules::MaxBorder];
    r.minBorder = f[FixedRules::MinBorder];
    r.borderVariable = f[FixedRules::BorderVariable];
    r.borderPitch = f[FixedRules::BorderPitch];
    r.horizontalPitchFixedLength = f[FixedRules::HorizontalPitchFixedLength];
    r.minHorizontalPitch = f[FixedRules::MinHorizontalPitch];
    r.minPitchLessBorder = f[FixedRules::MinPitchLessBorder];
    for (const std::string& value : f.values)
        if (tableNumber(value).capped)
            s.warnings.push_back(cappedNumberMessage(kFixedRuleFile, value));
    // These four settings are the same for every fixed-rule selection, whatever the file holds.
    // Fashion flag "1" matters later for the 150 mm length cap in newPartDetails.
    r.anchorMode = "4";
    r.anchorBandMode = r.anchorBandMin = r.anchorBandMax = "0";
    r.jointType = "T16";
    r.fashionFlag = "1";
    return s;
}

// The factory's panel type table is keyed by product code, the use letter and thickness; no
// matching row means NoData before the load table is read.
Selection selectByPanelType(const std::filesystem::path& programDir, const SelectionInput& in) {
    const FactoryCatalogue factory = factoryCatalogue(in.factoryName);
    const char use = in.use();
    auto type =
        findPanelType(programDir / factory.panelTypeTable, in.productCode, use, in.thickness);
    if (!type)
        return failed(SelectionStatus::NoData);
    const std::int64_t positive = numberOf(in.positive);
    const std::int64_t negative = numberOf(in.negative);

    Selection s;
    SelectedRules& r = s.rules;
    r.anchorMode = type->anchorMode;
    // The panel entry lowers anchor mode 3 above 2700 positive or 2200 negative, while
    // selectPanelForImport uses 2400/1600.
    lowerAnchorMode(r.anchorMode, positive, negative, 2700, 2200);
    r.jointType = type->jointType;
    r.fashionFlag = type->fashionFlag;
    r.anchorBandMode = r.anchorBandMin = r.anchorBandMax = "0";

    LoadResult load =
        loadLookup(programDir, loadQueryOf(factory.letter, in.productCode, use, in.thickness,
                                           in.positive, in.negative, in.fixed));
    s.warnings = load.warnings;
    // A load outside the table's range becomes the matching failure status. The returned Selection
    // is built fresh by failed, so the load warnings gathered above are not carried with it.
    if (auto failure = failureOf(load.verdict))
        return failed(*failure);
    // Without its load table the part cannot be judged; limits of 0 would pass for a
    // selection that every panel then breaks.
    if (load.tableMissing)
        return failed(SelectionStatus::NoData);

    // Here c becomes the maximum length, a the maximum support span and b the maximum anchor. A
    // reversal of exactly "01" caps the length, so a table length of 6200 becomes 5000.
    std::int64_t maxLength = load.c;
    if (trimBlanks(in.reversal) == "01" && maxLength > 5000)
        maxLength = 5000;
    const std::string_view code = trimBlanks(in.productCode);
    r.supportSpanMax = text(load.a);
    r.anchorMax = text(load.b);
    r.maxLength = text(maxLength);
    // Codes beginning "005" need at least 1000 mm, and others 600. Code "0041" then overrides the
    // length for its use ('P' 2400, otherwise 1800) and fixes the width at 600.
    r.minLength = startsWith(code, "005") ? "1000" : "600";
    r.maxWidth = "600";
    r.minWidth = "300";
    // The shorter minimum span of 300 applies only to use 'B' at a positive load of exactly 3000.
    r.supportSpanMin1 = use == 'B' && positive == 3000 ? "300" : "400";
    r.supportSpanMin2 = "300";
    r.anchorMin = "80";
    if (code == "0041") {
        r.minLength = use == 'P' ? "2400" : "1800";
        r.maxWidth = "600";
        r.minWidth = "600";
    }
    return s;
}

// INI section and key names; the Japanese ones are converted to CP932 because the project options
// file is read with those bytes.
struct OptionKeys {
    std::string section = base::toCp932("物件");
    std::string joint = base::toCp932("目地");
    std::string spa = "SPA";
    std::string sl = "SL";
    std::string bayWindow = base::toCp932("出窓");
};

const OptionKeys& optionKeys() {
    // A function-local static is built once, on first call, so the conversions are not repeated on
    // each read or write.
    static const OptionKeys keys;
    return keys;
}

void setChecks(PartDetails& d, const ProjectOptions& o) {
    // Joint value 1 checks only the slide box, 2 only the other box, 3 both, and any other value
    // neither.
    d.slideBtnChk = o.joint == 1 || o.joint == 3;
    d.rinkodaiBtnChk = o.joint == 2 || o.joint == 3;
    d.spaBtnChk = o.spa == 1;
    d.slCheckBox = o.sl == 1;
    d.dmadoChk = o.bayWindow == 1;
}

// A fourth code character of '7' or '8' sets pitch 5 and raises the maximum width to 605,
// overriding the rules' value. "0041" sets pitch 600, and all others set 10. Border and pitch
// settings are zeroed and the fashion code is cleared.
void setPlainPanelRules(PartDetails& d, const SelectedRules& r, std::string_view code) {
    d.maxWidth = r.maxWidth;
    d.minWidth = r.minWidth;
    const char fourth = charAt(code, 4);
    if (fourth == '7' || fourth == '8') {
        d.widthPitch = d.lengthPitch = "5";
        d.maxWidth = "605";
    } else if (code == "0041") {
        d.widthPitch = d.lengthPitch = "600";
    } else {
        d.widthPitch = d.lengthPitch = "10";
    }
    d.maxBorder = d.minBorder = "0";
    d.minHorizontalPitch = d.horizontalPitchFixedLength = "0";
    d.borderPitch = d.minPitchLessBorder = "0";
    d.borderVariable = "2";
    d.borderMode = d.pitchMode = "0";
    d.fashionCode.clear();
}

std::int32_t number(std::string_view t) {
    return base::lenientInt(t);
}

} // namespace

// Rebuilds selection input from a stored record, turning its numbers back into text. Type1 is
// taken as the fashion type name, and type2 only when type1 is empty.
SelectionInput selectionInputOf(const project::PartRecord& part, std::string_view factoryName) {
    SelectionInput in;
    in.factoryName = std::string(factoryName);
    in.partName = part.partName;
    in.productCode = part.productCode;
    in.thickness = text(part.thickness);
    in.projectCondition = part.projectCondition;
    in.positive = text(part.allowablePositiveLoad);
    in.negative = text(part.allowableNegativeLoad);
    in.fixed = text(part.fixedLoad);
    in.reversal = part.reversal;
    in.fashionTypeName = !part.type1.empty() ? part.type1 : part.type2;
    return in;
}

// Only Spans means the load fits; it maps to no failure.
std::optional<SelectionStatus> failureOf(LoadVerdict verdict) {
    switch (verdict) {
    case LoadVerdict::PositiveOut:
        return SelectionStatus::PositiveOut;
    case LoadVerdict::NegativeOut:
        return SelectionStatus::NegativeOut;
    case LoadVerdict::BothOut:
        return SelectionStatus::BothOut;
    case LoadVerdict::Spans:
        break;
    }
    return std::nullopt;
}

// NoData, and any status not listed, gets the "no matching data" message.
std::string selectionMessage(SelectionStatus status) {
    switch (status) {
    case SelectionStatus::PositiveOut:
        return "正荷重が範囲外です。";
    case SelectionStatus::NegativeOut:
        return "負荷重が範囲外です。";
    case SelectionStatus::BothOut:
        return "荷重が範囲外です。";
    case SelectionStatus::NoData:
        break;
    }
    return "該当するデータはありません。";
}

Selection selectPanel(const std::filesystem::path& programDir, const SelectionInput& in) {
    const std::string_view condition = trimBlanks(in.projectCondition);
    if (condition == "00" || condition == "01")
        return selectByPanelType(programDir, in);
    if (isFixedRuleCondition(condition))
        return selectByFixedRules(programDir);
    return failed(SelectionStatus::NoData);
}

// Each of the four values reads as 0 when its key is absent.
ProjectOptions readProjectOptions(const std::filesystem::path& projectFolder) {
    const OptionKeys& k = optionKeys();
    base::IniFile ini(projectFolder / kProjectOptionsFile);
    ProjectOptions o;
    o.joint = ini.readInt(k.section, k.joint, 0);
    o.spa = ini.readInt(k.section, k.spa, 0);
    o.sl = ini.readInt(k.section, k.sl, 0);
    o.bayWindow = ini.readInt(k.section, k.bayWindow, 0);
    return o;
}

// All four values are written before a single save, whose status is returned.
base::Status writeProjectOptions(const std::filesystem::path& projectFolder,
                                 const ProjectOptions& options) {
    const OptionKeys& k = optionKeys();
    base::IniFile ini(projectFolder / kProjectOptionsFile);
    ini.writeInt(k.section, k.joint, options.joint);
    ini.writeInt(k.section, k.spa, options.spa);
    ini.writeInt(k.section, k.sl, options.sl);
    ini.writeInt(k.section, k.bayWindow, options.bayWindow);
    return ini.save();
}

PartDetails newPartDetails(const std::filesystem::path& programDir, const Selection& selection,
                           const SelectionInput& in, std::string_view partCondition,
                           const ProjectOptions& options) {
    const SelectedRules& r = selection.rules;
    const std::string_view code = trimBlanks(in.productCode);
    const std::int64_t thickness = numberOf(in.thickness);
    PartDetails d;

    // Fixed rules are tested first, so their fashion flag of "1" never reaches the fashion table
    // branch.
    if (r.fromFixedRules) {
        d.maxWidth = r.maxWidth;
        d.minWidth = r.minWidth;
        d.widthPitch = r.widthPitch;
        d.lengthPitch = r.lengthPitch;
        d.maxBorder = r.maxBorder;
        d.minBorder = r.minBorder;
        d.borderVariable = r.borderVariable;
        d.borderPitch = r.borderPitch;
        d.minHorizontalPitch = r.minHorizontalPitch;
        d.horizontalPitchFixedLength = r.horizontalPitchFixedLength;
        d.minPitchLessBorder = r.minPitchLessBorder;
        d.borderMode = d.pitchMode = "1";
        d.fashionCode.clear();
    } else if (numberOf(r.fashionFlag) == 1) {
        // A design missing from the fashion table keeps the rules of a plain panel rather
        // than limits of 0 that no panel could meet.
        setPlainPanelRules(d, r, code);
        if (auto f =
                findFashionRules(programDir / kFashionFile, in.fashionTypeName, in.thickness)) {
            d.maxWidth = (*f)[FashionRules::MaxWidth];
            d.minWidth = (*f)[FashionRules::MinWidth];
            d.widthPitch = (*f)[FashionRules::WidthPitch];
            d.maxBorder = (*f)[FashionRules::MaxBorder];
            d.minBorder = (*f)[FashionRules::MinBorder];
            d.borderPitch = (*f)[FashionRules::BorderPitch];
            d.minHorizontalPitch = (*f)[FashionRules::MinHorizontalPitch];
            d.horizontalPitchFixedLength = (*f)[FashionRules::HorizontalPitchFixedLength];
            d.minPitchLessBorder = (*f)[FashionRules::MinPitchLessBorder];
            d.borderMode = (*f)[FashionRules::BorderMode];
            d.pitchMode = (*f)[FashionRules::PitchMode];
            d.fashionCode = f->fashionCode;
        }
        d.lengthPitch = "10";
        d.borderVariable = "2";
    } else {
        setPlainPanelRules(d, r, code);
    }
    d.jointType = r.jointType;

    // Part condition "1" gives T2, "2" or "3" give T3, and any other value such as "0" keeps the
    // selection's joint type.
    const std::string_view condition = trimBlanks(partCondition);
    if (condition == "1")
        d.jointType = "T2";
    else if (condition == "2" || condition == "3")
        d.jointType = "T3";

    // Reversed when the trimmed reversal's second character is '1', as in "01" or "11". The cap
    // then turns a length of 6200 into 5000.
    const bool reversed = charAt(trimBlanks(in.reversal), 2) == '1';
    std::int64_t maxLength = numberOf(r.maxLength);
    d.maxLength = r.maxLength;
    if (reversed && maxLength > 5000) {
        d.maxLength = "5000";
        maxLength = 5000;
    }
    // 150 mm patterned panels of these two factories are made no longer than this; a
    // shorter length from the load table stands.
    if (numberOf(r.fashionFlag) == 1 && thickness == 150) {
        std::int64_t factoryLimit = 0;
        if (in.factoryName == base::toCp932("ナギ"))
            factoryLimit = 4200;
        else if (in.factoryName == base::toCp932("ツバキ"))
            factoryLimit = 4500;
        if (factoryLimit > 0 && maxLength > factoryLimit) {
            maxLength = factoryLimit;
            d.maxLength = text(factoryLimit);
        }
    }

    d.minLength = r.minLength;
    // The span rises to 5000 only when reversed and the length is still at least 5000 after both
    // caps. For example, a reversed part whose table length was 6000 gets length 5000 and span
    // 5000, while one cut to 4200 by the factory cap keeps the table span.
    d.supportSpanMax = reversed && maxLength >= 5000 ? "5000" : r.supportSpanMax;
    d.supportSpanMin1 = r.supportSpanMin1;
    d.supportSpanMin2 = r.supportSpanMin2;
    d.anchorMax = r.anchorMax;
    d.anchorMin = r.anchorMin;

    // Reinforcement is always "ST" for a new part, and the reversal is stored trimmed.
    d.reinforcement = "ST";
    d.reversal = std::string(trimBlanks(in.reversal));
    d.fashionFlag = r.fashionFlag;
    setChecks(d, options);
    return d;
}

// Rules come from the stored record, but the check boxes follow the options passed in, not
// anything stored with the part.
PartDetails existingPartDetails(const project::PartRecord& part, const ProjectOptions& options) {
    const project::PartRuleSet& r = part.rules;
    PartDetails d;
    d.maxLength = text(r.maxLength);
    d.minLength = text(r.minLength);
    d.maxWidth = text(r.maxWidth);
    d.minWidth = text(r.minWidth);
    d.lengthPitch = text(r.lengthPitch);
    d.widthPitch = text(r.widthPitch);
    d.supportSpanMax = text(r.maxSupportSpan);
    d.supportSpanMin1 = text(r.minSupportSpan1);
    d.supportSpanMin2 = text(r.minSupportSpan2);
    d.anchorMax = text(r.anchorMax);
    d.anchorMin = text(r.anchorMin);
    d.maxBorder = text(r.maxBorder);
    d.minBorder = text(r.minBorder);
    d.borderVariable = text(r.borderVariable);
    d.borderPitch = text(r.borderPitch);
    d.minHorizontalPitch = text(r.minHorizontalPitch);
    d.horizontalPitchFixedLength = text(r.horizontalPitchFixedLength);
    d.minPitchLessBorder = text(r.minHorizontalPitchLessBorder);
    d.reinforcement = r.reinforcement;
    d.reversal = text(r.reversal);
    d.fashionFlag = text(r.fashionFlag);
    d.jointType = r.jointType;
    d.fashionCode = r.fashionCode;
    d.borderMode = text(r.borderMode);
    d.pitchMode = text(r.pitchMode);
    setChecks(d, options);
    return d;
}

std::optional<std::string> detailsRefusal(std::string_view productCode, const PartDetails& d) {
    // Product codes beginning "007" are refused unless the SPA box is checked.
    if (startsWith(trimBlanks(productCode), "007") && !d.spaBtnChk)
        return std::string("PA短辺の注文は、最寄りの事業所までお問い合わせ下さい");
    return std::nullopt;
}

// Shows a refusal through the prompter and returns false. Without a refusal it returns true and
// shows nothing.
bool confirmDetails(std::string_view productCode, const PartDetails& d, base::Prompter& prompter) {
    auto refusal = detailsRefusal(productCode, d);
    if (!refusal)
        return true;
    prompter.inform(*refusal);
    return false;
}

// Each text is parsed with base::lenientInt, and the text fields go through base::cutText with 10.
// Anchor mode and band come from the selection, because PartDetails has no fields for them.
void storePartDetails(const PartDetails& d, const Selection& selection, project::PartRecord& part) {
    project::PartRuleSet& r = part.rules;
    r.maxLength = number(d.maxLength);
    r.minLength = number(d.minLength);
    r.maxWidth = number(d.maxWidth);
    r.minWidth = number(d.minWidth);
    r.lengthPitch = number(d.lengthPitch);
    r.widthPitch = number(d.widthPitch);
    r.maxSupportSpan = number(d.supportSpanMax);
    r.minSupportSpan1 = number(d.supportSpanMin1);
    r.minSupportSpan2 = number(d.supportSpanMin2);
    r.anchorMax = number(d.anchorMax);
    r.anchorMin = number(d.anchorMin);
    r.maxBorder = number(d.maxBorder);
    r.minBorder = number(d.minBorder);
    r.borderVariable = number(d.borderVariable);
    r.borderPitch = number(d.borderPitch);
    r.minHorizontalPitch = number(d.minHorizontalPitch);
    r.horizontalPitchFixedLength = number(d.horizontalPitchFixedLength);
    r.minHorizontalPitchLessBorder = number(d.minPitchLessBorder);
    r.reinforcement = base::cutText(d.reinforcement, 10);
    r.jointType = base::cutText(d.jointType, 10);
    r.fashionFlag = number(d.fashionFlag);
    r.reversal = number(d.reversal);
    r.borderMode = number(d.borderMode);
    r.pitchMode = number(d.pitchMode);
    r.fashionCode = base::cutText(d.fashionCode, 10);
    const SelectedRules& s = selection.rules;
    r.anchorMode = number(s.anchorMode);
    r.anchorBandMode = number(s.anchorBandMode);
    r.anchorBandMin = number(s.anchorBandMin);
    r.anchorBandMax = number(s.anchorBandMax);
}

// Builds the rule set directly, with no details window. The use letter is the part name's first
// byte, or '\0' when the name is empty, and no type row means nullopt.
std::optional<project::PartRuleSet>
selectPanelForImport(const std::filesystem::path& programDir, std::string_view factoryName,
                     std::string_view productCode, std::string_view partName,
                     std::string_view positive, std::string_view negative, std::string_view fixed,
                     std::string_view thickness) {
    const FactoryCatalogue factory = factoryCatalogue(factoryName);
    const char use = partName.empty() ? '\0' : partName[0];
    auto type = findPanelType(programDir / factory.panelTypeTable, productCode, use, thickness);
    if (!type)
        return std::nullopt;
    const std::int64_t positiveLoad = numberOf(positive);
    std::string anchorMode = type->anchorMode;
    lowerAnchorMode(anchorMode, positiveLoad, numberOf(negative), 2400, 1600);

    project::PartRuleSet r;
    r.anchorMode = number(anchorMode);
    r.reversal = number(type->reversalValue);
    r.fashionFlag = number(type->fashionFlag);
    r.jointType = base::cutText(type->jointType, 10);

    LoadResult load = loadLookup(programDir, loadQueryOf(factory.letter, productCode, use,
                                                         thickness, positive, negative, fixed));
    // Spans, anchor and length stay 0 unless the load fits the table; a verdict outside the range
    // still yields a rule set.
    std::int32_t a = 0, b = 0, c = 0;
    if (load.verdict == LoadVerdict::Spans) {
        a = load.a;
        b = load.b;
        c = load.c;
    }
    // Unlike the entry path, any length over 5000 is capped whatever the reversal, and the span is
    // set with it. For example, c 5600 and a 3000 become 5000 and 5000.
    if (c > 5000) {
        c = 5000;
        a = 5000;
    }
    r.maxLength = c;
    r.minLength = 600;
    r.maxWidth = 600;
    r.minWidth = 300;
    r.maxSupportSpan = a;
    r.minSupportSpan1 = use == 'B' && positiveLoad == 3000 ? 300 : 400;
    r.minSupportSpan2 = 300;
    r.anchorMax = b;
    r.anchorMin = 80;
    r.anchorBandMode = 0;
    r.anchorBandMin = 0;
    r.anchorBandMax = 0;
    return r;
}

} // namespace tavel::partentry
