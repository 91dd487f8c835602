/*
 * Gives the part entry windows one keyboard and focus model: each widget is registered under its
 * window's field number, and an event filter turns Enter, "*", focus changes and clicks into calls
 * of the window's handlers. A handler's verdict comes back through follow or refuse, and a
 * refusal's message is held in m_pending and shown from the event loop, after which the field gets
 * the focus back with m_quiet suppressing the extra enter and leave. The free functions convert
 * field widgets to and from CP932 text, with masked date and time edits recognised by a widget
 * property. They also wrap the sibling library calendars, and build the shared layout pieces whose
 * buttons are later found by object name.
 */
#include "partentry/EntryKeys.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

#include "config/sibling_exports.h"
#include "partentry/MUnitTim.h"
#include "partentry/entry_fields.h"
#include "platform/sibling_library.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/info_lookups.h"

namespace tavel::ui {

// Any handler may be left empty; every call site checks it before calling.
EntryKeys::EntryKeys(QObject* parent, Handlers handlers)
    : QObject(parent), m_handlers(std::move(handlers)) {}

// Both directions are recorded: m_widgets gives the field's widget, and m_fieldOf maps each
// watched object back to its field. The edit part of an editable list is mapped to the same number
// but is not put in m_widgets, so widgetOf still returns the list itself.
void EntryKeys::add(QWidget* widget, int field) {
    m_widgets.insert(field, widget);
    m_fieldOf.insert(widget, field);
    widget->installEventFilter(this);
    if (auto* list = qobject_cast<QComboBox*>(widget); list && list->lineEdit()) {
        m_fieldOf.insert(list->lineEdit(), field);
        list->lineEdit()->installEventFilter(this);
    }
}

// A maxLength of 0 or less keeps the line edit's own limit; the widget has no parent until a
// layout takes it.
QLineEdit* EntryKeys::addEdit(int field, std::string_view name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    add(edit, field);
    return edit;
}

// Editable lists use NoInsert, so typed text is never added to the list's items.
QComboBox* EntryKeys::addList(int field, std::string_view name, bool editable) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    list->setEditable(editable);
    if (editable)
        list->setInsertPolicy(QComboBox::NoInsert);
    add(list, field);
    return list;
}

std::optional<int> EntryKeys::fieldOf(const QObject* object) const {
    auto it = m_fieldOf.constFind(object);
    if (it == m_fieldOf.constEnd())
        return std::nullopt;
    return *it;
}

void EntryKeys::setOkButton(QWidget* ok, int okField) {
    m_ok = ok;
    m_okField = okField;
}

// Example: follow(nothing, 4, 3) moves the focus to field 4, follow(nothing, 3, 3) leaves it where
// it is, and a message with field 3 is deferred through refuse instead of being shown at once.
void EntryKeys::follow(const std::optional<partentry::EntryMessage>& message,
                       std::optional<int> focusField, std::optional<int> from,
                       base::Prompter& prompter) {
    if (message && focusField) {
        refuse(*message, *focusField, prompter);
        return;
    }
    if (message)
        prompter.ask(message->kind, base::Buttons::Ok, message->text);
    if (focusField && focusField != from)
        focus(*focusField);
}

// Returns false without a target, so the "*" handler can report that the key was not used and the
// character reaches the widget.
bool EntryKeys::jumpBack(int field, std::optional<int> target) {
    if (!target)
        return false;
    setFieldText(widgetOf(field), "");
    focus(*target);
    return true;
}

