#ifndef VISION_BODYFINDER_H
#define VISION_BODYFINDER_H

#include <opencv2/core.hpp>

#include <vector>

// Finding the body of a resistor in a whole scene: whatever differs from the background the
// frame's border shows, with thin parts (leads, bent or straight) peeled off, and of that the
// elongated blobs, the thickest first.
namespace Vision {

struct BodyBox
{
    bool found = false;
    bool closeUp = false; // the body fills the frame: no background around it
    cv::RotatedRect rect; // in the pixels of the image given; width along the body's axis
    cv::Mat mask;         // the body's pixels (CV_8U, 255 inside), the size of the image given
};

// `lab`: the scene in CIE L*a*b* (CV_32FC3, L 0 to 100). The bodies a whole scene may show (see
// sceneBodies, at most three of each kind), then the frame read as a close-up of a body filling
// it; the bands measured along each tell which is right.
std::vector<BodyBox> findBodies(const cv::Mat &lab);

// The elongated things in a whole scene that may be a resistor's body, the thickest first, at
// most `most`; then, where something far unlike the background (a black block, a coin) set the
// bar high, at most `most` fainter ones.
std::vector<BodyBox> sceneBodies(const cv::Mat &lab, int most);

// The affine map (for cv::warpAffine with WARP_INVERSE_MAP) from a straightened strip of `size`
// pixels, laid along `angle` degrees about `centre`, to the image's pixels; one strip pixel is
// `step` image pixels.
cv::Mat stripToImage(cv::Point2f centre, double angle, cv::Size size, double step);

} // namespace Vision

#endif
