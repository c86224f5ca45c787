#include "resources/resistorpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Resources {

namespace {

const QColor background(0xf3, 0xf5, 0xf8); // the light window background behind the picture

// A horizontal gradient that makes a flat colour look like part of a cylinder lit from the left.
QLinearGradient cylinder(const QColor &base, qreal left, qreal right)
{
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0.0, base.darker(135));
    g.setColorAt(0.3, base.lighter(120));
    g.setColorAt(0.45, base.lighter(112));
    g.setColorAt(1.0, base.darker(150));
    return g;
}

void paintPicture(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);

    // Leads: tinned copper wire top and bottom.
    const QColor wire(0xa8, 0xab, 0xb0);
    p.fillRect(QRectF(45, 0, 6, 329), cylinder(wire, 45, 51));

    // Body: a dog-bone outline, wider caps at both ends.
    const qreal left = 22, right = 74, capLeft = 16, capRight = 80;
    QPainterPath body;
    body.addRoundedRect(QRectF(capLeft, 44, capRight - capLeft, 46), 18, 18);
    body.addRoundedRect(QRectF(capLeft, 239, capRight - capLeft, 46), 18, 18);
    body.addRect(QRectF(left, 70, right - left, 190));
    body.setFillRule(Qt::WindingFill);
    const QPainterPath outline = body.simplified();
    const QColor cream(0xee, 0xdc, 0xb0);
    p.setPen(QPen(cream.darker(170), 1));
    p.setBrush(cylinder(cream, capLeft, capRight));
    p.drawPath(outline);

    // Bands: red, violet, yellow, black, a gap, then red and black. Clipped to the body.
    p.save();
    p.setClipPath(outline);
    struct Stripe
    {
        qreal top;
        QColor colour;
    };
    const Stripe stripes[] = {{58, QColor(0xd0, 0x1c, 0x1c)},  {92, QColor(0x8e, 0x3f, 0xc0)},
                              {118, QColor(0xf2, 0xd0, 0x12)}, {144, QColor(0x1a, 0x1a, 0x1a)},
                              {206, QColor(0xd0, 0x1c, 0x1c)}, {252, QColor(0x1a, 0x1a, 0x1a)}};
    p.setPen(Qt::NoPen);
    for (const Stripe &s : stripes) {
        p.setBrush(cylinder(s.colour, capLeft, capRight));
        p.drawRect(QRectF(0, s.top, 96, 16));
    }
    p.restore();

    // A soft highlight along the body.
    QLinearGradient shine(0, 0, 96, 0);
    shine.setColorAt(0.30, QColor(255, 255, 255, 0));
    shine.setColorAt(0.38, QColor(255, 255, 255, 70));
    shine.setColorAt(0.46, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawPath(outline);
}

} // namespace

QImage resistorPicture(qreal scale)
{
    QImage image((QSizeF(PictureSize) * scale).toSize(), QImage::Format_RGB32);
    image.fill(background);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    paintPicture(painter);
    return image;
}

} // namespace Resources
