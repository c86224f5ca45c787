// Fits the photo reader's band colour model on a folder of labelled photos (labels.csv: file,bands
// as printed), and measures it out of sample in folds grouped by value.
//
//   fitcolours FOLDER --out FILE [--seed N] [--variations N]
//       fits on every photo (and N generated variations of each) and writes the model, stamped
//       with the data, the commit and the seed; the same data and seed give the same file. The
//       lively table is fitted on the same photos made livelier (see vivid).
//   fitcolours FOLDER --folds K [--seed N] [--variations N] [--networks PREFIX]
//              [--far [--far-jpeg Q] [--far-blur S] [--far-chroma jpeg|clean|clean-luma]]
//              [--cloth] [--cast] [--uneven] [--bright]
//              [--vivid | --phone | --dull] [--framed | --distant [--distant-width W] | --turned]
//              [--verbose]
//       every photo of one value in one fold; for each fold a model fitted on the others reads
//       it, its bodies found by PREFIX-fold<k>.onnx, a body network trained without the fold
//       (tools/trainbodies.sh --folds K writes them), or else by the program's own. Prints the
//       share right first and among three, the readings given 80 % or more and of them wrong, and
//       how often a reading given each confidence was right. With --far, the fold read is first
//       made as a far, blurred camera would take it (see farAndBlurred; --far-jpeg sets its JPEG
//       quality, 0 for none, --far-blur its blur in pixels, 0 for none, and --far-chroma keeps the
//       unsaved photo's chroma or luma, to tell what the JPEG costs from what the size and blur
//       cost); with --cloth, laid on a cloth of a strong colour, its leads drawn (see onCloth);
//       with --cast, under a lamp whose colour the camera did not take out (see underCast);
//       with --uneven, under light that falls unevenly and a misled exposure (see unevenlyLit);
//       with --bright, as an overexposed one would (see overexposed); with --phone, as a phone's
//       lively colours give it (see phoneLike); with --vivid, made as the lively table's photos are
//       (see vivid); with --dull, washed out as a webcam's flat colours (see washedOut); with
//       --framed, at half its size on a field in a dark frame, with two lamps' reflections (see
//       framed); with --distant, at its own size on a desk 4000 by 3000 pixels (see distant;
//       --distant-width another width, the height three quarters of it); with --turned, at any
//       angle (see turned); together in that order: cloth, vivid, phone or dull, cast, uneven,
//       overexposed, far, framed, distant or turned.
//
// Only photos whose licence allows fitting may be given (in this project: microscope/).
#include "tools/photoset.h"
#include "vision/bodynetwork.h"
#include "vision/colourmodel.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"

#include "language/language.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtConcurrent>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

using namespace ColourCode;
using namespace PhotoSet;

namespace {

// The start the fitting moves from: the colour code's paints as printed, in features (see
// Vision::featureOf), with wide spreads, alike on both kinds of body. Nothing in it was measured
// on a photo. Beside a beige body, whose colour took the cast out, green over red says again what
// a* says, and weighing both counts that evidence twice: its table weighs L*, a* and b* only.
// Beside a blue body, where only the exposure was taken out, green over red is weighed too (it
// tells Red from Brown there). Chosen in folds by value on microscope/: weighing all four on both
// gave 72,9 % right first, three on both 74,8 %, three and four 75,2 %.
QByteArray nominalModel()
{
    static const char *const paints[12] = {
        "Black 15 0 0 0",      "Brown 30 33 42 -0.8", "Red 35 78 57 -2",    "Orange 55 40 55 -0.9",
        "Yellow 75 3 47 -0.2", "Green 40 -50 37 1.2", "Blue 35 14 -64 0.5", "Violet 35 50 -50 -0.8",
        "Grey 50 0 0 0",       "White 85 0 0 0",      "Gold 55 8 35 -0.3",  "Silver 65 0 3 0",
    };
    QByteArray text = "# nominal paint colours\nbody beige 65 5 25\nfeatures beige 3\n"
                      "body blue 50 -8 -25\nfeatures blue 4\n";
    for (const char *kind : {"beige", "blue"})
        for (const char *paint : paints)
            text += QByteArray("colour ") + kind + ' ' + paint + " 12 15 15 0.6 0 1\n";
    return text;
}

// The fitting's own numbers.
struct FitParameters
{
    int rounds = 4;     // of assigning the measured bands to the printed ones and refitting
    int fewest = 40;    // samples of a colour on a kind of body for a fit of its own
    double widen = 1.3; // spreads widened so, for cameras not seen
    float spreadFloor[4] = {6.0f, 5.0f, 5.0f, 0.2f}; // L*, a*, b* (scaled), ln(G/R)
    double sheenFloor = 0.5;                         // of the sheen's natural logarithm
    int mostExtra = 4; // measured bands beyond those printed (ends, leads, glints)
};

struct BandSample
{
    cv::Vec3f seen, nearBody;
    double sheen = 0;
};

struct PhotoSample
{
    int photo = -1; // index into the photos
    bool blueBody = false;
    cv::Vec3f body;
    std::vector<BandSample> bands;
};

cv::Vec3f vec(const std::array<float, 3> &a)
{
    return {a[0], a[1], a[2]};
}

PhotoSample sampleOf(const Vision::PhotoReading &reading, int photo)
{
    PhotoSample sample;
    sample.photo = photo;
    sample.blueBody = reading.blueBody;
    sample.body = vec(reading.body);
    for (const Vision::MeasuredColour &m : reading.measured)
        sample.bands.push_back({vec(m.seen), vec(m.nearBody), m.sheen});
    return sample;
}

// `rgb` (CV_8UC3, RGB) saved as a JPEG of `quality` and read back, as a camera's file is.
QImage throughJpeg(const cv::Mat &rgb, int quality)
{
    const QImage image(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return Vision::decodeImage(jpeg).image;
}

// `image` in RGB888 and a CV_8UC3 view of its pixels (valid while the returned image lives).
std::pair<QImage, cv::Mat> rgbMat(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
                       std::size_t(rgb.bytesPerLine()));
    return {rgb, view};
}

// `photo` as RGB, 0 to 1 (CV_32FC3), each pixel changed by `change`.
cv::Mat changedPixels(const QImage &photo, const std::function<void(cv::Vec3f &)> &change)
{
    const auto [rgb, in] = rgbMat(photo);
    cv::Mat f;
    in.convertTo(f, CV_32FC3, 1.0 / 255);
    for (int y = 0; y < f.rows; ++y)
        for (int x = 0; x < f.cols; ++x)
            change(f.at<cv::Vec3f>(y, x));
    return f;
}

// A generated variation of a photo: another white balance, exposure, gamma, saturation, blur,
// noise and JPEG quality, as other cameras give.
QImage varied(const QImage &photo, QRandomGenerator &random)
{
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * random.generateDouble();
    };
    const double exposure = uniform(0.6, 1.6), gamma = uniform(0.8, 1.25);
    const double saturation = uniform(0.7, 1.3);
    const cv::Vec3f balance(float(uniform(0.85, 1.18)), 1.0f, float(uniform(0.85, 1.18)));
    cv::Mat f = changedPixels(photo, [&](cv::Vec3f &p) {
        cv::Vec3f lin;
        for (int c = 0; c < 3; ++c)
            lin[c] = Vision::linearFromSrgb(p[c]) * balance[c] * float(exposure);
        const float grey = 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
        for (int c = 0; c < 3; ++c) {
            const float s = std::max(0.0f, grey + float(saturation) * (lin[c] - grey));
            p[c] = float(std::pow(Vision::srgbFromLinear(std::min(1.0f, s)), gamma));
        }
    });
    const double blur = uniform(0, 1.2);
    if (blur > 0.3)
        cv::GaussianBlur(f, f, cv::Size(), blur);
    // Drawn from `random` too: OpenCV's own generator belongs to the thread, whose state the
    // photo read before on it left.
    cv::RNG noisy(random.generate64());
    cv::Mat noise(f.size(), CV_32FC3);
    noisy.fill(noise, cv::RNG::NORMAL, 0, uniform(0, 3) / 255);
    f += noise;
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255);
    return throughJpeg(out, int(uniform(50, 95)));
}

