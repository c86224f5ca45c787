// Measures the photo reader on a folder of labelled photos (labels.csv: file,bands as printed),
// and on whole scenes made from them: each body cut out, turned, scaled and pasted with leads
// onto plain and textured backgrounds, half of them with the part's shadow beside it, under a
// colour cast, with noise.
//
//   photobench FOLDER [--verbose] [--scenes N] [--every N] [--debug OUTDIR]
//   --debug: each photo saved to OUTDIR as PNG, the body found outlined and the bands marked
//   A folder of up to 20 values also gets each value's share right first and among three, and
//   one of values.csv with a condition column each word's of it, by its place (light_view_ground).
//   PHOTOBENCH_NO_SHADOWS=1, PHOTOBENCH_NO_CAST=1: scenes without shadows, without a cast
//   PHOTOBENCH_CLUTTER=1: a coin and a black block beside the part, both thicker than it
//   PHOTOBENCH_LARGE=1: 12-megapixel scenes
#include "colourcode/format.h"
#include "colourcode/reading.h"
#include "language/language.h"
#include "report/report.h"
#include "tools/photoset.h"
#include "vision/bandreader.h"
#include "vision/bodyfinder.h"
#include "vision/bodynetwork.h"
#include "vision/colourmodel.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace ColourCode;
using namespace Language;

using namespace PhotoSet;

