// libFuzzer target: any bytes through the photo decoder, and what decodes through the reader.
#include "vision/imagefile.h"
#include "vision/photoreader.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
        return true;
    }();
    (void)quiet;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Vision::LoadedImage loaded = Vision::decodeImage(bytes);
    if (loaded.error == Vision::ImageError::None) {
        if (loaded.image.isNull())
            __builtin_trap(); // success must bring an image
        // Small images only: the reader's cost grows with the pixels, not with the bytes.
        if (qint64(loaded.image.width()) * loaded.image.height() <= 512 * 512)
            Vision::readPhoto(loaded.image);
    } else if (!loaded.image.isNull()) {
        __builtin_trap(); // a refusal must bring none
    }
    return 0;
}
