#ifndef COLOURCODE_FORMAT_H
#define COLOURCODE_FORMAT_H

#include "colourcode/resistance.h"

#include <QString>
#include <QStringView>

// How values are written, in one place: the units and when each is used, decimal commas, the
// separators of the result and hint lines, and powers of ten. The result line, the hint, the
// value parser's echo, the reports, the command line and the window's width fitting all write
// through here.
namespace ColourCode {

// Between the parts of the hint line and of a list of values: " · ".
inline constexpr QStringView PartSeparator = u" \u00b7 ";
// Before the tolerance on the result line: the tab, then "Tolerance " in every language.
inline constexpr QStringView ToleranceLabel = u"\tTolerance ";
// Between the two ends of a range: " – ".
inline constexpr QStringView RangeDash = u" \u2013 ";

// How many decimal digits `value` has: 1 for 0 to 9.
int decimalDigits(quint64 value);

// 10^exponent for an exponent of 0 to 19; throws std::overflow_error beyond.
quint64 power10(int exponent);

// " Ohm", " Kilo Ohm", " Mega Ohm", " Giga Ohm": the same in every interface language.
QStringView unitText(Range range);

// The unit of a value: its whole ohms (any fraction dropped) as ohmValueRange() says, so that
// exactly 1,000,000,000 ohms stays in Mega.
Range rangeOf(const Resistance &value);

// A value given in hundredths of an ohm, scaled to its range with a decimal comma and the unit:
// "470 Ohm", "4,7 Kilo Ohm", "1000 Mega Ohm", "0,47 Ohm". Trailing zeros after the comma are
// dropped, zeros between the comma and the last significant digit kept.
QString valueText(quint64 hundredths);
void appendValue(QString &text, quint64 hundredths);

// An amount in millionths of an ohm written in the unit of `range`, without the unit, with a
// decimal comma and no trailing zeros: 4465000000 in Kilo is "4,465".
void appendInUnit(QString &text, quint64 microOhms, Range range);

// Any value as the result line would write it, however many digits: "4,7 Kilo Ohm", "0 Ohm".
QString resistanceText(const Resistance &value);

} // namespace ColourCode

#endif
