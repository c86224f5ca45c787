#include "vision/bodyfinder.h"

#include "vision/colourmodel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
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

// Gaps narrower than `radius` closed, and holes of up to `largestHole` pixels filled (highlights
// the colour of the background). A larger hole is background enclosed: printed lines or a bent
// lead making a ring with the body.
void closeAndFill(cv::Mat &mask, int radius, double largestHole)
{
    cv::morphologyEx(
        mask, mask, cv::MORPH_CLOSE,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1)));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    cv::Mat filled = cv::Mat::zeros(mask.size(), CV_8U);
    cv::drawContours(filled, contours, -1, cv::Scalar(255), cv::FILLED);
    const cv::Mat holes = filled & ~mask;
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(holes, labels, stats, centroids, 4, CV_32S);
    std::vector<uchar> keep(std::size_t(std::max(count, 1)), 255);
    bool large = false;
    for (int i = 1; i < count; ++i)
        if (stats.at<int>(i, cv::CC_STAT_AREA) > largestHole) {
            keep[std::size_t(i)] = 0;
            large = true;
        }
    if (large)
        for (int y = 0; y < filled.rows; ++y) {
            const int *label = labels.ptr<int>(y);
            uchar *out = filled.ptr<uchar>(y);
            for (int x = 0; x < filled.cols; ++x)
                if (label[x] > 0)
                    out[x] = keep[std::size_t(label[x])];
        }
    mask = filled;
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

