/*
 * Keeps the state of one part-entry window for the categories listed in kCategories, for a new
 * line or for editing a stored part record. A constructor fills the fields; choosing a product by
 * name or code copies the product's values into them and records whether the product differs from
 * the stored one. The window calls enter, leave and pressEnter as focus moves, and these normalise
 * fields and return the next focus or a message. okEnabled gates OK, ok builds the part record
 * from the fields, and storeSimplePart stores it, dropping the line's items when the product
 * changed.
 */
#include "partentry/simple_entry.h"

#include <array>

#include "base/numbers.h"
#include "base/sjis.h"
#include "orders/items.h"

namespace tavel::partentry {

namespace {

// Listed in the order of the SimpleField enumerators, because simpleFieldName indexes this array
// by the enumerator's value and simpleFieldNamed turns an index back into one; reordering either
// list breaks both lookups.
constexpr std::array<std::string_view, 9> kSimpleFieldNames = {
    "SHinmeiBox", "SCodeBox", "NDayE", "TimeE", "ESeki", "ForosiE", "TypeBox", "BikoE", "Bok",
};

// Each row is category, title and master product kind; simpleCategory gives nullopt for any
// category not in this table.
constexpr SimpleCategory kCategories[] = {
    {1, "ソレアライト常備部位", 2},
    {2, "ソレアライト注文部位", 3},
    {3, "ルナボード部位", 4},
    {6, "金具・他", 7},
};

// typeList stops adding board designs once this many names are collected.
constexpr std::size_t kMaxBoardTypes = 31;

// An outcome that only moves the focus and carries no message.
SimpleOutcome focusOn(SimpleField field) {
    SimpleOutcome o;
    o.focus = field;
    return o;
}

} // namespace

std::optional<SimpleCategory> simpleCategory(int category) {
    for (const SimpleCategory& c : kCategories)
        if (c.category == category)
            return c;
    return std::nullopt;
}

// The caption is the title, then "データ 入力" for a new line or "データ 修正" for an existing one, then the
// factory name converted from CP932 to UTF-8 inside full-width parentheses.
std::string simpleEntryCaption(const SimpleCategory& c, bool newLine,
                               std::string_view factoryName) {
    return std::string(c.title) + (newLine ? "データ 入力" : "データ 修正") + "（" +
           base::toUtf8(factoryName) + "）";
}

// No range check: the field must be one of the nine enumerators.
std::string_view simpleFieldName(SimpleField field) {
    return kSimpleFieldNames[static_cast<std::size_t>(field)];
}

// Exact, case-sensitive match against the field names; nullopt when none matches.
std::optional<SimpleField> simpleFieldNamed(std::string_view name) {
    for (std::size_t i = 0; i < kSimpleFieldNames.size(); ++i)
        if (kSimpleFieldNames[i] == name)
            return static_cast<SimpleField>(i);
    return std::nullopt;
}

// New line: m_stored stays a default record and m_newLine keeps its default true. The delivery
// date starts as the default derived from today, which leave also restores for an implausible
// date.
SimpleEntry::SimpleEntry(SimpleCategory category, EntryProject project,
                         std::vector<project::Product> products, const base::DateTime& today)
    : m_category(category), m_project(std::move(project)), m_products(std::move(products)),
      m_defaultDate(defaultDeliveryDate(today)) {
    m_f.deliveryDate = m_defaultDate;
}

// Editing a stored line: the texts, length, type and bare surface come from the record. The
// fashion flag and project condition are taken over too, so okEnabled and ok work without a
// product being chosen again.
SimpleEntry::SimpleEntry(SimpleCategory category, EntryProject project,
                         std::vector<project::Product> products, const project::PartRecord& stored,
                         const base::DateTime& today)
    : m_category(category), m_project(std::move(project)), m_products(std::move(products)),
      m_stored(stored), m_defaultDate(defaultDeliveryDate(today)), m_newLine(false) {
    const project::PartRecord& r = stored;
    readEntryTexts(r, m_f);
    // Fittings have no length or type, so those fields stay empty for them.
    if (hasLengthAndType()) {
        m_f.length = std::to_string(r.rules.maxLength);
        m_f.type = r.type1;
    }
    m_f.bareSurface = std::to_string(r.bareSurface);
    m_fashionFlag = r.rules.fashionFlag;
    m_projectCondition = r.projectCondition;
}

bool SimpleEntry::typeChosen() const {
    return m_category.category == project::kSpareOrderCategory ||
           m_category.category == project::kBoardCategory;
}

bool SimpleEntry::hasLengthAndType() const {
    return m_category.category != project::kFittingsCategory;
}

// Designs are taken in the given order. Ordered light panels take every design with lightType 1.
// Boards take designs with a non-zero boardList until 31 names are collected, and later ones are
// skipped. Other categories get an empty list.
std::vector<std::string> SimpleEntry::typeList(const std::vector<project::Design>& designs) const {
    std::vector<std::string> names;
    for (const project::Design& d : designs) {
        if (m_category.category == project::kSpareOrderCategory && d.lightType == 1)
            names.push_back(d.name);
        if (m_category.category == project::kBoardCategory && d.boardList != 0 &&
            names.size() < kMaxBoardTypes)
            names.push_back(d.name);
    }
    return names;
}

// productChanged is recomputed on each choice against the stored code and name, so choosing the
// original product again clears it; for a new line it is always false. The bare surface shown is
// the product's fitting count.
void SimpleEntry::setProduct(const project::Product& p) {
    m_productChanged =
        !m_newLine && (p.code != m_stored.productCode || p.name != m_stored.productName);
    m_f.productName = p.name;
    m_f.productCode = p.code;
    m_f.bareSurface = std::to_string(p.fittingCount);
    m_fashionFlag = p.fashionFlag;
    m_projectCondition = p.projectCondition;
}

// With no product of that name, the fields stay as they were and false is returned.
bool SimpleEntry::chooseProductName(std::string_view name) {
    const project::Product* p = productNamed(m_products, name);
    if (p)
        setProduct(*p);
    return p != nullptr;
}

bool SimpleEntry::chooseProductCode(std::string_view code) {
    const project::Product* p = productCoded(m_products, code);
    if (p)
        setProduct(*p);
    return p != nullptr;
}

// Only the time field reacts on entry; every other field gives an empty outcome.
SimpleOutcome SimpleEntry::enter(SimpleField field) {
    if (field == SimpleField::TimeE)
        m_f.deliveryTime = timeOnEntry(m_f.deliveryTime);
    return {};
}

// On leaving: an implausible delivery date falls back to the default; the time gets its midnight
// reset and is then checked, and a failing check returns its message with focus kept on the time
// field; truck class and multiple unloading are normalised. Other fields are left alone.
SimpleOutcome SimpleEntry::leave(SimpleField field) {
    SimpleEntryFields& f = m_f;
    switch (field) {
    case SimpleField::NDayE:
        if (!isPlausibleDate(trimmed(f.deliveryDate)))
            f.deliveryDate = m_defaultDate;
        break;
    case SimpleField::TimeE:
        f.deliveryTime = timeMidnightReset(f.deliveryTime);
        if (auto m = timeCheck(f.deliveryTime)) {
            SimpleOutcome o;
            o.message = *m;
            o.focus = SimpleField::TimeE;
            return o;
        }
        break;
    case SimpleField::ESeki:
        f.truckClass = truckClassOnLeave(f.truckClass);
        break;
    case SimpleField::ForosiE:
        f.multipleUnloading = simpleMultipleUnloadingOnLeave(f.multipleUnloading);
        break;
    default:
        break;
    }
    return {};
}

// Enter moves along the chain product name, code, date, time, truck class, unloading, then the
// type list when one is offered, else OK. The date and unloading are normalised through leave
// first, and its outcome is discarded. From type, remarks or OK, focus goes to OK.
SimpleOutcome SimpleEntry::pressEnter(SimpleField field) {
    switch (field) {
    case SimpleField::SHinmeiBox:
        return focusOn(SimpleField::SCodeBox);
    case SimpleField::SCodeBox:
        return focusOn(SimpleField::NDayE);
    case SimpleField::NDayE:
        leave(SimpleField::NDayE);
        return focusOn(SimpleField::TimeE);
    case SimpleField::TimeE:
        return focusOn(SimpleField::ESeki);
    case SimpleField::ESeki:
        return focusOn(SimpleField::ForosiE);
    case SimpleField::ForosiE:
        // OK opens once the last required field holds its value.
        leave(SimpleField::ForosiE);
        return focusOn(typeChosen() ? SimpleField::TypeBox : SimpleField::Bok);
    case SimpleField::TypeBox:
    case SimpleField::BikoE:
    case SimpleField::Bok:
        return focusOn(SimpleField::Bok);
    }
    return {};
}

// The field one step back in the Enter chain, from the code field up to unloading; the name field
// and the fields after unloading have no target.
std::optional<SimpleField> SimpleEntry::starTarget(SimpleField field) {
    switch (field) {
    case SimpleField::SCodeBox:
        return SimpleField::SHinmeiBox;
    case SimpleField::NDayE:
        return SimpleField::SCodeBox;
    case SimpleField::TimeE:
        return SimpleField::NDayE;
    case SimpleField::ESeki:
        return SimpleField::TimeE;
    case SimpleField::ForosiE:
        return SimpleField::ESeki;
    default:
        return std::nullopt;
    }
}

// Text that is blank after trimming counts as missing. The type is required only for the
// spare-order category when the product's fashion flag is 1.
bool SimpleEntry::okEnabled() const {
    const SimpleEntryFields& f = m_f;
    auto filled = [](const std::string& t) { return !trimmed(t).empty(); };
    bool ok = filled(f.productCode) && filled(f.deliveryDate) && !isBlankTime(f.deliveryTime) &&
              filled(f.truckClass) && filled(f.productName) && filled(f.multipleUnloading);
    if (m_category.category == project::kSpareOrderCategory && m_fashionFlag == 1)
        ok = ok && filled(f.type);
    return ok;
}

// newOrderId is called only when needsNewOrderId asks for a new id, given send count 0 for a new
// line or the stored count otherwise. An existing line starts from its stored record, so fields
// this entry does not write keep their values. The type is cut to 20 and the project condition to
// 4.
project::PartRecord SimpleEntry::ok(const std::function<std::string()>& newOrderId) {
    SimpleEntryFields& f = m_f;
    if (needsNewOrderId(f.orderId, m_newLine ? 0 : m_stored.sendCount))
        f.orderId = newOrderId();
    project::PartRecord r = m_newLine ? project::PartRecord{} : m_stored;
    writeEntryTexts(f, r);
    r.type1 = hasLengthAndType() ? base::cutText(trimmed(f.type), 20) : std::string();
    r.projectCondition = base::cutText(m_projectCondition, 4);
    r.bareSurface = base::lenientInt(f.bareSurface);
    if (m_newLine)
        r.sendCount = 0;
    // The rule set is rebuilt from scratch: only reserved and padding are carried over, the
    // maximum length is 0 for fittings, and the fashion flag comes from the chosen or stored
    // product.
    project::PartRuleSet rules;
    rules.reserved = r.rules.reserved;
    rules.padding = r.rules.padding;
    rules.maxLength = hasLengthAndType() ? base::lenientInt(f.length) : 0;
    rules.fashionFlag = m_fashionFlag;
    r.rules = rules;
    return r;
}

// A failing store is returned at once and nothing is removed. Items are removed only for an
// existing row whose product changed; a new line has no row and no items.
base::Status storeSimplePart(project::Project& project, const SimpleEntry& entry,
                             std::optional<int> row, const project::PartRecord& part) {
    const int category = entry.category().category;
    if (auto s = storeEnteredPart(project, category, row, part); !s)
        return s;
    // The items were chosen for the old product; they do not fit the new one.
    if (row && entry.productChanged())
        orders::removePartItems(project, category, *row);
    return {};
}

} // namespace tavel::partentry
