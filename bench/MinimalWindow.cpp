// The least a Qt Widgets program does to show a window: what the input
// window's start-up is measured against (bench/window-start-up).

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
