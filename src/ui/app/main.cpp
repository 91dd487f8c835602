// Tavel: entry point of the program.
#include <QApplication>

#include "app/Application.h"
#include "platform/Japanese.h"

int main(int argc, char* argv[]) {
    // preferJapaneseDates runs before the QApplication exists; installJapanese runs after it, with
    // the application.
    tavel::ui::preferJapaneseDates();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavel"));
    tavel::ui::installJapanese(app);
    tavel::ui::Application tavel;
    return tavel.run();
}
