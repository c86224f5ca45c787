#ifndef COLOURCODE_RESULTLINE_H
#define COLOURCODE_RESULTLINE_H

#include "colourcode/bandtables.h"
#include "colourcode/format.h"
#include "colourcode/resistance.h"

#include <QString>
#include <QStringView>

namespace ColourCode {

// The whole result line for the selections: the value, then, separated by tabs,
// "Tolerance <text>" while the tolerance list is shown and "<coefficientCaption> <text>" while
// the coefficient list is shown. Empty when no digit in use is above Black: such a resistor has
// no value to show.
QString resultLine(const Bands &bands, QStringView coefficientCaption);

} // namespace ColourCode

#endif
