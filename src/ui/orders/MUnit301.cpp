/*
 * Edits one size row at a time for the list window that opened it, reaching that window through
 * the SizeListView interface. The entry page has one widget per SizeField, placed by kPlaces, with
 * the joint as an editable combo; a second page holds default values for new rows. Values travel
 * as a SizeEntry: gather reads the widgets, the orders functions (leaveField, registerSizeRow,
 * setTopBoard) check or complete the entry, and showEntry writes it back. In new mode each
 * successful registration moves on to the next new index and prefills it; in edit mode Back, Next
 * and Check all walk the stored rows, registering the shown row before moving. The event filter
 * routes Enter, PageUp/PageDown, focus loss and focus gain on the fields to these steps.
 */
#include "orders/MUnit301.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "orders/size_joints.h"
#include "orders/size_project_check.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/project.h"

namespace tavel::ui {

namespace {

using orders::SizeField;

QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Text colour of the captions of mandatory fields, on both pages.
const QColor kMandatory(128, 0, 0);
// Text colour of the entry fields right after putDefaults fills them; the next user edit restores
// the normal colour.
const QColor kDefaultValue(0, 128, 0);

// Position of a field in the per-field arrays, which follow the fieldAt order.
constexpr std::size_t at(SizeField f) {
    return static_cast<std::size_t>(orders::indexOf(f));
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Where each field stands on the page: its group caption (empty: none), grid row and column.
struct Place {
    SizeField field;
    const char* group;
    const char* caption; // empty: the field's own caption
    int row, column;
};
// This order only sets the layout; Enter on the defaults page walks the fields in fieldAt order
// instead.
constexpr Place kPlaces[] = {
    {SizeField::Width, "", "", 0, 0},
    {SizeField::Length, "", "", 0, 1},
    {SizeField::Joint, "", "", 0, 2},
    {SizeField::Count, "", "", 0, 3},
    {SizeField::BorderReference, "ボーダー", "基準", 1, 0},
    {SizeField::BorderVariable, "ボーダー", "可変", 1, 1},
    {SizeField::PitchReference, "ヨコピッチ", "基準", 1, 2},
    {SizeField::PitchVariable, "ヨコピッチ", "可変", 1, 3},
    {SizeField::Drawing, "", "", 1, 4},
    {SizeField::AnchorReference, "アンカー", "基準", 2, 0},
    {SizeField::AnchorVariable, "アンカー", "可変", 2, 1},
    {SizeField::Span, "", "", 2, 2},
};

} // namespace

// Both pages are built first, because applyMode fills the joint combos and reads the widgets.
TMForm301::TMForm301(SizeListView& list, project::Project& project, int category, int partIndex,
                     const SizeWindowServices& services, int mode, int index, QWidget* parent)
    : QDialog(parent), m_list(list), m_project(project), m_category(category),
      m_partIndex(partIndex), m_services(services), m_mode(mode), m_index(index) {
    setObjectName(QStringLiteral("MForm301"));
    build();
    applyMode();
}

TMForm301::~TMForm301() = default;

void TMForm301::build() {
    auto* top = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    auto* entryPage = named(new QWidget(m_pages), "TabSheet1");
    auto* defaultsPage = named(new QWidget(m_pages), "TabSheet2");
    m_pages->addTab(entryPage, QStringLiteral("入力・編集画面"));
    m_pages->addTab(defaultsPage, QStringLiteral("新規入力方法"));
    buildEntryPage(entryPage);
    buildDefaultsPage(defaultsPage);
    top->addWidget(m_pages);

    auto* buttons = new QHBoxLayout;
    m_back = named(new QPushButton(QStringLiteral("(&B)＜ 前"), this), "BackB");
    m_next = named(new QPushButton(QStringLiteral("次 ＞(&N)"), this), "NextB");
    m_checkAll = named(new QPushButton(QStringLiteral("全ﾁｪｯｸ"), this), "CHKB");
    m_ok = named(new QPushButton(this), "OkBB");
    m_cancel = named(new QPushButton(this), "CancelBB");
    for (QPushButton* b : {m_back, m_next, m_checkAll, m_ok, m_cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Index 3 falls after Back, Next and Check all, so the stretch separates them from OK and
    // Cancel.
    buttons->insertStretch(3);
    top->addLayout(buttons);
    m_status = named(new QStatusBar(this), "MsgSB");
    m_status->setSizeGripEnabled(false);
    top->addWidget(m_status);

    // OK is not auto-default, so eventFilter turns Enter on it into a click.
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &TMForm301::ok);
    connect(m_cancel, &QPushButton::clicked, this, &TMForm301::reject);
    connect(m_back, &QPushButton::clicked, this, &TMForm301::back);
    connect(m_next, &QPushButton::clicked, this, &TMForm301::next);
    connect(m_checkAll, &QPushButton::clicked, this, &TMForm301::checkAll);
    // m_topBoard exists only after buildEntryPage, so this connect must stay after that call.
    connect(m_topBoard, &QCheckBox::clicked, this, &TMForm301::topBoardClicked);
}

void TMForm301::buildEntryPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("No"), page));
    m_no = named(new QLabel(page), "NoL");
    m_no->setMinimumWidth(40);
    m_no->setFrameShape(QFrame::Panel);
    m_no->setFrameShadow(QFrame::Sunken);
    m_no->setFixedHeight(m_no->sizeHint().height() + 4);
    head->addWidget(m_no);
    m_marking = named(new QLabel(page), "BuiL");
    m_marking->setMinimumWidth(90);
    head->addWidget(m_marking);
    m_topBoard = named(new QCheckBox(QStringLiteral("天板"), page), "CheckBox1");
    head->addWidget(m_topBoard);
    head->addStretch();
    m_picture = named(new QLabel(page), "MejiImg");
    m_picture->setFixedSize(120, 60);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    head->addWidget(m_picture);
    layout->addLayout(head);

