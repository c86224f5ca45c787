#ifndef VISION_IMAGEERROR_H
#define VISION_IMAGEERROR_H

#include <QtGlobal>

// Why a photo cannot be read, and the limits that decide it: QtCore only, so that the texts that
// say it (report/) need no image library.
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

} // namespace Vision

#endif
