// The least a Qt command-line program costs: a QCoreApplication that prints one line. The
// yardstick for the processor time of "ringwise --bands ...".
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    std::fputs("220 Ohm\tTolerance +- 1%\n", stdout);
    return 0;
}
