// Stand-in of the send history library Histview: HistviewV(1) lists the send log that the
// sender program keeps in the program folder ("SendLog.txt", CP932 lines).
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QVBoxLayout>

#include "config/sibling_exports.h"
#include "cp932.h"

#define SIBLING_EXPORT extern "C" __attribute__((visibility("default")))

// Only mode 1 shows anything. Any other mode, or no running QApplication, returns 0 without a
// dialog. A return of 1 means the dialog was shown and then closed.
SIBLING_EXPORT int HistviewV(int mode) {
    if (mode != 1 || !QApplication::instance())
        return 0;
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("送信履歴"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    // When TAVEL_PROGRAM_DIR is unset or empty, the executable's folder is used instead.
    QString folder = qEnvironmentVariable("TAVEL_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    QFile log(folder + QStringLiteral("/SendLog.txt"));
    if (log.open(QIODevice::ReadOnly)) {
        while (!log.atEnd()) {
            // Each line is trimmed as raw bytes before CP932 decoding, and blank lines are
            // skipped. A missing or unreadable file leaves the list empty.
            std::string line = log.readLine().trimmed().toStdString();
            if (!line.empty())
                list->addItem(QString::fromStdString(siblings::toUtf8(line)));
        }
    }
    if (list->count() == 0)
        list->addItem(QStringLiteral("送信履歴はありません。"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so only the rejected signal needs a connection.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(480, 320);
    dialog.exec();
    return 1;
}
