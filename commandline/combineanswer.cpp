/*
 * Answers a request to combine parts into a target resistance. It reads the target, the largest
 * number of parts, the range and the source of the parts, in that order, hands them to
 * ColourCode::combine and writes the ways found as numbered lines or as JSON. Each failed check
 * returns at once with its message, so the first wrong argument is the one reported. The parts
 * come either from a standard series cut to the range or, through valuesFrom, from a list in the
 * argument or in a file.
 */
#include "commandline/combineanswer.h"

#include "colourcode/combination.h"
#include "colourcode/format.h"
#include "commandline/json.h"
#include "language/language.h"
#include "report/combinations.h"
#include "report/report.h"

#include <QFile>
#include <QFileInfo>

using namespace ColourCode;
using namespace Language;

namespace CommandLine {

namespace {

// The names are part of the JSON output and are not translated, so a program reading that output
// depends on them.
QString circuitName(Circuit circuit)
{
    switch (circuit) {
    case Circuit::Single:
        return QStringLiteral("single");
    case Circuit::Series:
        return QStringLiteral("series");
    case Circuit::Parallel:
        return QStringLiteral("parallel");
    case Circuit::SeriesOfParallel:
        return QStringLiteral("series-of-parallel");
    case Circuit::ParallelOfSeries:
        return QStringLiteral("parallel-of-series");
    }
    return QString();
}

// The value a way gives as a JSON number: exact where it has a decimal of at most 20 digits,
// else 15 significant digits.
QString ohmsOf(const ExactValue &value)
{
    // 10 and 5 in parallel give 10/3, which has no finite decimal and takes the rounded path.
    if (const std::optional<Resistance> exact = exactDecimal(value))
        return plainOhms(*exact);
    return plainOhms(roundedValue(value, 15));
}

} // namespace

// A leading @ names a file; anything else is the list itself. An empty error in the result means
// success, and the values are filled only then.
ListSource valuesFrom(const QString &given)
{
    ListSource source;
    QString text = given;
    if (given.startsWith(u'@')) {
        const QString path = given.mid(1);
        QFile file(path);
        // Only a regular file, and no more of it than a list can be: a device or a pipe that
        // never ends is refused, not read without end.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            source.error = clFileUnreadable.arg(path);
            return source;
        }
        // One byte more than allowed is asked for, which tells a file of exactly the limit from a
        // longer one without reading the rest.
        const QByteArray bytes = file.read(MaxListFileBytes + 1);
        if (bytes.size() > MaxListFileBytes) {
            source.error = clListTooMany.arg(MaxListValues);
            return source;
        }
        text = QString::fromUtf8(bytes);
    }
    const ValueList list = parseValueList(text, MaxListValues);
    if (list.error != ListError::None) {
        source.error = Report::listError(list);
        return source;
    }
    source.values = list.values;
    return source;
}

Outcome combine(const QString &targetText, const QString &from, const QString &partsText,
                const QString &between, bool json)
{
    const ParsedValue target = parseValue(targetText);
    if (target.error != ParseError::None)
        return failed(Report::parseError(target));

    int maxParts = 2;
    if (!partsText.isEmpty()) {
        bool ok = false;
        maxParts = partsText.trimmed().toInt(&ok);
        if (!ok || maxParts < 1 || maxParts > 3)
            return failed(clCombinePartCount.arg(partsText));
    }

    // Read even when the parts come from a list, so a malformed --between is reported before the
    // complaint that it does not go with a list.
    const ValueRange range = parseValueRange(between.isEmpty() ? QStringLiteral("1-10M") : between);
    if (range.error != RangeError::None)
        return failed(Report::rangeError(range));

    QList<Resistance> parts;
    QString head;
    const QString source = from.isEmpty() ? QStringLiteral("E12") : from.trimmed();
    // Judged by shape, not by the known names, so that "E7" is reported as an unknown series and
    // not as a bad value. The length test must come first, because source[1] needs two characters.
    const bool looksLikeSeries = source.size() >= 2 && (source[0] == u'E' || source[0] == u'e') &&
                                 source[1].isDigit() && !source.contains(u',') &&
                                 !source.contains(u' ');
    if (looksLikeSeries) {
        const std::optional<Series> series = seriesNamed(source);
        if (!series)
            return failed(clUnknownSeries.arg(source));
        parts = seriesBetween(*series, range.low, range.high);
        head = clCombineHeadSeries
                   .arg(resistanceText(target.value), seriesName(*series).toString(),
                        resistanceText(range.low), resistanceText(range.high))
                   .arg(maxParts);
    } else {
        if (!between.isEmpty())
            return failed(clCliGoesWithCombine.arg(QStringLiteral("--between")) +
                          QStringLiteral(" --from E6|E12|E24|E48|E96|E192"));
        const ListSource list = valuesFrom(source);
        if (!list.error.isEmpty())
            return failed(list.error);
        parts = list.values;
        head = clCombineHeadList.arg(resistanceText(target.value)).arg(parts.size()).arg(maxParts);
    }

    const Combinations found = ColourCode::combine(target.value, parts, maxParts);
    if (found.error != CombineError::None)
        return failed(Report::combineError(found, target.value, maxParts));

    if (!json) {
        QString out = head + u'\n';
        for (qsizetype i = 0; i < found.best.size(); ++i)
            out += QStringLiteral("%1. ").arg(i + 1) + Report::combination(found.best[i]) + u'\n';
        return {0, out, QString()};
    }
    QStringList ways;
    for (const Combination &way : found.best) {
        Json::Object object;
        QStringList numbers;
        for (const Resistance &part : way.parts)
            numbers << plainOhms(part);
        // plainOhms writes a point with a digit before it, as in 0.47, which JSON takes as a
        // number without quotes.
        object.add("parts", u'[' + numbers.join(QStringLiteral(", ")) + u']');
        object.add("circuit", Json::string(circuitName(way.circuit)));
        object.add("ohms", Json::number(ohmsOf(way.value)));
        object.add("fraction", Json::string(fractionText(way.value)));
        // A small error may come out as 1e-05, which is also a JSON number. QString::number does
        // not follow the locale, so the decimal mark stays a point.
        object.add("error",
                   Json::number(way.sign == 0 ? QStringLiteral("0.0")
                                              : QString::number(way.relativeError, 'g', 12)));
        ways << object.text();
    }
    Json::Object answer;
    answer.add("target", Json::number(plainOhms(target.value)));
    answer.add("combinations", u'[' + ways.join(QStringLiteral(", ")) + u']');
    return {0, answer.text() + u'\n', QString()};
}

} // namespace CommandLine
