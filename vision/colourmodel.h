#ifndef VISION_COLOURMODEL_H
#define VISION_COLOURMODEL_H

#include "vision/ranking.h"

#include <opencv2/core.hpp>

#include <array>

// What the band colours look like on a resistor, and how a photo's light is taken out: a beige
// carbon-film body is the reference for the bands beside it; on a blue metal-film body the
// colours are taken as photographed (its blue reflects too little red to be a reference), with a
// table of their own that weighs green over red too: the bands are compared with each other
// where nothing took the cast out. Colours are CIE L*a*b* (L 0 to 100), D65.
namespace Vision {

// The photos the tables below were measured on, for the photo benchmark's report.
inline constexpr const char *ColourModelFittedOn =
    "closeups/ (120 phone close-ups of nine parts: figures there are in-sample)";

bool isBlueBody(const cv::Vec3f &body);

// Colour difference with lightness weighed by `lightness` (below 1: shading and shadows change
// lightness more than hue).
float colourDistance(const cv::Vec3f &a, const cv::Vec3f &b, float lightness);

class ColourCorrection
{
public:
    // Maps the body as photographed onto the body under neutral light (von Kries, in linear RGB);
    // for a blue body only its luminance, the exposure.
    ColourCorrection(const cv::Vec3f &body, bool blueBody);
    cv::Vec3f apply(const cv::Vec3f &lab) const;

private:
    cv::Vec3f gain_;
};

// The features colours are told apart by: L*, a* and b* relative to the lightness (dark bands
// show their hue weakly, and how weakly depends on the exposure), and the natural logarithm of
// green over red in linear light (what tells Red from Brown, whatever the exposure; a cast
// shifts it by one amount for every colour).
cv::Vec4f featureOf(const cv::Vec3f &lab);

// The same model as a table for ranking whole readings.
const ColourTable &colourTable(bool blueBody);

// How likely each colour (by ColourCode::Colour) is for a band of colour `lab`, cast taken out;
// sums to 1.
std::array<double, 12> classify(const cv::Vec3f &lab, bool blueBody);

// A band colour as the model expects it on a body of that kind, and the body under neutral light.
cv::Vec3f typicalColour(int colour, bool blueBody);
cv::Vec3f bodyColour(bool blueBody);

cv::Vec3f labToLinear(const cv::Vec3f &lab);
cv::Vec3f linearToLab(const cv::Vec3f &rgb);

} // namespace Vision

#endif
