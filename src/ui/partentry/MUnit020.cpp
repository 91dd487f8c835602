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

QString caption(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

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
    m_chosenCode = m_entry->fields().productCode;

    buildUi();
    wire();
    for (const project::Product& p : products) {
        m_SHinmeiBox->addItem(fromCp932(p.name));
        m_SCodeBox->addItem(fromCp932(p.code));
    }
    for (const std::string& t : m_entry->thicknessList())
        m_PanelWE->addItem(fromCp932(t));
    push();
    m_CBSortCheck->setEnabled(!row);

    if (auto s = partentry::writeWindOptions(context.programDir, h); !s)
        context.prompter.error(s.error());
    QTimer::singleShot(0, this, [this] { m_keys->focus(static_cast<int>(F::SHinmeiBox)); });
}

TMForm020::~TMForm020() = default;

// --- Layout ------------------------------------------------------------------------------------

QLineEdit* TMForm020::addEdit(F field, int maxLength) {
    return m_keys->addEdit(static_cast<int>(field), partentry::panelFieldName(field), maxLength);
}

QComboBox* TMForm020::addList(F field, bool editable) {
    return m_keys->addList(static_cast<int>(field), partentry::panelFieldName(field), editable);
}

void TMForm020::buildUi() {
    m_keys = new EntryKeys(this, {
                                     [this](int f) { entered(static_cast<F>(f)); },
                                     [this](int f) { left(static_cast<F>(f)); },
                                     [this](int f) { enterPressed(static_cast<F>(f)); },
                                     [this](int f) { return star(static_cast<F>(f)); },
                                     [this](int f) { clicked(static_cast<F>(f)); },
                                 });
    auto* layout = new QVBoxLayout(this);
    auto* helpFrame = named(new QFrame, "HelpPanel");
    helpFrame->setFrameShape(QFrame::StyledPanel);
    auto* helpLayout = new QVBoxLayout(helpFrame);
    for (const char* name : {"Help1L", "Help2L", "Help3L"}) {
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
    m_SHinmeiBox->setMinimumContentsLength(18);
    m_SCodeBox = addList(F::SCodeBox, true);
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
    g->addWidget(m_BuiE, r, 1);
    g->addWidget(pushButton("VButton", oyaji), r, 2);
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
    g->addWidget(pushButton("KeiB", QStringLiteral("風圧力計算")), r, 4, 1, 2);
    ++r;
    m_NDayE = addEdit(F::NDayE, 0);
    makeDateEdit(m_NDayE);
    m_NDayE->setToolTip(QStringLiteral("西暦で入力してください。"));
    m_TimeE = addEdit(F::TimeE, 0);
    makeTimeEdit(m_TimeE);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_NDayE);
    dateRow->addWidget(pushButton("Calendar", oyaji));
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
    m_KanaguE = addEdit(F::KanaguE, 1);
    m_HentenE = addEdit(F::HentenE, 2);
    m_SangiE = addEdit(F::SangiE, 2);
    m_ForosiE = addList(F::ForosiE, true);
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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_Bok = named(new QPushButton(QStringLiteral("OK")), "Bok");
    m_Bok->setAutoDefault(true);
    m_Bok->setDefault(true);
    buttons->addWidget(m_Bok);
    buttons->addWidget(pushButton("Bcan", QStringLiteral("ｷｬﾝｾﾙ")));
    layout->addLayout(buttons);

    // Tab follows the Enter order.
    QWidget* previous = nullptr;
    for (int f = 0; f <= static_cast<int>(F::BikoE); ++f) {
        QWidget* w = m_keys->widgetOf(f);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    setTabOrder(previous, m_Bok);
}

void TMForm020::wire() {
    auto clicked = [this](const char* name, auto handler) {
        connect(findChild<QAbstractButton*>(QString::fromLatin1(name)), &QAbstractButton::clicked,
                this, handler);
    };
    clicked("Bok", [this] { BokClick(); });
    clicked("Bcan", [this] { reject(); });
    clicked("Calendar", [this] { CalendarClick(); });
    clicked("TMButton", [this] { TMButtonClick(); });
    clicked("VButton", [this] { VButtonClick(); });
    clicked("KeiB", [this] { KeiBClick(); });
    clicked("BHenko", [this] { BHenkoClick(); });
    connect(m_SHinmeiBox, &QComboBox::activated, this, [this](int index) {
        if (m_pushing)
            return;
        pull();
        m_entry->chooseProductName(toCp932(m_SHinmeiBox->itemText(index)));
        m_chosenCode = m_entry->fields().productCode;
        push();
    });
    connect(m_SCodeBox, &QComboBox::activated, this, [this](int index) {
        if (m_pushing)
            return;
        pull();
        m_entry->chooseProductCode(toCp932(m_SCodeBox->itemText(index)));
        m_chosenCode = m_entry->fields().productCode;
        push();
    });
}

// --- Fields ------------------------------------------------------------------------------------

void TMForm020::pull() {
    partentry::PanelEntryFields& f = m_entry->fields();
    f.productName = toCp932(m_SHinmeiBox->currentText());
    f.productCode = toCp932(m_SCodeBox->currentText());
    f.projectCondition = toCp932(m_BjyokenE->text());
    f.thickness = toCp932(m_PanelWE->currentText());
    f.partName = toCp932(m_BuiE->text());
    f.mountingHeight = toCp932(m_ToriE->text());
    f.fixedLoad = toCp932(m_Kyoyo3E->currentText());
    f.positive = toCp932(m_Kyoyo1E->text());
    f.negative = toCp932(m_Kyoyo2E->text());
    f.deliveryDate = dateDigits(m_NDayE);
    f.deliveryTime = timeText(m_TimeE);
    f.truckClass = toCp932(m_ESeki->text());
    f.truckKind = m_other->isChecked() ? partentry::TruckKind::Other : partentry::TruckKind::Flat;
    f.bareSurface = toCp932(m_KanaguE->text());
    f.reversal = toCp932(m_HentenE->text());
    f.unloadingBatten = toCp932(m_SangiE->text());
    f.multipleUnloading = toCp932(m_ForosiE->currentText());
    f.type1 = toCp932(m_Type1E->text());
    f.type2 = toCp932(m_Type2E->text());
    f.condition = std::to_string(std::max(0, m_condition->checkedId()));
    f.nickname = toCp932(m_BikoE->text());
    f.sorted = m_CBSortCheck->isChecked();
}

void TMForm020::push() {
    m_pushing = true;
    const partentry::PanelEntryFields& f = m_entry->fields();
    if (!f.productName.empty() && m_SHinmeiBox->findText(fromCp932(f.productName)) < 0)
        m_SHinmeiBox->addItem(fromCp932(f.productName));
    setFieldText(m_SHinmeiBox, f.productName);
    setFieldText(m_SCodeBox, f.productCode);
    setFieldText(m_BjyokenE, f.projectCondition);
    setFieldText(m_PanelWE, f.thickness);
    setFieldText(m_BuiE, f.partName);
    setFieldText(m_ToriE, f.mountingHeight);
    const QStringList loads = [this] {
        QStringList items;
        for (const std::string& l : m_entry->fixedLoads())
            items << QString::fromStdString(l);
        return items;
    }();
    QStringList shownLoads;
    for (int i = 0; i < m_Kyoyo3E->count(); ++i)
        shownLoads << m_Kyoyo3E->itemText(i);
    if (shownLoads != loads) {
        m_Kyoyo3E->clear();
        m_Kyoyo3E->addItems(loads);
    }
    setFieldText(m_Kyoyo3E, f.fixedLoad);
    const bool fixed = m_entry->showsFixedLoad();
    m_Kyoyo3E->setVisible(fixed);
    m_Kyoyo3L->setVisible(fixed);
    m_ToriE->setVisible(!fixed);
    m_ToriL->setVisible(!fixed);
    setFieldText(m_Kyoyo1E, f.positive);
    setFieldText(m_Kyoyo2E, f.negative);
    setDateDigits(m_NDayE, f.deliveryDate);
    if (timeText(m_TimeE) != f.deliveryTime)
        m_TimeE->setText(fromCp932(f.deliveryTime));
    setFieldText(m_ESeki, f.truckClass);
    (f.truckKind == partentry::TruckKind::Other ? m_other : m_flat)->setChecked(true);
    setFieldText(m_KanaguE, f.bareSurface);
    setFieldText(m_HentenE, f.reversal);
    setFieldText(m_SangiE, f.unloadingBatten);
    setFieldText(m_ForosiE, f.multipleUnloading);
    setFieldText(m_Type1E, f.type1);
    setFieldText(m_Type2E, f.type2);
    const int condition = std::clamp(base::lenientInt(f.condition), 0, 3);
    m_condition->button(condition)->setChecked(true);
    setFieldText(m_BikoE, f.nickname);
    setFieldText(m_OderNoE, f.orderId);
    m_CBSortCheck->setChecked(f.sorted);
    m_pushing = false;
}

void TMForm020::apply(const PanelOutcome& o, std::optional<F> from) {
    push();
    if (o.message && o.focus) {
        m_keys->refuse(*o.message, static_cast<int>(*o.focus), m_context.prompter);
        return;
    }
    if (o.message)
        m_context.prompter.ask(o.message->kind, base::Buttons::Ok, o.message->text);
    if (o.focus && o.focus != from) {
        if (*o.focus == F::Bok)
            m_Bok->setFocus(Qt::OtherFocusReason);
        else
            m_keys->focus(static_cast<int>(*o.focus));
    }
    if (o.typeDialog)
        QTimer::singleShot(0, this, [this, mode = *o.typeDialog] { openTypeDialog(mode); });
}

void TMForm020::openTypeDialog(partentry::TypeMode mode) {
    pull();
    const partentry::PanelEntryFields& f = m_entry->fields();
    TMForm026::Request request{mode, f.productName, f.productCode, m_entry->project().factoryName,
                               f.thickness};
    auto type = chooseType(request, m_context.master, m_context.prompter, this);
    if (!type)
        return;
    (mode == partentry::TypeMode::Fashion ? m_entry->fields().type1 : m_entry->fields().type2) =
        *type;
    push();
}

void TMForm020::entered(F field) {
    showHelpLines(m_help, partentry::panelFieldName(field));
    pull();
    apply(m_entry->enter(field), field);
    if (auto* edit = qobject_cast<QLineEdit*>(m_keys->widgetOf(static_cast<int>(field))))
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

void TMForm020::left(F field) {
    pull();
    if (field == F::SCodeBox && m_entry->fields().productCode != m_chosenCode &&
        m_entry->chooseProductCode(m_entry->fields().productCode))
        m_chosenCode = m_entry->fields().productCode;
    apply(m_entry->leave(field), field);
}

void TMForm020::enterPressed(F field) {
    if (m_keys->showPending())
        return;
    pull();
    apply(m_entry->pressEnter(field), field);
}

bool TMForm020::star(F field) {
    auto target = partentry::PanelEntry::starTarget(field);
    if (!target)
        return false;
    setFieldText(m_keys->widgetOf(static_cast<int>(field)), "");
    m_keys->focus(static_cast<int>(*target));
    return true;
}

void TMForm020::clicked(F field) {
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
    partentry::PanelOk ok = m_entry->beginOk(
        m_context.programDir, partentry::readProjectOptions(m_context.projectFolder),
        [this, &project] { return partentry::newOrderId(project, m_context.clock); });
    push();
    if (ok.step != partentry::PanelOk::Step::Details) {
        if (ok.message)
            m_context.prompter.ask(ok.message->kind, base::Buttons::Ok, ok.message->text);
        m_keys->focus(static_cast<int>(ok.focus));
        return;
    }
    TMForm028 details(ok.details, m_context.prompter, m_context.clock, m_context.programVersion,
                      m_context.projectFolder, this);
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
    accept();
}

void TMForm020::CalendarClick() {
    if (m_keys->showPending())
        return;
    const int factory = project::factoryNumber(m_context.project.header().factoryName);
    if (auto day = netlinkSelectDay(m_context.prompter, m_context.programDir, dateDigits(m_NDayE),
                                    factory))
        setDateDigits(m_NDayE, *day);
}

void TMForm020::TMButtonClick() {
    if (m_keys->showPending())
        return;
    TMFormTim dialog(timeText(m_TimeE), this);
    if (dialog.exec() == QDialog::Accepted)
        m_TimeE->setText(fromCp932(dialog.time()));
}

void TMForm020::VButtonClick() {
    if (m_keys->showPending())
        return;
    TMForm025 dialog(toCp932(m_BuiE->text()), 1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_BuiE->setText(fromCp932(dialog.code()));
    pull();
    apply(m_entry->leave(F::BuiE), std::nullopt);
}

void TMForm020::KeiBClick() {
    if (m_keys->showPending())
        return;
    pull();
    PanelOutcome o = m_entry->calculateLoads();
    push();
    if (o.message)
        m_context.prompter.ask(o.message->kind, base::Buttons::Ok, o.message->text);
    m_keys->focus(static_cast<int>(F::Kyoyo1E));
}

void TMForm020::BHenkoClick() {
    if (m_keys->showPending())
        return;
    if (unlockDetails(m_context.prompter, m_context.clock, m_context.programVersion, this))
        m_CBSortCheck->setEnabled(true);
}

} // namespace tavel::ui