// `f` (CV_32FC3, RGB, 0 to 1) sharpened as a camera does, by an unsharp mask (a Gaussian of
// `radius` pixels, `amount` of the difference added), and saved as a JPEG of `quality`.
QImage sharpenedJpeg(cv::Mat &f, double radius, double amount, int quality)
{
    cv::Mat soft;
    cv::GaussianBlur(f, soft, cv::Size(), radius);
    cv::addWeighted(f, 1 + amount, soft, -amount, 0, f);
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255);
    return throughJpeg(out, quality);
}

// `p` (sRGB, 0 to 1) made `factor` times as saturated in linear light, around its luminance
// (Rec. 709 weights); a channel pushed below 0 is clipped there, as a camera's colour matrix does.
void saturatedLinear(cv::Vec3f &p, float factor)
{
    cv::Vec3f lin;
    for (int c = 0; c < 3; ++c)
        lin[c] = Vision::linearFromSrgb(p[c]);
    const float grey = 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
    for (int c = 0; c < 3; ++c)
        p[c] = Vision::srgbFromLinear(std::max(0.0f, grey + factor * (lin[c] - grey)));
}

// A photo as a camera that makes colours livelier gives it, what the lively table is fitted on:
// saturation 1,6 times in linear light (around the luminance, Rec. 709; a channel pushed below
// 0 clipped there, as a camera's colour matrix does), an unsharp mask of 1,5 pixels at 0,6,
// saved as a JPEG of quality 90. The microscope's colour is flat; phones and many webcams make
// colours livelier than they are. (--vivid reads the folds so too: the transform the lively
// table was fitted on; --phone makes them otherwise, see phoneLike.)
QImage vivid(const QImage &photo)
{
    cv::Mat f = changedPixels(photo, [](cv::Vec3f &p) { saturatedLinear(p, 1.6f); });
    return sharpenedJpeg(f, 1.5, 0.6, 90);
}

// A photo as a phone's processing might give it, made otherwise than the lively table's photos
// (see vivid): in the sRGB values themselves, the chroma (Cb, Cr of BT.601) 1,5 times, an S
// curve on each channel (0,7 c + 0,3 smoothstep(c)), an unsharp mask of 1 pixel at 0,8, saved as
// a JPEG of quality 85.
QImage phoneLike(const QImage &photo)
{
    cv::Mat f = changedPixels(photo, [](cv::Vec3f &p) {
        const float luma = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        const float r = luma + 1.5f * (p[0] - luma), b = luma + 1.5f * (p[2] - luma);
        const float g = (luma - 0.299f * r - 0.114f * b) / 0.587f;
        p = cv::Vec3f(r, g, b);
        for (int c = 0; c < 3; ++c) {
            const float v = std::clamp(p[c], 0.0f, 1.0f);
            p[c] = 0.7f * v + 0.3f * v * v * (3 - 2 * v);
        }
    });
    return sharpenedJpeg(f, 1.0, 0.8, 85);
}

// A photo as a camera that washes colours out gives it (a webcam's flat colours on a light
// field): saturation 0,6 times in linear light (around the luminance, Rec. 709), saved as a JPEG
// of quality 80. A probe only: nothing is fitted on photos made so.
QImage washedOut(const QImage &photo)
{
    cv::Mat f = changedPixels(photo, [](cv::Vec3f &p) { saturatedLinear(p, 0.6f); });
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255);
    return throughJpeg(out, 80);
}

