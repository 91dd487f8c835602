/*
 * Runs a modal dialog for one part of a simpler category, chosen by the category number, around a
 * SimpleEntry model. It uses the same cycle as the panel form: pull the widgets into the model,
 * let the model decide, push the fields back and let EntryKeys follow the outcome. The EntryKeys
 * callbacks are written inline here, and there is no click handler. Length, bare surface and
 * batten are display-only, and OK stays disabled until the model allows it.
 */
#include "partentry/MUnit021.h"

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
#include "partentry/MUnitTim.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm021::TMForm021(PartEntryContext& context, int category, std::optional<int> row,
                     QWidget* parent)
    : QDialog(parent), m_context(context), m_row(row) {
    setObjectName(QStringLiteral("TMForm021"));
    // category must be one that simpleCategory recognises, because the result is dereferenced
    // without a check.
    const partentry::SimpleCategory c = *partentry::simpleCategory(category);
    setWindowTitle(QString::fromStdString(
        partentry::simpleEntryCaption(c, !row, context.project.header().factoryName)));
    setModal(true);
    const partentry::EntryProject setting = partentry::entryProjectOf(context.project);
    std::vector<project::Product> products = entryProducts(context, c.productKind);
    if (row)
        m_entry = std::make_unique<partentry::SimpleEntry>(
            c, setting, products, context.project.part(category, *row), context.clock.now());
    else
        m_entry =
            std::make_unique<partentry::SimpleEntry>(c, setting, products, context.clock.now());
    m_chosenCode = m_entry->fields().productCode;

    buildUi();
    wire();
    fillProductLists(m_SHinmeiBox, m_SCodeBox, products);
    // The type list is filled only when the model uses a type; if the master designs cannot be
    // read, the error is shown and the list stays empty.
    if (m_entry->typeChosen()) {
        if (auto designs = context.master.designs()) {
            for (const std::string& name : m_entry->typeList(*designs))
                m_TypeBox->addItem(fromCp932(name));
        } else {
            context.prompter.error(designs.error());
        }
    }
    push();
    QTimer::singleShot(0, this, [this] { m_keys->focus(static_cast<int>(F::SHinmeiBox)); });
}

TMForm021::~TMForm021() = default;

