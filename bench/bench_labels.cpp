// Labels to PDF: 1,000 labels (E96 from 1 Ohm up, four-band parts where they can be, on A4 3 x 7)
// written to a file, and the size of the 61 labels of E12 from 10 Ohm to 1 Mega Ohm. Medians of
// five runs; Qt GUI on the offscreen platform, as the command line uses it.
#include "colourcode/valuelist.h"
#include "labels/labelsheet.h"
#include "language/language.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace ColourCode;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    Language::Change2uk();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));

    QList<Resistance> values = seriesBetween(Series::E96, resistance(1, 0), resistance(1, 9));
    values = values.mid(0, 1000);
    QList<double> seconds;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        QList<Labels::Label> labels;
        for (const Resistance &value : values)
            labels << Labels::labelFor(value, 3, 0);
        const QString error = Labels::savePdf(pdf, Labels::Sheet::A4_3x7, labels, "bench");
        seconds << timer.nsecsElapsed() / 1e9;
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("1000 labels to PDF: median %.2f s (%.0f kB)\n", seconds[2],
                QFileInfo(pdf).size() / 1024.0);

    QList<Labels::Label> kit;
    for (const Resistance &value : seriesBetween(Series::E12, resistance(10, 0), resistance(1, 6)))
        kit << Labels::labelFor(value, 2, 6);
    Labels::savePdf(pdf, Labels::Sheet::A4_3x7, kit, "kit");
    std::printf("61 labels of E12, 10 Ohm to 1 Mega Ohm: %.0f kB\n",
                QFileInfo(pdf).size() / 1024.0);
    return 0;
}
