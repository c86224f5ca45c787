#ifndef DRAWING_RESISTORPAINTER_H
#define DRAWING_RESISTORPAINTER_H

#include "colourcode/bandlayout.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class QPainter;

// The resistor of a layout painted as vector art in the layout's units: tinned lead, beige or
// light-blue body, each band in its list's swatch colour, and beside each band a text with a short
// leader. The window's drawing, the Find dialog's parts and the labels sheet all paint through
// here, so that one part looks the same everywhere.
namespace Drawing {

inline QColor metalFilmColour()
{
    return QColor(0x9c, 0xc8, 0xec);
}
inline QColor carbonFilmColour()
{
    return QColor(0xee, 0xdc, 0xb0);
}

struct ResistorStyle
{
    QFont font;
    QColor text = Qt::black;
    QColor leader = Qt::gray;
    // Beside each band, top to bottom; the layout's meanings when empty. No texts at all (and no
    // leaders) with `texts` holding a single empty string.
    QStringList texts;
    qreal textWidth = 0; // room for each text, right of the layout's labelX
    QString note;        // a small note beside the lower lead ("as 5 bands: Black first")
};

void paintResistor(QPainter *painter, const ColourCode::ResistorLayout &layout,
                   const ResistorStyle &style);

// The layout's width without texts: the body and its outline.
qreal bodyWidth(const ColourCode::ResistorLayout &layout);

} // namespace Drawing

#endif