namespace {

// A whole scene with the body of `photo` in it; `truth` gets the pasted body's box.
QImage sceneOf(const QImage &photo, QRandomGenerator &random, QRandomGenerator *shadows,
               cv::RotatedRect *truth, bool *made)
{
    *made = false;
    // PHOTOBENCH_LARGE: 12-megapixel frames, as phones take them, the body pasted from up to
    // twice as many of the photo's pixels.
    const bool large = qEnvironmentVariableIsSet("PHOTOBENCH_LARGE");
    // Capped at 1, so a small photo is never enlarged: 1600 x 1200 gets 0.5 and becomes 800 x 600,
    // while 400 x 300 stays as it is.
    double scale =
        std::min(1.0, (large ? 1600.0 : 800.0) / std::max(photo.width(), photo.height()));
    const QImage small = photo
                             .scaled(int(photo.width() * scale), int(photo.height() * scale),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    // rgb borrows small's pixels rather than copying them, so small has to outlive it. QImage pads
    // its lines to a multiple of four bytes, hence the explicit line length. The conversion below
    // writes to a Mat of its own and leaves small untouched for the cut-out.
    cv::Mat rgb(small.height(), small.width(), CV_8UC3, const_cast<uchar *>(small.constBits()),
                std::size_t(small.bytesPerLine()));
    cv::Mat bgr, lab;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    // OpenCV's Lab conversion expects floating-point colours from 0 to 1; without the division by
    // 255 the L, a and b values would be far out of range.
    bgr.convertTo(lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(lab, lab, cv::COLOR_BGR2Lab);
    // The photos are close-ups: the body is the close-up reading's box, over the photo's whole
    // width (the box may leave out a cap the colour of the background), its ends rounded.
    const std::vector<Vision::BodyBox> bodies = Vision::findBodies(lab);
    // Leaves before any random number is drawn, so a photo with no body does not shift the scenes
    // that follow. The null image goes with *made still false, which the caller checks.
    if (bodies.empty())
        return {};
    Vision::BodyBox body = bodies.back();
    // Only the middle's x and the length are replaced. The height, the angle and the middle's y
    // stay as found, and everything pasted later is measured from this adjusted box.
    body.rect.center.x = float(small.width()) / 2;
    body.rect.size.width = float(small.width()) * 0.98f;
    QImage shape(small.size(), QImage::Format_Grayscale8);
    // A new QImage holds arbitrary memory, so the mask has to be cleared before the body is drawn
    // white on it.
    shape.fill(0);
    {
        // The braces end this painter before the mask's pixels are read below.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(body.rect.center.x, body.rect.center.y);
        painter.rotate(body.rect.angle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const double length = body.rect.size.width, thick = body.rect.size.height;
        painter.drawRoundedRect(QRectF(-length / 2, -thick / 2, length, thick), thick / 3,
                                thick / 3);
    }
    QImage cut(small.size(), QImage::Format_ARGB32);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QColor c = small.pixelColor(x, y);
            // The mask's grey level becomes the alpha: 255 inside the body, 0 outside, and values
            // between along the antialiased edge, so that the pasted body blends into its
            // background. The colours are stored unmultiplied, as Format_ARGB32 wants them.
            cut.setPixel(x, y, qRgba(c.red(), c.green(), c.blue(), qGray(shape.pixel(x, y))));
        }

    // The number is drawn even for large scenes, where both choices are 4000, so the sequence
    // after it stays in step. The frames are 4:3: 640 x 480, 1024 x 768 or 4000 x 3000.
    const int w = random.bounded(2) ? (large ? 4000 : 640) : (large ? 4000 : 1024), h = w * 3 / 4;
    QImage scene(w, h, QImage::Format_RGB32);
    QPainter p(&scene);
    // Kinds 0 and 1 are plain, 0 being nearly grey with a saturation below 30. Kinds 2 and 3 get a
    // pattern over the same base colour.
    const int kind = random.bounded(4);
    const QColor base = QColor::fromHsv(random.bounded(360), random.bounded(kind == 0 ? 30 : 120),
                                        90 + random.bounded(160));
    scene.fill(base);
    if (kind == 2) { // a wooden desk: stripes
        // Of every three rows two are painted, each pair darkened by its own 0 to 24 percent, and
        // the third keeps the base colour.
        for (int y = 0; y < h; y += 3)
            p.fillRect(0, y, w, 2, base.darker(100 + random.bounded(25)));
    } else if (kind == 3) { // a cutting mat: a grid
        p.setPen(QPen(base.lighter(140), 2));
        for (int x = 0; x < w; x += 40)
            p.drawLine(x, 0, x, h);
        for (int y = 0; y < h; y += 40)
            p.drawLine(0, y, w, y);
    }
    // The body's length: a tenth of the frame's width to most of it.
    const double smallest = qEnvironmentVariableIsSet("PHOTOBENCH_SMALLEST")
                                ? qEnvironmentVariable("PHOTOBENCH_SMALLEST").toDouble()
                                : 0.1;
    // Uniform from the smallest share to 0.55 of the width: with the default 0.1 and a frame 1024
    // wide, from about 102 to 563 pixels.
    const double length = w * (smallest + random.generateDouble() * (0.55 - smallest));
    // From the reduced photo's pixels to the scene's. A photo 800 wide has a body of 784, so a
    // length of 392 gives a zoom of 0.5, and the thickness shrinks by the same factor.
    const double zoom = length / body.rect.size.width;
    const double angle = random.generateDouble() * 360;
    // Wholly in the frame, as a photo of a part shows it.
    const double turn = angle * M_PI / 180, thick = body.rect.size.height * zoom;
    // Half the width of the turned body's bounding box, with 4 pixels to spare. A body of 400 x
    // 100 turned by 90 degrees needs 54 to each side and 204 up and down. The cap just below half
    // the frame keeps the range for the middle, w - 2 * halfX, from going negative.
    const double halfX = std::min(w / 2.0 - 1, length / 2 * std::abs(std::cos(turn)) +
                                                   thick / 2 * std::abs(std::sin(turn)) + 4);
    const double halfY = std::min(h / 2.0 - 1, length / 2 * std::abs(std::sin(turn)) +
                                                   thick / 2 * std::abs(std::cos(turn)) + 4);
    // The body's middle, uniform over the places that leave its bounding box inside the frame. The
    // leads are not counted and may be clipped at the border.
    const QPointF at(halfX + random.generateDouble() * (w - 2 * halfX),
                     halfY + random.generateDouble() * (h - 2 * halfY));
    const bool bent = random.bounded(2);
    // Real scenes the frame's border does not show (their own random numbers, so that the rest of
    // each scene stays as it was): in a third of the scenes the part lies on a field unlike the
    // frame around it (a sheet of white or black paper on the desk, a light box in a dark frame),
    // in another third with two bright round lamp reflections on it as well; in half of them
    // the leads run on to the frame's edge.
    static QRandomGenerator layout(31);
    // The generator is static, so its sequence runs on from call to call: a scene's layout depends
    // on how many scenes were made before it, not on the photo.
    const int field = layout.bounded(3);
    const bool longLeads = layout.bounded(2);
    const double lead = longLeads ? length * 3 : length * 0.6;
    // The leads, straight or bent, from both ends, about the body's middle along its axis.
    const auto drawLeads = [&](QPainter &painter) {
        // Works in the painter's own coordinates: the caller must already have moved the origin to
        // the body's middle, turned the axes and set the pen. That lets the shadow and the part
        // share the same leads.
        const double half = length / 2;
        painter.drawLine(QPointF(-half, 0), QPointF(-half - lead, 0));
        if (bent)
            painter.drawLine(QPointF(half, 0), QPointF(half + 10, lead * 0.8));
        else
            painter.drawLine(QPointF(half, 0), QPointF(half + lead, 0));
    };
    if (field > 0) {
        // At least the turned body's bounding box plus one thickness, otherwise 45 to 85 percent
        // of the frame.
        const double fw = std::max(2 * halfX + thick, w * (0.45 + layout.generateDouble() * 0.4));
        const double fh = std::max(2 * halfY + thick, h * (0.45 + layout.generateDouble() * 0.4));
        // Centred on the part, then shifted by up to a tenth of its own size and pushed back into
        // the frame. For a sheet larger than the frame w - fw is negative; the inner max keeps the
        // upper bound at 0, since std::clamp is undefined when the bounds are the wrong way round.
        const QRectF sheet(std::clamp(at.x() - fw / 2 + (layout.generateDouble() - 0.5) * 0.2 * fw,
                                      0.0, std::max(0.0, w - fw)),
                           std::clamp(at.y() - fh / 2 + (layout.generateDouble() - 0.5) * 0.2 * fh,
                                      0.0, std::max(0.0, h - fh)),
                           fw, fh);
        // White in two cases out of three.
        const bool white = layout.bounded(3) != 0;
        p.setPen(Qt::NoPen);
        p.setBrush(white ? QColor(238, 238, 232) : QColor(22, 22, 26));
        p.drawRect(sheet);
        if (field == 2) {
            for (int k = 0; k < 2; ++k) {
                const QPointF centre(sheet.left() + layout.generateDouble() * sheet.width(),
                                     sheet.top() + layout.generateDouble() * sheet.height());
                // From 0.8 to 2.3 times the part's thickness, so a reflection can be wider than
                // the body is thick. Its middle may fall anywhere on the sheet, also where the
                // body will be painted over it.
                const double radius = thick * (0.8 + layout.generateDouble() * 1.5);
                QRadialGradient glow(centre, radius);
                glow.setColorAt(0, Qt::white);
                // Nearly opaque out to 0.6 of the radius, then fading to nothing at the rim, so
                // the glow has no hard edge.
                glow.setColorAt(0.6, QColor(255, 255, 255, 230));
                glow.setColorAt(1, QColor(255, 255, 255, 0));
                p.setBrush(glow);
                p.drawEllipse(centre, radius, radius);
            }
        }
    }
    // PHOTOBENCH_CLUTTER: other things on the desk, thicker than the part: a coin and a black
    // block (a capacitor, a chip), clear of the part; their own random numbers.
    if (qEnvironmentVariableIsSet("PHOTOBENCH_CLUTTER")) {
        // Created only when clutter is asked for, and static, so the things differ from scene to
        // scene but are the same in each run.
        static QRandomGenerator clutter(77);
        const QColor coins[] = {QColor(184, 115, 51), QColor(190, 190, 195), QColor(200, 170, 90)};
        for (int k = 0; k < 2; ++k) {
            const double size = thick * (1.5 + clutter.generateDouble() * 1.5);
            QPointF where;
            bool clear = false;
            // Places are drawn until one is far enough from the part, at most 50 times. With a
            // length of 100 and a size of 60 the middles must be more than 170 pixels apart.
            for (int tries = 0; tries < 50 && !clear; ++tries) {
                where = QPointF(size + clutter.generateDouble() * (w - 2 * size),
                                size + clutter.generateDouble() * (h - 2 * size));
                clear = QLineF(where, at).length() > length * 1.1 + size;
            }
            // A long part in a small frame may leave no room; the thing is then left out rather
            // than laid over the part.
            if (!clear)
                continue;
            p.setPen(Qt::NoPen);
            if (k == 0) {
                p.setBrush(coins[clutter.bounded(3)]);
                p.drawEllipse(where, size / 2, size / 2);
            } else {
                p.setBrush(QColor(30, 30, 35));
                // The turn applies to the block only. Without save and restore the part, placed
                // later with the same painter, would be moved and turned along with it.
                p.save();
                p.translate(where);
                p.rotate(clutter.generateDouble() * 180);
                p.drawRoundedRect(QRectF(-size * 0.7, -size / 2, size * 1.4, size), size / 8,
                                  size / 8);
                p.restore();
            }
        }
    }
    // The part's shadow on what it lies on, from a lamp to one side: in every other scene, its
    // own random numbers so that the rest of the scene stays as it was.
    if (shadows && shadows->bounded(2)) {
        // The pixels are changed directly below, so the painter has to let go of the scene first.
        // Beginning again resets its pen, brush and hints, which is why the part's drawing sets
        // them afresh.
        p.end();
        QImage layer(w, h, QImage::Format_Grayscale8);
        // Zero means no shadow; the layer holds only how dark the shadow is at each pixel, not its
        // colour.
        layer.fill(0);
        {
            QPainter q(&layer);
            q.setRenderHint(QPainter::Antialiasing);
            const double direction = shadows->generateDouble() * 2 * M_PI;
            // The shadow lies 0.3 to 0.8 of a thickness away, so it always shows beside the body
            // or overlaps it in part.
            const double offset = thick * (0.3 + shadows->generateDouble() * 0.5);
            // Moved before it is turned, so the offset follows the lamp's direction in the frame
            // and not the part's axis.
            q.translate(at + QPointF(std::cos(direction), std::sin(direction)) * offset);
            q.rotate(angle);
            q.setPen(QPen(Qt::white, std::max(1.5, thick * 0.18)));
            drawLeads(q);
            q.setPen(Qt::NoPen);
            q.setBrush(Qt::white);
            q.drawRoundedRect(QRectF(-length / 2, -thick / 2, length, thick), thick / 3, thick / 3);
        }
        // The Mat lies over the layer's own memory, so the blur softens the layer in place. The
        // empty size lets OpenCV work out the kernel from sigma, a quarter of the thickness and at
        // least 1.
        cv::Mat alpha(h, w, CV_8U, layer.bits(), std::size_t(layer.bytesPerLine()));
        cv::GaussianBlur(alpha, alpha, cv::Size(), std::max(1.0, thick * 0.25));
        const double strength = 0.25 + shadows->generateDouble() * 0.25;
        for (int y = 0; y < h; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(scene.scanLine(y));
            const uchar *a = alpha.ptr<uchar>(y);
            for (int x = 0; x < w; ++x) {
                // The darkening follows the blurred layer: at full shadow with strength 0.4 the
                // factor is 0.6 and a channel of 200 becomes 120; where the layer is 0 the scene
                // is unchanged.
                const double k = 1 - strength * a[x] / 255.0;
                line[x] =
                    qRgb(int(qRed(line[x]) * k), int(qGreen(line[x]) * k), int(qBlue(line[x]) * k));
            }
        }
        p.begin(&scene);
    }
    // Up to the leads the units are scene pixels, with the origin at the body's middle and x along
    // its axis. The leads go first so that the body covers their inner ends.
    p.translate(at);
    p.rotate(angle);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 170, 175), std::max(1.5, thick * 0.18)));
    drawLeads(p);
    // From here the units are the reduced photo's pixels. Read from the last call back: the body's
    // middle goes to the origin, its tilt in the photo is undone, then it is scaled, turned and
    // placed. Changing the order would put the body somewhere other than the box given in truth.
    p.scale(zoom, zoom);
    p.rotate(-body.rect.angle);
    p.translate(-body.rect.center.x, -body.rect.center.y);
    p.drawImage(0, 0, cut);
    p.end();

