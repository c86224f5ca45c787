#ifndef DRAWING_SWATCHES_H
#define DRAWING_SWATCHES_H

#include "colourcode/bandtables.h"

#include <QColor>

class QFont;
class QPainter;
class QRect;
class QString;

// The colour every list entry is painted in, and the colour of the name written on it.
struct Swatch
{
    QColor back;
    QColor text;
};

// Gold carries white text on the multiplier list and black text on the tolerance list.
Swatch swatchOf(ColourCode::Colour colour, bool onToleranceList);

// Pixels between an entry's left edge and its name.
inline constexpr int TextPadding = 3;

// One entry as the lists show it: `rect` filled with the swatch, the name written at its top-left
// corner, TextPadding pixels in, on an opaque background of the swatch's colour.
void paintSwatchEntry(QPainter *canvas, const QRect &rect, const QColor &back, const QColor &text,
                      const QFont &font, const QString &name);

#endif
