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
    setWindowTitle(QStringLiteral("コーナー部位データ") +
                   (row ? QStringLiteral("修正") : QStringLiteral("入力")) + QStringLiteral("（") +
                   fromCp932(h.factoryName) + QStringLiteral("）"));
    setModal(true);
    const partentry::EntryProject setting = partentry::entryProjectOf(context.project);
    std::vector<project::Product> products = entryProducts(context, 5);
    if (row)
        m_entry = std::make_unique<partentry::CornerEntry>(
            setting, products, context.project.part(project::kCornerCategory, *row));
    else
        m_entry = std::make_unique<partentry::CornerEntry>(setting, products, context.clock.now());
    m_chosenCode = m_entry->fields().productCode;

    buildUi();
    wire();
    for (const project::Product& p : products) {
        m_SHinmeiBox->addItem(fromCp932(p.name));
        m_SCodeBox->addItem(fromCp932(p.code));
    }
    for (const std::string& t : m_entry->thicknessList())
        m_AtumiBox->addItem(fromCp932(t));
    if (auto designs = context.master.designs()) {
        for (const std::string& name : partentry::CornerEntry::typeList(*designs))
            m_TypeBox->addItem(fromCp932(name));
    } else {
        context.prompter.error(designs.error());
    }
    push();
    QTimer::singleShot(0, this, [this] { m_keys->focus(static_cast<int>(F::SHinmeiBox)); });
}

TMForm022::~TMForm022() = default;

QLineEdit* TMForm022::addEdit(F field, int maxLength) {
    return m_keys->addEdit(static_cast<int>(field), partentry::cornerFieldName(field), maxLength);
}

QComboBox* TMForm022::addList(F field, bool editable) {
    return m_keys->addList(static_cast<int>(field), partentry::cornerFieldName(field), editable);
}

void TMForm022::buildUi() {
    m_keys = new EntryKeys(this, {
                                     [this](int f) { entered(static_cast<F>(f)); },
                                     [this](int f) { left(static_cast<F>(f)); },
                                     [this](int f) { enterPressed(static_cast<F>(f)); },
                                     [this](int f) { return star(static_cast<F>(f)); },
                                     {},
                                 });
    auto* layout = new QVBoxLayout(this);
    auto* helpFrame = named(new QFrame, "HelpPanel");
    helpFrame->setFrameShape(QFrame::StyledPanel);
    auto* helpLayout = new QVBoxLayout(helpFrame);
    for (const char* name : {"Help1L", "Help2L"}) {
        auto* line = named(new QLabel, name);
        line->setMinimumHeight(line->fontMetrics().height());
        helpLayout->addWidget(line);
        m_help.push_back(line);
    }
    layout->addWidget(helpFrame);

    auto* g = new QGridLayout;
    layout->addLayout(g);
    const QString oyaji = QStringLiteral("おやじ");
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
    g->addWidget(m_BuiE, r, 3);
    g->addWidget(pushButton("VButton", oyaji), r, 4);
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
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_NDayE);
    dateRow->addWidget(pushButton("BitBtn3", oyaji));
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(m_TimeE);
    timeRow->addWidget(pushButton("TMButton", oyaji));
    g->addWidget(captionLabel("納入日"), r, 0);
    g->addLayout(dateRow, r, 1);
    g->addWidget(captionLabel("納入時刻"), r, 2);
    g->addLayout(timeRow, r, 3);
    ++r;
    m_ESeki = addEdit(F::ESeki, 2);
    auto* kind = named(new QGroupBox(QStringLiteral("車種")), "RGSyasyu");
    auto* kindLayout = new QHBoxLayout(kind);
    m_flat = named(new QRadioButton(QStringLiteral("ﾋﾗ")), "RGSyasyu0");
    m_other = named(new QRadioButton(QStringLiteral("ﾎｺ")), "RGSyasyu1");
    kindLayout->addWidget(m_flat);
    kindLayout->addWidget(m_other);
    g->addWidget(captionLabel("積載"), r, 0);
    g->addWidget(m_ESeki, r, 1);
    g->addWidget(kind, r, 2, 1, 2);
    ++r;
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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_Bok = named(new QPushButton(QStringLiteral("OK")), "Bok");
    m_Bok->setAutoDefault(true);
    m_Bok->setDefault(true);
    buttons->addWidget(m_Bok);
    buttons->addWidget(pushButton("Bcan", QStringLiteral("ｷｬﾝｾﾙ")));
    layout->addLayout(buttons);

    QWidget* previous = nullptr;
    for (int f = 0; f <= static_cast<int>(F::BikoE); ++f) {
        QWidget* w = m_keys->widgetOf(f);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    setTabOrder(previous, m_Bok);
}