// A photo under a lamp whose colour the camera did not take out (a warm bulb, a cool LED or
// daylight through a window), beyond the white balance the generated variations are fitted on:
// red and blue multiplied in linear light by g and 1/g, g drawn from 1,25 to 1,45 and warm or
// cool by turns, saved as a JPEG of quality 90. A probe only: nothing is fitted on photos made so.
QImage underCast(const QImage &photo, quint32 seed)
{
    QRandomGenerator random(seed);
    const float g = float(1.25 + 0.2 * random.generateDouble());
    const float red = seed % 2 ? g : 1 / g;
    cv::Mat f = changedPixels(photo, [red](cv::Vec3f &p) {
        const float gains[3] = {red, 1.0f, 1 / red};
        for (int c = 0; c < 3; ++c)
            p[c] = Vision::srgbFromLinear(std::min(1.0f, Vision::linearFromSrgb(p[c]) * gains[c]));
    });
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255);
    return throughJpeg(out, 90);
}

// A photo as a webcam takes it under light that falls unevenly, its automatic exposure misled by
// the field around the part: in linear light, the whole photo times an exposure drawn
// log-uniformly from 0,3 to 2,5 (the webcam's bodies measure from L* 25 to 96), and along a
// direction drawn at random a gradient of light, from e^-s at one corner to e^s at the other with
// s drawn up to 0,5, each channel's slope off the light's by up to 0,2 either way (so the bands at
// one end are lit another colour than those at the other); clipped at white, saved as a JPEG of
// quality 85. Drawn from `seed`.
QImage unevenlyLit(const QImage &photo, quint32 seed)
{
    QRandomGenerator random(seed ^ 0x9e3779b9u);
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * random.generateDouble();
    };
    const float exposure = float(std::exp(uniform(std::log(0.3), std::log(2.5))));
    const double turn = uniform(0, 2 * M_PI);
    const float dx = float(std::cos(turn)), dy = float(std::sin(turn));
    const float light = float(uniform(0, 0.5));
    float slope[3];
    for (float &c : slope)
        c = light + float(uniform(-0.2, 0.2));
    const float halfWidth = float(photo.width()) / 2, halfHeight = float(photo.height()) / 2;
    const float reach = std::abs(dx) * halfWidth + std::abs(dy) * halfHeight;
    const auto [rgb, in] = rgbMat(photo);
    cv::Mat f;
    in.convertTo(f, CV_32FC3, 1.0 / 255);
    for (int y = 0; y < f.rows; ++y)
        for (int x = 0; x < f.cols; ++x) {
            // Where along the gradient, -1 at one corner to 1 at the other.
            const float u = ((float(x) - halfWidth) * dx + (float(y) - halfHeight) * dy) / reach;
            cv::Vec3f &p = f.at<cv::Vec3f>(y, x);
            for (int c = 0; c < 3; ++c)
                p[c] = Vision::srgbFromLinear(std::min(
                    1.0f, Vision::linearFromSrgb(p[c]) * exposure * std::exp(slope[c] * u)));
        }
    cv::Mat out;
    f.convertTo(out, CV_8UC3, 255);
    return throughJpeg(out, 85);
}

// How the far probe saves its photo: as a JPEG of quality 80, as the webcams do; or, to tell
// what the JPEG costs from what the size and blur cost, with another quality, not at all, or
// with the JPEG's luma and the unsaved photo's chroma (Y'CbCr, BT.601) or the reverse.
struct FarSaving
{
    int quality = 80;  // 0: not saved as a JPEG
    double blur = 2.0; // the Gaussian's sigma, in pixels of the third-size photo; 0: none
    enum Chroma { AsSaved, CleanChroma, CleanLuma } chroma = AsSaved;
};