// The smallest box around the largest blob of `component` (CV_8U), its width along the longer
// side; none for an empty mask.
std::optional<cv::RotatedRect> outlineBox(const cv::Mat &component)
{
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(component, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    if (contours.empty())
        return std::nullopt;
    const auto largest =
        std::max_element(contours.begin(), contours.end(), [](const auto &a, const auto &b) {
            return cv::contourArea(a) < cv::contourArea(b);
        });
    cv::RotatedRect rect = cv::minAreaRect(*largest);
    if (rect.size.width < rect.size.height) {
        std::swap(rect.size.width, rect.size.height);
        rect.angle += 90;
    }
    return rect;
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
    closeAndFill(bridged, std::max(1, int(depth * k.bridge)), k.largestHole * depth * depth);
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
    const std::optional<cv::RotatedRect> outline = outlineBox(component);
    if (!outline)
        return box;
    const cv::RotatedRect rect = *outline;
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

// The same body as one found already: about as long, about where it is.
bool isKnown(const std::vector<BodyBox> &bodies, const BodyBox &box)
{
    return std::any_of(bodies.begin(), bodies.end(), [&box](const BodyBox &b) {
        return cv::norm(b.rect.center - box.rect.center) < b.rect.size.height / 2 &&
               std::abs(b.rect.size.width - box.rect.size.width) < 0.25 * b.rect.size.width;
    });
}

// A mask of `size` with `rect` filled.
cv::Mat filledBox(cv::Size size, const cv::RotatedRect &rect)
{
    cv::Mat mask = cv::Mat::zeros(size, CV_8U);
    cv::Point2f corners[4];
    rect.points(corners);
    std::vector<cv::Point> polygon;
    for (const cv::Point2f &c : corners)
        polygon.push_back(cv::Point(cvRound(c.x), cvRound(c.y)));
    cv::fillConvexPoly(mask, polygon, cv::Scalar(255));
    return mask;
}

// A body the colour of the desk (a beige body on wood, a blue one on blue paper) shows only its
// bands: short parallel blobs side by side, each as long as the body is thick. Each such row of
// blobs is a body across them, reaching a little past the outer ones to take in the caps.
void addBandRows(std::vector<BodyBox> &bodies, const cv::Mat &mask, int most,
                 const BodyFinderParameters &k)
{
    struct Stripe
    {
        cv::Point2f centre;
        cv::Point2f along; // unit vector along the stripe (across the body)
        float length, width;
        bool used;
    };
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    std::vector<Stripe> stripes;
    for (const auto &contour : contours) {
        if (cv::contourArea(contour) < k.leastStripeArea)
            continue;
        const cv::RotatedRect r = cv::minAreaRect(contour);
        const float length = std::max(r.size.width, r.size.height);
        const float width = std::min(r.size.width, r.size.height);
        if (length < k.stripeAspect * std::max(1.0f, width))
            continue;
        const double turn = (r.size.width >= r.size.height ? r.angle : r.angle + 90) * CV_PI / 180;
        stripes.push_back({r.center, cv::Point2f(float(std::cos(turn)), float(std::sin(turn))),
                           length, width, false});
        if (stripes.size() > 200) // a textured desk: no rows worth the search
            return;
    }
    std::sort(stripes.begin(), stripes.end(),
              [](const Stripe &a, const Stripe &b) { return a.length > b.length; });
    struct Row
    {
        std::vector<std::size_t> members;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        if (stripes[i].used)
            continue;
        const Stripe &seed = stripes[i];
        const cv::Point2f across(-seed.along.y, seed.along.x);
        Row row{{i}};
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t j = 0; j < stripes.size(); ++j) {
                const Stripe &other = stripes[j];
                if (other.used ||
                    std::find(row.members.begin(), row.members.end(), j) != row.members.end())
                    continue;
                const float parallel = std::abs(other.along.dot(seed.along));
                if (parallel < std::cos(float(k.stripeTurn * CV_PI / 180)) ||
                    other.length < seed.length * k.stripeLengthRatio)
                    continue;
                const bool beside =
                    std::any_of(row.members.begin(), row.members.end(), [&](std::size_t m) {
                        const cv::Point2f d = other.centre - stripes[m].centre;
                        return std::abs(d.dot(seed.along)) <= k.stripeOffset * seed.length &&
                               std::abs(d.dot(across)) <= k.stripeGap * seed.length;
                    });
                if (beside) {
                    row.members.push_back(j);
                    grown = true;
                }
            }
        }
        if (row.members.size() < 2)
            continue;
        for (const std::size_t m : row.members)
            stripes[m].used = true;
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.members.size() > b.members.size();
    });
    int added = 0;
    for (const Row &row : rows) {
        if (added == most)
            break;
        const Stripe &seed = stripes[row.members.front()];
        const cv::Point2f across(-seed.along.y, seed.along.x);
        float from = 1e9f, to = -1e9f, sideways = 0;
        std::vector<float> lengths;
        for (const std::size_t m : row.members) {
            const cv::Point2f d = stripes[m].centre - seed.centre;
            from = std::min(from, d.dot(across) - stripes[m].width / 2);
            to = std::max(to, d.dot(across) + stripes[m].width / 2);
            sideways += d.dot(seed.along);
            lengths.push_back(stripes[m].length);
        }
        sideways /= float(row.members.size());
        std::nth_element(lengths.begin(), lengths.begin() + std::ptrdiff_t(lengths.size() / 2),
                         lengths.end());
        const float thick = lengths[lengths.size() / 2];
        // Bands across most of the frame are a close-up's, read as one (see findBodies).
        if (thick / 2 > std::min(mask.rows, mask.cols) / double(k.thickestBorderShare))
            continue;
        const float margin = float(k.rowMargin) * thick;
        const cv::Point2f centre = seed.centre + across * ((from + to) / 2) + seed.along * sideways;
        BodyBox box;
        box.found = true;
        box.rect = cv::RotatedRect(centre, cv::Size2f(to - from + 2 * margin, thick),
                                   float(std::atan2(across.y, across.x) * 180 / CV_PI));
        if (isKnown(bodies, box))
            continue;
        box.mask = filledBox(mask.size(), box.rect);
        bodies.push_back(std::move(box));
        ++added;
    }
}