// A field without a widget breaks the chain: with fields {0, 1, 2} and no widget for 1, neither
// 0→1 nor 1→2 is set. The last link to OK is only made when the last field has a widget.
void EntryKeys::chainTabs(const std::vector<int>& fields) {
    QWidget* previous = nullptr;
    for (int f : fields) {
        QWidget* w = widgetOf(f);
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    if (previous && m_ok)
        QWidget::setTabOrder(previous, m_ok);
}

// Example: firstFields(3) gives {0, 1, 2, 3}; a negative last gives an empty list.
std::vector<int> EntryKeys::firstFields(int last) {
    std::vector<int> fields;
    for (int f = 0; f <= last; ++f)
        fields.push_back(f);
    return fields;
}

// The OK field is tested first, and m_ok is a QPointer, so a deleted OK button falls through to
// the widget lookup. Selecting the whole text lets typing replace the old value.
void EntryKeys::focus(int field) {
    if (field == m_okField && m_ok) {
        m_ok->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* w = widgetOf(field);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(w); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

// The message is not shown inside the focus event that led to it, but on the next event loop pass.
// When a second refusal comes before that pass, it overwrites the first; both timers fire, and the
// second finds nothing waiting.
void EntryKeys::refuse(const partentry::EntryMessage& message, int field,
                       base::Prompter& prompter) {
    m_pending = Pending{message, field, &prompter};
    QTimer::singleShot(0, this, [this] { showPending(); });
}

// The waiting refusal is copied and cleared before the message box runs its own event loop, so a
// timer or button reaching showPending meanwhile finds nothing and the message appears once.
bool EntryKeys::showPending() {
    if (!m_pending)
        return false;
    Pending p = *m_pending;
    m_pending.reset();
    p.prompter->ask(p.message.kind, base::Buttons::Ok, p.message.text);
    // Going back is no leaving of the field the focus had moved on to.
    m_quiet = true;
    focus(p.field);
    m_quiet = false;
    return true;
}

// Objects that were never added are passed on untouched; of the handled events, only Enter and an
// accepted "*" are consumed.
bool EntryKeys::eventFilter(QObject* watched, QEvent* event) {
    const auto field = fieldOf(watched);
    if (!field)
        return QObject::eventFilter(watched, event);
    // An editable list and its edit part are one field: its focus changes count once.
    const bool mainWidget = m_widgets.value(*field) == watched;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // While an editable or plain list has its popup open, Enter is left to the popup to pick
        // an item. Otherwise the key is always consumed, even with no enterPressed handler.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (auto* list = qobject_cast<QComboBox*>(m_widgets.value(*field));
                list && list->view()->isVisible())
                break;
            if (m_handlers.enterPressed)
                m_handlers.enterPressed(*field);
            return true;
        }
        // The handler decides whether "*" jumps back; when it returns false, the character is
        // typed normally.
        if (key->text() == QStringLiteral("*") && m_handlers.star && m_handlers.star(*field))
            return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows, message boxes and opening lists do not enter or leave a field.
        if (!mainWidget || m_quiet || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason)
            break;
        if (event->type() == QEvent::FocusIn) {
            if (m_handlers.entered)
                m_handlers.entered(*field);
        } else if (m_handlers.left) {
            m_handlers.left(*field);
        }
        break;
    }
    // The click handler runs on a later event loop pass, after the press itself and any focus
    // change it causes; presses on a list's edit part count as clicks on the field.
    case QEvent::MouseButtonPress:
        if (m_handlers.clicked)
            QTimer::singleShot(0, this, [this, f = *field] { m_handlers.clicked(f); });
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// --- Texts -------------------------------------------------------------------------------------

namespace {

// Dynamic property name that marks date and time edits; fieldText and setFieldText choose their
// conversion from its value.
const char* const kTextKind = "entryTextKind";

QString textKindOf(const QWidget* widget) {
    return widget->property(kTextKind).toString();
}

} // namespace

// A widget that is neither a line edit nor a list yields an empty string.
std::string fieldText(QWidget* widget) {
    if (textKindOf(widget) == QStringLiteral("date"))
        return dateDigits(static_cast<QLineEdit*>(widget));
    if (textKindOf(widget) == QStringLiteral("time"))
        return timeText(static_cast<QLineEdit*>(widget));
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return toCp932(edit->text());
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return toCp932(list->currentText());
    return {};
}

// Text is only set when it differs, so an unchanged value does not move the cursor or emit a
// change. For a fixed list, text that is not among its items gives index -1 and clears the
// selection.
void setFieldText(QWidget* widget, const std::string& cp932) {
    if (textKindOf(widget) == QStringLiteral("date")) {
        setDateDigits(static_cast<QLineEdit*>(widget), cp932);
        return;
    }
    if (textKindOf(widget) == QStringLiteral("time")) {
        if (timeText(static_cast<QLineEdit*>(widget)) != cp932)
            static_cast<QLineEdit*>(widget)->setText(fromCp932(cp932));
        return;
    }
    const QString text = fromCp932(cp932);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        if (list->isEditable()) {
            if (list->currentText() != text)
                list->setEditText(text);
        } else {
            list->setCurrentIndex(list->findText(text));
        }
    }
}

