// The panel part entry (TMForm020): the fields of one panel part, the rules that run when a
// field is entered, left or confirmed with Enter, and the OK sequence up to the part record.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "partentry/entry_fields.h"
#include "partentry/panel_selection.h"
#include "partentry/part_dialogs.h"
#include "partentry/wind_pressure.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::partentry {

// The fields in Enter order, then those outside it, named as the window's components.
enum class PanelField {
    SHinmeiBox,
    SCodeBox,
    BjyokenE,
    PanelWE,
    BuiE,
    ToriE,
    Kyoyo3E,
    Kyoyo1E,
    Kyoyo2E,
    NDayE,
    TimeE,
    ESeki,
    KanaguE,
    HentenE,
    SangiE,
    ForosiE,
    Type1E,
    Type2E,
    BikoE,
    Bok, // the OK button, where Enter ends
};
std::string_view panelFieldName(PanelField field);
std::optional<PanelField> panelFieldNamed(std::string_view name);

// The window's fields as texts (CP932).
struct PanelEntryFields : EntryTexts {
    std::string projectCondition; // BjyokenE
    std::string thickness;        // PanelWE
    std::string partName;         // BuiE
    std::string mountingHeight;   // ToriE
    std::string fixedLoad;        // Kyoyo3E
    std::string positive;         // Kyoyo1E
    std::string negative;         // Kyoyo2E
    std::string bareSurface;      // KanaguE
    std::string reversal;         // HentenE
    std::string type1;            // Type1E
    std::string type2;            // Type2E
    std::string condition = "0";  // StdOrder "0", Os1 "1", Os2 "2", Os3 "3"
    bool sorted = true;           // CBSortCheck
    bool operator==(const PanelEntryFields&) const = default;
};

// What the entry takes from the open project.
struct EntryProject {
    std::string factoryName;    // header (CP932)
    std::string buildingHeight; // whole metres
    std::string roughness;      // 1-4
    std::string baseWindSpeed;  // m/s
    bool autoLoads = false;     // the automatic load calculation setting is "1"
    int sortState = 0;          // 1: new parts start unsorted
};
EntryProject entryProjectOf(const project::Project& project);

// What a rule asks of the window: a message to show (then the focus goes back into the field
// named), the field to move to, and a type choice dialog to open.
struct PanelOutcome {
    std::optional<EntryMessage> message;
    std::optional<PanelField> focus;
    std::optional<TypeMode> typeDialog;
};

// The result of the first part of OK: nothing (a silent check kept the window open on a field),
// a refusal with its message, or the selection with the details the details window shows.
struct PanelOk {
    enum class Step { Silent, Refused, Details } step = Step::Silent;
    std::optional<EntryMessage> message;
    PanelField focus = PanelField::SHinmeiBox;
    SelectionInput input;
    Selection selection;
    PartDetails details;
};

class PanelEntry {
public:
    // A new line: empty fields, delivery in 20 days, sorted unless the project says otherwise.
    PanelEntry(EntryProject project, std::vector<project::Product> products,
               const base::DateTime& today);
    // An existing line: every field shows the stored value.
    PanelEntry(EntryProject project, std::vector<project::Product> products,
               const project::PartRecord& stored);

    bool isNewLine() const { return m_newLine; }
    PanelEntryFields& fields() { return m_f; }
    const PanelEntryFields& fields() const { return m_f; }
    const EntryProject& project() const { return m_project; }
    const std::vector<project::Product>& products() const { return m_products; }
    int fashionFlag() const { return m_fashionFlag; }

    // Choosing in the product lists sets the other list, the project condition and the
    // fashion flag; false when the list has no such product (nothing changes).
    bool chooseProductName(std::string_view name);
    bool chooseProductCode(std::string_view code);

    PanelOutcome enter(PanelField field);
    PanelOutcome leave(PanelField field);
    // Enter in a field: its Enter rules and the field to move to.
    PanelOutcome pressEnter(PanelField field);
    // Where "*" typed into a field jumps back to (the field is cleared).
    static std::optional<PanelField> starTarget(PanelField field);
    // The type rule run by entering or clicking the type fields (product named, condition 00/01).
    PanelOutcome typeRule();
    // KeiB "風圧力計算": whole metres, loads derived in button mode.
    PanelOutcome calculateLoads();

    // Kyoyo3E is shown instead of ToriE for roofs and floors.
    bool showsFixedLoad() const;
    std::vector<std::string> thicknessList() const;
    std::vector<std::string> fixedLoads() const;

    // OK, part 1: the silent checks and the selection. newOrderId makes an order ID when the
    // part needs one.
    PanelOk beginOk(const std::filesystem::path& programDir, const ProjectOptions& options,
                    const std::function<std::string()>& newOrderId);
    // OK, part 2, once the details are confirmed: the part record to store (the stored one
    // with the fields written over it, or a new one).
    project::PartRecord record(const PanelOk& ok, const PartDetails& confirmed) const;

private:
    char use() const;
    void setProduct(const project::Product& p);
    bool conditionIsPanelType() const;
    std::string defaultThickness() const;
    void deriveLoads(LoadMode mode);
    void leaveBjyokenE();
    void leavePanelWE();
    PanelOutcome leaveToriE();

    EntryProject m_project;
    std::vector<project::Product> m_products;
    PanelEntryFields m_f;
    project::PartRecord m_stored;
    bool m_newLine = true;
    bool m_deriveAfresh = true; // OK derives the rules instead of showing the stored ones
    bool m_partNameConfirmed = false;
    int m_fashionFlag = 0;
    std::string m_negativeDefault = "0";
};

} // namespace tavel::partentry
