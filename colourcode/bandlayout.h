#ifndef COLOURCODE_BANDLAYOUT_H
#define COLOURCODE_BANDLAYOUT_H

#include "colourcode/bandtables.h"
#include "colourcode/value.h"

#include <QList>
#include <QRectF>
#include <QString>

// The resistor as picked, laid out for drawing: an upright part, first band at the top, the
// bands of the lists in use in their colours, and a wider gap before the tolerance band so that
// the drawing shows which end is read first. In units of the drawing (pixels at a scale of 1).
// QtCore only: painting is the window's business.
namespace ColourCode {

struct DrawnBand
{
    Position position;
    int index;     // the entry of its list
    Colour colour; // the colour of that entry
    QString meaning;
    QRectF rect; // the band across the body
};

struct ResistorLayout
{
    bool metalFilm = false; // five and six bands: a light blue body; otherwise beige
    // Five lists with a Black first band before another digit: the four-band part they stand for
    // (two digits, multiplier, tolerance), beige, its first band left out.
    bool fourBandPart = false;
    QRectF body;
    QRectF lead;      // one wire, top to bottom, behind the body
    qreal labelX = 0; // where the meanings start, beside the bands
    qreal height = 0;
    QList<DrawnBand> bands; // top to bottom
};

// The layout of the shown lists' selections. A list whose entry is outside it (-1) is left out.
ResistorLayout resistorLayout(const Bands &bands);

// A part as it is bought: the digits and multiplier of `bands` (two digits: a four-band part on a
// beige body; three: a five-band part on a light-blue one) and tolerance entry `toleranceEntry`.
// Empty (no bands) where `bands` holds none.
ResistorLayout partLayout(const ValueBands &bands, int toleranceEntry);

// What entry `index` of the list at `position` means on the part: the digit ("4"), the
// multiplier ("× 100", "× 0,1", "× 1 k"), the tolerance from the list's own text ("± 5 %"), the
// coefficient ("50 ppm/K"). Empty outside the list.
QString bandMeaning(Position position, int index);

} // namespace ColourCode

#endif
