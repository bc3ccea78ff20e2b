// The yardstick of the start benchmark: a bare Qt window, shown as the program shows its main window.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    window.resize(1151, 500);
    window.show();
    return app.exec();
}
