#include "colourcode/reading.h"
#include "language/language.h"
#include "report/report.h"
#include "vision/bodyfinder.h"
#include "vision/bodynetwork.h"
#include "vision/colourmodel.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"

#include <QFile>
#include <QPainter>
#include <QTest>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

using namespace ColourCode;

Q_DECLARE_METATYPE(cv::RotatedRect)

// Real photographs (a USB microscope, beige four-band and blue five-band parts on wood, paper,
// cloth and foil; MIT licence beside them) read as a user's would be. A wrong colour table, a body
// finder that finds no body or a broken ranking shows here as no photo can be drawn. The reader
// weighs evidence: a refit may turn one band that the photo leaves in doubt (Brown or Black, say,
// at 30 % against 25 %), so each value must be among the three offered and all but one first.
class tst_RealPhotos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Language::Change2uk(); }
    void readsTheValueAmongThree_data();
    void readsTheValueAmongThree();
    void readsAllButOneFirst();
    void networkFindsTheBody_data();
    void networkFindsTheBody();
    void readsASmallPartInALargeFrame_data() { networkFindsTheBody_data(); }
    void readsASmallPartInALargeFrame();
    void readsAPartAThirteenthOfAPhonesFrame_data() { networkFindsTheBody_data(); }
    void readsAPartAThirteenthOfAPhonesFrame();
    void notSureOfABlueBodyUnderAnUnbalancedLamp_data();
    void notSureOfABlueBodyUnderAnUnbalancedLamp();
};

namespace {

std::optional<Colour> named(const QString &name)
{
    for (int c = 0; c < ColourCount; ++c)
        if (name == Language::colourName(c, Language::Uk))
            return Colour(c);
    return std::nullopt;
}

// The value a part's bands say, in hundredths of an ohm.
quint64 valueOf(const QList<Colour> &bands)
{
    const std::optional<Bands> lists = listsFor(bands);
    return lists ? read(*lists, Report::captions(), WithoutHint, ZeroAsValue).hundredths : 0;
}

QList<std::pair<QString, QList<Colour>>> fixtures()
{
    QList<std::pair<QString, QList<Colour>>> out;
    QFile labels(QStringLiteral(RINGWISE_PHOTOS "/labels.csv"));
    if (!labels.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    labels.readLine();
    while (!labels.atEnd()) {
        const QStringList fields = QString::fromUtf8(labels.readLine()).trimmed().split(u',');
        if (fields.size() != 2)
            continue;
        QList<Colour> bands;
        for (const QString &name : fields[1].split(u' '))
            bands << named(name).value_or(Black);
        out.push_back({fields[0], bands});
    }
    return out;
}

// Where the value stands among the readings: 1 first, 2 or 3, 0 not offered.
int rankOfValue(const Vision::PhotoReading &reading, const QList<Colour> &bands)
{
    for (std::size_t i = 0; i < reading.readings.size(); ++i)
        if (valueOf(reading.readings[i].bands) == valueOf(bands))
            return int(i) + 1;
    return 0;
}

int rankOfValue(const QString &file, const QList<Colour> &bands)
{
    const Vision::LoadedImage image = Vision::loadImage(QStringLiteral(RINGWISE_PHOTOS "/") + file);
    if (image.error != Vision::ImageError::None)
        return -1;
    return rankOfValue(Vision::readPhoto(image.image), bands);
}

// How much two boxes have in common, as a share of what they cover together.
double overlapOf(const cv::RotatedRect &a, const cv::RotatedRect &b)
{
    std::vector<cv::Point2f> overlap;
    cv::rotatedRectangleIntersection(a, b, overlap);
    const double common = overlap.size() >= 3 ? cv::contourArea(overlap) : 0;
    return common / (double(a.size.area()) + double(b.size.area()) - common);
}

// What is wrong with the reading of `frame`, a fixture's `file` placed in it with its body at
// `where`: no body found, a box with little in common with the body, or the value not among the
// readings; empty when nothing is.
QString readsBodyAt(const QImage &frame, const cv::RotatedRect &where, const QString &file)
{
    const Vision::PhotoReading reading = Vision::readPhoto(frame);
    if (!reading.found)
        return QStringLiteral("no body found");
    const Vision::ResistorBox &box = reading.resistor;
    const cv::RotatedRect found(cv::Point2f(float(box.centre().x()), float(box.centre().y())),
                                cv::Size2f(float(box.width), float(box.height)), float(box.angle));
    const double common = overlapOf(found, where);
    if (common <= 0.6)
        return QStringLiteral("%1 of the union in common").arg(common);
    QList<Colour> bands;
    for (const auto &[name, printed] : fixtures())
        if (name == file)
            bands = printed;
    if (bands.isEmpty())
        return QStringLiteral("no label");
    if (rankOfValue(reading, bands) < 1)
        return QStringLiteral("its value is not among the readings");
    return QString();
}

// The photo's saturation scaled by `saturation` about its luminance (Rec. 709) and its red and
// blue multiplied by `red` and 1 / `red`, all in linear light, as a camera that washes colours
// out and a lamp's colour it did not take out would give it.
void relit(QImage &photo, double saturation, double red)
{
    const double gains[3] = {red, 1, 1 / red};
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb p = photo.pixel(x, y);
            double lin[3] = {Vision::linearFromSrgb(float(qRed(p) / 255.0)),
                             Vision::linearFromSrgb(float(qGreen(p) / 255.0)),
                             Vision::linearFromSrgb(float(qBlue(p) / 255.0))};
            const double grey = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
            int out[3];
            for (int c = 0; c < 3; ++c) {
                const double v =
                    std::clamp((grey + saturation * (lin[c] - grey)) * gains[c], 0.0, 1.0);
                out[c] = int(std::lround(255 * Vision::srgbFromLinear(float(v))));
            }
            photo.setPixel(x, y, qRgb(out[0], out[1], out[2]));
        }
}

} // namespace

