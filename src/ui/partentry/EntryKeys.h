// What the three part entry windows share: the keyboard of their fields (Enter moves on, "*"
// jumps back, entering and leaving run the rules), the deferred message of a refused field,
// the masked date and time edits, and the calendar and dialog buttons.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/prompter.h"
#include "partentry/entry_fields.h"
#include "project/master_db.h"

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavel::ui {

// The fields of a window by number (the window's field enum). Widgets of one field (a list and
// its edit part) share the number.
class EntryKeys : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void(int field)> entered;
        std::function<void(int field)> left;
        std::function<void(int field)> enterPressed;
        // "*" typed as the first character: true when the field jumps back.
        std::function<bool(int field)> star;
        // A mouse click into the field.
        std::function<void(int field)> clicked;
    };

    explicit EntryKeys(QObject* parent, Handlers handlers);

    void add(QWidget* widget, int field);
    // A line edit or list of a field, named as its component.
    QLineEdit* addEdit(int field, std::string_view name, int maxLength);
    QComboBox* addList(int field, std::string_view name, bool editable);
    QWidget* widgetOf(int field) const { return m_widgets.value(field); }
    std::optional<int> fieldOf(const QObject* object) const;

    // Moves the focus to the field's widget and selects its text; the OK button's field number
    // focuses the OK button.
    void focus(int field);
    void setOkButton(QWidget* ok, int okField);
    // What a rule asks for: a message with a field refuses the field (see refuse), a message
    // alone is shown, a field other than `from` gets the focus.
    void follow(const std::optional<partentry::EntryMessage>& message,
                std::optional<int> focusField, std::optional<int> from, base::Prompter& prompter);
    // "*" in a field with a target: the field is cleared and the target gets the focus.
    bool jumpBack(int field, std::optional<int> target);
    // Tab goes through the fields in this order, then to the OK button.
    void chainTabs(const std::vector<int>& fields);
    // The fields 0..last of a window whose Enter order is its enum's order.
    static std::vector<int> firstFields(int last);
    // A refused field: the message waits until the focus change is over, then the focus goes
    // back into the field. A later call replaces an earlier one.
    void refuse(const partentry::EntryMessage& message, int field, base::Prompter& prompter);
    // Shows a waiting refusal (buttons call it first); true when there was one.
    bool showPending();
    // While rules rewrite the widgets, their focus events are not the user's.
    void setQuiet(bool quiet) { m_quiet = quiet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers m_handlers;
    QHash<int, QWidget*> m_widgets;
    QPointer<QWidget> m_ok;
    int m_okField = -1;
    QHash<const QObject*, int> m_fieldOf;
    struct Pending {
        partentry::EntryMessage message;
        int field;
        base::Prompter* prompter;
    };
    std::optional<Pending> m_pending;
    bool m_quiet = false;
};

// The text of a field widget (a line edit, or the edit text of a list) as CP932, and back.
std::string fieldText(QWidget* widget);
void setFieldText(QWidget* widget, const std::string& cp932);

// The masked date edit ("!99/99/00;0;_"): yymmdd digits without the slashes, and back.
void makeDateEdit(QLineEdit* edit);
std::string dateDigits(const QLineEdit* edit);
void setDateDigits(QLineEdit* edit, const std::string& digits);
// The masked time edit ("!90:00;1;_"): "hh:mm" with blanks where nothing is typed.
void makeTimeEdit(QLineEdit* edit);
std::string timeText(const QLineEdit* edit);
// The masked load edits ("!9999;1;_").
void makeLoadEdit(QLineEdit* edit);

// Help lines above the fields: the lines of the field in focus, the others emptied.
void showHelpLines(const std::vector<QLabel*>& labels, std::string_view componentName);

// The calendars of the sibling libraries on a yymmdd date (CP932 digits): Netlink
// "SelectDay"(date, factory number) for panel parts, Postool "SelectDay"(date) for the others.
// Nothing when the library or its function is missing (the date then stays as it is).
std::optional<std::string> netlinkSelectDay(base::Prompter& prompter,
                                            const std::filesystem::path& programDir,
                                            const std::string& date, int factoryNumber);
std::optional<std::string> postoolSelectDay(base::Prompter& prompter,
                                            const std::filesystem::path& programDir,
                                            const std::string& date);

QLabel* captionLabel(const char* utf8);
QAbstractButton* pushButton(const char* name, const QString& caption);

// The number of a field of a window's field enum, for EntryKeys.
template <typename Field> std::optional<int> fieldNumber(std::optional<Field> field) {
    return field ? std::optional<int>(static_cast<int>(*field)) : std::nullopt;
}

// A text field of an entry and the widget that shows it.
template <typename Fields> struct TextBinding {
    QWidget* widget;
    std::string Fields::*text;
};
template <typename Fields>
void pullTexts(const std::vector<TextBinding<Fields>>& bindings, Fields& fields) {
    for (const TextBinding<Fields>& b : bindings)
        fields.*b.text = fieldText(b.widget);
}
template <typename Fields>
void pushTexts(const std::vector<TextBinding<Fields>>& bindings, const Fields& fields) {
    for (const TextBinding<Fields>& b : bindings)
        setFieldText(b.widget, fields.*b.text);
}

// Layout pieces of the entry windows: the help lines (Help1L, …) in a frame, the truck kind
// group "車種" (ﾋﾗ / ﾎｺ), a field with its "おやじ" button, and OK (Bok) / ｷｬﾝｾﾙ (Bcan).
std::vector<QLabel*> addHelpPanel(QBoxLayout* layout, int lines);
QGroupBox* truckKindGroup(QRadioButton*& flat, QRadioButton*& other);
partentry::TruckKind truckKindOf(const QRadioButton* other);
void showTruckKind(QRadioButton* flat, QRadioButton* other, partentry::TruckKind kind);
QHBoxLayout* withButton(QWidget* field, const char* buttonName);
QPushButton* addOkCancel(QBoxLayout* layout);
// Connects the button named `name` among the window's children.
void onClick(QWidget* window, const char* name, std::function<void()> handler);
// The product names and codes of the two product lists.
void fillProductLists(QComboBox* names, QComboBox* codes,
                      const std::vector<project::Product>& products);
// The time dialog on a time edit; true when a time was taken.
bool chooseTime(QLineEdit* time, QWidget* parent);

} // namespace tavel::ui
