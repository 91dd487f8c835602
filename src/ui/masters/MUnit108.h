// TMForm108: the address book's list window for one kind of list. Entries are added, inserted,
// edited, deleted and sorted, saved into the kind's file and chosen for the caller.
#pragma once

#include <QDialog>
#include <QList>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/prompter.h"
#include "masters/address_book.h"

class QAction;
class QPushButton;
class QTreeWidget;

namespace tavel::ui {

class TMForm108 : public QDialog {
    Q_OBJECT
public:
    TMForm108(base::Prompter& prompter, std::filesystem::path programFolder, int kind,
              QWidget* parent = nullptr);

    // The entry dialog; TMForm109 unless a test replaces it.
    void setEntryDialog(masters::EditAddressEntry edit) { m_editEntry = std::move(edit); }
    masters::AddressBook& book() { return m_book; }

    // Opens the list of a kind modally at the caller's bottom-right corner; the chosen entry
    // when closed with "選択".
    static std::optional<masters::AddressEntry> choose(base::Prompter& prompter,
                                                       const std::filesystem::path& programFolder,
                                                       int kind, QWidget* caller);

    // The commands by button tag: 1 add, 2 insert, 3 edit, 4 delete, 5 save.
    void buttonCommand(int tag);
    void chooseClick();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillList();
    void takeSelection();
    void refreshPopup();

    masters::AddressBook m_book;
    masters::EditAddressEntry m_editEntry;
    masters::EditAddressEntry m_editEntryShown;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_saveB = nullptr;
    QList<QAction*> m_selectionActions;
};

} // namespace tavel::ui
