#include "vision/ranking.h"

#include "colourcode/eseries.h"
#include "colourcode/reading.h"
#include "colourcode/resistance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Vision {

using namespace ColourCode;

namespace {

// How often a part's significant digits are a given series' value: parts in the wider series are
// stocked far more often than others (E6, E12 and E24 for carbon film; E96 and E24 for metal
// film), and digits in no series are almost always a misreading.
double digitsPrior(quint64 digits, int digitCount)
{
    const std::optional<Series> series = seriesHolding(digits);
    if (!series)
        return 0.002;
    if (digitCount == 2) {
        switch (*series) {
        case Series::E6:
            return 1.0;
        case Series::E12:
            return 0.7;
        case Series::E24:
            return 0.4;
        default:
            return 0.002;
        }
    }
    switch (*series) {
    case Series::E6:
        return 1.0;
    case Series::E12:
        return 0.8;
    case Series::E24:
        return 0.6;
    case Series::E48:
    case Series::E96:
        return 0.6;
    case Series::E192:
        return 0.1;
    }
    return 0.002;
}

// Multiplier colours by how often parts carry them: 1 ohm to 1 megohm is the common range.
double multiplierPrior(Colour colour)
{
    static constexpr double prior[ColourCount] = {
        1.0,   // Black
        1.0,   // Brown
        1.0,   // Red
        1.0,   // Orange
        0.8,   // Yellow
        0.4,   // Green
        0.15,  // Blue
        0.02,  // Violet
        0.003, // Grey: 100 megohm and more, all but unknown with colour bands
        0.001, // White
        0.4,   // Gold
        0.15,  // Silver
    };
    return prior[colour];
}

double tolerancePrior(Colour colour, int bandCount)
{
    if (bandCount == 4) {
        switch (colour) {
        case Gold:
            return 1.0;
        case Silver:
            return 0.3;
        case Brown:
            return 0.08;
        case Red:
            return 0.05;
        default:
            return 0.0;
        }
    }
    switch (colour) {
    case Brown:
        return 1.0;
    case Red:
        return 0.4;
    case Green:
        return 0.2;
    case Blue:
        return 0.1;
    case Violet:
        return 0.05;
    case Grey:
        return 0.02;
    case Gold:
        return 0.15;
    case Silver:
        return 0.03;
    default:
        return 0.0;
    }
}

double coefficientPrior(Colour colour)
{
    switch (colour) {
    case Brown:
    case Red:
        return 1.0;
    case Black:
    case Orange:
    case Yellow:
        return 0.4;
    case Blue:
    case Violet:
        return 0.1;
    case Green:
    case Grey:
        return 0.05;
    default:
        return 0.0;
    }
}

bool isDigit(Colour colour)
{
    return colour <= White;
}

struct Scored
{
    QList<Colour> bands;
    bool reversed;
    double score;
    std::vector<int> at; // the evidence's band for each band of the reading, first band first
};

// More belief for the reading whose last band stands after the widest gap, as the tolerance
// band of most parts does, and less for the reading that has it at the start.
double gapFactor(const std::vector<BandEvidence> &evidence, bool reversed)
{
    const std::size_t n = evidence.size();
    if (n < 4)
        return 1.0;
    std::vector<double> gaps;
    for (std::size_t i = 0; i + 1 < n; ++i)
        gaps.push_back(std::max(0.0, evidence[i + 1].start - evidence[i].end));
    if (reversed)
        std::reverse(gaps.begin(), gaps.end());
    const double last = gaps.back();
    const double others = *std::max_element(gaps.begin(), gaps.end() - 1);
    if (last <= 0.005 || others <= 0.005)
        return 1.0;
    // Graded: a last gap a fifth wider than every other counts almost twice.
    return std::clamp(std::pow(last / others, 3.0), 0.2, 5.0);
}

} // namespace

