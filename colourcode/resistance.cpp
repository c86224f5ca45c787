/*
 * Computes a value from the list entries in whole hundredths of an ohm: digitValue() joins the
 * digits, valueInHundredths() applies the multiplier's factor and ohmValue() drops the fraction. A
 * digit list without a valid entry or a product beyond 64 bits throws instead of giving a wrong
 * number.
 */
#include "colourcode/resistance.h"

#include "colourcode/format.h"

#include <limits>
#include <stdexcept>

namespace ColourCode {

namespace {

quint64 digitAt(const Bands &bands, Position position)
{
    const int index = bands[position].index;
    if (index < 0 || index >= DigitEntries)
        throw std::out_of_range("A digit band has no colour selected");
    return quint64(index);
}

// Multiplier entry -> factor in hundredths of an ohm per digit unit.
quint64 multiplierInHundredths(int index)
{
    // With digits 47, Gold gives 47 x 10 = 470 hundredths, which is 4,7 ohms.
    if (index == Gold)
        return 10;
    if (index == Silver)
        return 1;
    if (index >= Black && index <= White)
        return 100 * power10(index);
    return 100;
}

} // namespace

quint64 checkedMultiply(quint64 a, quint64 b)
{
    // Dividing the limit tests the product before it can wrap; a zero `b` must skip the division.
    if (b != 0 && a > std::numeric_limits<quint64>::max() / b)
        throw std::overflow_error("Arithmetic overflow");
    return a * b;
}

quint64 digitValue(const Bands &bands)
{
    quint64 value = digitAt(bands, FirstDigit) * 10 + digitAt(bands, SecondDigit);
    // A hidden third band is not read, so its index may be anything without throwing.
    if (bands[ThirdDigit].shown)
        value = value * 10 + digitAt(bands, ThirdDigit);
    return value;
}

quint64 valueInHundredths(const Bands &bands)
{
    return checkedMultiply(digitValue(bands), multiplierInHundredths(bands[Multiplier].index));
}

quint64 ohmValue(const Bands &bands)
{
    return valueInHundredths(bands) / 100;
}

Range ohmValueRange(quint64 ohms)
{
    Range range = Mega;
    if (ohms < 1000)
        range = LowerThanKilo;
    else if (ohms < 1000000)
        range = Kilo;
    if (ohms > 1000000000)
        range = Giga;
    return range;
}

} // namespace ColourCode
