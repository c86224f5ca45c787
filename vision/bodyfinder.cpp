#include "vision/bodyfinder.h"

#include "vision/colourmodel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vision {

namespace {

// The background's colours, from the pixels of a frame around the image: up to four clusters,
// each with its spread. A cluster holding little of the frame is a lead or the body itself
// touching the edge, not background.
struct Background
{
    std::vector<cv::Vec3f> centres;
    std::vector<float> spreads;
};

// With `whole`, the background is read from the whole frame instead: the colours that cover much
// of it (a desk, a sheet of paper, a light box inside a darker frame), whatever lies at the
// border.
Background backgroundOf(const cv::Mat &lab, bool whole, const BodyFinderParameters &k)
{
    const int border = std::max(2, std::min(lab.rows, lab.cols) / k.borderShare);
    std::vector<cv::Vec3f> samples;
    const int step = std::max(1, (lab.rows + lab.cols) / (whole ? 120 : 400));
    for (int y = 0; y < lab.rows; y += step)
        for (int x = 0; x < lab.cols; x += step)
            if (whole || y < border || y >= lab.rows - border || x < border ||
                x >= lab.cols - border)
                samples.push_back(lab.at<cv::Vec3f>(y, x));
    cv::Mat data(int(samples.size()), 3, CV_32F, samples.data());
    const int clusters = std::min(whole ? k.wholeClusters : k.borderClusters, int(samples.size()));
    cv::Mat labels, centres;
    cv::theRNG().state = 12345; // the same answer for the same photo
    cv::kmeans(data, clusters, labels,
               cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.5), 2,
               cv::KMEANS_PP_CENTERS, centres);
    Background background;
    for (int c = 0; c < clusters; ++c) {
        int members = 0;
        double spread = 0;
        const cv::Vec3f centre(centres.at<float>(c, 0), centres.at<float>(c, 1),
                               centres.at<float>(c, 2));
        for (int i = 0; i < labels.rows; ++i) {
            if (labels.at<int>(i) != c)
                continue;
            ++members;
            const cv::Vec3f d = samples[std::size_t(i)] - centre;
            spread += double(d.dot(d));
        }
        if (members < int(samples.size()) / (whole ? k.wholeLeast : k.borderLeast))
            continue;
        background.centres.push_back(centre);
        background.spreads.push_back(float(std::sqrt(spread / members)));
    }
    return background;
}

// How far a colour is from the background: lightness counts for less, as shading and shadows
// change it more than they change the hue.
float distance(const cv::Vec3f &a, const cv::Vec3f &b)
{
    return colourDistance(a, b, 0.5f);
}

// Gaps narrower than `radius` closed, and holes (highlights the colour of the background) filled.
void closeAndFill(cv::Mat &mask, int radius)
{
    cv::morphologyEx(
        mask, mask, cv::MORPH_CLOSE,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1)));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    mask.setTo(0);
    cv::drawContours(mask, contours, -1, cv::Scalar(255), cv::FILLED);
}