void makeDateEdit(QLineEdit* edit) {
    edit->setInputMask(inputMaskOf(QStringLiteral("!99/99/00;0;_")));
    edit->setProperty(kTextKind, QStringLiteral("date"));
}

// Slashes are dropped, mask blanks become spaces, and the outer spaces are trimmed. Example: a
// display of "24/05/__" gives "2405", and "24/05/01" gives "240501".
std::string dateDigits(const QLineEdit* edit) {
    QString digits;
    for (QChar c : edit->displayText())
        if (c != QLatin1Char('/'))
            digits += c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    return toCp932(digits.trimmed());
}

// The digits are padded or cut to six characters and split into three pairs. Example: "2405" shows
// as "24/05/  ", and "24050199" is cut to "240501".
void setDateDigits(QLineEdit* edit, const std::string& digits) {
    QString d = fromCp932(digits).leftJustified(6, QLatin1Char(' '), true);
    const QString shown =
        d.mid(0, 2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 2);
    if (dateDigits(edit) != digits)
        edit->setText(shown);
}

void makeTimeEdit(QLineEdit* edit) {
    edit->setInputMask(inputMaskOf(QStringLiteral("!90:00;1;_")));
    edit->setProperty(kTextKind, QStringLiteral("time"));
}

// Unlike dates, the time keeps its colon and its blanks: "1_:3_" becomes "1 :3 ".
std::string timeText(const QLineEdit* edit) {
    QString t = edit->displayText();
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return toCp932(t);
}

void makeLoadEdit(QLineEdit* edit) {
    edit->setInputMask(inputMaskOf(QStringLiteral("!9999;1;_")));
}

// Lines beyond the number of labels are dropped, and labels beyond the number of lines are
// emptied.
void showHelpLines(const std::vector<QLabel*>& labels, std::string_view componentName) {
    const std::vector<std::string> lines = partentry::helpLinesOf(componentName);
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(i < lines.size() ? QString::fromStdString(lines[i]) : QString());
}

// --- Calendars ---------------------------------------------------------------------------------

namespace {

// The buffer's date, or nothing when the library left it empty.
std::optional<std::string> chosenDate(char* buffer, std::size_t size) {
    // The last byte is forced to a terminator in case the library filled the whole buffer; text
    // that is blank after trimming counts as no choice.
    buffer[size - 1] = '\0';
    std::string chosen(buffer);
    if (partentry::trimmed(chosen).empty())
        return std::nullopt;
    return chosen;
}

// One byte is kept for the terminator, which memcpy copies along with the text.
void fill(char* buffer, std::size_t size, const std::string& text) {
    const std::string cut = base::cutText(text, size - 1);
    std::memcpy(buffer, cut.c_str(), cut.size() + 1);
}

} // namespace

// The library edits the zeroed, prefilled buffer in place. A missing library or function gives
// nothing without a message, and so does a blank answer.
std::optional<std::string> netlinkSelectDay(base::Prompter& prompter,
                                            const std::filesystem::path& programDir,
                                            const std::string& date, int factoryNumber) {
    char buffer[config::kNetlinkDateSize] = {};
    fill(buffer, sizeof buffer, date);
    if (!callSibling<config::NetlinkSelectDayFn>(
            prompter, programDir, "Netlink.Dll", "SelectDay",
            [&](auto* fn) { fn(buffer, factoryNumber); }, SiblingErrors::Quiet))
        return std::nullopt;
    return chosenDate(buffer, sizeof buffer);
}

