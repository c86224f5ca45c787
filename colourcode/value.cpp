/*
 * Reads typed text into an exact decimal value, turns such a value into digit and multiplier
 * colours, and finds the nearest standard value. A value is a whole significand times a power of
 * ten, kept without trailing zeros so that its length is its number of significant digits;
 * parseValue and resistance both produce that form and the other functions rely on it. Failures
 * come back as an enum or an empty optional. Where products outgrow 64 bits, they are compared as
 * two halves.
 */
#include "colourcode/value.h"
#include "colourcode/format.h"

#include <QtGlobal>

#include <limits>

namespace ColourCode {

namespace {

// a * b < c * d, without overflow: the products are compared in 128 bits made of 32-bit halves.
struct Wide
{
    quint64 high;
    quint64 low;
};

// Schoolbook multiplication on 32-bit halves. The middle column adds three numbers below 2^32, so
// it cannot overflow, and what it holds above 32 bits is carried into the high half.
Wide multiply(quint64 a, quint64 b)
{
    const quint64 aLow = a & 0xffffffffu, aHigh = a >> 32;
    const quint64 bLow = b & 0xffffffffu, bHigh = b >> 32;
    const quint64 lowLow = aLow * bLow;
    const quint64 lowHigh = aLow * bHigh;
    const quint64 highLow = aHigh * bLow;
    const quint64 highHigh = aHigh * bHigh;
    const quint64 middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xffffffffu)};
}

bool lessOrEqual(const Wide &a, const Wide &b)
{
    return a.high < b.high || (a.high == b.high && a.low <= b.low);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u00a0';
}

int scaleOf(QChar c)
{
    switch (c.unicode()) {
    case u'R':
    case u'r':
        return 0;
    case u'k':
    case u'K':
        return 3;
    case u'M':
        return 6;
    case u'G':
    case u'g':
        return 9;
    default:
        return -1;
    }
}

// The unit at `pos`, if one starts there: its length and the scale it carries.
struct Unit
{
    int length = 0;
    int scale = 0;
};

// Needs pos within the text or at its end. A scale word counts only when blanks and "Ohm" follow
// it, or no letter does: "Kilo Ohm" gives length 8 and scale 3, "Kilo" gives 4 and 3, "KiloOhm"
// gives nothing.
std::optional<Unit> unitAt(QStringView text, qsizetype pos)
{
    const QStringView rest = text.sliced(pos);
    if (rest.startsWith(u'\u03a9') || rest.startsWith(u'\u2126')) // Greek capital omega, ohm sign
        return Unit{1, 0};
    const struct
    {
        QStringView word;
        int scale;
    } words[] = {{u"kilo", 3}, {u"mega", 6}, {u"giga", 9}};
    for (const auto &word : words) {
        if (!rest.startsWith(word.word, Qt::CaseInsensitive))
            continue;
        qsizetype at = word.word.size();
        const qsizetype blanks = at;
        while (at < rest.size() && isBlank(rest[at]))
            ++at;
        if (at > blanks && rest.sliced(at).startsWith(u"ohm", Qt::CaseInsensitive))
            return Unit{int(at + 3), word.scale};
        // The word without "Ohm", as in "4,7 Kilo", where no letter follows it.
        if (blanks == rest.size() || !rest[blanks].isLetter())
            return Unit{int(blanks), word.scale};
    }
    if (rest.startsWith(u"ohm", Qt::CaseInsensitive))
        return Unit{3, 0};
    return std::nullopt;
}

} // namespace

Resistance resistance(quint64 value, int exponent)
{
    // Zero has its own form; it would also keep the loop below running for ever, as 0 % 10 is 0.
    if (value == 0)
        return {};
    while (value % 10 == 0) {
        value /= 10;
        ++exponent;
    }
    return {value, exponent};
}