cv::Mat rotatedAbout(const cv::Mat &image, cv::Point2f centre, double angle)
{
    cv::Mat turned;
    cv::warpAffine(image, turned, cv::getRotationMatrix2D(centre, angle, 1.0), image.size(),
                   cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return turned;
}

// How sharply the colour changes along the rows' direction, column by column: bands seen
// square on give the sharpest profile.
double profileSharpness(const cv::Mat &lab)
{
    cv::Mat middle = lab.rowRange(lab.rows * 3 / 10, lab.rows * 7 / 10);
    cv::Mat columns;
    cv::reduce(middle, columns, 0, cv::REDUCE_AVG);
    double sharpness = 0;
    for (int x = 1; x < columns.cols; ++x) {
        const cv::Vec3f d = columns.at<cv::Vec3f>(0, x) - columns.at<cv::Vec3f>(0, x - 1);
        sharpness += double(d.dot(d));
    }
    return sharpness;
}

// The turn of `rect` about its centre, within `range` degrees, that shows the bands along it most
// sharply: a body's outline is skewed by its shadow, its leads and its rounded ends, its bands
// are not.
float sharpestAngle(const cv::Mat &lab, const cv::RotatedRect &rect, double range, double step)
{
    const int width = std::max(8, int(std::lround(rect.size.width)));
    const int height = std::max(4, int(std::lround(rect.size.height)));
    double bestAngle = rect.angle, best = -1;
    for (double turn = -range; turn <= range + 1e-9; turn += step) {
        const cv::Mat toFrame =
            stripToImage(rect.center, rect.angle + turn, cv::Size(width, height), 1.0);
        cv::Mat strip;
        cv::warpAffine(lab, strip, toFrame, cv::Size(width, height),
                       cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
        const double sharpness = profileSharpness(strip);
        if (sharpness > best) {
            best = sharpness;
            bestAngle = rect.angle + turn;
        }
    }
    return float(bestAngle);
}

// The direction of the edges, modulo a right angle, in degrees (image coordinates, -45 to 45):
// a body's outline runs along its axis and its bands' edges run across it, and the gradients of
// both agree once their angles are taken four times over. Each pixel's vote is its gradient's
// strength. Glare streaks along the body and the frame's dark corners hardly move it, where
// they make a column profile sharpest at a turn ten degrees off.
double edgeAxis(const cv::Mat &lab)
{
    std::vector<cv::Mat> channels;
    cv::split(lab, channels);
    cv::Mat jxx = cv::Mat::zeros(lab.size(), CV_32F), jyy = jxx.clone(), jxy = jxx.clone();
    for (int c = 0; c < 3; ++c) {
        cv::Mat gx, gy;
        cv::Sobel(channels[std::size_t(c)], gx, CV_32F, 1, 0, 3);
        cv::Sobel(channels[std::size_t(c)], gy, CV_32F, 0, 1, 3);
        jxx += gx.mul(gx);
        jyy += gy.mul(gy);
        jxy += gx.mul(gy);
    }
    double sumCos = 0, sumSin = 0;
    for (int y = 1; y + 1 < lab.rows; ++y) {
        const float *xx = jxx.ptr<float>(y), *yy = jyy.ptr<float>(y), *xy = jxy.ptr<float>(y);
        for (int x = 1; x + 1 < lab.cols; ++x) {
            const double c2 = xx[x] - yy[x], s2 = 2.0 * xy[x];
            const double m = std::hypot(c2, s2);
            if (m <= 0)
                continue;
            sumCos += (c2 * c2 - s2 * s2) / m;
            sumSin += 2 * c2 * s2 / m;
        }
    }
    return std::atan2(sumSin, sumCos) / 4 * 180 / CV_PI;
}

// A close-up: the body fills the frame along its long side. Its axis is the edges' direction
// near that side; its ends are where the middle of a column turns into what the frame's edges
// across the body show.
BodyBox closeUp(const cv::Mat &lab)
{
    BodyBox box;
    const bool wide = lab.cols >= lab.rows;
    cv::Mat upright = wide ? lab : cv::Mat();
    if (!wide)
        cv::rotate(lab, upright, cv::ROTATE_90_CLOCKWISE);
    const cv::Point2f centre(upright.cols / 2.0f, upright.rows / 2.0f);
    // Turned by this to lie level (counter-clockwise in the image, as cv::getRotationMatrix2D).
    const double level = -std::clamp(edgeAxis(upright), -16.0, 16.0);
    const cv::Mat turned = rotatedAbout(upright, centre, level);
    const int edge_ = std::max(1, turned.rows / 20);
    auto columnColour = [&turned](int x, int from, int to) {
        cv::Vec3f sum(0, 0, 0);
        for (int y = from; y < to; ++y)
            sum += turned.at<cv::Vec3f>(y, x);
        return sum / float(std::max(1, to - from));
    };
    // Beyond the body's ends the middle of a column shows what the frame's edge there shows (the
    // background, a lead), and so do its top and bottom. A column the body fills from top to
    // bottom looks alike in all three too, so the edge's own colour must match as well.
    const cv::Vec3f leftEdge = columnColour(0, turned.rows * 2 / 5, turned.rows * 3 / 5);
    const cv::Vec3f rightEdge =
        columnColour(turned.cols - 1, turned.rows * 2 / 5, turned.rows * 3 / 5);
    auto outside = [&](int x, const cv::Vec3f &edge) {
        const cv::Vec3f middle = columnColour(x, turned.rows * 2 / 5, turned.rows * 3 / 5);
        return distance(middle, edge) < 10 && distance(middle, columnColour(x, 0, edge_)) < 10 &&
               distance(middle, columnColour(x, turned.rows - edge_, turned.rows)) < 10;
    };
    int left = 0, right = turned.cols - 1;
    while (left < turned.cols / 4 && (outside(left, leftEdge) || outside(left + 1, leftEdge)))
        ++left;
    while (right > turned.cols * 3 / 4 &&
           (outside(right, rightEdge) || outside(right - 1, rightEdge)))
        --right;

    // A little of what looked like the outside is kept: a cap the colour of the background ends
    // there, and the first band must not touch the end of what is measured.
    const int margin = turned.cols / 25;
    if (left > 0)
        left = std::max(0, left - margin);
    if (right < turned.cols - 1)
        right = std::min(turned.cols - 1, right + margin);
    const float length = float(right - left + 1);
    const float across = turned.rows * 0.6f;
    // The strip's centre, turned back into the frame's pixels.
    const double a = -level * CV_PI / 180;
    const double u = (left + right) / 2.0 - centre.x;
    cv::Point2f middle(float(centre.x + u * std::cos(a)), float(centre.y - u * std::sin(a)));
    double angle = -level;
    if (!wide) {
        // Back from the quarter turn: (x, y) upright was (y, W - 1 - x)... in the original.
        middle = cv::Point2f(middle.y, float(lab.rows - 1) - middle.x);
        angle += 90;
    }
    box.found = true;
    box.closeUp = true;
    box.rect = cv::RotatedRect(middle, cv::Size2f(length, across), float(angle));
    box.mask = cv::Mat(lab.size(), CV_8U, cv::Scalar(255));
    return box;
}

// The elongated blob around `seed` (a point deep inside one part of `mask`; with a `reach`, its
// deepest point no further than that from `seed`), as a body: gaps narrower than a third of its
// thickness bridged (a band the colour of the background cuts the body in two), everything
// thinner than half its thickness peeled off (leads).
BodyBox bodyAround(const cv::Mat &mask, cv::Point seed, double depth, const BodyFinderParameters &k,
                   double reach = 0)
{
    BodyBox box;
    cv::Mat bridged = mask.clone();
    closeAndFill(bridged, std::max(1, int(depth * k.bridge)));
    cv::Mat inside;
    cv::distanceTransform(bridged, inside, cv::DIST_L2, 3);
    cv::Mat labels;
    cv::connectedComponents(bridged, labels, 8, CV_32S);
    const int part = labels.at<int>(seed);
    if (part == 0)
        return box;
    double deepest = 0;
    cv::Point centre;
    cv::Mat near = labels == part;
    if (reach > 0) {
        cv::Mat disc = cv::Mat::zeros(near.size(), CV_8U);
        cv::circle(disc, seed, int(std::lround(reach)), cv::Scalar(255), cv::FILLED);
        near &= disc;
    }
    cv::minMaxLoc(inside, nullptr, &deepest, nullptr, &centre, near);
    // Bridging and filling made it far thicker than it was found (an outline filled in: a sheet
    // of paper or a ring of leads around the part): no body, and peeling it would take seconds.
    if (deepest > k.mostFilled * depth + 2)
        return box;
    const int peel = std::max(1, int(deepest * k.peel));
    cv::Mat body;
    cv::morphologyEx(
        bridged, body, cv::MORPH_OPEN,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * peel + 1, 2 * peel + 1)));
    cv::connectedComponents(body, labels, 8, CV_32S);
    const int label = labels.at<int>(centre);
    if (label == 0)
        return box;
    cv::Mat component = labels == label;
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(component, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    if (contours.empty())
        return box;
    const auto largest =
        std::max_element(contours.begin(), contours.end(), [](const auto &a, const auto &b) {
            return cv::contourArea(a) < cv::contourArea(b);
        });
    cv::RotatedRect rect = cv::minAreaRect(*largest);
    if (rect.size.width < rect.size.height) {
        std::swap(rect.size.width, rect.size.height);
        rect.angle += 90;
    }
    const double aspect = rect.size.width / std::max(1.0f, rect.size.height);
    const double share = double(rect.size.area()) / mask.total();
    // A resistor body is longer than thick, and not a speck.
    // Whether this, another blob or the frame read as a close-up is the body, the bands along
    // each decide (see readPhoto); here only what no resistor body can be is refused.
    if (aspect < k.leastAspect || aspect > k.mostAspect || share < k.leastShare)
        return box;
    box.found = true;
    box.rect = rect;
    box.mask = component;
    return box;
}

// The elongated blobs of what lies further than `threshold` from the background in `scaled`,
// the thickest first, none thicker than `deepest` (pixels from the middle to the edge), added to
// `bodies` unless one of them is there already; at most `most` added.
void addBodies(std::vector<BodyBox> &bodies, const cv::Mat &scaled, double threshold, cv::Size size,
               int most, double deepest, const BodyFinderParameters &k)
{
    cv::Mat mask;
    cv::threshold(scaled, mask, threshold, 255, cv::THRESH_BINARY);
    closeAndFill(mask, std::max(1, std::min(size.width, size.height) / 200));

    // Whatever lies on the desk besides the part (a coin, a capacitor, a finger) may be thicker
    // than it: each separate thing, the thickest first, is a candidate.
    cv::Mat inside, labels;
    cv::distanceTransform(mask, inside, cv::DIST_L2, 3);
    const int count = cv::connectedComponents(mask, labels, 8, CV_32S);
    struct Seed
    {
        double depth;
        cv::Point at;
    };
    std::vector<Seed> seeds(std::size_t(std::max(0, count)), Seed{0, {}});
    for (int y = 0; y < labels.rows; ++y) {
        const int *label = labels.ptr<int>(y);
        const float *depth = inside.ptr<float>(y);
        for (int x = 0; x < labels.cols; ++x)
            if (label[x] > 0 && depth[x] > seeds[std::size_t(label[x])].depth)
                seeds[std::size_t(label[x])] = {double(depth[x]), {x, y}};
    }
    std::sort(seeds.begin(), seeds.end(),
              [](const Seed &a, const Seed &b) { return a.depth > b.depth; });
    // A photo of many round things (beads, a perforated board) has as many blobs: the few
    // thickest are tried, each costs a pass over the image.
    const std::size_t tried = std::min(seeds.size(), std::size_t(most) * 3);
    int added = 0;
    for (std::size_t i = 0; i < tried; ++i) {
        const Seed &seed = seeds[i];
        if (added == most || seed.depth < 3)
            break;
        if (seed.depth > deepest)
            continue;
        BodyBox box = bodyAround(mask, seed.at, seed.depth, k);
        // The thickest thing in a blob may be what one of the part's leads lies on (a finger, a
        // block): then the deepest point beyond it is the next candidate, and its body is sought
        // near that point only.
        if (!box.found) {
            cv::Mat rest = labels == labels.at<int>(seed.at);
            cv::circle(rest, seed.at, int(std::lround(2 * seed.depth)), cv::Scalar(0), cv::FILLED);
            double depth = 0;
            cv::Point at;
            cv::minMaxLoc(inside, nullptr, &depth, nullptr, &at, rest);
            if (depth >= 3)
                box = bodyAround(mask, at, depth, k, 3 * depth);
        }
        if (!box.found)
            continue;
        // The same body as one found already: about as long, about where it is.
        const bool known = std::any_of(bodies.begin(), bodies.end(), [&box](const BodyBox &b) {
            return cv::norm(b.rect.center - box.rect.center) < b.rect.size.height / 2 &&
                   std::abs(b.rect.size.width - box.rect.size.width) < 0.25 * b.rect.size.width;
        });
        if (known)
            continue;
        bodies.push_back(std::move(box));
        ++added;
    }
}

} // namespace

