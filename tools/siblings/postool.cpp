// Stand-in of the postal and folder tool library Postool: SetFolder lets the user choose a
// folder with the desktop's folder dialog.
#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "config/sibling_exports.h"
#include "cp932.h"

#define SIBLING_EXPORT extern "C" __attribute__((visibility("default")))

// The buffer is 300 bytes: the current folder on entry, the chosen folder ending with "/" on
// return, or an empty text when the dialog was cancelled.
SIBLING_EXPORT void SetFolder(char* folder) {
    if (!folder)
        return;
    const std::string current = siblings::toUtf8(folder);
    folder[0] = '\0';
    if (!QApplication::instance())
        return;
    QString start = QString::fromStdString(current);
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                                       QStringLiteral("フォルダの参照"), start);
    if (chosen.isEmpty())
        return;
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    siblings::copyToBuffer(siblings::toCp932(chosen.toStdString()), folder,
                           tavel::config::kSetFolderBufferSize);
}
