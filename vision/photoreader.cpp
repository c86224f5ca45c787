#include "vision/photoreader.h"

#include "vision/bandreader.h"
#include "vision/bodyfinder.h"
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

PhotoReading measure(const BodyBox &body, double findScale, double measureScale,
                     const cv::Mat &measureBgr)
{
    PhotoReading reading;
    cv::RotatedRect rect = body.rect;
    rect.center.x = float((rect.center.x + 0.5) / findScale - 0.5);
    rect.center.y = float((rect.center.y + 0.5) / findScale - 0.5);
    rect.size.width = float(rect.size.width / findScale);
    rect.size.height = float(rect.size.height / findScale);
    cv::Mat mask;
    cv::resize(body.mask, mask, measureBgr.size(), 0, 0, cv::INTER_NEAREST);

    reading.found = true;
    const double toPhoto = 1.0 / measureScale;
    reading.resistor.width = rect.size.width * toPhoto;
    reading.resistor.height = rect.size.height * toPhoto;
    reading.resistor.x = (rect.center.x + 0.5) * toPhoto - reading.resistor.width / 2;
    reading.resistor.y = (rect.center.y + 0.5) * toPhoto - reading.resistor.height / 2;
    reading.resistor.angle = std::fmod(double(rect.angle) + 360.0, 180.0);

    const BandMeasurement measured = measureBands(measureBgr, rect, mask);
    std::vector<BandEvidence> evidence;
    for (const MeasuredBand &band : measured.bands) {
        evidence.push_back(band.evidence);
        reading.measured.push_back({band.evidence.start,
                                    band.evidence.end,
                                    {band.lab[0], band.lab[1], band.lab[2]},
                                    band.evidence.sheen});
    }
    reading.body = {measured.body[0], measured.body[1], measured.body[2]};
    reading.readings =
        rankReadings(evidence, 3, &colourTable(measured.blueBody), double(rect.size.width));
    if (!reading.readings.empty()) {
        const RankedReading &best = reading.readings.front();
        const int n = int(best.bands.size());
        for (int i = 0; i < n; ++i) {
            const MeasuredBand &band = measured.bands[std::size_t(best.at[std::size_t(i)])];
            reading.bands.push_back(
                {QPointF((band.centre.x + 0.5) * toPhoto, (band.centre.y + 0.5) * toPhoto),
                 best.bands[i]});
        }
    }
    return reading;
}

} // namespace

PhotoReading readPhoto(const QImage &image)
{
    PhotoReading reading;
    if (image.isNull() || image.width() < 16 || image.height() < 16)
        return reading;

    double measureScale = 1;
    const cv::Mat measureBgr = toBgr(image, MeasureSide, &measureScale);
    cv::Mat findBgr;
    const double findScale =
        std::min(1.0, double(FindSide) / std::max(measureBgr.cols, measureBgr.rows));
    cv::resize(measureBgr, findBgr, cv::Size(), findScale, findScale, cv::INTER_AREA);
    cv::Mat lab;
    findBgr.convertTo(lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(lab, lab, cv::COLOR_BGR2Lab);
    // Each way of seeing the photo, measured; the one whose bands make the likeliest part wins.
    PhotoReading best;
    double bestSupport = -1;
    bool bestIsCloseUp = false;
    for (const BodyBox &body : findBodies(lab)) {
        PhotoReading candidate = measure(body, findScale, measureScale, measureBgr);
        const double support = candidate.readings.empty() ? 0 : candidate.readings.front().support;
        if (support > bestSupport) {
            bestSupport = support;
            bestIsCloseUp = body.closeUp;
            best = std::move(candidate);
        }
    }
    // A frame read as a close-up only counts when bands were read in it; a body found in a
    // scene counts even when its bands could not be read.
    if (best.readings.empty() && bestIsCloseUp)
        best = PhotoReading();
    return best;
}

} // namespace Vision
