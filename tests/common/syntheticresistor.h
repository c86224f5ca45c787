#ifndef TESTS_COMMON_SYNTHETICRESISTOR_H
#define TESTS_COMMON_SYNTHETICRESISTOR_H

#include "colourcode/bandtables.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

// A drawn resistor for the tests: a beige body (3 and 4 bands) or a blue one, bands in plain
// paint colours, leads, on a plain background, at any angle and size. The
// tolerance band stands after a wider gap, as on real parts.
namespace Synthetic {

// The paints, by ColourCode::Colour (sRGB), picked by eye: the dull browns, dark reds and muted
// violets that resistor paints are, not the reader's fitted colours, so that a test reads a part
// the model was not made from.
inline QColor paintOf(int colour)
{
    static const QColor paints[12] = {
        {25, 25, 25},    {90, 60, 48},    {105, 25, 35},  {230, 120, 30},
        {235, 215, 45},  {40, 145, 65},   {40, 75, 195},  {110, 60, 130},
        {128, 128, 128}, {242, 242, 242}, {195, 155, 65}, {192, 192, 198},
    };
    return paints[colour >= 0 && colour < 12 ? colour : 0];
}
inline QColor bodyPaint(bool blue)
{
    return blue ? QColor(95, 150, 200) : QColor(222, 196, 150);
}

struct Scene
{
    QSize size{640, 480};
    double angle = 0;         // degrees, clockwise on screen
    double length = 0.9;      // the body's length as a share of the frame's width
    QPointF centre{0.5, 0.5}; // as shares of the frame
    QColor background{200, 200, 205};
    // The lamp: each channel of the whole picture scaled by this colour's (a warm or dim lamp).
    QColor light{255, 255, 255};
    // Things on the desk besides the part, thicker than it: a copper coin and a black block,
    // centred at these shares of the frame (none when null).
    QPointF coin{};
    QPointF block{};
    // The lamp's reflection: white streaks along the body's upper third, across its bands.
    bool glare = false;
    // A Silver band's paint where not the bright default: under a diffuse light metal paint
    // shows no shine, only a mid gray.
    QColor silver{};
    // A Gold band's paint where not the default: under a dull light it shows little more than
    // the body's own colour.
    QColor gold{};
    // A washed-out photo: each band's paint mixed with the body's, this share of the body's.
    double faded = 0;
    // The body between two of the middle bands where not its own paint: a glossy body shows
    // lighter and more vivid there, between its raised bands, than its shaded caps.
    QColor gloss{};
    // A camera out of focus: the picture blurred by a normal kernel of this spread, in pixels.
    double blur = 0;
};

// `image` (RGB32) blurred by a normal kernel of spread `sigma` pixels, rows then columns.
inline void blurred(QImage &image, double sigma)
{
    const int radius = int(std::ceil(sigma * 3));
    std::vector<double> kernel(std::size_t(2 * radius + 1));
    double total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[std::size_t(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double &k : kernel)
        k /= total;
    const int w = image.width(), h = image.height();
    for (const bool rows : {true, false}) {
        const QImage source = image.copy();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum[3] = {0, 0, 0};
                for (int i = -radius; i <= radius; ++i) {
                    const int sx = rows ? std::clamp(x + i, 0, w - 1) : x;
                    const int sy = rows ? y : std::clamp(y + i, 0, h - 1);
                    const QRgb p = source.pixel(sx, sy);
                    const double k = kernel[std::size_t(i + radius)];
                    sum[0] += k * qRed(p);
                    sum[1] += k * qGreen(p);
                    sum[2] += k * qBlue(p);
                }
                image.setPixel(x, y,
                               qRgb(int(std::lround(sum[0])), int(std::lround(sum[1])),
                                    int(std::lround(sum[2]))));
            }
    }
}

inline QImage resistor(const QList<ColourCode::Colour> &bands, const Scene &scene = Scene())
{
    const bool blue = bands.size() >= 5;
    QImage image(scene.size, QImage::Format_RGB32);
    image.fill(scene.background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double length = scene.size.width() * scene.length;
    const double thick = length / 3.2;
    p.translate(scene.centre.x() * scene.size.width(), scene.centre.y() * scene.size.height());
    p.rotate(scene.angle);
    p.setPen(QPen(QColor(150, 150, 155), std::max(1.5, thick / 8)));
    p.drawLine(QPointF(-length, 0), QPointF(length, 0));
    p.setPen(Qt::NoPen);
    const QRectF body(-length / 2, -thick / 2, length, thick);
    QPainterPath outline;
    outline.addRoundedRect(body, thick / 4, thick / 4);
    p.setClipPath(outline);
    p.fillRect(body, bodyPaint(blue));
    // Bands from 12 % to 88 % of the body, the last after a gap twice as wide.
    const int n = int(bands.size());
    const double width = length * 0.07;
    const double gap = (length * 0.76 - n * width) / (n + 0.0);
    double x = -length / 2 + length * 0.12;
    for (int i = 0; i < n; ++i) {
        if (i == n - 1 && n >= 4)
            x += gap;
        const bool dull = bands[i] == ColourCode::Silver && scene.silver.isValid();
        const bool dim = bands[i] == ColourCode::Gold && scene.gold.isValid();
        const QColor paint = dull ? scene.silver : dim ? scene.gold : paintOf(bands[i]);
        const QColor body = bodyPaint(blue);
        const auto mix = [&scene](int a, int b) {
            return int(std::lround(a * (1 - scene.faded) + b * scene.faded));
        };
        p.fillRect(QRectF(x, -thick / 2, width, thick),
                   QColor(mix(paint.red(), body.red()), mix(paint.green(), body.green()),
                          mix(paint.blue(), body.blue())));
        const double next = width + gap * (n >= 4 ? 0.8 : 1.0);
        if (scene.gloss.isValid() && i >= 1 && i + 2 < n)
            p.fillRect(QRectF(x + width, -thick / 2, next - width, thick), scene.gloss);
        x += next;
    }
    if (scene.glare) {
        p.setBrush(QColor(250, 250, 250));
        for (const double from : {-0.42, -0.2, 0.05, 0.3})
            p.drawRoundedRect(QRectF(from * length, -thick * 0.32, length * 0.13, thick * 0.12),
                              thick * 0.06, thick * 0.06);
    }
    p.setClipping(false);
    p.resetTransform();
    const auto at = [&scene](QPointF share) {
        return QPointF(share.x() * scene.size.width(), share.y() * scene.size.height());
    };
    if (!scene.coin.isNull()) {
        p.setBrush(QColor(184, 115, 51));
        p.drawEllipse(at(scene.coin), thick * 1.2, thick * 1.2);
    }
    if (!scene.block.isNull()) {
        p.setBrush(QColor(30, 30, 35));
        p.drawRoundedRect(
            QRectF(at(scene.block) - QPointF(thick * 1.3, thick), QSizeF(thick * 2.6, thick * 2)),
            thick / 6, thick / 6);
    }
    p.end();
    if (scene.light != QColor(255, 255, 255)) {
        // In linear light, as a lamp acts; the picture is sRGB-encoded.
        const auto toLinear = [](int v) {
            const double c = v / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const auto toCode = [](double v) {
            v = std::clamp(v, 0.0, 1.0);
            return int(std::lround(
                255 * (v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055)));
        };
        const double gain[3] = {toLinear(scene.light.red()), toLinear(scene.light.green()),
                                toLinear(scene.light.blue())};
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgb(toCode(toLinear(qRed(row[x])) * gain[0]),
                              toCode(toLinear(qGreen(row[x])) * gain[1]),
                              toCode(toLinear(qBlue(row[x])) * gain[2]));
        }
    }
    if (scene.blur > 0)
        blurred(image, scene.blur);
    return image;
}

} // namespace Synthetic

#endif