    // A colour cast and noise.
    double cast[3] = {0.85 + random.generateDouble() * 0.3, 0.9 + random.generateDouble() * 0.2,
                      0.8 + random.generateDouble() * 0.35};
    // The three factors have been drawn by now, so switching the cast off leaves the noise and the
    // later scenes on the same random numbers.
    if (qEnvironmentVariableIsSet("PHOTOBENCH_NO_CAST"))
        cast[0] = cast[1] = cast[2] = 1;
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(scene.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // One value from -4 to 4 for all three channels, so the noise changes the brightness
            // and hardly the hue. The clamp matters for bright pixels: 240 times 1.1 is 264 and
            // would not fit in a byte.
            const int n = random.bounded(9) - 4;
            line[x] = qRgb(std::clamp(int(qRed(line[x]) * cast[0]) + n, 0, 255),
                           std::clamp(int(qGreen(line[x]) * cast[1]) + n, 0, 255),
                           std::clamp(int(qBlue(line[x]) * cast[2]) + n, 0, 255));
        }
    }
    *truth = cv::RotatedRect(cv::Point2f(float(at.x()), float(at.y())),
                             cv::Size2f(float(length), float(body.rect.size.height * zoom)),
                             float(angle));
    *made = true;
    return scene;
}

// Whether the box found is the body that was pasted. The offset is split along and across the true
// axis, because an error tolerable along a long body would miss it altogether across. For a true
// box of 200 x 50 the middle may be off by less than 50 along and 25 across, and the width must
// lie between 140 and 260. The height found is not compared.
bool sameBody(const Vision::ResistorBox &found, const cv::RotatedRect &truth)
{
    const QPointF c = found.centre();
    const double dx = c.x() - truth.center.x, dy = c.y() - truth.center.y;
    const double a = truth.angle * M_PI / 180;
    const double along = std::abs(dx * std::cos(a) + dy * std::sin(a));
    const double across = std::abs(-dx * std::sin(a) + dy * std::cos(a));
    // A box turned by half a turn is the same box, so angles are compared modulo 180: 178 against
    // 2 degrees differs by 176, which counts as 4.
    double turn = std::fmod(std::abs(found.angle - truth.angle), 180.0);
    turn = std::min(turn, 180 - turn);
    return along < truth.size.width * 0.25 && across < truth.size.height * 0.5 && turn < 12 &&
           std::abs(found.width / truth.size.width - 1) < 0.3;
}

