#ifndef VISION_COLOURMODEL_H
#define VISION_COLOURMODEL_H

#include "vision/ranking.h"

#include <opencv2/core.hpp>

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// What the band colours look like on a resistor, and how a photo's light is taken out: a beige
// carbon-film body is the reference for the bands beside it; on a blue metal-film body only the
// exposure is taken out against it (its blue reflects too little red to be a reference for the
// cast), and its table weighs green over red too: the bands are
// compared with each other where nothing took the cast out. Colours are CIE L*a*b* (L 0 to
// 100), D65. The tables are fitted on photos (see vision/fitted/colours.txt).
namespace Vision {

// The bound between the kinds, in b*: a blue body lies below it.
inline constexpr float BlueBodyBound = -4;
bool isBlueBody(const cv::Vec3f &body);

// How far the light on a blue body is from the light the fitted photos were taken under: the
// natural logarithm of its blue over green in linear light against `neutral`'s (the body under
// neutral light; both L*a*b*). Positive where the body is bluer, as under a cool lamp; a lamp's
// colour moves blue and red apart by a gain g, and this by ln g. Only blue over green is taken:
// a blue body reflects too little red to measure it.
float blueBodyCast(const cv::Vec3f &body, const cv::Vec3f &neutral);

class BandColourModel;
// Whether a body's light lies so far from the photos `model` was fitted on that nothing read on
// it may be sure: a blue body (read as it stands, not corrected for the lamp) whose blue over
// green lies beyond what the fitted photos' did, or a body of either kind so near the bound
// between the kinds that it may be of the other (whose table its bands are then read on).
bool lightUnlikeFitted(const cv::Vec3f &body, const BandColourModel &model);

// Colour difference with lightness weighed by `lightness` (below 1: shading and shadows change
// lightness more than hue).
float colourDistance(const cv::Vec3f &a, const cv::Vec3f &b, float lightness);

// The median of each channel on its own (the order of `colours` is changed).
cv::Vec3f medianOf(std::vector<cv::Vec3f> &colours);

class ColourCorrection
{
public:
    // Maps the body as photographed onto `neutral`, the body under neutral light (von Kries, in
    // linear RGB); for a blue body (whose blue reflects too little red to be a reference) only
    // its luminance, the exposure.
    ColourCorrection(const cv::Vec3f &body, bool blueBody, const cv::Vec3f &neutral);
    cv::Vec3f apply(const cv::Vec3f &lab) const;

private:
    cv::Vec3f gain_;
    float chroma_ = 1; // a* and b* multiplied by this
};

// The features colours are told apart by: L*, a* and b* relative to the lightness (dark bands
// show their hue weakly, and how weakly depends on the exposure), and the natural logarithm of
// green over red in linear light (what tells Red from Brown, whatever the exposure; a cast
// shifts it by one amount for every colour).
cv::Vec4f featureOf(const cv::Vec3f &lab);

// A band narrower than the blur keeps only part of its paint's light: in linear light it is
// 1 - m its paint and m the body beside it. For each colour, the share m (0 to mostShare, in
// steps of 0,05) that brings the band's features nearest that colour's in `table` (in its
// spreads, m weighed by a half-normal prior of spread shareSpread), the features so unmixed,
// the prior's logarithm, and how likely each colour is so (sums to 1). In each channel the paint
// keeps at least `leastPaint` of the band's light. `band` and `body` are L*a*b*, cast taken out.
struct UnmixedBand
{
    std::array<cv::Vec4f, 12> feature;
    std::array<double, 12> logPrior{};
    std::array<double, 12> probability{};
};
UnmixedBand unmixFromBody(const cv::Vec3f &band, const cv::Vec3f &body, const ColourTable &table,
                          float shareSpread, float mostShare, float leastPaint = 0);

// What a band's colour says about the colour it was printed in. A fitted table and a learned
// classifier are two implementations of this one thing; the reader asks nothing else of them.
class BandColourModel
{
public:
    virtual ~BandColourModel() = default;
    // The body under neutral light, that a photo's light is taken out against (see
    // ColourCorrection); the bands' colours given to the model are corrected so.
    virtual cv::Vec3f neutralBody(bool blueBody) const = 0;
    // How likely each colour (by ColourCode::Colour) is for a band of colour `lab`, cast taken
    // out; sums to 1.
    virtual std::array<double, 12> classify(const cv::Vec3f &lab, bool blueBody) const = 0;
    // The model as a table for weighing a whole reading's bands together (see rankReadings);
    // null where the model has none.
    virtual const ColourTable *table(bool blueBody) const = 0;
    // The table as a camera that makes colours livelier than the fitted one's gives them (a
    // phone's or a webcam's processing: more saturated, sharpened), weighed against `table` for
    // each reading (see rankReadings); null where the model has none.
    virtual const ColourTable *livelyTable(bool /*blueBody*/) const { return nullptr; }
};

// The model as one table per kind of body: each colour's features (see featureOf) and sheen as
// normal distributions. Written and read as text (see fromText for the format); fitted by
// tools/fitcolours.sh.
class TableColourModel : public BandColourModel
{
public:
    static std::optional<TableColourModel> fromText(const QByteArray &text,
                                                    QString *error = nullptr);
    QByteArray toText() const;

    cv::Vec3f neutralBody(bool blueBody) const override { return body[blueBody]; }
    std::array<double, 12> classify(const cv::Vec3f &lab, bool blueBody) const override;
    const ColourTable *table(bool blueBody) const override { return &tables[blueBody]; }
    const ColourTable *livelyTable(bool blueBody) const override
    {
        return hasLively_ ? &lively_[blueBody] : nullptr;
    }
    // The lively tables (beige, blue; their `features` are the tables'), or none.
    void setLively(const ColourTable &beige, const ColourTable &blue);

    ColourTable tables[2]{}; // beige, blue
    cv::Vec3f body[2];       // beige, blue: L*a*b* under neutral light
    QByteArray stamp;        // the lines that say what it was fitted on, `#` and all

private:
    bool hasLively_ = false;
    ColourTable lively_[2]{};
};

// The model the program reads with: the table in vision/fitted/, fitted on the microscope photos.
const BandColourModel &fittedColourModel();
// What it was fitted on, in one line, for the photo benchmark's report.
QString fittedColourModelSource();

// sRGB's transfer function, 0 to 1 both ways (above 1 in linear light is taken as 1).
float linearFromSrgb(float v);
float srgbFromLinear(float v);
cv::Vec3f labToLinear(const cv::Vec3f &lab);
cv::Vec3f linearToLab(const cv::Vec3f &rgb);

} // namespace Vision

#endif