void TMForm022::wire() {
    auto clicked = [this](const char* name, auto handler) {
        connect(findChild<QAbstractButton*>(QString::fromLatin1(name)), &QAbstractButton::clicked,
                this, handler);
    };
    clicked("Bok", [this] { BokClick(); });
    clicked("Bcan", [this] { reject(); });
    clicked("BitBtn3", [this] {
        if (m_keys->showPending())
            return;
        if (auto day =
                postoolSelectDay(m_context.prompter, m_context.programDir, dateDigits(m_NDayE)))
            setDateDigits(m_NDayE, *day);
    });
    clicked("TMButton", [this] {
        if (m_keys->showPending())
            return;
        TMFormTim dialog(timeText(m_TimeE), this);
        if (dialog.exec() == QDialog::Accepted)
            m_TimeE->setText(fromCp932(dialog.time()));
    });
    clicked("VButton", [this] {
        if (m_keys->showPending())
            return;
        TMForm025 dialog(toCp932(m_BuiE->text()), 5, this);
        if (dialog.exec() == QDialog::Accepted)
            m_BuiE->setText(fromCp932(dialog.code()));
    });
    connect(m_SHinmeiBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(false, toCp932(m_SHinmeiBox->itemText(index))); });
    connect(m_SCodeBox, &QComboBox::activated, this,
            [this](int index) { chooseProduct(true, toCp932(m_SCodeBox->itemText(index))); });
    // Every change of the positive load choice is copied into the positive load.
    connect(m_KyoyoBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_pushing)
            return;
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
    m_chosenCode = m_entry->fields().productCode;
    push();
}

void TMForm022::pull() {
    partentry::CornerEntryFields& f = m_entry->fields();
    f.productName = toCp932(m_SHinmeiBox->currentText());
    f.productCode = toCp932(m_SCodeBox->currentText());
    f.thickness = toCp932(m_AtumiBox->currentText());
    f.partName = toCp932(m_BuiE->text());
    f.mountingHeight = toCp932(m_ToriE->text());
    f.positiveChoice = toCp932(m_KyoyoBox->currentText());
    f.positive = toCp932(m_Kyoyo1E->text());
    f.negative = toCp932(m_Kyoyo2E->text());
    f.deliveryDate = dateDigits(m_NDayE);
    f.deliveryTime = timeText(m_TimeE);
    f.truckClass = toCp932(m_ESeki->text());
    f.truckKind = m_other->isChecked() ? partentry::TruckKind::Other : partentry::TruckKind::Flat;
    f.multipleUnloading = toCp932(m_ForosiE->text());
    f.type = toCp932(m_TypeBox->currentText());
    f.type2 = toCp932(m_Type2Box->currentText());
    f.nickname = toCp932(m_BikoE->text());
}

