// TMForm021 "部位データ": the part entry of stock and ordered light panels, boards and fittings:
// product, delivery and loading; a product changed on an existing line drops its items.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "partentry/EntryKeys.h"
#include "partentry/PartEntryWindows.h"
#include "partentry/simple_entry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavel::ui {

// Modal entry dialog whose widgets edit the partentry::SimpleEntry held in m_entry; entry()
// exposes that entry read-only to the caller.
class TMForm021 : public QDialog {
    Q_OBJECT

public:
    // category: 1, 2, 3 or 6.
    TMForm021(PartEntryContext& context, int category, std::optional<int> row,
              QWidget* parent = nullptr);
    ~TMForm021() override;

    // Dereferences m_entry without a check, so it is valid only once the constructor has created
    // the entry.
    const partentry::SimpleEntry& entry() const { return *m_entry; }

private:
    using F = partentry::SimpleField;
    void buildUi();
    void wire();
    void pull();
    void push();
    // Takes the outcome of one entry step together with the field it came from, if any.
    void apply(const partentry::SimpleOutcome& outcome, std::optional<F> from);
    // byCode tells whether text is a product code or a product name.
    void chooseProduct(bool byCode, const std::string& text);
    void BokClick();

    PartEntryContext& m_context;
    std::optional<int> m_row;
    std::unique_ptr<partentry::SimpleEntry> m_entry;
    EntryKeys* m_keys = nullptr;
    std::vector<QLabel*> m_help;
    // Each binding ties one text widget to a string member of SimpleEntryFields, so all bound
    // fields can be copied to or from the widgets as one list.
    std::vector<TextBinding<partentry::SimpleEntryFields>> m_texts;
    std::string m_chosenCode;
    bool m_pushing = false;

    QComboBox* m_SHinmeiBox = nullptr;
    QComboBox* m_SCodeBox = nullptr;
    QLineEdit* m_NDayE = nullptr;
    QLineEdit* m_TimeE = nullptr;
    QLineEdit* m_ESeki = nullptr;
    QRadioButton* m_flat = nullptr;
    QRadioButton* m_other = nullptr;
    QLineEdit* m_ForosiE = nullptr;
    QLineEdit* m_NagasaBox = nullptr;
    QComboBox* m_TypeBox = nullptr;
    QLineEdit* m_SKanaBox = nullptr;
    QLineEdit* m_SangiE = nullptr;
    QLineEdit* m_BikoE = nullptr;
    QLineEdit* m_OderNoE = nullptr;
    QPushButton* m_Bok = nullptr;
};

} // namespace tavel::ui
