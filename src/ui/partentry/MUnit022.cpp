/*
 * Runs the corner part entry dialog, a view over a partentry::CornerEntry that holds the field
 * values and rules. Every user action follows the same cycle: pull() copies widget text into the
 * entry's fields, an entry method (enter, leave, pressEnter, a product choice or ok) updates them,
 * and push() writes them back and refreshes enabled and checked states. m_pushing marks a push in
 * progress so that signals raised by writing widgets do not start the cycle again. EntryKeys
 * routes focus-in, focus-out, Enter and star keys per field to entered, left, enterPressed and
 * star. OK stores the built record in the project under the corner category and accepts the
 * dialog.
 */
#include "partentry/MUnit022.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "partentry/EntryKeys.h"
#include "partentry/MUnit025.h"
#include "partentry/MUnitTim.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

using partentry::CornerOutcome;

TMForm022::TMForm022(PartEntryContext& context, std::optional<int> row, QWidget* parent)
    : QDialog(parent), m_context(context), m_row(row) {
    setObjectName(QStringLiteral("TMForm022"));
    const project::ProjectHeader& h = context.project.header();
    // The title gets 修正 when a row is being edited and 入力 otherwise, followed by the factory name
    // from the project header converted from CP932.
    setWindowTitle(QStringLiteral("コーナー部位データ") +
                   (row ? QStringLiteral("修正") : QStringLiteral("入力")) + QStringLiteral("（") +
                   fromCp932(h.factoryName) + QStringLiteral("）"));
    setModal(true);
    const partentry::EntryProject setting = partentry::entryProjectOf(context.project);
    // The same product list feeds the entry's checks and both product combo boxes, so what is
    // listed and what the entry accepts come from one source.
    std::vector<project::Product> products = entryProducts(context, 5);
    // With a row, the entry starts from the stored corner part at that index, and m_row is later
    // passed to storeEnteredPart; without one it starts from the clock's current time.
    if (row)
        m_entry = std::make_unique<partentry::CornerEntry>(
            setting, products, context.project.part(project::kCornerCategory, *row));
    else
        m_entry = std::make_unique<partentry::CornerEntry>(setting, products, context.clock.now());
    // Remembered so that left() can tell whether the code box now holds a code other than the one
    // last chosen.
    m_chosenCode = m_entry->fields().productCode;

    // buildUi creates the widgets and their object names, which wire() looks up and connects to,
    // so the order of these two calls matters.
    buildUi();
    wire();
    fillProductLists(m_SHinmeiBox, m_SCodeBox, products);
    for (const std::string& t : m_entry->thicknessList())
        m_AtumiBox->addItem(fromCp932(t));
    // A failure to read the designs is reported but the dialog still opens; the type list then
    // stays empty.
    if (auto designs = context.master.designs()) {
        for (const std::string& name : partentry::CornerEntry::typeList(*designs))
            m_TypeBox->addItem(fromCp932(name));
    } else {
        context.prompter.error(designs.error());
    }
    // Pushed after the lists are filled, so the combo boxes show the entry's values against their
    // full item lists.
    push();
    // Deferred to the event loop so focus lands on the product name after the dialog is shown
    // rather than during construction.
    QTimer::singleShot(0, this, [this] { m_keys->focus(static_cast<int>(F::SHinmeiBox)); });
}

TMForm022::~TMForm022() = default;

QLineEdit* TMForm022::addEdit(F field, int maxLength) {
    // Registers the edit with EntryKeys under the field's number and name, which is how key
    // handling, help lines and jumps find it.
    return m_keys->addEdit(static_cast<int>(field), partentry::cornerFieldName(field), maxLength);
}

QComboBox* TMForm022::addList(F field, bool editable) {
    return m_keys->addList(static_cast<int>(field), partentry::cornerFieldName(field), editable);
}