namespace {

// `thickest`: no blob deeper than this (pixels from the middle to the edge) is tried.
void addSceneBodies(std::vector<BodyBox> &bodies, const cv::Mat &lab, const Background &background,
                    int most, double thickest, const BodyFinderParameters &k)
{
    if (background.centres.empty())
        return;

    cv::Mat difference(lab.size(), CV_32F);
    for (int y = 0; y < lab.rows; ++y) {
        const cv::Vec3f *row = lab.ptr<cv::Vec3f>(y);
        float *out = difference.ptr<float>(y);
        for (int x = 0; x < lab.cols; ++x) {
            float best = 1e9f;
            for (std::size_t c = 0; c < background.centres.size(); ++c)
                best = std::min(best, distance(row[x], background.centres[c]) /
                                          std::max(3.0f, background.spreads[c]));
            out[x] = best;
        }
    }
    // In sixteenths of the background's spread.
    cv::Mat scaled;
    difference.convertTo(scaled, CV_8U, 16.0);
    cv::Mat ignored;
    const double otsu = cv::threshold(scaled, ignored, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    // Never closer to the background than leastApart of its own spreads, nor further than
    // mostApart: something far unlike the background (a black block, a coin) would lift the
    // threshold above a part that is only somewhat unlike it.
    const double threshold = std::clamp(otsu, k.leastApart * 16, k.mostApart * 16);
    addBodies(bodies, scaled, threshold, lab.size(), most, thickest, k);
    // Where the threshold stood well above the floor, the part may be fainter than what lifted
    // it: what the floor shows is a candidate too, though nothing thicker than a sixth of the
    // frame (the floor may let a textured desk in as one large blob, seconds to peel).
    if (threshold > k.fainterAbove * 16)
        addBodies(bodies, scaled, k.leastApart * 16, lab.size(), most,
                  std::min(thickest, std::min(lab.rows, lab.cols) / 6.0), k);
}

} // namespace

std::vector<BodyBox> sceneBodies(const cv::Mat &lab, int most, const BodyFinderParameters &k)
{
    std::vector<BodyBox> bodies;
    if (lab.empty() || lab.rows < 16 || lab.cols < 16)
        return bodies;
    addSceneBodies(bodies, lab, backgroundOf(lab, false, k), most,
                   std::min(lab.rows, lab.cols) / double(k.thickestBorderShare), k);
    // Then against what covers much of the frame: the frame's border may not be what lies
    // around the part. A blob thicker than a third of the frame is no part in a scene (a
    // close-up is read as one, see findBodies), and costs seconds to peel.
    addSceneBodies(bodies, lab, backgroundOf(lab, true, k), most,
                   std::min(lab.rows, lab.cols) / double(k.thickestShare), k);
    return bodies;
}

cv::Mat stripToImage(cv::Point2f centre, double angle, cv::Size size, double step)
{
    const double turn = angle * CV_PI / 180.0;
    const double c = std::cos(turn) * step, s = std::sin(turn) * step;
    return (cv::Mat_<double>(2, 3) << c, -s, centre.x - (c * size.width - s * size.height) / 2.0, s,
            c, centre.y - (s * size.width + c * size.height) / 2.0);
}

std::vector<BodyBox> findBodies(const cv::Mat &lab, const BodyFinderParameters &parameters)
{
    std::vector<BodyBox> bodies;
    if (lab.empty() || lab.rows < 16 || lab.cols < 16)
        return bodies;
    // Each box's axis turned to where its bands show sharpest, a few degrees either way of the
    // outline's: a shadow or a lead skews the outline.
    for (BodyBox &scene : sceneBodies(lab, 3, parameters)) {
        scene.rect.angle = sharpestAngle(lab, scene.rect, 4, 1);
        bodies.push_back(std::move(scene));
    }
    bodies.push_back(closeUp(lab));
    return bodies;
}

} // namespace Vision
