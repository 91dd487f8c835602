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

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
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

    // Moves the focus to the field's widget and selects its text.
    void focus(int field);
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

} // namespace tavel::ui