    auto* grid = new QGridLayout;
    for (const Place& place : kPlaces) {
        const SizeField f = place.field;
        QWidget* field = nullptr;
        if (f == SizeField::Joint) {
            // NoInsert keeps typed codes out of the list. Both the combo and its line edit are
            // filtered, because key presses arrive at the line edit.
            m_joint = named(new QComboBox(page), "MejiE");
            m_joint->setEditable(true);
            m_joint->setInsertPolicy(QComboBox::NoInsert);
            m_joint->lineEdit()->setMaxLength(orders::maxLength(f));
            m_joint->lineEdit()->installEventFilter(this);
            // textEdited fires only on typing, so only typing resets the colours; editTextChanged
            // also fires on setEditText, so the picture follows programmatic changes too.
            connect(m_joint->lineEdit(), &QLineEdit::textEdited, this, &TMForm301::fieldsEdited);
            connect(m_joint, &QComboBox::editTextChanged, this, &TMForm301::refreshJointPicture);
            field = m_joint;
        } else {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(qs(orders::componentName(f)));
            edit->setMaxLength(orders::maxLength(f));
            edit->setAlignment(Qt::AlignRight);
            connect(edit, &QLineEdit::textEdited, this, &TMForm301::fieldsEdited);
            m_edits[at(f)] = edit;
            field = edit;
        }
        field->installEventFilter(this);
        field->setFixedWidth(70);
        // A caption given in kPlaces, such as 基準 or 可変 under its group caption, replaces the
        // field's own caption for the category.
        const QString caption =
            *place.caption ? qs(place.caption) : qs(orders::fieldCaption(f, m_category));
        auto* label = new QLabel(caption, page);
        m_labels[at(f)] = label;
        auto* cell = new QVBoxLayout;
        if (*place.group) {
            auto* group = new QLabel(qs(place.group), page);
            cell->addWidget(group);
        }
        cell->addWidget(label);
        cell->addWidget(field);
        grid->addLayout(cell, place.row, place.column, Qt::AlignBottom);
    }
    layout->addLayout(grid);
    layout->addStretch();
}

