// Small helpers for building windows in code: widgets named by their documented component
// names and tags held as the "tag" property, as the command handlers read them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavel::ui {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template <typename W> W* tagged(W* widget, int tag) {
    widget->setProperty("tag", tag);
    return widget;
}

inline int tagOf(const QObject* object) {
    return object ? object->property("tag").toInt() : 0;
}

// A Qt input mask from the edit masks the windows document ("!99/99/00;0;_"): the leading "!"
// and the save-literals flag have no Qt form, and the two digit kinds are named the other way
// round ("0" a required digit, "9" an optional one there; "9" and "0" in Qt).
inline QString inputMaskOf(const QString& documented) {
    const QStringList parts = documented.split(QLatin1Char(';'));
    QString mask = parts.value(0);
    if (mask.startsWith(QLatin1Char('!')))
        mask.remove(0, 1);
    QString swapped;
    bool escaped = false;
    for (QChar c : mask) {
        if (!escaped && c == QLatin1Char('0'))
            c = QLatin1Char('9');
        else if (!escaped && c == QLatin1Char('9'))
            c = QLatin1Char('0');
        escaped = !escaped && c == QLatin1Char('\\');
        swapped += c;
    }
    const QString blank = parts.size() > 2 ? parts.value(2) : QStringLiteral("_");
    return swapped + QLatin1Char(';') + (blank.isEmpty() ? QStringLiteral(" ") : blank);
}

} // namespace tavel::ui