// The elongated blobs of what lies further than `threshold` from the background in `scaled`,
// the thickest first, none thicker than `deepest` (pixels from the middle to the edge), added to
// `bodies` unless one of them is there already; at most `most` added. With `bandRows`, rows of
// short stripes in the same mask as well (see addBandRows).
void addBodies(std::vector<BodyBox> &bodies, const cv::Mat &scaled, double threshold, cv::Size size,
               int most, double deepest, const BodyFinderParameters &k, bool bandRows = true)
{
    cv::Mat mask;
    cv::threshold(scaled, mask, threshold, 255, cv::THRESH_BINARY);
    const double shorter = std::min(size.width, size.height);
    closeAndFill(mask, std::max(1, int(shorter) / 200),
                 k.largestHole * std::pow(shorter / k.typicalDepthShare, 2));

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
        if (isKnown(bodies, box))
            continue;
        bodies.push_back(std::move(box));
        ++added;
    }
    if (bandRows)
        addBandRows(bodies, mask, most, k);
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

// How far each pixel lies from the median of the window around it (`window` pixels of a copy
// `side` pixels long), in sixteenths of the frame's own spread about those medians (CV_8U, the
// size of `lab`); with `threshold`, the Otsu bar between leastApart and mostApart spreads.
cv::Mat localDifference(const cv::Mat &lab, int side, int window, double *threshold,
                        const BodyFinderParameters &k)
{
    const double shrink = std::min(1.0, double(side) / std::max(lab.rows, lab.cols));
    cv::Mat small = lab;
    if (shrink < 1)
        cv::resize(lab, small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    // 8 bits per channel for a median this wide: L* 0 to 100 as 0 to 255, a* and b* + 128.
    std::vector<cv::Mat> channels;
    cv::split(small, channels);
    channels[0].convertTo(channels[0], CV_8U, 2.55);
    channels[1].convertTo(channels[1], CV_8U, 1.0, 128);
    channels[2].convertTo(channels[2], CV_8U, 1.0, 128);
    cv::Mat small8, median8;
    cv::merge(channels, small8);
    cv::medianBlur(small8, median8, std::max(3, window | 1));
    cv::Mat medianLab(median8.size(), CV_32FC3);
    for (int y = 0; y < median8.rows; ++y)
        for (int x = 0; x < median8.cols; ++x) {
            const cv::Vec3b m = median8.at<cv::Vec3b>(y, x);
            medianLab.at<cv::Vec3f>(y, x) =
                cv::Vec3f(m[0] / 2.55f, float(m[1]) - 128, float(m[2]) - 128);
        }
    cv::Mat around = medianLab;
    if (shrink < 1)
        cv::resize(medianLab, around, lab.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat difference(lab.size(), CV_32F);
    std::vector<float> sampled;
    sampled.reserve(lab.total() / 16 + 1);
    for (int y = 0; y < lab.rows; ++y) {
        const cv::Vec3f *row = lab.ptr<cv::Vec3f>(y);
        const cv::Vec3f *bg = around.ptr<cv::Vec3f>(y);
        float *out = difference.ptr<float>(y);
        for (int x = 0; x < lab.cols; ++x) {
            out[x] = distance(row[x], bg[x]);
            if ((x & 3) == 0 && (y & 3) == 0)
                sampled.push_back(out[x]);
        }
    }
    // Most pixels are desk: the median difference is its spread about its own medians.
    std::nth_element(sampled.begin(), sampled.begin() + std::ptrdiff_t(sampled.size() / 2),
                     sampled.end());
    const float spread = std::max(2.0f, sampled[sampled.size() / 2] * 1.4826f);
    cv::Mat scaled;
    difference.convertTo(scaled, CV_8U, 16.0 / spread);
    cv::Mat ignored;
    const double otsu = cv::threshold(scaled, ignored, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    *threshold = std::clamp(otsu, k.leastApart * 16, k.mostApart * 16);
    return scaled;
}

// Against the background around each pixel instead: the median of a window a few times larger
// than a part is thick. A textured or unevenly lit desk (wood, printed paper, a lamp's hot spot)
// matches none of a few colours everywhere, but is like itself nearby, where the part is not.
void addLocalBodies(std::vector<BodyBox> &bodies, const cv::Mat &lab, int most, double thickest,
                    const BodyFinderParameters &k)
{
    double threshold = 0;
    const cv::Mat scaled =
        localDifference(lab, k.localSide, k.localSide / k.localWindowShare, &threshold, k);
    addBodies(bodies, scaled, threshold, lab.size(), most, thickest, k);
}

// The bands themselves, against the median of a window about as wide as the body is thick: a
// band stands out from the body around it even where the body stands out from the desk as much
// (so that against the desk bands and body are one blob), or not at all. Several windows, as
// the part's size is not known.
void addStripeRows(std::vector<BodyBox> &bodies, const cv::Mat &lab, int most,
                   const BodyFinderParameters &k)
{
    const int longer = std::max(lab.rows, lab.cols);
    for (const int share : k.stripeWindowShares) {
        double threshold = 0;
        const cv::Mat scaled = localDifference(lab, longer, longer / share, &threshold, k);
        cv::Mat mask;
        cv::threshold(scaled, mask, threshold, 255, cv::THRESH_BINARY);
        addBandRows(bodies, mask, most, k);
    }
}

// Regions of one colour: the frame's colours in a few clusters, each cluster's pixels a mask of
// its own. A body on a busy surround (foil with lamp glare, printed paper) may differ from no
// background colour more than the surround differs from itself, yet be of one colour where the
// surround is of many.
void addColourRegions(std::vector<BodyBox> &bodies, const cv::Mat &full, int most, double thickest,
                      const BodyFinderParameters &k)
{
    // Worked out on a smaller copy: each cluster is a pass over the frame.
    const double shrink = std::min(1.0, double(k.regionSide) / std::max(full.rows, full.cols));
    cv::Mat lab = full;
    if (shrink < 1)
        cv::resize(full, lab, cv::Size(), shrink, shrink, cv::INTER_AREA);
    std::vector<BodyBox> found;
    // Lightness at half weight, as `distance`: shading splits no region.
    std::vector<cv::Vec3f> samples;
    const int step = std::max(1, (lab.rows + lab.cols) / 160);
    for (int y = step / 2; y < lab.rows; y += step)
        for (int x = step / 2; x < lab.cols; x += step) {
            const cv::Vec3f c = lab.at<cv::Vec3f>(y, x);
            samples.push_back(cv::Vec3f(c[0] * 0.5f, c[1], c[2]));
        }
    const int clusters = std::min(k.regionClusters, int(samples.size()));
    if (clusters < 2)
        return;
    cv::Mat data(int(samples.size()), 3, CV_32F, samples.data());
    cv::Mat labels, centres;
    cv::theRNG().state = 12345; // the same answer for the same photo
    cv::kmeans(data, clusters, labels,
               cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.5), 2,
               cv::KMEANS_PP_CENTERS, centres);
    cv::Mat nearest(lab.size(), CV_8U);
    for (int y = 0; y < lab.rows; ++y) {
        const cv::Vec3f *row = lab.ptr<cv::Vec3f>(y);
        uchar *out = nearest.ptr<uchar>(y);
        for (int x = 0; x < lab.cols; ++x) {
            const cv::Vec3f c(row[x][0] * 0.5f, row[x][1], row[x][2]);
            float best = 1e30f;
            for (int i = 0; i < clusters; ++i) {
                const cv::Vec3f d = c - centres.at<cv::Vec3f>(i);
                const float dd = d.dot(d);
                if (dd < best) {
                    best = dd;
                    out[x] = uchar(i);
                }
            }
        }
    }
    for (int i = 0; i < clusters; ++i) {
        // A resistor's body has a colour (see leastBodyChroma); a gray region is foil, paper or
        // a lead. A colour covering much of the frame is the surround's.
        const cv::Vec3f centre = centres.at<cv::Vec3f>(i);
        if (std::hypot(centre[1], centre[2]) < k.leastBodyChroma)
            continue;
        const cv::Mat mask = nearest == i;
        if (double(cv::countNonZero(mask)) > double(lab.total()) / k.regionMostShare)
            continue;
        addBodies(found, mask, 127, lab.size(), most, thickest * shrink, k, false);
    }
    for (BodyBox &box : found) {
        const float grow = float(1 / shrink);
        box.rect.center =
            (box.rect.center + cv::Point2f(0.5f, 0.5f)) * grow - cv::Point2f(0.5f, 0.5f);
        box.rect.size *= grow;
        if (shrink < 1)
            cv::resize(box.mask, box.mask, full.size(), 0, 0, cv::INTER_NEAREST);
        if (!isKnown(bodies, box))
            bodies.push_back(std::move(box));
    }
}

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
    addLocalBodies(bodies, lab, most, std::min(lab.rows, lab.cols) / double(k.thickestShare), k);
    addStripeRows(bodies, lab, most, k);
    addColourRegions(bodies, lab, 1, std::min(lab.rows, lab.cols) / double(k.thickestShare), k);
    return bodies;
}

cv::Mat stripToImage(cv::Point2f centre, double angle, cv::Size size, double step)
{
    const double turn = angle * CV_PI / 180.0;
    const double c = std::cos(turn) * step, s = std::sin(turn) * step;
    return (cv::Mat_<double>(2, 3) << c, -s, centre.x - (c * size.width - s * size.height) / 2.0, s,
            c, centre.y - (s * size.width + c * size.height) / 2.0);
}

// The body's middle is taken off the axis itself, where a lead lies.
BodyBox grownAlongAxis(const cv::Mat &lab, const BodyBox &found, const BodyFinderParameters &k)
{
    const float length = found.rect.size.width, thick = found.rect.size.height;
    if (thick < 4 || length < 4)
        return found;
    const int reach = int(std::lround(length * k.mostGrowth));
    const int width = int(std::lround(length)) + 2 * reach;
    const int height = int(std::lround(thick * 2));
    const cv::Mat toFrame =
        stripToImage(found.rect.center, found.rect.angle, cv::Size(width, height), 1.0);
    cv::Mat strip;
    cv::warpAffine(lab, strip, toFrame, cv::Size(width, height),
                   cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    // Rows: the axis at height / 2; the body's middle 0.15 to 0.35 of its thickness either side
    // of it; beside the body 0.75 to 0.95 of its thickness from the axis.
    std::vector<int> middle, beside;
    for (int y = 0; y < height; ++y) {
        const double off = std::abs(y + 0.5 - height / 2.0) / thick;
        if (off >= 0.15 && off <= 0.35)
            middle.push_back(y);
        else if (off >= 0.75 && off <= 0.95)
            beside.push_back(y);
    }
    if (middle.size() < 2 || beside.size() < 2)
        return found;
    std::vector<char> apart(std::size_t(width), 0);
    std::vector<cv::Vec3f> colours;
    for (int x = 0; x < width; ++x) {
        colours.clear();
        for (const int y : middle)
            colours.push_back(strip.at<cv::Vec3f>(y, x));
        const cv::Vec3f inside = medianOf(colours);
        colours.clear();
        for (const int y : beside)
            colours.push_back(strip.at<cv::Vec3f>(y, x));
        const cv::Vec3f outside = medianOf(colours);
        apart[std::size_t(x)] = distance(inside, outside) > k.apartFromBeside;
    }
    const int gap = std::max(1, int(thick * k.growthGap));
    auto walk = [&](int from, int step) {
        int end = from, missing = 0;
        for (int x = from + step; x >= 0 && x < width && missing <= gap; x += step) {
            if (apart[std::size_t(x)]) {
                end = x;
                missing = 0;
            } else {
                ++missing;
            }
        }
        return end;
    };
    const int left = walk(reach, -1), right = walk(reach + int(std::lround(length)) - 1, 1);
    const float grown = float(right - left + 1);
    if (grown < length * (1 + k.leastGrowth))
        return found;
    BodyBox box = found;
    const double turn = found.rect.angle * CV_PI / 180;
    const double shift = (left + right + 1) / 2.0 - width / 2.0;
    box.rect.center += cv::Point2f(float(std::cos(turn) * shift), float(std::sin(turn) * shift));
    box.rect.size.width = grown;
    box.mask = filledBox(lab.size(), box.rect);
    box.mask |= found.mask;
    return box;
}

std::vector<std::pair<BodyBox, double>> networkBodies(const cv::Mat &probability,
                                                      const BodyFinderParameters &k)
{
    std::vector<std::pair<BodyBox, double>> found;
    if (probability.empty())
        return found;
    const cv::Mat inside = probability > k.networkInside;
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(inside, labels, stats, centroids, 8, CV_32S);
    for (int i = 1; i < count; ++i) {
        if (stats.at<int>(i, cv::CC_STAT_AREA) < k.networkLeastShare * double(probability.total()))
            continue;
        const cv::Mat component = labels == i;
        const std::optional<cv::RotatedRect> outline = outlineBox(component);
        if (!outline)
            continue;
        const cv::RotatedRect rect = *outline;
        const double aspect = rect.size.width / std::max(1.0f, rect.size.height);
        if (aspect < k.leastAspect || aspect > k.mostAspect)
            continue;
        BodyBox box;
        box.found = true;
        box.rect = rect;
        box.mask = component;
        found.push_back({std::move(box), cv::mean(probability, component)[0]});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    return found;
}

std::vector<BodyBox> findBodies(const cv::Mat &lab, const BodyFinderParameters &parameters,
                                const cv::Mat &probability)
{
    std::vector<BodyBox> bodies;
    if (lab.empty() || lab.rows < 16 || lab.cols < 16)
        return bodies;
    const auto learned = networkBodies(probability, parameters);
    if (!learned.empty() && learned.front().second >= parameters.networkSure) {
        bool clearOfBorder = false;
        int blobs = 0;
        for (const auto &[box, sure] : learned) {
            if (blobs++ == parameters.networkMost)
                break;
            BodyBox turned = box;
            turned.learned = true;
            turned.rect.angle = sharpestAngle(lab, turned.rect, 4, 1);
            const cv::Rect bounds = turned.rect.boundingRect();
            clearOfBorder |= sure >= parameters.networkSure && bounds.x > 0 && bounds.y > 0 &&
                             bounds.br().x < lab.cols && bounds.br().y < lab.rows;
            // Its caps may lie outside what the network marked (it was trained on boxes that
            // sometimes left them out): the box grown along its axis is a candidate too.
            BodyBox grown = grownAlongAxis(lab, turned, parameters);
            const bool longer = grown.rect.size.width > turned.rect.size.width;
            bodies.push_back(std::move(turned));
            if (longer)
                bodies.push_back(std::move(grown));
        }
        // A body the network is sure of, with background all around it: the frame is no
        // close-up.
        if (!clearOfBorder)
            bodies.push_back(closeUp(lab));
        return bodies;
    }
    // Each box's axis turned to where its bands show sharpest, a few degrees either way of the
    // outline's: a shadow or a lead skews the outline.
    for (BodyBox &scene : sceneBodies(lab, 3, parameters)) {
        scene.rect.angle = sharpestAngle(lab, scene.rect, 4, 1);
        BodyBox grown = grownAlongAxis(lab, scene, parameters);
        const bool longer = grown.rect.size.width > scene.rect.size.width;
        bodies.push_back(std::move(scene));
        if (longer)
            bodies.push_back(std::move(grown));
    }
    bodies.push_back(closeUp(lab));
    return bodies;
}

} // namespace Vision
