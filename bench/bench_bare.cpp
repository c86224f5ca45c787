// The floor: a bare Qt Widgets window holding one line of text, ended at its first frame. Its
// size is the real window's, given as arguments (default 442 x 441).
#include "bench/firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(argc > 2 ? std::atoi(argv[1]) : 442, argc > 2 ? std::atoi(argv[2]) : 441);
    QLabel label(QStringLiteral("47 Kilo Ohm"), &window);
    label.move(8, 400);
    new QuitAtFirstFrame(&window);
    window.show();
    return app.exec();
}
