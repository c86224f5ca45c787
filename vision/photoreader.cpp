#include "vision/photoreader.h"

#include "vision/bandreader.h"
#include "vision/bodyfinder.h"
#include "vision/bodynetwork.h"
#include "vision/colourmodel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace Vision {

namespace {

// Finding works on a small copy, measuring on a larger one: enough pixels across every band,
// and a 12-megapixel photo costs no more than a small one.
constexpr int FindSide = 480;
constexpr int MeasureSide = 1200;

cv::Mat toBgr(const QImage &image, int longest, double *scale)
{
    const int side = std::max(image.width(), image.height());
    *scale = side > longest ? double(longest) / side : 1.0;
    const QImage scaled =
        (*scale < 1.0 ? image.scaled(int(std::lround(image.width() * *scale)),
                                     int(std::lround(image.height() * *scale)),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      : image)
            .convertToFormat(QImage::Format_RGB888);
    cv::Mat rgb(scaled.height(), scaled.width(), CV_8UC3, const_cast<uchar *>(scaled.constBits()),
                std::size_t(scaled.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

// `box` (in the pixels of an image `scale` times the photo's size) in the pixels of a part of
// the photo cut at `origin` and scaled by `pieceScale`; pixel centres at +0.5.
cv::RotatedRect boxIn(const cv::RotatedRect &box, double scale, cv::Point2d origin,
                      double pieceScale)
{
    cv::RotatedRect out = box;
    out.center.x = float(((box.center.x + 0.5) / scale - origin.x) * pieceScale - 0.5);
    out.center.y = float(((box.center.y + 0.5) / scale - origin.y) * pieceScale - 0.5);
    out.size.width = float(box.size.width / scale * pieceScale);
    out.size.height = float(box.size.height / scale * pieceScale);
    return out;
}

PhotoReading measure(const BodyBox &body, double findScale, double measureScale,
                     const cv::Mat &measureBgr, const QImage &photo, const BandColourModel &model,
                     const BandCutParameters &cutting)
{
    PhotoReading reading;
    // The photo's pixels are 1; the measuring copy's measureScale; the finding copy's
    // findScale * measureScale.
    const double toFind = findScale * measureScale;
    const cv::RotatedRect rect = boxIn(body.rect, toFind, {0, 0}, measureScale);

    reading.found = true;
    const double toPhoto = 1.0 / measureScale;
    reading.resistor.width = rect.size.width * toPhoto;
    reading.resistor.height = rect.size.height * toPhoto;
    reading.resistor.x = (rect.center.x + 0.5) * toPhoto - reading.resistor.width / 2;
    reading.resistor.y = (rect.center.y + 0.5) * toPhoto - reading.resistor.height / 2;
    reading.resistor.angle = std::fmod(double(rect.angle) + 360.0, 180.0);

    // A body shorter than StripLength pixels in the measuring copy, in a photo that has more of
    // them (a small part in a large photo), is measured in a piece of the photo around it at up
    // to the photo's own resolution: its bands get the pixels the photo gave them.
    const double bodyInPhoto = rect.size.width / measureScale;
    const double pieceScale = std::min(1.0, StripLength / std::max(1.0, bodyInPhoto));
    cv::Mat bgr = measureBgr;
    cv::RotatedRect measuredBox = rect;
    cv::Point2d origin(0, 0);
    double scale = measureScale;
    if (pieceScale > measureScale * 1.25) {
        const cv::Rect2f around =
            cv::RotatedRect(
                cv::Point2f(float((rect.center.x + 0.5) * toPhoto),
                            float((rect.center.y + 0.5) * toPhoto)),
                cv::Size2f(float(bodyInPhoto * 1.3), float(rect.size.height * toPhoto * 1.5)),
                rect.angle)
                .boundingRect2f();
        const QRect piece =
            QRect(int(std::floor(around.x)), int(std::floor(around.y)),
                  int(std::ceil(around.width)) + 1, int(std::ceil(around.height)) + 1)
                .intersected(photo.rect());
        double actual = 1;
        const cv::Mat pieceBgr =
            piece.width() < 16 || piece.height() < 16
                ? cv::Mat()
                : toBgr(photo.copy(piece),
                        int(std::lround(std::max(piece.width(), piece.height()) * pieceScale)),
                        &actual);
        if (pieceBgr.cols >= 16 && pieceBgr.rows >= 16) {
            bgr = pieceBgr;
            origin = cv::Point2d(piece.x(), piece.y());
            scale = actual;
            measuredBox = boxIn(body.rect, toFind, origin, scale);
        }
    }
    // The body's outline, from the finding copy's pixels to those measured.
    cv::Mat mask;
    const double k = toFind / scale;
    const cv::Mat toMask = (cv::Mat_<double>(2, 3) << k, 0, (0.5 / scale + origin.x) * toFind - 0.5,
                            0, k, (0.5 / scale + origin.y) * toFind - 0.5);
    cv::warpAffine(body.mask, mask, toMask, bgr.size(), cv::INTER_NEAREST | cv::WARP_INVERSE_MAP,
                   cv::BORDER_CONSTANT, cv::Scalar(0));

    const BandMeasurement measured = measureBands(bgr, measuredBox, mask, model, cutting);
    std::vector<BandEvidence> evidence;
    for (const MeasuredBand &band : measured.bands) {
        evidence.push_back(band.evidence);
        reading.measured.push_back({band.evidence.start,
                                    band.evidence.end,
                                    {band.lab[0], band.lab[1], band.lab[2]},
                                    band.evidence.sheen,
                                    {band.seen[0], band.seen[1], band.seen[2]},
                                    {band.nearBody[0], band.nearBody[1], band.nearBody[2]}});
    }
    reading.body = {measured.body[0], measured.body[1], measured.body[2]};
    reading.blur = measured.blur;
    reading.blueBody = measured.blueBody;
    reading.readings = rankReadings(
        evidence, 3, model.table(measured.blueBody), double(measuredBox.size.width),
        measured.blueBody ? BodyKind::Blue : BodyKind::Beige, model.livelyTable(measured.blueBody));
    // A body far darker than any part's once a dim photo's exposure is raised (by at most
    // BandCutParameters::mostGain) is no part's, or one too dark to read: what is read on it is
    // never sure. Half the darkest body of the microscope's photos, L* 39 once raised.
    constexpr float DarkestBody = 20;
    if (measured.body[0] < DarkestBody)
        for (RankedReading &ranked : reading.readings)
            ranked.confidence *= 0.7;
    // A blue body is taken as it is, not corrected for the lamp (see ColourCorrection), so
    // under a lamp whose colour the camera did not take out its bands read as another camera's
    // colours; and a body near the bound between the kinds may be read on the other's table.
    if (lightUnlikeFitted(measured.body, model))
        for (RankedReading &ranked : reading.readings)
            ranked.confidence *= 0.7;
    if (!reading.readings.empty()) {
        const RankedReading &best = reading.readings.front();
        const int n = int(best.bands.size());
        for (int i = 0; i < n; ++i) {
            const MeasuredBand &band = measured.bands[std::size_t(best.at[std::size_t(i)])];
            reading.bands.push_back({QPointF((band.centre.x + 0.5) / scale + origin.x,
                                             (band.centre.y + 0.5) / scale + origin.y),
                                     best.bands[i]});
        }
    }
    return reading;
}

// A body's reading, and whether the body was the frame read as a close-up.
struct BodyReading
{
    PhotoReading reading;
    bool closeUp = false;
    double share = 1; // how much of its box the body network takes for body (1: no network)
};

// The bodies a photo may show, found once on a small copy; and the larger copy they are measured
// on.
struct FoundBodies
{
    cv::Mat lab; // the finding copy, CIE L*a*b*
    cv::Mat measureBgr;
    double measureScale = 1;
    double findScale = 1;
    std::vector<BodyBox> bodies;
    cv::Mat probability;
};

FoundBodies findEveryBody(const QImage &image, const BodyNetwork *network)
{
    FoundBodies found;
    if (image.isNull() || image.width() < 16 || image.height() < 16)
        return found;
    found.measureBgr = toBgr(image, MeasureSide, &found.measureScale);
    found.findScale =
        std::min(1.0, double(FindSide) / std::max(found.measureBgr.cols, found.measureBgr.rows));
    // A frame far longer than it is wide keeps next to nothing across once scaled: nothing to
    // read in it (and nothing to scale to).
    if (cvRound(found.measureBgr.cols * found.findScale) < 16 ||
        cvRound(found.measureBgr.rows * found.findScale) < 16)
        return found;
    cv::Mat findBgr;
    cv::resize(found.measureBgr, findBgr, cv::Size(), found.findScale, found.findScale,
               cv::INTER_AREA);
    findBgr.convertTo(found.lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(found.lab, found.lab, cv::COLOR_BGR2Lab);
    const BodyFinderParameters finding;
    cv::Mat probability = network ? network->bodyProbability(findBgr) : cv::Mat();
    // A body small in a large frame is a blob too coarse for its shape: a finer look (see
    // BodyFinderParameters::networkSmall).
    if (!probability.empty() &&
        std::max(found.measureBgr.cols, found.measureBgr.rows) > 2 * BodyNetwork::Side) {
        const auto blobs = networkBodies(probability, finding);
        if (blobs.empty() || blobs.front().second < finding.networkSure ||
            blobs.front().first.rect.size.width <
                finding.networkSmall * std::max(findBgr.cols, findBgr.rows)) {
            cv::Mat finer = network->bodyProbability(found.measureBgr, finding.networkFinerSide);
            if (!finer.empty()) {
                cv::resize(finer, finer, findBgr.size(), 0, 0, cv::INTER_AREA);
                const auto again = networkBodies(finer, finding);
                if (!again.empty() && again.front().second >= finding.networkSure)
                    probability = finer;
            }
        }
    }
    found.probability = probability;
    found.bodies = findBodies(found.lab, finding, probability);
    return found;
}

// Every body found, each measured and read with `cutting`, in the order they were found, added
// to `readings`.
void readEveryBody(const FoundBodies &found, const QImage &image, const BandColourModel &model,
                   const BandCutParameters &cutting, std::vector<BodyReading> &readings)
{
    for (const BodyBox &body : found.bodies) {
        const double share =
            found.probability.empty() ? 1.0 : shareOnBody(found.probability, body.rect);
        readings.push_back({measure(body, found.findScale, found.measureScale, found.measureBgr,
                                    image, model, cutting),
                            body.closeUp, share});
    }
}

std::vector<BodyReading> readEveryBody(const FoundBodies &found, const QImage &image,
                                       const BandColourModel &model,
                                       const BandCutParameters &cutting)
{
    std::vector<BodyReading> readings;
    readEveryBody(found, image, model, cutting, readings);
    return readings;
}

// A body small in a large frame is found again in a piece of the photo around it: the network
// sees every frame at a few hundred pixels, and the finders at FindSide, so that a part a
// twelfth of the frame long gets an outline and an axis of a few dozen pixels, too coarse for
// its bands. The piece is ZoomAround times the body's length on a side (about as much of the
// scene around a body as in the microscope's photos the network learned from), taken where it
// is smaller than the frame's longer side by ZoomLeast or more; only the surest blob of the
// network's is looked at again. The bodies found in it (the piece read as a close-up left out)
// are read and weighed with the others, in the photo's pixels. Microscope folds by value
// (tools/fitcolours --framed: at half size on a field in a dark frame, two lamps' reflections):
// 89,3 % → 92,1 % right first, 95,0 % → 96,9 % among three; without the reflections 91,3 % →
// 92,7 % (at half size, JPEG 85 and no frame: 92,9 %); as taken, far, phone unchanged, washed
// out 83,3 % → 83,4 %. Without the reflections, also tried: the piece only where it is 1,5
// times smaller than the frame, 92,1 %; for bodies under 110 finding pixels, 92,7 %, and so with
// a piece 2,5 lengths on a side, 92,3 %, or with the piece's bodies alone, 91,8 %.
constexpr double ZoomAround = 3.3;
constexpr double ZoomLeast = 1.1;

void readZoomedIn(const FoundBodies &found, const QImage &image, const BandColourModel &model,
                  const BandCutParameters &cutting, const BodyNetwork *network,
                  std::vector<BodyReading> &readings)
{
    const auto surest = std::find_if(found.bodies.begin(), found.bodies.end(),
                                     [](const BodyBox &body) { return body.learned; });
    if (surest == found.bodies.end())
        return;
    const double toPhoto = 1.0 / (found.findScale * found.measureScale);
    const double side = ZoomAround * surest->rect.size.width * toPhoto;
    if (side * ZoomLeast > std::max(image.width(), image.height()))
        return;
    // A piece too small to read (under 16 pixels) finds nothing (see findEveryBody).
    const int w = int(std::min<double>(side, image.width()));
    const int h = int(std::min<double>(side, image.height()));
    const double cx = (surest->rect.center.x + 0.5) * toPhoto;
    const double cy = (surest->rect.center.y + 0.5) * toPhoto;
    const int x = std::clamp(int(std::lround(cx - w / 2.0)), 0, image.width() - w);
    const int y = std::clamp(int(std::lround(cy - h / 2.0)), 0, image.height() - h);
    const QImage piece = image.copy(x, y, w, h);
    std::vector<BodyReading> zoomed;
    readEveryBody(findEveryBody(piece, network), piece, model, cutting, zoomed);
    for (BodyReading &body : zoomed) {
        if (body.closeUp)
            continue;
        body.reading.resistor.x += x;
        body.reading.resistor.y += y;
        for (PhotoBand &band : body.reading.bands)
            band.centre += QPointF(x, y);
        readings.push_back(std::move(body));
    }
}

// Whether bands were read on a body with colour (not paper or a desk between printed lines).
bool readOnColour(const PhotoReading &reading, const BodyFinderParameters &finding)
{
    return !reading.readings.empty() &&
           std::hypot(reading.body[1], reading.body[2]) >= finding.leastBodyChroma;
}

// Whether `longer` is a longer box along the body `shorter` lies on, with colour, and reads more
// bands with at least finding.longerSupport of the support.
bool isLongerReading(const BodyReading &longer, const BodyReading &shorter,
                     const BodyFinderParameters &finding)
{
    const PhotoReading &a = longer.reading, &b = shorter.reading;
    if (longer.closeUp || !readOnColour(a, finding) || b.readings.empty() ||
        a.resistor.width <= b.resistor.width * finding.longerBy ||
        a.readings.front().bands.size() <= b.readings.front().bands.size() ||
        a.readings.front().support < finding.longerSupport * b.readings.front().support)
        return false;
    // Along the same axis, the shorter box's centre within the longer box.
    const double turn = std::abs(std::remainder(a.resistor.angle - b.resistor.angle, 180.0));
    const double angle = a.resistor.angle * CV_PI / 180;
    const double dx = (b.resistor.x + b.resistor.width / 2) - (a.resistor.x + a.resistor.width / 2);
    const double dy =
        (b.resistor.y + b.resistor.height / 2) - (a.resistor.y + a.resistor.height / 2);
    const double along = dx * std::cos(angle) + dy * std::sin(angle);
    const double across = -dx * std::sin(angle) + dy * std::cos(angle);
    return turn <= finding.longerTurn && std::abs(along) <= a.resistor.width / 2 &&
           std::abs(across) <= a.resistor.height / 2;
}

PhotoReading likeliestBody(const std::vector<BodyReading> &bodies)
{
    // The body whose bands make the likeliest part; bands read on a body with colour come before
    // those on a gray one, whatever their supports.
    const BodyFinderParameters finding;
    const BodyReading *best = nullptr;
    double bestSupport = -1;
    bool bestHasColour = false;
    for (const BodyReading &body : bodies) {
        const PhotoReading &candidate = body.reading;
        // Its bands' support, times how much of its box the network takes for body: a box along a
        // lead or half on the wood can read bands that fit a part as well as the body's own.
        // Microscope folds by value (each read with a network trained without it): 94,8 % right
        // first, 97,7 % among three on support alone; times the share 95,2 / 98,2 % (its
        // square, fourth power: 95,2 / 98,1 and 95,2 / 98,2 %); three times as far 52,1 % and
        // 52,9 %; 3,5 times overexposed 94,1 % and 94,7 %.
        const double support =
            (candidate.readings.empty() ? 0 : candidate.readings.front().support) * body.share;
        const bool hasColour = readOnColour(candidate, finding);
        if (hasColour > bestHasColour || (hasColour == bestHasColour && support > bestSupport)) {
            bestSupport = support;
            bestHasColour = hasColour;
            best = &body;
        }
    }
    // A box found in part of a body (its end cap cut off by a reflection or a wide gap) reads
    // fewer bands, and those it reads may fit a part as well: a longer box along the same body
    // whose reading has more bands is the body, unless its bands fit far worse.
    for (bool moved = best != nullptr; moved;) {
        moved = false;
        for (const BodyReading &body : bodies)
            if (&body != best && isLongerReading(body, *best, finding)) {
                best = &body;
                moved = true;
                break;
            }
    }
    // A frame read as a close-up only counts when bands were read in it; a body found in a
    // scene counts even when its bands could not be read.
    if (!best || (best->reading.readings.empty() && best->closeUp))
        return PhotoReading();
    return best->reading;
}

} // namespace

PhotoReading readPhoto(const QImage &image)
{
    return readPhoto(image, fittedColourModel());
}

void readPhotoInto(const QImage *image, PhotoReading *reading)
{
    *reading = readPhoto(*image);
}

std::vector<PhotoReading> readEveryBody(const QImage &image, const BandColourModel &model,
                                        const BodyNetwork *network)
{
    const FoundBodies found = findEveryBody(image, network);
    std::vector<BodyReading> bodies = readEveryBody(found, image, model, BandCutParameters());
    readZoomedIn(found, image, model, BandCutParameters(), network, bodies);
    std::vector<PhotoReading> out;
    for (BodyReading &body : bodies)
        out.push_back(std::move(body.reading));
    return out;
}

PhotoReading readPhoto(const QImage &image, const BandColourModel &model)
{
    return readPhoto(image, model, &fittedBodyNetwork());
}

PhotoReading readPhoto(const QImage &image, const BandColourModel &model,
                       const BodyNetwork *network)
{
    FoundBodies found = findEveryBody(image, network);
    const BandCutParameters cutting;
    std::vector<BodyReading> bodies;
    readEveryBody(found, image, model, cutting, bodies);
    readZoomedIn(found, image, model, cutting, network, bodies);
    PhotoReading reading = likeliestBody(bodies);
    // No bands read on what the network took for bodies, or three only (rarely all a part
    // has: the network may have stopped at the outer band of a body the desk's colour, or found
    // a thing it has not learned): the bodies found without it are read too, and the likeliest
    // of all kept.
    const bool learned = std::any_of(found.bodies.begin(), found.bodies.end(),
                                     [](const BodyBox &body) { return body.learned; });
    if (learned && (reading.readings.empty() || reading.readings.front().bands.size() <= 3)) {
        FoundBodies without = found;
        without.bodies = findBodies(found.lab);
        readEveryBody(without, image, model, cutting, bodies);
        reading = likeliestBody(bodies);
        found.bodies.insert(found.bodies.end(), without.bodies.begin(), without.bodies.end());
    }
    if (!reading.readings.empty() && reading.readings.front().bands.size() > 3)
        return reading;
    // Nothing read on any body, or three bands only: a washed-out or blurred part's bands, or a
    // Gold band on a dark body, differ little from the body. Cut again asking half the contrast
    // of a band, and keep the likeliest of all readings; what is read so is rarely sure (bands
    // that fit no part well never are, see rankReadings).
    BandCutParameters faint = cutting;
    faint.bandFloor /= 2;
    faint.bandShare /= 2;
    if (!reading.readings.empty()) {
        readEveryBody(found, image, model, faint, bodies);
        return likeliestBody(bodies);
    }
    PhotoReading again = likeliestBody(readEveryBody(found, image, model, faint));
    return again.readings.empty() ? reading : again;
}

} // namespace Vision