// A photo as a camera three times as far and out of focus would take it: a third of its size,
// blurred by a Gaussian of 2 pixels there (the webcam's outlines are as soft against the body's
// length; `saving.blur` another), saved as `saving` says.
QImage farAndBlurred(const QImage &photo, const FarSaving &saving)
{
    const auto [small, in] = rgbMat(photo.scaled(photo.width() / 3, photo.height() / 3,
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    cv::Mat blurred = in;
    if (saving.blur > 0)
        cv::GaussianBlur(in, blurred, cv::Size(), saving.blur);
    const auto copyOf = [](const cv::Mat &rgb) {
        return QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
    };
    if (saving.quality <= 0)
        return copyOf(blurred);
    const QImage jpeg = throughJpeg(blurred, saving.quality);
    if (saving.chroma == FarSaving::AsSaved)
        return jpeg;
    const auto [kept, saved] = rgbMat(jpeg);
    cv::Mat savedYcc, cleanYcc;
    cv::cvtColor(saved, savedYcc, cv::COLOR_RGB2YCrCb);
    cv::cvtColor(blurred, cleanYcc, cv::COLOR_RGB2YCrCb);
    std::vector<cv::Mat> s, c;
    cv::split(savedYcc, s);
    cv::split(cleanYcc, c);
    const bool cleanChroma = saving.chroma == FarSaving::CleanChroma;
    cv::Mat merged, rgb;
    cv::merge(std::vector<cv::Mat>{cleanChroma ? s[0] : c[0], cleanChroma ? c[1] : s[1],
                                   cleanChroma ? c[2] : s[2]},
              merged);
    cv::cvtColor(merged, rgb, cv::COLOR_YCrCb2RGB);
    return copyOf(rgb);
}

// A photo as a camera twice as far takes it where the part lies on a field unlike the frame
// around it (a light box or a sheet of paper on a dark desk): the photo at half its size in the
// middle of a frame of its full size, the rest dark (grey 40 of 255, noise of spread 6), two
// lamps' round reflections (white, soft-edged, radius an eightieth of the frame's width) at
// random on the half-size photo, saved as a JPEG of quality 85. A probe only: nothing is fitted
// on photos made so.
QImage framed(const QImage &photo, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage out(photo.size(), QImage::Format_RGB888);
    {
        cv::Mat desk(out.height(), out.width(), CV_8UC3, out.bits(),
                     std::size_t(out.bytesPerLine()));
        cv::RNG noisy(random.generate64());
        noisy.fill(desk, cv::RNG::NORMAL, 40, 6);
    }
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner(photo.width() / 4.0, photo.height() / 4.0, photo.width() / 2.0,
                       photo.height() / 2.0);
    p.drawImage(inner, photo.scaled(photo.width() / 2, photo.height() / 2, Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation));
    const double radius = photo.width() / 80.0;
    for (int k = 0; k < 2; ++k) {
        const QPointF at(inner.left() + random.generateDouble() * inner.width(),
                         inner.top() + random.generateDouble() * inner.height());
        QRadialGradient glare(at, radius);
        glare.setColorAt(0, Qt::white);
        glare.setColorAt(0.6, Qt::white);
        glare.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glare);
        p.drawEllipse(at, radius, radius);
    }
    p.end();
    const auto [rgb, view] = rgbMat(out);
    return throughJpeg(view, 85);
}

// A photo as a part laid on a cloth unlike the microscope's grounds, as a webcam over a bench takes
// it: the body (the box its reader finds in the photo as taken) kept, everything around it a
// plain cloth of one colour (by `kind`, in turns: turquoise, black, white, in sRGB; weave noise of
// spread 8), its leads grey wires from the body's ends to the frame's edge, a tenth of its
// thickness. Laid before the other probes, so that --dull washes the cloth out too and --far blurs
// the body's edge into it. The box's edge is sharper than a body's own outline, so the blur is
// measured lower than on the photo's ground (0,014 of the length against 0,021, --far, black).
// A probe only: nothing is fitted on photos made so. A photo whose body is not found is left as
// it is.
QImage onCloth(const QImage &photo, const Vision::PhotoReading &asTaken, int kind, quint32 seed)
{
    if (!asTaken.found)
        return photo;
    static const cv::Scalar Cloths[] = {{40, 170, 165}, {28, 28, 30}, {228, 228, 224}};
    QImage out(photo.size(), QImage::Format_RGB888);
    {
        cv::Mat cloth(out.height(), out.width(), CV_8UC3, out.bits(),
                      std::size_t(out.bytesPerLine()));
        cv::RNG(QRandomGenerator(seed).generate64())
            .fill(cloth, cv::RNG::NORMAL, Cloths[kind % 3], cv::Scalar::all(8));
    }
    const Vision::ResistorBox &b = asTaken.resistor;
    QTransform toPhoto;
    toPhoto.translate(b.centre().x(), b.centre().y());
    toPhoto.rotate(b.angle);
    toPhoto.translate(-b.centre().x(), -b.centre().y());
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toPhoto);
    const double reach = photo.width() + photo.height(); // beyond the frame at any angle
    p.setPen(QPen(QColor(165, 165, 168), std::max(1.0, b.height / 10), Qt::SolidLine, Qt::FlatCap));
    const double middle = b.y + b.height / 2;
    p.drawLine(QPointF(b.x - reach, middle), QPointF(b.x, middle));
    p.drawLine(QPointF(b.x + b.width, middle), QPointF(b.x + b.width + reach, middle));
    QPainterPath body;
    body.addRect(QRectF(b.x, b.y, b.width, b.height));
    p.setClipPath(body);
    p.resetTransform();
    p.drawImage(0, 0, photo);
    p.end();
    return out;
}

// The median colour of a photo's border, 8 pixels deep (a desk to set it on).
cv::Scalar borderColour(const cv::Mat &in)
{
    std::vector<cv::Vec3b> border;
    for (int y = 0; y < in.rows; ++y)
        for (int x = 0; x < in.cols; ++x)
            if (y < 8 || y >= in.rows - 8 || x < 8 || x >= in.cols - 8)
                border.push_back(in.at<cv::Vec3b>(y, x));
    cv::Scalar colour;
    for (int c = 0; c < 3; ++c) {
        std::vector<uchar> channel;
        for (const cv::Vec3b &b : border)
            channel.push_back(b[c]);
        std::nth_element(channel.begin(), channel.begin() + std::ptrdiff_t(channel.size() / 2),
                         channel.end());
        colour[c] = channel[channel.size() / 2];
    }
    return colour;
}

// How much of a photo of `size` shows where it is laid on a desk: 1 inside, fading to 0 at its
// edges over a twelfth of its shorter side (no straight edge for a finder to take for a body).
cv::Mat fadedEdges(cv::Size size)
{
    const int fade = std::min(size.height, size.width) / 12;
    cv::Mat alpha(size, CV_32F, cv::Scalar(0));
    alpha(cv::Rect(fade, fade, size.width - 2 * fade, size.height - 2 * fade)).setTo(1);
    cv::GaussianBlur(alpha, alpha, cv::Size(), fade / 2.5, 0, cv::BORDER_CONSTANT);
    return alpha;
}

// `photo` mixed into `desk` at its top left corner `at`, by `alpha` (both of the photo's size).
void laidOn(cv::Mat &desk, const cv::Mat &photo, const cv::Mat &alpha, cv::Point at)
{
    cv::Mat place = desk(cv::Rect(at, photo.size()));
    for (int r = 0; r < photo.rows; ++r)
        for (int c = 0; c < photo.cols; ++c) {
            const float a = alpha.at<float>(r, c);
            cv::Vec3b &d = place.at<cv::Vec3b>(r, c);
            const cv::Vec3b &p = photo.at<cv::Vec3b>(r, c);
            for (int k = 0; k < 3; ++k)
                d[k] = cv::saturate_cast<uchar>(a * p[k] + (1 - a) * d[k]);
        }
}

// A photo as a phone's 12-megapixel camera takes the part from a few times as far: the photo at
// its own size somewhere on a desk 4000 by 3000 pixels (or `width` by three quarters of it; a
// photo as large or larger is left as it is) of its border's median colour (noise of spread 3),
// its edges faded into the desk, saved as a JPEG of quality 90. The part keeps its pixels; what
// changes is how small it is in the frame (a thirteenth of its width). A probe only: nothing is
// fitted on photos made so.
QImage distant(const QImage &photo, quint32 seed, int width = 4000)
{
    const auto [rgb, in] = rgbMat(photo);
    const int Width = width, Height = width * 3 / 4;
    if (in.cols >= Width || in.rows >= Height)
        return photo;
    QRandomGenerator random(seed);
    cv::Mat desk(Height, Width, CV_8UC3);
    cv::RNG(random.generate64()).fill(desk, cv::RNG::NORMAL, borderColour(in), cv::Scalar::all(3));
    const int x = int(random.bounded(Width - in.cols)), y = int(random.bounded(Height - in.rows));
    laidOn(desk, in, fadedEdges(in.size()), {x, y});
    return throughJpeg(desk, 90);
}

