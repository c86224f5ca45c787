// The floor: a bare Qt Widgets window of the real window's size holding one line of text,
// ended at its first frame.
#include "bench/firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(442, 441);
    QLabel label(QStringLiteral("47 Kilo Ohm"), &window);
    label.move(8, 400);
    new QuitAtFirstFrame(&window);
    window.show();
    return app.exec();
}