// This works the same way as the Netlink calendar, but without a factory number and with the
// Postool date buffer size.
std::optional<std::string> postoolSelectDay(base::Prompter& prompter,
                                            const std::filesystem::path& programDir,
                                            const std::string& date) {
    char buffer[project::lookup::kDateSize] = {};
    fill(buffer, sizeof buffer, date);
    if (!callSibling<project::lookup::SelectDayFn>(
            prompter, programDir, "Postool.Dll", "SelectDay", [&](auto* fn) { fn(buffer); },
            SiblingErrors::Quiet))
        return std::nullopt;
    return chosenDate(buffer, sizeof buffer);
}

QLabel* captionLabel(const char* utf8) {
    return new QLabel(QString::fromUtf8(utf8));
}

// Neither default nor auto-default, so Enter in the dialog does not press these buttons.
QAbstractButton* pushButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The labels are named Help1L to HelpNL. The minimum height of one text line keeps empty lines
// from collapsing, so the panel does not resize as help text changes; zero lines gives an empty
// frame.
std::vector<QLabel*> addHelpPanel(QBoxLayout* layout, int lines) {
    auto* frame = named(new QFrame, "HelpPanel");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(frame);
    std::vector<QLabel*> labels;
    for (int i = 1; i <= lines; ++i) {
        auto* line = new QLabel;
        line->setObjectName(QStringLiteral("Help%1L").arg(i));
        line->setMinimumHeight(line->fontMetrics().height());
        frameLayout->addWidget(line);
        labels.push_back(line);
    }
    layout->addWidget(frame);
    return labels;
}

// Both radio buttons are placed in the same group box, which makes them exclusive; the caller
// receives them through the reference parameters.
QGroupBox* truckKindGroup(QRadioButton*& flat, QRadioButton*& other) {
    auto* group = named(new QGroupBox(QStringLiteral("車種")), "RGSyasyu");
    auto* layout = new QHBoxLayout(group);
    flat = named(new QRadioButton(QStringLiteral("ﾋﾗ")), "RGSyasyu0");
    other = named(new QRadioButton(QStringLiteral("ﾎｺ")), "RGSyasyu1");
    layout->addWidget(flat);
    layout->addWidget(other);
    return group;
}

// Only `other` is read, so a group with neither button checked counts as Flat.
partentry::TruckKind truckKindOf(const QRadioButton* other) {
    return other->isChecked() ? partentry::TruckKind::Other : partentry::TruckKind::Flat;
}

void showTruckKind(QRadioButton* flat, QRadioButton* other, partentry::TruckKind kind) {
    (kind == partentry::TruckKind::Other ? other : flat)->setChecked(true);
}

// The button is found later through onClick by `buttonName`, since only the row is returned.
QHBoxLayout* withButton(QWidget* field, const char* buttonName) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(pushButton(buttonName, QStringLiteral("おやじ")));
    return row;
}

// OK is the default button, and ｷｬﾝｾﾙ is not; only OK is returned, and the cancel button is
// reached by its name "Bcan".
QPushButton* addOkCancel(QBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("OK")), "Bok");
    ok->setAutoDefault(true);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(pushButton("Bcan", QStringLiteral("ｷｬﾝｾﾙ")));
    layout->addLayout(buttons);
    return ok;
}

// The button is searched by object name among all descendants of `window`, and the connection uses
// `window` as its context, so it ends when the window is destroyed.
void onClick(QWidget* window, const char* name, std::function<void()> handler) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QObject::connect(button, &QAbstractButton::clicked, window, std::move(handler));
}

// Items are appended in step, so index i of `names` and index i of `codes` belong to the same
// product; existing items are kept.
void fillProductLists(QComboBox* names, QComboBox* codes,
                      const std::vector<project::Product>& products) {
    for (const project::Product& p : products) {
        names->addItem(fromCp932(p.name));
        codes->addItem(fromCp932(p.code));
    }
}

// The dialog starts from the edit's current time text, and the edit is only rewritten when the
// dialog is accepted.
bool chooseTime(QLineEdit* time, QWidget* parent) {
    TMFormTim dialog(timeText(time), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    time->setText(fromCp932(dialog.time()));
    return true;
}

} // namespace tavel::ui
