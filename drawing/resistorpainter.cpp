/*
 * Paints a resistor from back to front: lead, body, bands, outline, then the note and the band
 * texts. All coordinates are the layout's own, so a caller sizes, moves or turns the drawing
 * through the painter's transform. The painter's state is saved on entry and restored on both ways
 * out.
 */
#include "drawing/resistorpainter.h"

#include "drawing/swatches.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace ColourCode;

namespace Drawing {

// Measured from x = 0, so any space left of the body counts too. The extra unit leaves room for
// the outline, which reaches half a unit past the edge.
qreal bodyWidth(const ResistorLayout &layout)
{
    return layout.body.right() + 1;
}

void paintResistor(QPainter *p, const ResistorLayout &layout, const ResistorStyle &style)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The lead: tinned wire through the whole height.
    const QColor wire(0xa8, 0xab, 0xb0);
    // Drawn first, so that the body covers its middle.
    p->fillRect(layout.lead, wire);
    // The body, with the bands clipped to its rounded outline.
    const QColor body = layout.metalFilm ? metalFilmColour() : carbonFilmColour();
    QPainterPath outline;
    outline.addRoundedRect(layout.body, 10, 10);
    p->setPen(QPen(body.darker(160), 1));
    p->setBrush(body);
    p->drawPath(outline);
    // A second save, so that the clip can be dropped below while the antialiasing stays.
    p->save();
    p->setClipPath(outline);
    p->setPen(Qt::NoPen);
    for (const DrawnBand &band : layout.bands) {
        // The position matters because a colour's swatch may depend on the list it is chosen from.
        p->setBrush(swatchOf(band.colour, band.position == Tolerance).back);
        p->drawRect(band.rect);
    }
    // Light edges so that a White, Silver or Yellow band shows on a pale body.
    p->setPen(QPen(QColor(0, 0, 0, 60), 1));
    p->setBrush(Qt::NoBrush);
    // Half a unit inwards keeps the one-unit line inside the band: edges at 10 and 20 are drawn at
    // 10.5 and 19.5.
    for (const DrawnBand &band : layout.bands)
        p->drawRect(band.rect.adjusted(0.5, 0.5, -0.5, -0.5));
    p->restore();
    p->setPen(QPen(body.darker(160), 1));
    p->setBrush(Qt::NoBrush);
    // The bands have covered the inner half of the outline, so it is drawn again on top.
    p->drawPath(outline);

    // The single empty text leaves out the note as well.
    if (style.texts.size() == 1 && style.texts.first().isEmpty()) {
        p->restore();
        return;
    }
    if (!style.note.isEmpty()) {
        QFont small = style.font;
        // A font sized in pixels reports a point size of -1, and the note then gets 8 points. A
        // 10-point font gives 8.5.
        small.setPointSizeF(style.font.pointSizeF() > 0 ? style.font.pointSizeF() * 0.85 : 8);
        p->setFont(small);
        p->setPen(style.text);
        const QRectF room(layout.labelX, layout.body.bottom() + 4, style.textWidth,
                          layout.height - layout.body.bottom() - 4);
        p->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, style.note);
    }
    // The text of each band, beside it, with a short leader.
    p->setFont(style.font);
    const QFontMetricsF metrics(style.font);
    for (qsizetype i = 0; i < layout.bands.size(); ++i) {
        const DrawnBand &band = layout.bands[i];
        const qreal y = band.rect.center().y();
        p->setPen(QPen(style.leader, 1));
        p->drawLine(QPointF(layout.body.right() + 2, y), QPointF(layout.labelX - 3, y));
        p->setPen(style.text);
        const QRectF text(layout.labelX, y - metrics.height() / 2, style.textWidth,
                          metrics.height());
        // The choice is made band by band: a list of texts that is too short leaves the remaining
        // bands with their meanings.
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    i < style.texts.size() ? style.texts[i] : band.meaning);
    }
    p->restore();
}

} // namespace Drawing