void TMForm022::buildUi() {
    // Each callback converts the integer field number EntryKeys works with back to a CornerField
    // before calling the handler.
    m_keys = new EntryKeys(this, {
                                     [this](int f) { entered(static_cast<F>(f)); },
                                     [this](int f) { left(static_cast<F>(f)); },
                                     [this](int f) { enterPressed(static_cast<F>(f)); },
                                     [this](int f) { return star(static_cast<F>(f)); },
                                     {},
                                 });
    auto* layout = new QVBoxLayout(this);
    // m_help receives the help labels that entered() fills for the focused field.
    m_help = addHelpPanel(layout, 2);

    auto* g = new QGridLayout;
    layout->addLayout(g);
    int r = 0;
    m_SHinmeiBox = addList(F::SHinmeiBox, false);
    m_SHinmeiBox->setMinimumContentsLength(22);
    m_SCodeBox = addList(F::SCodeBox, true);
    m_SCodeBox->lineEdit()->setMaxLength(4);
    g->addWidget(captionLabel("製品名"), r, 0);
    g->addWidget(m_SHinmeiBox, r, 1, 1, 3);
    g->addWidget(captionLabel("製品コード"), r, 4);
    g->addWidget(m_SCodeBox, r, 5);
    ++r;
    m_AtumiBox = addList(F::AtumiBox, true);
    m_AtumiBox->lineEdit()->setMaxLength(3);
    m_BuiE = addEdit(F::BuiE, 5);
    g->addWidget(captionLabel("厚   さ"), r, 0);
    g->addWidget(m_AtumiBox, r, 1);
    g->addWidget(captionLabel("部位名"), r, 2);
    // The 部位名 edit gets a button named VButton, which wire() connects to the use code dialog.
    g->addLayout(withButton(m_BuiE, "VButton"), r, 3);
    ++r;
    m_ToriE = addEdit(F::ToriE, 4);
    m_KyoyoBox = addList(F::KyoyoBox, true);
    m_KyoyoBox->lineEdit()->setMaxLength(4);
    g->addWidget(captionLabel("取付高さ"), r, 0);
    g->addWidget(m_ToriE, r, 1);
    g->addWidget(m_KyoyoBox, r, 3);
    ++r;
    m_Kyoyo1E = addEdit(F::Kyoyo1E, 0);
    makeLoadEdit(m_Kyoyo1E);
    m_Kyoyo2E = addEdit(F::Kyoyo2E, 0);
    makeLoadEdit(m_Kyoyo2E);
    g->addWidget(captionLabel("風圧力(+)[N]"), r, 2);
    g->addWidget(m_Kyoyo1E, r, 3);
    g->addWidget(captionLabel("風圧力(-)[N]"), r, 4);
    g->addWidget(m_Kyoyo2E, r, 5);
    ++r;
    m_NDayE = addEdit(F::NDayE, 0);
    makeDateEdit(m_NDayE);
    m_TimeE = addEdit(F::TimeE, 0);
    makeTimeEdit(m_TimeE);
    g->addWidget(captionLabel("納入日"), r, 0);
    g->addLayout(withButton(m_NDayE, "BitBtn3"), r, 1);
    g->addWidget(captionLabel("納入時刻"), r, 2);
    g->addLayout(withButton(m_TimeE, "TMButton"), r, 3);
    ++r;
    m_ESeki = addEdit(F::ESeki, 2);
    g->addWidget(captionLabel("積載"), r, 0);
    g->addWidget(m_ESeki, r, 1);
    g->addWidget(truckKindGroup(m_flat, m_other), r, 2, 1, 2);
    ++r;
    // SKanaBox and SangiE are not registered with EntryKeys and are disabled; push() fills them
    // from bareSurface and unloadingBatten, and pull() never reads them.
    m_SKanaBox = named(new QLineEdit, "SKanaBox");
    m_SKanaBox->setReadOnly(true);
    m_SKanaBox->setEnabled(false);
    m_SangiE = named(new QLineEdit, "SangiE");
    m_SangiE->setEnabled(false);
    m_ForosiE = addEdit(F::ForosiE, 1);
    g->addWidget(captionLabel("素地"), r, 0);
    g->addWidget(m_SKanaBox, r, 1);
    g->addWidget(captionLabel("桟木"), r, 2);
    g->addWidget(m_SangiE, r, 3);
    g->addWidget(captionLabel("複卸"), r, 4);
    g->addWidget(m_ForosiE, r, 5);
    ++r;
    m_TypeBox = addList(F::TypeBox, true);
    m_TypeBox->lineEdit()->setMaxLength(20);
    m_Type2Box = addList(F::Type2Box, true);
    m_Type2Box->lineEdit()->setMaxLength(20);
    g->addWidget(captionLabel("タイプ"), r, 0);
    g->addWidget(m_TypeBox, r, 1);
    g->addWidget(captionLabel("タイプ２"), r, 2);
    g->addWidget(m_Type2Box, r, 3);
    ++r;
    m_BikoE = addEdit(F::BikoE, 10);
    g->addWidget(captionLabel("愛称"), r, 0);
    g->addWidget(m_BikoE, r, 1);
    ++r;
    // The order widgets are display only: push() sets the id and the 新規 or 訂正 radio, and nothing
    // reads them back.
    auto* order = named(new QGroupBox(QStringLiteral("注文条件")), "OrderGroup");
    auto* orderLayout = new QHBoxLayout(order);
    m_OderNoE = named(new QLineEdit, "OderNoE");
    m_OderNoE->setEnabled(false);
    auto* condition = named(new QLineEdit, "OderJyokenE");
    condition->setEnabled(false);
    m_NewOder = named(new QRadioButton(QStringLiteral("新規")), "NewOder");
    m_ChangeOder = named(new QRadioButton(QStringLiteral("訂正")), "ChangeOder");
    m_NewOder->setEnabled(false);
    m_ChangeOder->setEnabled(false);
    orderLayout->addWidget(captionLabel("注文ID."));
    orderLayout->addWidget(m_OderNoE);
    orderLayout->addWidget(condition);
    orderLayout->addWidget(m_NewOder);
    orderLayout->addWidget(m_ChangeOder);
    g->addWidget(order, r, 0, 1, 6);
    ++r;
    m_CBSortCheck = named(new QCheckBox(QStringLiteral("ソート有り")), "CBSortCheck");
    m_CBSortCheck->setEnabled(false);
    g->addWidget(m_CBSortCheck, r, 0, 1, 2);

    m_Bok = addOkCancel(layout);
    // The OK button is registered as field Bok so key navigation can reach it.
    m_keys->setOkButton(m_Bok, static_cast<int>(F::Bok));

    m_keys->chainTabs(EntryKeys::firstFields(static_cast<int>(F::BikoE)));

    using Fields = partentry::CornerEntryFields;
    // Only these widgets take part in pullTexts and pushTexts; the truck kind is read and shown
    // separately, and the remaining widgets are written by push() alone.
    m_texts = {{m_SHinmeiBox, &Fields::productName}, {m_SCodeBox, &Fields::productCode},
               {m_AtumiBox, &Fields::thickness},     {m_BuiE, &Fields::partName},
               {m_ToriE, &Fields::mountingHeight},   {m_KyoyoBox, &Fields::positiveChoice},
               {m_Kyoyo1E, &Fields::positive},       {m_Kyoyo2E, &Fields::negative},
               {m_NDayE, &Fields::deliveryDate},     {m_TimeE, &Fields::deliveryTime},
               {m_ESeki, &Fields::truckClass},       {m_ForosiE, &Fields::multipleUnloading},
               {m_TypeBox, &Fields::type},           {m_Type2Box, &Fields::type2},
               {m_BikoE, &Fields::nickname}};
}

