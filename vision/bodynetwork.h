#ifndef VISION_BODYNETWORK_H
#define VISION_BODYNETWORK_H

#include <opencv2/core.hpp>

#include <QByteArray>
#include <QString>

#include <memory>

// The body finder's learned half: a small convolutional network that says, for each pixel of a
// scene, how likely it lies on a resistor's body (leads, desk, reflections and everything else
// are not). Trained by tools/trainbodies.sh on the microscope photos and scenes made from them;
// run with OpenCV's dnn module. Safe to call from several threads (they take turns).
namespace Vision {

class BodyNetwork
{
public:
    // The network in ONNX; null when the bytes are no network it can run.
    explicit BodyNetwork(const QByteArray &onnx, QString *error = nullptr);
    bool isNull() const { return !d; }

    // The scene is given to the network at this many pixels on its longer side.
    static constexpr int Side = 320;

    // `bgr`: the scene (CV_8UC3), given to the network at `side` pixels on its longer side. For
    // each of its pixels, how likely it lies on a body (CV_32F, 0 to 1, the size of `bgr`);
    // empty for a null network or a scene under 16 pixels.
    cv::Mat bodyProbability(const cv::Mat &bgr, int side = Side) const;

private:
    struct Private;
    std::shared_ptr<Private> d;
};

// The mean of `probability` (as bodyProbability gives it) over the pixels inside `box` (in its
// pixels): how much of a box the network takes for body. 0 for a box on no pixel.
double shareOnBody(const cv::Mat &probability, const cv::RotatedRect &box);

// The network the program reads with (vision/fitted/bodies.onnx); null only if that file is not
// a network, which the tests rule out.
const BodyNetwork &fittedBodyNetwork();

} // namespace Vision

#endif
