// TMForm203 "確認": the paste question of the dealer master, overwrite or insert at the row.
#pragma once

#include <QDialog>
#include <optional>

#include "masters/dealer_master.h"

class QRadioButton;

namespace tavel::ui {

class TMForm203 : public QDialog {
    Q_OBJECT
public:
    explicit TMForm203(QWidget* parent = nullptr);

    // OK sets the tag: 1 overwrite, 2 insert.
    int tag() const { return m_tag; }

    // Asks modally; nothing when cancelled.
    static std::optional<masters::PasteMode> ask(QWidget* parent);

private:
    QRadioButton* m_overwrite = nullptr;
    int m_tag = 0;
};

} // namespace tavel::ui
