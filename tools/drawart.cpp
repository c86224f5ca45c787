// Draws the window's resistor picture and the application icon into the resources folder:
//   drawart <resources folder>
// Run by hand when the artwork changes (cmake --build build --target drawart); the results
// are checked in.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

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

QImage resistor()
{
    QImage image(96, 329, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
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
    return image;
}

QImage icon()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x0a, 0x4f, 0xd8));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    // Stored as 24-bit colour on a white ground.
    QImage flat(16, 16, QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawart <resources folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool ok = resistor().save(out.filePath(QStringLiteral("resistor.jpg")), "JPG", 92) &&
                    icon().save(out.filePath(QStringLiteral("ringwise.png")), "PNG");
    return ok ? 0 : 1;
}
