#include "vision/colourmodel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace Vision {

namespace {

// Bodies under neutral light.
const cv::Vec3f BeigeBody(68, 6, 24);
const cv::Vec3f BlueBody(55, -8, -26);

struct Prototype
{
    float lab[3];
    float spread[3]; // standard deviation of L*, a*, b* among photos
};

// Band colours on each kind of body, the light's cast taken out (by ColourCode::Colour), as
// features (see featureOf): the mean and spread measured on photographed parts, the spreads
// widened a little for photos not yet seen. A band looks darker than its paint on the glossy,
// curved body.
const Prototype OnBeige[12] = {
    {{8, 3, -8}, {8, 4, 7}},       // Black
    {{27, 30, 38}, {7, 10, 12}},   // Brown
    {{29, 72, 40}, {7, 14, 16}},   // Red
    {{43, 36, 44}, {6, 8, 8}},     // Orange
    {{72, 1, 28}, {7, 4, 9}},      // Yellow
    {{31, -36, 33}, {11, 19, 10}}, // Green
    {{25, 23, -61}, {13, 21, 32}}, // Blue
    {{26, 42, -49}, {10, 15, 26}}, // Violet
    {{37, 4, -1}, {14, 4, 8}},     // Grey
    {{86, 3, -3}, {6, 4, 6}},      // White
    {{50, 7, 26}, {13, 4, 7}},     // Gold
    {{62, 2, 4}, {9, 4, 6}},       // Silver
};
// The sheen of each colour (see BandEvidence::sheen) on each kind of body: the median and spread
// of its logarithm measured on photographed parts, the spreads no narrower than 0.5. Where too
// few blue-bodied parts showed a colour, the beige body's figures stand.
const float SheenOnBeige[12][2] = {
    {0.6f, 1.0f},   // Black
    {0.75f, 0.6f},  // Brown
    {1.2f, 0.6f},   // Red
    {0.47f, 0.7f},  // Orange
    {-0.17f, 0.5f}, // Yellow
    {0.74f, 0.5f},  // Green
    {-0.09f, 1.1f}, // Blue
    {0.92f, 0.5f},  // Violet
    {0.15f, 0.8f},  // Grey
    {-0.46f, 0.5f}, // White
    {1.21f, 0.64f}, // Gold
    {0.40f, 0.5f},  // Silver
};
// The dark colours on a blue body (Black, Brown, Red, Orange); the rest as on beige.
const float DarkSheenOnBlue[4][2] = {
    {0.63f, 1.08f}, // Black
    {0.58f, 1.0f},  // Brown
    {0.63f, 0.6f},  // Red
    {-0.29f, 0.5f}, // Orange
};
// On a blue body, the exposure taken out.
const Prototype OnBlue[12] = {
    {{6, 2, -17}, {9, 6, 10}},     // Black
    {{22, 22, 5}, {10, 10, 12}},   // Brown
    {{17, 52, 16}, {5, 12, 14}},   // Red
    {{46, 18, 24}, {7, 10, 8}},    // Orange
    {{72, 1, 28}, {6, 4, 9}},      // Yellow
    {{31, -36, 33}, {11, 19, 10}}, // Green
    {{25, 21, -58}, {13, 21, 32}}, // Blue
    {{24, 45, -53}, {7, 10, 20}},  // Violet
    {{34, 4, -2}, {13, 4, 7}},     // Grey
    {{84, 3, -1}, {6, 4, 6}},      // White
    {{50, 7, 26}, {13, 4, 7}},     // Gold
    {{62, 2, 4}, {9, 4, 6}},       // Silver
};

// On a blue body, the natural logarithm of green over red (see featureOf): mean and spread
// measured on photographed parts for the dark colours, the others as measured on beige bodies;
// the near-neutral ones with a wide spread, as blue bodies showed too few of them.
const float GreenOverRedOnBlue[12][2] = {
    {0.24f, 0.4f},   // Black (the dark floor of featureOf puts it near 0)
    {-0.87f, 0.4f},  // Brown
    {-2.22f, 0.55f}, // Red
    {-0.84f, 0.4f},  // Orange
    {-0.34f, 1.0f},  // Yellow
    {1.1f, 1.1f},    // Green
    {0.95f, 0.6f},   // Blue
    {-0.86f, 0.4f},  // Violet
    {-0.12f, 1.0f},  // Grey
    {-0.12f, 1.0f},  // White
    {-0.55f, 1.0f},  // Gold
    {-0.17f, 1.0f},  // Silver
};

float toLinear(float v)
{
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float toGamma(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

} // namespace

cv::Vec3f labToLinear(const cv::Vec3f &lab)
{
    cv::Mat in(1, 1, CV_32FC3, cv::Scalar(lab[0], lab[1], lab[2])), out;
    cv::cvtColor(in, out, cv::COLOR_Lab2RGB);
    const cv::Vec3f rgb = out.at<cv::Vec3f>(0, 0);
    return {toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2])};
}

