#ifndef MAIN_SWATCHES_H
#define MAIN_SWATCHES_H

#include "colourcode/bandtables.h"

#include <QColor>

// The colour every list entry is painted in, and the colour of the name written on it.
struct Swatch
{
    QColor back;
    QColor text;
};

// Gold carries white text on the multiplier list and black text on the tolerance list.
Swatch swatchOf(ColourCode::Colour colour, bool onToleranceList);

#endif