// The photo with the body found outlined and the bands read marked, as FILE.png in `folder`.
void saveShot(const QString &folder, const QString &file, const QImage &photo,
              const Vision::PhotoReading &reading)
{
    QImage shot = photo.scaledToWidth(640, Qt::SmoothTransformation);
    // The reading is in the photo's pixels and the shot is 640 wide, so each position and size is
    // multiplied by k.
    const double k = 640.0 / photo.width();
    QPainter p(&shot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::magenta, 2));
    p.translate(reading.resistor.centre() * k);
    p.rotate(reading.resistor.angle);
    p.drawRect(QRectF(-reading.resistor.width * k / 2, -reading.resistor.height * k / 2,
                      reading.resistor.width * k, reading.resistor.height * k));
    // The band centres are positions in the photo, not relative to the body, so the body's move
    // and turn must go first.
    p.resetTransform();
    for (const auto &b : reading.bands) {
        p.setPen(QPen(Qt::green, 2));
        p.drawEllipse(b.centre * k, 4, 4);
    }
    p.end();
    shot.save(folder + u'/' +
              QString(file).replace(QStringLiteral(".jpg"), QStringLiteral(".png")));
}

// One row of the table over the sources.
struct Row
{
    QString source;
    // top3 includes the photos counted in top1, and confidentWrong is a part of confident.
    int photos = 0, read = 0, top1 = 0, top3 = 0, confident = 0, confidentWrong = 0;
    double medianMs = 0;
};

