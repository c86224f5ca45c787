/*
 * Splits typed text into lists of values, value ranges and named series, leaving each number to
 * parseValue. The first failure ends the work and is returned in an error field, with the failed
 * ParsedValue beside it where a number was at fault, so a caller must look at the error before
 * using the values. The exact order from compareResistance, through operator<, decides whether a
 * range is reversed and which series values lie inside it.
 */
#include "colourcode/valuelist.h"

#include "colourcode/format.h"

#include <algorithm>

namespace ColourCode {

namespace {

bool isSeparator(QChar c)
{
    return c.isSpace() || c == u',' || c == u';';
}

} // namespace

QString plainOhms(const Resistance &value)
{
    if (value.significand == 0)
        return QStringLiteral("0");
    const QString digits = QString::number(value.significand);
    if (value.exponent >= 0)
        return digits + QString(value.exponent, u'0');
    // How many digits stand before the point: 47 x 10^-1 gives 1 and "4.7", while 47 x 10^-3 gives
    // -1, so one zero is put in and the result is "0.047".
    const qsizetype point = digits.size() + value.exponent;
    if (point <= 0)
        return QStringLiteral("0.") + QString(-point, u'0') + digits;
    return digits.left(point) + u'.' + digits.mid(point);
}

int compareResistance(const Resistance &a, const Resistance &b)
{
    if (a.significand == 0 || b.significand == 0)
        return a.significand == b.significand ? 0 : (a.significand == 0 ? -1 : 1);
    // The position of the leading digit decides, then the digits themselves.
    const int aTop = decimalDigits(a.significand) + a.exponent;
    const int bTop = decimalDigits(b.significand) + b.exponent;
    if (aTop != bTop)
        return aTop < bTop ? -1 : 1;
    // Same magnitude: compare the significands padded to one length (at most 20 digits each).
    QString aDigits = QString::number(a.significand);
    QString bDigits = QString::number(b.significand);
    const qsizetype length = std::max(aDigits.size(), bDigits.size());
    // At equal length the text order is the numeric order: 47 x 10^2 against 4701 compares "4700"
    // with "4701".
    aDigits = aDigits.leftJustified(length, u'0');
    bDigits = bDigits.leftJustified(length, u'0');
    return aDigits < bDigits ? -1 : (aDigits == bDigits ? 0 : 1);
}

ValueList parseValueList(QStringView text, int limit)
{
    ValueList list;
    // Split into tokens, a unit standing apart joined to the value before it.
    QStringList tokens;
    qsizetype pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isSeparator(text[pos]))
            ++pos;
        const qsizetype start = pos;
        while (pos < text.size() && !isSeparator(text[pos]))
            ++pos;
        if (pos == start)
            continue;
        const QString token = text.sliced(start, pos - start).toString();
        // A token is joined only if it has no number, the one before it reads by itself and both
        // read together. "4.7 Kilo Ohm" joins twice, while in "10k k" the last k stays a token of
        // its own and is reported as a bad value. This comes before the limit test, so that a unit
        // after the last allowed value does not count as one more.
        if (!tokens.isEmpty() && parseValue(token).error == ParseError::NoNumber &&
            parseValue(tokens.back()).error == ParseError::None &&
            parseValue(QString(tokens.back() + u' ' + token)).error == ParseError::None) {
            tokens.back() += u' ' + token;
            continue;
        }
        if (tokens.size() >= limit) {
            list.error = ListError::TooMany;
            list.index = limit + 1;
            return list;
        }
        tokens << token;
    }
    if (tokens.isEmpty()) {
        list.error = ListError::Empty;
        return list;
    }
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const ParsedValue parsed = parseValue(tokens[i]);
        if (parsed.error != ParseError::None || parsed.value.significand == 0) {
            list.error = parsed.error != ParseError::None ? ListError::BadValue : ListError::Zero;
            list.index = int(i) + 1;
            list.text = tokens[i];
            list.parsed = parsed;
            list.values.clear();
            return list;
        }
        list.values << parsed.value;
    }
    return list;
}