void TMForm301::buildDefaultsPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("基本値"), page);
    auto* grid = new QGridLayout(box);
    for (const Place& place : kPlaces) {
        const SizeField f = place.field;
        // Names are the entry fields' names prefixed with S. These fields have no textEdited hook,
        // so neither the colours nor the status bar react to them.
        const QString name = QLatin1Char('S') + qs(orders::componentName(f));
        QWidget* field = nullptr;
        if (f == SizeField::Joint) {
            m_defaultJoint = new QComboBox(box);
            m_defaultJoint->setObjectName(name);
            m_defaultJoint->setEditable(true);
            m_defaultJoint->setInsertPolicy(QComboBox::NoInsert);
            m_defaultJoint->lineEdit()->setMaxLength(orders::maxLength(f));
            m_defaultJoint->lineEdit()->installEventFilter(this);
            field = m_defaultJoint;
        } else {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(name);
            edit->setMaxLength(orders::maxLength(f));
            edit->setAlignment(Qt::AlignRight);
            m_defaultEdits[at(f)] = edit;
            field = edit;
        }
        field->installEventFilter(this);
        field->setFixedWidth(70);
        QString caption = qs(orders::fieldCaption(f, m_category));
        auto* label = new QLabel(caption, box);
        m_defaultLabels[at(f)] = label;
        auto* cell = new QVBoxLayout;
        cell->addWidget(label);
        cell->addWidget(field);
        grid->addLayout(cell, place.row, place.column, Qt::AlignBottom);
    }
    layout->addWidget(box);
    auto* choice = new QHBoxLayout;
    m_previous = named(new QRadioButton(QStringLiteral("前回値使用"), page), "TRB1");
    m_defaults = named(new QRadioButton(QStringLiteral("基本値使用"), page), "TRB2");
    choice->addWidget(m_previous);
    choice->addWidget(m_defaults);
    choice->addStretch();
    layout->addLayout(choice);
    layout->addStretch();
}

void TMForm301::applyMode() {
    const auto& part = m_project.part(m_category, m_partIndex);
    auto ctx = context();

    // Both combos get the same codes; without a joint table, an empty one is used.
    const auto choices = orders::jointChoices(
        part, ctx.isBsCorner(), m_services.joints ? *m_services.joints : orders::JointTable{});
    for (const auto& code : choices) {
        m_joint->addItem(fromCp932(code));
        m_defaultJoint->addItem(fromCp932(code));
    }
    // Cleared after filling, because adding the first item to an empty combo shows it; this way no
    // code is preselected.
    m_joint->setEditText({});
    m_defaultJoint->setEditText({});

    for (int i = 0; i < orders::kSizeFieldCount; ++i) {
        const bool mandatory = orders::isMandatory(orders::fieldAt(i), ctx);
        for (QLabel* label : {m_labels[static_cast<std::size_t>(i)],
                              m_defaultLabels[static_cast<std::size_t>(i)]}) {
            QPalette palette = label->palette();
            // Labels of fields that are not mandatory keep their palette; applyMode runs only from
            // the constructor, so there is no earlier colour to undo.
            if (mandatory)
                palette.setColor(QPalette::WindowText, kMandatory);
            label->setPalette(palette);
        }
    }
    m_topBoard->setEnabled(orders::topBoardAvailable(part));

    const bool isNew = m_mode == kNewMode;
    setWindowTitle(isNew ? QStringLiteral("データ 入力") : QStringLiteral("データ 修正"));
    m_ok->setText(isNew ? QStringLiteral("登録") : QStringLiteral("OK"));
    m_cancel->setText(isNew ? QStringLiteral("完了") : QStringLiteral("キャンセル"));
    m_back->setVisible(!isNew);
    m_next->setVisible(!isNew);
    m_checkAll->setVisible(!isNew);
    // The choice between previous and default values is offered only for new rows.
    m_previous->setEnabled(isNew);
    m_defaults->setEnabled(isNew);
    if (isNew) {
        // When neither is chosen, previous values are used.
        if (!m_previous->isChecked() && !m_defaults->isChecked())
            m_previous->setChecked(true);
        // A new row is numbered after the last record; e.g. 7 records give No 8.
        m_no->setText(QString::number(m_list.sizeList().count() + 1));
        m_marking->setText(fromCp932(orders::markingLabel(part, m_list.sizeList().count())));
    } else {
        loadRow(m_index);
    }
    refreshJointPicture();
    refreshBackNext();
    m_pages->setCurrentIndex(0);
    focusField(SizeField::Width);
}

QWidget* TMForm301::fieldWidget(SizeField f) const {
    if (f == SizeField::Joint)
        return m_joint;
    return m_edits[at(f)];
}

QString TMForm301::textOf(SizeField f) const {
    // For the editable combo, currentText is the typed text, whether or not it is in the list.
    return f == SizeField::Joint ? m_joint->currentText() : m_edits[at(f)]->text();
}

