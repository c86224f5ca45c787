#ifndef VISION_LEARNEDCOLOURS_H
#define VISION_LEARNEDCOLOURS_H

#include <QByteArray>

#include <array>
#include <vector>

// A learned classifier of band colours for one kind of body: multinomial logistic regression on
// each band's features and their pairwise products. Its inputs are what the table weighs (see
// Vision::featureOf: L*, a* and b* relative to the lightness, ln G/R), the natural logarithm of
// the band's sheen (0 where unknown), and the band's features less the median of the features of
// every band measured on the same body: how the band differs from its neighbours, which a lamp
// or a camera moves far less than the band's own colour. No OpenCV; trained by
// tools/fitcolours.sh with the table.
namespace Vision {

// One band as the classifier sees it.
struct LearnedInput
{
    std::array<float, 4> feature{}; // see featureOf
    double sheen = 0;               // see BandEvidence::sheen; 0 when not measured
};

// How LearnedColours is trained: set by reasoning (the loss settles well within the epochs on
// the microscope's bands), not fitted.
struct LearnedTrainParameters
{
    int epochs = 300;    // full passes of gradient descent
    double rate = 0.5;   // step, on standardised inputs
    double decay = 1e-3; // weight decay (L2), against colours seen on few bands
};

class LearnedColours
{
public:
    static constexpr int Inputs = 9; // 4 + 1 + 4
    static constexpr int Expanded =
        1 + Inputs + Inputs * (Inputs + 1) / 2; // bias, linear, products
    static constexpr int Colours = 12;

    // Whether it was trained (or read); an untrained classifier says nothing.
    bool isTrained() const { return trained_; }

    // How likely each colour (by ColourCode::Colour) is for each band of one body; each row sums
    // to 1. Empty when not trained.
    std::vector<std::array<double, Colours>> classify(const std::vector<LearnedInput> &bands) const;

    // The rows the classifier takes for every band of one body, as classify makes them.
    static std::vector<std::array<float, Inputs>> inputsOf(const std::vector<LearnedInput> &bands);

    // Trained on `rows` (inputsOf each body's bands) with the colour printed on each; full-batch
    // gradient descent from zero, so the same data give the same weights.
    static LearnedColours train(const std::vector<std::array<float, Inputs>> &rows,
                                const std::vector<int> &colours,
                                const LearnedTrainParameters &parameters = {});

    // As text: "learned KIND mean ...", "learned KIND spread ..." and one "learned KIND weights
    // COLOURINDEX ..." line per colour (KIND given by the caller); readLine takes one such line's
    // fields after KIND, and says false on anything malformed.
    QByteArray toText(const QByteArray &kind) const;
    bool readLine(const QList<QByteArray> &fields);
    bool isComplete() const;

private:
    std::array<double, Expanded> expand(const std::array<float, Inputs> &row) const;

    bool trained_ = false;
    std::array<float, Inputs> mean_{}, spread_{};
    std::array<std::array<float, Expanded>, Colours> weights_{};
    bool meanRead_ = false, spreadRead_ = false;
    std::array<bool, Colours> weightsRead_{};
};

} // namespace Vision

#endif
