/*
 * Writes resistances as text with integer arithmetic only, so no digit is lost to rounding. There
 * are two paths: appendValue() picks the range from the whole ohms and has appendInUnit() divide
 * an amount in millionths by the unit, while resistanceText() places the comma within the digits
 * of the significand and so can write values beyond 64 bits. Both end with the text of unitText().
 * The append functions add to the caller's string and keep what it holds.
 */
#include "colourcode/format.h"

#include <stdexcept>

namespace ColourCode {

namespace {

// Appends `value` in decimal, at least `width` digits with leading zeros.
void appendNumber(QString &text, quint64 value, int width = 1)
{
    // The largest quint64 has 20 digits, so `width` must not exceed 20 either. Digits come out
    // lowest first and are turned round below.
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 || count < width);
    char16_t ordered[20];
    for (int i = 0; i < count; ++i)
        ordered[i] = digits[count - 1 - i];
    text.append(QStringView(ordered, count));
}

} // namespace

int decimalDigits(quint64 value)
{
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

quint64 power10(int exponent)
{
    // 10^19 is the largest power of ten that 64 bits hold.
    if (exponent < 0 || exponent > 19)
        throw std::overflow_error("Arithmetic overflow");
    quint64 result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

QStringView unitText(Range range)
{
    switch (range) {
    case Kilo:
        return u" Kilo Ohm";
    case Mega:
        return u" Mega Ohm";
    case Giga:
        return u" Giga Ohm";
    case LowerThanKilo:
        break;
    }
    return u" Ohm";
}

void appendInUnit(QString &text, quint64 microOhms, Range range)
{
    // The unit in millionths of an ohm, and the digits a remainder of it is written with.
    quint64 divisor = 1000000;
    int width = 6;
    for (int r = LowerThanKilo; r < range; ++r) {
        divisor *= 1000;
        width += 3;
    }
    appendNumber(text, microOhms / divisor);
    quint64 remainder = microOhms % divisor;
    if (remainder == 0)
        return;
    // The remainder is not zero here, so the loop ends. Lowering `width` with each dropped zero
    // keeps the leading ones: 4050 ohms in Kilo leave 50000000 at width 9, then 5 at width 2,
    // written "4,05".
    while (remainder % 10 == 0) {
        remainder /= 10;
        --width;
    }
    text.append(u',');
    appendNumber(text, remainder, width);
}

void appendValue(QString &text, quint64 hundredths)
{
    const Range range = ohmValueRange(hundredths / 100);
    appendInUnit(text, checkedMultiply(hundredths, 10000), range);
    text.append(unitText(range));
}

QString valueText(quint64 hundredths)
{
    QString text;
    appendValue(text, hundredths);
    return text;
}

Range rangeOf(const Resistance &value)
{
    if (value.significand == 0)
        return LowerThanKilo;
    const int length = int(QString::number(value.significand).size());
    const int wholeDigits = length + value.exponent;
    // Up to 19 whole digits fit 64 bits, and the exponents passed to power10() below then stay
    // within its limit.
    if (wholeDigits > 19)
        return Giga; // beyond 64 bits of whole ohms
    if (wholeDigits <= 0)
        return LowerThanKilo;
    const quint64 whole = value.exponent >= 0 ? value.significand * power10(value.exponent)
                                              : value.significand / power10(-value.exponent);
    return ohmValueRange(whole);
}

QString resistanceText(const Resistance &value)
{
    const int length = int(QString::number(value.significand).size());
    const Range range = rangeOf(value);
    const int shift = 3 * (int(range) - int(LowerThanKilo)); // powers of ten of the unit
    const QString digits = QString::number(value.significand);
    // 47 x 10^2 in Kilo gives 2 + 2 - 3 = 1, so "4,7"; 47 x 10^-2 gives 0, so "0,47".
    const int point = length + value.exponent - shift; // digits before the comma
    QString text;
    if (point <= 0)
        text = QStringLiteral("0,") + QString(-point, u'0') + digits;
    else if (point >= length)
        text = digits + QString(point - length, u'0');
    else
        text = digits.left(point) + u',' + digits.mid(point);
    text.append(unitText(range));
    return text;
}

} // namespace ColourCode
