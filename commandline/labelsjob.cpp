/*
 * Turns the option texts of a labels request into a LabelsJob, or into the failed Outcome of the
 * first check that does not hold. The options are settled before the values, because the number of
 * digit bands decides which values can be shown. Values come from a series range or a list, and
 * both kinds then pass the same band check.
 */
#include "commandline/labelsjob.h"

#include "colourcode/format.h"
#include "colourcode/valuelist.h"
#include "commandline/combineanswer.h"
#include "language/language.h"
#include "report/combinations.h"
#include "report/report.h"

#include <QFileInfo>

using namespace ColourCode;
using namespace Language;

namespace CommandLine {

std::variant<LabelsJob, Outcome> labelsJob(const QString &list, const QString &pdf,
                                           const QString &sheet, const QString &part,
                                           const QString &tolerance)
{
    LabelsJob job;
    if (pdf.isEmpty())
        return failed(clLabelsNoPdf);
    job.pdf = pdf;
    // Only the last suffix is dropped: "out/e12.new.pdf" gives the title "e12.new".
    job.title = QFileInfo(pdf).completeBaseName();
    job.sheet = sheet.isEmpty() ? QStringLiteral("a4-3x7") : sheet.trimmed().toLower();
    // These names must match the table in labelsheet.cpp: writeLabels() quietly uses the 3x7 sheet
    // for a name it does not find there.
    if (!QStringList{"a4-3x7", "a4-3x8", "letter-3x10", "list"}.contains(job.sheet))
        return failed(clLabelsSheet.arg(sheet));
    if (!part.isEmpty() && part.trimmed() != QLatin1String("4") &&
        part.trimmed() != QLatin1String("5"))
        return failed(clLabelsPart.arg(part));
    // The digit bands alone are counted, without multiplier and tolerance, so an empty part means
    // two.
    job.digitCount = part.trimmed() == QLatin1String("5") ? 3 : 2;
    const std::optional<int> entry =
        toleranceEntryNamed(tolerance.isEmpty() ? QStringLiteral("5%") : tolerance);
    if (!entry)
        return failed(clLabelsTolerance.arg(tolerance));
    job.toleranceEntry = *entry;

    // A preset: a series name, a colon and a range.
    const QString trimmed = list.trimmed();
    // A file name after @ may hold a colon itself, so it is not taken for a preset.
    if (trimmed.contains(u':') && !trimmed.startsWith(u'@')) {
        const SeriesRange preset = parseSeriesRange(trimmed);
        if (preset.range.error != RangeError::None)
            return failed(Report::rangeError(preset.range));
        job.values = seriesBetween(preset.series, preset.range.low, preset.range.high);
        if (job.values.size() > MaxListValues)
            return failed(clListTooMany.arg(MaxListValues));
    } else {
        const ListSource source = valuesFrom(list);
        if (!source.error.isEmpty())
            return failed(source.error);
        job.values = source.values;
    }
    // Too small or too large for any part: the whole sheet is refused, naming the first.
    for (qsizetype i = 0; i < job.values.size(); ++i) {
        // The other reasons for having no bands pass here, and labelFor() later puts them on the
        // label. Positions in the message count from 1.
        const ValueBands bands = bandsForValue(job.values[i], job.digitCount);
        if (bands.reason == NoBands::TooSmall || bands.reason == NoBands::TooLarge)
            return failed(clListBadValue.arg(i + 1).arg(resistanceText(job.values[i]),
                                                        Report::noBands(bands)));
    }
    if (job.values.isEmpty())
        return failed(clListEmpty);
    return job;
}

} // namespace CommandLine