std::optional<quint64> hundredthsOf(const Resistance &value)
{
    if (value.significand == 0)
        return quint64(0);
    if (value.exponent < -2)
        return std::nullopt;
    quint64 result = value.significand;
    // One factor of ten for each step from -2 up to the exponent: 47 x 10^2 takes four and gives
    // 470000. The test before each step catches overflow while the result still fits.
    for (int e = -2; e < value.exponent; ++e) {
        if (result > (std::numeric_limits<quint64>::max)() / 10)
            return std::nullopt;
        result *= 10;
    }
    return result;
}

ParsedValue parseValue(QStringView text)
{
    // White space around the value, of any kind (what a CRLF file gives through $(cat ...), thin
    // and ideographic spaces), is not part of it.
    text = text.trimmed();
    ParsedValue parsed;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    auto skipBlanks = [&] {
        while (pos < size && isBlank(text[pos]))
            ++pos;
    };
    auto fail = [&](ParseError error) {
        parsed.error = error;
        if (error == ParseError::Unexpected)
            parsed.rest = text.sliced(pos).trimmed().toString();
        return parsed;
    };

    skipBlanks();
    if (pos == size)
        return fail(ParseError::Empty);
    if (text[pos] == u'-' || text[pos] == u'\u2212')
        return fail(ParseError::Negative);
    if (text[pos] == u'+')
        return fail(ParseError::PlusSign);
    // The whole text is searched before any of it is read, so that further down isDigit can only
    // mean 0 to 9.
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() >= 128)
            return fail(ParseError::OtherDigits);

    QString whole, fraction;
    bool afterMark = false;
    std::optional<int> scale;
    while (pos < size) {
        const QChar c = text[pos];
        if (c.isDigit() && c.unicode() < 128) {
            (afterMark ? fraction : whole).append(c);
        } else if (c == u',' || c == u'.') {
            if (afterMark)
                return fail(ParseError::TwoDecimalMarks);
            // Holds only with a digit right after the letter: "4k7" gives whole 4, fraction 7 and
            // scale 3, while the k of "4.7k" ends the loop and is read as a suffix below.
            afterMark = true;
        } else if (scaleOf(c) >= 0 && !afterMark && pos + 1 < size && text[pos + 1].isDigit()) {
            scale = scaleOf(c); // RKM: the scale letter stands for the decimal mark
            afterMark = true;
        } else {
            break;
        }
        ++pos;
    }
    // A unit or scale letter without a number must give NoNumber, since parseValueList uses that
    // error to recognise a unit standing apart from its value.
    if (whole.isEmpty() && fraction.isEmpty()) {
        if (pos < size && (text[pos] == u',' || text[pos] == u'.'))
            return fail(ParseError::TwoDecimalMarks);
        if (pos < size && !unitAt(text, pos) && scaleOf(text[pos]) < 0) {
            parsed.error = ParseError::NotANumber; // "NaN", "inf": no number and no unit
            parsed.rest = text.toString();
            return parsed;
        }
        return fail(ParseError::NoNumber);
    }

    skipBlanks();
    if (pos < size) {
        // Words come before single letters: otherwise "Kilo" would be taken as k with "ilo" left
        // over, and "mega" as the m of Milli.
        if (const std::optional<Unit> unit = unitAt(text, pos)) {
            if (unit->scale > 0 && scale)
                return fail(ParseError::Unexpected);
            if (unit->scale > 0)
                scale = unit->scale;
            pos += unit->length;
        } else if (scaleOf(text[pos]) >= 0) {
            if (scale)
                return fail(ParseError::Unexpected);
            scale = scaleOf(text[pos]);
            ++pos;
            skipBlanks();
            if (pos < size) {
                const std::optional<Unit> unit = unitAt(text, pos);
                if (unit && unit->scale == 0)
                    pos += unit->length;
            }
        } else if (text[pos] == u'm') {
            return fail(ParseError::Milli);
        } else if (text[pos] == u',' || text[pos] == u'.') {
            return fail(ParseError::TwoDecimalMarks);
        }
    }
    skipBlanks();
    if (pos < size) {
        if (text[pos] == u',' || text[pos] == u'.')
            return fail(ParseError::TwoDecimalMarks);
        return fail(ParseError::Unexpected);
    }

    // Each fraction digit lowers the exponent by one and each zero cut from the end raises it:
    // "0,470k" has digits 0470 and exponent 3 - 3 = 0, and ends as 47 x 10^1. Zeros are cut before
    // the length test, so they do not count towards MaxSignificantDigits.
    QString digits = whole + fraction;
    int exponent = scale.value_or(0) - int(fraction.size());
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    digits.remove(0, first);
    while (!digits.isEmpty() && digits.back() == u'0') {
        digits.chop(1);
        ++exponent;
    }
    if (digits.size() > MaxSignificantDigits)
        return fail(ParseError::ManyDigits);
    parsed.value = digits.isEmpty() ? Resistance{} : Resistance{digits.toULongLong(), exponent};
    return parsed;
}

