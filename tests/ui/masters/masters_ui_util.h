// Helpers of the master data window tests: widgets by name, Japanese typed as input-method
// commits, and files in Shift-JIS.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/sjis.h"

namespace tavel::ui::test {

// Searches parent's whole subtree by object name and casts to T; a missing or differently typed
// widget ends the run through qFatal, so callers never receive null.
template <typename T> T* widget(const QObject& parent, const char* name) {
    T* w = parent.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Runs two rounds of pending events, so events posted while the first round is handled are also
// delivered before the test checks the result.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Delivers the text as one committed input-method event instead of key presses, so Japanese
// reaches the widget as finished input; focus is set before the event is sent straight to it.
inline void typeText(QWidget* w, const QString& text) {
    w->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Settles after the click, so whatever the Enter handler queued has run before the test looks at
// focus or fields.
inline void pressEnter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
    settle();
}

// Returns an empty name when nothing has focus, so comparisons fail instead of dereferencing null.
inline QString focusedName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Binary mode keeps the bytes unchanged; a file that cannot be opened yields an empty string.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes UTF-8 text as Shift-JIS.
inline void writeSjis(const std::filesystem::path& path, const std::string& utf8) {
    // Parent folders are created first; the converted bytes are written in binary mode, so no line
    // endings are translated.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << base::sj(utf8);
}

} // namespace tavel::ui::test