double partPrior(const QList<Colour> &bands)
{
    const int n = int(bands.size());
    if (n < 3 || n > 6)
        return 0;
    const int digitCount = n == 3 || n == 4 ? 2 : 3;
    quint64 digits = 0;
    for (int i = 0; i < digitCount; ++i) {
        if (!isDigit(bands[i]))
            return 0;
        digits = digits * 10 + quint64(bands[i]);
    }
    if (bands[0] == Black)
        return 0;
    double prior = digitsPrior(digits, digitCount) * multiplierPrior(bands[digitCount]);
    if (n >= 4)
        prior *= tolerancePrior(bands[digitCount + 1], n);
    if (n == 6)
        prior *= coefficientPrior(bands[5]);
    if (n == 3)
        prior *= 0.3; // parts without a tolerance band are rare today
    return prior;
}

namespace {

// The spread of the photo's remaining cast, per feature, and how much of a colour's spread
// among photos is left within one photo once that cast is known. Green over red is measured
// where no reference took the cast out (a blue body): a lamp moves it as far as a band's colour
// does, so it is left all but free, and what counts is how the bands differ from each other.
constexpr double CastSpread[4] = {8, 6, 6, 1.5};
constexpr double WithinPhoto = 0.85;
// Cameras differ in saturation as much as in cast (a washed-out webcam, a vivid phone): a*
// and b* of every band of a photo are also scaled by one unknown gain, this spread about 1.
constexpr double GainSpread = 0.25;
// Bands of one colour in one photo were printed with one paint and are lit alike: once the cast
// is taken out, their residuals (in units of the spread) correlate, by this much. The
// microscope's bands read right gave 0,25 for L* and 0,4 to 0,75 for the hues, measured against
// each photo's mean (which lowers it); 0,3 read its folds by value best of 0,3, 0,5 and 0,7.
constexpr double SameColour = 0.3;

// How likely a photo is to come from a camera that makes colours livelier (see
// BandColourModel::livelyTable) than the fitted one: each reading's likelihood is the two
// tables' mixed so. Microscope folds by value, as taken / made as a phone's processing would
// (tools/fitcolours --phone; not how the lively table's photos are made) / read far, right
// first: without the lively table 95,4 / 87,0 / 53,2 %, given 80 % or more and wrong 0 of 276 /
// 4 of 317; at 0,1: 95,4 / 88,3 / 53,5 %, 0 of 274 / 3 of 299; 0,2: 95,5 / 88,4 / 53,6 %, 0 of
// 268 / 2 of 282; 0,35: 95,5 / 88,9 / 53,7 %, 0 of 262 / 1 of 269; 0,5: 95,5 / 89,1 / 53,4 %,
// 0 of 251 / 1 of 264.
constexpr double LivelyCamera = 0.35;

// log p(features | colours), the shared cast (and saturation) taken at its most likely value.
double jointLogLikelihood(const std::vector<BandEvidence> &evidence,
                          const std::vector<Colour> &colours, const ColourTable &table)
{
    const auto spreadOf = [&](std::size_t i, int k) {
        return table.spread[colours[i]][k] * WithinPhoto;
    };
    const auto featureOf = [&](std::size_t i, int k) {
        return double(evidence[i].featureFor(colours[i])[std::size_t(k)]);
    };
    const auto meanOf = [&](std::size_t i, int k) {
        return double(table.mean[colours[i]][k]);
    };
    double shift[4] = {0, 0, 0, 0};
    double gain = 1;
    // A shift each for lightness and green over red (and a* or b* where not both are weighed).
    const bool withGain = table.features >= 3;
    for (int k = 0; k < table.features; ++k) {
        if (withGain && (k == 1 || k == 2))
            continue;
        double weightSum = 1.0 / (CastSpread[k] * CastSpread[k]);
        double weighted = 0;
        for (std::size_t i = 0; i < evidence.size(); ++i) {
            const double w = 1.0 / (spreadOf(i, k) * spreadOf(i, k));
            weighted += w * (featureOf(i, k) - meanOf(i, k));
            weightSum += w;
        }
        shift[k] = weighted / weightSum;
    }
    // a* and b*: feature = gain * mean + shift, least squares with the priors (gain about 1,
    // shifts about 0) as observations: the normal equations in (gain - 1, shift a, shift b).
    if (withGain) {
        double m[3][3] = {{1.0 / (GainSpread * GainSpread), 0, 0},
                          {0, 1.0 / (CastSpread[1] * CastSpread[1]), 0},
                          {0, 0, 1.0 / (CastSpread[2] * CastSpread[2])}};
        double v[3] = {0, 0, 0};
        for (std::size_t i = 0; i < evidence.size(); ++i)
            for (int k = 1; k <= 2; ++k) {
                const double w = 1.0 / (spreadOf(i, k) * spreadOf(i, k));
                const double mean = meanOf(i, k), residual = featureOf(i, k) - mean;
                m[0][0] += w * mean * mean;
                m[0][k] += w * mean;
                m[k][0] += w * mean;
                m[k][k] += w;
                v[0] += w * mean * residual;
                v[k] += w * residual;
            }
        // Solved by Cramer's rule; the priors keep the matrix well away from singular.
        const auto det3 = [](const double a[3][3]) {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                   a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                   a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        const double d = det3(m);
        double x[3];
        for (int c = 0; c < 3; ++c) {
            double mc[3][3];
            for (int r = 0; r < 3; ++r)
                for (int q = 0; q < 3; ++q)
                    mc[r][q] = q == c ? v[r] : m[r][q];
            x[c] = det3(mc) / d;
        }
        gain = 1 + x[0];
        shift[1] = x[1];
        shift[2] = x[2];
    }
    double logLikelihood = -0.5 * (gain - 1) * (gain - 1) / (GainSpread * GainSpread);
    for (std::size_t i = 0; i < evidence.size(); ++i)
        if (evidence[i].mixed)
            logLikelihood += evidence[i].mixPrice[std::size_t(colours[i])];
    // A colour's bands in one reading as equicorrelated normals (see SameColour): a single band
    // is the plain normal.
    std::array<int, ColourCount> seen{};
    for (const Colour c : colours)
        ++seen[std::size_t(c)];
    for (int k = 0; k < table.features; ++k) {
        logLikelihood -= 0.5 * shift[k] * shift[k] / (CastSpread[k] * CastSpread[k]);
        const double scale = k == 1 || k == 2 ? gain : 1.0;
        std::array<double, ColourCount> sum{}, squares{};
        for (std::size_t i = 0; i < evidence.size(); ++i) {
            const double spread = spreadOf(i, k);
            const double z = (featureOf(i, k) - scale * meanOf(i, k) - shift[k]) / spread;
            sum[std::size_t(colours[i])] += z;
            squares[std::size_t(colours[i])] += z * z;
            logLikelihood -= std::log(spread);
        }
        for (std::size_t c = 0; c < ColourCount; ++c) {
            const int n = seen[c];
            if (n == 0)
                continue;
            if (n == 1) {
                logLikelihood -= 0.5 * squares[c];
                continue;
            }
            const double r = SameColour;
            const double spreadOut = 1 + (n - 1) * r;
            logLikelihood -= 0.5 * (squares[c] - r / spreadOut * sum[c] * sum[c]) / (1 - r);
            logLikelihood -= 0.5 * ((n - 1) * std::log(1 - r) + std::log(spreadOut));
        }
    }
    // The sheen counts half: it was measured on few parts, and depends on where the lamp stands.
    constexpr double SheenWeight = 0.5;
    for (std::size_t i = 0; i < evidence.size(); ++i) {
        if (evidence[i].sheen <= 0)
            continue;
        logLikelihood += SheenWeight * gaussianLogLikelihood(std::log(evidence[i].sheen),
                                                             table.sheen[colours[i]][0],
                                                             table.sheen[colours[i]][1]);
    }
    return logLikelihood;
}

// Every reading of `evidence` as it stands, added to `scored` with `weight`.
void scoreAll(const std::vector<BandEvidence> &evidence, const std::vector<int> &source,
              double weight, const ColourTable *table, std::vector<Scored> &scored,
              const ColourTable *lively)
{
    const int n = int(evidence.size());
    // Each band's likely colours only: the rest cannot win a whole reading.
    constexpr int Kept = 5;
    std::vector<std::vector<Colour>> likely(evidence.size());
    for (int i = 0; i < n; ++i) {
        const auto &p = evidence[std::size_t(i)].probability;
        std::array<int, ColourCount> order;
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&p](int a, int b) { return p[a] > p[b]; });
        const double best = p[order[0]];
        for (int k = 0; k < Kept; ++k)
            if (p[order[k]] > 0 && p[order[k]] >= best * 1e-4)
                likely[std::size_t(i)].push_back(Colour(order[k]));
    }
    // The joint likelihood against each band's best colour taken alone: near 1 for a reading
    // that fits, comparable with the weight of a band left out.
    double logOffset = 0;
    if (table) {
        for (const BandEvidence &band : evidence) {
            double best = -1e300;
            for (int c = 0; c < ColourCount; ++c)
                best = std::max(best, jointLogLikelihood({band}, {Colour(c)}, *table));
            logOffset -= best;
        }
    }
    for (const bool reversed : {false, true}) {
        const double gap = gapFactor(evidence, reversed);
        std::vector<std::size_t> choice(std::size_t(n), 0);
        for (;;) {
            QList<Colour> bands;
            std::vector<Colour> along(std::size_t(n), Black); // in the evidence's order
            double likelihood = 1;
            for (int i = 0; i < n; ++i) {
                const std::size_t at = std::size_t(reversed ? n - 1 - i : i);
                const Colour colour = likely[at][choice[at]];
                bands << colour;
                along[at] = colour;
                likelihood *= evidence[at].probability[colour];
            }
            if (table)
                likelihood = std::exp(jointLogLikelihood(evidence, along, *table) + logOffset);
            if (table && lively)
                likelihood = (1 - LivelyCamera) * likelihood +
                             LivelyCamera *
                                 std::exp(jointLogLikelihood(evidence, along, *lively) + logOffset);
            const double score = likelihood * partPrior(bands) * gap * weight;
            if (score > 0) {
                std::vector<int> at(source);
                if (reversed)
                    std::reverse(at.begin(), at.end());
                scored.push_back({bands, reversed, score, at});
            }
            std::size_t i = 0;
            while (i < choice.size() && ++choice[i] == likely[i].size())
                choice[i++] = 0;
            if (i == choice.size())
                break;
        }
    }
}

