/*
 * Edits one dealer record of the DealerMaster at a time: the fields are filled from the record in
 * the request's slot, or left blank for a new dealer, and OK hands the typed record to storeEntry.
 * The returned step either closes the dialog or moves to the next slot and refills the fields.
 * Each stored entry is reported through the stored callback with a 1-based grid row. An event
 * filter on the fields applies the dealer code and addressee rules when those fields lose focus,
 * and moves the focus forward on Return.
 */
#include "masters/MUnit014.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "masters/ReportList.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

namespace {

// Maximum lengths, in characters, of the two name fields, the office code, the dealer code and the
// addressee.
constexpr int kNameChars = 30;
constexpr int kOfficeChars = 2;
constexpr int kCodeChars = 4;
constexpr int kAddresseeChars = 40;

// Makes a named line edit; input method composition is turned on only where asked, so the name
// fields accept it and the code fields do not.
QLineEdit* edit(const char* name, int maxLength, bool inputMethod, QWidget* parent) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    e->setAttribute(Qt::WA_InputMethodEnabled, inputMethod);
    return e;
}

} // namespace

TMForm014::TMForm014(masters::DealerMaster& master, masters::EntryRequest request,
                     std::function<void(int)> stored, QWidget* parent)
    : QDialog(parent), m_master(master), m_request(request), m_stored(std::move(stored)) {
    setObjectName(QStringLiteral("TMForm014"));
    setWindowTitle(QStringLiteral("代理店ﾃﾞｰﾀ登録"));

    m_nameE = edit("DairiE", kNameChars, true, this);
    m_storeE = edit("ToriatukaiE", kNameChars, true, this);
    m_officeE = edit("JigyoE", kOfficeChars, false, this);
    m_codeE = edit("DairiCodeE", kCodeChars, false, this);
    m_officeCmb = named(new QComboBox(this), "CmbJigyo");
    for (const std::string& item : masters::officeList())
        m_officeCmb->addItem(QString::fromStdString(item));
    m_officeCmb->setMinimumWidth(160);
    m_addresseeCmb = named(new QComboBox(this), "TeisyutuCmb");
    m_addresseeCmb->setEditable(true);
    m_addresseeCmb->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : masters::addresseeList())
        m_addresseeCmb->addItem(QString::fromStdString(item));
    // The addressee list is editable, but NoInsert keeps typed text out of its items.
    m_addresseeCmb->lineEdit()->setMaxLength(kAddresseeChars);
    m_ok = named(new QPushButton(QStringLiteral("OK"), this), "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelBB");

    auto* grid = new QGridLayout;
    auto row = [&](int r, const char* caption, QWidget* field, QWidget* after = nullptr) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        grid->addWidget(field, r, 1);
        if (after)
            grid->addWidget(after, r, 2);
    };
    row(0, "代 理 店 名：", m_nameE);
    row(1, "取 扱 店 名：", m_storeE);
    row(2, "事業所コード：", m_officeE, m_officeCmb);
    row(3, "代理店コード：", m_codeE);
    row(4, "提   出   先：", m_addresseeCmb, new QLabel(QStringLiteral("御 中"), this));
    grid->setColumnStretch(1, 1);
    m_officeE->setMaximumWidth(60);
    m_codeE->setMaximumWidth(80);
    m_nameE->setMinimumWidth(280);
    QHBoxLayout* buttons = buttonRow({m_ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Choosing an office writes the code that officeCodeOf derives from its caption into the
    // office-code field, which stays editable afterwards.
    connect(m_officeCmb, &QComboBox::activated, this, [this](int index) {
        m_officeE->setText(fromCp932(masters::officeCodeOf(toCp932(m_officeCmb->itemText(index)))));
    });
    connect(m_ok, &QPushButton::clicked, this, &TMForm014::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The addressee's line edit is watched as well as the list itself, and isAddressee treats the
    // two as one.
    for (QWidget* w :
         {static_cast<QWidget*>(m_nameE), static_cast<QWidget*>(m_storeE),
          static_cast<QWidget*>(m_officeE), static_cast<QWidget*>(m_codeE),
          static_cast<QWidget*>(m_addresseeCmb), static_cast<QWidget*>(m_addresseeCmb->lineEdit())})
        w->installEventFilter(this);

    showSlot();
}

void TMForm014::showSlot() {
    // Only edit mode reads the master; new mode starts from an empty record.
    const masters::DealerRecord shown = m_request.mode == masters::EntryMode::Edit
                                            ? m_master.dealer(m_request.slot)
                                            : masters::DealerRecord{};
    m_nameE->setText(fromCp932(shown.name));
    m_storeE->setText(fromCp932(shown.storeName));
    m_officeE->setText(fromCp932(shown.officeCode));
    m_codeE->setText(fromCp932(shown.dealerCode));
    m_addresseeCmb->setEditText(fromCp932(shown.addressee));
    // Each caption is matched by its office code. An empty code or no match leaves no item
    // selected (-1); with several matches the last one wins.
    int office = -1;
    for (int i = 0; i < m_officeCmb->count() && !shown.officeCode.empty(); ++i)
        if (masters::officeCodeOf(toCp932(m_officeCmb->itemText(i))) == shown.officeCode)
            office = i;
    m_officeCmb->setCurrentIndex(office);
    m_nameE->setFocus();
}

bool TMForm014::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == m_codeE)
            leaveDealerCode();
        else if (isAddressee(watched))
            leaveAddressee();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* next = nullptr;
            // The order is name, store, office code, dealer code, addressee, then OK; Return in
            // any widget not watched here, such as the office list or OK, is left to the dialog.
            if (watched == m_nameE)
                next = m_storeE;
            else if (watched == m_storeE)
                next = m_officeE;
            else if (watched == m_officeE)
                next = m_codeE;
            else if (watched == m_codeE)
                next = m_addresseeCmb;
            else if (isAddressee(watched))
                next = m_ok;
            if (next) {
                next->setFocus();
                // Returning true keeps the Return key from reaching the dialog's default button.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The editable list takes the focus itself and hands its keys to its line edit.
bool TMForm014::isAddressee(const QObject* object) const {
    return object == m_addresseeCmb || object == m_addresseeCmb->lineEdit();
}

void TMForm014::leaveDealerCode() {
    // The text goes through dealerCodeOnExit and is written back in the form it returns.
    m_codeE->setText(fromCp932(masters::dealerCodeOnExit(toCp932(m_codeE->text()))));
}

void TMForm014::leaveAddressee() {
    m_addresseeCmb->setEditText(
        fromCp932(masters::addresseeOnExit(toCp932(m_addresseeCmb->currentText()))));
}

void TMForm014::okClick() {
    // A click on OK leaves the field it came from; these are the rules of leaving it.
    leaveDealerCode();
    leaveAddressee();
    // The values are in the order name, store name, office code, dealer code, addressee, which
    // must match the member order of DealerRecord.
    const masters::DealerRecord entered{toCp932(m_nameE->text()), toCp932(m_storeE->text()),
                                        toCp932(m_officeE->text()), toCp932(m_codeE->text()),
                                        toCp932(m_addresseeCmb->currentText())};
    const masters::EntryStep step = m_master.storeEntry(m_request.mode, m_request.slot, entered);
    // On close the callback still gets the stored slot, for example row 5 for slot 4, before
    // accept ends the modal loop.
    if (step.close) {
        if (m_stored)
            m_stored(m_request.slot + 1);
        accept();
        return;
    }
    // Otherwise the dialog moves to nextSlot, reports it and refills the fields for that slot, so
    // a new entry comes up blank for the next dealer.
    m_request.slot = step.nextSlot;
    if (m_stored)
        m_stored(m_request.slot + 1);
    showSlot();
}

} // namespace tavel::ui
