#ifndef VISION_BODYFINDER_H
#define VISION_BODYFINDER_H

#include <opencv2/core.hpp>

#include <vector>

// Finding the body of a resistor in a whole scene: the blobs the body network marks (see
// BodyNetwork) and, by hand-made rules, whatever differs from the background the frame's border
// shows, with thin parts (leads, bent or straight) peeled off, and of that the elongated blobs,
// the thickest first.
namespace Vision {

// The body finder's tuned numbers, in one place (chosen by hand on drawn parts, the close-ups'
// whole scenes and the microscope photos; none fitted by a command). Colour distances are in
// the background's own spreads (see sceneBodies); thicknesses in pixels from the middle of a
// blob to its edge.
struct BodyFinderParameters
{
    // The background from the frame's border (a band 1/borderShare of the frame wide): up to
    // borderClusters colours, each holding at least 1/borderLeast of the samples; from the whole
    // frame: up to wholeClusters colours, each covering at least 1/wholeLeast of it.
    int borderShare = 25;
    int borderClusters = 4;
    int borderLeast = 12;
    int wholeClusters = 6;
    int wholeLeast = 6;
    // What differs from the background: further than Otsu's threshold held between
    // leastApart and mostApart spreads; above fainterAbove, what lies beyond leastApart is tried
    // as well (a part fainter than something far unlike the background).
    double leastApart = 3;
    double mostApart = 6;
    double fainterAbove = 4;
    // A blob: gaps narrower than bridge × its thickness closed (a band the background's colour),
    // everything thinner than peel × its thickness peeled off (leads); a body is from leastAspect
    // to mostAspect times longer than thick and covers at least leastShare of the frame.
    double bridge = 0.35;
    double peel = 0.55;
    double leastAspect = 1.6;
    double mostAspect = 12;
    double leastShare = 0.001;
    // A blob that bridging and filling make more than mostFilled times as thick as it was found
    // is an outline filled in (a sheet around the part, a ring of bent leads), not a body.
    double mostFilled = 3;
    // Holes in a blob are filled up to largestHole × its depth² pixels (a highlight covers less
    // than a third of a body, about 12 depth² for one three times longer than thick); before
    // the depth is known, the depth taken is 1/typicalDepthShare of the frame's shorter side.
    double largestHole = 4;
    double typicalDepthShare = 16;
    // No blob deeper than 1/thickestBorderShare of the frame's shorter side against the
    // border's colours, 1/thickestShare against the whole frame's (a close-up is read as one; a
    // larger blob, such as a sheet of paper unlike the desk around it, costs seconds to peel).
    int thickestBorderShare = 3;
    int thickestShare = 6;
    // The background around each pixel: the median of a window 1/localWindowShare of the
    // frame's longer side, taken on a copy localSide pixels long.
    int localSide = 96;
    int localWindowShare = 3;
    // A body the desk's colour shows only its bands: a row of at least two stripes (blobs of at
    // least leastStripeArea pixels, stripeAspect times longer than wide), parallel within
    // stripeTurn degrees, each at least stripeLengthRatio of the longest's length, offset along
    // their length by at most stripeOffset and apart by at most stripeGap of it; the body reaches
    // rowMargin of its thickness past the outer stripes.
    double leastStripeArea = 12;
    double stripeAspect = 1.8;
    double stripeTurn = 15;
    double stripeLengthRatio = 0.6;
    double stripeOffset = 0.35;
    double stripeGap = 1.5;
    double rowMargin = 0.6;
    // The bands against the median of windows 1/share of the frame's longer side: about as wide
    // as a part is thick when it fills a third, a sixth, a twelfth of the frame.
    std::vector<int> stripeWindowShares = {12, 24, 48};
    // A body is beige or blue: one whose measured colour (C*ab, after the strip's exposure is
    // raised) is grayer than this is paper or a desk between printed lines, taken only where no
    // body with colour was found. On the microscope photos every body read right measured 7,6
    // or more (99 % above 9,5), half of those read wrong less than 15.
    double leastBodyChroma = 6;
    // Of two boxes along one body (axes within longerTurn degrees, the shorter's centre inside
    // the longer), the one longerBy times longer or more is read when its reading has more bands
    // and at least longerSupport of the shorter's support: a box found in part of a body (an
    // end cut off by a reflection or a wide gap) reads fewer bands that may fit a part as well.
    // Set by reasoning (a band more is worth up to half the fit per band), not fitted.
    double longerSupport = 0.5;
    double longerBy = 1.1;
    double longerTurn = 15;
    // A body found in part grows along its axis over columns whose middle lies further than
    // apartFromBeside (ΔE, lightness at half weight) from what lies beside the body, over gaps up
    // to growthGap of its thickness, by at most mostGrowth of its length each way; grown by
    // less than leastGrowth of its length, it stays as found.
    double apartFromBeside = 10;
    double growthGap = 0.25;
    double mostGrowth = 1.0;
    double leastGrowth = 0.1;
    // Regions of one colour (a body on foil or printed paper, which differs from the busy
    // surround less than the surround differs from itself): the frame's colours, on a copy
    // regionSide pixels long, in regionClusters clusters; one covering more than
    // 1/regionMostShare of the frame is the surround, one grayer than leastBodyChroma no body.
    int regionClusters = 8;
    int regionMostShare = 4;
    int regionSide = 240;
    // The network's answer (see BodyNetwork): a body is a blob of pixels it gives more than
    // networkInside, of at least networkLeastShare of the frame; it is sure of a blob whose
    // pixels it gives networkSure on average. Where it is sure of one, its blobs (at most
    // networkMost, the surest first) are the candidates (see findBodies). Set by reasoning (a
    // pixel likelier body than not; a blob most of whose pixels are), not fitted.
    double networkInside = 0.5;
    double networkLeastShare = 0.0005;
    double networkSure = 0.7;
    int networkMost = 3;
    // A frame of more than twice the network's side (BodyNetwork::Side) whose surest blob is
    // shorter than networkSmall of the finding copy's longer side, or that shows no blob the
    // network is sure of, is given to the network again at networkFinerSide pixels: a part a
    // thirteenth of a 12-megapixel frame long is some 25 of the network's pixels at its side, a
    // blob too coarse for the shape of a body, and the finders' own boxes take a light sheet or
    // field around it for one. The finer answer is used where the network is sure of a blob in
    // it. Microscope folds by value (tools/fitcolours --distant: each photo at its own size on a
    // desk of 4000 by 3000 pixels of its border's colour / --framed: at half size in a dark
    // frame of its full size), right first and among three: without 86,9 / 90,7 % and 92,1 /
    // 96,9 %; at 0,15 91,8 / 94,8 % and 92,1 / 96,9 %; at 0,175 93,7 / 96,3 % (given 80 % or
    // more 228 → 253, none wrong) and 92,0 / 97,0 %; at 0,2 95,0 / 97,5 % and 90,9 / 97,0 %;
    // the two answers' larger, at 0,2, 86,7 / 90,4 % and 91,7 / 97,0 %. As taken, overexposed,
    // phone and washed out unchanged (their bodies are long in the frame), far too (a third of
    // the photo's size is under twice the network's side). A frame of just twice the side (640
    // pixels, a webcam's) read so too: the far folds on a desk 640 by 480 (--far --distant
    // --distant-width 640) 48,8 / 62,2 % without, 47,8 / 61,3 % with.
    double networkSmall = 0.175;
    int networkFinerSide = 640;
};

struct BodyBox
{
    bool found = false;
    bool closeUp = false; // the body fills the frame: no background around it
    bool learned = false; // found by the network (see BodyNetwork)
    cv::RotatedRect rect; // in the pixels of the image given; width along the body's axis
    cv::Mat mask;         // the body's pixels (CV_8U, 255 inside), the size of the image given
};

// `lab`: the scene in CIE L*a*b* (CV_32FC3, L 0 to 100). The bodies a whole scene may show (see
// sceneBodies, at most three of each kind), then the frame read as a close-up of a body filling
// it; the bands measured along each tell which is right.
//
// With `probability` (CV_32F, the size of `lab`: the network's answer, see BodyNetwork), where it
// is sure of a body: its bodies only (each also grown along its axis where it reaches further),
// then the frame read as a close-up unless a body it is sure of lies clear of the frame's border;
// where it is sure of none, the bodies found without it.
std::vector<BodyBox> findBodies(const cv::Mat &lab,
                                const BodyFinderParameters &parameters = BodyFinderParameters(),
                                const cv::Mat &probability = cv::Mat());

// The blobs of the network's answer that may be a body, the surest first, with how sure it is of
// each (the mean of its pixels).
std::vector<std::pair<BodyBox, double>>
networkBodies(const cv::Mat &probability,
              const BodyFinderParameters &parameters = BodyFinderParameters());

// The elongated things in a whole scene that may be a resistor's body, the thickest first, at
// most `most`; then, where something far unlike the background (a black block, a coin) set the
// bar high, at most `most` fainter ones.
std::vector<BodyBox> sceneBodies(const cv::Mat &lab, int most,
                                 const BodyFinderParameters &parameters = BodyFinderParameters());

// A body found in part (some of its bands against the desk, one half of it apart from the other
// beside a reflection) reaches further along its axis: each way, as long as the columns across
// its middle stand apart from what lies beside it. `found` grown (its mask the grown box and the
// found mask), or as it was when it grew by less than leastGrowth of its length.
BodyBox grownAlongAxis(const cv::Mat &lab, const BodyBox &found,
                       const BodyFinderParameters &parameters = BodyFinderParameters());

// The affine map (for cv::warpAffine with WARP_INVERSE_MAP) from a straightened strip of `size`
// pixels, laid along `angle` degrees about `centre`, to the image's pixels; one strip pixel is
// `step` image pixels.
cv::Mat stripToImage(cv::Point2f centre, double angle, cv::Size size, double step);

} // namespace Vision

#endif