// How far the band that fits the table worst lies from every colour: of the bands a reading
// stands on (`at`, into `evidence`), the largest over bands of the smallest over colours of the
// squared distance from that colour's mean, in its spreads among photos, summed over the
// features weighed.
double strangestBand(const std::vector<BandEvidence> &evidence, const std::vector<int> &at,
                     const ColourTable &table)
{
    double strangest = 0;
    for (const int i : at) {
        const BandEvidence &band = evidence[std::size_t(i)];
        double nearest = std::numeric_limits<double>::max();
        for (int c = 0; c < ColourCount; ++c) {
            double d = 0;
            for (int k = 0; k < table.features; ++k) {
                const double z = (band.featureFor(Colour(c))[std::size_t(k)] - table.mean[c][k]) /
                                 table.spread[c][k];
                d += z * z;
            }
            nearest = std::min(nearest, d);
        }
        strangest = std::max(strangest, nearest);
    }
    return strangest;
}

} // namespace

std::vector<RankedReading> rankReadings(const std::vector<BandEvidence> &evidence, int count,
                                        const ColourTable *table, double pixelsAlong, BodyKind body,
                                        const ColourTable *lively)
{
    const int n = int(evidence.size());
    if (n < 3 || n > MostEvidenceBands)
        return {};
    // What was taken for a band at either end may be the body's end, a lead or a reflection, and
    // a band far thinner than the others between two of them a glint on a glossy ring: readings
    // without it are candidates too, at a price for each band left out (none near the end). Two
    // bands with hardly a gap between them may be one metal band split by its glint: read as one,
    // at a smaller price.
    constexpr double LeftOut = 0.08;
    // A band within NearEnd of the body's end is rarely one: a part's outer bands stand on the
    // body, clear of its rounded caps. Of the bands the microscope's photos were read right
    // with, 6 of 4,630 stood that near an end, and 65 of the 332 left out: what is cut there is
    // NoBandNearEnd times likelier the cap's shadow, a lead or a reflection than a band.
    constexpr double NearEnd = 0.04; // of the body's length
    constexpr double NoBandNearEnd = 10;
    // An outer band far thinner than the others (ThinBand) is likelier the cap's edge or a
    // lead's shadow: of the outer bands clear of the ends, 84 of the 2,145 read in the
    // microscope's photos read right were so thin, and 60 of the 102 left out.
    constexpr double ThinEndOdds = 15;
    // Any band between two others, of any width, left out: a cut of five or more bands only.
    // Microscope folds by value (the program's own body network; right first / among three, as
    // taken, far, washed out, under a lamp, phone, washed out and far, framed): without it 1207 /
    // 1234, 727 / 925, 1035 / 1162, 1078 / 1159, 1120 / 1197, 408 / 614, 1154 / 1230 of 1,260;
    // at 0,01 1209 / 1237, 729 / 938, 1059 / 1182, 1080 / 1163, 1121 / 1203, 411 / 626, 1157 /
    // 1230, none more sure and wrong (given 80 % or more as taken 263 → 254); at 0,03 far 723
    // right first. Then the close-ups 95 / 112 → 95 / 114 of 120, the webcam 276 / 465 → 279 /
    // 468 of 1,006, the rig 7 / 37 of 341 as before (nothing fitted on those).
    constexpr double AnyLeftOut = 0.01;
    constexpr double Joined = 0.3;
    constexpr double SplitGap = 0.03; // of the body's length
    constexpr double ThinBand = 0.4;  // of the typical band's width
    // Five or six bands on a beige body: half as likely as the four a carbon-film part has.
    // Microscope folds by value (all its beige parts have four bands, all its blue ones five):
    // 94,7 % right first with no such price, 95,1 % at a half, 94,9 % at a quarter. And fewer
    // than five on a blue body half as likely as the five a metal-film part mostly has: once
    // the dip cut and the mixing had come, folds 95,2 % → 95,4 % (a quarter: 95,5 %), read
    // three times as far 52,9 % → 53,2 % right first, 65,3 % → 65,9 % among three (a quarter:
    // 52,9 %, 65,6 %), overexposed 94,7 % → 94,6 %; before them it read no better (95,1 %).
    constexpr double FiveOnBeige = 0.5;
    constexpr double FewerOnBlue = 0.5;
    const auto ofKind = [body](std::size_t bands) {
        if (body == BodyKind::Blue && bands < 5)
            return FewerOnBlue;
        return body == BodyKind::Beige && bands >= 5 ? FiveOnBeige : 1.0;
    };
    std::vector<Scored> scored;
    const auto scoreCut = [&](const std::vector<BandEvidence> &part, const std::vector<int> &source,
                              double weight) {
        if (part.size() >= 3 && part.size() <= 6)
            scoreAll(part, source, weight * ofKind(part.size()), table, scored, lively);
        for (std::size_t j = 0; j + 1 < part.size(); ++j) {
            if (part.size() - 1 < 3 || part.size() - 1 > 6 ||
                part[j + 1].start - part[j].end > SplitGap)
                continue;
            std::vector<BandEvidence> joined(part);
            std::vector<int> joinedSource(source);
            BandEvidence &one = joined[j];
            const BandEvidence &other = part[j + 1];
            // Either half may show the metal's colour; the darker half is the paint.
            for (int c = 0; c < ColourCount; ++c)
                one.probability[c] = std::max(one.probability[c], other.probability[c]);
            if (other.feature[0] < one.feature[0]) {
                one.feature = other.feature;
                one.mixed = other.mixed;
                one.featureAs = other.featureAs;
                one.mixPrice = other.mixPrice;
                one.sheen = other.sheen;
            }
            one.end = other.end;
            joined.erase(joined.begin() + std::ptrdiff_t(j) + 1);
            joinedSource.erase(joinedSource.begin() + std::ptrdiff_t(j) + 1);
            scoreAll(joined, joinedSource, weight * Joined * ofKind(joined.size()), table, scored,
                     lively);
        }
    };
    std::vector<double> widths;
    for (const BandEvidence &band : evidence)
        widths.push_back(band.end - band.start);
    std::vector<double> sortedWidths(widths);
    std::sort(sortedWidths.begin(), sortedWidths.end());
    const double typicalWidth = sortedWidths[sortedWidths.size() / 2];
    for (int dropFirst = 0; dropFirst <= 1; ++dropFirst)
        for (int dropLast = 0; dropLast <= 1; ++dropLast) {
            std::vector<BandEvidence> part(evidence.begin() + dropFirst, evidence.end() - dropLast);
            std::vector<int> source(part.size());
            std::iota(source.begin(), source.end(), dropFirst);
            const auto price = [&](bool dropped, const BandEvidence &band, bool first) {
                if (!dropped)
                    return 1.0;
                if ((first ? band.start : 1 - band.end) < NearEnd)
                    return NoBandNearEnd;
                return band.end - band.start < ThinBand * typicalWidth ? LeftOut * ThinEndOdds
                                                                       : LeftOut;
            };
            const double weight =
                price(dropFirst, evidence.front(), true) * price(dropLast, evidence.back(), false);
            scoreCut(part, source, weight);
            // The thinnest only: each band left out multiplies the readings to weigh.
            std::size_t thinnest = 0;
            for (std::size_t j = 1; j + 1 < part.size(); ++j)
                if (widths[std::size_t(source[j])] < ThinBand * typicalWidth &&
                    (thinnest == 0 ||
                     widths[std::size_t(source[j])] < widths[std::size_t(source[thinnest])]))
                    thinnest = j;
            if (thinnest > 0) {
                std::vector<BandEvidence> without(part);
                std::vector<int> withoutSource(source);
                without.erase(without.begin() + std::ptrdiff_t(thinnest));
                withoutSource.erase(withoutSource.begin() + std::ptrdiff_t(thinnest));
                scoreCut(without, withoutSource, weight * LeftOut);
            }
            // Any other band between two may be no band as well (a reflection, a gap between two
            // bands that blur darkens, a glossy ring), at a lower price; only where four or more
            // bands are left, as on the parts (a webcam's) that are cut into more bands than
            // they carry.
            if (part.size() >= 5)
                for (std::size_t j = 1; j + 1 < part.size(); ++j) {
                    if (j == thinnest)
                        continue;
                    std::vector<BandEvidence> without(part);
                    std::vector<int> withoutSource(source);
                    without.erase(without.begin() + std::ptrdiff_t(j));
                    withoutSource.erase(withoutSource.begin() + std::ptrdiff_t(j));
                    scoreCut(without, withoutSource, weight * AnyLeftOut);
                }
        }
    // The same bands from different cuts are one reading.
    std::sort(scored.begin(), scored.end(), [](const Scored &a, const Scored &b) {
        return a.bands != b.bands ? a.bands < b.bands : a.score > b.score;
    });
    std::vector<Scored> merged;
    for (const Scored &s : scored) {
        if (!merged.empty() && merged.back().bands == s.bands)
            merged.back().score += s.score;
        else
            merged.push_back(s);
    }
    // Colour probabilities measured on photos are sharper than the photos deserve (neighbouring
    // bands share light, blur and camera): confidence is taken from the scores flattened by
    // this power, chosen so that readings given 80 % or more are rarely wrong.
    // A body shorter than SmallBody pixels is flattened further, in proportion.
    constexpr double SmallBody = 150;
    const double Flatten =
        0.75 * (pixelsAlong > 0 && pixelsAlong < SmallBody ? pixelsAlong / SmallBody : 1.0);
    double total = 0;
    for (const Scored &s : merged)
        total += std::pow(s.score, Flatten);
    if (total <= 0)
        return {};
    // How sure each reading is: its share of all that fit, then less for what is never sure.
    // The readings are offered in this order.
    struct Weighed
    {
        const Scored *scored;
        double confidence, support;
    };
    std::vector<Weighed> weighed;
    for (const Scored &s : merged) {
        double confidence = std::pow(s.score, Flatten) / total;
        // Three bands are as often a part with a band missed (a faint Gold or Silver tolerance
        // band) as a three-band part: never sure.
        if (s.bands.size() == 3)
            confidence *= 0.7;
        // Bands all of one colour are likelier stripes of a texture (a cloth's weave, the wood's
        // grain) than a part, which hardly ever has them: never sure either. They match each
        // other as one paint's bands do, so nothing else fits half as well.
        if (std::all_of(s.bands.begin(), s.bands.end(),
                        [&s](Colour c) { return c == s.bands.front(); }))
            confidence *= 0.7;
        // A reading can be the best of bad ones: bands that fit no part well (support below
        // LeastSupport) are never sure, however far behind the others are. On the microscope
        // photos, 3 of 13 readings with less support were right, 199 of 250 with more.
        constexpr double LeastSupport = 0.1;
        const double support = std::pow(s.score, 1.0 / double(s.bands.size()));
        if (support < LeastSupport)
            confidence *= support / LeastSupport;
        // A band of a colour no band is printed in (further than StrangeBand squared spreads
        // from every colour's mean: a patch of the background, a lamp's glare) means the body
        // itself is in doubt, however well the reading fits the rest: never sure. Microscope
        // folds by value: of the 255 readings given 80 % or more (none wrong) none has such a
        // band; made 3,5 times overexposed, of 240, one, and it was wrong (a box along the lead,
        // half on the wood). At 50 and 30, right readings lost their 80 % as well.
        constexpr double StrangeBand = 100;
        if (table && strangestBand(evidence, s.at, *table) > StrangeBand)
            confidence *= 0.7;
        weighed.push_back({&s, confidence, support});
    }
    std::stable_sort(weighed.begin(), weighed.end(), [](const Weighed &a, const Weighed &b) {
        return a.confidence != b.confidence ? a.confidence > b.confidence
                                            : a.scored->score > b.scored->score;
    });
    // The alternatives offered are other values: a reading that differs from one already given
    // only in its tolerance or coefficient band tells the user nothing new about the part.
    const auto valueOf = [](const QList<Colour> &bands) -> std::optional<quint64> {
        const std::optional<Bands> lists = listsFor(bands);
        if (!lists)
            return std::nullopt;
        return valueInHundredths(*lists);
    };
    std::vector<quint64> values;
    std::vector<RankedReading> ranked;
    for (const Weighed &w : weighed) {
        if (int(ranked.size()) == count)
            break;
        const Scored &s = *w.scored;
        const std::optional<quint64> value = valueOf(s.bands);
        if (value) {
            if (std::find(values.begin(), values.end(), *value) != values.end())
                continue;
            values.push_back(*value);
        }
        ranked.push_back({s.bands, s.reversed, w.confidence, w.support, s.at});
    }
    return ranked;
}

} // namespace Vision