Resistance largestValue(int digitCount)
{
    return resistance(power10(digitCount) - 1, 9);
}

ValueBands bandsForValue(const Resistance &value, int count)
{
    ValueBands bands;
    bands.digitCount = count;
    const quint64 s = value.significand;
    const int length = decimalDigits(s);
    const int e = value.exponent;
    if (s == 0 || length + e <= -2) { // below 10^-2 ohm
        bands.reason = NoBands::TooSmall;
        return bands;
    }
    const int top = count + 9; // digits of the whole ohms of the largest value
    // At the top magnitude only a value with more digits than bands can exceed the limit: with
    // three bands, 999,5 x 10^9 compares 9995 with 999 x 10 and is too large, not merely too long.
    // The length test also keeps the argument of the last power10 from going negative.
    const bool tooLarge = length + e > top || (length + e == top && length > count &&
                                               s > (power10(count) - 1) * power10(length - count));
    if (tooLarge) {
        bands.reason = NoBands::TooLarge;
        return bands;
    }
    if (length > count) {
        bands.reason = NoBands::TooManyDigits;
        return bands;
    }
    // As many of the digits as possible carry the value: the fewest leading Blacks.
    const int shift = qMin(count - length, e + 2);
    if (shift < 0) {
        bands.reason = NoBands::TooFine;
        return bands;
    }
    // For 4700 with three digits, s = 47, e = 2 and shift = 1, so the digits are 470 and the
    // multiplier exponent is 1. For 0,05 the e + 2 limit makes shift 0, giving 005 and Silver.
    const int exponent = e - shift; // -2 to 9
    quint64 digits = s * power10(shift);
    for (int i = count - 1; i >= 0; --i) {
        bands.digits[i] = Colour(digits % 10);
        digits /= 10;
    }
    bands.multiplier = exponent >= 0 ? Colour(exponent) : exponent == -1 ? Gold : Silver;
    return bands;
}

std::optional<Resistance> nearestInSeries(const Resistance &value, Series series)
{
    if (value.significand == 0)
        return std::nullopt;
    const int length = decimalDigits(value.significand);
    const int decade = length + value.exponent - 1; // value = mantissa x 10^decade
    // The value and the three-digit series values on one integer scale.
    const quint64 x = value.significand * power10(qMax(0, 3 - length));
    const quint64 scale = power10(qMax(0, length - 3));
    quint64 below = 100, above = 1000; // 1000: the next decade's first value
    // Relies on seriesValue rising with i. An exact match sets both neighbours to the same value.
    // Past the last series value, above keeps 1000: 95 in E12 lies between 820 and 1000 and goes
    // to 1000, which is 100 ohms.
    for (int i = 0; i < seriesSize(series); ++i) {
        const quint64 v = seriesValue(series, i);
        if (v * scale <= x)
            below = v;
        if (v * scale >= x) {
            above = v;
            break;
        }
    }
    // By ratio: x / below against above / x, that is x^2 against below x above.
    const bool lower = lessOrEqual(multiply(x, x), multiply(below * scale, above * scale));
    return resistance(lower ? below : above, decade - 2);
}

} // namespace ColourCode
