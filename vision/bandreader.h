#ifndef VISION_BANDREADER_H
#define VISION_BANDREADER_H

#include "vision/colourmodel.h"
#include "vision/ranking.h"

#include <opencv2/core.hpp>

#include <limits>
#include <utility>
#include <vector>

// The bands along a found body: the body straightened, its colour down the middle measured
// column by column (highlights left out), the body's own colour found and used to take out the
// light's colour cast, runs of other colours cut out as bands and classified.
namespace Vision {

// Pixels along the body that a band reading is made on: a longer body is scaled down to it, and a
// small part in a large photo is measured in a piece of the photo that gives it up to this many.
inline constexpr double StripLength = 600;
// A shorter body (a webcam's part, 70 to 130 pixels) is measured on a strip scaled up to this
// many pixels, by at most four times: the cutter's thinnest band, its gaps and its smoothing are
// whole pixels at least, too coarse along a short body. Microscope photos scaled to a third
// (bodies of about 95 pixels, slightly blurred, in-sample): 59,7 % → 67,0 % right first; the
// folds by value at full size unchanged (85,6 % → 85,7 %).
inline constexpr double LeastStripLength = 450;

// The band cutter's tuned numbers, in one place. Lengths along the body are shares of its
// length in the strip (LeastStripLength to StripLength pixels, where the body allows); colours are
// CIE L*a*b* differences (see colourDistance, lightness weighed 0.7). Chosen by hand on the drawn
// test parts and the close-ups of the first photo reader, and kept since the microscope photos were
// added: none is fitted by a command. The colour model's numbers are fitted (see
// vision/fitted/colours.txt).
struct BandCutParameters
{
    // Exposure: a dim photo is raised in linear light until the body's median L* reaches
    // exposedBody, by at most mostGain (beyond it a photo is mostly noise).
    float exposedBody = 50;
    float mostGain = 8;
    // Rows: a lamp's reflection is a pixel of L* above glareLightness and chroma below
    // glareChroma; of the rows more than rowMargin of the strip's height from either edge, at
    // least rowsKept are kept, the cleanest. Sought nearer the middle (from 0,2, a quarter or 0,3
    // of the height, a third kept; from a quarter, 4/9 kept), microscope folds by value read
    // washed out better right first (1059 of 1,260 → 1064 to 1085), but far 21 to 63 fewer among
    // three (938 → 875 to 917) and as a phone's processing might 13 to 26 fewer right first (1121 →
    // 1095 to 1108). From an eighth: far 938 → 911 among three too, washed out 1059 → 1037 right
    // first, under a lamp 1080 → 1053. Ranked by glare plus 0,1 to 0,5 times the distance from the
    // middle (rows nearly as clean and nearer the middle measured too): 45 to 81 more right first
    // summed over seven fold probes, but washed out and far 6 to 16 fewer among three (626 → 610
    // to 620). At 0,25 on bodies shorter than smallBody only, over four draws of the folds (seeds
    // 20261216, 20270105 to 20270107): 27093 → 27170 right first, 30206 → 30280 among three, but
    // washed out and far 2462 → 2449 among three, fewer on three draws of four; on every body,
    // over two draws, the close-ups lost 94 → 91 of 120 (a narrow band more cut where the
    // highlight runs along a large body's middle rows).
    float glareLightness = 75;
    float glareChroma = 25;
    double rowMargin = 1.0 / 6;
    double rowsKept = 1.0 / 3;
    // Columns: a pixel of L* above highlightLightness and chroma below highlightChroma is a
    // highlight, missing data rather than White or Silver.
    float highlightLightness = 88;
    float highlightChroma = 12;
    // The body's own colour: the median of the columns within bodyNear of the column most
    // columns lie near (see measureBands), in the colour difference along the body.
    float bodyNear = 14;
    // Body-coloured columns: hue within max(hueFloor, hueShare × the body's chroma), lightness
    // within lightnessNear; the body beside a column: those within bodyReach of it.
    float hueFloor = 12;
    float hueShare = 0.45f;
    float lightnessNear = 35;
    double bodyReach = 0.09;
    // A column unlike the body beside it: further than max(bandFloor, bandShare × the 90th
    // percentile of all columns' distances).
    float bandFloor = 6.5f;
    float bandShare = 0.22f;
    // Runs of such columns: merged over gaps up to sliverGap, dropped when thinner than thinnest
    // or within endMargin of the body's ends (its rounded end in shadow).
    double sliverGap = 1.0 / 150;
    double thinnest = 1.0 / 80;
    double endMargin = 1.0 / 100;
    // Blur (see takeOutBlur): measured on the body's outline, across it, where its L*a*b* steps
    // by at least outlineStep; what the profile along the body has beyond fittedBlur (a share
    // of the body's length: the 90th percentile of the microscope photos' outlines, 0,0118, that
    // the colour model was fitted on) is taken out where that is over leastBlur strip pixels,
    // with deblurSmoothing (strip pixels squared) holding its high frequencies down; 0: never.
    // Chosen in folds by value on the microscope photos, each fold read a third of its size
    // and blurred by 2 pixels there: 33,7 % right first without, 44,0 % with smoothing 0,3 and
    // 85 % of the blur, 45,6 % with all of it, 49,0 % with smoothing 0,8, 48,8 % with 1, 48,6 %
    // with 1,2; with a floor of 0,008 instead, 46,0 %; at full size 95,1 % without and 95,0 %.
    float outlineStep = 8;
    float fittedBlur = 0.012f;
    float leastBlur = 1;
    float deblurSmoothing = 1;
    // What blur is left mixes a narrow band with the body beside it: each colour is weighed as
    // its paint mixed with the body by the share (up to mostMix) that fits it best, the share's
    // prior half-normal with spread mixSpread times how far the photo's blur exceeds fittedBlur,
    // as a share of it (at most 1; sharp photos: no mixing). Far folds (as above): 48,8 % right
    // first, 60,4 % among three without; spread 0,2, 0,4, 0,6, 0,8 (most 0,6): 49,3 / 50,7 /
    // 51,2 / 51,8 %, among three 61,9 / 62,9 / 62,6 / 63,2 %; at full size 95,0 % without, 94,8 /
    // 94,8 / 94,9 / 94,8 %. Spread 0,2 for every photo, blurred or not: far 50,9 %, full 91,9 %;
    // the spread by each band's width against the blur (1 - erf(w / 2√2σ)): far 48,8 %. Most 0,8
    // (a later version, folds of 1,260, right first / among three): far 729 / 938 → 728 / 932,
    // washed out and far 411 / 626 → 405 / 617, as taken 1209 / 1237 → 1210 / 1237.
    float mixSpread = 0.6f;
    float mostMix = 0.6f;
    // In a photo blurred beyond fittedBlur, a run is cut where its difference from the body
    // dips below dipShare of the lower of its peaks either side (0: never), unless that makes
    // more runs than a reading can have. Far folds (as above): 51,2 % right first, 62,6 % among
    // three without; 0,35 / 0,5 / 0,7: 51,7 / 52,1 / 51,7 %, among three 63,7 / 63,6 / 63,3 %; at
    // full size 94,9 % without, 94,8 % at 0,5. Only runs wider than 1,3 or 1,6 times the median:
    // no better (52,1 %, 52,0 %).
    float dipShare = 0.5f;
    // A run of the body's hue (within 25 degrees), lighter than the body beside it (see below) and
    // more than half as vivid, but less than this many times, once the cast is taken out, is a
    // reflection on the body, not a band. On beige a Yellow or Gold band shares the body's hue
    // and is the more vivid; on blue no band does (a Blue band is darker and nearer violet), and
    // a glossy blue body between its bands is often lighter and more vivid than where its
    // colour was taken. Microscope folds by value made washed out (see tools/fitcolours.cpp,
    // --dull): blue at 1,3 as on beige, 75,6 % right first, 84,7 % among three; 2,5: 79,4 /
    // 88,7 %; no limit: 82,0 / 91,3 %; as taken 95,5 / 95,5 / 95,6 %, far 53,5 % and 54,8 %
    // (no limit), phone 89,1 % and 89,0 %. On beige 2,5 drops a blurred Gold band; there the
    // limit grows with how much lighter the run is (times (L* + 16) / (the body's L* + 16): the
    // chroma of one paint under more light grows about so, a Gold band's does not), which with
    // blue unlimited read the folds as taken 95,6 → 95,6 % right first (98,2 → 98,3 % among
    // three), washed out 82,0 → 82,9 %, far 54,8 → 55,2 %, overexposed 94,6 → 94,8 %, phone
    // 89,0 → 89,2 % (sure and wrong 2 → 1).
    float beigeReflectionChroma = 1.3f;
    float blueReflectionChroma = std::numeric_limits<float>::infinity();
    // How much lighter than the body (L*) a reflection is at least. On blue, where no band's paint
    // of the body's hue is lighter, any lighter run is (5 as on beige against 0, with both limits
    // above: as taken 95,6 % right first either way, 254 → 270 given 80 % or more, none wrong;
    // far 55,2 % → 55,6 %, 69,5 % → 70,7 % among three; washed out 82,9 % → 83,3 %; overexposed
    // 94,8 % → 95,1 %; phone 89,2 % → 89,4 %).
    float beigeReflectionLighter = 5;
    float blueReflectionLighter = 0;
    // Bodies shorter than smallBody pixels of the image measured (a band some 6 pixels or fewer,
    // as a webcam takes a part across a light box) get two more steps; on longer ones neither
    // read the phone close-ups any better.
    // A JPEG keeps the chroma at half the resolution, so a narrow band takes the body's chroma
    // while its luma stays sharp: each chroma channel (Cb, Cr) of the profile along the body is
    // given back what the luma lost to a normal blur of chromaBlur pixels (of the photo), times
    // the chroma's slope against that blurred luma within chromaReach pixels either side (as a
    // codec predicts chroma from luma). And an unmixed paint (see mixSpread) keeps at least
    // leastPaint of the light seen in the band in each channel, so that taking out a large share
    // of a light body does not leave a near-black paint that Black fits cheaply (a webcam's
    // 470 Ω read as 47 Ω). Both chosen on the microscope folds by value washed out, a third of
    // their size and blurred (`fitcolours --folds 5 --dull --far`, which reads about as the
    // webcam does): 28,9 % right first, 44,8 % among three without; chroma blur 1,2 / 1,6 px:
    // 32,1 / 33,8 % (47,2 / 48,9 %); with the floor at a quarter as well 32,4 % (48,7 %); the
    // floor on every body with the chroma 32,3 %, on every body alone 27,1 %. As taken 96,0 % →
    // 95,8 % (98,0 % → 97,9 %), far 55,9 % → 57,7 %, washed out 82,4 % → 82,1 %, under a lamp
    // 85,6 % as before, phone 89,0 % → 88,9 %.
    double smallBody = 150;
    double chromaBlur = 1.6;
    double chromaReach = 3;
    float leastPaint = 0.25f;
};

struct MeasuredBand
{
    BandEvidence evidence;
    cv::Vec3f lab;      // the band's colour, cast taken out
    cv::Vec3f seen;     // the band's colour as measured (exposure raised, cast left in)
    cv::Vec3f nearBody; // the body's colour beside it, as measured
    cv::Point2f centre; // in the pixels of the image given
};

struct BandMeasurement
{
    std::vector<MeasuredBand> bands; // in order from one end of the body to the other
    cv::Vec3f body;                  // the body's colour as photographed
    bool blueBody = false;
    float exposure = 1; // the gain in linear light a dim photo was raised by
    float blur = 0;     // the outline's blur, standard deviation as a share of the body's length;
                        // 0: not measured
};

// The profile along a body (CIE L*a*b*, one colour per strip pixel) from `first` to `last` with
// a blur taken out: a Wiener filter in linear light against a normal kernel of spread `sigma`
// strip pixels, its high frequencies held down by `smoothing` times the squared first
// difference (what keeps it from ringing and from raising the noise). A blurred band is mixed
// with the body beside it, the more so the narrower it is; this gives it its paint back.
void takeOutBlur(std::vector<cv::Vec3f> &profile, int first, int last, float sigma,
                 float smoothing);

// The same profile's chroma (BT.601 Cb and Cr, as a JPEG keeps them) given back what a normal
// blur of spread `sigma` strip pixels took from it, as the luma shows: what the luma lost to that
// blur, times each chroma channel's slope against the blurred luma within `radius` pixels.
void sharpenChromaByLuma(std::vector<cv::Vec3f> &profile, int first, int last, float sigma,
                         int radius);

// Pieces of the run of columns from `from` to `to` (indices into `distance`, each column's
// difference from the body), cut where the difference dips below `share` of the lower of the
// peaks either side, each piece at least `least` columns wide; the deepest dip first. In a
// blurred photo two bands with a narrow gap between them are one run otherwise.
std::vector<std::pair<int, int>> splitAtDips(const std::vector<float> &distance, int from, int to,
                                             int least, float share);

// Whether a run of colour `colour` beside a body of colour `body` (both L*a*b*, cast taken out)
// is the body's own paint in more light, a reflection, rather than a band: of the body's hue,
// lighter, and about as much more vivid as it is lighter (see the reflection limits in
// BandCutParameters). A Yellow band on a beige body has the body's hue too, but is the more
// vivid; a Silver band is far less vivid; a White band under a warm lamp is the body's hue only
// before the cast is taken out.
bool isReflection(const cv::Vec3f &colour, const cv::Vec3f &body, bool blueBody,
                  const BandCutParameters &parameters = BandCutParameters());

// `bgr`: the scene (CV_8UC3); `rect`: the body in it, width along the axis; `mask`: its pixels.
BandMeasurement measureBands(const cv::Mat &bgr, const cv::RotatedRect &rect, const cv::Mat &mask,
                             const BandColourModel &model,
                             const BandCutParameters &parameters = BandCutParameters());

} // namespace Vision

#endif
