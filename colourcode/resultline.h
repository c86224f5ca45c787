#ifndef COLOURCODE_RESULTLINE_H
#define COLOURCODE_RESULTLINE_H

#include "colourcode/bandtables.h"
#include "colourcode/resistance.h"

#include <QString>
#include <QStringView>

namespace ColourCode {

// " Ohm", " Kilo Ohm", " Mega Ohm", " Giga Ohm": the same in every interface language.
QStringView unitText(Range range);

// A value given in hundredths of an ohm, scaled to its range with a decimal comma and the unit:
// "470 Ohm", "4,7 Kilo Ohm", "1000 Mega Ohm", "0,47 Ohm". Trailing zeros after the comma are
// dropped, zeros between the comma and the last significant digit kept.
QString valueText(quint64 hundredths);
void appendValue(QString &text, quint64 hundredths);

// An amount in millionths of an ohm written in the unit of `range`, without the unit, with a
// decimal comma and no trailing zeros: 4465000000 in Kilo is "4,465".
void appendInUnit(QString &text, quint64 microOhms, Range range);

// The whole result line for the selections: the value, then, separated by tabs,
// "Tolerance <text>" while the tolerance list is shown and "<coefficientCaption> <text>" while
// the coefficient list is shown. Empty when no digit in use is above Black: such a resistor has
// no value to show.
QString resultLine(const Bands &bands, QStringView coefficientCaption);

} // namespace ColourCode

#endif
