/*
 * Runs a form for entering a corner part and turns it into a stored part record. selectCorner
 * builds the part rule set from the catalogue: for product 0371 through cornerLoad and the load
 * tables, otherwise from a matching corner type block, then narrows widths with the corner fashion
 * table. CornerEntry keeps the form texts in m_f; enter, leave and pressEnter are called as focus
 * moves, fill defaults, refuse bad values and name the next field, and starTarget names the field
 * before. ok checks the form, runs selectCorner and copies the form into a PartRecord, starting
 * from the stored record when one was loaded.
 */
#include "partentry/corner_entry.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "base/sjis.h"
#include "partentry/catalogue.h"
#include "partentry/catalogue_text.h"
#include "partentry/load_tables.h"
#include "partentry/wind_pressure.h"

namespace tavel::partentry {

namespace {

// The order must match the CornerField enum: cornerFieldName indexes this array by the enum value,
// and cornerFieldNamed turns an array index back into the enum.
constexpr std::array<std::string_view, 16> kCornerFieldNames = {
    "SHinmeiBox", "SCodeBox", "AtumiBox", "BuiE",    "ToriE",   "KyoyoBox", "Kyoyo1E", "Kyoyo2E",
    "NDayE",      "TimeE",    "ESeki",    "ForosiE", "TypeBox", "Type2Box", "BikoE",   "Bok",
};

// numberOf already caps to the 32-bit range, so this narrowing keeps the value unchanged.
std::int32_t num(std::string_view text) {
    return static_cast<std::int32_t>(numberOf(text));
}

CornerOutcome focusOn(CornerField field) {
    CornerOutcome o;
    o.focus = field;
    return o;
}

CornerOutcome refuse(std::string text, CornerField field,
                     base::MessageKind kind = base::MessageKind::Warning) {
    CornerOutcome o;
    o.message = EntryMessage{std::move(text), kind};
    o.focus = field;
    return o;
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal rather
// than failing.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isSoleaCorner(std::string_view code) {
    return code == "0243" || code == "0244";
}

} // namespace

// --- Corner selection ------------------------------------------------------------------------

CornerSelection selectCorner(const std::filesystem::path& programDir,
                             const CornerSelectionInput& in) {
    CornerSelection s;
    project::PartRuleSet& r = s.rules;
    const FactoryCatalogue factory = factoryCatalogue(in.factoryName);
    const std::filesystem::path table = programDir / factory.cornerTypeTable;
    const std::string code = trimmed(in.productCode);
    const char use = useLetterOf(in.partName);
    const bool kohaku = base::toUtf8(in.factoryName) == "コハク";
    std::int32_t loadMaxWidth = 0, loadMinWidth = 0;

    // Product 0371 takes its loads, support span, anchor maximum and length limit from the load
    // tables rather than from a corner type block. A verdict failure or a missing table ends the
    // selection before any rule is set. The panel type lookup only supplies anchorMode, which
    // keeps its default when no type line matches.
    if (code == "0371") {
        LoadQuery q;
        q.factoryLetter = factory.letter;
        q.productCode = code;
        q.use = use;
        q.thickness = trimmed(in.thickness);
        q.positive = trimmed(in.positive);
        q.negative = trimmed(in.negative);
        LoadResult load = cornerLoad(programDir, q);
        s.failure = failureOf(load.verdict);
        if (!s.failure && load.tableMissing)
            s.failure = SelectionStatus::NoData;
        if (s.failure)
            return s;
        r.maxSupportSpan = load.a;
        r.anchorMax = load.b;
        r.maxLength = load.c;
        r.minLength = 600;
        if (auto type = findPanelType(table, code, use, in.thickness))
            r.anchorMode = num(type->anchorMode);
        loadMaxWidth = 200;
        loadMinWidth = kohaku ? 135 : 150;
    } else {
        // The loads are compared as numbers, so a positive load of "2400" matches a load line
        // written " 2400". With no matching block, or none holding these loads, the selection
        // reports NoData.
        auto corner = findCornerType(table, code, use, in.thickness, numberOf(in.positive),
                                     numberOf(in.negative));
        if (!corner) {
            s.failure = SelectionStatus::NoData;
            return s;
        }
        const CornerLoadLine& l = corner->load;
        r.maxLength = num(l[CornerLoadLine::MaxLength]);
        r.minLength = num(l[CornerLoadLine::MinLength]);
        r.maxSupportSpan = num(l[CornerLoadLine::SupportSpanMax]);
        r.minSupportSpan1 = num(l[CornerLoadLine::SupportSpanMin1]);
        r.minSupportSpan2 = num(l[CornerLoadLine::SupportSpanMin2]);
        r.anchorMax = num(l[CornerLoadLine::AnchorMax]);
        r.anchorMin = num(l[CornerLoadLine::AnchorMin]);
        r.anchorMode = num(corner->type.anchorMode);
        r.anchorBandMode = num(l[CornerLoadLine::AnchorBandMode]);
        r.anchorBandMin = num(l[CornerLoadLine::AnchorBandMin]);
        r.anchorBandMax = num(l[CornerLoadLine::AnchorBandMax]);
        loadMaxWidth = num(l[CornerLoadLine::MaxWidth]);
        loadMinWidth = num(l[CornerLoadLine::MinWidth]);
    }

    std::int32_t fashionMaxWidth = 0, fashionMinWidth = 0;
    // A fashion product with no matching line in the corner fashion table fails with NoData, even
    // after the load lookup succeeded.
    if (containsText(in.productName, "ファッション")) {
        auto f = findFashionRules(programDir / kCornerFashionFile, in.type, in.thickness);
        if (!f) {
            s.failure = SelectionStatus::NoData;
            return s;
        }
        fashionMaxWidth = num((*f)[FashionRules::MaxWidth]);
        fashionMinWidth = num((*f)[FashionRules::MinWidth]);
        r.maxBorder = num((*f)[FashionRules::MaxBorder]);
        r.minBorder = num((*f)[FashionRules::MinBorder]);
        r.borderPitch = num((*f)[FashionRules::BorderPitch]);
        r.borderMode = num((*f)[FashionRules::BorderMode]);
        r.pitchMode = num((*f)[FashionRules::PitchMode]);
        r.minHorizontalPitch = num((*f)[FashionRules::MinHorizontalPitch]);
        r.horizontalPitchFixedLength = num((*f)[FashionRules::HorizontalPitchFixedLength]);
        r.minHorizontalPitchLessBorder = num((*f)[FashionRules::MinPitchLessBorder]);
        r.fashionCode = base::cutText(f->fashionCode, 10);
    }
    // A width of 0 means that side set no limit, so the other side's value is taken; when both are
    // set, the narrower maximum wins. For example, load 200 and fashion 180 give 180, and load 200
    // with no fashion line gives 200. The minimum is always the larger of the two, so 150 and 0
    // give 150.
    if (loadMaxWidth == 0 || fashionMaxWidth == 0)
        r.maxWidth = std::max(loadMaxWidth, fashionMaxWidth);
    else
        r.maxWidth = std::min(loadMaxWidth, fashionMaxWidth);
    r.minWidth = std::max(loadMinWidth, fashionMinWidth);

    // A '7' or '8' at position 4 of the code gives a length pitch of 5, any other character 10.
    // For 0371 the width pitch becomes 10, or 5 for the コハク factory, which also gets a length
    // pitch of 5.
    const char fourth = charAt(code, 4);
    r.lengthPitch = fourth == '7' || fourth == '8' ? 5 : 10;
    r.widthPitch = 100;
    if (code == "0371") {
        r.widthPitch = kohaku ? 5 : 10;
        if (kohaku)
            r.lengthPitch = 5;
    }
    // The fashion flag comes from the input, not from the catalogue type line.
    r.fashionFlag = in.fashionFlag;
    return s;
}

// NoData, and any status not listed, falls through to the general no-data message after the
// switch.
std::string cornerSelectionMessage(SelectionStatus status) {
    switch (status) {
    case SelectionStatus::PositiveOut:
        return "正荷重が範囲外です。";
    case SelectionStatus::NegativeOut:
        return "負荷重が範囲外です。";
    case SelectionStatus::BothOut:
        return "荷重 or 厚み が範囲外です。";
    case SelectionStatus::NoData:
        break;
    }
    return "該当するデータはありません。";
}

// --- Fields ----------------------------------------------------------------------------------

std::string_view cornerFieldName(CornerField field) {
    return kCornerFieldNames[static_cast<std::size_t>(field)];
}

std::optional<CornerField> cornerFieldNamed(std::string_view name) {
    for (std::size_t i = 0; i < kCornerFieldNames.size(); ++i)
        if (kCornerFieldNames[i] == name)
            return static_cast<CornerField>(i);
    return std::nullopt;
}

// A new line starts from the default delivery date for today; the sorted check is on unless the
// project's sort state is 1.
CornerEntry::CornerEntry(EntryProject project, std::vector<project::Product> products,
                         const base::DateTime& today)
    : m_project(std::move(project)), m_products(std::move(products)) {
    m_f.deliveryDate = defaultDeliveryDate(today);
    m_f.sorted = m_project.sortState != 1;
}

// Loading a stored record marks the form as not new, so ok later starts from this record and keeps
// its send count. A thickness of 0 shows as empty. The fashion flag and project condition come
// from the product with the stored code when it is still in the list; otherwise the record's own
// values are used.
CornerEntry::CornerEntry(EntryProject project, std::vector<project::Product> products,
                         const project::PartRecord& stored)
    : m_project(std::move(project)), m_products(std::move(products)), m_stored(stored),
      m_newLine(false) {
    const project::PartRecord& r = stored;
    readEntryTexts(r, m_f);
    m_f.thickness = r.thickness ? std::to_string(r.thickness) : std::string();
    m_f.partName = r.partName;
    m_f.mountingHeight = r.mountingHeight;
    m_f.positive = std::to_string(r.allowablePositiveLoad);
    m_f.positiveChoice = m_f.positive;
    m_f.negative = std::to_string(r.allowableNegativeLoad);
    m_f.bareSurface = std::to_string(r.bareSurface);
    m_f.type = r.type1;
    m_f.sorted = r.sortFlag == 0;
    const project::Product* p = productCoded(m_products, r.productCode);
    m_fashionFlag = p ? p->fashionFlag : r.rules.fashionFlag;
    m_projectCondition = p ? p->projectCondition : r.projectCondition;
}

char CornerEntry::use() const {
    return useLetterOf(m_f.partName);
}

bool CornerEntry::isBsProduct() const {
    return beginsWithText(m_f.productName, "ＢＳ");
}

bool CornerEntry::typeEnabled() const {
    return containsText(m_f.productName, "ファ");
}

bool CornerEntry::type2Enabled() const {
    return trimmed(m_f.productCode) == "1400";
}

std::vector<std::string> CornerEntry::thicknessList() const {
    return cornerThicknesses(m_project.factoryName);
}

// Products 0313 and 0314 add 2000 first. A BS product then offers 3000 and 3300, any other product
// 2400. For example, a non-BS 0313 gets "2000" and "2400".
std::vector<std::string> CornerEntry::positiveChoices() const {
    std::vector<std::string> items;
    const std::string code = trimmed(m_f.productCode);
    if (code == "0313" || code == "0314")
        items.push_back("2000");
    if (isBsProduct()) {
        items.push_back("3000");
        items.push_back("3300");
    } else {
        items.push_back("2400");
    }
    return items;
}

// Only designs whose cornerType is 1 are offered as corner types.
std::vector<std::string> CornerEntry::typeList(const std::vector<project::Design>& designs) {
    std::vector<std::string> names;
    for (const project::Design& d : designs)
        if (d.cornerType == 1)
            names.push_back(d.name);
    return names;
}

// The bare surface is the product's fitting count. The second type is cleared when the new product
// is not 1400, so an old second type cannot stay after the product changes.
void CornerEntry::setProduct(const project::Product& p) {
    m_f.productName = p.name;
    m_f.productCode = p.code;
    m_f.bareSurface = std::to_string(p.fittingCount);
    m_fashionFlag = p.fashionFlag;
    m_projectCondition = p.projectCondition;
    if (!type2Enabled())
        m_f.type2.clear();
}

bool CornerEntry::chooseProductName(std::string_view name) {
    const project::Product* p = productNamed(m_products, name);
    if (p)
        setProduct(*p);
    return p != nullptr;
}

bool CornerEntry::chooseProductCode(std::string_view code) {
    const project::Product* p = productCoded(m_products, code);
    if (p)
        setProduct(*p);
    return p != nullptr;
}

// The selected choice and the positive load text are always set together, so the load ok saves
// follows the choice.
void CornerEntry::setPositiveChoice(std::string_view value) {
    m_f.positiveChoice = std::string(value);
    m_f.positive = std::string(value);
}

// BS corners carry 3000 or 3300, the others 2000 or 2400.
void CornerEntry::adjustPositiveForProduct() {
    // The value is parsed leniently; anything other than the two allowed values for the product,
    // including an empty text, is replaced by that product's default choice.
    const std::int32_t v = base::lenientInt(m_f.positive);
    if (isBsProduct()) {
        if (v != 3000 && v != 3300)
            setPositiveChoice("3000");
    } else if (v != 2000 && v != 2400) {
        setPositiveChoice("2400");
    }
}

// Entering a field only fills an empty value with its default; the outcome is always empty, so
// focus never moves here.
CornerOutcome CornerEntry::enter(CornerField field) {
    CornerEntryFields& f = m_f;
    switch (field) {
    case CornerField::KyoyoBox:
        if (trimmed(f.positiveChoice).empty())
            setPositiveChoice("2400");
        break;
    case CornerField::TimeE:
        f.deliveryTime = timeOnEntry(f.deliveryTime);
        break;
    case CornerField::TypeBox:
        if (typeEnabled() && trimmed(f.type).empty())
            f.type = "MA-TT05";
        break;
    case CornerField::Type2Box:
        if (type2Enabled() && trimmed(f.type2).empty())
            f.type2 = "PF-A01-C";
        break;
    default:
        break;
    }
    return {};
}

// The checks run in order, and the first refusal ends the method. A thickness of 100 sets the
// positive load to 2400 for an R type and to 2000 otherwise before the later checks run, so that
// change stays even when a later check refuses the type.
CornerOutcome CornerEntry::leaveType() {
    const std::string type = trimmed(m_f.type);
    const std::string code = trimmed(m_f.productCode);
    if (startsWith(type, "RI") && !isSoleaCorner(code))
        return refuse("内Ｒタイプは、ソレアコーナーしかありません！。", CornerField::TypeBox);
    if (base::lenientInt(m_f.thickness) == 100)
        setPositiveChoice(startsWith(type, "R") ? "2400" : "2000");
    if (isSoleaCorner(code) && (startsWith(type, "D") || startsWith(type, "Z")))
        return refuse("ソレアコーナーで、ミストラ・Ｄわりいしの指定はできません！。",
                      CornerField::TypeBox);
    if (startsWith(type, "DX") && code != "0323" && code != "0324")
        return refuse("ソレアＰＡコーナー以外は、ベルクシーの指定はできません！。",
                      CornerField::TypeBox);
    if (type == "RO-10" && base::toUtf8(m_project.factoryName) != "ナギ")
        return refuse("RO-10は、ナギ工場以外指定はできません！。", CornerField::TypeBox);
    return {};
}

CornerOutcome CornerEntry::leave(CornerField field) {
    CornerEntryFields& f = m_f;
    switch (field) {
    case CornerField::SHinmeiBox:
    case CornerField::SCodeBox: {
        // Changing the product to a ソレア corner (0243 or 0244) re-runs the D/Z type check from
        // leaveType, keeping focus on the product field that was left.
        const std::string type = trimmed(f.type);
        if (isSoleaCorner(trimmed(f.productCode)) &&
            (startsWith(type, "D") || startsWith(type, "Z")))
            return refuse("ソレアコーナーで、ミストラ・Ｄわりいしの指定はできません！。", field);
        break;
    }
    case CornerField::BuiE:
        f.partName = normaliseUseCode(f.partName);
        break;
    // An empty building height skips the height limit; otherwise both heights are compared as
    // lenient numbers and an over-tall value is refused as information. Loads are derived only for
    // 0371 with automatic loads on. When derivation gives nothing, the typed loads stay.
    case CornerField::ToriE: {
        const std::string building = trimmed(m_project.buildingHeight);
        if (!building.empty() &&
            base::lenientNumber(f.mountingHeight) > base::lenientNumber(building))
            return refuse("地盤面からの取付高さは、" + base::toUtf8(building) +
                              "ｍ（建物高さ）以下で入力して下さい",
                          CornerField::ToriE, base::MessageKind::Information);
        if (trimmed(f.productCode) == "0371" && m_project.autoLoads)
            if (auto loads = deriveCornerAllowableLoads(f.mountingHeight, m_project.roughness,
                                                        m_project.baseWindSpeed)) {
                f.positive = loads->positive;
                f.negative = loads->negative;
            }
        break;
    }
    case CornerField::KyoyoBox: {
        // A BS product with an invalid choice is reset to 3000 without a message. Any other
        // product is reset to 2400 with a warning. A valid non-BS choice is stored back trimmed,
        // which also copies it into the positive load.
        const std::int32_t v = base::lenientInt(f.positiveChoice);
        if (isBsProduct()) {
            if (v != 3000 && v != 3300)
                setPositiveChoice("3000");
        } else if (v != 2000 && v != 2400) {
            setPositiveChoice("2400");
            CornerOutcome o;
            o.message = EntryMessage{"ソレアＢＳコーナー以外は、2400以外指定できません！",
                                     base::MessageKind::Warning};
            return o;
        } else {
            setPositiveChoice(trimmed(f.positiveChoice));
        }
        break;
    }
    // Only product 0371 keeps a negative load; every other product has it forced to "0" when its
    // field is left.
    case CornerField::Kyoyo2E:
        if (trimmed(f.productCode) != "0371")
            f.negative = "0";
        break;
    case CornerField::TimeE:
        // The time is first reset by timeMidnightReset, and only then checked, so the check sees
        // the reset value.
        f.deliveryTime = timeMidnightReset(f.deliveryTime);
        if (auto m = timeCheck(f.deliveryTime))
            return refuse(m->text, CornerField::TimeE);
        break;
    case CornerField::ESeki:
        f.truckClass = truckClassOnLeave(f.truckClass);
        break;
    case CornerField::ForosiE:
        f.multipleUnloading = multipleUnloadingOnLeave(f.multipleUnloading);
        break;
    case CornerField::TypeBox:
        // The type rules run only while the type field is in use, which needs a product name
        // containing ファ.
        if (typeEnabled())
            return leaveType();
        break;
    case CornerField::Type2Box:
        // Product 1400 always names its second type.
        if (type2Enabled() && trimmed(f.type2).empty())
            f.type2 = "PF-A01-C";
        break;
    default:
        break;
    }
    return {};
}

CornerOutcome CornerEntry::pressEnter(CornerField field) {
    CornerEntryFields& f = m_f;
    switch (field) {
    case CornerField::SHinmeiBox:
        return focusOn(CornerField::SCodeBox);
    case CornerField::SCodeBox:
        return focusOn(CornerField::AtumiBox);
    // Only thicknesses 100, 120, 125 and 150 move focus on; any other value keeps focus on the
    // thickness field.
    case CornerField::AtumiBox: {
        const std::int32_t t = base::lenientInt(f.thickness);
        if (t != 100 && t != 120 && t != 125 && t != 150) {
            CornerOutcome o;
            o.stay = true;
            return o;
        }
        return focusOn(CornerField::BuiE);
    }
    // Leaving the use field by Enter also corrects the positive load for the product. Only 0371
    // visits the mounting height and positive load choice next; other products jump straight to
    // Kyoyo1E.
    case CornerField::BuiE:
        f.partName = normaliseUseCode(f.partName);
        adjustPositiveForProduct();
        return focusOn(trimmed(f.productCode) == "0371" ? CornerField::ToriE
                                                        : CornerField::Kyoyo1E);
    case CornerField::ToriE:
        return focusOn(CornerField::KyoyoBox);
    case CornerField::KyoyoBox:
        return focusOn(CornerField::Kyoyo1E);
    case CornerField::Kyoyo1E:
        return focusOn(CornerField::Kyoyo2E);
    case CornerField::Kyoyo2E:
        return focusOn(CornerField::NDayE);
    case CornerField::NDayE:
        return focusOn(CornerField::TimeE);
    case CornerField::TimeE:
        return focusOn(CornerField::ESeki);
    case CornerField::ESeki:
        return focusOn(CornerField::ForosiE);
    // The unloading count must be one digit from 0 to 9. Focus then goes to the type field when it
    // is in use, else to the second type for product 1400, else to Bok.
    case CornerField::ForosiE: {
        const std::string t = trimmed(f.multipleUnloading);
        if (t.size() != 1 || t[0] < '0' || t[0] > '9') {
            CornerOutcome o;
            o.stay = true;
            return o;
        }
        if (typeEnabled())
            return focusOn(CornerField::TypeBox);
        return focusOn(type2Enabled() ? CornerField::Type2Box : CornerField::Bok);
    }
    case CornerField::TypeBox:
        return focusOn(type2Enabled() ? CornerField::Type2Box : CornerField::Bok);
    // Bok is the last field, so Enter from here always stays on it.
    case CornerField::Type2Box:
    case CornerField::BikoE:
    case CornerField::Bok:
        return focusOn(CornerField::Bok);
    }
    return {};
}

std::optional<CornerField> CornerEntry::starTarget(CornerField field) {
    switch (field) {
    case CornerField::SCodeBox:
        return CornerField::SHinmeiBox;
    case CornerField::AtumiBox:
        return CornerField::SCodeBox;
    case CornerField::BuiE:
        return CornerField::AtumiBox;
    // Mounting height, positive load choice and Kyoyo1E all step back to the use field, matching
    // the jump forward from it, which some products take past the first two. Fields with no
    // earlier step return nullopt.
    case CornerField::ToriE:
    case CornerField::KyoyoBox:
    case CornerField::Kyoyo1E:
        return CornerField::BuiE;
    case CornerField::Kyoyo2E:
        return CornerField::Kyoyo1E;
    case CornerField::NDayE:
        return CornerField::Kyoyo2E;
    case CornerField::TimeE:
        return CornerField::NDayE;
    case CornerField::ESeki:
        return CornerField::TimeE;
    case CornerField::ForosiE:
        return CornerField::ESeki;
    default:
        return std::nullopt;
    }
}

bool CornerEntry::okEnabled() const {
    const CornerEntryFields& f = m_f;
    auto filled = [](const std::string& t) { return !trimmed(t).empty(); };
    // These fields are required for every product; the type is required too only while its field
    // is in use.
    bool ok = filled(f.partName) && filled(f.deliveryDate) && !isBlankTime(f.deliveryTime) &&
              filled(f.truckClass) && filled(f.productCode) && filled(f.productName) &&
              filled(f.thickness) && filled(f.multipleUnloading);
    if (typeEnabled())
        ok = ok && filled(f.type);
    return ok;
}

CornerEntry::Ok CornerEntry::ok(const std::filesystem::path& programDir,
                                const std::function<std::string()>& newOrderId) {
    CornerEntryFields& f = m_f;
    Ok ok;
    // A new line passes a send count of 0. The order id is assigned before any check, so it stays
    // in the form even when this call refuses.
    if (needsNewOrderId(f.orderId, m_newLine ? 0 : m_stored.sendCount))
        f.orderId = newOrderId();
    if (trimmed(f.thickness).empty()) {
        ok.message = EntryMessage{"厚みを入力して下さい。", base::MessageKind::Warning};
        ok.focus = CornerField::AtumiBox;
        return ok;
    }
    const std::string type = trimmed(f.type);
    // A BS product at thickness 100 refuses types starting with D, ZY or ZM. Focus goes back to
    // the thickness field.
    if (base::lenientInt(f.thickness) == 100 && isBsProduct() &&
        (startsWith(type, "D") || startsWith(type, "ZY") || startsWith(type, "ZM"))) {
        ok.message = EntryMessage{
            "ＢＳコーナーファッション１００厚で、ＤＷＣ・ＺＹＣ・ＺＭＣの指定はできません！。",
            base::MessageKind::Warning};
        ok.focus = CornerField::AtumiBox;
        return ok;
    }

    CornerSelectionInput in;
    in.factoryName = m_project.factoryName;
    in.productCode = trimmed(f.productCode);
    in.productName = f.productName;
    in.partName = f.partName;
    in.thickness = trimmed(f.thickness);
    in.positive = trimmed(f.positive);
    in.negative = trimmed(f.negative);
    in.type = type;
    in.fashionFlag = m_fashionFlag;
    // A selection failure is shown with its message, and focus goes back to the use field, since
    // the part name sets the use letter used in the lookup.
    CornerSelection s = selectCorner(programDir, in);
    if (!s.ok()) {
        ok.message = EntryMessage{cornerSelectionMessage(*s.failure)};
        ok.focus = CornerField::BuiE;
        return ok;
    }

    // A new line starts from an empty record; an edited line starts from the stored one, so fields
    // the form does not write keep their stored values. Texts are cut to the record's field sizes,
    // and a new line's send count is reset to 0.
    project::PartRecord r = m_newLine ? project::PartRecord{} : m_stored;
    writeEntryTexts(f, r);
    r.partName = base::cutText(f.partName, 20);
    r.projectCondition = base::cutText(m_projectCondition, 4);
    r.bareSurface = base::lenientInt(f.bareSurface);
    r.type1 = base::cutText(type, 20);
    r.allowablePositiveLoad = base::lenientInt(f.positive);
    r.allowableNegativeLoad = base::lenientInt(f.negative);
    r.thickness = base::lenientInt(f.thickness);
    r.mountingHeight = base::cutText(trimmed(f.mountingHeight), 20);
    if (m_newLine)
        r.sendCount = 0;
    // The sorted check is stored inverted: 0 when sorted, 1 otherwise.
    r.sortFlag = f.sorted ? 0 : 1;
    // The rule set is the selection's alone; bytes this program does not use stay as read.
    s.rules.reserved = r.rules.reserved;
    s.rules.padding = r.rules.padding;
    r.rules = s.rules;
    ok.record = r;
    return ok;
}

} // namespace tavel::partentry
