/*
 * Puts the outcome of a search for resistor combinations, and the errors of value lists and
 * ranges, into words for the user. combination() writes the circuit as a formula and adds the
 * value from shownValue() and the deviation from relativeError(). The error functions pick a
 * language text by error code and fill in its details; an empty string means no error.
 */
#include "report/combinations.h"

#include "colourcode/format.h"
#include "language/language.h"
#include "report/report.h"

#include <cmath>

using namespace ColourCode;
using namespace Language;

namespace Report {

namespace {

const QString Plus = QStringLiteral(" + ");
const QString Parallel = QStringLiteral(" \u2225 ");

} // namespace

Resistance shownValue(const ExactValue &value)
{
    // An exact decimal is shown in full up to 12 digits of significand; a longer one, or a value
    // without one, is rounded.
    if (const std::optional<Resistance> exact = exactDecimal(value))
        if (QString::number(exact->significand).size() <= 12)
            return *exact;
    return roundedValue(value, 4);
}

QString relativeError(const Combination &way)
{
    // The sign field decides what is exact, not the floating-point error, which could round to
    // zero for a tiny deviation.
    if (way.sign == 0)
        return clCombineExact;
    const double percent = std::abs(way.relativeError) * 100.0;
    // Two decimals, or two significant digits where those would show nothing.
    int decimals = 2;
    // 0.5 % gives 50 at two decimals and stays "0,50". 0.034567 % gives 3 there, so a third
    // decimal is added and it reads "0,035". The limit of 12 ends the loop for an error too small
    // to show.
    while (decimals < 12 && std::round(percent * std::pow(10.0, decimals)) < 10.0)
        ++decimals;
    QString number = QString::number(percent, 'f', decimals);
    number.replace(u'.', u',');
    return (way.sign < 0 ? QStringLiteral("\u2212") : QStringLiteral("+")) + number +
           QStringLiteral(" %");
}

QString combination(const Combination &way)
{
    QStringList parts;
    for (const Resistance &part : way.parts)
        parts << resistanceText(part);
    QString text;
    switch (way.circuit) {
    case Circuit::Single:
        // A single part is its own value, so no "=" and result follow.
        return parts[0] + QStringLiteral(" (") + relativeError(way) + u')';
    case Circuit::Series:
        text = parts.join(Plus);
        break;
    case Circuit::Parallel:
        text = parts.join(Parallel);
        break;
    case Circuit::SeriesOfParallel:
        // In both mixed circuits the order of the parts carries meaning: the first stands alone
        // and the other two form the bracket.
        text = parts[0] + Plus + u'(' + parts[1] + Parallel + parts[2] + u')';
        break;
    case Circuit::ParallelOfSeries:
        text = parts[0] + Parallel + u'(' + parts[1] + Plus + parts[2] + u')';
        break;
    }
    return text + QStringLiteral(" = ") + resistanceText(shownValue(way.value)) +
           QStringLiteral(" (") + relativeError(way) + u')';
}

QString combineError(const Combinations &found, const Resistance &target, int maxParts)
{
    switch (found.error) {
    case CombineError::None:
        return QString();
    case CombineError::NoParts:
        return clCombineNoParts;
    case CombineError::PartCount:
        return clCombinePartCount.arg(maxParts);
    case CombineError::TooManyParts:
        return clCombineTooMany.arg(found.limit);
    case CombineError::ZeroTarget:
        return clCombineZero;
    case CombineError::OutOfReach: {
        Resistance highest = found.highestParts;
        // The upper limit is maxParts equal parts in series: a significand of 47 with 3 parts
        // becomes 141, and resistance() builds the value from it again.
        highest.significand *= quint64(maxParts);
        highest = resistance(highest.significand, highest.exponent);
        return clCombineOutOfReach.arg(resistanceText(target))
            .arg(maxParts)
            .arg(resistanceText(found.lowest), resistanceText(highest));
    }
    case CombineError::ValuesTooFar:
        return clCombineTooFar;
    }
    return QString();
}

QString listError(const ValueList &list)
{
    switch (list.error) {
    case ListError::None:
        return QString();
    case ListError::Empty:
        return clListEmpty;
    case ListError::BadValue:
        // The entry and its parse error go in with one call, so a "%1" typed in the entry is not
        // taken for a place to fill.
        return clListBadValue.arg(list.index).arg(list.text, parseError(list.parsed));
    case ListError::Zero:
        return clListZero.arg(list.index).arg(list.text);
    case ListError::TooMany:
        // The message gets one less than the index: 51 shows 50.
        return clListTooMany.arg(list.index - 1);
    }
    return QString();
}

QString rangeError(const ValueRange &range)
{
    switch (range.error) {
    case RangeError::None:
        return QString();
    case RangeError::NoDash:
        return clRangeNoDash.arg(range.text);
    case RangeError::BadLow:
        // range.parsed serves both ends; the error code tells which end it belongs to.
        return clRangeBadLow.arg(range.text, parseError(range.parsed));
    case RangeError::BadHigh:
        return clRangeBadHigh.arg(range.text, parseError(range.parsed));
    case RangeError::Reversed:
        return clRangeReversed.arg(range.text);
    case RangeError::Zero:
        return clRangeZero.arg(range.text);
    case RangeError::UnknownSeries:
        return clUnknownSeries.arg(range.text);
    }
    return QString();
}

QString labelsCount(int labels, int pages)
{
    // The number of pages alone chooses the wording, and the text for one page is given only the
    // label count.
    return pages == 1 ? clLabelsCountOne.arg(labels) : clLabelsCount.arg(labels).arg(pages);
}

} // namespace Report
