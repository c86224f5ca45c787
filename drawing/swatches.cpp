/*
 * Holds the fixed colours of the bands and paints list entries with them. swatchOf() pairs each
 * background with black or white text for contrast, and paintSwatchEntry() takes the two colours
 * separately, so a caller may pass others.
 */
#include "drawing/swatches.h"

#include <QPainter>

Swatch swatchOf(ColourCode::Colour colour, bool onToleranceList)
{
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    switch (colour) {
    case ColourCode::Black:
        return {QColor(0, 0, 0), white};
    case ColourCode::Brown:
        return {QColor(165, 42, 42), white};
    case ColourCode::Red:
        return {QColor(255, 0, 0), white};
    case ColourCode::Orange:
        return {QColor(255, 165, 0), black};
    case ColourCode::Yellow:
        return {QColor(255, 255, 0), black};
    case ColourCode::Green:
        return {QColor(0, 128, 0), white};
    case ColourCode::Blue:
        return {QColor(0, 0, 255), white};
    case ColourCode::Violet:
        return {QColor(238, 130, 238), black};
    case ColourCode::Grey:
        return {QColor(128, 128, 128), white};
    case ColourCode::White:
        return {QColor(255, 255, 255), black};
    case ColourCode::Gold:
        return {QColor(255, 215, 0), onToleranceList ? black : white};
    case ColourCode::Silver:
        return {QColor(192, 192, 192), black};
    }
    // Reached only by a value outside the listed colours. With no default in the switch, a
    // compiler can warn when a new colour lacks its case.
    return {white, black};
}

void paintSwatchEntry(QPainter *canvas, const QRect &rect, const QColor &back, const QColor &text,
                      const QFont &font, const QString &name)
{
    canvas->fillRect(rect, back);
    canvas->setPen(text);
    // The background colour counts only in opaque mode, where it fills the area behind the
    // letters. Pen, background, mode and font are not put back, so the caller's painter keeps
    // them.
    canvas->setBackground(back);
    canvas->setBackgroundMode(Qt::OpaqueMode);
    canvas->setFont(font);
    // A few pixels from the edge, so that the focus rectangle never runs through the letters.
    canvas->drawText(rect.adjusted(TextPadding, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
}