void TMForm021::buildUi() {
    m_keys = new EntryKeys(
        this, {
                  [this](int f) {
                      showHelpLines(m_help, partentry::simpleFieldName(static_cast<F>(f)));
                      pull();
                      apply(m_entry->enter(static_cast<F>(f)), static_cast<F>(f));
                  },
                  [this](int f) {
                      pull();
                      // Unlike the panel form, this calls chooseProduct, which updates the
                      // remembered code whatever the model made of it.
                      if (static_cast<F>(f) == F::SCodeBox &&
                          m_entry->fields().productCode != m_chosenCode)
                          chooseProduct(true, m_entry->fields().productCode);
                      apply(m_entry->leave(static_cast<F>(f)), static_cast<F>(f));
                  },
                  [this](int f) {
                      if (m_keys->showPending())
                          return;
                      pull();
                      apply(m_entry->pressEnter(static_cast<F>(f)), static_cast<F>(f));
                  },
                  [this](int f) {
                      // A field without a star target reports the key as unhandled. Otherwise the
                      // current field is cleared and focus moves to the target.
                      auto target = partentry::SimpleEntry::starTarget(static_cast<F>(f));
                      if (!target)
                          return false;
                      setFieldText(m_keys->widgetOf(f), "");
                      m_keys->focus(static_cast<int>(*target));
                      return true;
                  },
                  {},
              });
    // Converts a field to the int that EntryKeys uses as its key.
    auto field = [](F f) { return static_cast<int>(f); };
    auto* layout = new QVBoxLayout(this);
    // The help panel here has 2 lines.
    m_help = addHelpPanel(layout, 2);

    auto* g = new QGridLayout;
    layout->addLayout(g);
    int r = 0;
    m_SHinmeiBox = m_keys->addList(field(F::SHinmeiBox), "SHinmeiBox", false);
    m_SHinmeiBox->setMinimumContentsLength(22);
    m_SCodeBox = m_keys->addList(field(F::SCodeBox), "SCodeBox", true);
    m_SCodeBox->lineEdit()->setMaxLength(4);
    g->addWidget(captionLabel("製品名"), r, 0);
    g->addWidget(m_SHinmeiBox, r, 1, 1, 3);
    g->addWidget(captionLabel("製品コード"), r, 4);
    g->addWidget(m_SCodeBox, r, 5);
    ++r;
    m_NDayE = m_keys->addEdit(field(F::NDayE), "NDayE", 0);
    makeDateEdit(m_NDayE);
    m_TimeE = m_keys->addEdit(field(F::TimeE), "TimeE", 0);
    makeTimeEdit(m_TimeE);
    g->addWidget(captionLabel("納入日"), r, 0);
    g->addLayout(withButton(m_NDayE, "Button1"), r, 1);
    g->addWidget(captionLabel("納入時刻"), r, 2);
    g->addLayout(withButton(m_TimeE, "TMButton"), r, 3);
    ++r;
    m_ESeki = m_keys->addEdit(field(F::ESeki), "ESeki", 2);
    m_ForosiE = m_keys->addEdit(field(F::ForosiE), "ForosiE", 1);
    g->addWidget(captionLabel("積載"), r, 0);
    g->addWidget(m_ESeki, r, 1);
    g->addWidget(truckKindGroup(m_flat, m_other), r, 2, 1, 2);
    g->addWidget(captionLabel("複卸"), r, 4);
    g->addWidget(m_ForosiE, r, 5);
    ++r;
    m_NagasaBox = named(new QLineEdit, "NagasaBox");
    m_NagasaBox->setEnabled(false);
    m_TypeBox = m_keys->addList(field(F::TypeBox), "TypeBox", false);
    m_TypeBox->setMinimumContentsLength(10);
    auto* lengthLabel = captionLabel("長  さ");
    auto* typeLabel = captionLabel("タイプ");
    g->addWidget(lengthLabel, r, 0);
    g->addWidget(m_NagasaBox, r, 1);
    g->addWidget(typeLabel, r, 2);
    g->addWidget(m_TypeBox, r, 3);
    ++r;
    m_SKanaBox = named(new QLineEdit, "SKanaBox");
    m_SKanaBox->setEnabled(false);
    m_SangiE = named(new QLineEdit, "SangiE");
    m_SangiE->setEnabled(false);
    g->addWidget(captionLabel("素地"), r, 0);
    g->addWidget(m_SKanaBox, r, 1);
    g->addWidget(captionLabel("桟木"), r, 2);
    g->addWidget(m_SangiE, r, 3);
    ++r;
    m_BikoE = m_keys->addEdit(field(F::BikoE), "BikoE", 10);
    g->addWidget(captionLabel("愛称"), r, 0);
    g->addWidget(m_BikoE, r, 1);
    ++r;
    auto* order = named(new QGroupBox(QStringLiteral("注文条件")), "OrderGroup");
    auto* orderLayout = new QHBoxLayout(order);
    m_OderNoE = named(new QLineEdit, "OderNoE");
    m_OderNoE->setEnabled(false);
    auto* condition = named(new QLineEdit, "OderJyokenE");
    condition->setEnabled(false);
    orderLayout->addWidget(captionLabel("注文ID."));
    orderLayout->addWidget(m_OderNoE);
    orderLayout->addWidget(condition);
    g->addWidget(order, r, 0, 1, 6);

    // Fittings have neither length nor type.
    const bool lengthAndType = m_entry->hasLengthAndType();
    for (QWidget* w : {static_cast<QWidget*>(lengthLabel), static_cast<QWidget*>(typeLabel)})
        w->setEnabled(lengthAndType);
    // Only the captions follow hasLengthAndType. The length box is always disabled, and the type
    // box follows typeChosen.
    m_TypeBox->setEnabled(m_entry->typeChosen());

    m_Bok = addOkCancel(layout);
    m_keys->setOkButton(m_Bok, field(F::Bok));

    m_keys->chainTabs(EntryKeys::firstFields(field(F::BikoE)));

    using Fields = partentry::SimpleEntryFields;
    // The type is not bound, because its box is a non-editable list; pull and push handle it by
    // hand.
    m_texts = {{m_SHinmeiBox, &Fields::productName}, {m_SCodeBox, &Fields::productCode},
               {m_NDayE, &Fields::deliveryDate},     {m_TimeE, &Fields::deliveryTime},
               {m_ESeki, &Fields::truckClass},       {m_ForosiE, &Fields::multipleUnloading},
               {m_NagasaBox, &Fields::length},       {m_SKanaBox, &Fields::bareSurface},
               {m_SangiE, &Fields::unloadingBatten}, {m_BikoE, &Fields::nickname}};
}

