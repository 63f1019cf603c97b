// The yardstick of bench/startup.sh: a bare Qt Widgets window of the main window's size, built
// as Quellmaro is, so that the ratio shows what Quellmaro adds to Qt's own start-up.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(373, 469);
    window.show();
    return QApplication::exec();
}
