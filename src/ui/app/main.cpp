// Tavel: entry point of the program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("材料注文書作成"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
