// TMForm014 "代理店ﾃﾞｰﾀ登録": the dealer entry dialog. In edit mode it stores one dealer and
// closes; in new mode it stays open for the next dealer until the table is full.
#pragma once

#include <QDialog>
#include <functional>

#include "masters/dealer_master.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavel::ui {

class TMForm014 : public QDialog {
    Q_OBJECT
public:
    // stored: after every OK, with the grid row (1-based) the master's cursor goes to.
    TMForm014(masters::DealerMaster& master, masters::EntryRequest request,
              std::function<void(int row)> stored, QWidget* parent = nullptr);

    int slot() const { return m_request.slot; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSlot();
    bool isAddressee(const QObject* object) const;
    void leaveDealerCode();
    void leaveAddressee();
    void okClick();

    masters::DealerMaster& m_master;
    masters::EntryRequest m_request;
    std::function<void(int)> m_stored;
    QLineEdit* m_nameE = nullptr;
    QLineEdit* m_storeE = nullptr;
    QLineEdit* m_officeE = nullptr;
    QComboBox* m_officeCmb = nullptr;
    QLineEdit* m_codeE = nullptr;
    QComboBox* m_addresseeCmb = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace tavel::ui