void TMForm022::push() {
    m_pushing = true;
    const partentry::CornerEntryFields& f = m_entry->fields();
    if (!f.productName.empty() && m_SHinmeiBox->findText(fromCp932(f.productName)) < 0)
        m_SHinmeiBox->addItem(fromCp932(f.productName));
    setFieldText(m_SHinmeiBox, f.productName);
    setFieldText(m_SCodeBox, f.productCode);
    setFieldText(m_AtumiBox, f.thickness);
    setFieldText(m_BuiE, f.partName);
    setFieldText(m_ToriE, f.mountingHeight);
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
    setFieldText(m_KyoyoBox, f.positiveChoice);
    setFieldText(m_Kyoyo1E, f.positive);
    setFieldText(m_Kyoyo2E, f.negative);
    setDateDigits(m_NDayE, f.deliveryDate);
    if (timeText(m_TimeE) != f.deliveryTime)
        m_TimeE->setText(fromCp932(f.deliveryTime));
    setFieldText(m_ESeki, f.truckClass);
    (f.truckKind == partentry::TruckKind::Other ? m_other : m_flat)->setChecked(true);
    setFieldText(m_SKanaBox, f.bareSurface);
    setFieldText(m_SangiE, f.unloadingBatten);
    setFieldText(m_ForosiE, f.multipleUnloading);
    setFieldText(m_TypeBox, f.type);
    setFieldText(m_Type2Box, f.type2);
    m_TypeBox->setEnabled(m_entry->typeEnabled());
    m_Type2Box->setEnabled(m_entry->type2Enabled());
    setFieldText(m_BikoE, f.nickname);
    setFieldText(m_OderNoE, f.orderId);
    (m_entry->isCorrection() ? m_ChangeOder : m_NewOder)->setChecked(true);
    m_CBSortCheck->setChecked(f.sorted);
    m_Bok->setEnabled(m_entry->okEnabled());
    m_pushing = false;
}

void TMForm022::apply(const CornerOutcome& o, std::optional<F> from) {
    push();
    if (o.message && o.focus) {
        m_keys->refuse(*o.message, static_cast<int>(*o.focus), m_context.prompter);
        return;
    }
    if (o.message)
        m_context.prompter.ask(o.message->kind, base::Buttons::Ok, o.message->text);
    if (!o.focus || o.focus == from)
        return;
    if (*o.focus == F::Bok)
        m_Bok->setFocus(Qt::OtherFocusReason);
    else
        m_keys->focus(static_cast<int>(*o.focus));
}

void TMForm022::entered(F field) {
    showHelpLines(m_help, partentry::cornerFieldName(field));
    pull();
    apply(m_entry->enter(field), field);
}

void TMForm022::left(F field) {
    pull();
    if (field == F::SCodeBox && m_entry->fields().productCode != m_chosenCode &&
        m_entry->chooseProductCode(m_entry->fields().productCode))
        m_chosenCode = m_entry->fields().productCode;
    apply(m_entry->leave(field), field);
}

void TMForm022::enterPressed(F field) {
    if (m_keys->showPending())
        return;
    pull();
    apply(m_entry->pressEnter(field), field);
}

bool TMForm022::star(F field) {
    auto target = partentry::CornerEntry::starTarget(field);
    if (!target)
        return false;
    setFieldText(m_keys->widgetOf(static_cast<int>(field)), "");
    m_keys->focus(static_cast<int>(*target));
    return true;
}

void TMForm022::BokClick() {
    if (m_keys->showPending())
        return;
    pull();
    project::Project& project = m_context.project;
    partentry::CornerEntry::Ok ok = m_entry->ok(m_context.programDir, [this, &project] {
        return partentry::newOrderId(project, m_context.clock);
    });
    push();
    if (!ok.record) {
        m_context.prompter.ask(ok.message->kind, base::Buttons::Ok, ok.message->text);
        m_keys->focus(static_cast<int>(ok.focus));
        return;
    }
    if (auto s = partentry::storeEnteredPart(project, project::kCornerCategory, m_row, *ok.record);
        !s) {
        m_context.prompter.error(s.error());
        return;
    }
    accept();
}

} // namespace tavel::ui