void TMForm021::wire() {
    onClick(this, "Bok", [this] { BokClick(); });
    onClick(this, "Bcan", [this] { reject(); });
    onClick(this, "Button1", [this] {
        if (m_keys->showPending())
            return;
        // The day picker starts from the date field's current text and changes the field only when
        // a day is returned.
        if (auto day =
                postoolSelectDay(m_context.prompter, m_context.programDir, fieldText(m_NDayE)))
            setFieldText(m_NDayE, *day);
    });
    onClick(this, "TMButton", [this] {
        // After a time is chosen, a pull and push round trip brings the model up to date and
        // recomputes what push shows, including whether OK is enabled.
        if (!m_keys->showPending() && chooseTime(m_TimeE, this)) {
            pull();
            push();
        }
    });
    connect(m_SHinmeiBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(false, toCp932(m_SHinmeiBox->itemText(index))); });
    connect(m_SCodeBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(true, toCp932(m_SCodeBox->itemText(index))); });
    // Choosing a type also runs a pull and push round trip, so OK's enabled state follows the new
    // type.
    connect(m_TypeBox, &QComboBox::activated, this, [this] {
        pull();
        push();
    });
}

void TMForm021::chooseProduct(bool byCode, const std::string& text) {
    // Ignores selection signals raised while push is updating the widgets.
    if (m_pushing)
        return;
    // Pulls first, so edits in other fields are not lost when push rewrites them.
    pull();
    if (byCode)
        m_entry->chooseProductCode(text);
    else
        m_entry->chooseProductName(text);
    m_chosenCode = m_entry->fields().productCode;
    push();
}

void TMForm021::pull() {
    partentry::SimpleEntryFields& f = m_entry->fields();
    // Saves the display-only values, because pullTexts would otherwise overwrite them with the
    // text of their disabled boxes.
    const std::string length = f.length, bareSurface = f.bareSurface, batten = f.unloadingBatten;
    pullTexts(m_texts, f);
    // The fields shown only stay as the entry holds them.
    f.length = length;
    f.bareSurface = bareSurface;
    f.unloadingBatten = batten;
    f.truckKind = truckKindOf(m_other);
    // The type is read from its box only when the model uses a type; otherwise the field keeps its
    // value.
    if (m_entry->typeChosen())
        f.type = toCp932(m_TypeBox->currentText());
}

void TMForm021::push() {
    m_pushing = true;
    const partentry::SimpleEntryFields& f = m_entry->fields();
    // Adds a missing product name or type to its list, so a stored part's values can be shown.
    for (auto [list, text] : {std::pair{m_SHinmeiBox, &f.productName}, {m_TypeBox, &f.type}})
        if (!text->empty() && list->findText(fromCp932(*text)) < 0)
            list->addItem(fromCp932(*text));
    pushTexts(m_texts, f);
    setFieldText(m_TypeBox, f.type);
    showTruckKind(m_flat, m_other, f.truckKind);
    setFieldText(m_OderNoE, f.orderId);
    // OK follows the model on every push.
    m_Bok->setEnabled(m_entry->okEnabled());
    m_pushing = false;
}

// Unlike the panel form, no outcome here leads to a type dialog.
void TMForm021::apply(const partentry::SimpleOutcome& o, std::optional<F> from) {
    push();
    m_keys->follow(o.message, fieldNumber(o.focus), fieldNumber(from), m_context.prompter);
}

void TMForm021::BokClick() {
    if (m_keys->showPending())
        return;
    pull();
    // Checks the model again after pulling, since text typed since the last push may make the part
    // invalid.
    if (!m_entry->okEnabled())
        return;
    project::Project& project = m_context.project;
    const project::PartRecord record =
        m_entry->ok([this, &project] { return partentry::newOrderId(project, m_context.clock); });
    // On a store error, the error is shown and the dialog stays open.
    if (auto s = partentry::storeSimplePart(project, *m_entry, m_row, record); !s) {
        m_context.prompter.error(s.error());
        return;
    }
    accept();
}

} // namespace tavel::ui
