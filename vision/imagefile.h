#ifndef VISION_IMAGEFILE_H
#define VISION_IMAGEFILE_H

#include <QByteArray>
#include <QImage>
#include <QString>

// Decoding a photo with every check a file from anywhere needs: the size is read from the
// header and refused before any pixel memory is allocated, and a file cut short is told apart
// from one that is no image at all.
namespace Vision {

enum class ImageError {
    None,
    NotAnImage, // no known image format
    Unreadable, // the file cannot be opened or read
    Damaged,    // an image format, but cut short or corrupt
    TooLarge,   // more pixels or bytes than a photo of a resistor can need
};

// 100 megapixels: every phone camera is below it; a decompression bomb is far above.
inline constexpr qint64 MaxPixels = 100'000'000;
inline constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;

struct LoadedImage
{
    QImage image; // RGB32, turned upright as the camera's orientation tag says
    ImageError error = ImageError::None;
};

LoadedImage decodeImage(const QByteArray &bytes);
LoadedImage loadImage(const QString &file);

} // namespace Vision

#endif
