/*
 * Fills a panel, corner or simple part entry without a window from a list of named field values,
 * then runs its OK to get the part record. Fields are walked in Enter order and each visit does
 * what the window does: enter, set the typed value, Enter, leave. An outcome that sends the focus
 * back becomes the failure, while a message without focus is kept in run.notes and the walk goes
 * on. Fields outside the Enter order (truck kind, panel condition buttons, sort check) are applied
 * after the walk, and OK runs last so its checks see every typed value; the first refusal stops
 * the whole entry.
 */
#include "partentry/headless_entry.h"

#include <map>

#include "base/sjis.h"

namespace tavel::partentry {

namespace {

using Setter = std::function<base::Status(const std::string& value)>;

const std::string* valueOf(const std::vector<TypedValue>& values, std::string_view name) {
    // The last value with the name wins, since the loop keeps overwriting found; no match gives
    // null, which the walk takes as not typed.
    const std::string* found = nullptr;
    for (const TypedValue& v : values)
        if (v.field == name)
            found = &v.value;
    return found;
}

base::Error refusedBy(std::string_view name, const std::string& why) {
    // Every refusal starts with the component name, as in "RGSyasyu: ﾋﾗ (0) or ﾎｺ (1)".
    return base::fail(std::string(name) + ": " + why);
}

// A rule's outcome: a message that sends the focus back refuses the entry, one without is a
// note; an Enter that stays in its field refuses without a message of the window's own.
template <typename Outcome>
base::Status check(const Outcome& o, std::string_view name, HeadlessEntry& run) {
    // The stay test is compiled only for outcome types that have a stay member, so the same
    // template serves outcomes without one.
    if constexpr (requires { o.stay; }) {
        if (o.stay)
            return refusedBy(name, "Enter does not accept this value");
    }
    if (!o.message)
        return {};
    // A focus means the window would go back into the field, so the message becomes the failure;
    // without a focus the message is only noted.
    if (o.focus)
        return base::fail(o.message->text);
    run.notes.push_back(o.message->text);
    return {};
}

// Entering the field, typing the value (if any), Enter, leaving.
template <typename Entry, typename Field>
base::Status visit(Entry& entry, Field field, std::string_view name, const std::string* value,
                   const Setter& set, HeadlessEntry& run) {
    // enter, pressEnter and leave run even when nothing was typed, so an untyped field still gets
    // whatever these calls do to its current text.
    if (auto s = check(entry.enter(field), name, run); !s)
        return s;
    if (value)
        if (auto s = set(*value); !s)
            return s;
    if (auto s = check(entry.pressEnter(field), name, run); !s)
        return s;
    return check(entry.leave(field), name, run);
}

Setter text(std::string& field) {
    // The lambda holds a reference to the entry's field, so the entry must outlive the setter map;
    // the value is stored as typed, and the rules of Enter and leave act on it afterwards.
    return [&field](const std::string& v) {
        field = v;
        return base::Status{};
    };
}

template <typename Entry> Setter productName(Entry& entry, std::string_view name) {
    return [&entry, name](const std::string& v) {
        // A name missing from the product list refuses the entry; the CP932 value is converted to
        // UTF-8 for the message.
        return entry.chooseProductName(v)
                   ? base::Status{}
                   : refusedBy(name, "no product \"" + base::toUtf8(v) + "\" in the product list");
    };
}

template <typename Entry> Setter productCode(Entry& entry, std::string_view name) {
    return [&entry, name](const std::string& v) {
        return entry.chooseProductCode(v) ? base::Status{}
                                          : refusedBy(name, "no product code \"" + base::toUtf8(v) +
                                                                "\" in the product list");
    };
}

base::Status setTruckKind(TruckKind& kind, const std::string& value) {
    // The digit or the half-width kana label is accepted after trimming and UTF-8 conversion; any
    // other text is refused.
    const std::string v = base::toUtf8(trimmed(value));
    if (v == "0" || v == "ﾋﾗ")
        kind = TruckKind::Flat;
    else if (v == "1" || v == "ﾎｺ")
        kind = TruckKind::Other;
    else
        return refusedBy("RGSyasyu", "ﾋﾗ (0) or ﾎｺ (1)");
    return {};
}

// Fields outside the Enter order, typed after the walk: the truck kind and the values the
// caller passes in `extra`.
base::Status setTruckKindIfTyped(TruckKind& kind, const std::vector<TypedValue>& values) {
    // Without a typed RGSyasyu the kind stays as the entry holds it.
    if (const std::string* v = valueOf(values, "RGSyasyu"))
        return setTruckKind(kind, *v);
    return {};
}

// Naming a button presses it and its value is ignored: StdOrder stands for condition '0', and OsN
// for condition N.
const char* const kPanelConditionButtons[] = {"StdOrder", "Os1", "Os2", "Os3"};

// Whether Enter passes through a field of the walk.
enum class Pass { Visit, Skip, Closed };

// The fields 0..last of an entry in Enter order: of a new line every field the window's Enter
// passes through, of an existing line the fields typed into. A value typed into a closed
// field refuses the entry.
template <typename Entry, typename Field>
base::Status walk(Entry& entry, Field last, std::string_view (*nameOf)(Field),
                  const std::map<Field, Setter>& setters, const std::vector<TypedValue>& values,
                  const std::function<Pass(Field, bool typed)>& pass, HeadlessEntry& run) {
    // Fields are stepped through by their numeric value, so each field enum must list its fields
    // in Enter order from 0 up to last.
    for (int i = 0; i <= static_cast<int>(last); ++i) {
        const Field field = static_cast<Field>(i);
        const std::string_view name = nameOf(field);
        const std::string* value = valueOf(values, name);
        // Of an existing line only typed fields are visited; a new line visits every field that
        // pass lets through.
        if (!value && !entry.isNewLine())
            continue;
        switch (pass(field, value != nullptr)) {
        case Pass::Visit:
            break;
        case Pass::Skip:
            continue;
        case Pass::Closed:
            // A closed field refuses a typed value; untyped closed fields and skipped fields are
            // passed over alike.
            if (value)
                return refusedBy(name, "not open for this part");
            continue;
        }
        // setters.at throws std::out_of_range for a visited field that has no setter, so every
        // field up to last needs one.
        if (auto s = visit(entry, field, name, value, setters.at(field), run); !s)
            return s;
    }
    return setTruckKindIfTyped(entry.fields().truckKind, values);
}

} // namespace

bool isPanelEntryName(std::string_view name) {
    // Bok is not accepted as a typed name by any of the three entries; the panel entry also takes
    // the condition buttons and CBSortCheck, the others only RGSyasyu beyond their fields.
    if (panelFieldNamed(name) && name != "Bok")
        return true;
    for (const char* b : kPanelConditionButtons)
        if (name == b)
            return true;
    return name == "RGSyasyu" || name == "CBSortCheck";
}

bool isCornerEntryName(std::string_view name) {
    return (cornerFieldNamed(name) && name != "Bok") || name == "RGSyasyu";
}

bool isSimpleEntryName(std::string_view name) {
    return (simpleFieldNamed(name) && name != "Bok") || name == "RGSyasyu";
}

// --- Panel -------------------------------------------------------------------------------------

base::Result<project::PartRecord>
enterPanelPart(PanelEntry& entry, const std::vector<TypedValue>& values, HeadlessEntry& run) {
    PanelEntryFields& f = entry.fields();
    const std::map<PanelField, Setter> setters = {
        {PanelField::SHinmeiBox, productName(entry, "SHinmeiBox")},
        {PanelField::SCodeBox, productCode(entry, "SCodeBox")},
        {PanelField::BjyokenE, text(f.projectCondition)},
        {PanelField::PanelWE, text(f.thickness)},
        {PanelField::BuiE, text(f.partName)},
        {PanelField::ToriE, text(f.mountingHeight)},
        {PanelField::Kyoyo3E, text(f.fixedLoad)},
        {PanelField::Kyoyo1E, text(f.positive)},
        {PanelField::Kyoyo2E, text(f.negative)},
        {PanelField::NDayE, text(f.deliveryDate)},
        {PanelField::TimeE, text(f.deliveryTime)},
        {PanelField::ESeki, text(f.truckClass)},
        {PanelField::KanaguE, text(f.bareSurface)},
        {PanelField::HentenE, text(f.reversal)},
        {PanelField::SangiE, text(f.unloadingBatten)},
        {PanelField::ForosiE, text(f.multipleUnloading)},
        {PanelField::Type1E, text(f.type1)},
        {PanelField::Type2E, text(f.type2)},
        {PanelField::BikoE, text(f.nickname)},
    };
    // pass is asked when each field is reached, so the use letter comes from the part name as set
    // so far in the walk.
    auto pass = [&entry, &f](PanelField field, bool typed) {
        // Enter passes by the field that does not belong to the use.
        const char use = useLetterOf(f.partName);
        const bool wall = use == 'V' || use == 'H' || use == 'B';
        // An untyped ToriE is skipped for uses other than V, H and B, and an untyped Kyoyo3E when
        // the entry shows no fixed load; typed values are always visited so their rules can refuse
        // them.
        if (!typed && ((field == PanelField::ToriE && !wall) ||
                       (field == PanelField::Kyoyo3E && !entry.showsFixedLoad())))
            return Pass::Skip;
        return Pass::Visit;
    };
    if (auto s = walk(entry, PanelField::BikoE, panelFieldName, setters, values,
                      std::function<Pass(PanelField, bool)>(pass), run);
        !s)
        return base::fail(s.error());
    // Buttons are checked in array order and the last one named wins: naming both StdOrder and Os2
    // gives condition '2'.
    for (const char* button : kPanelConditionButtons)
        if (valueOf(values, button))
            f.condition = std::string(1, button[0] == 'S' ? '0' : button[2]);
    if (const std::string* v = valueOf(values, "CBSortCheck")) {
        if (!entry.isNewLine())
            return base::fail("CBSortCheck: locked for an existing line");
        // Any value but "0" turns sorting on; an existing line refuses the box altogether.
        f.sorted = trimmed(*v) != "0";
    }

    PanelOk ok = entry.beginOk(run.programDir, run.options, run.newOrderId);
    // Silent carries no message of OK's own, so the refusal names the field OK would focus;
    // Refused carries OK's message, and the details are checked before the record is built.
    if (ok.step == PanelOk::Step::Silent)
        return refusedBy(panelFieldName(ok.focus), "OK does not accept this value");
    if (ok.step == PanelOk::Step::Refused)
        return base::fail(ok.message->text);
    if (auto refusal = detailsRefusal(ok.input.productCode, ok.details))
        return base::fail(*refusal);
    return entry.record(ok, ok.details);
}

// --- Corner ------------------------------------------------------------------------------------

base::Result<project::PartRecord>
enterCornerPart(CornerEntry& entry, const std::vector<TypedValue>& values, HeadlessEntry& run) {
    CornerEntryFields& f = entry.fields();
    const std::map<CornerField, Setter> setters = {
        {CornerField::SHinmeiBox, productName(entry, "SHinmeiBox")},
        {CornerField::SCodeBox, productCode(entry, "SCodeBox")},
        {CornerField::AtumiBox, text(f.thickness)},
        {CornerField::BuiE, text(f.partName)},
        {CornerField::ToriE, text(f.mountingHeight)},
        {CornerField::KyoyoBox,
         [&entry](const std::string& v) {
             entry.setPositiveChoice(v);
             return base::Status{};
         }},
        {CornerField::Kyoyo1E, text(f.positive)},
        {CornerField::Kyoyo2E, text(f.negative)},
        {CornerField::NDayE, text(f.deliveryDate)},
        {CornerField::TimeE, text(f.deliveryTime)},
        {CornerField::ESeki, text(f.truckClass)},
        {CornerField::ForosiE, text(f.multipleUnloading)},
        {CornerField::TypeBox, text(f.type)},
        {CornerField::Type2Box, text(f.type2)},
        {CornerField::BikoE, text(f.nickname)},
    };
    auto pass = [&entry, &f](CornerField field, bool typed) {
        // TypeBox and Type2Box are judged when the walk reaches them, after SHinmeiBox and
        // SCodeBox earlier in Enter order have set the product, and are Closed when that product
        // does not open them.
        if ((field == CornerField::TypeBox && !entry.typeEnabled()) ||
            (field == CornerField::Type2Box && !entry.type2Enabled()))
            return Pass::Closed;
        // Enter goes from the use code past the height and the load choice, but for 0371.
        const bool miniCorner = trimmed(f.productCode) == "0371";
        // Except for product 0371, an untyped ToriE or KyoyoBox is skipped; a typed one is still
        // visited so its rules apply.
        if (!typed && !miniCorner &&
            (field == CornerField::ToriE || field == CornerField::KyoyoBox))
            return Pass::Skip;
        return Pass::Visit;
    };
    if (auto s = walk(entry, CornerField::BikoE, cornerFieldName, setters, values,
                      std::function<Pass(CornerField, bool)>(pass), run);
        !s)
        return base::fail(s.error());
    // okEnabled is checked first, as the window's OK would not respond; ok then gives either the
    // record or the message that refused it.
    if (!entry.okEnabled())
        return base::fail("OK is disabled: a required field is empty");
    CornerEntry::Ok ok = entry.ok(run.programDir, run.newOrderId);
    if (!ok.record)
        return base::fail(ok.message->text);
    return *ok.record;
}

// --- Light panels, boards, fittings ------------------------------------------------------------

base::Result<project::PartRecord>
enterSimplePart(SimpleEntry& entry, const std::vector<TypedValue>& values, HeadlessEntry& run) {
    SimpleEntryFields& f = entry.fields();
    const std::map<SimpleField, Setter> setters = {
        {SimpleField::SHinmeiBox, productName(entry, "SHinmeiBox")},
        {SimpleField::SCodeBox, productCode(entry, "SCodeBox")},
        {SimpleField::NDayE, text(f.deliveryDate)},
        {SimpleField::TimeE, text(f.deliveryTime)},
        {SimpleField::ESeki, text(f.truckClass)},
        {SimpleField::ForosiE, text(f.multipleUnloading)},
        {SimpleField::TypeBox, text(f.type)},
        {SimpleField::BikoE, text(f.nickname)},
    };
    auto pass = [&entry](SimpleField field, bool) {
        // TypeBox is Closed while typeChosen() is false, so a typed value there refuses the entry.
        return field == SimpleField::TypeBox && !entry.typeChosen() ? Pass::Closed : Pass::Visit;
    };
    if (auto s = walk(entry, SimpleField::BikoE, simpleFieldName, setters, values,
                      std::function<Pass(SimpleField, bool)>(pass), run);
        !s)
        return base::fail(s.error());
    if (!entry.okEnabled())
        return base::fail("OK is disabled: a required field is empty");
    // Unlike the corner entry, the simple entry's ok already returns the record or the failure as
    // a Result.
    return entry.ok(run.newOrderId);
}

} // namespace tavel::partentry