// Every photo of `folder` read, for the table over the sources.
Row measureSource(const QString &folder, const QString &name, int every, bool verbose,
                  const QString &debug)
{
    Row row;
    row.source = name;
    std::vector<double> times;
    for (const Labelled &photo : photosOf(folder, every)) {
        // Covers loading the file as well as reading the photo, but stops before the picture for
        // --debug is made.
        QElapsedTimer timer;
        timer.start();
        const Vision::LoadedImage image = Vision::loadImage(folder + u'/' + photo.file);
        const Vision::PhotoReading reading = Vision::readPhoto(image.image);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!debug.isEmpty())
            saveShot(debug, photo.file, image.image, reading);
        const QString truth = truthOf(photo);
        const int rank = rankOf(reading.readings, truth);
        ++row.photos;
        row.read += !reading.readings.empty();
        row.top1 += rank == 1;
        row.top3 += rank >= 1;
        // Confident means that the first reading has at least 0.8. It is wrong unless that first
        // one is right: a true value in second place still counts against it.
        if (!reading.readings.empty() && reading.readings[0].confidence >= 0.8) {
            ++row.confident;
            row.confidentWrong += rank != 1;
        }
        if (verbose)
            std::printf("%s/%s %s %s\n", qPrintable(name), qPrintable(photo.file),
                        rank == 1 ? "ok" : (rank ? "top3" : "MISS"),
                        reading.readings.empty() ? "(nothing read)"
                                                 : qPrintable(names(reading.readings[0].bands)));
    }
    row.medianMs = median(times);
    return row;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool verbose = args.removeAll(QStringLiteral("--verbose")) > 0;
    QString debug;
    const qsizetype d = args.indexOf(QStringLiteral("--debug"));
    if (d >= 0 && d + 1 < args.size()) {
        debug = args[d + 1];
        args.remove(d, 2);
        if (!QDir().mkpath(debug)) {
            std::fprintf(stderr, "photobench: cannot make %s\n", qPrintable(debug));
            return 2;
        }
    }
    int scenes = 0;
    const qsizetype s = args.indexOf(QStringLiteral("--scenes"));
    if (s >= 0 && s + 1 < args.size()) {
        scenes = args[s + 1].toInt();
        args.remove(s, 2);
    }
    int every = 1;
    const qsizetype e = args.indexOf(QStringLiteral("--every"));
    if (e >= 0 && e + 1 < args.size()) {
        every = std::max(1, args[e + 1].toInt());
        args.remove(e, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: photobench FOLDER [--verbose] [--scenes N] "
                             "[--every N] [--debug OUTDIR]\n");
        return 2;
    }
    SelectedLanguage = Uk;
    ChangeLanguage();
    const QString folder = args[0];
    // A folder of sources (each with labels.csv or values.csv): one row for each.
    if (!QFile::exists(folder + QStringLiteral("/labels.csv")) &&
        !QFile::exists(folder + QStringLiteral("/values.csv"))) {
        const QStringList sources =
            QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        std::printf("The colour model was fitted on: %s\n",
                    qPrintable(Vision::fittedColourModelSource()));
        std::printf("%-12s %7s %7s %16s %16s %12s %10s\n", "source", "photos", "read",
                    "right first", "among three", ">= 80 %, wrong", "median ms");
        for (const QString &source : sources) {
            const QString path = folder + u'/' + source;
            if (!QFile::exists(path + QStringLiteral("/labels.csv")) &&
                !QFile::exists(path + QStringLiteral("/values.csv")))
                continue;
            const Row row = measureSource(path, source, every, verbose, debug);
            const double n = std::max(1, row.photos);
            std::printf("%-12s %7d %7d %8d %5.1f %% %8d %5.1f %% %6d %5d %10.0f\n",
                        qPrintable(row.source), row.photos, row.read, row.top1,
                        100.0 * row.top1 / n, row.top3, 100.0 * row.top3 / n, row.confident,
                        row.confidentWrong, row.medianMs);
            std::fflush(stdout);
        }
        return 0;
    }
    const QList<Labelled> photos = photosOf(folder, every);
    if (photos.isEmpty()) {
        std::fprintf(stderr, "photobench: no labels.csv in %s\n", qPrintable(folder));
        return 2;
    }
    int top1 = 0, top3 = 0, confident = 0, confidentWrong = 0, wholeRight = 0;
    std::vector<double> times;
    // Photos, right first and among three for each value, and for each word of the condition
    // by its place (where the folder gives one): where the reader fails, not only how often.
    struct Share
    {
        int photos = 0, top1 = 0, top3 = 0;
    };
    std::map<QString, Share> byValue, byCondition;
    for (const Labelled &photo : photos) {
        QElapsedTimer timer;
        timer.start();
        const Vision::LoadedImage image = Vision::loadImage(folder + u'/' + photo.file);
        const Vision::PhotoReading reading = Vision::readPhoto(image.image);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // values.csv gives the value only: its photos count as right whatever the tolerance.
        const QString truth = truthOf(photo);
        const int rank = rankOf(reading.readings, truth);
        top1 += rank == 1;
        wholeRight += !reading.readings.empty() &&
                      (photo.bands.isEmpty() ? rank == 1
                                             : valueOf(reading.readings[0].bands, true) ==
                                                   valueOf(photo.bands, true));
        top3 += rank >= 1;
        const auto count = [rank](Share &share) {
            ++share.photos;
            share.top1 += rank == 1;
            share.top3 += rank >= 1;
        };
        count(byValue[photo.bands.isEmpty() ? ColourCode::valueText(photo.hundredths)
                                            : names(photo.bands)]);
        const QStringList words = photo.condition.split(u'_', Qt::SkipEmptyParts);
        for (qsizetype w = 0; w < words.size(); ++w)
            count(byCondition[QStringLiteral("word %1: %2").arg(w + 1).arg(words[w])]);
        const double confidence = reading.readings.empty() ? 0 : reading.readings[0].confidence;
        if (confidence >= 0.8) {
            ++confident;
            confidentWrong += rank != 1;
        }
        if (!debug.isEmpty())
            saveShot(debug, photo.file, image.image, reading);
        if (verbose) {
            std::printf("%-40s %s  truth %s\n", qPrintable(photo.file), rank == 1 ? "ok  " : "MISS",
                        qPrintable(photo.bands.isEmpty() ? ColourCode::valueText(photo.hundredths)
                                                         : names(photo.bands)));
            if (rank != 1) {
                // Whether another body the finder offered reads the part right.
                const auto every = Vision::readEveryBody(image.image, Vision::fittedColourModel(),
                                                         &Vision::fittedBodyNetwork());
                QString ranks;
                for (const auto &body : every)
                    ranks += QString::number(rankOf(body.readings, truth)) + u' ';
                std::printf("    bodies offered %zu, truth's rank on each: %s\n", every.size(),
                            qPrintable(ranks));
            }
            for (const auto &r : reading.readings) {
                QString at;
                for (const int i : r.at)
                    at += QString::number(i) + u' ';
                std::printf("    %3.0f%% %s  (support %.3f; on the bands measured %s)\n",
                            r.confidence * 100, qPrintable(names(r.bands)), r.support,
                            qPrintable(at.trimmed()));
            }
            for (const auto &m : reading.measured)
                std::printf("    band %.3f-%.3f  L %5.1f a %6.1f b %6.1f  sheen %.2f\n", m.start,
                            m.end, m.lab[0], m.lab[1], m.lab[2], m.sheen);
            std::printf(
                "    body L %5.1f a %6.1f b %6.1f  blur %.4f of its length, %.0f x %.0f px\n",
                reading.body[0], reading.body[1], reading.body[2], double(reading.blur),
                reading.resistor.width, reading.resistor.height);
        }
    }
    const int n = int(photos.size());
    std::printf(
        "photos: %d  value top-1 %d (%.1f %%)  top-3 %d (%.1f %%)  confident (>= 80 %%) %d, of "
        "them wrong %d  median %.0f ms\n",
        n, top1, 100.0 * top1 / n, top3, 100.0 * top3 / n, confident, confidentWrong,
        median(times));
    std::printf("        with tolerance as well, top-1 %d (%.1f %%)\n", wholeRight,
                100.0 * wholeRight / n);
    const auto shares = [](const char *title, const std::map<QString, Share> &table) {
        std::printf("%s\n", title);
        for (const auto &[key, share] : table)
            std::printf("  %-40s %5d photos  right first %5.1f %%  among three %5.1f %%\n",
                        qPrintable(key), share.photos, 100.0 * share.top1 / share.photos,
                        100.0 * share.top3 / share.photos);
    };
    if (byValue.size() <= 20)
        shares("by value:", byValue);
    if (!byCondition.empty())
        shares("by condition (the words of values.csv's condition, by their place):", byCondition);

    // Time per photo at the sizes phones give, decoding included: the first photo pasted into a
    // 640 x 480 and a 12-megapixel frame, saved as JPEG.
    for (const QSize size : {QSize(640, 480), QSize(4000, 3000)}) {
        const QImage photo = Vision::loadImage(folder + u'/' + photos.first().file).image;
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(QColor(210, 205, 200));
        QPainter painter(&frame);
        painter.drawImage(QRect(size.width() / 4, size.height() / 3, size.width() / 2,
                                size.width() / 2 * photo.height() / photo.width()),
                          photo);
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPEG", 90);
        std::vector<double> spent;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer timer;
            timer.start();
            Vision::readPhoto(Vision::decodeImage(jpeg).image);
            spent.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("time for a %d x %d JPEG, decoding included: median %.0f ms of 7\n",
                    size.width(), size.height(), median(spent));
    }

    if (scenes > 0) {
        QRandomGenerator random(20261215);
        QRandomGenerator shade(1215);
        const bool shadows = !qEnvironmentVariableIsSet("PHOTOBENCH_NO_SHADOWS");
        int made = 0, found = 0, right = 0, sure = 0, sureWrong = 0;
        std::vector<double> sceneTimes;
        for (int i = 0; i < scenes; ++i) {
            const Labelled &photo = photos[i % n];
            const Vision::LoadedImage image = Vision::loadImage(folder + u'/' + photo.file);
            cv::RotatedRect truth;
            bool ok = false;
            const QImage scene =
                sceneOf(image.image, random, shadows ? &shade : nullptr, &truth, &ok);
            if (!ok)
                continue;
            ++made;
            QElapsedTimer timer;
            timer.start();
            const Vision::PhotoReading reading = Vision::readPhoto(scene);
            sceneTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (sceneTimes.back() > 2000) {
                const QString out = QStringLiteral("/tmp/slow-%1.png").arg(i);
                scene.save(out);
                std::fprintf(stderr, "slow scene %d (%s): %.0f ms -> %s\n", i,
                             qPrintable(photo.file), sceneTimes.back(), qPrintable(out));
            }
            const bool hit = reading.found && sameBody(reading.resistor, truth);
            found += hit;
            if (!reading.readings.empty() && reading.readings[0].confidence >= 0.8) {
                ++sure;
                const bool wrong = valueOf(reading.readings[0].bands) != valueOf(photo.bands);
                sureWrong += wrong;
                if (verbose && wrong) {
                    const QString out = QStringLiteral("/tmp/sure-%1.png").arg(i);
                    scene.save(out);
                    std::printf(
                        "confidently wrong, scene %d (%s): %.0f %% %s, body %.0f x %.0f px -> %s\n",
                        i, qPrintable(photo.file), reading.readings[0].confidence * 100,
                        qPrintable(names(reading.readings[0].bands)), reading.resistor.width,
                        reading.resistor.height, qPrintable(out));
                }
            }
            right += hit && !reading.readings.empty() &&
                     valueOf(reading.readings[0].bands) == valueOf(photo.bands);
            if (verbose && hit && !reading.readings.empty() &&
                valueOf(reading.readings[0].bands) != valueOf(photo.bands)) {
                const QString out = QStringLiteral("/tmp/wrong-%1.png").arg(i);
                scene.save(out);
                std::printf(
                    "wrong value, scene %d (%s): %s; %zu bands measured, body %.0f x %.0f -> %s\n",
                    i, qPrintable(photo.file), qPrintable(names(reading.readings[0].bands)),
                    reading.measured.size(), reading.resistor.width, reading.resistor.height,
                    qPrintable(out));
            }
            if (verbose && !hit) {
                const QString out = QStringLiteral("/tmp/scene-%1.png").arg(i);
                scene.save(out);
                std::printf("scene %d (%s): %s at %.0f,%.0f %.0fx%.0f %.0f deg; drawn at %.0f,%.0f "
                            "%.0fx%.0f %.0f deg -> %s\n",
                            i, qPrintable(photo.file), reading.found ? "found" : "none",
                            reading.resistor.centre().x(), reading.resistor.centre().y(),
                            reading.resistor.width, reading.resistor.height, reading.resistor.angle,
                            truth.center.x, truth.center.y, truth.size.width, truth.size.height,
                            truth.angle, qPrintable(out));
            }
        }
        std::printf("scenes: %d  resistor found %d (%.1f %%)  top-1 value %d (%.1f %%)  confident "
                    "(>= 80 %%) "
                    "%d, of them wrong %d  median %.0f ms\n",
                    made, found, 100.0 * found / std::max(1, made), right,
                    100.0 * right / std::max(1, made), sure, sureWrong, median(sceneTimes));
    }
    return 0;
}
