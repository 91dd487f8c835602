// TMForm302 "確認": asks whether a paste onto a row that holds a part overwrites the rows from
// there or inserts the pasted parts before it.
#pragma once

#include <QDialog>
#include <optional>

#include "orders/order_list.h"

class QRadioButton;

namespace tavel::ui {

class TMForm302 : public QDialog {
    Q_OBJECT
public:
    explicit TMForm302(QWidget* parent = nullptr);

    // The mode chosen with OK: overwrite (Tag 1) or insert (Tag 2).
    orders::PasteMode mode() const;
    // Shows the dialog modally; nothing when it was cancelled.
    static std::optional<orders::PasteMode> ask(QWidget* parent);

private:
    QRadioButton* m_overwrite = nullptr;
    QRadioButton* m_insert = nullptr;
};

} // namespace tavel::ui
