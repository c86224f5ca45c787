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

// Band colours on each kind of body, the light's cast taken out (by ColourCode::Colour): the
// mean and spread measured on photographed parts, the spreads widened a little for photos not
// yet seen. A band looks darker than its paint on the glossy, curved body.
const Prototype OnBeige[12] = {
    {{10, 1, -3}, {9, 4, 5}},     // Black
    {{25, 17, 20}, {7, 5, 7}},    // Brown
    {{33, 45, 28}, {7, 9, 9}},    // Red
    {{43, 32, 39}, {7, 7, 8}},    // Orange
    {{72, 0, 43}, {7, 4, 10}},    // Yellow
    {{31, -23, 23}, {10, 8, 9}},  // Green
    {{26, 11, -33}, {11, 10, 13}}, // Blue
    {{25, 23, -26}, {7, 5, 9}},   // Violet
    {{36, 3, -2}, {10, 3, 5}},    // Grey
    {{84, 4, -2}, {7, 3, 6}},     // White
    {{49, 7, 26}, {11, 4, 6}},    // Gold
    {{63, 3, 5}, {8, 3, 6}},      // Silver
};
const Prototype OnBlue[12] = {
    {{6, 1, -5}, {8, 4, 5}},      // Black
    {{25, 19, 12}, {9, 7, 7}},    // Brown
    {{24, 37, 20}, {6, 9, 10}},   // Red
    {{50, 27, 36}, {6, 10, 10}},  // Orange
    {{72, 0, 43}, {7, 4, 10}},    // Yellow
    {{31, -23, 23}, {10, 8, 9}},  // Green
    {{26, 11, -33}, {11, 10, 13}}, // Blue
    {{25, 23, -26}, {7, 5, 9}},   // Violet
    {{36, 3, -2}, {10, 3, 5}},    // Grey
    {{84, 4, -2}, {7, 3, 6}},     // White
    {{49, 7, 26}, {11, 4, 6}},    // Gold
    {{63, 3, 5}, {8, 3, 6}},      // Silver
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

cv::Vec3f typicalColour(int colour, bool blueBody)
{
    const Prototype &prototype = (blueBody ? OnBlue : OnBeige)[std::clamp(colour, 0, 11)];
    return cv::Vec3f(prototype.lab[0], prototype.lab[1], prototype.lab[2]);
}

cv::Vec3f bodyColour(bool blueBody)
{
    const cv::Vec3f &body = blueBody ? BlueBody : BeigeBody;
    return {body[0], body[1], body[2]};
}

bool isBlueBody(const cv::Vec3f &body)
{
    return body[2] < -4 && body[2] < body[1];
}

ColourCorrection::ColourCorrection(const cv::Vec3f &body, bool blueBody)
{
    const cv::Vec3f measured = labToLinear(body);
    const cv::Vec3f wanted = labToLinear(blueBody ? BlueBody : BeigeBody);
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
    const Prototype *Prototypes = blueBody ? OnBlue : OnBeige;
    std::array<double, 12> logp{};
    for (int c = 0; c < 12; ++c) {
        double d2 = 0;
        for (int k = 0; k < 3; ++k) {
            const double z = (lab[k] - Prototypes[c].lab[k]) / Prototypes[c].spread[k];
            d2 += z * z;
        }
        logp[std::size_t(c)] =
            -0.5 * d2 - std::log(double(Prototypes[c].spread[0]) * Prototypes[c].spread[1] *
                                 Prototypes[c].spread[2]);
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
