/*
 * PanelEntry holds the panel window's fields as texts in m_f and applies the window's rules when a
 * field is entered (enter), left (leave) or given Enter (pressEnter, which names the next focus),
 * with starTarget giving the field to step back to. It is built either for a new line, with a
 * default delivery date, or from a stored PartRecord whose numbers become texts. The use letter,
 * read from the part name on each call, decides which load and routing rules apply. OK takes two
 * calls: beginOk normalises and checks the fields, runs the selection and builds the details, and
 * record then writes the fields and the confirmed details into a PartRecord. m_deriveAfresh, set
 * by leaving several fields, decides whether the details are computed anew or taken from the
 * stored line.
 */
#include "partentry/panel_entry.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "base/sjis.h"
#include "partentry/wind_pressure.h"

namespace tavel::partentry {

namespace {

// Indexed by the PanelField value in both directions, so the order must match the enum's order.
constexpr std::array<std::string_view, 20> kPanelFieldNames = {
    "SHinmeiBox", "SCodeBox", "BjyokenE", "PanelWE", "BuiE",  "ToriE",   "Kyoyo3E",
    "Kyoyo1E",    "Kyoyo2E",  "NDayE",    "TimeE",   "ESeki", "KanaguE", "HentenE",
    "SangiE",     "ForosiE",  "Type1E",   "Type2E",  "BikoE", "Bok",
};

// Any text that lenientInt reads as 0 counts as no load.
bool isZeroLoad(std::string_view text) {
    return base::lenientInt(text) == 0;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// An outcome with only a focus carries no message, so the entry goes on.
PanelOutcome focusOn(PanelField field) {
    PanelOutcome o;
    o.focus = field;
    return o;
}

// A refusal keeps the focus on the field whose rule refused it.
PanelOutcome refuse(EntryMessage message, PanelField field) {
    PanelOutcome o;
    o.message = std::move(message);
    o.focus = field;
    return o;
}

// A thickness of 180 or 200 mm belongs to project condition "01".
bool isThickPanel(std::string_view thickness) {
    const std::int32_t t = base::lenientInt(thickness);
    return t == 180 || t == 200;
}

} // namespace

// No range check: the field must be a PanelField value below the table's 20 entries.
std::string_view panelFieldName(PanelField field) {
    return kPanelFieldNames[static_cast<std::size_t>(field)];
}

// Linear search with exact, case-sensitive comparison; an unknown name gives nullopt.
std::optional<PanelField> panelFieldNamed(std::string_view name) {
    for (std::size_t i = 0; i < kPanelFieldNames.size(); ++i)
        if (kPanelFieldNames[i] == name)
            return static_cast<PanelField>(i);
    return std::nullopt;
}

EntryProject entryProjectOf(const project::Project& project) {
    const project::ProjectHeader& h = project.header();
    EntryProject p;
    p.factoryName = h.factoryName;
    p.buildingHeight = h.buildingHeight;
    p.roughness = h.surfaceRoughness;
    p.baseWindSpeed = h.baseWindSpeed;
    // Automatic loads are on only when the header text trims to exactly "1".
    p.autoLoads = trimmed(h.autoLoadCalculation) == "1";
    p.sortState = project.sortState();
    return p;
}

PanelEntry::PanelEntry(EntryProject project, std::vector<project::Product> products,
                       const base::DateTime& today)
    : m_project(std::move(project)), m_products(std::move(products)) {
    // A new line starts sorted unless the project's sort state is 1.
    m_f.deliveryDate = defaultDeliveryDate(today);
    m_f.sorted = m_project.sortState != 1;
}

PanelEntry::PanelEntry(EntryProject project, std::vector<project::Product> products,
                       const project::PartRecord& stored)
    : m_project(std::move(project)), m_products(std::move(products)), m_stored(stored),
      m_newLine(false), m_deriveAfresh(false), m_partNameConfirmed(true) {
    // The three flags make an existing line reuse its stored details unless a field rule asks for
    // a fresh derivation, and treat the part name as already confirmed.
    const project::PartRecord& r = stored;
    readEntryTexts(r, m_f);
    m_f.projectCondition = r.projectCondition;
    m_f.thickness = number(r.thickness);
    m_f.partName = r.partName;
    m_f.mountingHeight = r.mountingHeight;
    m_f.fixedLoad = number(r.fixedLoad);
    m_f.positive = number(r.allowablePositiveLoad);
    m_f.negative = number(r.allowableNegativeLoad);
    m_f.bareSurface = number(r.bareSurface);
    m_f.reversal = r.reversal;
    m_f.type1 = r.type1;
    m_f.type2 = r.type2;
    // A blank stored condition is shown as "0".
    m_f.condition = trimmed(r.condition).empty() ? "0" : trimmed(r.condition);
    m_f.sorted = r.sortFlag == 0;
    // The fashion flag comes from the current product list while the code is still in it, and
    // otherwise from the rules stored with the line.
    const project::Product* p = productCoded(m_products, r.productCode);
    m_fashionFlag = p ? p->fashionFlag : r.rules.fashionFlag;
}

char PanelEntry::use() const {
    // Read from the part name on every call, so changing the part name changes every use-dependent
    // rule at once.
    return useLetterOf(m_f.partName);
}

bool PanelEntry::conditionIsPanelType() const {
    // Only "00" and "01" count. leaveBjyokenE pads a one-digit "0" or "1" so that they match.
    const std::string c = trimmed(m_f.projectCondition);
    return c == "00" || c == "01";
}

bool PanelEntry::showsFixedLoad() const {
    const char u = use();
    return u == 'R' || u == 'F' || u == 'G';
}

std::vector<std::string> PanelEntry::thicknessList() const {
    return panelThicknesses(m_project.factoryName);
}

std::vector<std::string> PanelEntry::fixedLoads() const {
    return fixedLoadList(use());
}

std::string PanelEntry::defaultThickness() const {
    // A product whose name contains the tested text gets 125 for the one factory named here and
    // 120 for others; every other product gets 100.
    if (containsText(m_f.productName, "ファ"))
        return base::toUtf8(m_project.factoryName) == "ツバキ" ? "125" : "120";
    return "100";
}

void PanelEntry::setProduct(const project::Product& p) {
    // The product's project condition replaces whatever was typed into the condition field.
    m_f.productName = p.name;
    m_f.productCode = p.code;
    m_f.projectCondition = p.projectCondition;
    m_fashionFlag = p.fashionFlag;
}

bool PanelEntry::chooseProductName(std::string_view name) {
    // An unknown name leaves every field as it was and returns false; chooseProductCode does the
    // same for codes.
    const project::Product* p = productNamed(m_products, name);
    if (p)
        setProduct(*p);
    return p != nullptr;
}

bool PanelEntry::chooseProductCode(std::string_view code) {
    const project::Product* p = productCoded(m_products, code);
    if (p)
        setProduct(*p);
    return p != nullptr;
}

void PanelEntry::deriveLoads(LoadMode mode) {
    // When no loads can be derived, the typed positive and negative loads stay.
    if (auto loads = deriveAllowableLoads(m_f.mountingHeight, m_project.roughness,
                                          m_project.baseWindSpeed, use(), mode)) {
        m_f.positive = loads->positive;
        m_f.negative = loads->negative;
    }
}

// --- Entering ----------------------------------------------------------------------------------

PanelOutcome PanelEntry::enter(PanelField field) {
    // Entering a field fills blanks with defaults; only Type1E returns an outcome, from typeRule.
    PanelEntryFields& f = m_f;
    switch (field) {
    case PanelField::BjyokenE:
        // Before the part name is confirmed a blank condition gets "0", which leaveBjyokenE turns
        // into "00" as well.
        if (trimmed(f.projectCondition).empty())
            f.projectCondition = m_partNameConfirmed ? "00" : "0";
        break;
    case PanelField::PanelWE:
        if (isZeroLoad(f.thickness))
            f.thickness = defaultThickness();
        break;
    case PanelField::Kyoyo1E:
        // The partition rule runs before the zero test, so a fixed partition load already counts
        // there. It also makes "0" the default that Kyoyo2E fills into a blank negative load.
        if (use() == 'P') {
            if (auto fixed = partitionFixedPositiveLoad(base::lenientInt(f.thickness))) {
                f.positive = number(*fixed);
                f.negative = "0";
                m_negativeDefault = "0";
            }
        }
        // With both loads zero, floors keep zeros; other uses derive loads only when the project
        // has automatic loads on.
        if (isZeroLoad(f.positive) && isZeroLoad(f.negative)) {
            if (use() == 'F' || use() == 'G') {
                f.positive = "0";
                f.negative = "0";
            } else if (m_project.autoLoads) {
                deriveLoads(LoadMode::Auto);
            }
        }
        break;
    case PanelField::Kyoyo2E:
        if (trimmed(f.negative).empty())
            f.negative = m_negativeDefault;
        break;
    case PanelField::TimeE:
        f.deliveryTime = timeOnEntry(f.deliveryTime);
        break;
    case PanelField::ESeki:
        f.truckClass = truckClassOnEntry(f.truckClass);
        break;
    case PanelField::KanaguE:
        if (trimmed(f.bareSurface).empty())
            f.bareSurface = "0";
        break;
    case PanelField::SangiE:
        if (trimmed(f.unloadingBatten).empty())
            f.unloadingBatten = "00";
        break;
    case PanelField::ForosiE:
        if (trimmed(f.multipleUnloading).empty())
            f.multipleUnloading = "00";
        break;
    case PanelField::Type1E:
        return typeRule();
    default:
        break;
    }
    return {};
}

PanelOutcome PanelEntry::typeRule() {
    // Nothing happens for a blank product name or a condition other than "00"/"01". Fashion opens
    // its dialog and keeps both types, coating clears type 1 and opens the coating dialog, and
    // none clears both types.
    PanelOutcome o;
    if (trimmed(m_f.productName).empty() || !conditionIsPanelType())
        return o;
    switch (typeRuleOf(m_fashionFlag, m_f.productName)) {
    case TypeRule::Fashion:
        o.typeDialog = TypeMode::Fashion;
        break;
    case TypeRule::Coating:
        m_f.type1.clear();
        o.typeDialog = TypeMode::Coating;
        break;
    case TypeRule::None:
        m_f.type1.clear();
        m_f.type2.clear();
        break;
    }
    return o;
}

// --- Leaving -----------------------------------------------------------------------------------

void PanelEntry::leaveBjyokenE() {
    // For example, "1" becomes "01" and a 100 mm thickness becomes 180, while "00" with a 200 mm
    // thickness becomes 120. Other conditions leave the thickness alone, and longer texts are kept
    // as typed.
    std::string c = trimmed(m_f.projectCondition);
    // One digit is the short form of a two-digit condition; "0" would match no selection.
    if (c.empty())
        c = "00";
    else if (c.size() == 1 && c[0] >= '0' && c[0] <= '9')
        c = "0" + c;
    m_f.projectCondition = c;
    if (c == "01" && !isThickPanel(m_f.thickness))
        m_f.thickness = "180";
    else if (c == "00" && isThickPanel(m_f.thickness))
        m_f.thickness = "120";
}

void PanelEntry::leavePanelWE() {
    // The opposite direction: here the thickness sets the condition. A zero thickness is replaced
    // by the default first, so the test sees the default: 200 with "00" gives "01", 150 with "01"
    // gives "00".
    if (isZeroLoad(m_f.thickness))
        m_f.thickness = defaultThickness();
    const std::string c = trimmed(m_f.projectCondition);
    if (isThickPanel(m_f.thickness) && c == "00")
        m_f.projectCondition = "01";
    else if (!isThickPanel(m_f.thickness) && c == "01")
        m_f.projectCondition = "00";
}

PanelOutcome PanelEntry::leaveToriE() {
    // The height is rounded through wholeMetres and written back as text before any check. A zero
    // height is refused only for V, H and B, and a height above the project's building height only
    // when that is set. The building height is converted to UTF-8 to join the message.
    const std::int64_t h = wholeMetres(m_f.mountingHeight);
    m_f.mountingHeight = number(h);
    const char u = use();
    if (h == 0 && (u == 'V' || u == 'H' || u == 'B'))
        return refuse({"地盤面からの取付高さを入力して下さい"}, PanelField::ToriE);
    const std::string building = trimmed(m_project.buildingHeight);
    if (!building.empty() && h > base::lenientInt(building))
        return refuse({"地盤面からの取付高さは、" + base::toUtf8(building) +
                       "ｍ（建物高さ）以下で入力して下さい"},
                      PanelField::ToriE);
    if (m_project.autoLoads)
        deriveLoads(LoadMode::Auto);
    const LoadPair typed{base::lenientInt(m_f.positive), base::lenientInt(m_f.negative)};
    const LoadPair loads = specialProductLoads(m_f.productCode, u, typed);
    // The loads are rewritten only when the special-product rule changes them, so untouched texts
    // keep the form in which they were typed.
    if (loads.positive != typed.positive || loads.negative != typed.negative) {
        m_f.positive = number(loads.positive);
        m_f.negative = number(loads.negative);
    }
    return {};
}

PanelOutcome PanelEntry::leave(PanelField field) {
    // Leaving the condition, thickness, loads, bare surface or reversal sets m_deriveAfresh, so OK
    // derives the details anew instead of reusing the stored ones.
    PanelEntryFields& f = m_f;
    switch (field) {
    case PanelField::SHinmeiBox:
        f.reversal = reversalRule(f.productName, f.productCode, f.reversal);
        break;
    case PanelField::BjyokenE:
        leaveBjyokenE();
        m_deriveAfresh = true;
        break;
    case PanelField::PanelWE:
        leavePanelWE();
        m_deriveAfresh = true;
        break;
    case PanelField::BuiE:
        f.partName = normaliseUseCode(f.partName);
        // Product "0041" maps the normalised use code once more; any non-empty result confirms the
        // part name for BjyokenE's default.
        if (trimmed(f.productCode) == "0041")
            f.partName = lShapedUseCode(f.partName);
        if (!f.partName.empty())
            m_partNameConfirmed = true;
        break;
    case PanelField::ToriE:
        return leaveToriE();
    case PanelField::Kyoyo3E: {
        const std::vector<std::string> list = fixedLoads();
        // An empty list for the use accepts any fixed load. Otherwise the fixed load must equal
        // one listed item after trimming, and the refusal is a warning listing every choice.
        if (list.empty() || std::find(list.begin(), list.end(), trimmed(f.fixedLoad)) != list.end())
            break;
        std::string text = "荷重は";
        for (const std::string& item : list)
            text += "、" + item;
        text += "　から選択してください！";
        return refuse({text, base::MessageKind::Warning}, PanelField::Kyoyo3E);
    }
    case PanelField::Kyoyo1E:
    case PanelField::Kyoyo2E:
        m_deriveAfresh = true;
        break;
    case PanelField::TimeE:
        if (auto m = timeCheck(f.deliveryTime))
            return refuse(*m, PanelField::TimeE);
        break;
    case PanelField::KanaguE:
        f.bareSurface = bareSurfaceOnLeave(f.bareSurface);
        m_deriveAfresh = true;
        break;
    case PanelField::HentenE:
        f.reversal = reversalRule(f.productName, f.productCode, f.reversal);
        m_deriveAfresh = true;
        break;
    case PanelField::SangiE:
        // The batten is normalised before battenCheck compares it with the thickness.
        f.unloadingBatten = unloadingBattenOnLeave(f.unloadingBatten);
        if (auto m = battenCheck(f.unloadingBatten, f.thickness))
            return refuse(*m, PanelField::SangiE);
        break;
    case PanelField::ForosiE:
        f.multipleUnloading = multipleUnloadingOnLeave(f.multipleUnloading);
        break;
    default:
        break;
    }
    return {};
}

// --- Enter -------------------------------------------------------------------------------------

PanelOutcome PanelEntry::pressEnter(PanelField field) {
    // Returns where the focus goes next; the routing depends on the use and on the loads.
    PanelEntryFields& f = m_f;
    switch (field) {
    case PanelField::SHinmeiBox:
        return focusOn(PanelField::SCodeBox);
    case PanelField::SCodeBox:
        return focusOn(PanelField::BjyokenE);
    case PanelField::BjyokenE:
        return focusOn(PanelField::PanelWE);
    case PanelField::PanelWE:
        return focusOn(PanelField::BuiE);
    case PanelField::BuiE: {
        // Leaving first makes use() see the normalised part name; the leave outcome itself is
        // dropped. Uses that skip ToriE get a blank height set to "0".
        leave(PanelField::BuiE);
        const char u = use();
        if (u == 'V' || u == 'H' || u == 'B')
            return focusOn(PanelField::ToriE);
        if (showsFixedLoad())
            return focusOn(PanelField::Kyoyo3E);
        if (trimmed(f.mountingHeight).empty())
            f.mountingHeight = "0";
        return focusOn(PanelField::Kyoyo1E);
    }
    case PanelField::ToriE:
        return focusOn(PanelField::Kyoyo1E);
    case PanelField::Kyoyo3E:
        // Floors with automatic loads derive them once the fixed load is chosen.
        if ((use() == 'F' || use() == 'G') && m_project.autoLoads)
            deriveLoads(LoadMode::Auto);
        return focusOn(PanelField::Kyoyo1E);
    case PanelField::Kyoyo1E:
        if (isZeroLoad(f.positive))
            f.positive = "0";
        return focusOn(PanelField::Kyoyo2E);
    case PanelField::Kyoyo2E:
        // Walls and partitions with both loads zero are sent back to Kyoyo1E; floors may go on
        // with zeros.
        if (!isZeroLoad(f.positive) || !isZeroLoad(f.negative) || use() == 'F' || use() == 'G')
            return focusOn(PanelField::NDayE);
        return focusOn(PanelField::Kyoyo1E);
    case PanelField::NDayE:
        return focusOn(PanelField::TimeE);
    case PanelField::TimeE:
        return focusOn(PanelField::ESeki);
    case PanelField::ESeki:
        return focusOn(PanelField::KanaguE);
    case PanelField::KanaguE:
        return focusOn(PanelField::HentenE);
    case PanelField::HentenE:
        return focusOn(PanelField::SangiE);
    case PanelField::SangiE:
        return focusOn(PanelField::ForosiE);
    case PanelField::ForosiE: {
        // Conditions other than "00"/"01" always go to Type1E, while panel types follow the
        // product's type rule.
        if (!conditionIsPanelType())
            return focusOn(PanelField::Type1E);
        switch (typeRuleOf(m_fashionFlag, f.productName)) {
        case TypeRule::Fashion:
            return focusOn(PanelField::Type1E); // entering it opens the type choice
        case TypeRule::Coating: {
            f.type1.clear();
            PanelOutcome o = focusOn(PanelField::Type2E);
            o.typeDialog = TypeMode::Coating;
            return o;
        }
        case TypeRule::None:
            f.type1.clear();
            f.type2.clear();
            return focusOn(PanelField::Bok);
        }
        return {};
    }
    case PanelField::Type1E:
        return focusOn(PanelField::Type2E);
    case PanelField::Type2E:
    case PanelField::BikoE:
    case PanelField::Bok:
        return focusOn(PanelField::Bok);
    }
    return {};
}

std::optional<PanelField> PanelEntry::starTarget(PanelField field) {
    // KanaguE steps back to SCodeBox, past the fields between them; fields not listed have no back
    // step.
    switch (field) {
    case PanelField::PanelWE:
        return PanelField::BjyokenE;
    case PanelField::Kyoyo1E:
        return PanelField::BuiE;
    case PanelField::Kyoyo2E:
        return PanelField::Kyoyo1E;
    case PanelField::ESeki:
        return PanelField::TimeE;
    case PanelField::KanaguE:
        return PanelField::SCodeBox;
    case PanelField::HentenE:
        return PanelField::KanaguE;
    case PanelField::SangiE:
        return PanelField::HentenE;
    case PanelField::ForosiE:
        return PanelField::SangiE;
    default:
        return std::nullopt;
    }
}

PanelOutcome PanelEntry::calculateLoads() {
    // The first derivation only tests that the project data allow one. On failure the loads stay
    // as typed and the focus moves to the positive load; on success the loads are derived again
    // and stored.
    m_f.mountingHeight = number(wholeMetres(m_f.mountingHeight));
    if (!deriveAllowableLoads(m_f.mountingHeight, m_project.roughness, m_project.baseWindSpeed,
                              use(), LoadMode::Button))
        return refuse({"物件データの基準風速と地表面粗度区分から風圧力を計算できません。"},
                      PanelField::Kyoyo1E);
    deriveLoads(LoadMode::Button);
    m_deriveAfresh = true;
    return focusOn(PanelField::Kyoyo1E);
}

// --- OK ----------------------------------------------------------------------------------------

PanelOk PanelEntry::beginOk(const std::filesystem::path& programDir, const ProjectOptions& options,
                            const std::function<std::string()>& newOrderId) {
    // The normalisations below change the fields even when a later check stops OK. A new line
    // counts as zero sends for the order-id rule.
    PanelEntryFields& f = m_f;
    PanelOk ok;
    if (trimmed(f.bareSurface) == "9")
        f.bareSurface = "0";
    if (needsNewOrderId(f.orderId, m_newLine ? 0 : m_stored.sendCount))
        f.orderId = newOrderId();
    for (std::string* load : {&f.positive, &f.negative, &f.fixedLoad})
        if (trimmed(*load).empty())
            *load = "0";

    // Each check that fails returns with only a focus, so the caller moves to that field.
    if (trimmed(f.deliveryDate).size() != 6) {
        ok.focus = PanelField::NDayE;
        return ok;
    }
    if (!isAcceptedTime(f.deliveryTime)) {
        ok.focus = PanelField::TimeE;
        return ok;
    }
    if (!isTruckClass(f.truckClass)) {
        ok.focus = PanelField::ESeki;
        return ok;
    }

    SelectionInput& in = ok.input;
    in.factoryName = m_project.factoryName;
    in.partName = f.partName;
    in.productCode = trimmed(f.productCode);
    in.thickness = trimmed(f.thickness);
    in.projectCondition = trimmed(f.projectCondition);
    in.positive = trimmed(f.positive);
    in.negative = trimmed(f.negative);
    in.fixed = trimmed(f.fixedLoad);
    in.reversal = trimmed(f.reversal);
    // Type 1 wins as the fashion type name, and type 2 is used only when type 1 is blank.
    in.fashionTypeName = !trimmed(f.type1).empty() ? f.type1 : f.type2;

    ok.selection = selectPanel(programDir, in);
    // A refused selection puts the focus back on the product name, with the selection's message.
    if (!ok.selection.ok()) {
        ok.step = PanelOk::Step::Refused;
        ok.message = EntryMessage{selectionMessage(*ok.selection.failure)};
        ok.focus = PanelField::SHinmeiBox;
        return ok;
    }
    ok.details = m_deriveAfresh ? newPartDetails(programDir, ok.selection, in, f.condition, options)
                                : existingPartDetails(m_stored, options);
    ok.step = PanelOk::Step::Details;
    return ok;
}

project::PartRecord PanelEntry::record(const PanelOk& ok, const PartDetails& confirmed) const {
    const PanelEntryFields& f = m_f;
    // An existing line starts from its stored record, so every field not written below keeps its
    // stored value.
    project::PartRecord r = m_newLine ? project::PartRecord{} : m_stored;
    writeEntryTexts(f, r);
    // Texts are cut to the stored widths: 20 for part name, types and height, 4 for condition, 10
    // for reversal and 9 for the condition list.
    r.partName = base::cutText(f.partName, 20);
    r.projectCondition = base::cutText(trimmed(f.projectCondition), 4);
    r.bareSurface = base::lenientInt(f.bareSurface);
    r.type1 = base::cutText(f.type1, 20);
    r.type2 = base::cutText(f.type2, 20);
    r.thickness = base::lenientInt(f.thickness);
    r.allowablePositiveLoad = base::lenientInt(f.positive);
    r.allowableNegativeLoad = base::lenientInt(f.negative);
    // The fixed load is stored only for uses that show it (R, F, G) and is 0 for every other use.
    r.fixedLoad = showsFixedLoad() ? base::lenientInt(f.fixedLoad) : 0;
    r.mountingHeight = base::cutText(trimmed(f.mountingHeight), 20);
    r.reversal = base::cutText(trimmed(f.reversal), 10);
    // The send count is reset only for a new line; an existing line keeps its count.
    if (m_newLine)
        r.sendCount = 0;
    r.sortFlag = f.sorted ? 0 : 1;
    r.condition = base::cutText(f.condition, 9);
    storePartDetails(confirmed, ok.selection, r);
    return r;
}

} // namespace tavel::partentry
