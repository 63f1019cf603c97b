// The yardsticks of bench/startup.sh: a bare Qt Widgets window of the main window's size, built
// as Quellmaro is, so that the ratio shows what Quellmaro adds to Qt's own start-up. With
// --text it also shows one line of words, which starts the font machinery (fontconfig reads
// the system's configuration, a font is loaded and shaped) that any window with text pays for.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(373, 469);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* words = new QLabel(QStringLiteral("Масса солода, кг"), &window);
        words->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
