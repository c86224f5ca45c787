// Draws the window's resistor picture and the application icon (PNGs at every size the desktop
// asks for, and the scalable SVG, all from one drawing) into the resources folder:
//   drawart <resources folder>
// Run by hand when the artwork changes (cmake --build build --target drawart); the results
// are checked in.
#include <QDir>
#include <QFile>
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

// The application icon, one drawing at every size: a white tile with a blue border and a blue
// question mark, on a 256-unit square. The scalable SVG is written from the same paths.
struct IconShapes
{
    QPainterPath tile;
    QPainterPath mark;
};

const QColor iconBlue(0x0a, 0x4f, 0xd8);
const QColor iconTile(0xff, 0xff, 0xff);
constexpr qreal iconBorder = 14;

IconShapes iconShapes()
{
    IconShapes shapes;
    shapes.tile.addRoundedRect(QRectF(16, 16, 224, 224), 44, 44);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(208);
    font.setBold(true);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QStringLiteral("?"));
    const QRectF box = glyph.boundingRect();
    shapes.mark = glyph.translated(128 - box.center().x(), 128 - box.center().y());
    return shapes;
}

QImage icon(int size)
{
    const IconShapes shapes = iconShapes();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setPen(QPen(iconBlue, iconBorder));
    p.setBrush(iconTile);
    p.drawPath(shapes.tile);
    p.setPen(Qt::NoPen);
    p.setBrush(iconBlue);
    p.drawPath(shapes.mark);
    return image;
}

QByteArray svgPath(const QPainterPath &path)
{
    QByteArray d;
    auto number = [](qreal v) {
        return QByteArray::number(v, 'f', 2);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += "M" + number(e.x) + " " + number(e.y) + " ";
        } else if (e.isLineTo()) {
            d += "L" + number(e.x) + " " + number(e.y) + " ";
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += "C" + number(e.x) + " " + number(e.y) + " " + number(c2.x) + " " + number(c2.y) +
                 " " + number(end.x) + " " + number(end.y) + " ";
            i += 2;
        }
    }
    return d.trimmed();
}

QByteArray iconSvg()
{
    const IconShapes shapes = iconShapes();
    const QByteArray fillRule = shapes.mark.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n"
           "  <path d=\"" +
           svgPath(shapes.tile) + "\" fill=\"" + iconTile.name().toLatin1() + "\" stroke=\"" +
           iconBlue.name().toLatin1() + "\" stroke-width=\"" + QByteArray::number(iconBorder) +
           "\"/>\n"
           "  <path d=\"" +
           svgPath(shapes.mark) + "\" fill=\"" + iconBlue.name().toLatin1() + "\" fill-rule=\"" +
           fillRule +
           "\"/>\n"
           "</svg>\n";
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
    bool ok = resistor().save(out.filePath(QStringLiteral("resistor.jpg")), "JPG", 92);
    const QString icons = out.filePath(QStringLiteral("icons/hicolor"));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(icons).arg(size);
        ok = ok && QDir().mkpath(folder) &&
             icon(size).save(folder + QStringLiteral("/" RINGWISE_ID ".png"), "PNG");
    }
    QDir().mkpath(icons + QStringLiteral("/scalable/apps"));
    QFile svg(icons + QStringLiteral("/scalable/apps/" RINGWISE_ID ".svg"));
    ok = ok && svg.open(QIODevice::WriteOnly) && svg.write(iconSvg()) > 0;
    return ok ? 0 : 1;
}
