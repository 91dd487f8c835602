// TMForm109 "入力して下さい": the address book's entry dialog, one code and one name (for mail
// addresses a name and an address).
#pragma once

#include <QDialog>
#include <optional>

#include "masters/address_book.h"

class QLineEdit;
class QPushButton;

namespace tavel::ui {

class TMForm109 : public QDialog {
    Q_OBJECT
public:
    TMForm109(int kind, const masters::AddressEntry& entry, QWidget* parent = nullptr);

    masters::AddressEntry entry() const;

    // Shows the dialog modally with its bottom-right corner on the list window's; the texts
    // when closed with OK.
    static std::optional<masters::AddressEntry> edit(int kind, const masters::AddressEntry& entry,
                                                     QWidget* listWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_codeE = nullptr;
    QLineEdit* m_nameE = nullptr;
    QPushButton* m_ok = nullptr;
};

// Moves a window so that its bottom-right corner lies on the bottom-right corner of another.
void placeAtBottomRightOf(QWidget* window, const QWidget* other);

} // namespace tavel::ui