cv::Vec3f linearToLab(const cv::Vec3f &rgb)
{
    cv::Mat in(1, 1, CV_32FC3, cv::Scalar(toGamma(rgb[0]), toGamma(rgb[1]), toGamma(rgb[2]))), out;
    cv::cvtColor(in, out, cv::COLOR_RGB2Lab);
    return out.at<cv::Vec3f>(0, 0);
}

const ColourTable &colourTable(bool blueBody)
{
    static const auto make = [](const Prototype *prototypes, bool blue) {
        ColourTable table{};
        table.features = blue ? 4 : 3;
        for (int c = 0; c < 12; ++c) {
            for (int k = 0; k < 3; ++k) {
                table.mean[c][k] = prototypes[c].lab[k];
                table.spread[c][k] = prototypes[c].spread[k];
            }
            table.mean[c][3] = blue ? GreenOverRedOnBlue[c][0] : 0.0f;
            table.spread[c][3] = blue ? GreenOverRedOnBlue[c][1] : 1.0f;
            const float *sheen = blue && c < 4 ? DarkSheenOnBlue[c] : SheenOnBeige[c];
            table.sheen[c][0] = sheen[0];
            table.sheen[c][1] = sheen[1];
        }
        return table;
    };
    static const ColourTable beige = make(OnBeige, false);
    static const ColourTable blue = make(OnBlue, true);
    return blueBody ? blue : beige;
}

cv::Vec4f featureOf(const cv::Vec3f &lab)
{
    const float scale = 50.0f / std::max(25.0f, lab[0]);
    // Channels darker than about a three-hundredth of white are the sensor's noise.
    const cv::Vec3f rgb = labToLinear(lab);
    const float greenOverRed = std::log(std::max(0.003f, rgb[1]) / std::max(0.003f, rgb[0]));
    return cv::Vec4f(lab[0], lab[1] * scale, lab[2] * scale, greenOverRed);
}

cv::Vec3f typicalColour(int colour, bool blueBody)
{
    const int index = colour >= 0 && colour < 12 ? colour : 0;
    const Prototype &prototype = (blueBody ? OnBlue : OnBeige)[index];
    // Back from the features to L*a*b*.
    const float scale = std::max(25.0f, prototype.lab[0]) / 50.0f;
    return cv::Vec3f(prototype.lab[0], prototype.lab[1] * scale, prototype.lab[2] * scale);
}

cv::Vec3f bodyColour(bool blueBody)
{
    const cv::Vec3f &body = blueBody ? BlueBody : BeigeBody;
    return {body[0], body[1], body[2]};
}

float colourDistance(const cv::Vec3f &a, const cv::Vec3f &b, float lightness)
{
    const float dl = (a[0] - b[0]) * lightness;
    const float da = a[1] - b[1];
    const float db = a[2] - b[2];
    return std::sqrt(dl * dl + da * da + db * db);
}

bool isBlueBody(const cv::Vec3f &body)
{
    return body[2] < -4 && body[2] < body[1];
}

ColourCorrection::ColourCorrection(const cv::Vec3f &body, bool blueBody)
{
    const cv::Vec3f measured = labToLinear(body);
    const cv::Vec3f wanted = labToLinear(blueBody ? BlueBody : BeigeBody);
    if (blueBody) {
        // Only the exposure: one gain for all channels, from the luminance (Rec. 709 weights).
        const auto luminance = [](const cv::Vec3f &rgb) {
            return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
        };
        const float gain =
            std::clamp(luminance(wanted) / std::max(1e-4f, luminance(measured)), 0.25f, 4.0f);
        gain_ = cv::Vec3f(gain, gain, gain);
        return;
    }
    for (int c = 0; c < 3; ++c)
        gain_[c] = std::clamp(wanted[c] / std::max(1e-4f, measured[c]), 0.25f, 4.0f);
}

cv::Vec3f ColourCorrection::apply(const cv::Vec3f &lab) const
{
    const cv::Vec3f rgb = labToLinear(lab);
    return linearToLab({rgb[0] * gain_[0], rgb[1] * gain_[1], rgb[2] * gain_[2]});
}

std::array<double, 12> classify(const cv::Vec3f &lab, bool blueBody)
{
    const ColourTable &table = colourTable(blueBody);
    const cv::Vec4f feature = featureOf(lab);
    std::array<double, 12> logp{};
    for (int c = 0; c < 12; ++c) {
        double sum = 0;
        for (int k = 0; k < table.features; ++k)
            sum += gaussianLogLikelihood(feature[k], table.mean[c][k], table.spread[c][k]);
        logp[std::size_t(c)] = sum;
    }
    const double top = *std::max_element(logp.begin(), logp.end());
    std::array<double, 12> p{};
    double total = 0;
    for (std::size_t c = 0; c < 12; ++c) {
        // Never quite impossible: a photo can mislead any measurement.
        p[c] = std::exp(logp[c] - top) + 1e-4;
        total += p[c];
    }
    for (double &v : p)
        v /= total;
    return p;
}

} // namespace Vision
