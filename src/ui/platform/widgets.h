// Small helpers for building windows in code: widgets named by their documented component
// names and tags held as the "tag" property, as the command handlers read them.
#pragma once

#include <QObject>
#include <QString>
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

} // namespace tavel::ui
