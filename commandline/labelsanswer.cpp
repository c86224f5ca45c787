#include "commandline/labelsanswer.h"

#include "colourcode/format.h"
#include "labels/labelsheet.h"
#include "language/language.h"
#include "report/combinations.h"

#include <QGuiApplication>

#include <cstdio>

using namespace Language;

namespace CommandLine {

Outcome writeLabels(const LabelsJob &job)
{
    const Labels::Sheet sheet = Labels::sheetNamed(job.sheet).value_or(Labels::Sheet::A4_3x7);
    QList<Labels::Label> labels;
    QStringList withoutBands;
    labels.reserve(job.values.size());
    for (const ColourCode::Resistance &value : job.values) {
        labels << Labels::labelFor(value, job.digitCount, job.toleranceEntry);
        if (!labels.back().noBands.isEmpty())
            withoutBands << labels.back().valueText;
    }
    const QString error = Labels::savePdf(job.pdf, sheet, labels, job.title);
    if (!error.isEmpty())
        return failed(clLabelsWriteFailed.arg(job.pdf, error));
    QString out = clLabelsWritten.arg(
                      job.pdf, Report::labelsCount(int(labels.size()),
                                                   Labels::pageCount(sheet, int(labels.size())))) +
                  u'\n';
    if (!withoutBands.isEmpty())
        out += clLabelsWithoutBands.arg(withoutBands.join(ColourCode::PartSeparator)) + u'\n';
    return {0, out, QString()};
}

int labelsMain(int argc, char *argv[])
{
    // Fonts and the PDF writer need a Qt GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing but the program's own line on standard error: Qt's notes on the platform (no
    // runtime folder, no screen) say nothing about the sheet.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QGuiApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return writeOutcome(run(arguments, nullptr, writeLabels));
}

} // namespace CommandLine
