/*
 * Turns a scene into a map of how likely each pixel lies on a body, and averages that map over a
 * rotated box. Copies of a BodyNetwork share one Private, and so one net and one lock.
 * bodyProbability shrinks or enlarges the scene, pads it, runs the net under the lock and brings
 * the answer back to the scene's size. A failed run gives an empty map, which shareOnBody scores
 * as 0.
 */
#include "vision/bodynetwork.h"

#include <QFile>

#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <mutex>

namespace Vision {

struct BodyNetwork::Private
{
    cv::dnn::Net net;
    std::mutex running; // one Net runs one input at a time
};

BodyNetwork::BodyNetwork(const QByteArray &onnx, QString *error)
{
    try {
        auto p = std::make_shared<Private>();
        p->net = cv::dnn::readNetFromONNX(onnx.constData(), std::size_t(onnx.size()));
        if (p->net.empty()) {
            if (error)
                *error = QStringLiteral("not a network");
            return;
        }
        p->net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        p->net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        // Set last, so that a network that failed to load or configure leaves the object null.
        d = std::move(p);
    } catch (const cv::Exception &e) {
        if (error)
            *error = QString::fromStdString(e.what());
    }
}

cv::Mat BodyNetwork::bodyProbability(const cv::Mat &bgr, int side) const
{
    if (!d || bgr.empty() || bgr.cols < 16 || bgr.rows < 16)
        return {};
    // The network halves the scene five times: its sides are padded to multiples of 32.
    const double scale = double(side) / std::max(bgr.cols, bgr.rows);
    const int w = std::max(16, int(std::lround(bgr.cols * scale)));
    const int h = std::max(16, int(std::lround(bgr.rows * scale)));
    cv::Mat small;
    cv::resize(bgr, small, cv::Size(w, h), 0, 0, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    // A 640 × 480 scene at side 320 becomes 320 × 240, padded to 320 × 256. Padding goes only
    // right and below, so the scene keeps its origin at 0, 0.
    const int pw = (w + 31) / 32 * 32, ph = (h + 31) / 32 * 32;
    cv::Mat padded;
    cv::copyMakeBorder(small, padded, 0, ph - h, 0, pw - w, cv::BORDER_REPLICATE);
    // As trained: BGR, 0 to 1 less a half.
    const cv::Mat blob = cv::dnn::blobFromImage(padded, 1.0 / 255, cv::Size(),
                                                cv::Scalar(127.5, 127.5, 127.5), false, false);
    cv::Mat logits;
    try {
        const std::lock_guard<std::mutex> lock(d->running);
        d->net.setInput(blob);
        // Cloned under the lock: the net may reuse its output's memory in the next run.
        logits = d->net.forward().clone();
    } catch (const cv::Exception &) {
        // Out of memory, say: no answer, and the body is found without the network.
        return {};
    }
    // The answer has half the input's resolution: 1 × 1 × ph/2 × pw/2 logits.
    if (logits.dims != 4 || logits.size[2] != ph / 2 || logits.size[3] != pw / 2)
        return {};
    // A view into logits, not a copy: logits must outlive it.
    cv::Mat map(ph / 2, pw / 2, CV_32F, logits.ptr<float>());
    cv::Mat probability;
    // Cuts the padding off (160 × 128 back to 160 × 120 in the example above), then applies the
    // logistic function: a logit of 0 gives 0.5.
    cv::exp(-map(cv::Rect(0, 0, (w + 1) / 2, (h + 1) / 2)), probability);
    probability = 1.0 / (1.0 + probability);
    cv::Mat out;
    cv::resize(probability, out, bgr.size(), 0, 0, cv::INTER_LINEAR);
    return out;
}

const BodyNetwork &fittedBodyNetwork()
{
    static const BodyNetwork network = [] {
        QFile file(QStringLiteral(":/vision/bodies.onnx"));
        QByteArray onnx;
        if (file.open(QIODevice::ReadOnly))
            onnx = file.readAll();
        return BodyNetwork(onnx);
    }();
    return network;
}

double shareOnBody(const cv::Mat &probability, const cv::RotatedRect &box)
{
    if (probability.empty())
        return 0;
    cv::Mat inside(probability.size(), CV_8U, cv::Scalar(0));
    cv::Point2f corners[4];
    box.points(corners);
    cv::Point points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = cv::Point(cvRound(corners[i].x), cvRound(corners[i].y));
    // Filling clips to the map, so a box partly outside the scene is judged by the part inside.
    cv::fillConvexPoly(inside, points, 4, cv::Scalar(255));
    return cv::countNonZero(inside) ? cv::mean(probability, inside)[0] : 0;
}

} // namespace Vision
