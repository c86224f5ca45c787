#ifndef COLOURCODE_VALUE_H
#define COLOURCODE_VALUE_H

#include "colourcode/bandtables.h"
#include "colourcode/eseries.h"
#include "colourcode/format.h"

#include <QString>
#include <QStringView>

#include <optional>

// From a value to its bands: reading a typed value, the colours that give it, and the nearest
// standard values. Exact integer arithmetic throughout.
namespace ColourCode {

// `value` x 10^exponent ohms in normal form.
Resistance resistance(quint64 value, int exponent = 0);
// In hundredths of an ohm, when it is a whole number of them and fits.
std::optional<quint64> hundredthsOf(const Resistance &value);

// The longest significand a typed value may have.
inline constexpr int MaxSignificantDigits = 12;

enum class ParseError {
    None,
    Empty,           // nothing but blanks
    Negative,        // a minus sign
    TwoDecimalMarks, // "4,7,1", "4k7.5"
    NoNumber,        // "k", "Ohm"
    Milli,           // a lone "m": not a scale this program knows
    Unexpected,      // anything else, from `rest` on
    ManyDigits,      // more than MaxSignificantDigits significant digits
    PlusSign,        // "+47": a resistance has no sign
    OtherDigits,     // digits other than 0 to 9: "٤٧", "４７"
    NotANumber,      // neither a number nor a unit: "NaN", "inf"; `rest` is the text
};

struct ParsedValue
{
    Resistance value;
    ParseError error = ParseError::None;
    QString rest; // the text that could not be read, for Unexpected and NotANumber
};

// Reads a value as people write it: white space of any kind around it, blanks around the parts; a
// number with at most one decimal mark, comma or point; a scale letter R/r (x1), k/K (x10^3), M
// (x10^6), G/g (x10^9), also in place of the decimal mark ("4k7", "R47", "0R47", "2M2"); a unit
// "Ohm" (any case), "Ω", or the result line's "Kilo Ohm", "Mega Ohm", "Giga Ohm" (any case, "Ohm"
// may be left out). Every value text the result line writes reads back to its value.
ParsedValue parseValue(QStringView text);

enum class NoBands { None, TooSmall, TooFine, TooLarge, TooManyDigits };

// The digit and multiplier colours of a value, with `digitCount` digits (2 in three-band mode,
// 3 otherwise).
struct ValueBands
{
    NoBands reason = NoBands::None;
    int digitCount = 0;
    Colour digits[3] = {Black, Black, Black};
    Colour multiplier = Black;
};

// The colours that give exactly `value`, multipliers Black to White, Gold and Silver; of
// several ways the one with the fewest leading Black digits. Or why there are none: below
// 0,01 Ohm (zero included), not a whole number of hundredths of an ohm, above the largest the
// digits can make ((10^digitCount - 1) x 10^9 ohms), or more significant digits than
// `digitCount`.
ValueBands bandsForValue(const Resistance &value, int digitCount);

// The largest value `digitCount` digits can make: 999 Giga Ohm with three.
Resistance largestValue(int digitCount);

// The value of `series`, over all decades, nearest to `value` by ratio; a tie goes to the
// lower. Nothing for zero.
std::optional<Resistance> nearestInSeries(const Resistance &value, Series series);

} // namespace ColourCode

#endif
