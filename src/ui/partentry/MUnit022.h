// TMForm022 "コーナー部位データ入力（工場）": the corner part entry; OK selects the corner type
// from the corner type tables and stores the part with its rules.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "partentry/EntryKeys.h"
#include "partentry/PartEntryWindows.h"
#include "partentry/corner_entry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavel::ui {

// Corner part entry dialog; the CornerEntry in m_entry holds the values and rules, and the widgets
// are a view that pull() reads and push() writes.
class TMForm022 : public QDialog {
    Q_OBJECT

public:
    TMForm022(PartEntryContext& context, std::optional<int> row, QWidget* parent = nullptr);
    ~TMForm022() override;

    // Safe to call after construction, since the constructor always creates m_entry.
    const partentry::CornerEntry& entry() const { return *m_entry; }

private:
    using F = partentry::CornerField;
    void buildUi();
    void wire();
    // Both helpers create a field widget and register it with EntryKeys under the CornerField's
    // number and name.
    QLineEdit* addEdit(F field, int maxLength);
    QComboBox* addList(F field, bool editable);
    void pull();
    void push();
    void apply(const partentry::CornerOutcome& outcome, std::optional<F> from);
    void chooseProduct(bool byCode, const std::string& text);

    // Per-field handlers EntryKeys calls on focus in, focus out, Enter and the star key; star
    // returns the result of the jump.
    void entered(F field);
    void left(F field);
    void enterPressed(F field);
    bool star(F field);

    void BokClick();

    PartEntryContext& m_context;
    std::optional<int> m_row;
    std::unique_ptr<partentry::CornerEntry> m_entry;
    EntryKeys* m_keys = nullptr;
    std::vector<QLabel*> m_help;
    std::vector<TextBinding<partentry::CornerEntryFields>> m_texts;
    // Code of the product last chosen, compared when focus leaves the code box.
    std::string m_chosenCode;
    // True while push() writes the widgets, so signals those writes raise are ignored.
    bool m_pushing = false;

    QComboBox* m_SHinmeiBox = nullptr;
    QComboBox* m_SCodeBox = nullptr;
    QComboBox* m_AtumiBox = nullptr;
    QLineEdit* m_BuiE = nullptr;
    QLineEdit* m_ToriE = nullptr;
    QComboBox* m_KyoyoBox = nullptr;
    QLineEdit* m_Kyoyo1E = nullptr;
    QLineEdit* m_Kyoyo2E = nullptr;
    QLineEdit* m_NDayE = nullptr;
    QLineEdit* m_TimeE = nullptr;
    QLineEdit* m_ESeki = nullptr;
    QRadioButton* m_flat = nullptr;
    // The truck kind is read from m_other alone; m_flat is only set when the kind is shown.
    QRadioButton* m_other = nullptr;
    QLineEdit* m_SKanaBox = nullptr;
    QLineEdit* m_SangiE = nullptr;
    QLineEdit* m_ForosiE = nullptr;
    QComboBox* m_TypeBox = nullptr;
    QComboBox* m_Type2Box = nullptr;
    QLineEdit* m_BikoE = nullptr;
    QLineEdit* m_OderNoE = nullptr;
    QRadioButton* m_NewOder = nullptr;
    QRadioButton* m_ChangeOder = nullptr;
    QCheckBox* m_CBSortCheck = nullptr;
    QPushButton* m_Bok = nullptr;
};

} // namespace tavel::ui