ValueRange parseValueRange(QStringView text)
{
    ValueRange range;
    range.text = text.toString();
    qsizetype dash = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'-' || text[i] == u'\u2013') {
            // Hyphen and en dash both count, wherever they stand, so a minus before LOW, as in
            // "-5-10", makes a second dash and gives NoDash.
            if (dash >= 0) {
                range.error = RangeError::NoDash; // "1-2-3"
                return range;
            }
            dash = i;
        }
    }
    if (dash < 0) {
        range.error = RangeError::NoDash;
        return range;
    }
    const ParsedValue low = parseValue(text.first(dash));
    if (low.error != ParseError::None) {
        range.error = RangeError::BadLow;
        range.parsed = low;
        return range;
    }
    const ParsedValue high = parseValue(text.sliced(dash + 1));
    if (high.error != ParseError::None) {
        range.error = RangeError::BadHigh;
        range.parsed = high;
        return range;
    }
    range.low = low.value;
    range.high = high.value;
    // Both ends are stored before these tests, so Zero and Reversed still carry them. A zero LOW
    // has no leading digit from which seriesBetween could start.
    if (low.value.significand == 0)
        range.error = RangeError::Zero;
    else if (high.value < low.value)
        range.error = RangeError::Reversed;
    return range;
}

std::optional<Series> seriesNamed(QStringView text)
{
    for (const Series series : AllSeries)
        if (text.trimmed().compare(seriesName(series), Qt::CaseInsensitive) == 0)
            return series;
    return std::nullopt;
}

SeriesRange parseSeriesRange(QStringView text)
{
    // The series stays at its default until a name has been recognised, so it means nothing after
    // a missing colon or an UnknownSeries.
    SeriesRange result;
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        result.range.error = RangeError::NoDash;
        result.range.text = text.toString();
        return result;
    }
    const std::optional<Series> series = seriesNamed(text.first(colon));
    if (!series) {
        result.range.error = RangeError::UnknownSeries;
        result.range.text = text.first(colon).trimmed().toString();
        return result;
    }
    result.series = *series;
    result.range = parseValueRange(text.sliced(colon + 1));
    return result;
}

QList<Resistance> seriesBetween(Series series, const Resistance &low, const Resistance &high)
{
    QList<Resistance> values;
    if (low.significand == 0 || high < low)
        return values;
    // A decade's values are three digits (100 to 988): value x 10^(e - 2) lies in [10^e, 10^(e+1)).
    const int lowTop = decimalDigits(low.significand) + low.exponent - 1;
    const int highTop = decimalDigits(high.significand) + high.exponent - 1;
    // From 10 to 1M, e runs from 1 to 6. The first and last decades may lie only partly inside,
    // hence the test of each value; the two negated comparisons make both ends inclusive.
    for (int e = lowTop; e <= highTop; ++e) {
        for (int i = 0; i < seriesSize(series); ++i) {
            const Resistance value = resistance(seriesValue(series, i), e - 2);
            if (!(value < low) && !(high < value))
                values << value;
        }
    }
    return values;
}

std::optional<int> toleranceEntryNamed(QStringView text)
{
    QString typed = text.trimmed().toString();
    typed.remove(u'%').remove(u'\u00b1').remove(QStringLiteral("+-")).replace(u',', u'.');
    typed = typed.trimmed();
    // Hundredths of a per cent, read exactly: "0.25" is 25, "5" is 500.
    const qsizetype point = typed.indexOf(u'.');
    const QString whole = point < 0 ? typed : typed.left(point);
    QString fraction = point < 0 ? QString() : typed.mid(point + 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // These lengths keep the sum below 100000. A second point stays in the fraction and fails
    // either here or in the digit test.
    if (fraction.size() > 2 || whole.size() > 3 || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    for (const QChar c : whole + fraction)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Padding on the right gives the fraction its place value: "0.1" has fraction 1, which becomes
    // 10.
    const int parts = whole.toInt() * 100 + fraction.leftJustified(2, u'0').toInt();
    for (int i = 0; i < ToleranceEntries; ++i)
        if (toleranceParts(i) == parts)
            return i;
    return std::nullopt;
}

} // namespace ColourCode
