// The corner part entry (TMForm022): the fields of one corner part, their rules, the corner
// selection over the corner type tables and the OK sequence up to the part record.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "partentry/entry_fields.h"
#include "partentry/panel_entry.h"
#include "partentry/panel_selection.h"
#include "project/master_db.h"
#include "project/records.h"

namespace tavel::partentry {

// --- Corner selection ----------------------------------------------------------------------------

struct CornerSelectionInput {
    std::string factoryName;
    std::string productCode;
    std::string productName;
    std::string partName; // its first character is the use letter
    std::string thickness;
    std::string positive, negative;
    std::string type; // TypeBox, the fashion type name
    std::int32_t fashionFlag = 0;
};

struct CornerSelection {
    std::optional<SelectionStatus> failure;
    project::PartRuleSet rules;
    bool ok() const { return !failure; }
};

// The rule set of a corner: type line and load line of the corner type table (or the mini
// corner lookup for 0371), fashion rules of CFASHION.DAT for fashion products.
CornerSelection selectCorner(const std::filesystem::path& programDir,
                             const CornerSelectionInput& in);
// The corner entry's message for a failed selection (UTF-8, information).
std::string cornerSelectionMessage(SelectionStatus status);

// --- The entry
// -------------------------------------------------------------------------------------

enum class CornerField {
    SHinmeiBox,
    SCodeBox,
    AtumiBox,
    BuiE,
    ToriE,
    KyoyoBox,
    Kyoyo1E,
    Kyoyo2E,
    NDayE,
    TimeE,
    ESeki,
    ForosiE,
    TypeBox,
    Type2Box,
    BikoE,
    Bok,
};
std::string_view cornerFieldName(CornerField field);
std::optional<CornerField> cornerFieldNamed(std::string_view name);

struct CornerEntryFields : EntryTexts {
    std::string thickness;      // AtumiBox
    std::string partName;       // BuiE
    std::string mountingHeight; // ToriE
    std::string positiveChoice; // KyoyoBox
    std::string positive;       // Kyoyo1E
    std::string negative;       // Kyoyo2E
    std::string bareSurface;    // SKanaBox, not editable
    std::string type;           // TypeBox
    std::string type2;          // Type2Box, not stored
    bool sorted = true;         // CBSortCheck, not editable
    bool operator==(const CornerEntryFields&) const = default;
};

struct CornerOutcome {
    std::optional<EntryMessage> message;
    std::optional<CornerField> focus; // with a message: back into the field
    bool stay = false;                // Enter refused without a message
};

class CornerEntry {
public:
    CornerEntry(EntryProject project, std::vector<project::Product> products,
                const base::DateTime& today);
    CornerEntry(EntryProject project, std::vector<project::Product> products,
                const project::PartRecord& stored);

    bool isNewLine() const { return m_newLine; }
    bool isCorrection() const { return !m_newLine && m_stored.sendCount > 0; }
    CornerEntryFields& fields() { return m_f; }
    const CornerEntryFields& fields() const { return m_f; }
    const EntryProject& project() const { return m_project; }
    const std::vector<project::Product>& products() const { return m_products; }

    bool chooseProductName(std::string_view name);
    bool chooseProductCode(std::string_view code);
    // The KyoyoBox choice copied into Kyoyo1E.
    void setPositiveChoice(std::string_view value);

    // TypeBox is open to fashion products (name with "ファ"), Type2Box to product 1400.
    bool typeEnabled() const;
    bool type2Enabled() const;
    std::vector<std::string> thicknessList() const;
    std::vector<std::string> positiveChoices() const;
    // The corner design names (column ⑤ = 1) for TypeBox.
    static std::vector<std::string> typeList(const std::vector<project::Design>& designs);

    CornerOutcome enter(CornerField field);
    CornerOutcome leave(CornerField field);
    CornerOutcome pressEnter(CornerField field);
    static std::optional<CornerField> starTarget(CornerField field);
    bool okEnabled() const;

    // OK: the checks and the selection; on success the record to store.
    struct Ok {
        std::optional<EntryMessage> message;
        CornerField focus = CornerField::BuiE;
        std::optional<project::PartRecord> record;
    };
    Ok ok(const std::filesystem::path& programDir, const std::function<std::string()>& newOrderId);

private:
    char use() const;
    bool isBsProduct() const;
    void setProduct(const project::Product& p);
    CornerOutcome leaveType();
    void adjustPositiveForProduct();

    EntryProject m_project;
    std::vector<project::Product> m_products;
    CornerEntryFields m_f;
    project::PartRecord m_stored;
    bool m_newLine = true;
    int m_fashionFlag = 0;
    std::string m_projectCondition;
};

} // namespace tavel::partentry
