#ifndef VISION_IMAGEFILE_H
#define VISION_IMAGEFILE_H

#include "vision/imageerror.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Decoding a photo with every check a file from anywhere needs: the size is read from the
// header and refused before any pixel memory is allocated, and a file cut short is told apart
// from one that is no image at all.
namespace Vision {

struct LoadedImage
{
    QImage image; // RGB32, turned upright as the camera's orientation tag says
    ImageError error = ImageError::None;
};

LoadedImage decodeImage(const QByteArray &bytes);
// An image already decoded (pasted or dropped), held to the same limit of pixels.
LoadedImage acceptImage(const QImage &image);
LoadedImage loadImage(const QString &file);

} // namespace Vision

#endif
