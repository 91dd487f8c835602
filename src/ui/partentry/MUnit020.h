// TMForm020 "パネル部位データ（工場）": the panel part entry, one part of the panel order list
// entered field by field from the keyboard; OK selects the panel type and confirms the details.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "partentry/EntryKeys.h"
#include "partentry/PartEntryWindows.h"
#include "partentry/panel_entry.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavel::ui {

// Dialog for one panel part; it owns a PanelEntry model and mirrors it in the widgets through pull
// and push.
class TMForm020 : public QDialog {
    Q_OBJECT

public:
    // row: the part to change, or nothing for a new line.
    TMForm020(PartEntryContext& context, std::optional<int> row, QWidget* parent = nullptr);
    ~TMForm020() override;

    // Gives callers read access to the model, for example after the dialog has been accepted.
    const partentry::PanelEntry& entry() const { return *m_entry; }

private:
    using F = partentry::PanelField;
    void buildUi();
    void wire();
    QLineEdit* addEdit(F field, int maxLength);
    QComboBox* addList(F field, bool editable);
    // Widgets → fields and back.
    void pull();
    void push();
    // Pushes the fields, then lets EntryKeys show the outcome's message and move focus.
    void apply(const partentry::PanelOutcome& outcome, std::optional<F> from);
    void chooseProduct(bool byCode, const std::string& text);
    void openTypeDialog(partentry::TypeMode mode);

    void entered(F field);
    void left(F field);
    void enterPressed(F field);
    bool star(F field);
    void clicked(F field);

    void BokClick();
    void CalendarClick();
    void VButtonClick();
    void KeiBClick();
    void BHenkoClick();

    // Held by reference, so the context must outlive the dialog.
    PartEntryContext& m_context;
    std::optional<int> m_row;
    // The dialog owns the model; every rule and every field value lives there.
    std::unique_ptr<partentry::PanelEntry> m_entry;
    EntryKeys* m_keys = nullptr;
    // The product code the model last accepted, compared with the typed code when focus leaves the
    // code box.
    std::string m_chosenCode;
    // True only during push; it stops selection signals raised by push from re-entering
    // chooseProduct.
    bool m_pushing = false;

    std::vector<QLabel*> m_help;
    // Widget-to-field bindings used by pull and push; filled at the end of buildUi.
    std::vector<TextBinding<partentry::PanelEntryFields>> m_texts;
    QComboBox* m_SHinmeiBox = nullptr;
    QComboBox* m_SCodeBox = nullptr;
    QLineEdit* m_BjyokenE = nullptr;
    QComboBox* m_PanelWE = nullptr;
    QLineEdit* m_BuiE = nullptr;
    QLineEdit* m_ToriE = nullptr;
    QLabel* m_ToriL = nullptr;
    QComboBox* m_Kyoyo3E = nullptr;
    QLabel* m_Kyoyo3L = nullptr;
    QLineEdit* m_Kyoyo1E = nullptr;
    QLineEdit* m_Kyoyo2E = nullptr;
    QLineEdit* m_NDayE = nullptr;
    QLineEdit* m_TimeE = nullptr;
    QLineEdit* m_ESeki = nullptr;
    QRadioButton* m_flat = nullptr;
    QRadioButton* m_other = nullptr;
    QLineEdit* m_KanaguE = nullptr;
    QLineEdit* m_HentenE = nullptr;
    QLineEdit* m_SangiE = nullptr;
    QComboBox* m_ForosiE = nullptr;
    QLineEdit* m_Type1E = nullptr;
    QLineEdit* m_Type2E = nullptr;
    QButtonGroup* m_condition = nullptr;
    QLineEdit* m_BikoE = nullptr;
    QLineEdit* m_OderNoE = nullptr;
    QCheckBox* m_CBSortCheck = nullptr;
    QPushButton* m_Bok = nullptr;
};

} // namespace tavel::ui
