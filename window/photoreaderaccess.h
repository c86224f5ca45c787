#ifndef WINDOW_PHOTOREADERACCESS_H
#define WINDOW_PHOTOREADERACCESS_H

#include "vision/photoreader.h"

#include <QString>

// The photo reader, reached only when a photo is opened: it lives in a module of its own (with
// OpenCV), so that starting the window maps none of it. Whoever starts the window says how the
// reader is loaded; the first photo loads it, once.
namespace PhotoReaderAccess {

// Reads a photo into `reading`; safe to call from a worker thread.
using ReadPhoto = void (*)(const QImage *image, Vision::PhotoReading *reading);
// Loads the reader: its entry, or null with `error` saying why.
using Loader = ReadPhoto (*)(QString *error);

void setLoader(Loader loader);
// The reader, loaded on the first call (from any thread); null, with `error` set, when it cannot
// be loaded.
ReadPhoto reader(QString *error);

} // namespace PhotoReaderAccess

#endif
