#ifndef VISION_BANDREADER_H
#define VISION_BANDREADER_H

#include "vision/colourmodel.h"
#include "vision/ranking.h"

#include <opencv2/core.hpp>

#include <vector>

// The bands along a found body: the body straightened, its colour down the middle measured
// column by column (highlights left out), the body's own colour found and used to take out the
// light's colour cast, runs of other colours cut out as bands and classified.
namespace Vision {

// Pixels along the body that a band reading is made on: a longer body is scaled down to it, and a
// small part in a large photo is measured in a piece of the photo that gives it up to this many.
inline constexpr double StripLength = 600;

struct MeasuredBand
{
    BandEvidence evidence;
    cv::Vec3f lab;      // the band's colour, cast taken out
    cv::Vec3f seen;     // the band's colour as measured (exposure raised, cast left in)
    cv::Vec3f nearBody; // the body's colour beside it, as measured
    cv::Point2f centre; // in the pixels of the image given
};

struct BandMeasurement
{
    std::vector<MeasuredBand> bands; // in order from one end of the body to the other
    cv::Vec3f body;                  // the body's colour as photographed
    bool blueBody = false;
    float exposure = 1; // the gain in linear light a dim photo was raised by
};

// `bgr`: the scene (CV_8UC3); `rect`: the body in it, width along the axis; `mask`: its pixels.
BandMeasurement measureBands(const cv::Mat &bgr, const cv::RotatedRect &rect, const cv::Mat &mask,
                             const BandColourModel &model);

} // namespace Vision

#endif