void TMForm301::setText(SizeField f, const QString& text) {
    // Unchanged text is not set again, which keeps the cursor and selection and avoids another
    // editTextChanged and picture reload for the joint.
    if (textOf(f) == text)
        return;
    if (f == SizeField::Joint)
        m_joint->setEditText(text);
    else
        m_edits[at(f)]->setText(text);
}

orders::SizeEntry TMForm301::gather() const {
    orders::SizeEntry e;
    for (int i = 0; i < orders::kSizeFieldCount; ++i)
        e[orders::fieldAt(i)] = toCp932(textOf(orders::fieldAt(i)));
    e.topBoard = m_topBoard->isChecked();
    return e;
}

void TMForm301::showEntry(const orders::SizeEntry& e) {
    for (int i = 0; i < orders::kSizeFieldCount; ++i)
        setText(orders::fieldAt(i), fromCp932(e[orders::fieldAt(i)]));
    m_topBoard->setChecked(e.topBoard);
}

void TMForm301::focusField(SizeField f) {
    // The fields are on the first page, so that page is selected before focusing; selecting all
    // lets typing replace the value.
    m_pages->setCurrentIndex(0);
    QWidget* w = fieldWidget(f);
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else
        m_joint->lineEdit()->selectAll();
}

orders::SizePartContext TMForm301::context() {
    const orders::SizeList& list = m_list.sizeList();
    // The first stored row goes into the context when there is one. skipFlag carries m_skip, set
    // by Check all, and placeCursor lets the checks in orders move the focus.
    auto ctx =
        orders::sizePartContext(m_project, m_category, m_partIndex, m_services.joints.get(),
                                m_services.bayWindow, list.count() > 0 ? &list.row(0) : nullptr);
    ctx.skipFlag = m_skip;
    ctx.placeCursor = [this](SizeField f) { focusField(f); };
    return ctx;
}

void TMForm301::loadRow(int index) {
    // m_index is set first because refreshMarkingLabel and refreshBackNext read it.
    m_index = index;
    const auto& record = m_list.sizeList().row(index);
    showEntry(orders::entryOfRecord(record));
    m_no->setText(QString::number(index + 1));
    refreshMarkingLabel();
    refreshJointPicture();
    refreshBackNext();
}

bool TMForm301::registerRow() {
    orders::SizeEntry e = gather();
    auto ctx = context();
    // registerSizeRow may change e, which is shown even on failure so that the user sees the
    // adjusted values.
    auto failure = orders::registerSizeRow(m_list.sizeList(), m_index, e, ctx, m_services.prompter);
    showEntry(e);
    if (failure) {
        focusField(failure->focus);
        // When the check has already asked the user, its message is not shown a second time.
        if (!failure->asked)
            m_services.prompter.ask(failure->kind, base::Buttons::Ok, failure->message);
        return false;
    }
    // The list window refills its grid before the entry moves on.
    m_list.rowStored(m_index);
    if (m_mode != kNewMode)
        return true;

    const int count = m_list.sizeList().count();
    // Advances only while below the last allowed index; at kMaxSizeRowsPerPart − 1 the index stays
    // and the fields are not prefilled.
    if (m_index < project::kMaxSizeRowsPerPart - 1) {
        m_index = orders::nextNewRowIndex(m_index);
        putDefaults();
        m_list.showRow(m_index);
    }
    // count is read after storing, so the first registration reports 1.
    m_status->showMessage(QString::number(count) + QStringLiteral("件目の登録が完了しました"));
    m_no->setText(QString::number(m_index + 1));
    m_marking->setText(fromCp932(
        orders::markingLabel(m_project.part(m_category, m_partIndex), m_list.sizeList().count())));
    focusField(SizeField::Width);
    return true;
}

void TMForm301::putDefaults() {
    // Default values replace every field; with previous values the fields keep what was just
    // registered, and only Count goes back to 1.
    if (m_defaults->isChecked()) {
        for (int i = 0; i < orders::kSizeFieldCount; ++i) {
            const SizeField f = orders::fieldAt(i);
            setText(f, f == SizeField::Joint ? m_defaultJoint->currentText()
                                             : m_defaultEdits[at(f)]->text());
        }
    } else {
        setText(SizeField::Count, QStringLiteral("1"));
    }
    // Every field turns green, unchanged ones included, to show that it was prefilled.
    paintFields(kDefaultValue);
}