void tst_RealPhotos::readsTheValueAmongThree_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<Colour>>("bands");
    const auto all = fixtures();
    QVERIFY(all.size() >= 6);
    for (const auto &[file, bands] : all)
        QTest::newRow(qPrintable(file)) << file << bands;
}

void tst_RealPhotos::readsTheValueAmongThree()
{
    QFETCH(QString, file);
    QFETCH(QList<Colour>, bands);
    const int rank = rankOfValue(file, bands);
    QVERIFY2(rank >= 0, "the photo cannot be read");
    QVERIFY2(rank >= 1, "its value is not among the readings");
}

void tst_RealPhotos::readsAllButOneFirst()
{
    QStringList notFirst;
    const auto all = fixtures();
    QVERIFY(all.size() >= 6);
    for (const auto &[file, bands] : all)
        if (rankOfValue(file, bands) != 1)
            notFirst << file;
    QVERIFY2(notFirst.size() <= 1, qPrintable(notFirst.join(u' ')));
}

void tst_RealPhotos::networkFindsTheBody_data()
{
    // Where each body lies (tests/vision/photos/bodies.csv, as tools/bodyboxes found it and
    // checked by eye): centre, length along the axis, thickness, angle, in the photo's pixels.
    QTest::addColumn<QString>("file");
    QTest::addColumn<cv::RotatedRect>("truth");
    QFile boxes(QStringLiteral(RINGWISE_PHOTOS "/bodies.csv"));
    QVERIFY(boxes.open(QIODevice::ReadOnly | QIODevice::Text));
    boxes.readLine();
    int rows = 0;
    while (!boxes.atEnd()) {
        const QStringList f = QString::fromUtf8(boxes.readLine()).trimmed().split(u',');
        if (f.size() != 6)
            continue;
        QTest::newRow(qPrintable(f[0]))
            << f[0]
            << cv::RotatedRect(cv::Point2f(f[1].toFloat(), f[2].toFloat()),
                               cv::Size2f(f[3].toFloat(), f[4].toFloat()), f[5].toFloat());
        ++rows;
    }
    QVERIFY(rows >= 6);
}

