#ifndef COLOURCODE_RESISTANCE_H
#define COLOURCODE_RESISTANCE_H

#include "colourcode/bandtables.h"

#include <QtGlobal>

namespace ColourCode {

// significand x 10^exponent ohms, the significand without trailing zeros (zero is 0 x 10^0).
struct Resistance
{
    quint64 significand = 0;
    int exponent = 0;

    friend bool operator==(const Resistance &a, const Resistance &b)
    {
        return a.significand == b.significand && a.exponent == b.exponent;
    }
};

// Unit ranges of a value, as the result line scales it.
enum Range : quint8 { LowerThanKilo = 1, Kilo = 2, Mega = 3, Giga = 4 };

// The significant digits: the first and second digit, and the third while it is shown (0 to
// 999). Leading
// zeros vanish, so Black, Black, Brown is 1; no digit above Black gives 0.
// Throws std::out_of_range for a digit index outside 0 to 9.
quint64 digitValue(const Bands &bands);

// The exact value in hundredths of an ohm: the digits times the multiplier (Black x1
// to White x1,000,000,000, Gold x0.1, Silver x0.01; any other index leaves the digits as
// they are). Hundredths keep Gold and Silver exact without floating point.
quint64 valueInHundredths(const Bands &bands);

// The value in whole ohms (the hundredths dropped, which only Gold and Silver produce).
quint64 ohmValue(const Bands &bands);

// The range of a value in whole ohms: below 1000 LowerThanKilo, below 1,000,000 Kilo, up to and
// including 1,000,000,000 Mega, above that Giga.
Range ohmValueRange(quint64 ohms);

// a * b in 64 bits; throws std::overflow_error instead of wrapping.
quint64 checkedMultiply(quint64 a, quint64 b);

} // namespace ColourCode

#endif
