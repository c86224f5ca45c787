#ifndef VISION_PHOTOREADER_H
#define VISION_PHOTOREADER_H

#include "vision/ranking.h"

#include <QImage>
#include <QList>
#include <QPointF>

#include <array>
#include <vector>

// Reading a resistor from a photo: find its body in the scene, measure its bands, rank whole
// readings. No widgets; safe to run in a worker thread.
namespace Vision {

// The body as found, in the photo's pixels: a box of `width` along the body's axis and `height`
// across it, its top-left corner at (x, y) before it is turned by `angle` degrees (clockwise on
// screen) about its centre.
struct ResistorBox
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double angle = 0;
    QPointF centre() const { return {x + width / 2, y + height / 2}; }
};

struct PhotoBand
{
    QPointF centre;            // in the photo's pixels
    ColourCode::Colour colour; // of the best reading
};

// A band as measured along the body, for looking into a reading.
struct MeasuredColour
{
    double start = 0; // along the body, 0 to 1
    double end = 0;
    std::array<float, 3> lab{};      // CIE L*a*b*, the light's cast taken out
    double sheen = 0;                // see BandEvidence::sheen
    std::array<float, 3> seen{};     // as measured, before the cast was taken out
    std::array<float, 3> nearBody{}; // the body's colour beside the band, as measured
};

struct PhotoReading
{
    bool found = false; // a body was found; `readings` may still be empty when no bands were read
    ResistorBox resistor;
    QList<PhotoBand> bands;               // in the order of the best reading, first band first
    std::vector<RankedReading> readings;  // best first, at most three
    std::vector<MeasuredColour> measured; // every band found, along the body
    std::array<float, 3> body{};          // the body's colour as photographed, L*a*b*
    float blur = 0; // its outline's blur, standard deviation as a share of its length; 0: unknown
    bool blueBody = false;
};

class BandColourModel;
class BodyNetwork;

// With the colour model and body network the program was fitted with, or others (a fold's, when
// measuring; no network: the body found without it).
PhotoReading readPhoto(const QImage &image);
PhotoReading readPhoto(const QImage &image, const BandColourModel &model);
PhotoReading readPhoto(const QImage &image, const BandColourModel &model,
                       const BodyNetwork *network);
// readPhoto as a plain function of pointers: the entry a loaded module hands out.
void readPhotoInto(const QImage *image, PhotoReading *reading);
// Every body the finder offers, each measured and read as readPhoto reads the one it keeps, in
// the order they were found: for measuring how well the kept body is chosen.
std::vector<PhotoReading> readEveryBody(const QImage &image, const BandColourModel &model,
                                        const BodyNetwork *network);

} // namespace Vision

#endif