// The network alone: its surest blob is the body, sure, and covers it about as the box does
// (these photos were among those it was trained on; a fault in running it, such as the colours
// handed over in the wrong order or its answer read at the wrong scale, shows here).
void tst_RealPhotos::networkFindsTheBody()
{
    QFETCH(QString, file);
    QFETCH(cv::RotatedRect, truth);
    const Vision::BodyNetwork &network = Vision::fittedBodyNetwork();
    QVERIFY(!network.isNull());
    const QImage image = Vision::loadImage(QStringLiteral(RINGWISE_PHOTOS "/") + file)
                             .image.convertToFormat(QImage::Format_RGB888);
    QVERIFY(!image.isNull());
    const cv::Mat rgb(image.height(), image.width(), CV_8UC3, const_cast<uchar *>(image.bits()),
                      std::size_t(image.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    const cv::Mat probability = network.bodyProbability(bgr);
    QCOMPARE(probability.size(), bgr.size());
    const Vision::BodyFinderParameters parameters;
    const auto bodies = Vision::networkBodies(probability, parameters);
    QVERIFY(!bodies.empty());
    QVERIFY2(bodies.front().second >= parameters.networkSure,
             qPrintable(QString::number(bodies.front().second)));
    const double common = overlapOf(bodies.front().first.rect, truth);
    QVERIFY2(common > 0.6, qPrintable(QStringLiteral("%1 of the union in common").arg(common)));
}

// The photo at half its size in the middle of a dark frame twice its size, as a part on a sheet
// of paper or a light box on a dark desk: a twelfth of the frame long, the part is found again
// at a finer scale than the whole frame's, and read.
void tst_RealPhotos::readsASmallPartInALargeFrame()
{
    QFETCH(QString, file);
    QFETCH(cv::RotatedRect, truth);
    const QImage photo = Vision::loadImage(QStringLiteral(RINGWISE_PHOTOS "/") + file).image;
    QVERIFY(!photo.isNull());
    QImage frame(photo.size() * 2, QImage::Format_RGB32);
    frame.fill(QColor(40, 40, 40));
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(photo.width() * 0.75, photo.height() * 0.75, photo.width() / 2.0,
                                 photo.height() / 2.0),
                          photo);
    }
    const cv::RotatedRect where(truth.center * 0.5f + cv::Point2f(float(photo.width() * 0.75),
                                                                  float(photo.height() * 0.75)),
                                truth.size * 0.5f, truth.angle);
    const QString failed = readsBodyAt(frame, where, file);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// The photo at its own size on a desk of 4000 by 3000 pixels of its border's colour, its edges
// faded into it, as a phone takes a part from a few times as far: a thirteenth of the frame long,
// the body is too few of the network's pixels at its usual side for a blob of its shape, and
// is found on the network's finer look, then read.
void tst_RealPhotos::readsAPartAThirteenthOfAPhonesFrame()
{
    QFETCH(QString, file);
    QFETCH(cv::RotatedRect, truth);
    const QImage photo = Vision::loadImage(QStringLiteral(RINGWISE_PHOTOS "/") + file)
                             .image.convertToFormat(QImage::Format_RGB32);
    QVERIFY(!photo.isNull());
    qint64 sum[3] = {0, 0, 0};
    int edge = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if (y < 8 || x < 8 || y >= photo.height() - 8 || x >= photo.width() - 8) {
                const QRgb p = photo.pixel(x, y);
                sum[0] += qRed(p);
                sum[1] += qGreen(p);
                sum[2] += qBlue(p);
                ++edge;
            }
    QImage frame(4000, 3000, QImage::Format_RGB32);
    frame.fill(QColor(int(sum[0] / edge), int(sum[1] / edge), int(sum[2] / edge)));
    const QPoint at(2600, 700);
    {
        // Faded over a twelfth of its shorter side: no straight edge to take for a body.
        const int fade = std::min(photo.width(), photo.height()) / 12;
        QImage faded = photo.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < faded.height(); ++y)
            for (int x = 0; x < faded.width(); ++x) {
                const int in = std::min({x, y, faded.width() - 1 - x, faded.height() - 1 - y});
                if (in < fade) {
                    const QRgb p = faded.pixel(x, y);
                    faded.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), 255 * in / fade));
                }
            }
        QPainter painter(&frame);
        painter.drawImage(at, faded);
    }
    const cv::RotatedRect where(truth.center + cv::Point2f(float(at.x()), float(at.y())),
                                truth.size, truth.angle);
    const QString failed = readsBodyAt(frame, where, file);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void tst_RealPhotos::notSureOfABlueBodyUnderAnUnbalancedLamp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("red"); // red's gain in linear light; blue's is its inverse
    for (const auto &[file, bands] : fixtures())
        if (bands.size() == 5) {
            QTest::newRow(qPrintable(file + QStringLiteral(" warm"))) << file << 1.45;
            QTest::newRow(qPrintable(file + QStringLiteral(" cool"))) << file << 1 / 1.45;
        }
}

// A blue body is read as it stands, its colour not corrected for the lamp: under a lamp whose
// colour the camera left in (a warm bulb, a cool LED) its bands may read as other colours, so
// nothing read on it is sure, right or not; nor where such a lamp turns it grey enough to be
// taken for a beige body (the 10R fixture under the warm lamp).
void tst_RealPhotos::notSureOfABlueBodyUnderAnUnbalancedLamp()
{
    QFETCH(QString, file);
    QFETCH(double, red);
    QImage photo = Vision::loadImage(QStringLiteral(RINGWISE_PHOTOS "/") + file)
                       .image.convertToFormat(QImage::Format_RGB32);
    QVERIFY(!photo.isNull());
    relit(photo, 1, red);
    const Vision::PhotoReading reading = Vision::readPhoto(photo);
    QVERIFY(!reading.readings.empty());
    QVERIFY2(
        reading.readings.front().confidence < 0.8,
        qPrintable(QStringLiteral("%1 % sure").arg(100 * reading.readings.front().confidence)));
}

QTEST_GUILESS_MAIN(tst_RealPhotos)
#include "tst_realphotos.moc"