void TMForm301::paintFields(const QColor& colour) {
    for (int i = 0; i < orders::kSizeFieldCount; ++i) {
        QWidget* w = fieldWidget(orders::fieldAt(i));
        // The joint's text lives in its line edit, so that widget's palette is the one changed.
        QWidget* text = w == m_joint ? m_joint->lineEdit() : w;
        QPalette palette = text->palette();
        palette.setColor(QPalette::Text, colour);
        text->setPalette(palette);
    }
}

void TMForm301::fieldsEdited() {
    // The dialog's own text colour is the normal colour that replaces the green.
    paintFields(palette().color(QPalette::Text));
    m_status->clearMessage();
}

void TMForm301::refreshJointPicture() {
    const std::string code = toCp932(m_joint->currentText());
    // Pictures are read from <program folder>/目地形状/<code>.BMP, with the code in CP932; an empty
    // code, a missing file or an unreadable image clears the picture.
    const auto file = m_services.programFolder / "目地形状" / (code + ".BMP");
    // The error_code keeps is_regular_file from throwing on a path it cannot read.
    std::error_code ec;
    QPixmap picture;
    if (!code.empty() && std::filesystem::is_regular_file(file, ec))
        picture.load(QString::fromStdString(file.string()));
    if (picture.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(picture.scaled(m_picture->size(), Qt::KeepAspectRatio));
}

void TMForm301::refreshBackNext() {
    const bool edit = m_mode == kEditMode;
    // Only edit mode steps between rows; e.g. with 5 rows, row 0 has only Next and row 4 has only
    // Back.
    m_back->setEnabled(edit && m_index > 0);
    m_next->setEnabled(edit && m_index < m_list.sizeList().count() - 1);
}

void TMForm301::refreshMarkingLabel() {
    // The label follows the row shown, with the top-board prefix of that row.
    const std::string label =
        orders::markingLabel(m_project.part(m_category, m_partIndex),
                             m_mode == kNewMode ? m_list.sizeList().count() : m_index);
    // An empty label is shown empty, without the top-board prefix.
    m_marking->setText(
        fromCp932(label.empty() ? label : orders::topBoardLabel(label, m_topBoard->isChecked())));
}

void TMForm301::leave(SizeField f) {
    orders::SizeEntry e = gather();
    // leaveField may reformat or complete the entry when the field is left, and the result is
    // shown right away.
    orders::leaveField(e, f, context());
    showEntry(e);
    if (f == SizeField::Joint)
        refreshJointPicture();
}

void TMForm301::enterOn(SizeField f) {
    // The joint code is upper-cased before it is checked; e.g. "ab" becomes "AB".
    if (f == SizeField::Joint)
        m_joint->setEditText(m_joint->currentText().toUpper());
    // Leaving twice (here and on losing the focus) changes nothing more.
    leave(f);
    // When nextOnEnter gives no field, the focus goes to OK, where the next Enter clicks it.
    if (const auto target = orders::nextOnEnter(f, context()))
        focusField(*target);
    else
        m_ok->setFocus(Qt::OtherFocusReason);
}

void TMForm301::enterOnDefault(int index) {
    // With default values chosen, Enter on any defaults field copies all the defaults to the entry
    // page at once, without the green colour.
    if (m_defaults->isChecked()) {
        for (int i = 0; i < orders::kSizeFieldCount; ++i) {
            const SizeField f = orders::fieldAt(i);
            setText(f, f == SizeField::Joint ? m_defaultJoint->currentText()
                                             : m_defaultEdits[at(f)]->text());
        }
    }
    // Focus moves to the next defaults field in field order, wrapping from the last field back to
    // the first.
    const SizeField nextField = orders::fieldAt((index + 1) % orders::kSizeFieldCount);
    QWidget* w = nextField == SizeField::Joint ? static_cast<QWidget*>(m_defaultJoint)
                                               : m_defaultEdits[at(nextField)];
    w->setFocus(Qt::OtherFocusReason);
}

bool TMForm301::fieldOf(QObject* watched, SizeField& f) const {
    // Only entry-page widgets map to a field; defaultIndexOf matches the defaults page.
    if (watched == m_joint || watched == m_joint->lineEdit()) {
        f = SizeField::Joint;
        return true;
    }
    for (int i = 0; i < orders::kSizeFieldCount; ++i) {
        if (watched == m_edits[static_cast<std::size_t>(i)]) {
            f = orders::fieldAt(i);
            return true;
        }
    }
    return false;
}

int TMForm301::defaultIndexOf(QObject* watched) const {
    if (watched == m_defaultJoint || watched == m_defaultJoint->lineEdit())
        return orders::indexOf(SizeField::Joint);
    for (int i = 0; i < orders::kSizeFieldCount; ++i)
        if (watched == m_defaultEdits[static_cast<std::size_t>(i)])
            return i;
    // −1 means the widget is not a defaults field.
    return -1;
}

bool TMForm301::eventFilter(QObject* watched, QEvent* event) {
    SizeField f{};
    const bool isField = fieldOf(watched, f);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // PageUp and PageDown are consumed on every filtered widget, before Enter is handled.
        if (stepByPageKey(key))
            return true;
        if (isEnter(key)) {
            if (watched == m_ok) {
                m_ok->click();
                return true;
            }
            if (isField) {
                enterOn(f);
                return true;
            }
            if (int index = defaultIndexOf(watched); index >= 0) {
                enterOnDefault(index);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && isField && watched != m_joint->lineEdit()) {
        // The joint is left on the combo's own FocusOut; its line edit is filtered only for keys,
        // so the joint is not left twice.
        leave(f);
    } else if (event->type() == QEvent::FocusIn && isField && f == SizeField::AnchorReference) {
        // For the four product codes listed below, the anchor reference is set to 90 each time it
        // gains focus, replacing what it held.
        const std::string& code = m_project.part(m_category, m_partIndex).productCode;
        if (code == "0361" || code == "0362" || code == "0363" || code == "0364")
            setText(f, QStringLiteral("90"));
    }
    return QDialog::eventFilter(watched, event);
}

bool TMForm301::stepByPageKey(const QKeyEvent* key) {
    if (key->key() != Qt::Key_PageUp && key->key() != Qt::Key_PageDown)
        return false;
    QPushButton* button = key->key() == Qt::Key_PageUp ? m_back : m_next;
    // The key is consumed even when the button is hidden (new mode) or disabled, so it has no
    // other effect.
    if (button->isVisible() && button->isEnabled())
        button->click();
    return true;
}

void TMForm301::keyPressEvent(QKeyEvent* event) {
    // Handles PageUp and PageDown that reach the dialog itself rather than a filtered widget.
    if (!stepByPageKey(event))
        QDialog::keyPressEvent(event);
}

void TMForm301::ok() {
    // A plain OK runs every check; in new mode the window stays open for the next row.
    m_skip = false;
    if (registerRow() && m_mode == kEditMode)
        accept();
}

void TMForm301::back() {
    // The shown row is registered first, and on failure the window stays on it; row 0 is stored
    // but has no row before it.
    if (!registerRow() || m_index == 0)
        return;
    loadRow(m_index - 1);
    m_list.showRow(m_index);
}

void TMForm301::next() {
    // The shown row is registered first; the last row is stored but has no row after it.
    if (!registerRow() || m_index + 1 >= m_list.sizeList().count())
        return;
    loadRow(m_index + 1);
    m_list.showRow(m_index);
}

void TMForm301::checkAll() {
    // Runs with the skip flag: it registers the shown row and then every row from the first, and
    // stops at the first failure, leaving that row shown with the focus on the failing field. The
    // flag stays set until ok clears it.
    m_skip = true;
    if (!registerRow())
        return;
    const int count = m_list.sizeList().count();
    for (int i = 0; i < count; ++i) {
        loadRow(i);
        m_list.showRow(i);
        if (!registerRow())
            return;
    }
}

void TMForm301::topBoardClicked(bool checked) {
    orders::SizeEntry e = gather();
    // setTopBoard may change the entry's fields; the marking label's prefix then follows the new
    // state.
    orders::setTopBoard(e, checked);
    showEntry(e);
    m_marking->setText(fromCp932(orders::topBoardLabel(toCp932(m_marking->text()), checked)));
}

} // namespace tavel::ui