void TMForm022::wire() {
    // onClick finds buttons by object name, so these names must match those given by addOkCancel
    // and withButton in buildUi.
    onClick(this, "Bok", [this] { BokClick(); });
    onClick(this, "Bcan", [this] { reject(); });
    onClick(this, "BitBtn3", [this] {
        // While EntryKeys has a message pending, the date button does nothing.
        if (m_keys->showPending())
            return;
        if (auto day =
                postoolSelectDay(m_context.prompter, m_context.programDir, fieldText(m_NDayE)))
            setFieldText(m_NDayE, *day);
    });
    onClick(this, "TMButton", [this] {
        if (!m_keys->showPending())
            chooseTime(m_TimeE, this);
    });
    onClick(this, "VButton", [this] {
        if (m_keys->showPending())
            return;
        // Opens the use code dialog in mode 5 on the current 部位名; the edit changes only when the
        // dialog returns Accepted, which its 終了 button does.
        TMForm025 dialog(toCp932(m_BuiE->text()), 5, this);
        if (dialog.exec() == QDialog::Accepted)
            m_BuiE->setText(fromCp932(dialog.code()));
    });
    // activated fires only on a user choice, not when push() changes the list, so product choices
    // never start from a push.
    connect(m_SHinmeiBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(false, toCp932(m_SHinmeiBox->itemText(index))); });
    connect(m_SCodeBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(true, toCp932(m_SCodeBox->itemText(index))); });
    // Every change of the positive load choice is copied into the positive load.
    connect(m_KyoyoBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // push() may clear and refill this box, which emits currentTextChanged; without this guard
        // the choices push() just wrote would be fed back into the entry and push() would run
        // inside itself.
        if (m_pushing)
            return;
        // Pulled first so edits still only in the widgets are not lost when push() rewrites every
        // bound field.
        pull();
        m_entry->setPositiveChoice(toCp932(text));
        push();
    });
}

void TMForm022::chooseProduct(bool byCode, const std::string& text) {
    if (m_pushing)
        return;
    pull();
    if (byCode)
        m_entry->chooseProductCode(text);
    else
        m_entry->chooseProductName(text);
    // Records the code the entry settled on, which left() compares against.
    m_chosenCode = m_entry->fields().productCode;
    push();
}

