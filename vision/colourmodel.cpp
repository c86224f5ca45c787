#include "vision/colourmodel.h"

#include "vision/fittedmodel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace Vision {

namespace {

// The place in this list is the index into mean, spread and sheen and into classify's result, so a
// new order changes what each number there means.
const char *const ColourNames[12] = {"Black", "Brown",  "Red",  "Orange", "Yellow", "Green",
                                     "Blue",  "Violet", "Grey", "White",  "Gold",   "Silver"};
const char *const KindNames[2] = {"beige", "blue"};

int indexOf(const char *const *names, int count, const QByteArray &name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

// Each colour's probability from its log-likelihood, summing to 1.
std::array<double, 12> probabilitiesOf(const std::array<double, 12> &logp)
{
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

} // namespace

float linearFromSrgb(float v)
{
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float srgbFromLinear(float v)
{
    // A gain of up to 4 can push linear light past 1; it is held at 1 here, so a colour brightened
    // that far does not survive a round trip unchanged.
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

cv::Vec3f labToLinear(const cv::Vec3f &lab)
{
    // In 32-bit float OpenCV takes L* as 0 to 100 and a*, b* unscaled, with no rounding to bytes.
    // It returns gamma-encoded RGB, hence the step to linear light afterwards.
    cv::Mat in(1, 1, CV_32FC3, cv::Scalar(lab[0], lab[1], lab[2])), out;
    cv::cvtColor(in, out, cv::COLOR_Lab2RGB);
    const cv::Vec3f rgb = out.at<cv::Vec3f>(0, 0);
    return {linearFromSrgb(rgb[0]), linearFromSrgb(rgb[1]), linearFromSrgb(rgb[2])};
}

cv::Vec3f linearToLab(const cv::Vec3f &rgb)
{
    cv::Mat in(1, 1, CV_32FC3,
               cv::Scalar(srgbFromLinear(rgb[0]), srgbFromLinear(rgb[1]), srgbFromLinear(rgb[2]))),
        out;
    cv::cvtColor(in, out, cv::COLOR_RGB2Lab);
    return out.at<cv::Vec3f>(0, 0);
}

cv::Vec4f featureOf(const cv::Vec3f &lab)
{
    // Lightness 50 leaves a* and b* as they are, 100 halves them, and 25 or less doubles them; the
    // floor of 25 limits how far near-black bands are amplified.
    const float scale = 50.0f / std::max(25.0f, lab[0]);
    // Channels darker than about a three-hundredth of white are the sensor's noise.
    const cv::Vec3f rgb = labToLinear(lab);
    // The floor on both sides avoids the logarithm of 0 and a division by 0, and gives 0 when both
    // channels are below it. Green 0.1 over red 0.2 gives about -0.69.
    const float greenOverRed = std::log(std::max(0.003f, rgb[1]) / std::max(0.003f, rgb[0]));
    return cv::Vec4f(lab[0], lab[1] * scale, lab[2] * scale, greenOverRed);
}

float colourDistance(const cv::Vec3f &a, const cv::Vec3f &b, float lightness)
{
    const float dl = (a[0] - b[0]) * lightness;
    const float da = a[1] - b[1];
    const float db = a[2] - b[2];
    return std::sqrt(dl * dl + da * da + db * db);
}

cv::Vec3f medianOf(std::vector<cv::Vec3f> &colours)
{
    std::vector<float> channel(colours.size());
    cv::Vec3f out(0, 0, 0);
    if (colours.empty())
        return out;
    for (int c = 0; c < 3; ++c) {
        for (std::size_t i = 0; i < colours.size(); ++i)
            channel[i] = colours[i][c];
        const auto middle = channel.begin() + std::ptrdiff_t(channel.size() / 2);
        // With an even count this is the upper of the two middle values, the third of four. As the
        // channels are taken separately, the result may be a colour that no input has.
        std::nth_element(channel.begin(), middle, channel.end());
        out[c] = *middle;
    }
    return out;
}

bool isBlueBody(const cv::Vec3f &body)
{
    // Blue, whatever its shade: a blue body looks cyan under a cool lamp (a* below b*, as in
    // 67 of the microscope's 600 photos of blue bodies), and a beige one stayed above b* +4.7
    // in all 660 of them.
    return body[2] < BlueBodyBound;
}

float blueBodyCast(const cv::Vec3f &body, const cv::Vec3f &neutral)
{
    const cv::Vec3f seen = labToLinear(body), wanted = labToLinear(neutral);
    const auto ratio = [](const cv::Vec3f &rgb) {
        return std::log(std::max(1e-4f, rgb[2]) / std::max(1e-4f, rgb[1]));
    };
    return ratio(seen) - ratio(wanted);
}

// How far a blue body's light may lie from the fitted photos' (blueBodyCast, ln of the gain)
// for a reading on it to be sure: in the microscope's photos of blue bodies (every third, 200
// bodies) it lay within -0,19 and +0,20 (5th and 95th percentile), beyond 0,3 twice. Microscope
// folds by value, each under a lamp the camera did not take out (red and blue multiplied by g
// and 1/g, g from 1,25 to 1,45, warm or cool by turns; tools/fitcolours --cast): given 80 % or
// more and wrong 5 of 178 without, 1 of 95 at 0,3 and 1 of 67 at 0,2; as taken, 259 sure
// readings at 0,3 as without, 244 at 0,2.
constexpr float MostBlueBodyCast = 0.3f;
// A body whose b* lies this near the bound between the kinds may be of either, and the kind
// decides how its bands are read (a beige body is the lamp's reference, a blue one is not): no
// beige body of the microscope's lay within 8 of it, 4 of the 200 blue ones within 6. Sure and
// wrong, with the rule above (the program's own body network; tools/fitcolours --folds 5):
// washed out (saturation 0,6 in linear light) and under such a lamp (--dull --cast) 15 of 48
// without, 7 of 34 at 6 (11 of 41 at 4, 7 of 34 at 8); under the lamp alone 1 of 95 and 0 of
// 69 at 6; washed out alone 2 of 113 and 1 of 93; made as a phone's processing might and under
// the lamp 4 of 161 and 4 of 151; as taken 259 sure, none wrong, with and without (249 at 8).
// Only confidences change: what is read first is the same.
constexpr float KindMargin = 6;

bool lightUnlikeFitted(const cv::Vec3f &body, const BandColourModel &model)
{
    if (std::abs(body[2] - BlueBodyBound) < KindMargin)
        return true;
    if (!isBlueBody(body))
        return false;
    return std::abs(blueBodyCast(body, model.neutralBody(true))) > MostBlueBodyCast;
}

ColourCorrection::ColourCorrection(const cv::Vec3f &body, bool blueBody, const cv::Vec3f &neutral)
{
    const cv::Vec3f measured = labToLinear(body);
    const cv::Vec3f wanted = labToLinear(neutral);
    if (blueBody) {
        // Only the exposure: one gain for all channels, from the luminance (Rec. 709 weights).
        const auto luminance = [](const cv::Vec3f &rgb) {
            return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
        };
        // A wanted luminance of 0.5 over a measured 0.2 gives 2.5. The floor avoids a division by
        // 0, and the clamp limits an extreme reading to a factor of 4 either way.
        const float gain =
            std::clamp(luminance(wanted) / std::max(1e-4f, luminance(measured)), 0.25f, 4.0f);
        gain_ = cv::Vec3f(gain, gain, gain);
        // Chroma in L*a*b* changes with exposure, so it is compared only after the gain. A neutral
        // chroma of 20 against 10 here gives a factor of 2; the floor of 1 keeps a nearly grey
        // body from inflating it.
        const cv::Vec3f exposed = linearToLab(measured * gain);
        chroma_ = std::clamp(std::hypot(neutral[1], neutral[2]) /
                                 std::max(1.0f, std::hypot(exposed[1], exposed[2])),
                             0.5f, 2.5f);
        return;
    }
    // Each channel has its own gain, which removes the cast together with the exposure; chroma_
    // keeps its 1, so apply adds no chroma change of its own.
    for (int c = 0; c < 3; ++c)
        gain_[c] = std::clamp(wanted[c] / std::max(1e-4f, measured[c]), 0.25f, 4.0f);
}

cv::Vec3f ColourCorrection::apply(const cv::Vec3f &lab) const
{
    const cv::Vec3f rgb = labToLinear(lab);
    const cv::Vec3f out = linearToLab({rgb[0] * gain_[0], rgb[1] * gain_[1], rgb[2] * gain_[2]});
    return {out[0], out[1] * chroma_, out[2] * chroma_};
}

std::array<double, 12> TableColourModel::classify(const cv::Vec3f &lab, bool blueBody) const
{
    const ColourTable &table = tables[blueBody];
    const cv::Vec4f feature = featureOf(lab);
    std::array<double, 12> logp{};
    for (int c = 0; c < 12; ++c) {
        double sum = 0;
        for (int k = 0; k < table.features; ++k)
            sum += gaussianLogLikelihood(feature[k], table.mean[c][k], table.spread[c][k]);
        logp[std::size_t(c)] = sum;
    }
    return probabilitiesOf(logp);
}

UnmixedBand unmixFromBody(const cv::Vec3f &band, const cv::Vec3f &body, const ColourTable &table,
                          float shareSpread, float mostShare, float leastPaint)
{
    UnmixedBand out;
    const cv::Vec3f seen = labToLinear(band), beside = labToLinear(body);
    constexpr float Step = 0.05f;
    const int steps = shareSpread > 0 ? int(mostShare / Step + 1e-4f) : 0;
    std::vector<cv::Vec4f> features;
    std::vector<double> priors;
    for (int s = 0; s <= steps; ++s) {
        const float m = s * Step;
        cv::Vec3f paint;
        for (int c = 0; c < 3; ++c)
            paint[c] = std::max(std::max(1e-4f, leastPaint * seen[c]),
                                (seen[c] - m * beside[c]) / (1 - m));
        features.push_back(featureOf(s == 0 ? band : linearToLab(paint)));
        priors.push_back(s == 0 ? 0.0 : -0.5 * double(m * m) / double(shareSpread * shareSpread));
    }
    std::array<double, 12> logp{};
    for (int c = 0; c < 12; ++c) {
        double best = -1e300;
        for (std::size_t s = 0; s < features.size(); ++s) {
            double sum = priors[s];
            for (int k = 0; k < table.features; ++k)
                sum += gaussianLogLikelihood(features[s][k], table.mean[c][k], table.spread[c][k]);
            if (sum > best) {
                best = sum;
                out.feature[std::size_t(c)] = features[s];
                out.logPrior[std::size_t(c)] = priors[s];
            }
        }
        logp[std::size_t(c)] = best;
    }
    out.probability = probabilitiesOf(logp);
    return out;
}

// The text, line by line ('#' begins a comment; the leading comment lines are the stamp):
//   body KIND L a b                      the body under neutral light, L*a*b*
//   features KIND N                      how many of the features are weighed (3 or 4)
//   colour KIND NAME m0 m1 m2 m3 s0 s1 s2 s3 sheenMean sheenSpread
//   lively KIND NAME m0 m1 m2 m3 s0 s1 s2 s3 sheenMean sheenSpread
// KIND is beige or blue; NAME a colour's English name; m and s the mean and spread of each
// feature (see featureOf); the sheen's of its natural logarithm. Every colour of both kinds,
// and both bodies, must be given; the lively table (see livelyTable) either for every colour of
// both kinds or not at all.
std::optional<TableColourModel> TableColourModel::fromText(const QByteArray &text, QString *error)
{
    const auto fail = [error](int line, const char *why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(QLatin1String(why));
        return std::nullopt;
    };
    TableColourModel model;
    bool seen[2][12] = {}, livelySeen[2][12] = {}, bodySeen[2] = {}, featuresSeen[2] = {};
    bool leading = true;
    int number = 0;
    for (const QByteArray &raw : text.split('\n')) {
        ++number;
        const QByteArray line = raw.trimmed();
        if (line.startsWith('#')) {
            if (leading)
                model.stamp += line + '\n';
            continue;
        }
        if (line.isEmpty())
            continue;
        leading = false;
        const QList<QByteArray> f = line.simplified().split(' ');
        const int kind = f.size() > 1 ? indexOf(KindNames, 2, f[1]) : -1;
        if (kind < 0)
            return fail(number, "no kind of body (beige or blue)");
        std::vector<float> numbers;
        const bool isLively = f[0] == "lively";
        const int firstNumber = f[0] == "colour" || isLively ? 3 : 2;
        for (qsizetype i = firstNumber; i < f.size(); ++i) {
            bool ok = false;
            const float v = f[i].toFloat(&ok);
            if (!ok || !std::isfinite(v))
                return fail(number, "not a number");
            numbers.push_back(v);
        }
        if (f[0] == "body" && numbers.size() == 3) {
            model.body[kind] = cv::Vec3f(numbers[0], numbers[1], numbers[2]);
            bodySeen[kind] = true;
        } else if (f[0] == "features" && numbers.size() == 1 && numbers[0] >= 1 &&
                   numbers[0] <= 4) {
            model.tables[kind].features = int(numbers[0]);
            featuresSeen[kind] = true;
        } else if ((f[0] == "colour" || isLively) && numbers.size() == 10) {
            const int c = indexOf(ColourNames, 12, f[2]);
            if (c < 0)
                return fail(number, "no such colour");
            ColourTable &table = isLively ? model.lively_[kind] : model.tables[kind];
            for (int k = 0; k < 4; ++k) {
                if (numbers[std::size_t(4 + k)] <= 0)
                    return fail(number, "a spread must be above 0");
                table.mean[c][k] = numbers[std::size_t(k)];
                table.spread[c][k] = numbers[std::size_t(4 + k)];
            }
            if (numbers[9] <= 0)
                return fail(number, "a spread must be above 0");
            table.sheen[c][0] = numbers[8];
            table.sheen[c][1] = numbers[9];
            (isLively ? livelySeen : seen)[kind][c] = true;
        } else {
            return fail(number, "not a body, features, colour or lively line");
        }
    }
    for (int kind = 0; kind < 2; ++kind) {
        if (!bodySeen[kind] || !featuresSeen[kind])
            return fail(number, "a body or features line is missing");
        for (int c = 0; c < 12; ++c)
            if (!seen[kind][c])
                return fail(number, "a colour is missing");
    }
    int lively = 0;
    for (int kind = 0; kind < 2; ++kind)
        for (int c = 0; c < 12; ++c)
            lively += livelySeen[kind][c];
    if (lively != 0 && lively != 24)
        return fail(number, "a colour of the lively table is missing");
    model.hasLively_ = lively == 24;
    for (int kind = 0; kind < 2; ++kind)
        model.lively_[kind].features = model.tables[kind].features;
    return model;
}

void TableColourModel::setLively(const ColourTable &beige, const ColourTable &blue)
{
    lively_[0] = beige;
    lively_[1] = blue;
    for (int kind = 0; kind < 2; ++kind)
        lively_[kind].features = tables[kind].features;
    hasLively_ = true;
}

QByteArray TableColourModel::toText() const
{
    QByteArray out = stamp;
    const auto number = [](float v) {
        return QByteArray::number(double(v), 'f', 3);
    };
    for (int kind = 0; kind < 2; ++kind) {
        out += QByteArray("body ") + KindNames[kind];
        for (int k = 0; k < 3; ++k)
            out += ' ' + number(body[kind][k]);
        out += QByteArray("\nfeatures ") + KindNames[kind] + ' ' +
               QByteArray::number(tables[kind].features) + '\n';
    }
    for (const bool isLively : {false, true}) {
        if (isLively && !hasLively_)
            break;
        for (int kind = 0; kind < 2; ++kind)
            for (int c = 0; c < 12; ++c) {
                const ColourTable &t = isLively ? lively_[kind] : tables[kind];
                out += QByteArray(isLively ? "lively " : "colour ") + KindNames[kind] + ' ' +
                       ColourNames[c];
                for (int k = 0; k < 4; ++k)
                    out += ' ' + number(t.mean[c][k]);
                for (int k = 0; k < 4; ++k)
                    out += ' ' + number(t.spread[c][k]);
                out += ' ' + number(t.sheen[c][0]) + ' ' + number(t.sheen[c][1]) + '\n';
            }
    }
    return out;
}

const BandColourModel &fittedColourModel()
{
    // Built on the first call, once even with several threads, and kept until the program ends, so
    // callers may hold the reference.
    static const TableColourModel model = [] {
        QString error;
        std::optional<TableColourModel> parsed =
            TableColourModel::fromText(QByteArray(FittedModelText), &error);
        // The text is part of the program, checked by its tests: never wrong at run time.
        Q_ASSERT_X(parsed, "fittedColourModel", qPrintable(error));
        // Where assertions are compiled out, a failed parse gives an empty model, whose missing
        // stamp makes fittedColourModelSource say "unknown".
        return parsed ? *parsed : TableColourModel();
    }();
    return model;
}

QString fittedColourModelSource()
{
    const auto *model = static_cast<const TableColourModel *>(&fittedColourModel());
    for (const QByteArray &line : model->stamp.split('\n'))
        if (line.startsWith("# data: "))
            return QString::fromUtf8(line.mid(8));
    return QStringLiteral("unknown");
}

} // namespace Vision
