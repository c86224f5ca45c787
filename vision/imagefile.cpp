#include "vision/imagefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace Vision {

namespace {

// JPEG and PNG carry an end marker; a file cut short lacks it, though Qt's decoders fill in the
// missing rows and report success.
bool endsWhole(const QByteArray &bytes, const QByteArray &format)
{
    if (format == "jpeg" || format == "jpg") {
        // Some cameras pad after the end marker: look for it near the end.
        const qsizetype from = std::max<qsizetype>(0, bytes.size() - 64 * 1024);
        return bytes.lastIndexOf(QByteArrayView("\xff\xd9", 2)) >= from;
    }
    if (format == "png")
        return bytes.lastIndexOf(QByteArrayView("IEND", 4)) >=
               std::max<qsizetype>(0, bytes.size() - 64);
    return true;
}

} // namespace

LoadedImage decodeImage(const QByteArray &bytes)
{
    LoadedImage loaded;
    if (bytes.size() > MaxFileBytes) {
        loaded.error = ImageError::TooLarge;
        return loaded;
    }
    // A PNG's size stands in its first chunk; refused here, before any decoder sees it.
    if (bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)) && bytes.size() >= 24) {
        const auto at = [&bytes](int i) {
            return quint32(quint8(bytes[i])) << 24 | quint32(quint8(bytes[i + 1])) << 16 |
                   quint32(quint8(bytes[i + 2])) << 8 | quint32(quint8(bytes[i + 3]));
        };
        // Each side is four bytes: their product needs all 64 bits unsigned.
        if (quint64(at(16)) * quint64(at(20)) > quint64(MaxPixels)) {
            loaded.error = ImageError::TooLarge;
            return loaded;
        }
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A second guard for formats whose header gives no size: Qt refuses larger buffers (MB).
    reader.setAllocationLimit(int(MaxPixels * 4 / (1024 * 1024)) + 1);
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        loaded.error = bytes.isEmpty() ? ImageError::Damaged : ImageError::NotAnImage;
        return loaded;
    }
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels) {
        loaded.error = ImageError::TooLarge;
        return loaded;
    }
    // A file cut short is refused before decoding: libpng would report it on standard error.
    if (!endsWhole(bytes, format)) {
        loaded.error = ImageError::Damaged;
        return loaded;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        loaded.error = (size.isValid() && qint64(size.width()) * size.height() * 4 >
                                              qint64(reader.allocationLimit()) * 1024 * 1024)
                           ? ImageError::TooLarge
                           : ImageError::Damaged;
        return loaded;
    }
    if (qint64(image.width()) * image.height() > MaxPixels) {
        loaded.error = ImageError::TooLarge;
        return loaded;
    }
    loaded.image = image.convertToFormat(QImage::Format_RGB32);
    return loaded;
}

LoadedImage acceptImage(const QImage &image)
{
    LoadedImage loaded;
    if (qint64(image.width()) * image.height() > MaxPixels)
        loaded.error = ImageError::TooLarge;
    else
        loaded.image = image.convertToFormat(QImage::Format_RGB32);
    return loaded;
}

LoadedImage loadImage(const QString &file)
{
    QFile in(file);
    // No name is no file (QFile would warn on standard error); a device, a pipe or a file whose
    // size cannot be known is read only up to the limit, so that /dev/zero ends.
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        LoadedImage loaded;
        loaded.error = ImageError::Unreadable;
        return loaded;
    }
    if (in.size() > MaxFileBytes) {
        LoadedImage loaded;
        loaded.error = ImageError::TooLarge;
        return loaded;
    }
    const QByteArray bytes = in.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        LoadedImage loaded;
        loaded.error = ImageError::TooLarge;
        return loaded;
    }
    if (in.error() != QFileDevice::NoError) {
        LoadedImage loaded;
        loaded.error = ImageError::Unreadable;
        return loaded;
    }
    return decodeImage(bytes);
}

} // namespace Vision