// A photo as taken with the part at any angle (a phone held over a bench): the photo turned by
// an angle drawn from 0 to 180 degrees about its middle, on a desk of its border's median colour
// (noise of spread 3) just large enough to hold it, its edges faded into the desk, saved as a
// JPEG of quality 90. A probe only: nothing is fitted on photos made so.
QImage turned(const QImage &photo, quint32 seed)
{
    const auto [rgb, in] = rgbMat(photo);
    QRandomGenerator random(seed);
    const double degrees = random.generateDouble() * 180;
    const double turn = degrees * M_PI / 180;
    const int width = int(std::ceil(std::abs(in.cols * std::cos(turn)) +
                                    std::abs(in.rows * std::sin(turn)))),
              height = int(std::ceil(std::abs(in.cols * std::sin(turn)) +
                                     std::abs(in.rows * std::cos(turn))));
    cv::Mat desk(height, width, CV_8UC3);
    cv::RNG(random.generate64()).fill(desk, cv::RNG::NORMAL, borderColour(in), cv::Scalar::all(3));
    cv::Mat rotation =
        cv::getRotationMatrix2D(cv::Point2f(in.cols / 2.0f, in.rows / 2.0f), degrees, 1);
    rotation.at<double>(0, 2) += (width - in.cols) / 2.0;
    rotation.at<double>(1, 2) += (height - in.rows) / 2.0;
    cv::Mat photoTurned, alphaTurned;
    cv::warpAffine(in, photoTurned, rotation, desk.size(), cv::INTER_LINEAR);
    cv::warpAffine(fadedEdges(in.size()), alphaTurned, rotation, desk.size(), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT, cv::Scalar(0));
    laidOn(desk, photoTurned, alphaTurned, {0, 0});
    return throughJpeg(desk, 90);
}

// A photo as an overexposed camera takes it (a webcam's automatic exposure on a light field): 3,5
// times as much light, each channel clipped at white, saved as a JPEG of quality 90.
QImage overexposed(const QImage &photo)
{
    const auto [rgb, in] = rgbMat(photo);
    cv::Mat lut(1, 256, CV_8U);
    for (int v = 0; v < 256; ++v)
        lut.at<uchar>(v) = cv::saturate_cast<uchar>(
            255 * Vision::srgbFromLinear(3.5f * Vision::linearFromSrgb(float(v) / 255)));
    cv::Mat out;
    cv::LUT(in, lut, out);
    return throughJpeg(out, 90);
}

