#ifndef COLOURCODE_RESULTLINE_H
#define COLOURCODE_RESULTLINE_H

#include "colourcode/bandtables.h"

#include <QString>
#include <QStringView>

namespace ColourCode {

// A value given in hundredths of an ohm, scaled to its range with a decimal comma and the unit:
// "470 Ohm", "4,7 Kilo Ohm", "1000 Mega Ohm", "0,47 Ohm". Trailing zeros after the comma are
// dropped, zeros between the comma and the last significant digit kept.
QString valueText(quint64 hundredths);

// The whole result line for the selections: the value, then, separated by tabs,
// "Tolerance <text>" while Band5 is shown and "<coefficientCaption> <text>" while Band6 is shown.
// Empty when no digit in use is above Black: such a resistor has no value to show.
QString resultLine(const Bands &bands, QStringView coefficientCaption);

} // namespace ColourCode

#endif
