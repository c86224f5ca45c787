#include "colourcode/widestlines.h"

#include "colourcode/eseries.h"
#include "colourcode/format.h"

#include <algorithm>

namespace ColourCode {

WidestLines widestLines(const std::function<int(const QString &)> &width, QChar widestDigit,
                        const QList<Captions> &languages)
{
    auto widest = [&](const QStringList &texts) {
        return *std::max_element(
            texts.begin(), texts.end(),
            [&](const QString &a, const QString &b) { return width(a) < width(b); });
    };
    auto digits = [&widestDigit](int count) {
        return QString(count, widestDigit);
    };

    WidestLines lines;
    QStringList units;
    for (const Range range : {LowerThanKilo, Kilo, Mega, Giga})
        units << unitText(range).toString();
    const QString unit = widest(units);
    // A value has three digits, a comma after one or two digits, or is exactly 1000 Mega Ohm.
    lines.value =
        widest({digits(3) + unit, digits(1) + u',' + digits(2) + unit,
                digits(2) + u',' + digits(1) + unit, valueText(quint64(1000000000) * 100)});
    QStringList tolerances, coefficients;
    for (int i = 0; i < ToleranceEntries; ++i)
        tolerances << tolerance(i).toString();
    const QString widestTolerance = widest(tolerances);
    lines.tolerance = ToleranceLabel.mid(1).toString() + widestTolerance;
    for (const Captions &captions : languages)
        for (int i = 0; i < CoefficientEntries; ++i)
            coefficients << captions.coefficient.toString() + u' ' +
                                temperatureCoefficient(i).toString();
    lines.coefficient = widest(coefficients);

    // The hint: series, then either range and reversed reading (five and six bands) or the
    // two-digit reading and the series of the three digits (four bands). A range's ends have at
    // most eight digits and a comma.
    const QString separator = PartSeparator.toString();
    QStringList series;
    for (const Captions &captions : languages)
        series << captions.noSeries.toString();
    for (const Series each : AllSeries)
        series << seriesName(each).toString();
    const QString anySeries = widest(series);
    const QString end = digits(4) + u',' + digits(4);
    const QString range = end + RangeDash.toString() + end + unit;
    const QString reading = lines.value + u' ' + widestTolerance;
    for (const Captions &captions : languages) {
        const QString longHint =
            anySeries + separator + range + separator + captions.reversed.toString() + reading;
        const QString shortHint = captions.twoDigits.toString() + reading + QStringLiteral(" (") +
                                  anySeries + u')' + separator + captions.threeDigits.toString() +
                                  anySeries;
        lines.hints << (width(longHint) >= width(shortHint) ? longHint : shortHint);
    }
    return lines;
}

} // namespace ColourCode