// Every photo read with `model`, and `variations` variations of each; photo i's variation v is
// drawn from seed + i * 1000 + v, whatever the order the threads take them in. With `made`, each
// photo is first made so (see vivid).
std::vector<PhotoSample> samplesOf(const QString &folder, const QList<Labelled> &photos,
                                   const Vision::BandColourModel &model, int variations,
                                   quint32 seed, const Vision::BodyNetwork *network,
                                   QImage (*made)(const QImage &) = nullptr)
{
    std::vector<int> jobs(std::size_t(photos.size()));
    for (std::size_t i = 0; i < jobs.size(); ++i)
        jobs[i] = int(i);
    const auto one = [&](int i) {
        std::vector<PhotoSample> out;
        QImage image = Vision::loadImage(folder + u'/' + photos[i].file).image;
        if (image.isNull())
            return out;
        if (made)
            image = made(image);
        out.push_back(sampleOf(Vision::readPhoto(image, model, network), i));
        for (int v = 0; v < variations; ++v) {
            QRandomGenerator random(seed + quint32(i) * 1000 + quint32(v));
            out.push_back(sampleOf(Vision::readPhoto(varied(image, random), model, network), i));
        }
        return out;
    };
    const auto parts = QtConcurrent::blockingMapped(jobs, one);
    std::vector<PhotoSample> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The measured bands that stand for the printed ones: the subsequence, read from either end,
// that the model finds likeliest. Empty when too few or too many were measured.
std::vector<int> alignment(const std::vector<std::array<double, 12>> &p,
                           const QList<Colour> &printed, int mostExtra)
{
    const int m = int(p.size()), n = int(printed.size());
    std::vector<int> best;
    if (m < n || m > n + mostExtra)
        return best;
    double bestScore = -1e300;
    std::vector<int> pick(static_cast<std::size_t>(n));
    for (int dir = 0; dir < 2; ++dir) {
        // Every choice of n of the m bands, in order.
        std::vector<bool> chosen(std::size_t(m), false);
        std::fill(chosen.begin(), chosen.begin() + n, true);
        do {
            double score = 0;
            int k = 0;
            for (int j = 0; j < m; ++j) {
                if (!chosen[std::size_t(j)])
                    continue;
                const int at = dir ? m - 1 - j : j;
                pick[std::size_t(k)] = at;
                score += std::log(p[std::size_t(at)][std::size_t(printed[k])]);
                ++k;
            }
            if (score > bestScore) {
                bestScore = score;
                best = pick;
            }
        } while (std::prev_permutation(chosen.begin(), chosen.end()));
    }
    return best;
}

float medianOf(std::vector<float> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

float spreadOf(const std::vector<float> &v, float centre)
{
    std::vector<float> deviation;
    for (const float x : v)
        deviation.push_back(std::abs(x - centre));
    return 1.4826f * medianOf(deviation);
}

// The model fitted on `samples` (those of photos for which `use` says so).
Vision::TableColourModel fit(const std::vector<PhotoSample> &samples, const QList<Labelled> &photos,
                             const std::vector<bool> &use, const Vision::TableColourModel &start,
                             const FitParameters &parameters, int *bandsUsed,
                             QByteArray *counts = nullptr, bool keepBodies = false)
{
    Vision::TableColourModel model = start;
    for (int kind = 0; kind < 2 && !keepBodies; ++kind) {
        std::vector<float> channel[3];
        for (const PhotoSample &s : samples)
            if (use[std::size_t(s.photo)] && s.blueBody == bool(kind) && !s.bands.empty())
                for (int k = 0; k < 3; ++k)
                    channel[k].push_back(s.body[k]);
        if (!channel[0].empty())
            model.body[kind] =
                cv::Vec3f(medianOf(channel[0]), medianOf(channel[1]), medianOf(channel[2]));
    }
    for (int round = 0; round < parameters.rounds; ++round) {
        std::vector<float> feature[2][12][4];
        std::vector<float> sheen[2][12];
        *bandsUsed = 0;
        for (const PhotoSample &s : samples) {
            if (!use[std::size_t(s.photo)])
                continue;
            const QList<Colour> &printed = photos[s.photo].bands;
            std::vector<std::array<double, 12>> p;
            std::vector<cv::Vec4f> features;
            for (const BandSample &b : s.bands) {
                const Vision::ColourCorrection correction(b.nearBody, s.blueBody,
                                                          model.neutralBody(s.blueBody));
                const cv::Vec3f lab = correction.apply(b.seen);
                p.push_back(model.classify(lab, s.blueBody));
                features.push_back(Vision::featureOf(lab));
            }
            const std::vector<int> at = alignment(p, printed, parameters.mostExtra);
            for (std::size_t i = 0; i < at.size(); ++i) {
                const int c = printed[qsizetype(i)];
                const std::size_t j = std::size_t(at[i]);
                for (int k = 0; k < 4; ++k)
                    feature[s.blueBody][c][k].push_back(features[j][k]);
                if (s.bands[j].sheen > 0)
                    sheen[s.blueBody][c].push_back(float(std::log(s.bands[j].sheen)));
                ++*bandsUsed;
            }
        }
        Vision::TableColourModel next = model;
        bool own[2][12] = {};
        for (int kind = 0; kind < 2; ++kind)
            for (int c = 0; c < 12; ++c) {
                if (int(feature[kind][c][0].size()) < parameters.fewest)
                    continue;
                own[kind][c] = true;
                Vision::ColourTable &t = next.tables[kind];
                for (int k = 0; k < 4; ++k) {
                    const float centre = medianOf(feature[kind][c][k]);
                    t.mean[c][k] = centre;
                    t.spread[c][k] =
                        float(parameters.widen) *
                        std::max(parameters.spreadFloor[k], spreadOf(feature[kind][c][k], centre));
                }
                if (int(sheen[kind][c].size()) >= parameters.fewest) {
                    const float centre = medianOf(sheen[kind][c]);
                    t.sheen[c][0] = centre;
                    t.sheen[c][1] = float(
                        std::max(parameters.sheenFloor, double(spreadOf(sheen[kind][c], centre))));
                }
            }
        // A colour too rare on one kind of body borrows the other kind's fit, moved by what
        // the two corrections leave on a neutral paint: the difference of their Grey's hue
        // (a*, b*, ln G/R). A blue body only has its exposure taken out, so a neutral band
        // beside it keeps the lamp's cast, where beside a beige body the cast is taken out.
        for (int kind = 0; kind < 2; ++kind)
            for (int c = 0; c < 12; ++c) {
                const int from = 1 - kind;
                if (own[kind][c] || !own[from][c])
                    continue;
                Vision::ColourTable &t = next.tables[kind];
                const Vision::ColourTable &o = next.tables[from];
                for (int k = 0; k < 4; ++k) {
                    float shift = 0;
                    if (k > 0 && own[kind][Grey] && own[from][Grey])
                        shift = t.mean[Grey][k] - o.mean[Grey][k];
                    t.mean[c][k] = o.mean[c][k] + shift;
                    t.spread[c][k] = o.spread[c][k];
                }
                t.sheen[c][0] = o.sheen[c][0];
                t.sheen[c][1] = o.sheen[c][1];
            }
        model = next;
        if (counts && round == parameters.rounds - 1) {
            counts->clear();
            static const char *const kinds[2] = {"beige", "blue"};
            for (int kind = 0; kind < 2; ++kind) {
                *counts += QByteArray("# bands assigned on ") + kinds[kind] + ':';
                for (int c = 0; c < 12; ++c)
                    *counts += ' ' + Language::colourName(c, Language::Uk).toString().toUtf8() +
                               ' ' + QByteArray::number(qsizetype(feature[kind][c][0].size()));
                *counts += '\n';
            }
            *counts += "# a colour with fewer than " + QByteArray::number(parameters.fewest) +
                       " on both kinds keeps the nominal paint colour\n";
        }
    }
    return model;
}

// The model fitted on the photos as taken, with the lively table fitted on the same photos made
// livelier (`lively`, see vivid) against the same neutral bodies.
Vision::TableColourModel fitBoth(const std::vector<PhotoSample> &taken,
                                 const std::vector<PhotoSample> &lively,
                                 const QList<Labelled> &photos, const std::vector<bool> &use,
                                 const Vision::TableColourModel &start,
                                 const FitParameters &parameters, int *bandsUsed,
                                 QByteArray *counts = nullptr)
{
    Vision::TableColourModel model = fit(taken, photos, use, start, parameters, bandsUsed, counts);
    int livelyUsed = 0;
    const Vision::TableColourModel livelier =
        fit(lively, photos, use, model, parameters, &livelyUsed, nullptr, true);
    model.setLively(livelier.tables[0], livelier.tables[1]);
    return model;
}

QString commandOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("unknown");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

struct Tally
{
    int photos = 0, read = 0, top1 = 0, top3 = 0, confident = 0, confidentWrong = 0;
    // By confidence in tenths: readings, and of them right.
    int given[10] = {}, right[10] = {};
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto option = [&args](const QString &name, const QString &fallback) {
        const qsizetype i = args.indexOf(name);
        if (i < 0 || i + 1 >= args.size())
            return fallback;
        const QString value = args[i + 1];
        args.remove(i, 2);
        return value;
    };
    const bool verbose = args.removeAll(QStringLiteral("--verbose")) > 0;
    const bool far = args.removeAll(QStringLiteral("--far")) > 0;
    const bool bright = args.removeAll(QStringLiteral("--bright")) > 0;
    const bool lively = args.removeAll(QStringLiteral("--vivid")) > 0;
    const bool phone = args.removeAll(QStringLiteral("--phone")) > 0;
    const bool dull = args.removeAll(QStringLiteral("--dull")) > 0;
    const bool framedProbe = args.removeAll(QStringLiteral("--framed")) > 0;
    const bool distantProbe = args.removeAll(QStringLiteral("--distant")) > 0;
    const bool turnedProbe = args.removeAll(QStringLiteral("--turned")) > 0;
    const bool cast = args.removeAll(QStringLiteral("--cast")) > 0;
    const bool uneven = args.removeAll(QStringLiteral("--uneven")) > 0;
    const bool clothProbe = args.removeAll(QStringLiteral("--cloth")) > 0;
    const int distantWidth =
        option(QStringLiteral("--distant-width"), QStringLiteral("4000")).toInt();
    FarSaving farSaving;
    farSaving.quality = option(QStringLiteral("--far-jpeg"), QStringLiteral("80")).toInt();
    farSaving.blur = option(QStringLiteral("--far-blur"), QStringLiteral("2")).toDouble();
    const QString farChroma = option(QStringLiteral("--far-chroma"), QStringLiteral("jpeg"));
    if (farChroma == QLatin1String("clean"))
        farSaving.chroma = FarSaving::CleanChroma;
    else if (farChroma == QLatin1String("clean-luma"))
        farSaving.chroma = FarSaving::CleanLuma;
    const QString out = option(QStringLiteral("--out"), {});
    const int folds = option(QStringLiteral("--folds"), QStringLiteral("0")).toInt();
    const quint32 seed = option(QStringLiteral("--seed"), QStringLiteral("20261216")).toUInt();
    const int variations = option(QStringLiteral("--variations"), QStringLiteral("1")).toInt();
    const QString networks = option(QStringLiteral("--networks"), {});
    if (args.size() != 1 || (out.isEmpty() == (folds < 2)) ||
        (farChroma != QLatin1String("jpeg") && farChroma != QLatin1String("clean") &&
         farChroma != QLatin1String("clean-luma"))) {
        std::fprintf(
            stderr,
            "usage: fitcolours FOLDER (--out FILE | --folds K) [--seed N] "
            "[--variations N] [--networks PREFIX] [--far [--far-jpeg Q] [--far-blur S] "
            "[--far-chroma jpeg|clean|clean-luma]] [--cloth] [--cast] [--uneven] [--bright] "
            "[--vivid | --phone | --dull] "
            "[--framed | --distant [--distant-width W] | --turned] [--verbose]\n");
        return 2;
    }
    Language::SelectedLanguage = Language::Uk;
    Language::ChangeLanguage();
    const QString folder = QDir::cleanPath(args[0]);
    const QList<Labelled> photos = photosOf(folder);
    if (photos.isEmpty() || photos.front().bands.isEmpty()) {
        std::fprintf(stderr, "fitcolours: no labels.csv with bands in %s\n", qPrintable(folder));
        return 2;
    }
    const std::optional<Vision::TableColourModel> start =
        Vision::TableColourModel::fromText(nominalModel());
    Q_ASSERT(start);
    const FitParameters parameters;
    // The bands fitted on are measured on bodies found without the network: a model fitted on
    // the bands of the network's bodies read the folds no better (84,0 % right first against
    // 83,6 %), the webcam and drawn parts worse, and the network is trained on the bodies this
    // model reads right (tools/bodyboxes): fitted so, neither hangs on the other.
    const std::vector<PhotoSample> samples =
        samplesOf(folder, photos, *start, variations, seed, nullptr);
    const std::vector<PhotoSample> livelySamples =
        samplesOf(folder, photos, *start, variations, seed, nullptr, vivid);

    if (!out.isEmpty()) {
        int used = 0;
        QByteArray counts;
        Vision::TableColourModel model = fitBoth(
            samples, livelySamples, photos, std::vector<bool>(std::size_t(photos.size()), true),
            *start, parameters, &used, &counts);
        QFile labels(folder + QStringLiteral("/labels.csv"));
        labels.open(QIODevice::ReadOnly);
        const QByteArray digest =
            QCryptographicHash::hash(labels.readAll(), QCryptographicHash::Sha256).toHex();
        const QString commit = commandOutput(
            QStringLiteral("git"),
            {QStringLiteral("-C"), QCoreApplication::applicationDirPath(),
             QStringLiteral("rev-parse"), QStringLiteral("--short=12"), QStringLiteral("HEAD")});
        model.stamp =
            QStringLiteral("# The photo reader's band colour model. Generated: do not edit; refit "
                           "with\n#   tools/fitcolours.sh (fitcolours %1 --out FILE --seed %2 "
                           "--variations %3)\n"
                           "# data: %1/ (%4 photos and %5 generated variations of each; "
                           "labels.csv sha256 %6; %7 bands assigned)\n"
                           "# commit: %8\n# seed: %2\n"
                           "# lively lines: the same photos and variations made livelier "
                           "(vivid in tools/fitcolours.cpp)\n")
                .arg(QFileInfo(folder).fileName())
                .arg(seed)
                .arg(variations)
                .arg(photos.size())
                .arg(variations)
                .arg(QString::fromLatin1(digest.left(16)))
                .arg(used)
                .arg(commit)
                .toUtf8() +
            counts;
        QSaveFile file(out);
        if (!file.open(QIODevice::WriteOnly) || file.write(model.toText()) < 0 || !file.commit()) {
            std::fprintf(stderr, "fitcolours: cannot write %s\n", qPrintable(out));
            return 1;
        }
        std::printf("%s: fitted on %lld photos, %d bands assigned\n", qPrintable(out),
                    static_cast<long long>(photos.size()), used);
        return 0;
    }

    const std::vector<int> foldOf = foldsByValue(photos, folds, seed);

    Tally tally;
    for (int k = 0; k < folds; ++k) {
        std::vector<bool> train(std::size_t(photos.size()));
        std::vector<int> test;
        for (qsizetype i = 0; i < photos.size(); ++i) {
            train[std::size_t(i)] = foldOf[std::size_t(i)] != k;
            if (!train[std::size_t(i)])
                test.push_back(int(i));
        }
        int used = 0;
        const Vision::TableColourModel model =
            fitBoth(samples, livelySamples, photos, train, *start, parameters, &used);
        std::optional<Vision::BodyNetwork> network;
        if (!networks.isEmpty()) {
            QFile file(QStringLiteral("%1-fold%2.onnx").arg(networks).arg(k));
            QString error;
            if (file.open(QIODevice::ReadOnly))
                network.emplace(file.readAll(), &error);
            if (!network || network->isNull()) {
                std::fprintf(stderr, "fitcolours: no body network in %s %s\n",
                             qPrintable(file.fileName()), qPrintable(error));
                return 2;
            }
        }
        const Vision::BodyNetwork *bodies = network ? &*network : &Vision::fittedBodyNetwork();
        const auto readOne = [&](int i) {
            const QImage image = Vision::loadImage(folder + u'/' + photos[i].file).image;
            const QImage laid = clothProbe ? onCloth(image, Vision::readPhoto(image, model, bodies),
                                                     int(i), seed + quint32(i))
                                           : image;
            const QImage coloured = lively  ? vivid(laid)
                                    : phone ? phoneLike(laid)
                                    : dull  ? washedOut(laid)
                                            : laid;
            const QImage castOn = cast ? underCast(coloured, seed + quint32(i)) : coloured;
            const QImage lit = uneven ? unevenlyLit(castOn, seed + quint32(i)) : castOn;
            const QImage seen = bright ? overexposed(lit) : lit;
            const QImage taken = far ? farAndBlurred(seen, farSaving) : seen;
            const QImage placed = framedProbe    ? framed(taken, seed + quint32(i))
                                  : distantProbe ? distant(taken, seed + quint32(i), distantWidth)
                                  : turnedProbe  ? turned(taken, seed + quint32(i))
                                                 : taken;
            return Vision::readPhoto(placed, model, bodies);
        };
        const auto readings = QtConcurrent::blockingMapped(test, readOne);
        Tally fold;
        for (std::size_t t = 0; t < readings.size(); ++t) {
            const Vision::PhotoReading &reading = readings[t];
            const int rank = rankOf(reading.readings, truthOf(photos[test[t]]));
            ++fold.photos;
            fold.read += !reading.readings.empty();
            fold.top1 += rank == 1;
            fold.top3 += rank >= 1;
            if (!reading.readings.empty()) {
                const double confidence = reading.readings.front().confidence;
                const int tenth = std::clamp(int(confidence * 10), 0, 9);
                ++fold.given[tenth];
                fold.right[tenth] += rank == 1;
                if (confidence >= 0.8) {
                    ++fold.confident;
                    fold.confidentWrong += rank != 1;
                }
            }
            if (verbose)
                std::printf(
                    "  %s %s %3.0f %% %s\n", qPrintable(photos[test[t]].file),
                    rank == 1 ? "ok  " : (rank ? "top3" : "MISS"),
                    reading.readings.empty() ? 0.0 : 100 * reading.readings.front().confidence,
                    reading.readings.empty() ? "(nothing read)"
                                             : qPrintable(names(reading.readings.front().bands)));
            // A sure reading that is wrong: where the body was taken and what its bands measured.
            if (verbose && rank != 1 && !reading.readings.empty() &&
                reading.readings.front().confidence >= 0.8) {
                const Vision::ResistorBox &box = reading.resistor;
                std::printf(
                    "      body %.0f,%.0f %.0f x %.0f at %.0f deg, blur %.4f, taken for %s, "
                    "L %.1f a %.1f b %.1f\n",
                    box.x, box.y, box.width, box.height, box.angle, reading.blur,
                    reading.blueBody ? "blue" : "beige", reading.body[0], reading.body[1],
                    reading.body[2]);
                for (const Vision::MeasuredColour &m : reading.measured)
                    std::printf("      band %.3f-%.3f  L %5.1f a %5.1f b %5.1f  sheen %.2f\n",
                                m.start, m.end, m.lab[0], m.lab[1], m.lab[2], m.sheen);
            }
        }
        std::printf("fold %d: %d photos (%d bands fitted on), right first %d, among three %d, "
                    ">= 80 %% %d of them wrong %d\n",
                    k, fold.photos, used, fold.top1, fold.top3, fold.confident,
                    fold.confidentWrong);
        std::fflush(stdout);
        tally.photos += fold.photos;
        tally.read += fold.read;
        tally.top1 += fold.top1;
        tally.top3 += fold.top3;
        tally.confident += fold.confident;
        tally.confidentWrong += fold.confidentWrong;
        for (int b = 0; b < 10; ++b) {
            tally.given[b] += fold.given[b];
            tally.right[b] += fold.right[b];
        }
    }
    const double n = std::max(1, tally.photos);
    std::printf("bodies found by %s\n",
                networks.isEmpty() ? "the program's own network (trained on every fold: in-sample)"
                                   : "a network trained without the fold (out of sample)");
    std::printf("%s in %d folds grouped by value (out of sample): %d photos, read %d, right first "
                "%.1f %%, among three %.1f %%, given >= 80 %% %d, of them wrong %d\n",
                qPrintable(QFileInfo(folder).fileName()), folds, tally.photos, tally.read,
                100.0 * tally.top1 / n, 100.0 * tally.top3 / n, tally.confident,
                tally.confidentWrong);
    std::printf("confidence   readings   right\n");
    for (int b = 0; b < 10; ++b)
        if (tally.given[b])
            std::printf("%3d-%3d %%  %8d  %5.1f %%\n", b * 10, b * 10 + 10, tally.given[b],
                        100.0 * tally.right[b] / tally.given[b]);
    return 0;
}
