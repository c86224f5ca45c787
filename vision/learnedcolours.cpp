/*
 * Scores the bands of one resistor body against twelve colours with a linear model over the
 * inputs, their squares and their products. inputsOf makes a row of nine numbers per band, expand
 * standardises it and widens it to 55 terms, and the weighted sums pass through softmax. train and
 * classify share expand, so the stored means, spreads and weights belong together. A model becomes
 * usable through train, or through readLine once it has taken every line that toText writes.
 */
#include "vision/learnedcolours.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace Vision {

namespace {

float median(std::vector<float> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <std::size_t N> void softmax(std::array<double, N> &scores)
{
    // With the top score taken off, the largest exponential is 1, so nothing overflows and the
    // total cannot be 0: 1000 and 1001 become about 0.27 and 0.73.
    const double top = *std::max_element(scores.begin(), scores.end());
    double total = 0;
    for (double &s : scores)
        total += (s = std::exp(s - top));
    for (double &s : scores)
        s /= total;
}

} // namespace

std::vector<std::array<float, LearnedColours::Inputs>>
LearnedColours::inputsOf(const std::vector<LearnedInput> &bands)
{
    // The medians need all bands of the body in one call; a band passed alone is its own median,
    // and its four differences are 0.
    std::array<float, 4> middle{};
    for (int k = 0; k < 4; ++k) {
        std::vector<float> values;
        for (const LearnedInput &band : bands)
            values.push_back(band.feature[std::size_t(k)]);
        middle[std::size_t(k)] = median(values);
    }
    std::vector<std::array<float, Inputs>> rows;
    for (const LearnedInput &band : bands) {
        // Places 0 to 3 hold the features, 4 the sheen's logarithm, 5 to 8 the differences; mean_,
        // spread_ and the weights rely on this order.
        std::array<float, Inputs> row{};
        for (std::size_t k = 0; k < 4; ++k) {
            row[k] = band.feature[k];
            row[5 + k] = band.feature[k] - middle[k];
        }
        row[4] = band.sheen > 0 ? float(std::log(band.sheen)) : 0.0f;
        rows.push_back(row);
    }
    return rows;
}

std::array<double, LearnedColours::Expanded>
LearnedColours::expand(const std::array<float, Inputs> &row) const
{
    std::array<double, Inputs> z{};
    for (std::size_t k = 0; k < Inputs; ++k)
        z[k] = (double(row[k]) - mean_[k]) / spread_[k];
    std::array<double, Expanded> e{};
    // Bias at 0, the nine inputs at 1 to 9, then products with j from i, so each pair comes once
    // and squares are included: z[0] * z[1] lands at 11, z[1] * z[1] at 19. Saved weights follow
    // this order.
    std::size_t at = 0;
    e[at++] = 1;
    for (std::size_t k = 0; k < Inputs; ++k)
        e[at++] = z[k];
    for (std::size_t i = 0; i < Inputs; ++i)
        for (std::size_t j = i; j < Inputs; ++j)
            e[at++] = z[i] * z[j];
    return e;
}

std::vector<std::array<double, LearnedColours::Colours>>
LearnedColours::classify(const std::vector<LearnedInput> &bands) const
{
    std::vector<std::array<double, Colours>> out;
    // spread_ starts as zeros and expand divides by it, so no row may be expanded before training
    // or a full read.
    if (!trained_)
        return out;
    for (const std::array<float, Inputs> &row : inputsOf(bands)) {
        const std::array<double, Expanded> e = expand(row);
        std::array<double, Colours> p{};
        for (std::size_t c = 0; c < Colours; ++c)
            for (std::size_t k = 0; k < Expanded; ++k)
                p[c] += double(weights_[c][k]) * e[k];
        softmax(p);
        out.push_back(p);
    }
    return out;
}

LearnedColours LearnedColours::train(const std::vector<std::array<float, Inputs>> &rows,
                                     const std::vector<int> &colours,
                                     const LearnedTrainParameters &parameters)
{
    LearnedColours model;
    const std::size_t n = std::min(rows.size(), colours.size());
    if (n == 0)
        return model;
    for (std::size_t k = 0; k < Inputs; ++k) {
        double sum = 0, squares = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += rows[i][k];
        const double mean = sum / double(n);
        for (std::size_t i = 0; i < n; ++i)
            squares += (rows[i][k] - mean) * (rows[i][k] - mean);
        model.mean_[k] = float(mean);
        // A constant input (a sheen never measured) stays 0 once standardised.
        model.spread_[k] = float(std::max(1e-3, std::sqrt(squares / double(n))));
    }
    std::vector<std::array<double, Expanded>> x(n);
    // expand reads the mean and spread stored just above, so this cannot move before that loop.
    for (std::size_t i = 0; i < n; ++i)
        x[i] = model.expand(rows[i]);
    std::vector<double> w(Colours * Expanded, 0.0), gradient(w.size());
    for (int epoch = 0; epoch < parameters.epochs; ++epoch) {
        std::fill(gradient.begin(), gradient.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            std::array<double, Colours> p{};
            for (std::size_t c = 0; c < Colours; ++c)
                for (std::size_t k = 0; k < Expanded; ++k)
                    p[c] += w[c * Expanded + k] * x[i][k];
            softmax(p);
            for (std::size_t c = 0; c < Colours; ++c) {
                // Weights of zero give every colour 1/12 in the first pass: the error is about
                // -0.92 for the printed colour and 0.08 for the others. Colours must be 0 to 11 to
                // match a column.
                const double error = p[c] - (colours[i] == int(c) ? 1.0 : 0.0);
                for (std::size_t k = 0; k < Expanded; ++k)
                    gradient[c * Expanded + k] += error * x[i][k];
            }
        }
        // Weights change only after all rows are summed. Dividing by n keeps the step independent
        // of the number of bands; decay pulls on the bias too.
        for (std::size_t k = 0; k < w.size(); ++k)
            w[k] -= parameters.rate * (gradient[k] / double(n) + parameters.decay * w[k]);
    }
    for (std::size_t c = 0; c < Colours; ++c)
        for (std::size_t k = 0; k < Expanded; ++k)
            model.weights_[c][k] = float(w[c * Expanded + k]);
    // The read flags stay false here: isComplete speaks of lines read, so isTrained is what to ask
    // after training.
    model.trained_ = true;
    return model;
}

QByteArray LearnedColours::toText(const QByteArray &kind) const
{
    if (!trained_)
        return {};
    const auto number = [](float v) {
        return QByteArray::number(double(v), 'g', 6);
    };
    QByteArray out = "learned " + kind + " mean";
    for (const float v : mean_)
        out += ' ' + number(v);
    out += "\nlearned " + kind + " spread";
    for (const float v : spread_)
        out += ' ' + number(v);
    out += '\n';
    for (std::size_t c = 0; c < Colours; ++c) {
        out += "learned " + kind + " weights " + QByteArray::number(qulonglong(c));
        for (const float v : weights_[c])
            out += ' ' + number(v);
        out += '\n';
    }
    return out;
}

bool LearnedColours::readLine(const QList<QByteArray> &fields)
{
    if (fields.isEmpty())
        return false;
    const bool weights = fields[0] == "weights";
    const qsizetype first = weights ? 2 : 1;
    if (weights && fields.size() < 2)
        return false;
    std::vector<float> numbers;
    for (qsizetype i = first; i < fields.size(); ++i) {
        bool ok = false;
        const float v = fields[i].toFloat(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        numbers.push_back(v);
    }
    if (fields[0] == "mean" && numbers.size() == Inputs) {
        std::copy(numbers.begin(), numbers.end(), mean_.begin());
        meanRead_ = true;
    } else if (fields[0] == "spread" && numbers.size() == Inputs) {
        // Each line is checked in full before anything is copied, so a refused one leaves the
        // model as it was. Spreads must be positive because expand divides by them.
        if (std::any_of(numbers.begin(), numbers.end(), [](float v) { return v <= 0; }))
            return false;
        std::copy(numbers.begin(), numbers.end(), spread_.begin());
        spreadRead_ = true;
    } else if (weights && numbers.size() == Expanded) {
        bool ok = false;
        const int c = fields[1].toInt(&ok);
        if (!ok || c < 0 || c >= Colours)
            return false;
        std::copy(numbers.begin(), numbers.end(), weights_[std::size_t(c)].begin());
        weightsRead_[std::size_t(c)] = true;
    } else {
        return false;
    }
    // True only once the mean, the spread and all twelve weights lines have been read, in whatever
    // order; a repeated line overwrites and does not count twice.
    trained_ = isComplete();
    return true;
}

bool LearnedColours::isComplete() const
{
    return meanRead_ && spreadRead_ &&
           std::all_of(weightsRead_.begin(), weightsRead_.end(), [](bool b) { return b; });
}

} // namespace Vision
