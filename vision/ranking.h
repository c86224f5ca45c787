#ifndef VISION_RANKING_H
#define VISION_RANKING_H

#include "colourcode/bandtables.h"
#include "colourcode/reading.h"

#include <QList>

#include <cmath>

#include <array>
#include <optional>
#include <vector>

// Whole readings of a resistor from the evidence for each band: every band's colour
// probabilities weighed together with what real parts are (E series, tolerance colours, the
// tolerance band at one end after a wider gap), read from either end. QtCore only.
namespace Vision {

// The logarithm of a normal density at `x`, without its constant: how far `x` lies from `mean`
// in `spread`s, and the spread itself (a wide one explains a value less sharply).
inline double gaussianLogLikelihood(double x, double mean, double spread)
{
    const double z = (x - mean) / spread;
    return -0.5 * z * z - std::log(spread);
}

// What each colour looks like, as features (see Vision::featureOf): mean and spread among
// photos, by ColourCode::Colour; the first `features` of them are weighed.
struct ColourTable
{
    int features = 3;
    float mean[ColourCode::ColourCount][4];
    float spread[ColourCode::ColourCount][4];
    // The band's sheen (see BandEvidence): mean and spread of its natural logarithm.
    float sheen[ColourCode::ColourCount][2];
};

struct BandEvidence
{
    // How likely each colour is, by ColourCode::Colour; need not sum to 1.
    std::array<double, ColourCode::ColourCount> probability{};
    double start = 0; // along the body, 0 at one end and 1 at the other
    double end = 0;
    std::array<float, 4> feature{}; // the band's colour as measured, when there is a table
    // How far its lightness rises across the body towards the lamp, against the body's own rise
    // beside it: metal paint shines more than the rest. 0 when not measured.
    double sheen = 0;
    // Where `mixed`: the band's features were it printed in each colour (by ColourCode::Colour)
    // and mixed by blur with the body beside it by the share that fits that colour best, and the
    // natural logarithm of that share's prior (see Vision::unmixFromBody). Otherwise `feature`
    // stands for every colour.
    bool mixed = false;
    std::array<std::array<float, 4>, ColourCode::ColourCount> featureAs{};
    std::array<double, ColourCode::ColourCount> mixPrice{};
    const std::array<float, 4> &featureFor(ColourCode::Colour c) const
    {
        return mixed ? featureAs[std::size_t(c)] : feature;
    }
};

struct RankedReading
{
    QList<ColourCode::Colour> bands; // as printed, first band first
    bool reversed = false;           // read from the end the evidence calls 1
    double confidence = 0;           // 0 to 1: this reading's share of all that fit the evidence
    double support = 0; // how well evidence and part agree, per band (geometric mean), 0 to 1
    // The evidence's band each band of the reading stands on, first band first: one at either
    // end may have been left out as no band (the body's end, a lead, a reflection), so may a
    // very thin one between two others (a glint) or, where five or more were cut, any one
    // between two others, and two close together read as one.
    std::vector<int> at;
};

// How likely a part with these bands (3 to 6, first band first) is among real parts, 0 for
// bands no part carries. Not normalised.
double partPrior(const QList<ColourCode::Colour> &bands);

// The best `count` readings of `evidence` (bands in their order along the body), best first,
// each of another value: a reading that differs from a better one only in its tolerance or
// coefficient band is not offered. Empty for fewer than 3 or more than MostEvidenceBands bands.
//
// With a `table`, the bands' measured features are weighed together: the light's remaining
// cast is one unknown shift shared by all bands of a photo, and the camera's saturation one
// unknown gain of their a* and b*, estimated for each reading along with its colours. Two bands
// that look alike then tend to one colour, and a band redder than its brown neighbours to Red,
// whatever the photo's white balance. A reading whose bands fit no part well (little support)
// is never sure, however far behind the others are.
//
// `pixelsAlong`, the body's length in the pixels measured (0: unknown), tempers the confidence
// for a small body: its bands are a few pixels each, blurred into their neighbours.
//
// `body`, the kind of body the bands were read on where known: a beige one (carbon film) is a
// part of four bands far more often than of five or six (a blue one, metal film, of either).
//
// `lively`, where given, is the table as a camera that makes colours livelier gives them (see
// BandColourModel::livelyTable): each reading is weighed under both tables, the photo taken
// for one of such a camera with a fixed prior, so that a reading that only the fitted camera's
// colours would make sure is not sure where a livelier camera's would read the bands otherwise.
enum class BodyKind { Unknown, Beige, Blue };
// The most bands of evidence a body is read from: more are a texture, not a part.
inline constexpr int MostEvidenceBands = 8;
std::vector<RankedReading> rankReadings(const std::vector<BandEvidence> &evidence, int count = 3,
                                        const ColourTable *table = nullptr, double pixelsAlong = 0,
                                        BodyKind body = BodyKind::Unknown,
                                        const ColourTable *lively = nullptr);

} // namespace Vision

#endif
