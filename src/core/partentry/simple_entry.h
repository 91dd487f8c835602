// The part entry of light panels, spare orders, boards and fittings (TMForm021): product,
// delivery and loading of one part, no load check; a product change drops the part's items.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "partentry/entry_fields.h"
#include "partentry/panel_entry.h"
#include "project/master_db.h"
#include "project/records.h"

namespace tavel::partentry {

// The four categories of the window, with their title and master product kind.
struct SimpleCategory {
    int category;      // 1, 2, 3, 6
    const char* title; // UTF-8
    int productKind;   // 種類番号
};
// nullopt for a category the window does not serve.
std::optional<SimpleCategory> simpleCategory(int category);
// "ソレアライト常備部位データ 入力（ナギ）" and the like (UTF-8); factory name CP932.
std::string simpleEntryCaption(const SimpleCategory& c, bool newLine, std::string_view factoryName);

enum class SimpleField { SHinmeiBox, SCodeBox, NDayE, TimeE, ESeki, ForosiE, TypeBox, BikoE, Bok };
std::string_view simpleFieldName(SimpleField field);
std::optional<SimpleField> simpleFieldNamed(std::string_view name);

struct SimpleEntryFields : EntryTexts {
    std::string length;      // NagasaBox, shown only
    std::string type;        // TypeBox
    std::string bareSurface; // SKanaBox, shown only
    bool operator==(const SimpleEntryFields&) const = default;
};

struct SimpleOutcome {
    std::optional<EntryMessage> message;
    std::optional<SimpleField> focus;
};

class SimpleEntry {
public:
    SimpleEntry(SimpleCategory category, EntryProject project,
                std::vector<project::Product> products, const base::DateTime& today);
    SimpleEntry(SimpleCategory category, EntryProject project,
                std::vector<project::Product> products, const project::PartRecord& stored,
                const base::DateTime& today);

    const SimpleCategory& category() const { return m_category; }
    bool isNewLine() const { return m_newLine; }
    SimpleEntryFields& fields() { return m_f; }
    const SimpleEntryFields& fields() const { return m_f; }
    const std::vector<project::Product>& products() const { return m_products; }
    // The product differs from the one the line was opened with.
    bool productChanged() const { return m_productChanged; }

    bool chooseProductName(std::string_view name);
    bool chooseProductCode(std::string_view code);

    // Fittings have neither length nor type.
    bool hasLengthAndType() const;
    // The ordered light panels and boards choose their type from a list.
    bool typeChosen() const;
    // The types on offer: designs with ③ = 1 for the ordered light panels, with ④ not 0 for
    // boards (at most 31); none for the others.
    std::vector<std::string> typeList(const std::vector<project::Design>& designs) const;

    SimpleOutcome enter(SimpleField field);
    SimpleOutcome leave(SimpleField field);
    SimpleOutcome pressEnter(SimpleField field);
    static std::optional<SimpleField> starTarget(SimpleField field);
    bool okEnabled() const;

    // OK: the part record to store.
    project::PartRecord ok(const std::function<std::string()>& newOrderId);

private:
    void setProduct(const project::Product& p);

    SimpleCategory m_category;
    EntryProject m_project;
    std::vector<project::Product> m_products;
    SimpleEntryFields m_f;
    project::PartRecord m_stored;
    std::string m_defaultDate;
    bool m_newLine = true;
    bool m_productChanged = false;
    int m_fashionFlag = 0;
    std::string m_projectCondition;
};

// Stores what the entry produced: the part record in its category and, when the product was
// changed on an existing line, the removal of the line's items.
base::Status storeSimplePart(project::Project& project, const SimpleEntry& entry,
                             std::optional<int> row, const project::PartRecord& part);

} // namespace tavel::partentry
