#include "vision/bandreader.h"

#include "vision/bodyfinder.h"
#include "vision/colourmodel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vision {

namespace {

float median(std::vector<float> &values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Colour difference along the body: lightness counts for less, as the cylinder's shading
// changes it.
float difference(const cv::Vec3f &a, const cv::Vec3f &b)
{
    return colourDistance(a, b, 0.7f);
}

float luminanceOf(float lightness)
{
    const float f = (lightness + 16) / 116;
    return lightness > 8 ? f * f * f : lightness / 903.3f;
}

// The strip (CV_8UC3, BGR) in L*a*b* (CV_32FC3), a dim photo's light raised in linear RGB so
// that the body's median lightness reaches `exposedBody`: differences in L*a*b* shrink with the
// light, below what tells a band from the body (a USB microscope's lamp gives bodies of L* 10 to
// 25). `gain` is what it was multiplied by.
cv::Mat exposed(const cv::Mat &strip, const cv::Mat &mask, float exposedBody, float mostGain,
                float *gain)
{
    cv::Mat lab;
    strip.convertTo(lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(lab, lab, cv::COLOR_BGR2Lab);
    *gain = 1;
    std::vector<float> lightness;
    for (int y = lab.rows / 3; y < lab.rows - lab.rows / 3; ++y)
        for (int x = 0; x < lab.cols; ++x)
            if (mask.at<uchar>(y, x))
                lightness.push_back(lab.at<cv::Vec3f>(y, x)[0]);
    const float body = median(lightness);
    if (lightness.empty() || body >= exposedBody)
        return lab;
    *gain = std::min(mostGain, luminanceOf(exposedBody) / std::max(1e-3f, luminanceOf(body)));
    cv::Mat table(1, 256, CV_32F);
    for (int v = 0; v < 256; ++v) {
        table.at<float>(0, v) = srgbFromLinear(linearFromSrgb(v / 255.0f) * *gain);
    }
    cv::Mat raised;
    cv::LUT(strip, table, raised);
    cv::cvtColor(raised, lab, cv::COLOR_BGR2Lab);
    return lab;
}

// The photo's blur along the body, in strip pixels: the standard deviation of the Gaussian that
// softens its outline as much, from the steepest step across the outline of each column (a
// step of L*a*b* difference `step` over slope `slope` per pixel is step / (sqrt(2 pi) slope)
// wide); 0 where the outline shows too few such steps.
float outlineBlur(const cv::Mat &bgr, const cv::RotatedRect &rect, double scale, int width,
                  int height, int first, int last, float leastStep)
{
    const int tall = 2 * height;
    const cv::Mat toScene =
        stripToImage(rect.center, rect.angle, cv::Size(width, tall), 1.0 / scale);
    cv::Mat strip;
    cv::warpAffine(bgr, strip, toScene, cv::Size(width, tall),
                   cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    cv::Mat lab;
    strip.convertTo(lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(lab, lab, cv::COLOR_BGR2Lab);
    cv::blur(lab, lab, cv::Size(5, 1));
    const int reach = std::max(2, height / 8);
    std::vector<float> sigmas;
    const int stride = std::max(1, (last - first) / 120);
    for (int x = first + (last - first) / 10; x <= last - (last - first) / 10; x += stride) {
        // The outline beside the body's top and bottom: the strip's rows height / 2 and
        // 3 height / 2, give or take a quarter of the height.
        for (const int edge : {height / 2, 3 * height / 2}) {
            float steepest = 0;
            int at = -1;
            for (int y = std::max(reach, edge - height / 4);
                 y <= std::min(tall - 1 - reach, edge + height / 4); ++y) {
                const cv::Vec3f d = lab.at<cv::Vec3f>(y + 1, x) - lab.at<cv::Vec3f>(y - 1, x);
                const float slope = float(cv::norm(d)) / 2;
                if (slope > steepest) {
                    steepest = slope;
                    at = y;
                }
            }
            if (at < 0)
                continue;
            const float step = float(
                cv::norm(lab.at<cv::Vec3f>(at + reach, x) - lab.at<cv::Vec3f>(at - reach, x)));
            if (step < leastStep)
                continue;
            sigmas.push_back(step / (2.5066283f * steepest));
        }
    }
    if (sigmas.size() < 8)
        return 0;
    return median(sigmas);
}

} // namespace

std::vector<std::pair<int, int>> splitAtDips(const std::vector<float> &distance, int from, int to,
                                             int least, float share)
{
    std::vector<std::pair<int, int>> pieces;
    for (;;) {
        int at = -1;
        float deepest = std::numeric_limits<float>::max();
        for (int x = from + least; x <= to - least; ++x) {
            const float d = distance[std::size_t(x)];
            if (d >= deepest)
                continue;
            const auto peak = [&](int a, int b) {
                return *std::max_element(distance.begin() + a, distance.begin() + b + 1);
            };
            if (d < share * std::min(peak(from, x - 1), peak(x + 1, to))) {
                deepest = d;
                at = x;
            }
        }
        if (at < 0)
            break;
        pieces.emplace_back(from, at - 1);
        from = at + 1;
    }
    pieces.emplace_back(from, to);
    return pieces;
}

void takeOutBlur(std::vector<cv::Vec3f> &profile, int first, int last, float sigma, float smoothing)
{
    const int n = last - first + 1;
    const int pad = int(std::ceil(4 * sigma)) + 1;
    const int m = n + 2 * pad, size = 2 * m; // mirrored: no step where the signal wraps
    cv::Mat lab(1, n, CV_32FC3);
    for (int i = 0; i < n; ++i)
        lab.at<cv::Vec3f>(0, i) = profile[std::size_t(first + i)];
    cv::Mat rgb;
    cv::cvtColor(lab, rgb, cv::COLOR_Lab2BGR);
    std::vector<float> filter(static_cast<std::size_t>(size));
    for (int k = 0; k < size; ++k) {
        const double f = double(std::min(k, size - k)) / size;
        const double gauss = std::exp(-2 * CV_PI * CV_PI * sigma * sigma * f * f);
        const double d = 2 * std::sin(CV_PI * f);
        filter[std::size_t(k)] = float(gauss / (gauss * gauss + smoothing * d * d));
    }
    for (int c = 0; c < 3; ++c) {
        cv::Mat signal(1, size, CV_32F);
        for (int j = 0; j < m; ++j) {
            const float v = linearFromSrgb(rgb.at<cv::Vec3f>(0, std::clamp(j - pad, 0, n - 1))[c]);
            signal.at<float>(0, j) = v;
            signal.at<float>(0, size - 1 - j) = v;
        }
        cv::Mat spectrum;
        cv::dft(signal, spectrum, cv::DFT_COMPLEX_OUTPUT);
        for (int k = 0; k < size; ++k)
            spectrum.at<cv::Vec2f>(0, k) *= filter[std::size_t(k)];
        cv::Mat back;
        cv::idft(spectrum, back, cv::DFT_REAL_OUTPUT | cv::DFT_SCALE);
        for (int i = 0; i < n; ++i)
            rgb.at<cv::Vec3f>(0, i)[c] = srgbFromLinear(back.at<float>(0, i + pad));
    }
    cv::cvtColor(rgb, lab, cv::COLOR_BGR2Lab);
    for (int i = 0; i < n; ++i)
        profile[std::size_t(first + i)] = lab.at<cv::Vec3f>(0, i);
}

void sharpenChromaByLuma(std::vector<cv::Vec3f> &profile, int first, int last, float sigma,
                         int radius)
{
    const int n = last - first + 1;
    if (n < 3 || sigma <= 0 || radius < 1)
        return;
    cv::Mat lab(1, n, CV_32FC3);
    for (int i = 0; i < n; ++i)
        lab.at<cv::Vec3f>(0, i) = profile[std::size_t(first + i)];
    cv::Mat rgb;
    cv::cvtColor(lab, rgb, cv::COLOR_Lab2RGB);
    // BT.601, as a JPEG keeps it: luma at full resolution, chroma at half.
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<float> y(count), cb(count), cr(count);
    for (int i = 0; i < n; ++i) {
        const cv::Vec3f c = rgb.at<cv::Vec3f>(0, i);
        y[std::size_t(i)] = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
        cb[std::size_t(i)] = -0.168736f * c[0] - 0.331264f * c[1] + 0.5f * c[2];
        cr[std::size_t(i)] = 0.5f * c[0] - 0.418688f * c[1] - 0.081312f * c[2];
    }
    // Luma blurred as the chroma was.
    std::vector<float> yb(count);
    const int reach = int(std::ceil(3 * sigma));
    for (int i = 0; i < n; ++i) {
        double sum = 0, weight = 0;
        for (int d = -reach; d <= reach; ++d) {
            const int j = std::clamp(i + d, 0, n - 1);
            const double w = std::exp(-0.5 * d * d / double(sigma * sigma));
            sum += w * y[std::size_t(j)];
            weight += w;
        }
        yb[std::size_t(i)] = float(sum / weight);
    }
    // Each chroma channel's slope against the blurred luma, fitted in a window; what the luma
    // lost to the blur, times that slope, is what the chroma lost.
    const auto sharpen = [&](std::vector<float> &c) {
        std::vector<float> out(c);
        for (int i = 0; i < n; ++i) {
            double sy = 0, sc = 0, syy = 0, syc = 0;
            int m = 0;
            for (int j = std::max(0, i - radius); j <= std::min(n - 1, i + radius); ++j, ++m) {
                sy += yb[std::size_t(j)];
                sc += c[std::size_t(j)];
                syy += double(yb[std::size_t(j)]) * yb[std::size_t(j)];
                syc += double(yb[std::size_t(j)]) * c[std::size_t(j)];
            }
            const double var = syy / m - (sy / m) * (sy / m);
            const double cov = syc / m - (sy / m) * (sc / m);
            const double slope = cov / (var + 1e-4);
            out[std::size_t(i)] =
                c[std::size_t(i)] + float(slope) * (y[std::size_t(i)] - yb[std::size_t(i)]);
        }
        c.swap(out);
    };
    sharpen(cb);
    sharpen(cr);
    for (int i = 0; i < n; ++i) {
        const float Y = y[std::size_t(i)], B = cb[std::size_t(i)], R = cr[std::size_t(i)];
        rgb.at<cv::Vec3f>(0, i) =
            cv::Vec3f(std::clamp(Y + 1.402f * R, 0.0f, 1.0f),
                      std::clamp(Y - 0.344136f * B - 0.714136f * R, 0.0f, 1.0f),
                      std::clamp(Y + 1.772f * B, 0.0f, 1.0f));
    }
    cv::cvtColor(rgb, lab, cv::COLOR_RGB2Lab);
    for (int i = 0; i < n; ++i)
        profile[std::size_t(first + i)] = lab.at<cv::Vec3f>(0, i);
}

bool isReflection(const cv::Vec3f &colour, const cv::Vec3f &body, bool blueBody,
                  const BandCutParameters &parameters)
{
    const float chroma = std::hypot(colour[1], colour[2]);
    const float bodyChroma = std::hypot(body[1], body[2]);
    // The same paint under more light: its chroma grows about as L* + 16 does.
    const float lit = (colour[0] + 16) / (body[0] + 16);
    const float mostChroma =
        blueBody ? parameters.blueReflectionChroma : parameters.beigeReflectionChroma * lit;
    const float lighter =
        blueBody ? parameters.blueReflectionLighter : parameters.beigeReflectionLighter;
    return colour[0] > body[0] + lighter && bodyChroma > 10 && chroma > 8 &&
           chroma > 0.5f * bodyChroma && chroma < mostChroma * bodyChroma &&
           (colour[1] * body[1] + colour[2] * body[2]) / (chroma * bodyChroma) > 0.9f;
}

BandMeasurement measureBands(const cv::Mat &bgr, const cv::RotatedRect &rect, const cv::Mat &mask,
                             const BandColourModel &model, const BandCutParameters &parameters)
{
    const BandCutParameters &k = parameters;
    BandMeasurement measured;
    const double length = std::max(8.0f, rect.size.width);
    const double scale = length < LeastStripLength ? std::min(4.0, LeastStripLength / length)
                                                   : std::min(1.0, StripLength / length);
    const int width = std::max(8, int(std::lround(length * scale)));
    const int height = std::max(4, int(std::lround(rect.size.height * scale)));
    // From the straightened strip's pixels to the scene's.
    const double angle = rect.angle * CV_PI / 180.0;
    const cv::Mat toScene =
        stripToImage(rect.center, rect.angle, cv::Size(width, height), 1.0 / scale);
    cv::Mat strip, stripMask;
    cv::warpAffine(bgr, strip, toScene, cv::Size(width, height),
                   cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    cv::warpAffine(mask, stripMask, toScene, cv::Size(width, height),
                   cv::INTER_NEAREST | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::Mat lab = exposed(strip, stripMask, k.exposedBody, k.mostGain, &measured.exposure);

    // The middle rows, less those the lamp's reflection runs along: a light, colourless pixel is
    // a highlight. At least rowsKept of the middle rows are kept, the cleanest.
    const int margin = int(height * k.rowMargin + 1e-9);
    const int top = margin, bottom = height - margin;
    std::vector<std::pair<double, int>> glare;
    for (int y = top; y < bottom; ++y) {
        int bright = 0, inside = 0;
        for (int x = 0; x < width; ++x) {
            if (!stripMask.at<uchar>(y, x))
                continue;
            ++inside;
            const cv::Vec3f p = lab.at<cv::Vec3f>(y, x);
            bright += p[0] > k.glareLightness && std::hypot(p[1], p[2]) < k.glareChroma ? 1 : 0;
        }
        glare.push_back({inside ? double(bright) / inside : 1.0, y});
    }
    std::stable_sort(glare.begin(), glare.end());
    std::vector<int> rows;
    const std::size_t keep =
        std::max<std::size_t>(1, std::size_t(double(glare.size()) * k.rowsKept + 1e-9));
    for (std::size_t i = 0; i < glare.size(); ++i)
        if (i < keep || glare[i].first <= glare[keep - 1].first + 0.02)
            rows.push_back(glare[i].second);
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        return measured;

    // The body's extent along the axis: columns mostly inside its mask.
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        int inside = 0;
        for (const int y : rows)
            inside += stripMask.at<uchar>(y, x) ? 1 : 0;
        if (inside * 2 > int(rows.size())) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0 || last - first < 8)
        return measured;

    // Column colours; a highlight (light and colourless) is missing data, not white or silver.
    std::vector<cv::Vec3f> profile(std::size_t(width), cv::Vec3f(0, 0, 0));
    std::vector<bool> known(std::size_t(width), false);
    for (int x = first; x <= last; ++x) {
        std::vector<cv::Vec3f> colours;
        for (const int y : rows) {
            const cv::Vec3f p = lab.at<cv::Vec3f>(y, x);
            const float chroma = std::hypot(p[1], p[2]);
            if (p[0] > k.highlightLightness && chroma < k.highlightChroma)
                continue;
            colours.push_back(p);
        }
        if (colours.size() * 3 >= rows.size()) {
            profile[std::size_t(x)] = medianOf(colours);
            known[std::size_t(x)] = true;
        }
    }
    // Fill missing columns from their neighbours.
    for (int x = first; x <= last; ++x) {
        if (known[std::size_t(x)])
            continue;
        int l = x, r = x;
        while (l >= first && !known[std::size_t(l)])
            --l;
        while (r <= last && !known[std::size_t(r)])
            ++r;
        if (l >= first && (r > last || x - l <= r - x))
            profile[std::size_t(x)] = profile[std::size_t(l)];
        else if (r <= last)
            profile[std::size_t(x)] = profile[std::size_t(r)];
    }
    const bool small = length < k.smallBody;
    if (small && k.chromaBlur > 0)
        sharpenChromaByLuma(profile, first, last, float(k.chromaBlur * scale),
                            std::max(1, int(std::lround(k.chromaReach * scale))));
    // Blur mixes each band with the body beside it, the more so the narrower the band: what the
    // body's outline shows beyond the blur of the photos the colours were fitted on is taken out
    // (normal kernels add in squares).
    if (k.deblurSmoothing > 0) {
        const float span = float(last - first + 1);
        const float blur = outlineBlur(bgr, rect, scale, width, height, first, last, k.outlineStep);
        measured.blur = blur / span;
        const float beyond =
            std::sqrt(std::max(0.0f, measured.blur * measured.blur - k.fittedBlur * k.fittedBlur));
        if (beyond * span > k.leastBlur)
            takeOutBlur(profile, first, last, beyond * span, k.deblurSmoothing);
    }
    // A little smoothing along the axis.
    const int span = last - first + 1;
    const int half = std::max(1, span / 200);
    std::vector<cv::Vec3f> smooth(profile);
    for (int x = first; x <= last; ++x) {
        cv::Vec3f sum(0, 0, 0);
        int n = 0;
        for (int k = std::max(first, x - half); k <= std::min(last, x + half); ++k, ++n)
            sum += profile[std::size_t(k)];
        smooth[std::size_t(x)] = sum / float(n);
    }

    // The body's colour: what most columns share. Sought from the column that most columns lie
    // near (weighed by a normal kernel of spread bodyNear / 2; tried on at most 150 columns),
    // not from the median of all: the median of a part whose bands take half its length,
    // crossed by a lamp's glare, lies between body, bands and glare, and the columns near it are
    // then a band's or the glare's. Microscope folds by value made 3,5 times overexposed: 91,9 %
    // right first from the median, 93,7 % from the column with most within bodyNear, 94,1 % so;
    // as taken 94,8 % all three, three times as far 52,1 / 51,7 / 52,1 %. Spread 0,35 or 0,7 of
    // bodyNear instead of a half (with the body chosen as likeliestBody chooses now):
    // overexposed 94,4 % both against 94,7 %, as taken 95,3 / 95,2 % against 95,2 %, far 52,6 /
    // 52,5 % against 52,9 %.
    std::vector<cv::Vec3f> all(smooth.begin() + first, smooth.begin() + last + 1);
    cv::Vec3f body = medianOf(all);
    double most = 0;
    const float kernel = k.bodyNear / 2;
    const std::size_t step = std::max<std::size_t>(1, all.size() / 150);
    for (std::size_t i = 0; i < all.size(); i += step) {
        double n = 0;
        for (const cv::Vec3f &p : all) {
            const float z = difference(p, all[i]) / kernel;
            n += std::exp(-0.5f * z * z);
        }
        if (n > most) {
            most = n;
            body = all[i];
        }
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<cv::Vec3f> near;
        for (const cv::Vec3f &p : all)
            if (difference(p, body) < k.bodyNear)
                near.push_back(p);
        if (near.size() < all.size() / 5)
            break;
        body = medianOf(near);
    }
    measured.body = body;
    measured.blueBody = isBlueBody(body);

    // The body's colour where each column stands: light falls unevenly along it (a cap facing
    // the lamp is lighter than the middle), so each column is compared with the body-coloured
    // columns near it. Body-coloured: the body's hue and chroma, whatever the lightness.
    const float bodyChroma = std::hypot(body[1], body[2]);
    const float hueTolerance = std::max(k.hueFloor, k.hueShare * bodyChroma);
    std::vector<char> bodyLike(std::size_t(width), 0);
    for (int x = first; x <= last; ++x) {
        const cv::Vec3f &p = smooth[std::size_t(x)];
        bodyLike[std::size_t(x)] = std::hypot(p[1] - body[1], p[2] - body[2]) < hueTolerance &&
                                   std::abs(p[0] - body[0]) < k.lightnessNear;
    }
    const int reach = std::max(3, int(span * k.bodyReach + 1e-9));
    std::vector<cv::Vec3f> localBody(std::size_t(width), body);
    for (int x = first; x <= last; ++x) {
        std::vector<cv::Vec3f> near;
        for (int k = std::max(first, x - reach); k <= std::min(last, x + reach); ++k)
            if (bodyLike[std::size_t(k)])
                near.push_back(smooth[std::size_t(k)]);
        if (near.size() >= std::size_t(std::max(3, reach / 3)))
            localBody[std::size_t(x)] = medianOf(near);
    }

    std::vector<float> distance(std::size_t(width), 0);
    for (int x = first; x <= last; ++x)
        distance[std::size_t(x)] = difference(smooth[std::size_t(x)], localBody[std::size_t(x)]);
    std::vector<float> sortedDistance(distance.begin() + first, distance.begin() + last + 1);
    std::sort(sortedDistance.begin(), sortedDistance.end());
    const float high = sortedDistance[sortedDistance.size() * 9 / 10];
    const float threshold = std::max(k.bandFloor, high * k.bandShare);

    // Runs of columns unlike the body, merged over slivers, the thinnest dropped.
    struct Run
    {
        int from, to;
    };
    std::vector<Run> runs;
    for (int x = first; x <= last; ++x) {
        if (distance[std::size_t(x)] <= threshold)
            continue;
        if (!runs.empty() && x - runs.back().to <= std::max(1, int(span * k.sliverGap + 1e-9)))
            runs.back().to = x;
        else
            runs.push_back({x, x});
    }
    // In a blurred photo two bands with a narrow gap merge into one run: cut where it dips.
    if (k.dipShare > 0 && measured.blur > k.fittedBlur) {
        std::vector<Run> split;
        const int least = std::max(2, int(span * k.thinnest + 1e-9));
        for (const Run &r : runs)
            for (const auto &[from, to] : splitAtDips(distance, r.from, r.to, least, k.dipShare))
                split.push_back({from, to});
        if (split.size() <= std::size_t(MostEvidenceBands))
            runs.swap(split);
    }
    // The thinnest are noise; a run at the very end is the body's rounded end in shadow.
    const int thinnest = std::max(2, int(span * k.thinnest + 1e-9));
    const int endMargin = int(span * k.endMargin + 1e-9);
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&](const Run &r) {
                                  return r.to - r.from + 1 < thinnest ||
                                         r.from <= first + endMargin || r.to >= last - endMargin;
                              }),
               runs.end());

    // How much a column's lightness varies across the body (its upper spread: the 90th
    // percentile above the median, of the middle two thirds of its rows).
    std::vector<float> spreadAt(std::size_t(width), 0);
    {
        std::vector<float> values;
        for (int x = first; x <= last; ++x) {
            values.clear();
            for (int y = top; y < bottom; ++y)
                if (stripMask.at<uchar>(y, x))
                    values.push_back(lab.at<cv::Vec3f>(y, x)[0]);
            if (values.size() < 4)
                continue;
            const auto high = values.begin() + std::ptrdiff_t(values.size() * 9 / 10);
            std::nth_element(values.begin(), high, values.end());
            const float upper = *high;
            const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
            std::nth_element(values.begin(), middle, high);
            spreadAt[std::size_t(x)] = upper - *middle;
        }
    }
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    // How far the photo is blurred beyond the photos the colour model was fitted on, as a share
    // of those (0 to 1): what is left of that blur once it is taken out mixes a band with the
    // body beside it, and the more the blurrier.
    const float mixSpread =
        measured.blur > 0 ? k.mixSpread * std::clamp(measured.blur / k.fittedBlur - 1, 0.0f, 1.0f)
                          : 0.0f;
    for (const Run &run : runs) {
        // The middle of the run, away from its blurred edges.
        const int inset = (run.to - run.from) / 5;
        std::vector<cv::Vec3f> colours(profile.begin() + run.from + inset,
                                       profile.begin() + run.to - inset + 1);
        // Columns darker and lighter than the body in one run: a band and the glossy ring or
        // glint beside it: the more numerous side is the band.
        {
            const float bodyLightness = localBody[std::size_t((run.from + run.to) / 2)][0];
            std::vector<cv::Vec3f> darker, lighter;
            for (const cv::Vec3f &c : colours)
                (c[0] < bodyLightness ? darker : lighter).push_back(c);
            if (!darker.empty() && !lighter.empty())
                colours.swap(darker.size() >= lighter.size() ? darker : lighter);
        }
        const cv::Vec3f seen = medianOf(colours);
        // The cast and the light taken out against the beige body right beside the band. A blue
        // body reflects too little red light to be a reference (its gains would multiply the
        // noise in red, where Brown and Red differ): there only the exposure is taken out (a
        // brighter photo makes Brown as light and as red as Red in a darker one), and what cast
        // remains is weighed with the whole reading (rankReadings).
        const cv::Vec3f near = localBody[std::size_t((run.from + run.to) / 2)];
        const ColourCorrection correction(near, measured.blueBody,
                                          model.neutralBody(measured.blueBody));
        const cv::Vec3f colour = correction.apply(seen);
        const cv::Vec3f reference = correction.apply(near);
        if (isReflection(colour, reference, measured.blueBody, k))
            continue;
        MeasuredBand band;
        band.lab = colour;
        {
            // Its sheen: its columns' spread against the body-coloured columns' beside it; unknown
            // on a body that shows no shading at all (a drawing, a flat scan).
            std::vector<float> inBand(spreadAt.begin() + run.from + inset,
                                      spreadAt.begin() + run.to - inset + 1);
            std::vector<float> around;
            const int centre = (run.from + run.to) / 2;
            for (int k = std::max(first, centre - reach); k <= std::min(last, centre + reach); ++k)
                if (bodyLike[std::size_t(k)] && (k < run.from || k > run.to))
                    around.push_back(spreadAt[std::size_t(k)]);
            const float bodySpread = around.empty() ? 0.0f : median(around);
            if (bodySpread >= 1)
                band.evidence.sheen =
                    std::max(0.05, double(median(inBand)) / std::max(2.0f, bodySpread));
        }
        const cv::Vec4f feature = featureOf(colour);
        band.evidence.feature = {feature[0], feature[1], feature[2], feature[3]};
        band.seen = seen;
        band.nearBody = near;
        const auto p = model.classify(colour, measured.blueBody);
        std::copy(p.begin(), p.end(), band.evidence.probability.begin());
        if (const ColourTable *table = model.table(measured.blueBody); table && mixSpread > 0) {
            const UnmixedBand unmixed = unmixFromBody(colour, reference, *table, mixSpread,
                                                      k.mostMix, small ? k.leastPaint : 0.0f);
            band.evidence.mixed = true;
            for (std::size_t c = 0; c < 12; ++c) {
                for (int f = 0; f < 4; ++f)
                    band.evidence.featureAs[c][std::size_t(f)] = unmixed.feature[c][f];
                band.evidence.mixPrice[c] = unmixed.logPrior[c];
            }
            std::copy(unmixed.probability.begin(), unmixed.probability.end(),
                      band.evidence.probability.begin());
        }
        band.evidence.start = double(run.from - first) / span;
        band.evidence.end = double(run.to + 1 - first) / span;
        const double u = ((run.from + run.to) / 2.0 + 0.5 - width / 2.0) / scale;
        band.centre = cv::Point2f(float(rect.center.x + cosA * u), float(rect.center.y + sinA * u));
        measured.bands.push_back(band);
    }
    return measured;
}

} // namespace Vision
