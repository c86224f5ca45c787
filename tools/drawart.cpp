// Draws the window's resistor picture and the application icon (PNGs at every size the desktop
// asks for, and the scalable SVG, all from one drawing) into the resources folder:
//   drawart <resources folder>
// Run by hand when the artwork changes (cmake --build build --target drawart); the results
// are checked in.
#include "resources/resistorpicture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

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
    bool ok =
        Resources::resistorPicture(1).save(out.filePath(QStringLiteral("resistor.jpg")), "JPG", 92);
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
