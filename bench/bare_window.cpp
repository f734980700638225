// The yardstick of the start-up benchmark: the barest Qt program with a
// window of the main window's kind, a text field filling a main window.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.resize(591, 510);
    window.show();
    return app.exec();
}