void TMForm022::pull() {
    partentry::CornerEntryFields& f = m_entry->fields();
    pullTexts(m_texts, f);
    // The truck kind is taken from whether m_other is checked; m_flat is only set by push.
    f.truckKind = truckKindOf(m_other);
}

void TMForm022::push() {
    m_pushing = true;
    const partentry::CornerEntryFields& f = m_entry->fields();
    // A stored product name missing from the list is appended so the combo box can display it, for
    // example a part whose product is no longer offered.
    if (!f.productName.empty() && m_SHinmeiBox->findText(fromCp932(f.productName)) < 0)
        m_SHinmeiBox->addItem(fromCp932(f.productName));
    // The positive choices are replaced only when they differ from what is shown; clearing on
    // every push would reset the current text and emit currentTextChanged each time.
    QStringList choices;
    for (const std::string& c : m_entry->positiveChoices())
        choices << QString::fromStdString(c);
    QStringList shown;
    for (int i = 0; i < m_KyoyoBox->count(); ++i)
        shown << m_KyoyoBox->itemText(i);
    if (shown != choices) {
        m_KyoyoBox->clear();
        m_KyoyoBox->addItems(choices);
    }
    pushTexts(m_texts, f);
    showTruckKind(m_flat, m_other, f.truckKind);
    setFieldText(m_SKanaBox, f.bareSurface);
    setFieldText(m_SangiE, f.unloadingBatten);
    m_TypeBox->setEnabled(m_entry->typeEnabled());
    m_Type2Box->setEnabled(m_entry->type2Enabled());
    setFieldText(m_OderNoE, f.orderId);
    (m_entry->isCorrection() ? m_ChangeOder : m_NewOder)->setChecked(true);
    m_CBSortCheck->setChecked(f.sorted);
    // OK follows the entry's own rule for whether the values are complete enough.
    m_Bok->setEnabled(m_entry->okEnabled());
    m_pushing = false;
}

void TMForm022::apply(const CornerOutcome& o, std::optional<F> from) {
    push();
    // follow receives the outcome's message, the field to focus and the field the step came from,
    // with fieldNumber turning the optional fields into EntryKeys numbers.
    m_keys->follow(o.message, fieldNumber(o.focus), fieldNumber(from), m_context.prompter);
}

void TMForm022::entered(F field) {
    showHelpLines(m_help, partentry::cornerFieldName(field));
    pull();
    apply(m_entry->enter(field), field);
}

void TMForm022::left(F field) {
    pull();
    // On leaving the code box with a code other than the last chosen one, the entry re-chooses by
    // that code; m_chosenCode moves only when chooseProductCode returns true, so an unaccepted
    // code is tried again on the next leave.
    if (field == F::SCodeBox && m_entry->fields().productCode != m_chosenCode &&
        m_entry->chooseProductCode(m_entry->fields().productCode))
        m_chosenCode = m_entry->fields().productCode;
    apply(m_entry->leave(field), field);
}

void TMForm022::enterPressed(F field) {
    // Enter is ignored while a message is pending, so one key press does not both dismiss the
    // message and advance.
    if (m_keys->showPending())
        return;
    pull();
    apply(m_entry->pressEnter(field), field);
}

bool TMForm022::star(F field) {
    auto target = partentry::CornerEntry::starTarget(field);
    // The star key asks EntryKeys to jump back from this field to the target the entry names for
    // it.
    return m_keys->jumpBack(static_cast<int>(field), fieldNumber(target));
}

void TMForm022::BokClick() {
    if (m_keys->showPending())
        return;
    pull();
    project::Project& project = m_context.project;
    // ok receives a callback rather than an id, so a new order id is made from the project and
    // clock only when the entry asks for one.
    partentry::CornerEntry::Ok ok = m_entry->ok(m_context.programDir, [this, &project] {
        return partentry::newOrderId(project, m_context.clock);
    });
    // Pushed before checking the result so that any field ok changed is shown even when the record
    // is refused.
    push();
    // Without a record the message is shown, focus goes to the field ok names, and the dialog
    // stays open.
    if (!ok.record) {
        m_context.prompter.ask(ok.message->kind, base::Buttons::Ok, ok.message->text);
        m_keys->focus(static_cast<int>(ok.focus));
        return;
    }
    // A store failure is reported and the dialog stays open without accepting.
    if (auto s = partentry::storeEnteredPart(project, project::kCornerCategory, m_row, *ok.record);
        !s) {
        m_context.prompter.error(s.error());
        return;
    }
    accept();
}

} // namespace tavel::ui
