#include "partentry/MUnit020.h"

#include <QButtonGroup>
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

#include "base/numbers.h"
#include "partentry/EntryKeys.h"
#include "partentry/MUnit025.h"
#include "partentry/MUnit026.h"
#include "partentry/MUnit028.h"
#include "partentry/MUnit029.h"
#include "partentry/MUnitTim.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/factories.h"

namespace tavel::ui {

using partentry::PanelOutcome;

namespace {

// Turns a UTF-8 literal into a QString; the condition radio captions below are plain char
// literals, so they need this conversion.
QString caption(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// With a row, the model is loaded from the stored part of the panel category; without one, a fresh
// model is stamped with the clock's current time.
TMForm020::TMForm020(PartEntryContext& context, std::optional<int> row, QWidget* parent)
    : QDialog(parent), m_context(context), m_row(row) {
    setObjectName(QStringLiteral("TMForm020"));
    const project::ProjectHeader& h = context.project.header();
    setWindowTitle(QStringLiteral("パネル部位データ（") + fromCp932(h.factoryName) +
                   QStringLiteral("）"));
    setModal(true);
    const partentry::EntryProject setting = partentry::entryProjectOf(context.project);
    std::vector<project::Product> products = entryProducts(context, 1);
    if (row)
        m_entry = std::make_unique<partentry::PanelEntry>(
            setting, products, context.project.part(project::kPanelCategory, *row));
    else
        m_entry = std::make_unique<partentry::PanelEntry>(setting, products, context.clock.now());
    // Seeds the last accepted code from the model, so leaving the code box unedited does not
    // choose the product again.
    m_chosenCode = m_entry->fields().productCode;

    // Widgets and bindings must exist before wire connects them, and the product and thickness
    // lists are filled before the first push, so pushed values meet populated combo boxes.
    buildUi();
    wire();
    fillProductLists(m_SHinmeiBox, m_SCodeBox, products);
    for (const std::string& t : m_entry->thicknessList())
        m_PanelWE->addItem(fromCp932(t));
    push();
    // Only a new line may change sorting at first; for a stored row, BHenkoClick can unlock the
    // check box later.
    m_CBSortCheck->setEnabled(!row);

    // A failure to write the wind options is only reported; the dialog still opens.
    if (auto s = partentry::writeWindOptions(context.programDir, h); !s)
        context.prompter.error(s.error());
    // Focus is set on a zero-delay timer, so it runs from the event loop after the constructor has
    // returned.
    QTimer::singleShot(0, this, [this] { m_keys->focus(static_cast<int>(F::SHinmeiBox)); });
}

TMForm020::~TMForm020() = default;

// --- Layout ------------------------------------------------------------------------------------

QLineEdit* TMForm020::addEdit(F field, int maxLength) {
    // Each widget is keyed by its field's enum number, which the callbacks cast back to F, and is
    // named by panelFieldName, the same name used for the help lines.
    return m_keys->addEdit(static_cast<int>(field), partentry::panelFieldName(field), maxLength);
}

QComboBox* TMForm020::addList(F field, bool editable) {
    return m_keys->addList(static_cast<int>(field), partentry::panelFieldName(field), editable);
}

void TMForm020::buildUi() {
    // The callbacks are positional: enter, leave, Enter key, star and click, each mapping
    // EntryKeys' int field number back to F.
    m_keys = new EntryKeys(this, {
                                     [this](int f) { entered(static_cast<F>(f)); },
                                     [this](int f) { left(static_cast<F>(f)); },
                                     [this](int f) { enterPressed(static_cast<F>(f)); },
                                     [this](int f) { return star(static_cast<F>(f)); },
                                     [this](int f) { clicked(static_cast<F>(f)); },
                                 });
    auto* layout = new QVBoxLayout(this);
    m_help = addHelpPanel(layout, 3);

    auto* g = new QGridLayout;
    layout->addLayout(g);
    int r = 0;
    m_SHinmeiBox = addList(F::SHinmeiBox, false);
    m_SHinmeiBox->setMinimumContentsLength(18);
    m_SCodeBox = addList(F::SCodeBox, true);
    // Product codes are at most 4 characters.
    m_SCodeBox->lineEdit()->setMaxLength(4);
    g->addWidget(captionLabel("製品名"), r, 0);
    g->addWidget(m_SHinmeiBox, r, 1, 1, 3);
    g->addWidget(captionLabel("コード"), r, 4);
    g->addWidget(m_SCodeBox, r, 5);
    ++r;
    m_BjyokenE = addEdit(F::BjyokenE, 2);
    m_PanelWE = addList(F::PanelWE, true);
    m_PanelWE->lineEdit()->setMaxLength(3);
    g->addWidget(captionLabel("物件条件"), r, 0);
    g->addWidget(m_BjyokenE, r, 1);
    g->addWidget(captionLabel("パネル厚"), r, 2);
    g->addWidget(m_PanelWE, r, 3);
    ++r;
    g->addWidget(
        captionLabel("[ 使用部位：屋根=R  １床=F  ２床=G  縦壁=V  横壁=H  間仕切り=P  BS=B ]"), r,
        0, 1, 6);
    ++r;
    m_BuiE = addEdit(F::BuiE, 5);
    g->addWidget(captionLabel("部位"), r, 0);
    g->addLayout(withButton(m_BuiE, "VButton"), r, 1);
    ++r;
    m_ToriE = addEdit(F::ToriE, 4);
    m_ToriL = captionLabel("取付高さ");
    m_Kyoyo3E = addList(F::Kyoyo3E, true);
    m_Kyoyo3E->lineEdit()->setMaxLength(4);
    m_Kyoyo3L = captionLabel("積載固定[N]");
    g->addWidget(m_ToriL, r, 0);
    g->addWidget(m_ToriE, r, 1);
    g->addWidget(m_Kyoyo3L, r, 2);
    g->addWidget(m_Kyoyo3E, r, 3);
    ++r;
    m_Kyoyo1E = addEdit(F::Kyoyo1E, 0);
    makeLoadEdit(m_Kyoyo1E);
    m_Kyoyo2E = addEdit(F::Kyoyo2E, 0);
    makeLoadEdit(m_Kyoyo2E);
    g->addWidget(captionLabel("風圧力(+)[N]"), r, 0);
    g->addWidget(m_Kyoyo1E, r, 1);
    g->addWidget(captionLabel("風圧力(-)[N]"), r, 2);
    g->addWidget(m_Kyoyo2E, r, 3);
    // The wind-load calculation button spans the two rightmost columns on the same row as the two
    // load fields it fills.
    g->addWidget(pushButton("KeiB", QStringLiteral("風圧力計算")), r, 4, 1, 2);
    ++r;
    m_NDayE = addEdit(F::NDayE, 0);
    makeDateEdit(m_NDayE);
    m_NDayE->setToolTip(QStringLiteral("西暦で入力してください。"));
    m_TimeE = addEdit(F::TimeE, 0);
    makeTimeEdit(m_TimeE);
    g->addWidget(captionLabel("納入日"), r, 0);
    g->addLayout(withButton(m_NDayE, "Calendar"), r, 1);
    g->addWidget(captionLabel("納入時刻"), r, 2);
    g->addLayout(withButton(m_TimeE, "TMButton"), r, 3);
    ++r;
    m_ESeki = addEdit(F::ESeki, 2);
    g->addWidget(captionLabel("積載"), r, 0);
    g->addWidget(m_ESeki, r, 1);
    // The truck kind group also gives back the two radio buttons that pull reads and push sets.
    g->addWidget(truckKindGroup(m_flat, m_other), r, 2, 1, 2);
    ++r;
    m_KanaguE = addEdit(F::KanaguE, 1);
    m_HentenE = addEdit(F::HentenE, 2);
    m_SangiE = addEdit(F::SangiE, 2);
    m_ForosiE = addList(F::ForosiE, true);
    // Offers the values 0 and 2, but the box stays editable, so the user can type any value of up
    // to 2 characters.
    m_ForosiE->addItems({QStringLiteral("0"), QStringLiteral("2")});
    m_ForosiE->lineEdit()->setMaxLength(2);
    g->addWidget(captionLabel("素地"), r, 0);
    g->addWidget(m_KanaguE, r, 1);
    g->addWidget(captionLabel("反転"), r, 2);
    g->addWidget(m_HentenE, r, 3);
    ++r;
    g->addWidget(captionLabel("桟木"), r, 0);
    g->addWidget(m_SangiE, r, 1);
    g->addWidget(captionLabel("複卸"), r, 2);
    g->addWidget(m_ForosiE, r, 3);
    ++r;
    m_Type1E = addEdit(F::Type1E, 20);
    m_Type2E = addEdit(F::Type2E, 20);
    g->addWidget(captionLabel("タイプ１"), r, 0);
    g->addWidget(m_Type1E, r, 1);
    g->addWidget(captionLabel("タイプ２"), r, 2);
    g->addWidget(m_Type2E, r, 3);
    ++r;
    auto* conditions = named(new QGroupBox(QStringLiteral("条件")), "JyokenGroup");
    auto* conditionLayout = new QHBoxLayout(conditions);
    // Button ids 0 to 3 follow the order of the list below; pull stores the checked id as the
    // condition text, and push maps that text back to a button.
    m_condition = new QButtonGroup(this);
    int id = 0;
    for (auto [name, text] : {std::pair{"StdOrder", "一般"},
                              {"Os1", "ＯＳ長辺"},
                              {"Os2", "ＯＳ短辺腰壁"},
                              {"Os3", "ＯＳ短辺まぐさ"}}) {
        auto* radio = named(new QRadioButton(caption(text)), name);
        m_condition->addButton(radio, id++);
        conditionLayout->addWidget(radio);
    }
    g->addWidget(conditions, r, 0, 1, 6);
    ++r;
    m_BikoE = addEdit(F::BikoE, 10);
    // The order ID is read-only here; only push writes it, from the model's orderId.
    m_OderNoE = named(new QLineEdit, "OderNoE");
    m_OderNoE->setEnabled(false);
    g->addWidget(captionLabel("愛称"), r, 0);
    g->addWidget(m_BikoE, r, 1);
    g->addWidget(captionLabel("注文ID."), r, 2);
    g->addWidget(m_OderNoE, r, 3);
    ++r;
    m_CBSortCheck = named(new QCheckBox(QStringLiteral("ソート有り")), "CBSortCheck");
    g->addWidget(m_CBSortCheck, r, 0, 1, 2);
    g->addWidget(pushButton("BHenko", QStringLiteral("変更")), r, 2);
    m_Bok = addOkCancel(layout);
    m_keys->setOkButton(m_Bok, static_cast<int>(F::Bok));

    m_keys->chainTabs(EntryKeys::firstFields(static_cast<int>(F::BikoE)));

    using Fields = partentry::PanelEntryFields;
    // pullTexts and pushTexts copy each widget's text to and from the named member. The condition,
    // truck kind, sort flag and order ID are not bound, so pull and push handle them by hand.
    m_texts = {{m_SHinmeiBox, &Fields::productName},
               {m_SCodeBox, &Fields::productCode},
               {m_BjyokenE, &Fields::projectCondition},
               {m_PanelWE, &Fields::thickness},
               {m_BuiE, &Fields::partName},
               {m_ToriE, &Fields::mountingHeight},
               {m_Kyoyo3E, &Fields::fixedLoad},
               {m_Kyoyo1E, &Fields::positive},
               {m_Kyoyo2E, &Fields::negative},
               {m_NDayE, &Fields::deliveryDate},
               {m_TimeE, &Fields::deliveryTime},
               {m_ESeki, &Fields::truckClass},
               {m_KanaguE, &Fields::bareSurface},
               {m_HentenE, &Fields::reversal},
               {m_SangiE, &Fields::unloadingBatten},
               {m_ForosiE, &Fields::multipleUnloading},
               {m_Type1E, &Fields::type1},
               {m_Type2E, &Fields::type2},
               {m_BikoE, &Fields::nickname}};
}

void TMForm020::wire() {
    onClick(this, "Bok", [this] { BokClick(); });
    onClick(this, "Bcan", [this] { reject(); });
    onClick(this, "Calendar", [this] { CalendarClick(); });
    // The time picker opens only when EntryKeys has no message waiting to be shown.
    onClick(this, "TMButton", [this] {
        if (!m_keys->showPending())
            chooseTime(m_TimeE, this);
    });
    onClick(this, "VButton", [this] { VButtonClick(); });
    onClick(this, "KeiB", [this] { KeiBClick(); });
    onClick(this, "BHenko", [this] { BHenkoClick(); });
    // Both product boxes funnel into chooseProduct, passing the chosen item's text converted to
    // CP932.
    connect(m_SHinmeiBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(false, toCp932(m_SHinmeiBox->itemText(index))); });
    connect(m_SCodeBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(true, toCp932(m_SCodeBox->itemText(index))); });
}

// Pulls first, so edits in other fields survive the push that rewrites every widget after the
// model switches product.
void TMForm020::chooseProduct(bool byCode, const std::string& text) {
    // Ignores selection signals raised while push itself is updating the widgets.
    if (m_pushing)
        return;
    pull();
    if (byCode)
        m_entry->chooseProductCode(text);
    else
        m_entry->chooseProductName(text);
    m_chosenCode = m_entry->fields().productCode;
    push();
}

// --- Fields ------------------------------------------------------------------------------------

void TMForm020::pull() {
    partentry::PanelEntryFields& f = m_entry->fields();
    pullTexts(m_texts, f);
    f.truckKind = truckKindOf(m_other);
    // checkedId is -1 when no radio is checked, so max turns that into "0"; otherwise ids 0 to 3
    // are stored as "0" to "3".
    f.condition = std::to_string(std::max(0, m_condition->checkedId()));
    f.sorted = m_CBSortCheck->isChecked();
}

void TMForm020::push() {
    m_pushing = true;
    const partentry::PanelEntryFields& f = m_entry->fields();
    // An existing part's product name may not be in the product list; it is added, so the combo
    // box can show it.
    if (!f.productName.empty() && m_SHinmeiBox->findText(fromCp932(f.productName)) < 0)
        m_SHinmeiBox->addItem(fromCp932(f.productName));
    QStringList loads;
    for (const std::string& l : m_entry->fixedLoads())
        loads << QString::fromStdString(l);
    QStringList shownLoads;
    for (int i = 0; i < m_Kyoyo3E->count(); ++i)
        shownLoads << m_Kyoyo3E->itemText(i);
    // The fixed-load list is rebuilt only when the model's list differs from what is shown, for
    // example after a product or thickness change; pushTexts then sets the current text.
    if (shownLoads != loads) {
        m_Kyoyo3E->clear();
        m_Kyoyo3E->addItems(loads);
    }
    pushTexts(m_texts, f);
    // The fixed-load and mounting-height pairs are shown one at a time, as the model decides.
    const bool fixed = m_entry->showsFixedLoad();
    m_Kyoyo3E->setVisible(fixed);
    m_Kyoyo3L->setVisible(fixed);
    m_ToriE->setVisible(!fixed);
    m_ToriL->setVisible(!fixed);
    showTruckKind(m_flat, m_other, f.truckKind);
    // The stored text is read leniently and clamped, so button() always gets an id from 0 to 3.
    // For example, "7" checks button 3, and "-2" checks button 0.
    m_condition->button(std::clamp(base::lenientInt(f.condition), 0, 3))->setChecked(true);
    setFieldText(m_OderNoE, f.orderId);
    m_CBSortCheck->setChecked(f.sorted);
    m_pushing = false;
}

// Pushes before EntryKeys follows the outcome, so any message appears over the updated widgets;
// the field the event came from is passed along with the outcome's focus.
void TMForm020::apply(const PanelOutcome& o, std::optional<F> from) {
    push();
    m_keys->follow(o.message, fieldNumber(o.focus), fieldNumber(from), m_context.prompter);
    // The type dialog opens only when there is no message, and on a zero-delay timer, so it does
    // not start inside the current focus or key handling.
    if (o.typeDialog && !o.message)
        QTimer::singleShot(0, this, [this, mode = *o.typeDialog] { openTypeDialog(mode); });
}

// Pulls first, so the request carries the product and thickness as they are typed now.
void TMForm020::openTypeDialog(partentry::TypeMode mode) {
    pull();
    const partentry::PanelEntryFields& f = m_entry->fields();
    TMForm026::Request request{mode, f.productName, f.productCode, m_entry->project().factoryName,
                               f.thickness};
    auto type = chooseType(request, m_context.master, m_context.prompter, this);
    // On cancel, the fields stay as they were.
    if (!type)
        return;
    (mode == partentry::TypeMode::Fashion ? m_entry->fields().type1 : m_entry->fields().type2) =
        *type;
    push();
}

// Shows the field's help lines, then runs the model's enter rule for that field.
void TMForm020::entered(F field) {
    showHelpLines(m_help, partentry::panelFieldName(field));
    pull();
    apply(m_entry->enter(field), field);
    // Only line edits get their text selected; the selection runs on a zero-delay timer, after the
    // focus change has finished.
    if (auto* edit = qobject_cast<QLineEdit*>(m_keys->widgetOf(static_cast<int>(field))))
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

void TMForm020::left(F field) {
    pull();
    // Re-chooses the product only when the typed code differs from the last accepted one.
    // m_chosenCode moves only if the model accepts the code, so a rejected code is tried again on
    // the next leave. For example, if the code goes from A001 to B002 and the model accepts it,
    // the remembered code becomes B002.
    if (field == F::SCodeBox && m_entry->fields().productCode != m_chosenCode &&
        m_entry->chooseProductCode(m_entry->fields().productCode))
        m_chosenCode = m_entry->fields().productCode;
    apply(m_entry->leave(field), field);
}

void TMForm020::enterPressed(F field) {
    // Enter is ignored while EntryKeys still has a message to show.
    if (m_keys->showPending())
        return;
    pull();
    apply(m_entry->pressEnter(field), field);
}

bool TMForm020::star(F field) {
    // Jumps back from this field to the model's star target for it; the bool tells EntryKeys
    // whether the key was handled.
    auto target = partentry::PanelEntry::starTarget(field);
    return m_keys->jumpBack(static_cast<int>(field), fieldNumber(target));
}

void TMForm020::clicked(F field) {
    // Only the two type fields react to clicks; their type rule can lead to the type dialog
    // through apply.
    if (field != F::Type1E && field != F::Type2E)
        return;
    pull();
    apply(m_entry->typeRule(), field);
}

// --- Buttons -----------------------------------------------------------------------------------

void TMForm020::BokClick() {
    if (m_keys->showPending())
        return;
    pull();
    project::Project& project = m_context.project;
    // The order-id generator is passed as a callable, so the model decides whether a new id is
    // needed; it captures the project by reference for the duration of this call only.
    partentry::PanelOk ok = m_entry->beginOk(
        m_context.programDir, partentry::readProjectOptions(m_context.projectFolder),
        [this, &project] { return partentry::newOrderId(project, m_context.clock); });
    // Shows any fields the model changed while checking, before a message or the details dialog
    // appears.
    push();
    // Any step other than Details ends here, showing the model's message if there is one and
    // moving focus to the field it names.
    if (ok.step != partentry::PanelOk::Step::Details) {
        if (ok.message)
            m_context.prompter.ask(ok.message->kind, base::Buttons::Ok, ok.message->text);
        m_keys->focus(static_cast<int>(ok.focus));
        return;
    }
    TMForm028 details(ok.details, m_context.prompter, m_context.clock, m_context.programVersion,
                      m_context.projectFolder, this);
    // Cancelling the details dialog, declining the confirmation or failing to store each leave
    // this dialog open with its fields intact.
    if (details.exec() != QDialog::Accepted)
        return;
    const partentry::PartDetails confirmed = details.details();
    if (!partentry::confirmDetails(ok.input.productCode, confirmed, m_context.prompter))
        return;
    const project::PartRecord record = m_entry->record(ok, confirmed);
    if (auto s = partentry::storeEnteredPart(project, project::kPanelCategory, m_row, record); !s) {
        m_context.prompter.error(s.error());
        return;
    }
    // Closes the dialog as accepted only after the record has been stored.
    accept();
}

void TMForm020::CalendarClick() {
    if (m_keys->showPending())
        return;
    // The calendar is given the factory number derived from the header's factory name, along with
    // the digits currently in the date field.
    const int factory = project::factoryNumber(m_context.project.header().factoryName);
    if (auto day = netlinkSelectDay(m_context.prompter, m_context.programDir, dateDigits(m_NDayE),
                                    factory))
        setDateDigits(m_NDayE, *day);
}

void TMForm020::VButtonClick() {
    if (m_keys->showPending())
        return;
    TMForm025 dialog(toCp932(m_BuiE->text()), 1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // After a part code is chosen, the model's leave rule for the part field runs as if the user
    // had left it. No source field is passed, so focus follows only the outcome.
    m_BuiE->setText(fromCp932(dialog.code()));
    pull();
    apply(m_entry->leave(F::BuiE), std::nullopt);
}

void TMForm020::KeiBClick() {
    if (m_keys->showPending())
        return;
    pull();
    // The model computes the wind loads from the pulled fields, and push shows the results.
    PanelOutcome o = m_entry->calculateLoads();
    push();
    if (o.message)
        m_context.prompter.ask(o.message->kind, base::Buttons::Ok, o.message->text);
    // Focus always returns to the positive wind-load field, with or without a message.
    m_keys->focus(static_cast<int>(F::Kyoyo1E));
}

void TMForm020::BHenkoClick() {
    if (m_keys->showPending())
        return;
    // A successful unlock enables the sort check box, including for a stored row.
    if (unlockDetails(m_context.prompter, m_context.clock, m_context.programVersion, this))
        m_CBSortCheck->setEnabled(true);
}

} // namespace tavel::ui
