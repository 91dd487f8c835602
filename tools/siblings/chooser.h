// The small chooser the stand-ins show: a list of rows with a search field, OK and キャンセル.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace siblings {

struct ChooserContent {
    QString objectName; // of the dialog, so that tests and people find it
    QString title;
    QStringList headers;
    std::vector<QStringList> rows;
    QString search;         // the search field's text at the start
    bool searchable = true; // a short list goes without the search field
    int preselected = -1;   // row chosen at the start
    // An extra widget under the list (made with the dialog as parent), and what it learns of
    // the row chosen.
    std::function<QWidget*(QWidget* parent)> extra;
    std::function<void(int row)> rowChosen;
};

// Shows the chooser modally over the active window; the chosen row, or nothing on Cancel.
// Rows whose texts do not contain the search text (ignoring "-" and blanks) are hidden.
std::optional<int> choose(const ChooserContent& content);

} // namespace siblings
